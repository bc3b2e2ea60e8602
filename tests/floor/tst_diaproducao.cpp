// A production day compressed on one plant database: three hook stations on line 1 (order 7002),
// a smaller-cut station on line 2 (order 7101, "Gancheira" off) and a pallet assembly workstation,
// each a process of its own (this executable run again with PESAGEM_POSTO naming the role), each with
// its own terminal name, session, TCP scale played by itself and printer-port file, driven through
// its keys; meanwhile the ERP's own sessions write and read what the ERP does (ErpSimulado), and once
// a minute a station, drawn by a seeded random generator, reverses its last weighing.
//
// Each weighing workstation weighs one piece a second for FLOOR_MINUTES minutes (10 by default) and
// reports, as lines on its output, every piece committed (F5 to EstacaoPesagem::pecaGravada), when
// it showed in the labels grid, its screen thread's worst stall (a 10 ms timer's lateness), every
// message it showed, every reversal. The parent holds the database to the reports and writes the
// report (RelatorioDia) as build/floor/relatorio.txt and build/floor/diaproducao.png.
//
// What must hold: no piece lost, no label number twice, no deadlock, every reversal applied once,
// every ERP statement succeeded, nothing else written. The timing goals are asserted only with
// FLOOR_GOALS=1; the report always shows them. FLOOR_SEED sets the reversals' generator,
// FLOOR_REVERSALS (e.g. "cortemenor") the stations they are drawn among.
#include "DBGrid.h"
#include "ErpSimulado.h"
#include "EstacaoTeste.h"
#include "MessageService.h"
#include "PostoChao.h"
#include "RelatorioDia.h"
#include "TelasGlobais.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraDetalheEstorno.h"
#include "U_PesagemGancheiraMontagemPallet.h"

#include <QProcess>
#include <QRandomGenerator>

#include <map>
#include <set>

namespace {
const char* const kPapel = "PESAGEM_POSTO";
const char* const kPastaComum = "PESAGEM_POSTOS_PASTA";
constexpr int kPecasPorGancheira = 10;
constexpr int kCaixasPorPallet = 3;
// the shared address of chamber 1 where the pallets go
constexpr int kEndereco = 209;
// the first of the pallets and shank boxes the parent adds for the pallet workstation
constexpr qint64 kPrimeiroPallet = 8000001;
constexpr qint64 kPrimeiraCaixa = 6000001;

struct Papel {
    QString nome;
    QString terminal;
    int idParametro;  // the workstation's records (this and the next)
    qint64 baseCarcaca;
};
const QList<Papel> kPapeis{
    {QStringLiteral("gancheira1"), QStringLiteral("CHAOGANCHO1"), 9931, 4100000},
    {QStringLiteral("gancheira2"), QStringLiteral("CHAOGANCHO2"), 9941, 4200000},
    {QStringLiteral("gancheira3"), QStringLiteral("CHAOGANCHO3"), 9951, 4300000},
    {QStringLiteral("cortemenor"), QStringLiteral("CHAOCORTE1"), 9961, 0},
    {QStringLiteral("pallet"), QStringLiteral("CHAOPALLET1"), 9971, 0},
};
const Papel& PapelDe(const QString& nome)
{
    for (const Papel& p : kPapeis)
        if (p.nome == nome)
            return p;
    return kPapeis.front();
}

const QStringList kMensagensDoEstorno{QStringLiteral("Confirma o estorno da Última Pesagem?"),
                                      QStringLiteral("Confirma o estorno da Etiqueta Informada?"),
                                      QStringLiteral("Estorno de Etiqueta realizado com sucesso!")};
const QStringList kMensagensDaMontagem{QStringLiteral("Deseja realmente Confirmar o processo?"), QStringLiteral("Processo de Entrada Concluído!")};

double Minutos()
{
    return qEnvironmentVariableIsSet("FLOOR_MINUTES") ? qEnvironmentVariable("FLOOR_MINUTES").toDouble() : 10.0;
}
double DuracaoMs() { return Minutos() * 60000.0; }

QDir PastaComum() { return QDir(qEnvironmentVariable(kPastaComum)); }

// Each workstation says it is ready; the parent says go. The run's clock starts then.
bool AguardaLargada(const QString& papel)
{
    QFile pronto(PastaComum().filePath(papel + QStringLiteral(".pronto")));
    if (!pronto.open(QIODevice::WriteOnly))
        return false;
    pronto.close();
    QElapsedTimer espera;
    espera.start();
    while (!PastaComum().exists(QStringLiteral("vai"))) {
        if (espera.elapsed() > 600000)
            return false;
        QTest::qWait(20);
    }
    RelogioDia().start();
    return true;
}

// What a weighing workstation measures and reports: pieces committed and shown, messages, stalls,
// and the reversal requests the parent leaves in the shared folder. A piece is shown when the labels
// grid holds its label number, or the pallets grid its pallet with the hook's new piece count: the
// labels grid shows the hook chosen in the pallets grid, which a refresh keeps (at the hook station
// the hook before the current one once a new hook starts; at the smaller-cut station without hooks,
// every piece on a pallet of its own, the pallet chosen at the opening).
class Medidas : public QObject {
public:
    Medidas(TelaEstacao& tela, MessageRecorder& mensagens, const QString& papel)
        : tela_(tela), mensagens_(mensagens), papel_(papel), grade_({tela.grdPesagemGancheira, tela.grdPallet})
    {
        connect(tela.estacao, &EstacaoPesagem::pecaGravada, this, [this](const ResultadoGravacao& r) {
            ultima_ = r;
            gravou_ = true;
            tGravou_ = AgoraMs();
            // the grids' changes from now on are looked at for the piece
            if (indice_ >= 0)
                grade_.committed(indice_, {{r.numeroCaixa}, {QString::number(qint64(r.idPallet)), QString::number(pecasNoPallet_)}});
            indice_ = -1;
        });
        grade_.aoMostrar = [](const QString& numero, double f5, double quando) {
            Relata(QStringLiteral("mostrada;%1;%2;%3").arg(numero).arg(f5, 0, 'f', 3).arg(quando - f5, 0, 'f', 3));
        };
        travamento_.aCadaVolta = [this] { grade_.segueModelos(); };
    }
    void inicia() { travamento_.inicia(); }

    // F5 pressed (by `f5`) on a piece weighing `peso` of hook `grupo`, the hook's `pecasNoPallet`-th
    // (1 for a loose piece); waits for it to be committed.
    std::optional<ResultadoGravacao> confirma(const std::function<void()>& f5, double peso, int grupo, int pecasNoPallet)
    {
        pecasNoPallet_ = pecasNoPallet;
        gravou_ = false;
        const qsizetype mensagensAntes = mensagens_.messages.size();
        const double t = AgoraMs();
        indice_ = grade_.aguarda(t);
        f5();
        AguardaQue([&] { return gravou_ || mensagens_.messages.size() > mensagensAntes; }, 60000);
        drena(false);
        if (!gravou_)
            return std::nullopt;
        Relata(QStringLiteral("gravada;%1;%2;%3;%4;%5;%6;%7;%8")
                   .arg(ultima_.idQuarteio)
                   .arg(ultima_.idLoteEntrada)
                   .arg(qint64(ultima_.idPallet))
                   .arg(ultima_.numeroCaixa)
                   .arg(peso, 0, 'f', 3)
                   .arg(grupo)
                   .arg(t, 0, 'f', 3)
                   .arg(tGravou_ - t, 0, 'f', 3));
        return ultima_;
    }
    // New messages to the parent; those of a reversal are expected while one runs.
    void drena(bool noEstorno)
    {
        for (; lidas_ < mensagens_.messages.size(); ++lidas_) {
            const QString texto = mensagens_.messages[lidas_].text;
            const bool esperada = noEstorno && kMensagensDoEstorno.contains(texto);
            Relata(QStringLiteral("mensagem;%1;%2;%3").arg(AgoraMs(), 0, 'f', 0).arg(esperada ? 1 : 0).arg(texto));
        }
    }
    // The reversal requests for this workstation not handled yet.
    QStringList pedidosEstorno()
    {
        QStringList novos;
        for (const QString& f : PastaComum().entryList({QStringLiteral("estorno_%1_*").arg(papel_)}, QDir::Files))
            if (!atendidos_.contains(f))
                novos << f;
        return novos;
    }
    // Ctrl+F2, "<F2> Última Pesagem", OK, "Sim": the station's last weighing reversed. When the
    // dialog's last weighing is another station's piece of the line, the station's own label is typed
    // ("<F3> Etiqueta"). Reported with the weighing the station meant.
    bool estorna(const QString& pedido, qint64 idQuarteio, const QString& numero)
    {
        atendidos_.insert(pedido);
        bool feito = false;
        bool deOutro = false;
        ComDialogo<TF_PesagemGancheiraDetalheEstorno>(
            tela_, Qt::Key_F2,
            [&](TF_PesagemGancheiraDetalheEstorno& d) {
                TeclaNa(d, Qt::Key_F2);
                if (d.lblSerie->text() != numero) {
                    deOutro = true;
                    TeclaNa(d, Qt::Key_F3);
                    Digita(d.edtEtiqueta, numero);
                }
                if (d.lblSerie->text() != numero)
                    return;
                TeclaNa(d, Qt::Key_F5);
                feito = d.confirmaEstorno;
            },
            Qt::ControlModifier);
        // the offscreen platform gives the station back no active window: the operator's next keys go to it
        QApplication::setActiveWindow(&tela_);
        if (!QTest::qWaitForWindowActive(&tela_))
            qWarning("station not active");
        drena(true);
        Relata(QStringLiteral("estorno;%1;%2;%3;%4;%5").arg(pedido).arg(idQuarteio).arg(numero).arg(deOutro ? 1 : 0).arg(feito ? 1 : 0));
        return feito;
    }
    void fim(int pecas)
    {
        travamento_.para();
        drena(false);
        QStringList s;
        for (double v : travamento_.porSegundo)
            s << QString::number(v, 'f', 1);
        Relata(QStringLiteral("travamento;%1;%2;%3").arg(travamento_.pior, 0, 'f', 3).arg(travamento_.piorEm / 1000.0, 0, 'f', 2).arg(s.join(',')));
        Relata(QStringLiteral("naomostradas;%1").arg(grade_.naoMostradas()));
        Relata(QStringLiteral("fim;%1").arg(pecas));
    }

private:
    TelaEstacao& tela_;
    MessageRecorder& mensagens_;
    QString papel_;
    VigiaGrade grade_;
    VigiaTravamento travamento_;
    ResultadoGravacao ultima_;
    bool gravou_ = false;
    double tGravou_ = 0;
    int indice_ = -1;  // the piece confirmed, until the station says it was committed
    int pecasNoPallet_ = 0;
    qsizetype lidas_ = 0;
    QSet<QString> atendidos_;
};

// The workstation's scale, as a network scale does, takes the station's new connection when the
// station connects again (said to the parent: the station should not need to).
void AceitaReligacao(QTcpServer& servidor, std::unique_ptr<QTcpSocket>& balanca)
{
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&servidor, &balanca] {
        while (servidor.hasPendingConnections()) {
            balanca.reset(servidor.nextPendingConnection());
            Relata(QStringLiteral("balanca_religada;%1").arg(AgoraMs(), 0, 'f', 0));
        }
    });
}

// The next piece's time: one a second; a workstation that fell behind does not catch up in a burst.
class Cadencia {
public:
    double proxima()
    {
        double t = base_ + n_ * 1000.0;
        if (AgoraMs() > t + 1000.0) {
            base_ = AgoraMs() - n_ * 1000.0;
            t = AgoraMs();
        }
        ++n_;
        return t;
    }

private:
    double base_ = 0;
    int n_ = 0;
};
}  // namespace

// A hook station: hooks of ten pieces, each piece with a carcass label of its own typed, hung over
// the pieces before it, F5; the full hook taken away and an empty one hung before F6.
class PostoGancheira : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    explicit PostoGancheira(const Papel& papel) : EstacaoTeste(papel.terminal), papel_(papel) {}

private:
    const Papel& papel_;

private slots:
    void initTestCase()
    {
        preparaPosto(papel_.idParametro);
        AbreLancadorDoOperador(db, host, lancador);
        QCOMPARE(lancador->id_tabela_pcp, 7002);
    }
    void cleanupTestCase()
    {
        estacao.reset();
        encerra();
    }
    void posto()
    {
        MessageRecorder mensagens;
        abre(false);
        estacao->cmbPortaImpressora->setCurrentText(pasta.filePath(QStringLiteral("etiquetas.prn")));
        tecla(Qt::Key_F1);
        QCOMPARE(estacao->btnAbrirPesagem->text(), QString("F1-E&ncerrar Pesagem"));
        Medidas medidas(*estacao, mensagens, papel_.nome);
        AceitaReligacao(servidor, balanca);
        QVERIFY(AguardaLargada(papel_.nome));
        medidas.inicia();
        Cadencia cadencia;
        int pecas = 0;      // committed
        int naGancheira = 0;          // pieces on the hook, less those reversed
        bool entradaTravada = false;  // a piece recorded on the hook: its product and tare kept until F6
        int grupo = -1;
        int rotulos = 0;
        double bruto = 0;
        qint64 ultimaId = 0;  // the last piece, while it can be reversed
        QString ultimaNumero;
        double ultimaPeso = 0;
        const auto atendeEstornos = [&] {
            for (const QString& pedido : medidas.pedidosEstorno()) {
                if (ultimaId == 0 || naGancheira == 0)
                    return;  // at the next piece
                const bool feito = medidas.estorna(pedido, ultimaId, ultimaNumero);
                if (feito) {
                    // the reversed piece taken off its hook
                    bruto -= ultimaPeso;
                    pesa(bruto);
                    --naGancheira;
                }
                ultimaId = 0;
            }
        };
        while (AgoraMs() < DuracaoMs()) {
            AguardaAte(cadencia.proxima());
            atendeEstornos();
            if (grupo < 0 || naGancheira == kPecasPorGancheira) {
                const qint64 fechada = qint64(estacao->estado().id_pallet);
                // the full hook taken away, the empty one hung (at the start the scale has shown nothing yet)
                bruto = 1.5;
                if (grupo >= 0)
                    pesa(bruto);
                tecla(Qt::Key_F6);
                QCOMPARE(estacao->lblContador->text(), QStringLiteral("0"));
                if (grupo >= 0)
                    Relata(QStringLiteral("fechada;%1").arg(fechada));
                ++grupo;
                naGancheira = 0;
                entradaTravada = false;
                ultimaId = 0;
            }
            // sides 1 and 2 of the carcasses the parent added for this workstation
            const QString rotulo =
                QStringLiteral("R%1%2").arg(papel_.baseCarcaca + 1 + rotulos / 2, 13, 10, QLatin1Char('0')).arg(rotulos % 2 + 1) + QStringLiteral("2");
            ++rotulos;
            if (!entradaTravada)
                primeiraPeca(rotulo);
            else
                etiqueta(rotulo);
            const double peca = 5.5 + (rotulos % 7) * 0.5;
            pesa(bruto + peca);
            QVERIFY2(estacao->btnConfirma->isEnabled(), qPrintable(QStringLiteral("piece %1 not armed: %2").arg(rotulos).arg(estacao->lblMensagem->text())));
            const std::optional<ResultadoGravacao> r = medidas.confirma([this] { f5(); }, peca, grupo, naGancheira + 1);
            if (!r) {
                // not recorded (the station said why): the piece taken off, the next label on the next turn
                pesa(bruto);
                continue;
            }
            ++pecas;
            ++naGancheira;
            entradaTravada = true;
            bruto += peca;
            ultimaId = r->idQuarteio;
            ultimaNumero = r->numeroCaixa;
            ultimaPeso = peca;
            pesa(bruto);  // the scale goes on showing the hook
        }
        // a request left at the end is answered before leaving
        if (naGancheira == 0)
            ultimaId = 0;
        for (const QString& pedido : medidas.pedidosEstorno())
            if (ultimaId != 0)
                medidas.estorna(pedido, ultimaId, ultimaNumero), ultimaId = 0;
        medidas.fim(pecas);
    }
};

// The smaller-cut station: the rib of order 7101 typed once, "Gancheira" off; each piece put on the
// scale in its box, F5, and taken away (an empty box in its place).
class PostoCorteMenor : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    explicit PostoCorteMenor(const Papel& papel) : EstacaoTeste(papel.terminal), papel_(papel) {}

private:
    const Papel& papel_;
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;

    void teclaNa(Qt::Key key) { TeclaNa(*tela, key); }
    // The scale shows a weight; returns when the station has shown it (it reads the newest string
    // by a timer, after the string arrived).
    void pesaNa(double bruto)
    {
        PesaNa(*tela, *balanca, bruto);
        QTRY_COMPARE(tela->txtPesoBruto->text(), QString::number(bruto, 'f', 3));
    }

private slots:
    void initTestCase()
    {
        preparaPosto(papel_.idParametro);
        AbreLancadorDoOperador(db, host, lancador);
        LancadorNaDesossa(*lancador);
    }
    void cleanupTestCase()
    {
        tela.reset();
        encerra();
    }
    void posto()
    {
        MessageRecorder mensagens;
        AbreCorteMenorSoltas(tela, lancador.get(), servidor, balanca, pasta);
        if (QTest::currentTestFailed())
            return;
        const double caixa = tela->edtTara->Value();
        Medidas medidas(*tela, mensagens, papel_.nome);
        AceitaReligacao(servidor, balanca);
        QVERIFY(AguardaLargada(papel_.nome));
        medidas.inicia();
        Cadencia cadencia;
        int pecas = 0;
        qint64 ultimaId = 0;
        QString ultimaNumero;
        for (int n = 0; AgoraMs() < DuracaoMs(); ++n) {
            AguardaAte(cadencia.proxima());
            // between pieces: the last one, still on the scale, reversed when asked
            for (const QString& pedido : medidas.pedidosEstorno()) {
                if (ultimaId == 0)
                    break;
                medidas.estorna(pedido, ultimaId, ultimaNumero);
                ultimaId = 0;
            }
            // the station left without its product or with the weighing stopped (it happens after a
            // reversal): the operator opens the weighing and types the product again; told to the parent
            if (tela->edtProduto->text().trimmed().isEmpty() || !tela->estado().Pesando) {
                Relata(QStringLiteral("retomada;%1;%2;%3;%4;%5")
                           .arg(AgoraMs(), 0, 'f', 0)
                           .arg(tela->btnAbrirPesagem->text(), tela->chkGancheira->isChecked() ? "1" : "0", tela->edtProduto->text())
                           .arg(tela->estado().Pesando));
                if (tela->btnAbrirPesagem->text() != QLatin1String("F1-E&ncerrar Pesagem"))
                    teclaNa(Qt::Key_F1);
                if (tela->chkGancheira->isChecked())
                    tela->chkGancheira->click();
                Digita(tela->edtProduto, QStringLiteral("20012"));
            }
            pesaNa(caixa);
            const double peca = 4.0 + (n % 9) * 0.5;
            pesaNa(caixa + peca);
            QVERIFY2(tela->btnConfirma->isEnabled(), qPrintable(QStringLiteral("piece %1 not armed: '%2', product '%3', reversal mode %4, weighing %5, "
                                                                             "error %6, new weighing %7")
                                                                  .arg(n)
                                                                  .arg(tela->lblMensagem->text(), tela->edtProduto->text())
                                                                  .arg(tela->estado().Estorno)
                                                                  .arg(tela->estado().Pesando)
                                                                  .arg(tela->estado().erro)
                                                                  .arg(tela->estado().Nova_Pesagem)));
            const std::optional<ResultadoGravacao> r = medidas.confirma([this] { teclaNa(Qt::Key_F5); }, peca, n, 1);
            if (!r)
                continue;
            ++pecas;
            ultimaId = r->idQuarteio;
            ultimaNumero = r->numeroCaixa;
        }
        for (const QString& pedido : medidas.pedidosEstorno())
            if (ultimaId != 0)
                medidas.estorna(pedido, ultimaId, ultimaNumero), ultimaId = 0;
        pesaNa(caixa);
        medidas.fim(pecas);
    }
};

// The pallet assembly workstation: for each hook that closes, the parent names an empty pallet and
// three shank boxes; the operator reads the pallet's label and the boxes' labels (typed), types the
// chamber and the shared address, and confirms with F5.
class PostoPallet : public QObject {
    Q_OBJECT
    TestDatabase db;
    QSqlDatabase host;
    QTemporaryDir pasta;
    const Papel& papel_;

    static void digita(QWidget* campo, const QString& texto)
    {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

public:
    explicit PostoPallet(const Papel& papel) : papel_(papel) {}

private slots:
    void initTestCase()
    {
        PostoDeTeclado(db, papel_.terminal, papel_.idParametro, pasta);
        host = db.host();
        LigaTelasGlobais(Hooks());
        LibraryLoad();
        LibraryDBSync(&host);
    }
    void cleanupTestCase()
    {
        LibraryExit();
        Hooks() = {};
    }
    void posto()
    {
        MessageRecorder mensagens;
        auto tela = std::make_unique<TF_PesagemGancheiraMontagemPallet>();
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
        VigiaTravamento travamento;
        QVERIFY(AguardaLargada(papel_.nome));
        travamento.inicia();
        QSet<QString> feitos;
        qsizetype lidas = 0;
        int montagens = 0;
        const auto drena = [&](bool esperadas) {
            for (; lidas < mensagens.messages.size(); ++lidas) {
                const QString texto = mensagens.messages[lidas].text;
                Relata(QStringLiteral("mensagem;%1;%2;%3").arg(AgoraMs(), 0, 'f', 0).arg(esperadas && kMensagensDaMontagem.contains(texto) ? 1 : 0).arg(texto));
            }
        };
        // until the parent says the day is over, and every request it left is done
        for (;;) {
            const bool acabou = PastaComum().exists(QStringLiteral("fim"));
            QStringList pedidos = PastaComum().entryList({QStringLiteral("montar_*")}, QDir::Files, QDir::Name);
            pedidos.erase(std::remove_if(pedidos.begin(), pedidos.end(), [&](const QString& p) { return feitos.contains(p); }), pedidos.end());
            if (pedidos.isEmpty()) {
                // the parent gone or stuck: the workstation stops by itself
                if (acabou || AgoraMs() > DuracaoMs() + 300000)
                    break;
                QTest::qWait(100);
                continue;
            }
            for (const QString& pedido : pedidos) {
                feitos.insert(pedido);
                QFile f(PastaComum().filePath(pedido));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QStringList c = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char(';'));
                QCOMPARE(c.size(), 2);
                tela->edtPallet->clear();
                digita(tela->edtPallet, QStringLiteral("P") + c[0]);
                for (const QString& lote : c[1].split(QLatin1Char(',')))
                    digita(tela->EdtCodBar, QStringLiteral("R") + QStringLiteral("%1").arg(lote.toLongLong(), 8, 10, QLatin1Char('0')) + QStringLiteral("001021500"));
                digita(tela->nEdtCamara, QStringLiteral("1"));
                digita(tela->nEdtEndereco, QString::number(kEndereco));
                drena(false);
                const qsizetype antes = mensagens.messages.size();
                const double t = AgoraMs();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela.get(), Qt::Key_F5);
                AguardaQue([&] { return mensagens.messages.size() >= antes + 2; }, 60000);
                const bool ok = mensagens.messages.size() >= antes + 2 && mensagens.messages[antes + 1].text == kMensagensDaMontagem[1];
                drena(true);
                Relata(QStringLiteral("montado;%1;%2;%3;%4").arg(c[0]).arg(c[1]).arg(AgoraMs() - t, 0, 'f', 3).arg(ok ? 1 : 0));
                if (ok)
                    ++montagens;
            }
        }
        travamento.para();
        QStringList s;
        for (double v : travamento.porSegundo)
            s << QString::number(v, 'f', 1);
        Relata(QStringLiteral("travamento;%1;%2;%3").arg(travamento.pior, 0, 'f', 3).arg(travamento.piorEm / 1000.0, 0, 'f', 2).arg(s.join(',')));
        Relata(QStringLiteral("fim;%1").arg(montagens));
        tela.reset();
    }
};

class TestDiaProducao : public QObject {
    Q_OBJECT
    TestDatabase db;

    qint64 valor(const QString& sql, const QVariantList& binds = {}) { return db.adminValue(sql, binds).toLongLong(); }
    int pecasPorPosto() const { return int(Minutos() * 60) + 60; }
    int palletsSemeados() const { return 3 * (pecasPorPosto() / kPecasPorGancheira) + 20; }

private slots:
    void initTestCase()
    {
        // the carcasses whose labels each hook station reads, two sides each
        for (const Papel& p : kPapeis) {
            if (p.baseCarcaca == 0)
                continue;
            db.admin("INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2) "
                     "SELECT $1::bigint + n, 128, 128 FROM generate_series(1, $2::int) n",
                     {p.baseCarcaca, pecasPorPosto() / 2 + 10});
            db.admin("INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, "
                     "id_linha_abate, id_linha_abate_b, sequencia_abate, sexo, codigo_empresa, a2) "
                     "SELECT $1::bigint + n, current_date - 1, 1, $1::bigint + n, 1, 2, $1::bigint + n, 'M', 1, 0 FROM generate_series(1, $2::int) n",
                     {p.baseCarcaca, pecasPorPosto() / 2 + 10});
        }
        // the pointed brisket as a raw material of 10 kg (a piece is 5 kg or more), as the station tests have it
        db.admin("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (9103, 'PONTA DE AGULHA')");
        db.admin("UPDATE zelta_ven.produto SET codigo_material = 9103, peso_liquido = 9.95 WHERE sequencial_produto = 1003");
        db.admin("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES (9901, 2, 9103)");
        // every loose piece of the smaller-cut station is a pallet of its own on the line's collective
        // exit address: room for the day's (the demo plant's 200 places fill up in a few minutes)
        db.admin("UPDATE zelta_mat.endereco_almoxarifado SET numero_posicoes = numero_posicoes + $1 WHERE id_endereco_almoxarifado = 102",
                 {pecasPorPosto()});
        // the floor's operators may reverse a label they type, not only the line's last weighing
        db.admin("UPDATE zelta_pcp.parametro_usuario_estorno SET tipo_permissao_estorno = 'T' WHERE usuario = 'OPERADOR' AND codigo_empresa = 1");
        // empty pallets and free shank boxes for the pallet workstation, as the demo plant's pallet 21 and box 101
        db.admin("INSERT INTO zelta_pcp.pallet SELECT (jsonb_populate_record(p, jsonb_build_object('id_pallet', $1::bigint + n))).* "
                 "FROM zelta_pcp.pallet p, generate_series(0, $2::int - 1) n WHERE p.id_pallet = 21",
                 {kPrimeiroPallet, palletsSemeados()});
        db.admin("INSERT INTO zelta_pcp.lote_entrada SELECT (jsonb_populate_record(l, jsonb_build_object('id_lote_entrada', $1::bigint + n, "
                 "'numero_caixa', lpad(($1::bigint + n)::text, 8, '0') || '001'))).* "
                 "FROM zelta_pcp.lote_entrada l, generate_series(0, $2::int - 1) n WHERE l.id_lote_entrada = 101",
                 {kPrimeiraCaixa, palletsSemeados() * kCaixasPorPallet});
    }

    void dia();
};

void TestDiaProducao::dia()
{
    const double minutos = Minutos();
    const quint32 semente = qEnvironmentVariableIsSet("FLOOR_SEED") ? quint32(qEnvironmentVariableIntValue("FLOOR_SEED")) : 20261218u;
    QRandomGenerator sorteio(semente);
    std::printf("production day: %.1f min, seed %u\n", minutos, semente);
    std::fflush(stdout);
    QStringList terminais;
    for (const Papel& p : kPapeis)
        terminais << p.terminal;
    const QString ter = QStringLiteral("nome_terminal = ANY($1::text[])");
    const QString listaTerminais = QStringLiteral("{%1}").arg(terminais.join(','));
    const qint64 quarteioAntes = valor("SELECT count(*) FROM zelta_pcp.quarteio");
    const qint64 loteAntes = valor("SELECT count(*) FROM zelta_pcp.lote_entrada");
    const qint64 palletAntes = valor("SELECT count(*) FROM zelta_pcp.pallet");
    const QString sqlDeadlocks = QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()");
    const qint64 deadlocksAntes = valor(sqlDeadlocks);

    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    struct Processo {
        Papel papel;
        std::unique_ptr<QProcess> processo;
        QString saida;
        qint64 lido = 0;
        QString resto;
    };
    std::vector<Processo> postos;
    const int limiteFuncaoMs = int(DuracaoMs()) + 600000;
    for (const Papel& papel : kPapeis) {
        Processo p{papel, std::make_unique<QProcess>(), pasta.filePath(papel.nome + QStringLiteral(".saida")), 0, {}};
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kPapel), papel.nome);
        ambiente.insert(QString::fromLatin1(kPastaComum), pasta.path());
        ambiente.insert(QStringLiteral("PESAGEM_TEST_DATABASE"), db.name());
        ambiente.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QString::number(limiteFuncaoMs));
        p.processo->setProcessEnvironment(ambiente);
        p.processo->setProcessChannelMode(QProcess::MergedChannels);
        p.processo->setStandardOutputFile(p.saida);
        p.processo->start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.processo->waitForStarted());
        postos.push_back(std::move(p));
    }
    // every child killed when this function leaves early
    const auto mataTodos = qScopeGuard([&] {
        for (Processo& p : postos)
            if (p.processo->state() != QProcess::NotRunning) {
                p.processo->kill();
                p.processo->waitForFinished(5000);
            }
    });
    const auto saidaInteira = [](const Processo& p) {
        QFile f(p.saida);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto algumCaiu = [&] {
        for (const Processo& p : postos)
            if (p.processo->state() == QProcess::NotRunning)
                return true;
        return false;
    };
    const auto todosProntos = [&] {
        for (const Processo& p : postos)
            if (!QFile::exists(pasta.filePath(p.papel.nome + QStringLiteral(".pronto"))))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(algumCaiu() || todosProntos(), 600000);
    for (const Processo& p : postos)
        if (p.processo->state() == QProcess::NotRunning)
            qInfo().noquote() << saidaInteira(p);
    QVERIFY2(!algumCaiu(), "a workstation ended before the start (its output above)");

    // the ERP on its own sessions
    Settings& s = Settings::instance();
    ErpSimulado::Configuracao cfgErp;
    cfgErp.host = s.value(QStringLiteral("database/host"));
    cfgErp.porta = s.value(QStringLiteral("database/port")).toInt();
    cfgErp.banco = db.name();
    cfgErp.senhaPapel = s.value(QStringLiteral("role/zelta_user_password"));
    cfgErp.terminais = terminais.mid(0, 4);
    cfgErp.enderecoAlocacao = kEndereco;
    cfgErp.seguraAposMs = int(DuracaoMs() * 0.4);
    ErpSimulado erp(cfgErp);

    QFile vai(pasta.filePath(QStringLiteral("vai")));
    QVERIFY(vai.open(QIODevice::WriteOnly));
    vai.close();
    erp.inicia();
    QElapsedTimer relogio;
    relogio.start();

    RelatorioDia relatorio;
    relatorio.minutos = minutos;
    std::map<QString, int> indice;
    for (const Processo& p : postos) {
        PostoDia d;
        d.nome = p.papel.nome;
        d.terminal = p.papel.terminal;
        indice[d.nome] = int(relatorio.postos.size());
        relatorio.postos << d;
    }
    struct Relatada {
        QString terminal;
        qint64 idQuarteio, idLote, idPallet;
        QString numero;
        QString peso;
        int grupo;
    };
    QList<Relatada> relatadas;
    struct Estorno {
        QString papel;
        qint64 idQuarteio;
        bool feito;
    };
    QList<Estorno> estornos;
    QStringList pedidosEstorno;
    struct Montagem {
        qint64 pallet;
        QString lotes;
        bool ok;
    };
    QList<Montagem> montagens;
    int proximoPallet = 0;
    std::set<QString> fimVisto;

    // a workstation's new lines
    const auto le = [&](Processo& p) {
        QFile f(p.saida);
        if (!f.open(QIODevice::ReadOnly))
            return;
        f.seek(p.lido);
        const QByteArray novo = f.readAll();
        p.lido += novo.size();
        QString texto = p.resto + QString::fromUtf8(novo);
        const qsizetype fimLinha = texto.lastIndexOf(QLatin1Char('\n'));
        p.resto = texto.mid(fimLinha + 1);
        texto.truncate(fimLinha + 1);
        PostoDia& d = relatorio.postos[indice[p.papel.nome]];
        for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList c = linha.split(QLatin1Char(';'));
            const QString& tipo = c[0];
            if (tipo == QLatin1String("gravada") && c.size() == 9) {
                relatadas << Relatada{p.papel.terminal, c[1].toLongLong(), c[2].toLongLong(), c[3].toLongLong(), c[4], c[5], c[6].toInt()};
                ++d.pecas;
                d.gravar << c[8].toDouble();
            } else if (tipo == QLatin1String("mostrada") && c.size() == 4) {
                d.mostrar << QPointF(c[2].toDouble() / 1000.0, c[3].toDouble());
            } else if (tipo == QLatin1String("mensagem") && c.size() >= 4) {
                if (c[2] != QLatin1String("1"))
                    d.erros << c.mid(3).join(';');
            } else if (tipo == QLatin1String("estorno") && c.size() == 6) {
                estornos << Estorno{p.papel.nome, c[2].toLongLong(), c[5] == QLatin1String("1")};
                d.estornosFeitos += c[5] == QLatin1String("1");
                d.ultimaDeOutro += c[4] == QLatin1String("1");
            } else if (tipo == QLatin1String("fechada") && c.size() == 2) {
                erp.palletFechado(c[1].toLongLong());
                // the pallet workstation assembles a pallet for each hook that closes
                if (proximoPallet < palletsSemeados()) {
                    QStringList lotes;
                    for (int k = 0; k < kCaixasPorPallet; ++k)
                        lotes << QString::number(kPrimeiraCaixa + proximoPallet * kCaixasPorPallet + k);
                    QFile pedido(pasta.filePath(QStringLiteral("montar_%1").arg(proximoPallet, 5, 10, QLatin1Char('0'))));
                    if (pedido.open(QIODevice::WriteOnly)) {
                        pedido.write(QStringLiteral("%1;%2\n").arg(kPrimeiroPallet + proximoPallet).arg(lotes.join(',')).toUtf8());
                        pedido.close();
                    }
                    ++proximoPallet;
                }
            } else if (tipo == QLatin1String("montado") && c.size() == 5) {
                montagens << Montagem{c[1].toLongLong(), c[2], c[4] == QLatin1String("1")};
                d.montagens += c[4] == QLatin1String("1");
                d.gravar << c[3].toDouble();
            } else if (tipo == QLatin1String("travamento") && c.size() == 4) {
                d.piorTravamento = c[1].toDouble();
                d.piorTravamentoEm = c[2].toDouble();
                d.travamentoPorSegundo.clear();
                for (const QString& v : c[3].split(QLatin1Char(','), Qt::SkipEmptyParts))
                    d.travamentoPorSegundo << v.toDouble();
            } else if (tipo == QLatin1String("retomada") && c.size() == 6) {
                d.erros << QStringLiteral("[station] weighing stopped (\"%1\", hooks %2, product \"%3\", weighing %4): weighing opened and "
                                          "product typed again")
                               .arg(c[2], c[3], c[4], c[5]);
            } else if (tipo == QLatin1String("balanca_religada")) {
                d.erros << QStringLiteral("[scale] the station connected to its scale again (accepted)");
            } else if (tipo == QLatin1String("naomostradas") && c.size() == 2) {
                d.naoMostradas = c[1].toInt();
            } else if (tipo == QLatin1String("fim")) {
                fimVisto.insert(p.papel.nome);
            }
        }
    };

    // the day: reversal requests once a minute (the first after 30 s), a progress line every 10 s
    const double limite = DuracaoMs() + 300000;
    double proximoEstorno = 30000;
    double proximoProgresso = 10000;
    bool fimDado = false;
    // the stations the reversals are drawn among (FLOOR_REVERSALS narrows them, to replay one station's)
    QStringList pesagem{QStringLiteral("gancheira1"), QStringLiteral("gancheira2"), QStringLiteral("gancheira3"), QStringLiteral("cortemenor")};
    if (qEnvironmentVariableIsSet("FLOOR_REVERSALS"))
        pesagem = qEnvironmentVariable("FLOOR_REVERSALS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!pesagem.isEmpty());
    for (;;) {
        QTest::qWait(250);
        for (Processo& p : postos)
            le(p);
        const double agora = relogio.elapsed();
        if (agora >= proximoEstorno && agora < DuracaoMs() - 15000) {
            const QString papel = pesagem[int(sorteio.bounded(quint32(pesagem.size())))];
            const QString nome = QStringLiteral("estorno_%1_%2").arg(papel).arg(pedidosEstorno.size());
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            pedidosEstorno << nome;
            ++relatorio.postos[indice[papel]].estornosPedidos;
            proximoEstorno += 60000;
        }
        if (agora >= proximoProgresso) {
            std::printf("%s\n", qPrintable(relatorio.progresso(agora / 1000.0)));
            std::fflush(stdout);
            proximoProgresso += 10000;
        }
        bool pesagemAcabou = true;
        for (const Processo& p : postos)
            if (p.papel.nome != QLatin1String("pallet") && p.processo->state() != QProcess::NotRunning)
                pesagemAcabou = false;
        if (pesagemAcabou && !fimDado) {
            QFile fim(pasta.filePath(QStringLiteral("fim")));
            QVERIFY(fim.open(QIODevice::WriteOnly));
            fim.close();
            fimDado = true;
        }
        if (std::all_of(postos.begin(), postos.end(), [](const Processo& p) { return p.processo->state() == QProcess::NotRunning; }))
            break;
        if (agora > limite) {
            qWarning("the day ran past its limit: the workstations still running are stopped");
            break;
        }
    }
    erp.para();
    for (Processo& p : postos) {
        if (p.processo->state() != QProcess::NotRunning) {
            p.processo->kill();
            p.processo->waitForFinished(5000);
        }
        le(p);
        PostoDia& d = relatorio.postos[indice[p.papel.nome]];
        d.terminou = p.processo->exitStatus() == QProcess::NormalExit && p.processo->exitCode() == 0 && fimVisto.count(p.papel.nome) == 1;
    }

    // the database against the reports
    db.admin("CREATE TEMP TABLE relatadas (terminal text, id_quarteio bigint, id_lote bigint, id_pallet bigint, numero text, peso numeric, grupo int)");
    for (const Relatada& r : relatadas)
        db.admin("INSERT INTO relatadas VALUES ($1, $2, $3, $4, $5, $6::numeric, $7)", {r.terminal, r.idQuarteio, r.idLote, r.idPallet, r.numero, r.peso, r.grupo});
    ConferenciaBanco& b = relatorio.banco;
    b.quarteio = valor("SELECT count(*) FROM zelta_pcp.quarteio") - quarteioAntes;
    b.lote = valor("SELECT count(*) FROM zelta_pcp.lote_entrada") - loteAntes;
    b.pallet = valor("SELECT count(*) FROM zelta_pcp.pallet") - palletAntes;
    b.quarteioEsperado = relatadas.size();
    b.loteEsperado = relatadas.size();
    b.palletEsperado = valor("SELECT count(DISTINCT id_pallet) FROM relatadas WHERE terminal <> $1", {PapelDe(QStringLiteral("cortemenor")).terminal})
                       + valor("SELECT count(*) FROM relatadas WHERE terminal = $1", {PapelDe(QStringLiteral("cortemenor")).terminal});
    // each reported piece once, on its workstation, with its weight, its lot, its pallet and its label number
    b.perdidas = relatadas.size()
                 - valor("SELECT count(*) FROM relatadas r JOIN zelta_pcp.quarteio q USING (id_quarteio) "
                         "JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada "
                         "WHERE q.nome_terminal = r.terminal AND l.nome_terminal = r.terminal AND q.peso = r.peso AND l.peso = r.peso "
                         "  AND l.id_lote_entrada = r.id_lote AND q.id_pallet = r.id_pallet AND l.numero_caixa = r.numero");
    b.sobrando = valor(QStringLiteral("SELECT count(*) FROM zelta_pcp.quarteio q WHERE q.%1 AND q.id_quarteio NOT IN (SELECT id_quarteio FROM relatadas)").arg(ter),
                       {listaTerminais});
    b.duplicadas = valor("SELECT count(*) FROM zelta_pcp.lote_entrada a JOIN zelta_pcp.lote_entrada b "
                         "ON b.numero_caixa = a.numero_caixa AND b.id_lote_entrada <> a.id_lote_entrada "
                         "WHERE a.id_lote_entrada IN (SELECT id_lote FROM relatadas)");
    // the statistics reach the view after a moment
    QTest::qWait(1500);
    db.admin("SELECT pg_stat_clear_snapshot()");
    b.deadlocks = valor(sqlDeadlocks) - deadlocksAntes;
    b.estornosPedidos = int(pedidosEstorno.size());
    for (const Estorno& e : estornos)
        if (e.feito && valor("SELECT count(*) FROM zelta_pcp.quarteio WHERE id_quarteio = $1 AND data_estorno IS NOT NULL", {e.idQuarteio}) == 1)
            ++b.estornosAplicados;
    b.estornadasNoBanco = valor(QStringLiteral("SELECT count(*) FROM zelta_pcp.quarteio WHERE %1 AND data_estorno IS NOT NULL").arg(ter), {listaTerminais});
    for (const Montagem& m : montagens)
        if (m.ok
            && valor("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = $1 AND id_lote_entrada = ANY($2::bigint[])",
                     {m.pallet, QStringLiteral("{%1}").arg(m.lotes)})
                   == kCaixasPorPallet
            && valor("SELECT count(*) FROM zelta_pcp.pallet WHERE id_pallet = $1 AND id_endereco_almoxarifado = $2", {m.pallet, kEndereco}) == 1)
            ++b.montagensConferidas;
    const QList<ErpSimulado::Registro> registros = erp.registros();
    b.erpTotal = int(registros.size());
    std::map<QString, QVector<double>> porTipo;
    for (const ErpSimulado::Registro& r : registros) {
        porTipo[r.tipo] << r.duracaoMs;
        if (!r.ok)
            b.erpFalhas << QStringLiteral("%1 at %2 s: %3").arg(r.tipo).arg(r.inicioMs / 1000.0, 0, 'f', 1).arg(r.erro);
    }
    QStringList resumo;
    for (const auto& [tipo, v] : porTipo)
        resumo << QStringLiteral("%1 x%2 (max %3 ms)").arg(tipo).arg(v.size()).arg(*std::max_element(v.begin(), v.end()), 0, 'f', 0);
    b.erpResumo = resumo.join(QStringLiteral(", "));

    // the report
    const QString tabela = relatorio.tabela();
    std::printf("\n%s\n", qPrintable(tabela));
    std::fflush(stdout);
    QDir().mkpath(QStringLiteral(PESAGEM_FLOOR_DIR));
    {
        QFile f(QDir(QStringLiteral(PESAGEM_FLOOR_DIR)).filePath(QStringLiteral("relatorio.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tabela.toUtf8());
    }
    // each workstation's own lines beside the report
    for (const Processo& p : postos) {
        const QString copia = QDir(QStringLiteral(PESAGEM_FLOOR_DIR)).filePath(p.papel.nome + QStringLiteral(".saida"));
        QFile::remove(copia);
        QFile::copy(p.saida, copia);
    }
    QVERIFY(relatorio.desenha(QDir(QStringLiteral(PESAGEM_FLOOR_DIR)).filePath(QStringLiteral("diaproducao.png"))));

    for (const Processo& p : postos)
        if (!relatorio.postos[indice[p.papel.nome]].terminou)
            qInfo().noquote() << p.papel.nome << "output:\n" << saidaInteira(p).right(6000);
    for (const PostoDia& d : relatorio.postos)
        QVERIFY2(d.terminou, qPrintable(d.nome + QStringLiteral(" did not finish its day (its output above)")));
    QVERIFY(!relatadas.isEmpty());
    QCOMPARE(b.perdidas, qint64(0));
    QCOMPARE(b.sobrando, qint64(0));
    QCOMPARE(b.duplicadas, qint64(0));
    QCOMPARE(b.deadlocks, qint64(0));
    QCOMPARE(b.estornosAplicados, b.estornosPedidos);
    QCOMPARE(b.estornadasNoBanco, qint64(b.estornosPedidos));
    QVERIFY2(b.erpFalhas.isEmpty(), qPrintable(b.erpFalhas.join('\n')));
    // nothing else written
    QCOMPARE(b.quarteio, b.quarteioEsperado);
    QCOMPARE(b.lote, b.loteEsperado);
    QCOMPARE(b.pallet, b.palletEsperado);
    QCOMPARE(b.montagensConferidas, int(montagens.size()));
    if (qEnvironmentVariableIntValue("FLOOR_GOALS") == 1) {
        QVERIFY2(relatorio.mostrarP99Geral() < RelatorioDia::kMetaMostrarP99Ms, "p99 F5 to the piece shown");
        QVERIFY2(relatorio.piorTravamentoGeral() <= RelatorioDia::kMetaTravamentoMs, "worst screen-thread stall");
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64(DuracaoMs()) + 900000));
    const QString papel = qEnvironmentVariable(kPapel);
    if (papel.startsWith(QLatin1String("gancheira"))) {
        PostoGancheira posto(PapelDe(papel));
        return QTest::qExec(&posto, argc, argv);
    }
    if (papel == QLatin1String("cortemenor")) {
        PostoCorteMenor posto(PapelDe(papel));
        return QTest::qExec(&posto, argc, argv);
    }
    if (papel == QLatin1String("pallet")) {
        PostoPallet posto(PapelDe(papel));
        return QTest::qExec(&posto, argc, argv);
    }
    TestDiaProducao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_diaproducao.moc"
