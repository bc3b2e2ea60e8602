// The last label sent, beside the weighing stations: the hook station printing to the virtual printer
// started by the test shows the very document the printer received, drawn (its barcode reads the
// box number the database recorded), with where it went; a port that fails shows the port's reason in
// red; a label waiting for the printer lock says so; F12 hides and shows the panel without moving any
// of the station's controls; a burst of labels ends on the newest; the setting turns it off.
#include "EstacaoTeste.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "MessageService.h"
#include "MonitorEtiquetas.h"
#include "PainelUltimaEtiqueta.h"
#include "PortaImpressora.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include <QStandardPaths>

#include <thread>

namespace {
// What zbarimg reads from a picture, one symbol a line ("CODE-128:data").
QStringList Zbar(const QImage& imagem)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("etiqueta.png"));
    imagem.save(arquivo);
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), arquivo});
    p.waitForFinished(60000);
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Where every named control of the station's own area sits in its window.
QMap<QString, QRect> Posicoes(QWidget& tela, QWidget* area)
{
    QMap<QString, QRect> r;
    for (QWidget* w : area->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && w->isVisibleTo(&tela))
            r.insert(w->objectName(), QRect(w->mapTo(&tela, QPoint(0, 0)), w->size()));
    return r;
}

const QRegularExpression kHora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
}  // namespace

class TestPreviaEtiqueta : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestPreviaEtiqueta() : EstacaoTeste(QStringLiteral("BALANCA_PREVIA")) {}

private:
    std::unique_ptr<Impressora> impressora;

    PainelUltimaEtiqueta* painel() { return estacao->painelEtiqueta; }
    // The station's labels to the printer port.
    void imprimeEm(const QString& porta)
    {
        estacao->cmbPortaImpressora->setCurrentText(porta);
        QCOMPARE(estacao->cmbPortaImpressora->currentText(), porta);
    }
    // Every label worker ended and the panel's state is final.
    void aguardaPainel()
    {
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(painel()->estado() == EnvioEtiqueta::Estado::Enviada || painel()->estado() == EnvioEtiqueta::Estado::Falhou,
                                 20000);
    }
    QString ultimaCaixa()
    {
        return db.adminValue("SELECT le.numero_caixa FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = "
                             "q.id_lote_entrada WHERE q.nome_terminal = $1 ORDER BY q.id_quarteio DESC LIMIT 1",
                             {terminal})
            .toString();
    }
    // The panel shows what the printer got last, sent there, with the description given.
    void mostraOImpresso(const QByteArray& impresso, const QString& descricao)
    {
        QTRY_COMPARE_WITH_TIMEOUT(painel()->documento(), impresso, 20000);
        QTRY_COMPARE(painel()->estado(), EnvioEtiqueta::Estado::Enviada);
        const QString estado = painel()->textoEstado();
        QVERIFY2(estado.startsWith(QStringLiteral("%1 enviada para %2 às ").arg(descricao, impressora->url())) && estado.contains(kHora),
                 qPrintable(estado));
        QTRY_VERIFY(!painel()->imagem().isNull());
    }

private slots:
    void initTestCase()
    {
        impressora = std::make_unique<Impressora>(pasta.path() + "/impressora");
        QVERIFY(impressora->porta() != 0);
        Settings::instance().set(QStringLiteral("labels/virtual_printer"), impressora->url());
        prepara();
    }
    void cleanupTestCase()
    {
        estacao.reset();
        encerra();
        impressora.reset();
    }
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        Settings::instance().set(QStringLiteral("station/label_preview"), QStringLiteral("1"));
        fecha();
    }

    // Two pieces weighed, the second label printed again (Ctrl+F3) and the hook's label (F9): each
    // time the panel shows the document the printer received, drawn as a printer draws it.
    void mostraOQueAImpressoraRecebeu()
    {
        MessageRecorder mensagens;
        abre();
        QVERIFY(painel() && painel()->isVisible());
        imprimeEm(impressora->url());
        primeiraPeca();
        pesa(21.5);
        f5();
        aguardaPainel();
        // the hook's label and the piece's (the printer may number two documents sent back to back in
        // either order): the panel shows the one sent last
        const QList<QByteArray> primeiros = impressora->proximosDocumentos(2);
        QCOMPARE(primeiros.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(primeiros.contains(painel()->documento()), 20000);

        pesa(21.5);  // the hook with its first piece, then the second hung on
        etiqueta(kEtiqueta2);
        pesa(39.0);
        QVERIFY2(estacao->btnConfirma->isEnabled(), qPrintable(mensagens.texts().join('|')));
        f5();
        QCOMPARE(estacao->lblContador->text(), QStringLiteral("2"));
        aguardaPainel();
        const QList<QByteArray> segundo = impressora->proximosDocumentos(1);
        QCOMPARE(segundo.size(), 1);
        mostraOImpresso(segundo.constFirst(), QStringLiteral("Etiqueta de estoque"));
        // the label as the layout sets it (^PW800 ^LL640), its barcode reading the box the database recorded
        QCOMPARE(painel()->imagem().size(), QSize(800, 640));
        // the inspection stamp the printers hold (the plant's GRF file), recalled at (20, 20): a ring of ink
        QVERIFY2(!painel()->avisosDesenho().join(' ').contains(QStringLiteral("SIF.GRF")), qPrintable(painel()->avisosDesenho().join('|')));
        QVERIFY(Tinta(painel()->imagem(), QRect(20, 20, 64, 64)) > 0.2);
        const QString caixa = ultimaCaixa();
        QVERIFY(!caixa.isEmpty());
        if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
            const QStringList lidos = Zbar(painel()->imagem());
            QVERIFY2(lidos.contains(QStringLiteral("CODE-128:") + caixa), qPrintable(lidos.join('|')));
        }
        SaveScreen(estacao.get(), QStringLiteral("estacao_gancheira_previa"));

        tecla(Qt::Key_F3, Qt::ControlModifier);
        aguardaPainel();
        const QList<QByteArray> denovo = impressora->proximosDocumentos(1);
        QCOMPARE(denovo.size(), 1);
        mostraOImpresso(denovo.constFirst(), QStringLiteral("Última etiqueta (reimpressão)"));
        QVERIFY(denovo.constFirst().contains(caixa.toLatin1()));

        const bool dialogo = ComDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(*estacao, Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F5);
        });
        QVERIFY(dialogo);
        aguardaPainel();
        const QList<QByteArray> pallet = impressora->proximosDocumentos(1);
        QCOMPARE(pallet.size(), 1);
        mostraOImpresso(pallet.constFirst(), QStringLiteral("Etiqueta de pallet"));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // F12 hides the panel and shows it again; the window narrows and widens by the panel, and every
    // control of the station stays where it was. The panel's own button closes it too.
    void f12SemMoverAEstacao()
    {
        abre(false);
        QVERIFY(painel()->isVisible());
        const int largura = estacao->width();
        const QMap<QString, QRect> antes = Posicoes(*estacao, estacao->AreaCliente);
        QVERIFY(antes.contains(QStringLiteral("btnConfirma")) && antes.contains(QStringLiteral("grdPallet")));
        tecla(Qt::Key_F12);
        QVERIFY(painel()->isHidden());
        QTRY_COMPARE(estacao->width(), largura - painel()->width());
        QTRY_COMPARE(Posicoes(*estacao, estacao->AreaCliente), antes);
        tecla(Qt::Key_F12);
        QVERIFY(painel()->isVisible());
        QTRY_COMPARE(estacao->width(), largura);
        QTRY_COMPARE(Posicoes(*estacao, estacao->AreaCliente), antes);
        QTest::mouseClick(painel()->findChild<QToolButton*>(QStringLiteral("btnFecharPainelEtiqueta")), Qt::LeftButton);
        QVERIFY(painel()->isHidden());
        QTRY_COMPARE(estacao->width(), largura - painel()->width());
    }

    // A printer that is not there: the piece stays recorded, the operator is told, and the panel
    // shows the label in red with the reason the port gave.
    void portaQueFalha()
    {
        MessageRecorder mensagens;
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(fechado.serverPort());
        fechado.close();
        abre();
        imprimeEm(porta);
        primeiraPeca();
        pesa(21.5);
        f5();
        aguardaPainel();
        QTRY_COMPARE(painel()->estado(), EnvioEtiqueta::Estado::Falhou);
        QTRY_VERIFY(!mensagens.messages.isEmpty());
        const QString estado = painel()->textoEstado();
        const QStringList linhas = estado.split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas[0].contains(QStringLiteral(" NÃO impressa: falha na porta %1 às ").arg(porta)), qPrintable(estado));
        // the port's reason, as the operator's message gives it too
        QVERIFY2(!linhas[1].isEmpty() && mensagens.texts().join('\n').contains(linhas[1]), qPrintable(estado + " / " + mensagens.texts().join('|')));
        QVERIFY(painel()->findChild<QLabel*>(QStringLiteral("lblEstadoEtiqueta"))->styleSheet().contains(QStringLiteral("#C00000")));
        QTRY_VERIFY(!painel()->imagem().isNull());
        QVERIFY(!ultimaCaixa().isEmpty());
    }

    // A label behind another on the printer lock: the panel says it waits, then shows it sent.
    void esperaAImpressora()
    {
        abre();
        imprimeEm(impressora->url());
        primeiraPeca();
        pesa(21.5);
        {
            std::unique_lock trava(SecaoCriticaEtiquetas());
            f5();
            QTRY_COMPARE_WITH_TIMEOUT(painel()->estado(), EnvioEtiqueta::Estado::AguardandoImpressora, 20000);
            QVERIFY2(painel()->textoEstado().contains(QStringLiteral("aguardando a impressora %1").arg(impressora->url())),
                     qPrintable(painel()->textoEstado()));
        }
        aguardaPainel();
        QCOMPARE(impressora->proximosDocumentos(2).size(), 2);
        QCOMPARE(painel()->estado(), EnvioEtiqueta::Estado::Enviada);
    }

    // Labels faster than they are drawn: the panel never goes back to an older one and ends on the
    // newest; a graphic downloaded in the middle of the burst is drawn where the last label recalls
    // it, and by a panel opened afterwards too.
    void rajadaTerminaNaMaisNova()
    {
        PainelUltimaEtiqueta p;
        p.show();
        QList<quint64> mostrados;
        connect(&p, &PainelUltimaEtiqueta::etiquetaMostrada, this, [&](quint64 id) { mostrados << id; });
        const QString arquivo = pasta.filePath(QStringLiteral("rajada.prn"));
        // a 16 x 16 black square as graphic R:QUADRADO.GRF (2 bytes a row)
        const QByteArray grafico = "~DGR:QUADRADO.GRF,32,2," + QByteArray("FFFF").repeated(16) + "\r\n";
        const QByteArray ultimo = "^XA^PW200^LL200^FO100,100^XGR:QUADRADO.GRF,4,4^FS^FO10,10^A0N,30,30^FDULTIMA^FS^XZ";
        std::thread rajada([&] {
            for (int i = 0; i < 30; ++i) {
                QByteArray doc = i == 12 ? grafico : "^XA^PW200^LL200^FO10,10^A0N,30,30^FD" + QByteArray::number(i) + "^FS^XZ";
                PortaCaminho(arquivo).envia(i == 29 ? ultimo : doc);
            }
        });
        rajada.join();
        QTRY_COMPARE_WITH_TIMEOUT(p.documento(), ultimo, 20000);
        QVERIFY(std::is_sorted(mostrados.begin(), mostrados.end()));
        QCOMPARE(p.estado(), EnvioEtiqueta::Estado::Enviada);
        // the square, 4 x 4 dots a bit: 64 x 64 dots of ink from (100, 100)
        QVERIFY(Tinta(p.imagem(), QRect(100, 100, 64, 64)) > 0.99);

        PainelUltimaEtiqueta depois;
        PortaCaminho(arquivo).envia(ultimo);
        QTRY_COMPARE_WITH_TIMEOUT(depois.documento(), ultimo, 20000);
        QVERIFY(Tinta(depois.imagem(), QRect(100, 100, 64, 64)) > 0.99);
    }

    // A display 1366 dots wide: the hook station (1104) fits it alone but not with the panel beside it;
    // the panel starts closed, the window is the station's own size, and F12 opens the panel. The
    // test runs itself again on an offscreen display of that width.
    void telaEstreita()
    {
        if (qEnvironmentVariableIsSet("PESAGEM_TELA_ESTREITA")) {
            QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1366);
            abre(false);
            QVERIFY(painel() && painel()->isHidden());
            QCOMPARE(estacao->width(), 1104);
            tecla(Qt::Key_F12);
            QVERIFY(painel()->isVisible());
            return;
        }
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("tela.json"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens": [{"name": "Estreita", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PESAGEM_TELA_ESTREITA"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("telaEstreita")});
        QVERIFY(filho.waitForFinished(240000));
        const QByteArray saida = filho.readAll();
        QVERIFY2(filho.exitCode() == 0 && saida.contains("PASS   : TestPreviaEtiqueta::telaEstreita()"), saida.constData());
    }

    // station/label_preview 0: no panel and the window of the screen's own size; F12 says why.
    void desligada()
    {
        Settings::instance().set(QStringLiteral("station/label_preview"), QStringLiteral("0"));
        abre(false);
        QVERIFY(!painel());
        QCOMPARE(estacao->width(), 1104);
        tecla(Qt::Key_F12);
        QVERIFY2(estacao->lblMensagem->text().contains(QStringLiteral("prévia da etiqueta está desligada")), qPrintable(estacao->lblMensagem->text()));
    }

    // The smaller-cut station shows its loose piece's label too (its labels go to a file here).
    void corteMenor()
    {
        LancadorNaDesossa(*lancador);
        std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;
        AbreCorteMenorSoltas(tela, lancador.get(), servidor, balanca, pasta);
        QVERIFY(tela->painelEtiqueta && tela->painelEtiqueta->isVisible());
        const double caixa = tela->edtTara->Value();
        PesaNa(*tela, *balanca, caixa);
        PesaNa(*tela, *balanca, caixa + 6.5);
        QVERIFY(tela->btnConfirma->isEnabled());
        TeclaNa(*tela, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(tela->painelEtiqueta->estado(), EnvioEtiqueta::Estado::Enviada, 20000);
        QTRY_VERIFY(!tela->painelEtiqueta->imagem().isNull());
        QVERIFY2(tela->painelEtiqueta->textoEstado().contains(pasta.filePath(QStringLiteral("etiquetas.prn"))),
                 qPrintable(tela->painelEtiqueta->textoEstado()));
        // the file holds what the panel drew, after what was printed before
        QVERIFY(Arquivo(pasta.filePath(QStringLiteral("etiquetas.prn"))).endsWith(tela->painelEtiqueta->documento()));
        SaveScreen(tela.get(), QStringLiteral("estacao_cortemenor_previa"));
        tela.reset();
        for (const char* tabela : {"zelta_pcp.quarteio", "zelta_pcp.lote_entrada", "zelta_pcp.pallet"})
            db.admin(QStringLiteral("DELETE FROM %1 WHERE nome_terminal = $1").arg(QLatin1String(tabela)), {terminal});
    }
};

QTEST_MAIN(TestPreviaEtiqueta)
#include "tst_previaetiqueta.moc"
