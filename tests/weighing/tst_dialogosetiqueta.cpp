// The hook station's label dialogs driven as the operator drives them: F9 prints a hook's label
// again, F11 a second copy of a stock label for a reason. The station opens on the demo plant's
// line 1 with pieces of its own day and one piece of another workstation; labels go to a network
// printer on 127.0.0.1, codes come typed or from a serial reader on a pseudo-terminal.
#include "C_PesquisaGlobal5.h"
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "EstacaoTeste.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "../labels/ImpressoraTeste.h"
#include "LeitorEtiquetas.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraDetalheEtiqueta.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

namespace {
const QString kTerminal = QStringLiteral("DIALOGO01");
// the notice's carriage return is shown as a line break
const QString kNaoPermitida = QStringLiteral("Operação não Permitida! \nEssa etiqueta não foi gerada neste quarteio!");
const QString kSemMotivo = QStringLiteral("Motivo Impressão 2ª Via não informado!");
}  // namespace

class TestDialogosEtiqueta : public QObject {
    Q_OBJECT
    TestDatabase db;
    QSqlDatabase host;
    QTemporaryDir pasta;
    std::unique_ptr<TF_PesagemGancheira> lancador;
    std::unique_ptr<TF_PesagemGancheiraDetalhe> estacao;
    std::unique_ptr<ImpressoraTeste> impressora;

    // The day of the workstation: hook A with two pieces, hook B (the newest) with one; a piece of
    // another workstation; a shipped piece of this one.
    ResultadoGravacao pecaA1, pecaA2, pecaB, outroTerminal, expedida;

    ResultadoGravacao grava(EstadoEstacao& e, double peso)
    {
        e.peso_peca = peso;
        e.CodBarra = QStringLiteral("R000000100000112");
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, DadosOrdemLinha1());
        r.Aplica(e);
        return r;
    }
    static QString pallet(const ResultadoGravacao& r) { return QString::number(qint64(r.idPallet)); }

    void leitor(const QString& tipo, const QString& porta = {})
    {
        db.admin("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = $1, porta_leitor = $2 WHERE estacao = 'DIALOGO01'",
                 {tipo, porta.isEmpty() ? QVariant() : QVariant(porta)});
    }
    // The station open, printing to the test printer.
    void abre()
    {
        estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador.get());
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        impressora = std::make_unique<ImpressoraTeste>();
        estacao->cmbPortaImpressora->setCurrentText(impressora->porta());
    }
    template <class Dialogo>
    bool comDialogo(Qt::Key tecla, const std::function<void(Dialogo&)>& acao)
    {
        return ComDialogo<Dialogo>(*estacao, tecla, acao);
    }
    // Text typed into a box, which is then left with Tab.
    static void digita(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static void f5(QDialog& d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F5); }
    static void aguardaGeradores() { QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 60000); }
    // The documents printed: exactly `esperados`.
    QList<QByteArray> impressos(int esperados)
    {
        QList<QByteArray> docs = esperados ? impressora->documentos(esperados) : QList<QByteArray>();
        aguardaGeradores();
        if (docs.size() + impressora->pendentes() != esperados)
            qWarning("printed %lld documents, expected %d", qsizetype(docs.size()), esperados);
        return docs;
    }

private slots:
    void initTestCase()
    {
        PostoDeTeclado(db, kTerminal, 9931, pasta);
        // stock labels are of products with a material
        db.admin("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (9101, 'QUARTO TRASEIRO')");
        db.admin("UPDATE zelta_ven.produto SET codigo_material = 9101 WHERE sequencial_produto = 1001");
        db.admin("INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (1, 'ETIQUETA DANIFICADA') "
                 "ON CONFLICT DO NOTHING");
        // box labels of 20 characters: the box number at 5 (8 digits), then the 3-digit factory code
        db.admin("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (9931, 20)");
        db.admin("INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, "
                 "coluna_relacionada, posicao, qtd_digitos) VALUES (9931, 9931, 'NUMERO_CAIXA', 5, 8), (9932, 9931, 'CODIGO_FABRICA', 13, 3)");
        QCOMPARE(db.adminValue("SELECT imprime_empresa FROM zelta_pcp.parametro_numero_etiqueta WHERE codigo_empresa = 1").toInt(), 1);

        AbreLancadorDoOperador(db, host, lancador);

        EstadoEstacao e = GancheiraLinha1(kTerminal);
        pecaA1 = grava(e, 20.0);
        pecaA2 = grava(e, 17.5);
        NovaGancheira(e);
        expedida = grava(e, 18.0);
        db.admin("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = $1", {expedida.idLoteEntrada});
        NovaGancheira(e);
        pecaB = grava(e, 21.25);
        EstadoEstacao outro = GancheiraLinha1(QStringLiteral("OUTRO01"));
        outroTerminal = grava(outro, 19.0);
        QCOMPARE(pecaA1.idPallet, pecaA2.idPallet);
        QVERIFY(pecaB.idPallet > pecaA1.idPallet);
        QCOMPARE(pecaA1.numeroCaixa.size(), 11);
    }
    void cleanupTestCase()
    {
        EncerraGeradoresEtiqueta();
        TF_PesagemGancheira::telas() = {};
        lancador.reset();
        LibraryExit();
    }
    void init() { leitor(QStringLiteral("L")); }
    void cleanup()
    {
        estacao.reset();
        aguardaGeradores();
        impressora.reset();
    }

    // F9 shows the newest hook of the day; OK prints its label and closes.
    void palletPadrao()
    {
        MessageRecorder mensagens;
        abre();
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Etiqueta Pallet"));
            QCOMPARE(d.edtEtiqueta->text(), pallet(pecaB));
            QCOMPARE(d.lblPallet->text(), pallet(pecaB));
            QCOMPARE(d.lblQuantidade->text(), QStringLiteral("1"));
            QCOMPARE(d.lblPesoLiquido->text(), QStringLiteral("21.250"));
            QCOMPARE(d.lblUsuario->text(), QStringLiteral("OPERADOR"));
            QVERIFY(d.rdbEntradaManual->isChecked() && !d.rdbEntradaLeitor->isEnabled());
            QVERIFY(d.SpeedButton2->isEnabled());
            SaveScreen(&d, QStringLiteral("dialogo_etiqueta_pallet"));
            f5(d);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(aberto);
        QCOMPARE(mensagens.texts(), QStringList());
        const QList<QByteArray> docs = impressos(1);
        QCOMPARE(docs.size(), 1);
        QVERIFY2(docs[0].contains("P" + pallet(pecaB).toLatin1()), docs[0].constData());
    }

    // A pallet typed: its number, or its label's code with the "P"; an unknown one keeps OK off.
    void palletDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("pallet");  // empty: unknown
        QTest::newRow("number") << pallet(pecaA1) << pallet(pecaA1);
        QTest::newRow("label code") << "P" + pallet(pecaA1) << pallet(pecaA1);
        QTest::newRow("label code, small p") << "p" + pallet(pecaA1) << pallet(pecaA1);
        QTest::newRow("unknown") << "P999999" << QString();
        QTest::newRow("not a number") << "PALLET" << QString();
    }
    void palletDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, pallet);
        MessageRecorder mensagens;
        abre();
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            digita(d.edtEtiqueta, digitado);
            QCOMPARE(d.lblPallet->text(), pallet);
            QCOMPARE(d.SpeedButton2->isEnabled(), !pallet.isEmpty());
            if (!pallet.isEmpty()) {
                QCOMPARE(d.edtEtiqueta->text(), pallet);
                QCOMPARE(d.lblQuantidade->text(), QStringLiteral("2"));
                QCOMPARE(d.lblPesoLiquido->text(), QStringLiteral("37.500"));
            }
            f5(d);
            QCOMPARE(d.isVisible(), pallet.isEmpty());
        });
        QVERIFY(aberto);
        QCOMPARE(mensagens.texts(), pallet.isEmpty() ? QStringList{"Número de Etiqueta inexistente!"} : QStringList());
        const QList<QByteArray> docs = impressos(pallet.isEmpty() ? 0 : 1);
        if (!pallet.isEmpty())
            QVERIFY2(docs.value(0).contains("P" + pallet.toLatin1()), docs.value(0).constData());
    }

    // With a serial reader the dialog starts reading: a pallet label read is looked up and printed.
    // Read while the operator is in the box in manual mode, it is looked up once: an unknown one is
    // told once, not again when the read moves the focus on. "<F8> Con&figurar" has nothing to do
    // and stays disabled in either mode.
    void palletLido_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("pallet");  // empty: unknown
        QTest::newRow("reader mode") << false << "P" + pallet(pecaA1) << pallet(pecaA1);
        QTest::newRow("reader mode, unknown") << false << "P999999" << QString();
        QTest::newRow("manual mode, in the box") << true << "P" + pallet(pecaA1) << pallet(pecaA1);
        QTest::newRow("manual mode, in the box, unknown") << true << "P999999" << QString();
    }
    void palletLido()
    {
        QFETCH(bool, manual);
        QFETCH(QString, codigo);
        QFETCH(QString, pallet);
        PtyTeste pty;
        QVERIFY(pty.valido());
        leitor(QStringLiteral("S"), pty.caminho());
        MessageRecorder mensagens;
        abre();
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            QVERIFY(d.rdbEntradaLeitor->isChecked());
            QVERIFY(d.edtEtiqueta->isReadOnly());
            QVERIFY(d.ComPortLeitor->ativo());
            QVERIFY(!estacao->estacao->ComPortLeitor->ativo());
            if (manual) {
                d.rdbEntradaManual->setChecked(true);
                QVERIFY(!d.edtEtiqueta->isReadOnly());
                d.edtEtiqueta->setFocus();
                QCOMPARE(QApplication::focusWidget(), d.edtEtiqueta);
            }
            pty.escrever("\x02" + codigo.toLatin1() + "\x03");
            // the whole read is handled in one go once the dialog keeps its code
            QTRY_COMPARE(d.CodBarra, codigo);
            QCOMPARE(mensagens.texts(), pallet.isEmpty() ? QStringList{"Número de Etiqueta inexistente!"} : QStringList());
            QCOMPARE(d.lblPallet->text(), pallet);
            QCOMPARE(d.SpeedButton2->isEnabled(), !pallet.isEmpty());
            if (!pallet.isEmpty())
                QCOMPARE(d.edtEtiqueta->text(), pallet);
            // F8 opens nothing and says nothing
            QVERIFY(!d.btnConfigurar->isEnabled());
            QTest::keyClick(&d, Qt::Key_F8);
            QCOMPARE(QApplication::activeModalWidget(), &d);
            QCOMPARE(mensagens.texts().size(), pallet.isEmpty() ? 1 : 0);
            f5(d);
            QCOMPARE(d.isVisible(), pallet.isEmpty());
        });
        QVERIFY(aberto);
        const QList<QByteArray> docs = impressos(pallet.isEmpty() ? 0 : 1);
        if (!pallet.isEmpty())
            QVERIFY2(docs.value(0).contains("P" + pallet.toLatin1()), docs.value(0).constData());
        // the station reads again
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
    }

    // F11: a label typed and a reason. Only a label of the station's day prints, with a known reason;
    // the dialog stays open for the next label.
    void segundaVia_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("impressa");
        QTest::newRow("with a reason") << pecaA1.numeroCaixa << "1" << QStringList() << true;
        QTest::newRow("no reason") << pecaA1.numeroCaixa << "" << QStringList{kSemMotivo} << false;
        QTest::newRow("reason 0") << pecaA1.numeroCaixa << "0" << QStringList{kSemMotivo} << false;
        QTest::newRow("unknown reason") << pecaA1.numeroCaixa << "99" << QStringList{"Motivo Impressão 2ª Via não Localizado!"} << false;
        QTest::newRow("another workstation's label") << outroTerminal.numeroCaixa << "1" << QStringList{kNaoPermitida} << false;
        QTest::newRow("unknown label") << "00999999001" << "1" << QStringList{"Número de Etiqueta inexistente ou já expedida!"} << false;
        QTest::newRow("shipped label") << expedida.numeroCaixa << "1" << QStringList{"Número de Etiqueta inexistente ou já expedida!"} << false;
    }
    void segundaVia()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, motivo);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, impressa);
        const QString copias = QStringLiteral("SELECT count(*) FROM zelta_pcp.segunda_via WHERE id_lote_entrada = $1 AND id_motivo_segunda_via = 1");
        const qint64 antes = db.adminValue(copias, {pecaA1.idLoteEntrada}).toLongLong();
        MessageRecorder recorder;
        abre();
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiqueta>(Qt::Key_F11, [&](TF_PesagemGancheiraDetalheEtiqueta& d) {
            digita(d.Edit1, etiqueta);
            d.edtMotivo->setFocus();
            QTest::keyClicks(d.edtMotivo, motivo);
            f5(d);
            QVERIFY(d.isVisible());
            QCOMPARE(recorder.texts(), mensagens);
            if (impressa) {
                QVERIFY(d.Edit1->text().isEmpty());
                QVERIFY(!d.SpeedButton2->isEnabled());
            }
        });
        QVERIFY(aberto);
        const QList<QByteArray> docs = impressos(impressa ? 1 : 0);
        QCOMPARE(recorder.texts(), mensagens);
        QCOMPARE(db.adminValue(copias, {pecaA1.idLoteEntrada}).toLongLong(), antes + (impressa ? 1 : 0));
        if (impressa) {
            QVERIFY2(docs.value(0).contains(etiqueta.toLatin1()), docs.value(0).constData());
            // the lot keeps the mark of a printed second copy
            QCOMPARE(db.adminValue("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1", {pecaA1.idLoteEntrada}).toInt(), 1);
        }
    }

    // The dialog opens on the current label of the day's grid, looked up, with the reason's lookup
    // and description.
    void segundaViaPadrao()
    {
        MessageRecorder mensagens;
        abre();
        const QString atual = estacao->estacao->Q_PesagemGancheira->fieldByName(QStringLiteral("ETIQUETA")).asString();
        QVERIFY(!atual.isEmpty());
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiqueta>(Qt::Key_F11, [&](TF_PesagemGancheiraDetalheEtiqueta& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Informe o Número da Etiqueta...."));
            QVERIFY(d.AdrockRadioButton2->isChecked());
            QCOMPARE(d.Edit1->text(), atual);
            QCOMPARE(d.Label10->text(), atual);
            QVERIFY(d.Label4->text().startsWith(QStringLiteral("10001 - ")));
            QCOMPARE(d.Label20->text(), QStringLiteral("OPERADOR"));
            QVERIFY(d.SpeedButton2->isEnabled());
            digita(d.edtMotivo, QStringLiteral("1"));
            QCOMPARE(d.txtMotivo->text(), QStringLiteral("ETIQUETA DANIFICADA"));
            SaveScreen(&d, QStringLiteral("dialogo_segunda_via"));
        });
        QVERIFY(aberto);
        QCOMPARE(mensagens.texts(), QStringList());
    }

    // F3 in the reason box: the reasons' lookup, searched by description; the one found is taken.
    void motivoPelaPesquisa()
    {
        MessageRecorder mensagens;
        abre();
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiqueta>(Qt::Key_F11, [&](TF_PesagemGancheiraDetalheEtiqueta& d) {
            bool pesquisou = false;
            QTimer::singleShot(0, &d, [&] {
                auto* pesquisa = qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
                if (!pesquisa)
                    return;
                pesquisou = pesquisa->Query->recordCount() == 3;
                pesquisa->Word_Search->setText(QStringLiteral("ETIQUETA IL"));
                pesquisa->B_Localiza->click();
                if (pesquisa->isVisible())
                    pesquisa->B_Cancela->click();
            });
            d.edtMotivo->setFocus();
            QTest::keyClick(d.edtMotivo, Qt::Key_F3);
            QVERIFY(pesquisou);
            QCOMPARE(d.edtMotivo->text(), QStringLiteral("2"));
            QCOMPARE(d.txtMotivo->text(), QStringLiteral("ETIQUETA ILEGÍVEL"));
        });
        QVERIFY(aberto);
        QCOMPARE(mensagens.texts(), QStringList());
    }

    // A box label's barcode: typed by a keyboard reader or read by the serial reader. Its number is
    // taken from position 5, 8 digits and the 3 of the factory code; a code of a length without
    // barcode parameters is no label for the reader.
    void codigoDeBarras_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("etiqueta");  // the label found; empty: none
        QTest::addColumn<QStringList>("mensagens");
        const QString boa = "9999" + pecaA2.numeroCaixa + "12345";
        QTest::newRow("typed") << false << boa << pecaA2.numeroCaixa << QStringList();
        QTest::newRow("read") << true << boa << pecaA2.numeroCaixa << QStringList();
        QTest::newRow("read, unknown label") << true << "99990099999900112345" << QString() << QStringList{"Número de Etiqueta inexistente !"};
        QTest::newRow("read, no parameters") << true << "999" + pecaA2.numeroCaixa + "1" << QString() << QStringList();
    }
    void codigoDeBarras()
    {
        QFETCH(bool, serial);
        QFETCH(QString, codigo);
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, mensagens);
        PtyTeste pty;
        QVERIFY(pty.valido());
        if (serial)
            leitor(QStringLiteral("S"), pty.caminho());
        MessageRecorder recorder;
        abre();
        const bool aberto = comDialogo<TF_PesagemGancheiraDetalheEtiqueta>(Qt::Key_F11, [&](TF_PesagemGancheiraDetalheEtiqueta& d) {
            recorder.clear();
            if (serial) {
                QTest::mouseClick(d.AdrockRadioButton1, Qt::LeftButton);
                QVERIFY(d.AdrockRadioButton1->isChecked());
                QVERIFY(d.ComPort3->ativo());
                QVERIFY(d.Edit1->text().isEmpty());
                QSignalSpy lidos(d.leitor, &LeitorEtiquetas::codigoLido);
                pty.escrever("\x02" + codigo.toLatin1() + "\r\n");
                QTRY_COMPARE(lidos.count(), 1);
            } else {
                digita(d.Edit1, codigo);
            }
            QCOMPARE(d.Edit1->text(), etiqueta);
            QCOMPARE(d.Label10->text(), etiqueta);
            QCOMPARE(d.SpeedButton2->isEnabled(), !etiqueta.isEmpty());
            QCOMPARE(recorder.texts(), mensagens);
        });
        QVERIFY(aberto);
    }
};

QTEST_MAIN(TestDialogosEtiqueta)
#include "tst_dialogosetiqueta.moc"
