/*
 * Turns the measurements of a run into a one-line progress text, a full text report with verdicts,
 * and a chart image. The methods read the list of workstations, the run's length and the database
 * check as they stand and change none of them. A percentile of no samples is -1, which the text
 * shows as a dash and the goals count as missed. Percentiles for the whole run come from the
 * pooled samples of the workstations, not from averaging each one's percentiles.
 */
#include "RelatorioDia.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {
// A negative value means no measurement. There is one decimal under 100 and none from there on:
// 12.34 gives 12.3 and 250.4 gives 250.
QString ms(double v) { return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', v < 100 ? 1 : 0); }

QString trio(const QVector<double>& v)
{
    if (v.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("%1 / %2 / %3")
        .arg(ms(RelatorioDia::percentil(v, 0.5)), ms(RelatorioDia::percentil(v, 0.99)), ms(*std::max_element(v.begin(), v.end())));
}

QVector<double> ys(const QVector<QPointF>& pontos)
{
    QVector<double> out;
    out.reserve(pontos.size());
    for (const QPointF& p : pontos)
        out << p.y();
    return out;
}

QString marca(bool ok) { return ok ? QStringLiteral("met") : QStringLiteral("MISSED"); }
QString vale(bool ok) { return ok ? QStringLiteral("ok") : QStringLiteral("FAILED"); }

// Workstations take their colours by index modulo 6, so a seventh shares the first one's. The 6
// written in desenha must follow the size of this list.
const QColor kCores[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44), QColor(214, 39, 40), QColor(148, 103, 189),
                         QColor(140, 86, 75)};
}  // namespace

double RelatorioDia::percentil(QVector<double> valores, double q)
{
    if (valores.isEmpty())
        return -1;
    std::sort(valores.begin(), valores.end());
    // Nearest rank, without interpolation: 50 values at 0.99 give ceil(49.5) - 1 = 49, the
    // largest, and 4 values at 0.5 give index 1. Below 100 samples the p99 is therefore the
    // maximum. The clamp keeps a q of 0 at index 0 instead of -1. The sort works on a copy, so the
    // caller's samples keep their order.
    const qsizetype i = std::clamp<qsizetype>(qsizetype(std::ceil(q * double(valores.size()))) - 1, 0, valores.size() - 1);
    return valores[i];
}

double RelatorioDia::mostrarP99Geral() const
{
    QVector<double> todos;
    for (const PostoDia& p : postos)
        todos += ys(p.mostrar);
    return percentil(todos, 0.99);
}

double RelatorioDia::piorTravamentoGeral() const
{
    double pior = -1;
    for (const PostoDia& p : postos)
        pior = std::max(pior, p.piorTravamento);
    return pior;
}

QString RelatorioDia::progresso(double segundos) const
{
    QStringList partes;
    int pecas = 0;
    for (const PostoDia& p : postos) {
        pecas += p.pecas;
        // Pallet stations show assemblies instead of pieces. The name prefix is tested too, so
        // that such a station shows 0 assemblies before its first one rather than its piece count.
        partes << QStringLiteral("%1 %2").arg(p.nome).arg(p.montagens > 0 || p.nome.startsWith(QLatin1String("pallet")) ? p.montagens : p.pecas);
    }
    return QStringLiteral("[%1 s] %2 pieces (%3), reversals %4, errors %5")
        .arg(int(segundos))
        .arg(pecas)
        .arg(partes.join(QStringLiteral(", ")))
        .arg(std::accumulate(postos.begin(), postos.end(), 0, [](int s, const PostoDia& p) { return s + p.estornosFeitos; }))
        .arg(std::accumulate(postos.begin(), postos.end(), 0, [](int s, const PostoDia& p) { return s + int(p.erros.size()); }));
}

QString RelatorioDia::tabela() const
{
    QString t;
    const auto linha = [&t](const QStringList& c) {
        static const int larguras[] = {-12, 7, 26, 26, 8, 20, 7, 9};
        QString l;
        // Each cell is padded to one less than its width and followed by a blank: 26 gives 25
        // characters and the blank. A longer text is not cut and pushes the rest of its row to the
        // right. A row may have at most eight cells, one per width.
        for (int i = 0; i < c.size(); ++i)
            l += c[i].leftJustified(std::abs(larguras[i]) - 1) + QLatin1Char(' ');
        t += l.trimmed() + QLatin1Char('\n');
    };
    t += QStringLiteral("Production day: %1 min, %2 workstations, the ERP's work on the same database\n\n").arg(minutos).arg(postos.size());
    linha({QStringLiteral("workstation"), QStringLiteral("pieces"), QStringLiteral("F5>committed p50/p99/max"),
           QStringLiteral("F5>shown p50/p99/max"), QStringLiteral("unshown"), QStringLiteral("worst stall (at s)"), QStringLiteral("errors"),
           QStringLiteral("rev.req/done")});
    // Collects sums and samples for the last row, so that its percentiles are computed over the
    // pooled pieces.
    PostoDia todos;
    todos.nome = QStringLiteral("all");
    for (const PostoDia& p : postos) {
        const bool pallet = p.nome.startsWith(QLatin1String("pallet"));
        linha({p.nome, pallet ? QStringLiteral("%1 pal.").arg(p.montagens) : QString::number(p.pecas), trio(p.gravar), trio(ys(p.mostrar)),
               pallet ? QStringLiteral("-") : QString::number(p.naoMostradas),
               p.piorTravamento < 0 ? QStringLiteral("-") : QStringLiteral("%1 (%2)").arg(ms(p.piorTravamento)).arg(p.piorTravamentoEm, 0, 'f', 1),
               QString::number(p.erros.size()), QStringLiteral("%1/%2").arg(p.estornosPedidos).arg(p.estornosFeitos)});
        todos.pecas += p.pecas;
        todos.gravar += p.gravar;
        todos.mostrar += p.mostrar;
        todos.naoMostradas += p.naoMostradas;
        if (p.piorTravamento > todos.piorTravamento) {
            todos.piorTravamento = p.piorTravamento;
            todos.piorTravamentoEm = p.piorTravamentoEm;
        }
        todos.erros += p.erros;
        todos.estornosPedidos += p.estornosPedidos;
        todos.estornosFeitos += p.estornosFeitos;
    }
    linha({todos.nome, QString::number(todos.pecas), trio(todos.gravar), trio(ys(todos.mostrar)), QString::number(todos.naoMostradas),
           QStringLiteral("%1 (%2)").arg(ms(todos.piorTravamento)).arg(todos.piorTravamentoEm, 0, 'f', 1), QString::number(todos.erros.size()),
           QStringLiteral("%1/%2").arg(todos.estornosPedidos).arg(todos.estornosFeitos)});

    const double p99 = mostrarP99Geral();
    const double trav = piorTravamentoGeral();
    // The goal for showing is strict, the one for stalls includes its limit. The tests for >= 0
    // keep a value of -1, nothing measured, from passing as met.
    t += QStringLiteral("\nGoals: p99 F5>shown %1 ms (goal < %2 ms: %3); worst screen stall %4 ms (goal <= %5 ms: %6)\n")
             .arg(ms(p99))
             .arg(kMetaMostrarP99Ms)
             .arg(marca(p99 >= 0 && p99 < kMetaMostrarP99Ms))
             .arg(ms(trav))
             .arg(kMetaTravamentoMs)
             .arg(marca(trav >= 0 && trav <= kMetaTravamentoMs));

    const ConferenciaBanco& b = banco;
    t += QStringLiteral("\nDatabase against the reports:\n");
    t += QStringLiteral("  rows added: quarteio %1 (pieces confirmed %2), lote_entrada %3 (%4), pallet %5 (hooks and loose pieces %6)\n")
             .arg(b.quarteio)
             .arg(b.quarteioEsperado)
             .arg(b.lote)
             .arg(b.loteEsperado)
             .arg(b.pallet)
             .arg(b.palletEsperado);
    t += QStringLiteral("  pieces lost %1, in the database but never reported %2: %3\n")
             .arg(b.perdidas)
             .arg(b.sobrando)
             .arg(vale(b.perdidas == 0 && b.sobrando == 0));
    t += QStringLiteral("  duplicate label numbers (numero_caixa) %1: %2\n").arg(b.duplicadas).arg(vale(b.duplicadas == 0));
    t += QStringLiteral("  deadlocks %1: %2\n").arg(b.deadlocks).arg(vale(b.deadlocks == 0));
    // Both the reversals applied once and the reversed weighings found must equal the requests: 5
    // requested, 5 applied and 4 found is FAILED.
    t += QStringLiteral("  reversals requested %1, applied once %2, reversed weighings in the database %3: %4\n")
             .arg(b.estornosPedidos)
             .arg(b.estornosAplicados)
             .arg(b.estornadasNoBanco)
             .arg(vale(b.estornosAplicados == b.estornosPedidos && b.estornadasNoBanco == b.estornosPedidos));
    t += QStringLiteral("  pallets assembled and found with their boxes at their address: %1\n").arg(b.montagensConferidas);
    t += QStringLiteral("  ERP statements %1, failed %2: %3\n").arg(b.erpTotal).arg(b.erpFalhas.size()).arg(vale(b.erpFalhas.isEmpty()));
    if (!b.erpResumo.isEmpty())
        t += QStringLiteral("  ERP: %1\n").arg(b.erpResumo);
    for (const QString& f : b.erpFalhas)
        t += QStringLiteral("    ERP failure: %1\n").arg(f);
    int ultimaDeOutro = 0;
    for (const PostoDia& p : postos)
        ultimaDeOutro += p.ultimaDeOutro;
    if (ultimaDeOutro > 0)
        t += QStringLiteral("  reversals where the dialog's last weighing was another station's piece (the label typed instead): %1\n")
                 .arg(ultimaDeOutro);
    bool cabecalho = false;
    for (const PostoDia& p : postos) {
        if (p.erros.isEmpty())
            continue;
        if (!cabecalho)
            t += QStringLiteral("\nMessages the workstations showed:\n");
        cabecalho = true;
        // Distinct messages in the order they first came, each printed with its count: A, B, A
        // gives 2 x A and 1 x B.
        QStringList vistas;
        for (const QString& e : p.erros)
            if (!vistas.contains(e))
                vistas << e;
        // The message is the last argument filled in, so a %1 inside its text is not taken for a
        // place to fill.
        for (const QString& e : vistas)
            t += QStringLiteral("  %1: %2 x %3\n").arg(p.nome).arg(p.erros.count(e)).arg(e);
    }
    return t;
}

bool RelatorioDia::desenha(const QString& arquivo) const
{
    const int largura = 1400, altura = 900, margem = 70;
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fonte = p.font();
    fonte.setPixelSize(13);
    p.setFont(fonte);
    // At least 1 s, so the time scale never divides by zero, and stretched to the latest shown
    // piece, so that points past the planned end stay inside the panel.
    double duracao = std::max(1.0, minutos * 60);
    for (const PostoDia& d : postos)
        for (const QPointF& q : d.mostrar)
            duracao = std::max(duracao, q.x());

    // a panel: a scale in ms (logarithmic, 1 ms to the top), the run's seconds across, a goal line
    const auto painel = [&](const QRect& r, const QString& titulo, double meta, const std::function<void(const std::function<QPointF(double, double)>&, int)>& dados) {
        const double topo = 20000;
        // Pixels grow downwards, so the height is subtracted from the bottom. On a panel 360
        // pixels high, 1000 ms lies 3 / 4.301 of the way, about 251 pixels up. The clamp puts 0 on
        // the 1 ms line, where log10 would give minus infinity, and values over 20000 on the top
        // edge.
        const auto y = [&](double v) { return r.bottom() - (std::log10(std::clamp(v, 1.0, topo)) / std::log10(topo)) * r.height(); };
        const auto mapa = [&](double s, double v) { return QPointF(r.left() + s / duracao * r.width(), y(v)); };
        p.setPen(Qt::black);
        p.drawRect(r);
        p.drawText(r.left(), r.top() - 8, titulo);
        for (double v : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
            p.setPen(QColor(220, 220, 220));
            p.drawLine(QPointF(r.left(), y(v)), QPointF(r.right(), y(v)));
            p.setPen(Qt::black);
            p.drawText(QRectF(r.left() - margem, y(v) - 8, margem - 6, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 ms").arg(v));
        }
        // One label a minute when the run is longer than 300 s, otherwise one each 30 s: a 600 s
        // run gets 11 labels instead of 21.
        for (int s = 0; s <= int(duracao); s += duracao > 300 ? 60 : 30) {
            const double x = r.left() + s / duracao * r.width();
            p.drawText(QRectF(x - 30, r.bottom() + 4, 60, 16), Qt::AlignCenter, QStringLiteral("%1 s").arg(s));
        }
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.drawLine(QPointF(r.left(), y(meta)), QPointF(r.right(), y(meta)));
        p.drawText(QPointF(r.right() - 120, y(meta) - 4), QStringLiteral("goal %1 ms").arg(meta));
        p.save();
        // The 4 extra pixels above and below let dots clamped to an edge show whole. The save and
        // restore around this keep the clip, pens and brushes of the data from reaching what is
        // drawn next.
        p.setClipRect(r.adjusted(0, -4, 0, 4));
        for (int i = 0; i < postos.size(); ++i)
            dados(mapa, i);
        p.restore();
    };
    const QRect cima(margem, 40, largura - margem - 20, altura / 2 - 90);
    const QRect baixo(margem, altura / 2 + 20, largura - margem - 20, altura / 2 - 90);
    painel(cima, QStringLiteral("F5 to the piece shown in the station's grids, each piece (ms, log scale)"), kMetaMostrarP99Ms,
           [&](const std::function<QPointF(double, double)>& mapa, int i) {
               p.setPen(Qt::NoPen);
               p.setBrush(kCores[i % 6]);
               for (const QPointF& q : postos[i].mostrar)
                   p.drawEllipse(mapa(q.x(), q.y()), 2, 2);
           });
    painel(baixo, QStringLiteral("Worst lateness of each second of the screen thread's 10 ms timer (ms, log scale)"), kMetaTravamentoMs,
           [&](const std::function<QPointF(double, double)>& mapa, int i) {
               const QVector<double>& v = postos[i].travamentoPorSegundo;
               if (v.isEmpty())
                   return;
               QPainterPath caminho;
               for (int s = 0; s < v.size(); ++s) {
                   // Each value stands for a whole second, so it is drawn at the middle of it:
                   // second 12 at 12.5.
                   const QPointF q = mapa(s + 0.5, v[s]);
                   if (s == 0)
                       caminho.moveTo(q);
                   else
                       caminho.lineTo(q);
               }
               p.setBrush(Qt::NoBrush);
               p.setPen(QPen(kCores[i % 6], 1.5));
               p.drawPath(caminho);
           });
    // legend
    int x = margem;
    for (int i = 0; i < postos.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kCores[i % 6]);
        p.drawRect(x, altura - 26, 12, 12);
        p.setPen(Qt::black);
        p.drawText(x + 16, altura - 15, postos[i].nome);
        // The square and its gap take 16 pixels, the name its own width, and 24 remain before the
        // next entry.
        x += 40 + p.fontMetrics().horizontalAdvance(postos[i].nome);
    }
    // Painting ends before the image is saved. The file type follows the suffix of arquivo, and
    // the result is false when the image could not be written.
    p.end();
    return imagem.save(arquivo);
}
