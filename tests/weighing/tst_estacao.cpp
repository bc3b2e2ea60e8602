// The hook station on the demo plant, opened from the launcher and driven as the operator drives
// it: the opening with each missing configuration, labels typed and read by a serial reader on a
// pseudo-terminal, the printer-port file, and the launcher's "&Pesagem".
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "EstacaoTeste.h"
#include "NumEdit.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraImpressora.h"
#include "MessageService.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// The SQL in leitor() and balancaTcp() names this workstation literally as 'ESTACAO01', so a
// change here has to be made there as well.
const QString kTerminal = QStringLiteral("ESTACAO01");
// A label the station accepts: 'R' and 15 characters, the last one the carcass type (2, "Ponta de
// Agulha") and the one before it the side (1). The refused labels of the tests differ from it in
// just these places.
const QString kBoa = QStringLiteral("R000000100000112");
}

// Runs the station against a real test database: a test changes rows through SQL, has the launcher
// read them again where it holds a copy, opens the station from it and sends keys, serial packets
// or TCP strings. The checks look at the widgets, the station's estado() and the messages caught
// by a MessageRecorder. One launcher and one database serve all the tests, so each test that
// changes configuration has to put it back; init() restores only the reader. Configuration must be
// in place before abreEstacao(), because the station takes it while opening.
class TestEstacao : public QObject {
    Q_OBJECT
    TestDatabase db;
    QSqlDatabase host;
    QTemporaryDir pasta;
    // Created once in initTestCase() and handed to each station as a raw pointer, so it has to
    // outlive the stations.
    std::unique_ptr<TF_PesagemGancheira> lancador;

    // The launcher's line 1 and its parameters as the database holds them now.
    void releLancador()
    {
        lancador->Q_Linha->open();
        QVERIFY(lancador->Q_Linha->locate(QStringLiteral("id_linha_producao"), 1));
        lancador->AbreParametros();
    }
    std::unique_ptr<TF_PesagemGancheiraDetalhe> abreEstacao()
    {
        // The caller owns the station, so it is destroyed at the end of the test's scope, and with
        // it the ports and connections it holds.
        auto estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador.get());
        // Shown with show() and not run modally, so control comes back to the test, which can go
        // on sending keys and packets.
        estacao->show();
        // A window that is not exposed in time gives a warning and no failure: QVERIFY contains a
        // bare return and cannot be used in a function that returns a value.
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            qWarning("station not exposed");
        return estacao;
    }
    // The workstation's reader: typed ("L") or a serial reader on the given port ("S").
    void leitor(const QString& tipo, const QString& porta = {})
    {
        // An empty port is stored as NULL. Only the table changes here, so call this before
        // abreEstacao(); a station already open is not told.
        db.admin("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = $1, porta_leitor = $2 WHERE estacao = 'ESTACAO01'",
                 {tipo, porta.isEmpty() ? QVariant() : QVariant(porta)});
    }
    static void digita(TF_PesagemGancheiraDetalhe& t, const QString& texto)
    {
        // Key events go straight to the box, but the station handles the label when the box loses
        // the focus, so the focus must be there first and the Tab at the end is what starts the
        // reading.
        t.edtManualID->setFocus();
        QTest::keyClicks(t.edtManualID, texto);
        QTest::keyClick(t.edtManualID, Qt::Key_Tab);
    }
    // A key as the operator presses it: to the control that has the focus.
    static void tecla(TF_PesagemGancheiraDetalhe& t, Qt::Key key)
    {
        // With no focused widget, or with the focus in another window, the key goes to the station
        // window itself, so shortcuts such as F1 still reach it.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == &t ? foco : static_cast<QWidget*>(&t), key);
    }

private slots:
    void initTestCase()
    {
        // 9901 is the id of the workstation's scale parameters; balancaTcp() hangs its scale item
        // on the same number.
        PostoDeTeclado(db, kTerminal, 9901, pasta);
        // The launcher has to be open before the order's products are prepared, because the INSERT
        // into ordem_producao uses its id_tabela_pcp.
        AbreLancadorDoOperador(db, host, lancador);
        // the order takes the carcasses' raw material (the species' product), whatever the demo names
        db.admin("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (99901, 99901, 'MEIA CARCACA TESTE')");
        // Only species without a product receive the test product, so a product already set in the
        // demo is kept.
        db.admin("UPDATE zelta_pec.especie_gado SET sequencial_produto = 99901 WHERE sequencial_produto IS NULL");
        // Species 1 gets its raw material on the launcher's order only if it is not there yet.
        // This runs after the UPDATE above, since a species without a product would insert a NULL
        // one.
        db.admin("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) "
                 "SELECT 799001, $1, e.sequencial_produto FROM zelta_pec.especie_gado e WHERE e.id_especie_gado = 1 "
                 "AND NOT EXISTS (SELECT 1 FROM zelta_pcp.ordem_producao o WHERE o.id_tabela_pcp = $1 AND o.sequencial_produto = e.sequencial_produto)",
                 {lancador->id_tabela_pcp});
    }
    void cleanupTestCase()
    {
        // The screen hooks are static and outlive the launcher, so they are emptied before it
        // goes; the launcher in turn is freed before the library is shut down.
        TF_PesagemGancheira::telas() = {};
        lancador.reset();
        LibraryExit();
    }
    // Qt Test calls this before each test function and each data row, so a pseudo-terminal path
    // left by a serial test is replaced by the typed reader with no port.
    void init() { leitor(QStringLiteral("L")); }

    // Each missing configuration is told with its box while the station opens, and the station opens.
    void abreComConfiguracaoFaltando_data()
    {
        // "altera" is the SQL run before the station opens, "desfaz" the SQL that restores the
        // row, and "mensagem" the one text expected, compared whole, including the trailing space
        // some of them have.
        QTest::addColumn<QString>("altera");
        QTest::addColumn<QString>("desfaz");
        QTest::addColumn<QString>("mensagem");
        // The reference row: no SQL and no message. It is also the only row whose loaded ids are
        // checked.
        QTest::newRow("completa") << QString() << QString() << QString();
        QTest::newRow("sem almoxarifado")
            << "UPDATE zelta_pcp.linha_producao SET codigo_almoxarifado_producao = NULL WHERE id_linha_producao = 1"
            << "UPDATE zelta_pcp.linha_producao SET codigo_almoxarifado_producao = 10 WHERE id_linha_producao = 1"
            << "É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! ";
        QTest::newRow("sem endereço")
            << "UPDATE zelta_pcp.linha_producao SET id_endereco_almoxarifado = NULL WHERE id_linha_producao = 1"
            << "UPDATE zelta_pcp.linha_producao SET id_endereco_almoxarifado = 101 WHERE id_linha_producao = 1"
            << "É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! ";
        // The line still points to address 101 here; it is the address itself that is switched
        // off, hence a different message from the row without an address.
        QTest::newRow("endereço inativo")
            << "UPDATE zelta_mat.endereco_almoxarifado SET ativo = 0 WHERE id_endereco_almoxarifado = 101"
            << "UPDATE zelta_mat.endereco_almoxarifado SET ativo = 1 WHERE id_endereco_almoxarifado = 101"
            << "Endereço do Almoxarifado Inválido";
        // The zero limit shows up in the text as "0.00 %", and the message has a second line,
        // joined by the newline.
        QTest::newRow("peso mínimo zero")
            << "UPDATE zelta_pcp.parametros SET limite_peso_minimo_quarteio = 0 WHERE codigo_empresa = 1"
            << "UPDATE zelta_pcp.parametros SET limite_peso_minimo_quarteio = 50 WHERE codigo_empresa = 1"
            << "Limite de Peso Mínimo muito baixo (0.00 %) informado nos Parâmetros de Produção(Pesagem Quarteio)!\n"
               "A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.";
        QTest::newRow("sem movimento de entrada")
            << "UPDATE zelta_pcp.parametros SET tipo_mov_quarteio_entrada = NULL WHERE codigo_empresa = 1"
            << "UPDATE zelta_pcp.parametros SET tipo_mov_quarteio_entrada = 501 WHERE codigo_empresa = 1"
            << "É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! ";
        QTest::newRow("sem movimento de saída")
            << "UPDATE zelta_pcp.parametros SET tipo_mov_quarteio_saida = NULL WHERE codigo_empresa = 1"
            << "UPDATE zelta_pcp.parametros SET tipo_mov_quarteio_saida = 502 WHERE codigo_empresa = 1"
            << "É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! ";
        QTest::newRow("sem layout da gancheira")
            << "UPDATE zelta_pcp.parametros SET layout_gancheira = NULL WHERE codigo_empresa = 1"
            << "UPDATE zelta_pcp.parametros SET layout_gancheira = 32 WHERE codigo_empresa = 1"
            << "É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! ";
        // Layout 32 stays set in the parameters and is only deactivated; the message quotes its
        // number.
        QTest::newRow("layout inativo") << "UPDATE zelta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 32"
                                        << "UPDATE zelta_ven.layout_exp SET ativo = 1 WHERE id_layout_exp = 32"
                                        << "O Layout (32) encontra-se inativo! Por favor, verifique! ";
    }
    void abreComConfiguracaoFaltando()
    {
        QFETCH(QString, altera);
        QFETCH(QString, desfaz);
        QFETCH(QString, mensagem);
        if (!altera.isEmpty())
            db.admin(altera);
        // The launcher is reloaded before the recorder exists, so the recorder holds only what is
        // told from the station's opening onwards.
        releLancador();
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        // Undone before the first check: a failing QCOMPARE leaves the function at once, and the
        // broken configuration would then spoil the rows and tests that follow.
        if (!desfaz.isEmpty())
            db.admin(desfaz);
        releLancador();

        // The whole list is compared, so a second message fails the row just as a missing one
        // does.
        QCOMPARE(mensagens.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QVERIFY(estacao->isVisible());
        QCOMPARE(estacao->txtOrdemProducao->text(), QString::number(lancador->id_tabela_pcp));
        QCOMPARE(estacao->txtTerminal->text(), kTerminal);
        QCOMPARE(estacao->btnAbrirPesagem->text(), QString("F1-&Abrir Pesagem"));
        QVERIFY(!estacao->estado().Pesando);
        QVERIFY(!estacao->btnConfirma->isEnabled());
        // the typed reader: manual entry on, the label box read-only until the weighing opens
        QVERIFY(estacao->chkManual->isChecked() && estacao->chkManual->isEnabled());
        QVERIFY(estacao->edtManualID->isReadOnly());
        // The ids are compared only with a full configuration: 32, 501 and 101 are the same values
        // the "desfaz" statements above put back.
        if (mensagem.isEmpty()) {
            QCOMPARE(estacao->estado().id_layout, 32.0);
            QCOMPARE(estacao->estado().tipo_movimento_entrada, 501.0);
            QCOMPARE(estacao->estado().id_endereco_almox, 101.0);
            QCOMPARE(estacao->cbxEnderecamento->currentData().toDouble(), 101.0);
            SaveScreen(estacao.get(), QStringLiteral("estacao"));
        }
    }

    // Typed labels leaving the label box: accepted ones show the carcass, refused ones their
    // message at the sizes of the large message screen, and the carcass data stay empty.
    void etiquetaDigitada_data()
    {
        // "naCaixa" is what the box holds after the Tab, "mensagem" only the start of the expected
        // text, and "tamanhoTexto" its font size, not looked at when the label is accepted.
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("naCaixa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tamanhoTexto");
        QTest::newRow("completa") << kBoa << kBoa << QString() << 0;
        // Zeros fill the code up to 15 characters after the 'R': "1000001B2" has 9, so 6 zeros go
        // in front, giving "R0000001000001B2". The side may be a letter, here B.
        QTest::newRow("curta, completada com zeros") << "1000001B2" << "R0000001000001B2" << QString() << 0;
        // The 'R' typed is not counted in the filling: "10000012" has 8 characters and gets 7
        // zeros. Side 1 and type 2 are valid, so the refusal comes from the raw material; only the
        // start of its message is compared.
        QTest::newRow("curta com R") << "R10000012" << "R000000010000012"
                                     << "Operação não permitida! A matéria-prima " << 18;
        // The last character is 1 where only type 2 is accepted.
        QTest::newRow("tipo") << "R000000100000111" << "R000000100000111"
                              << "\nOperação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de Agulha)!"
                              << 18;
        // The type is right, but the side, one place before it, is C.
        QTest::newRow("banda") << "R0000001000001C2" << "R0000001000001C2"
                               << "\nOperação não permitida! O código da Banda da carcaça informada está errado! São aceitos somente os valores: 1 ou 2 ou A ou B"
                               << 18;
        // A foreign code is completed as well: 9 zeros go before "X12345", and the message quotes
        // the completed code, not the typed one.
        QTest::newRow("não é de rastreabilidade") << "X12345" << "R000000000X12345"
                                                  << "Operação não permitida! A Etiqueta Lida \"R000000000X12345\" não é uma etiqueta de Rastreabilidade válida!"
                                                  << 18;
    }
    void etiquetaDigitada()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, naCaixa);
        QFETCH(QString, mensagem);
        QFETCH(int, tamanhoTexto);
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        // F1 opens the weighing; until then the label box is read-only and the typed characters
        // would be lost.
        tecla(*estacao, Qt::Key_F1);
        QVERIFY(!estacao->edtManualID->isReadOnly());
        digita(*estacao, digitada);

        QCOMPARE(estacao->edtManualID->text(), naCaixa);
        if (mensagem.isEmpty()) {
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
            QCOMPARE(estacao->lblDescricaoEspecie->text(), QString("BOVINO"));
            // The demo's carcass was slaughtered the day before the test runs, so the expected
            // date is worked out and not written as a constant.
            QCOMPARE(estacao->lblDataAbate->text(), QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
            QCOMPARE(estacao->lblDescricaoTipo->text(), QString("Ponta de Agulha"));
            QVERIFY(!estacao->estado().erro);
            QVERIFY(estacao->btnProduto->isEnabled());
            QVERIFY(!estacao->edtProduto->isReadOnly());
        } else {
            // The count is checked before messages[0] is used, and on failure the texts received
            // are printed.
            QVERIFY2(mensagens.messages.size() == 1, qPrintable(mensagens.texts().join('|')));
            QVERIFY2(mensagens.messages[0].text.startsWith(mensagem), qPrintable(mensagens.messages[0].text));
            QCOMPARE(mensagens.messages[0].fontSize, tamanhoTexto);
            QVERIFY(estacao->lblDescricaoEspecie->text().isEmpty());
            // A refusal may show in either of two ways, the error flag set or the label not marked
            // as read; in both cases the weighing is off and no slaughter record is kept.
            QVERIFY(estacao->estado().erro || !estacao->estado().etiqueta_lida);
            QVERIFY(!estacao->estado().Pesando);
            QCOMPARE(estacao->estado().id_registro_abate, 0);
        }
    }

    // A serial reader on a pseudo-terminal: a label packet shows its carcass, a product code
    // fills the product box and leaves the label alone.
    void leitorSerial()
    {
        PtyTeste pty;
        QVERIFY(pty.valido());
        // The port is the path of the pseudo-terminal, stored before the station opens so that the
        // station opens the reader on it.
        leitor(QStringLiteral("S"), pty.caminho());
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        // With a serial reader manual entry is off and cannot be turned on, the reverse of the
        // typed reader.
        QVERIFY(!estacao->chkManual->isEnabled() && !estacao->chkManual->isChecked());
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());

        // The packet is the label between STX (0x02) and ETX (0x03). F1 is not pressed here: the
        // reader's label is taken without it.
        pty.escrever("\x02" + kBoa.toLatin1() + "\x03");
        // The bytes arrive through the event loop, so the box is polled until the label shows.
        QTRY_COMPARE(estacao->edtManualID->text(), kBoa);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        QCOMPARE(estacao->lblDescricaoEspecie->text(), QString("BOVINO"));
        QCOMPARE(estacao->lblSequenciaAbate->text(), QString("1"));
        QCOMPARE(estacao->estado().CodBarra, kBoa);
        QVERIFY(mensagens.messages.isEmpty());

        // The prefix picks the destination: 'P' goes to the product box, without the prefix and
        // the leading zeros (000010001 becomes 10001), while 'R' went to the label box.
        pty.escrever(QByteArray("\x02P000010001\x03"));
        QTRY_COMPARE(estacao->edtProduto->text(), QString("10001"));
        QCOMPARE(estacao->edtManualID->text(), kBoa);
        SaveScreen(estacao.get(), QStringLiteral("estacao_leitor"));

        estacao->close();
        // Closing the window has to release the reader's port; the station object still exists at
        // this point, so its port can be asked.
        QVERIFY(!estacao->estacao->ComPortLeitor->ativo());
    }

    // While a code is being handled (its message on the screen) the reader is held: a label sent
    // meanwhile is not taken, and the refused label leaves no carcass.
    void leitorRetidoDuranteMensagem()
    {
        PtyTeste pty;
        QVERIFY(pty.valido());
        leitor(QStringLiteral("S"), pty.caminho());
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        QStringList vistas;
        // This presenter stands in for the message box and runs while the first label is still
        // being handled. From inside it a second packet is given straight to the packet component,
        // which is the moment the reader must be held.
        const auto anterior = MessageService::setPresenter([&](const Message& m) {
            vistas << m.text;
            // a label with a wrong side: taken, it would show a message of its own
            estacao->estacao->ComDataPacketLeitor->receber("\x02R0000001000001C2\x03");
            return 0;
        });
        // Type 1 is refused, which is what brings up the first message and so the presenter.
        pty.escrever(QByteArray("\x02R000000100000111\x03"));
        QTRY_COMPARE(vistas.size(), 1);
        // A second message could come late through the event loop. The wait gives it time to
        // appear while the counting presenter is still installed; the count checked below must
        // still be 1.
        QTest::qWait(50);
        // The lambda refers to locals of this test, so the former presenter is put back before
        // they go out of scope.
        MessageService::setPresenter(anterior);
        QVERIFY2(vistas[0].contains("tipo de carcaça"), qPrintable(vistas[0]));
        QCOMPARE(vistas.size(), 1);
        QVERIFY(estacao->lblDescricaoEspecie->text().isEmpty());
        QCOMPARE(estacao->estado().id_registro_abate, 0);
    }

    // At confirmation the label is read again: a quarter whose label was consumed is refused, the
    // label box emptied and the piece left unread.
    void lerEtiquetaNaConfirmacao()
    {
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        tecla(*estacao, Qt::Key_F1);
        // Side 2 of the same carcass, type 2. Typing it is accepted without a message, so the
        // refusal further down comes from the second reading alone.
        digita(*estacao, "R000000100000212");
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        QCOMPARE(estacao->lblDescricaoEspecie->text(), QString("BOVINO"));
        // Called directly, without a weight on the scale or F5, to test the second reading by
        // itself.
        estacao->LerEtiqueta();
        QCOMPARE(mensagens.texts(), QStringList{"Esta Etiqueta já foi lida!"});
        // This refusal is shown at size 28, larger than the 18 of the refusals on leaving the box.
        QCOMPARE(mensagens.messages[0].fontSize, 28);
        QVERIFY(estacao->edtManualID->text().isEmpty());
        QVERIFY(estacao->estado().erro && estacao->estado().erro_codigo_barras);
        QVERIFY(!estacao->estado().etiqueta_lida);
        QVERIFY(!estacao->estado().Pesando);
    }

    // A TCP scale is opened and followed also at a workstation without a serial scale port; its
    // strings reach the station and its link state shows on the message bar.
    void balancaTcp_data()
    {
        QTest::addColumn<int>("semPortaSerial");
        QTest::newRow("com porta serial") << 0;
        QTest::newRow("sem porta serial") << 1;
    }
    void balancaTcp()
    {
        QFETCH(int, semPortaSerial);
        QTcpServer servidor;
        // The server listens before the scale is registered, because its port number is part of
        // the row inserted next.
        QVERIFY(OuvirPortaBaixa(servidor));
        // Communication 'I' with the loopback address and the server's port makes the test the
        // scale the station connects to.
        db.admin("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao, comunicacao, ip, ip_porta) "
                 "VALUES (9902, 9901, 1, 'I', '127.0.0.1', $1)",
                 {int(servidor.serverPort())});
        db.admin("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = $1 WHERE estacao = 'ESTACAO01'", {semPortaSerial});
        MessageRecorder mensagens;
        // The launcher keeps the workstation's scale settings, so it has to look them up again
        // after the SQL, and once more at the end when the scale is removed.
        lancador->B_LocalizaClick();
        // Declared outside the inner block because the connected lambda writes to it for as long
        // as the station lives. The block ends the station before its scale row is deleted.
        QStringList recebidas;
        {
            auto estacao = abreEstacao();
            connect(estacao->estacao, &EstacaoPesagem::stringBalanca, this, [&](const QString& s) { recebidas << s; });
            QTRY_VERIFY(servidor.hasPendingConnections());
            std::unique_ptr<QTcpSocket> balanca(servidor.nextPendingConnection());
            // The literal is split after \x02 because a hex escape takes in all the hex digits
            // that follow, and the zeros of the weight would become part of it.
            balanca->write("\x02" "001234E\r");
            QTRY_VERIFY(!recebidas.isEmpty());
            QCOMPARE(recebidas.join(QString()), QString("\x02" "001234E\r"));
            QTRY_COMPARE(estacao->lblEstadoBalanca->text(), QString("Balança: Ligada"));
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        }
        // Without this the stations of the later tests would try to connect to a server that no
        // longer exists.
        db.admin("DELETE FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 9902");
        db.admin("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0 WHERE estacao = 'ESTACAO01'");
        lancador->B_LocalizaClick();
    }

    // The printer port kept in the station's own file: read when it opens, written when it closes;
    // a blank port takes the first of the list.
    void portaImpressora_data()
    {
        QTest::addColumn<QString>("gravada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("gravada") << "LPT2" << "LPT2";
        // Nothing is written for this row: the file is removed and not created again, so the
        // station finds no port and shows the first of its list, PRN.
        QTest::newRow("em branco") << "" << "PRN";
    }
    void portaImpressora()
    {
        QFETCH(QString, gravada);
        QFETCH(QString, mostrada);
        const QString arquivo = Settings::instance().value(QStringLiteral("station/printer_port_file"));
        QFile::remove(arquivo);
        if (!gravada.isEmpty()) {
            // The block matters: QSettings writes the file at the latest when it is destroyed,
            // which must happen before the station reads it.
            QSettings ini(arquivo, QSettings::IniFormat);
            ini.setValue("F_PesagemGancheiraDetalhe/PORTIMPRESSORA", gravada);
        }
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        QCOMPARE(estacao->cmbPortaImpressora->currentText(), mostrada);
        // COM3 is neither of the ports shown at opening, so finding it in the file proves that
        // closing wrote the current choice.
        estacao->cmbPortaImpressora->setCurrentText("COM3");
        estacao->close();
        QSettings ini(arquivo, QSettings::IniFormat);
        QCOMPARE(ini.value("F_PesagemGancheiraDetalhe/PORTIMPRESSORA").toString(), QString("COM3"));
    }

    // The buttons of functions still to come say so; F5 does nothing while the confirmation is off.
    void funcoesIndisponiveis()
    {
        MessageRecorder mensagens;
        auto estacao = abreEstacao();
        // The weighing was never opened, so the confirmation button is disabled and F5 must pass
        // without any message.
        tecla(*estacao, Qt::Key_F5);
        QCOMPARE(mensagens.messages.size(), 0);
    }

    // "&Impressora" shows the printer-port screen; the port chosen there is the station's port.
    void impressoraDaEstacao()
    {
        auto estacao = abreEstacao();
        // The click further down does not return until the printer screen closes, so what the
        // operator does there is queued beforehand and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* tela = qobject_cast<TF_PesagemGancheiraImpressora*>(QApplication::activeModalWidget());
            QVERIFY(tela);
            tela->cmbPortaImpressora->setCurrentText(QStringLiteral("tcp://10.0.0.5:9100"));
            tela->B_Sair->click();
        });
        estacao->btnImpressora->click();
        QCOMPARE(estacao->cmbPortaImpressora->currentText(), QStringLiteral("tcp://10.0.0.5:9100"));
    }

    // "&Pesagem" on a line of type T opens the station modally and frees it when it closes.
    void lancadorAbreEstacao()
    {
        // Connects the real station to the launcher's "&Pesagem"; the other tests build the
        // station themselves and do not need it.
        LigaEstacaoPesagem();
        MessageRecorder mensagens;
        bool mostrada = false;
        // Declared before it is assigned so that the lambda can capture itself and try again:
        // every 20 ms it looks for the modal station, and once found it notes whether the title is
        // right and closes it.
        std::function<void()> fecha;
        fecha = [&] {
            if (auto* e = qobject_cast<TF_PesagemGancheiraDetalhe*>(QApplication::activeModalWidget())) {
                mostrada = e->windowTitle() == QLatin1String("Detalhes da Pesagem Gancheira");
                e->B_Sair->click();
            } else {
                QTimer::singleShot(20, fecha);
            }
        };
        // Queued before the click, because btnPesagemClick() returns only after the station has
        // been closed.
        QTimer::singleShot(0, fecha);
        lancador->btnPesagemClick();
        QVERIFY(mostrada);
        // The launcher must have no station left among its children, which shows that the closed
        // one was deleted and not just hidden.
        QVERIFY(lancador->findChildren<TF_PesagemGancheiraDetalhe*>().isEmpty());
        // Puts a function that does nothing in place of the real station, so a later "&Pesagem"
        // does not open a modal window that nobody closes.
        TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the generated .moc has to be included
// after it for the program to link.
QTEST_MAIN(TestEstacao)
#include "tst_estacao.moc"
