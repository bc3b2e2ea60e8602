// The stations' last-label panel: from the moment a label leaves for the printer port (on a label
// worker's thread, as the stations print) to the moment its picture is on the panel, on the screen
// thread; the same for the newest of a burst of labels; and the drawing alone of the demo plant's
// stock label (the layout the demo's hook station prints, filled as a piece fills it).
#include "MonitorEtiquetas.h"
#include "PainelUltimaEtiqueta.h"
#include "PortaImpressora.h"
#include "RenderizadorZpl.h"
#include "U_EtiquetaZPL.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

// The demo's stock label (layout 31 as db/demo/70_etiquetas.sql sets it), with the demo's graphics.
QByteArray LayoutDemo(const QString& arquivo, int ordem)
{
    QFile f(QStringLiteral(PESAGEM_SOURCE_DIR "/db/demo/") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(f.readAll());
    static const QRegularExpression bloco(QStringLiteral("\\$zpl\\$(.*?)\\$zpl\\$"), QRegularExpression::DotMatchesEverythingOption);
    auto it = bloco.globalMatch(sql);
    for (int i = 0; it.hasNext(); ++i) {
        const auto m = it.next();
        if (i == ordem)
            return m.captured(1).toUtf8();
    }
    return {};
}

// The stock label filled as a piece fills it (numbers and texts of the demo's first piece).
QByteArray EtiquetaEstoque(int i)
{
    const QString modelo = QString::fromUtf8(LayoutDemo(QStringLiteral("70_etiquetas.sql"), 0));
    const QStringList colunas = {"EMPRESA", "SIF", "DESCRICAO", "CODIGO_PRODUTO", "PESO_LIQUIDO", "PESO_BRUTO", "TARA",
                                 "DATA_PRODUCAO", "DATA_VALIDADE", "DIAS_VALIDADE", "NUMERO_CAIXA", "GTIN", "PESO_GS1", "DATA_GS1"};
    const QStringList valores = {"FRIGORIFICO BOM CORTE LTDA", "1234", "PONTA DE AGULHA BOVINA", "10003",
                                 QStringLiteral("17,%1").arg(i % 1000, 3, 10, QLatin1Char('0')), "17,550", "0,050", "18/12/2026", "02/01/2027", "15",
                                 QStringLiteral("%1").arg(1001000 + i, 11, 10, QLatin1Char('0')), "17891234567895",
                                 QStringLiteral("%1").arg(1700 + i % 1000, 6, 10, QLatin1Char('0')), "261218"};
    return PreencheLayout(modelo, colunas, valores).toUtf8() + "\r\n";
}

QList<QByteArray> GraficosDemo()
{
    QFile f(QStringLiteral(PESAGEM_SOURCE_DIR "/db/demo/80_grf.sql"));
    QList<QByteArray> docs;
    if (!f.open(QIODevice::ReadOnly))
        return docs;
    // each file is one ~DG command written as SQL string pieces joined with ||
    QString sql = QString::fromUtf8(f.readAll());
    sql.remove(QRegularExpression(QStringLiteral("'\\s*\\|\\|\\s*'")));
    static const QRegularExpression dg(QStringLiteral("'(~DG[^']*)'"));
    auto it = dg.globalMatch(sql);
    while (it.hasNext())
        docs << it.next().captured(1).toUtf8();
    return docs;
}

double Percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Sends the documents through a file port on a thread of their own, as a label worker does, and
// returns when the panel shows the last one; the time from its leaving to its picture, in ms.
double EnviaEAguarda(PainelUltimaEtiqueta& painel, const QString& arquivo, const QList<QByteArray>& documentos)
{
    // told on the sending thread: the instant first, then the id that publishes it
    Relogio::time_point saida;
    std::atomic<quint64> id{0};
    const int ouvinte = MonitorEtiquetas::inscreve([&](const EnvioEtiqueta& e) {
        if (e.estado == EnvioEtiqueta::Estado::Enviando && e.documento == documentos.constLast()) {
            saida = e.instante;
            id.store(e.id, std::memory_order_release);
        }
    });
    QEventLoop espera;
    double ms = -1;
    const auto conexao = QObject::connect(&painel, &PainelUltimaEtiqueta::etiquetaMostrada, &espera, [&](quint64 mostrado) {
        const quint64 alvo = id.load(std::memory_order_acquire);
        if (alvo != 0 && mostrado == alvo) {
            ms = std::chrono::duration<double, std::milli>(Relogio::now() - saida).count();
            espera.quit();
        }
    });
    std::thread trabalhador([&] {
        for (const QByteArray& d : documentos)
            PortaCaminho(arquivo).envia(d);
    });
    QTimer::singleShot(20000, &espera, &QEventLoop::quit);
    espera.exec();
    trabalhador.join();
    QObject::disconnect(conexao);
    MonitorEtiquetas::cancela(ouvinte);
    return ms;
}

// A panel shown, knowing the demo's graphics, and the file port the labels go to.
struct PainelMostrado {
    QTemporaryDir pasta;
    PainelUltimaEtiqueta painel;
    const QString arquivo = pasta.filePath(QStringLiteral("etiquetas.prn"));
    PainelMostrado()
    {
        painel.conheceGraficos(GraficosDemo());
        painel.show();
    }
};

// One label at a time: leaving for the port to shown on the panel.
void PreviaUmaEtiqueta(benchmark::State& state)
{
    PainelMostrado p;
    std::vector<double> tempos;
    int i = 0;
    for (auto _ : state) {
        const double ms = EnviaEAguarda(p.painel, p.arquivo, {EtiquetaEstoque(i++)});
        if (ms < 0) {
            state.SkipWithError("the panel never showed the label");
            return;
        }
        tempos.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["p50_ms"] = Percentil(tempos, 0.5);
    state.counters["p99_ms"] = Percentil(tempos, 0.99);
    state.counters["max_ms"] = *std::max_element(tempos.begin(), tempos.end());
}

// A burst of labels sent back to back: the newest one's leaving to its picture on the panel.
void PreviaRajada(benchmark::State& state)
{
    PainelMostrado p;
    int i = 0;
    std::vector<double> tempos;
    for (auto _ : state) {
        QList<QByteArray> rajada;
        for (int k = 0; k < state.range(0); ++k)
            rajada << EtiquetaEstoque(i++);
        const double ms = EnviaEAguarda(p.painel, p.arquivo, rajada);
        if (ms < 0) {
            state.SkipWithError("the panel never showed the newest label");
            return;
        }
        tempos.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["max_ms"] = *std::max_element(tempos.begin(), tempos.end());
}

// The demo's stock label drawn, as the panel draws it (without the fitting to the panel).
void DesenhaEtiquetaEstoqueDemo(benchmark::State& state)
{
    zpl::Renderizador r;
    for (const QByteArray& g : GraficosDemo())
        r.renderiza(g);
    const QByteArray etiqueta = EtiquetaEstoque(1);
    for (auto _ : state) {
        const zpl::Resultado res = r.renderiza(etiqueta);
        benchmark::DoNotOptimize(res.etiquetas.constFirst().imagem.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("DesenhaEtiquetaEstoqueDemo", DesenhaEtiquetaEstoqueDemo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PreviaUmaEtiqueta", PreviaUmaEtiqueta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
    benchmark::RegisterBenchmark("PreviaRajada", PreviaRajada)->Arg(20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
