// A tired operator on a busy line, at the hook station and at the smaller-cut station, drawn at random
// from a seed: pieces hung and taken off, the hook
// swinging, damaged frames, the scale link dropping or going silent, labels read (new, already used,
// or a stray product code), products typed, other windows taking the focus, F5 and F6 pressed, the
// automatic weighing switched. After every step the station is held to what the plant relies on:
//  - the lamp is lit only over the current, stable, readable frame of what hangs on the scale;
//  - every recording is of that frame: its weight is the piece weight shown at that moment, and the
//    pieces of its hook add up to the gross weight on the scale less the hook's tare;
//  - nothing is recorded twice (the sum above would then exceed the load) or while unarmed;
//  - every recording the station reports is in the database, and nothing else is.
// PESAGEM_PASSOS sets the number of steps (1,000 by default) and PESAGEM_SEMENTE the seed (fixed by
// default; "aleatoria" draws one); a failure names both, so it can be replayed. PESAGEM_IDIOMA runs
// it in the language the ERP hands over (2 Spanish, 3 English): nothing the station does may hang on
// a caption.
#include "EstacaoTeste.h"
#include "LigacaoBalanca.h"
#include "MessageService.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QRandomGenerator>

namespace {
const QString kTerminal = QStringLiteral("ALEATORIO01");
constexpr double kGancheiraVazia = 1.5;  // the empty hook and its trolley: the tare the operator types
constexpr double kPecaMinima = 5.0;      // half of the product's 10 kg gross (the demo's limit of 50 %)
// the smaller-cut station: the rib of order 7101 in its box of 0.320, its smallest piece half of 6.320
constexpr double kCaixaVazia = 0.32;
constexpr double kPecaMinimaCorteMenor = 3.16;
constexpr int kCarcacas = 4000;          // two labels each (sides 1 and 2)
}  // namespace

class TestOperadorAleatorio : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestOperadorAleatorio() : EstacaoTeste(kTerminal) {}

private:
    // What hangs on the scale and what the station last read of it.
    struct Mundo {
        double bruto = kGancheiraVazia;  // the gross weight really on the scale
        QList<double> pendentes;         // pieces hung and not yet recorded, in the order hung
        bool ligada = true;              // the scale's TCP link is up
        bool lidoEstavel = false;        // the station's last frame: stable, readable and of `bruto`
        qint64 palletPendurado = 0;      // the pallet whose recorded pieces hang on the scale (0: none)
    };
    // One recording as the station reported it, with the world at that moment.
    struct Gravacao {
        qint64 idQuarteio = 0;
        qint64 idPallet = 0;
        double mostrado = 0;
        double bruto = 0;
        bool lidoEstavel = false;
        bool confiavel = false;
    };

    // The station driven: the hook station (EstacaoTeste's) or the smaller-cut station.
    TelaEstacao* tela = nullptr;
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> corteMenor;
    bool ehCorteMenor() const { return corteMenor != nullptr; }
    double vazio() const { return ehCorteMenor() ? kCaixaVazia : kGancheiraVazia; }
    QString produtoCerto() const { return ehCorteMenor() ? QStringLiteral("20012") : kProduto; }
    bool gancheiraLigada() const { return !ehCorteMenor() || corteMenor->chkGancheira->isChecked(); }

    Mundo mundo;
    QList<Gravacao> gravacoes;
    QSet<qint64> continuadas;  // hooks taken up again by F6: their reference is the load within 0.1 kg
    QStringList etiquetasUsadas;
    int proximaCarcaca = 0;
    quint32 semente = 20261215;
    int passo = 0;
    QElapsedTimer relogioReal;
    qint64 avancoRelogio = 0;

    QStringList historico;  // the last steps, for the failure's message

    // A key as the operator presses it: to the control that has the focus.
    void teclaNa(Qt::Key key) { TeclaNa(*tela, key); }

    QString onde() const
    {
        return QStringLiteral("semente %1, passo %2 (the last steps follow)").arg(semente).arg(passo);
    }
    void anota(const QString& o)
    {
        historico << QStringLiteral("%1: %2 [bruto %3, pendentes %4, pallet %5, ref %6, lamp %7]")
                         .arg(passo)
                         .arg(o)
                         .arg(mundo.bruto, 0, 'f', 2)
                         .arg(mundo.pendentes.size())
                         .arg(qint64(tela->estado().id_pallet))
                         .arg(tela->estado().pesoGancheiraOLD, 0, 'f', 2)
                         .arg(armada());
    }
    bool armada() const { return tela->btnConfirma->isEnabled() || tela->LedConfirma->property("aceso").toBool(); }
    LigacaoBalanca* ligacao() const { return tela->estacao->ligacaoBalanca(); }

    // A frame sent as the scale sends it; returns once the station has handled it.
    void envia(const QByteArray& quadro, bool estavelELegivel)
    {
        if (!mundo.ligada)
            return;
        QSignalSpy lidas(tela->estacao, &EstacaoPesagem::stringBalanca);
        // set before: the automatic weighing records while the station handles this frame
        mundo.lidoEstavel = estavelELegivel;
        balanca->write(quadro);
        QTRY_COMPARE(lidas.count(), 1);
    }
    void mostraBalanca(QRandomGenerator& rng)
    {
        for (int i = int(rng.bounded(3)); i > 0; --i)
            envia(frame(mundo.bruto + (rng.bounded(400) - 200) / 100.0, false), false);
        envia(frame(mundo.bruto), true);
    }
    QString novaEtiqueta()
    {
        const int n = proximaCarcaca++;
        const QString e = QStringLiteral("R%1%2").arg(3000001 + n / 2, 13, 10, QLatin1Char('0')).arg(n % 2 + 1) + QStringLiteral("2");
        etiquetasUsadas << e;
        return e;
    }
    // The scale link lost and found again (the station retries every 50 ms here).
    void religa()
    {
        balanca->abort();
        mundo.ligada = false;
        QTRY_COMPARE(ligacao()->estado(), LigacaoDispositivo::Estado::Reconectando);
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        QTRY_COMPARE(ligacao()->estado(), LigacaoDispositivo::Estado::Ligada);
        mundo.ligada = true;
        mundo.lidoEstavel = false;
    }

    // F5 pressed; with the lamp off it must record nothing.
    void f5Vigiado()
    {
        const bool apagada = !armada();
        const int antes = gravacoes.size();
        teclaNa(Qt::Key_F5);
        if (apagada)
            QVERIFY2(gravacoes.size() == antes, qPrintable(onde() + QStringLiteral(": F5 recorded with the lamp off")));
    }

    void verificaInvariantes(int gravadasAntes)
    {
        const QByteArray contexto = onde().toUtf8();
        // the lamp is lit only over the current stable frame of what hangs now
        if (armada())
            QVERIFY2(mundo.ligada && mundo.lidoEstavel && ligacao()->leituraConfiavel(), contexto.constData());
        QVERIFY2(gravacoes.size() - gravadasAntes <= 1, contexto.constData());
        for (int i = gravadasAntes; i < gravacoes.size(); ++i) {
            const Gravacao& g = gravacoes[i];
            QVERIFY2(g.lidoEstavel && g.confiavel, contexto.constData());
            const double peso = db.adminValue("SELECT peso FROM zelta_pcp.quarteio WHERE id_quarteio = $1", {g.idQuarteio}).toDouble();
            QVERIFY2(qAbs(peso - g.mostrado) < 0.0005, (contexto + " recorded " + QByteArray::number(peso) + " shown " + QByteArray::number(g.mostrado)).constData());
            QVERIFY2(peso >= (ehCorteMenor() ? kPecaMinimaCorteMenor : kPecaMinima) - 0.0005, contexto.constData());
            const double gancheira = db.adminValue("SELECT sum(peso) + (array_agg(tara ORDER BY id_quarteio))[1] FROM zelta_pcp.quarteio "
                                                   "WHERE id_pallet = $1 AND data_estorno IS NULL",
                                                   {g.idPallet})
                                         .toDouble();
            const double tolerancia = continuadas.contains(g.idPallet) ? 0.1001 : 0.0005;
            QVERIFY2(qAbs(gancheira - g.bruto) <= tolerancia,
                     (contexto + " hook adds up to " + QByteArray::number(gancheira) + " on a scale showing " + QByteArray::number(g.bruto)).constData());
        }
        // every recording reported is there, and nothing else
        QVERIFY2(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal}).toLongLong() == gravacoes.size(),
                 contexto.constData());
    }

    // Another window takes the focus and gives it back.
    void outraJanela()
    {
        QWidget outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        QTRY_VERIFY(!tela->isActiveWindow());
        QApplication::setActiveWindow(tela);
        QTRY_VERIFY(tela->isActiveWindow());
    }
    void penduraPeca(QRandomGenerator& rng)
    {
        if (mundo.bruto >= 400)
            return;
        // loose pieces: the recorded one goes away with its box, and an empty box takes its place
        if (!gancheiraLigada() && mundo.pendentes.isEmpty() && mundo.bruto > vazio()) {
            mundo.bruto = vazio();
            mundo.palletPendurado = 0;
            envia(frame(mundo.bruto), true);
        }
        const double peca = 2 + rng.bounded(2800) / 100.0;
        mundo.bruto += peca;
        mundo.pendentes << peca;
    }
    // The product typed (sometimes another window takes the focus meanwhile) and left, then the empty
    // hook's tare typed over what the product set.
    void produtoETara(QRandomGenerator& rng, QString codigo = {})
    {
        if (codigo.isEmpty())
            codigo = produtoCerto();
        tela->edtProduto->setFocus();
        tela->edtProduto->selectAll();
        QTest::keyClicks(tela->edtProduto, codigo);
        if (rng.bounded(3) == 0)
            outraJanela();
        QTest::keyClick(tela->edtProduto, Qt::Key_Tab);
        if (tela->edtTara->isEnabled()) {
            tela->edtTara->setFocus();
            tela->edtTara->setValue(vazio());
            QTest::keyClick(tela->edtTara, Qt::Key_Tab);
        }
    }

    void umPasso(QRandomGenerator& rng, MessageRecorder& mensagens)
    {
        const int gravadasAntes = gravacoes.size();
        // the scale streams what it carries between the operator's moves
        envia(frame(mundo.bruto), true);
        verificaInvariantes(gravadasAntes);
        const int acao = int(rng.bounded(100));
        if (acao < 25) {
            // the usual round: a label, the product of a new hook, a piece hung, F5 once it settles
            // (or later: the lamp stays lit for whatever comes next)
            if (!ehCorteMenor())
                etiqueta(novaEtiqueta());
            if (!tela->edtProduto->isReadOnly() && !tela->estacao->Q_Produto)
                produtoETara(rng);
            penduraPeca(rng);
            mostraBalanca(rng);
            if (rng.bounded(5) < 3)
                f5Vigiado();
            anota(QStringLiteral("peça completa"));
        } else if (acao < 33 && !ehCorteMenor()) {
            etiqueta(novaEtiqueta());
            anota(QStringLiteral("etiqueta nova"));
        } else if (acao < 33) {
            // the smaller-cut station's "Gancheira" switched: a new pallet, the scale emptied
            corteMenor->chkGancheira->click();
            mundo.bruto = vazio();
            mundo.pendentes.clear();
            mundo.palletPendurado = 0;
            mostraBalanca(rng);
            anota(QStringLiteral("gancheira %1").arg(corteMenor->chkGancheira->isChecked()));
        } else if (acao < 35 && !ehCorteMenor()) {
            etiqueta(etiquetasUsadas.isEmpty() ? novaEtiqueta() : etiquetasUsadas[int(rng.bounded(etiquetasUsadas.size()))]);
            anota(QStringLiteral("etiqueta repetida"));
        } else if (acao < 36) {
            emit tela->estacao->codigoLido(rng.bounded(2) ? QStringLiteral("P000010009") : QStringLiteral("P00001X003"));
            anota(QStringLiteral("código de produto lido"));
        } else if (acao < 40) {
            if (!tela->edtProduto->isReadOnly())
                produtoETara(rng, rng.bounded(10) ? kProduto : QStringLiteral("99999"));
            anota(QStringLiteral("produto e tara"));
        } else if (acao < 48) {
            penduraPeca(rng);
            mostraBalanca(rng);
            anota(QStringLiteral("pendura"));
        } else if (acao < 53) {
            if (!mundo.pendentes.isEmpty())
                mundo.bruto -= mundo.pendentes.takeLast();
            mostraBalanca(rng);
            anota(QStringLiteral("retira"));
        } else if (acao < 60) {
            mostraBalanca(rng);
            anota(QStringLiteral("balança"));
        } else if (acao < 62) {
            envia(QByteArray("\x02" "0X5000E\r"), false);
            anota(QStringLiteral("quadro danificado"));
        } else if (acao < 63) {
            religa();
            anota(QStringLiteral("ligação caiu e voltou"));
        } else if (acao < 64) {
            avancoRelogio += LigacaoBalanca::kValidadeLeituraMs + 1000;
            ligacao()->verificar();
            mundo.lidoEstavel = false;
            anota(QStringLiteral("balança em silêncio"));
        } else if (acao < 67) {
            outraJanela();
            anota(QStringLiteral("outra janela"));
        } else if (acao < 82) {
            f5Vigiado();
            anota(QStringLiteral("F5"));
        } else if (acao < 86) {
            const qint64 antes = qint64(tela->estado().id_pallet);
            // "continue with the last pallet weighed?": the operator says yes only when the hook on the
            // scale is that pallet's with nothing unrecorded on it (the station cannot tell another hook
            // of the same weight, nor can anyone after the answer)
            const bool ultimoNaBalanca = !gravacoes.isEmpty() && mundo.palletPendurado == gravacoes.last().idPallet && mundo.pendentes.isEmpty();
            const int resposta = ultimoNaBalanca ? 0 : 1;
            mensagens.answers = {resposta};
            teclaNa(Qt::Key_F6);
            const qint64 depois = qint64(tela->estado().id_pallet);
            const bool continuada = db.adminValue("SELECT count(*) FROM zelta_pcp.pallet WHERE id_pallet = $1", {depois}).toLongLong() > 0;
            if (depois != antes && continuada)
                continuadas.insert(depois);
            // once the station shows a new hook, most times the full one goes away and an empty one is hung
            // (always at the smaller-cut station, whose new pallet keeps the reference of the hook there)
            if (depois != antes && !continuada && (ehCorteMenor() || rng.bounded(3))) {
                mundo.bruto = vazio();
                mundo.pendentes.clear();
                mundo.palletPendurado = 0;
                mostraBalanca(rng);
            }
            anota(QStringLiteral("F6 (%1), gancheira trocada: %2").arg(resposta ? "Não" : "Sim").arg(mundo.bruto == vazio()));
        } else if (acao < 87) {
            tela->chkPesagemAuto->setChecked(!tela->chkPesagemAuto->isChecked());
            anota(QStringLiteral("automática %1").arg(tela->chkPesagemAuto->isChecked()));
        } else {
            mostraBalanca(rng);
            anota(QStringLiteral("balança"));
        }
        mensagens.clear();
        verificaInvariantes(gravadasAntes);
    }

private slots:
    void initTestCase()
    {
        db.admin(QStringLiteral("INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2) "
                                "SELECT 3000000 + n, 128, 128 FROM generate_series(1, %1) n")
                     .arg(kCarcacas));
        db.admin(QStringLiteral("INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, "
                                "id_linha_abate, id_linha_abate_b, sequencia_abate, sexo, codigo_empresa, a2) "
                                "SELECT 3000000 + n, current_date - 1, 1, 3000000 + n, 1, 2, n, 'M', 1, 0 FROM generate_series(1, %1) n")
                     .arg(kCarcacas));
        prepara(qEnvironmentVariableIsSet("PESAGEM_IDIOMA") ? qEnvironmentVariableIntValue("PESAGEM_IDIOMA") : 1);
    }
    void cleanupTestCase() { encerra(); }
    void cleanup() { fecha(); }

    // The hook station.
    void operadorAleatorio()
    {
        abre();
        tela = estacao.get();
        rodada();
    }

    // The smaller-cut station on the deboning line, its product 20012 of order 7101, "Gancheira" on
    // and off as the operator switches it.
    void operadorAleatorioCorteMenor()
    {
        LancadorNaDesossa(*lancador);
        corteMenor = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        tela = corteMenor.get();
        QCOMPARE(MostraEstacao(*tela), 1);
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        teclaNa(Qt::Key_F1);
        rodada();
        corteMenor.reset();
    }

private:
    void rodada()
    {
        mundo = Mundo{};
        mundo.bruto = vazio();
        gravacoes.clear();
        continuadas.clear();
        historico.clear();
        avancoRelogio = 0;
        const QByteArray pedida = qgetenv("PESAGEM_SEMENTE");
        if (pedida == "aleatoria")
            semente = QRandomGenerator::global()->generate();
        else if (!pedida.isEmpty())
            semente = pedida.toUInt();
        const int passos = qEnvironmentVariableIsSet("PESAGEM_PASSOS") ? qEnvironmentVariableIntValue("PESAGEM_PASSOS") : 1000;
        qInfo("random operator: seed %u, %d steps (PESAGEM_SEMENTE=%u PESAGEM_PASSOS=%d to replay)", semente, passos, semente, passos);
        QRandomGenerator rng(semente);

        MessageRecorder mensagens;
        relogioReal.start();
        ligacao()->setRelogio([this] { return relogioReal.elapsed() + avancoRelogio; });
        ligacao()->setIntervaloReconexao(50);
        connect(tela->estacao, &EstacaoPesagem::pecaGravada, this, [this](const ResultadoGravacao& r) {
            historico << QStringLiteral("   recorded %1 on pallet %2").arg(tela->estado().peso_peca).arg(r.idPallet);
            // what hung unrecorded is the hook's now: the operator only takes off pieces not recorded
            mundo.pendentes.clear();
            mundo.palletPendurado = qint64(r.idPallet);
            gravacoes << Gravacao{r.idQuarteio,
                                  qint64(r.idPallet),
                                  EstacaoPesagem::FormatoNumeros().toDouble(tela->txtPesoLiquido->text()),
                                  mundo.bruto,
                                  mundo.ligada && mundo.lidoEstavel,
                                  ligacao()->leituraConfiavel()};
        });
        mostraBalanca(rng);
        for (passo = 1; passo <= passos; ++passo) {
            // the operator acts once what the station started (a piece the scale confirmed by itself,
            // the grids it reads after it) has ended
            AguardaEstacao(*tela);
            umPasso(rng, mensagens);
            if (QTest::currentTestFailed()) {
                for (const QString& linha : historico.mid(historico.size() - 40))
                    qInfo("%s", qPrintable(linha));
                return;
            }
            if (proximaCarcaca >= 2 * kCarcacas - 2)
                break;
        }
        qInfo("%lld pieces recorded on %lld pallets (%lld continued by F6) in %d steps", qint64(gravacoes.size()),
              db.adminValue("SELECT count(DISTINCT id_pallet) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal}).toLongLong(),
              qint64(continuadas.size()), passo - 1);
        // the sequence did weigh (a station that stops weighing for good fails here)
        QVERIFY2(gravacoes.size() >= passos / 20, qPrintable(onde()));
    }
};

QTEST_MAIN(TestOperadorAleatorio)
#include "tst_operadoraleatorio.moc"
