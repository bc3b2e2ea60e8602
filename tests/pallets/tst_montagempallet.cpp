// Pallet assembly on the demo plant, driven as the operator drives it: labels typed or sent by a
// serial reader on a pseudo-terminal, chamber and address typed, F5 confirming; and a second
// workstation confirming at the same time on its own connection.
#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "FuncoesBanco.h"
#include "LigacaoDispositivo.h"
#include "NumEdit.h"
#include "Settings.h"
#include "TelasGlobais.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraMontagemPallet.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <QtWidgets>

#include <atomic>
#include <fcntl.h>
#include <future>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {
// abre puts this name into ClientName, and initTestCase inserts a parametro_balanca row whose
// estacao is the same text, spelled out in the SQL. Change the constants and the INSERT together,
// or the screen opens for a station without its row.
const QString kDigitada = QStringLiteral("PALLET01");  // labels typed
const QString kSerial = QStringLiteral("PALLET02");    // serial reader

// Box label of the demo plant: "R", box number, factory code, weight in grams.
QString NumeroCaixa(int lote) { return QStringLiteral("%1").arg(lote, 8, 10, QLatin1Char('0')) + QStringLiteral("001"); }
// Caixa(101) gives "R" + "00000101" + "001" + "021500" = R00000101001021500, 18 characters. The
// list shows the 11 digits of NumeroCaixa, 00000101001, so the tests type one form and compare the
// other.
QString Caixa(int lote) { return QStringLiteral("R") + NumeroCaixa(lote) + QStringLiteral("021500"); }

// The text of a line edit inside a modal screen the message service passes on.
int Preenche(const Message& m, const QString& objeto, const QString& texto)
{
    // A message that carries no screen is left alone; one with a screen may have a line edit or a
    // combo box under the given object name, and whichever exists is filled.
    if (m.screen) {
        if (auto* e = m.screen->findChild<QLineEdit*>(objeto))
            e->setText(texto);
        // On a combo box that is not editable, setCurrentText selects an entry only if one with
        // that text exists.
        if (auto* c = m.screen->findChild<QComboBox*>(objeto))
            c->setCurrentText(texto);
    }
    // The answer is 0 whether or not a field was found, so a wrong object name shows up only in
    // the later checks of the calling test.
    return 0;
}
}  // namespace

// One object serves the whole run: initTestCase prepares the database and the library once, each
// case opens its own screen through abre, drives it with the small key helpers and compares
// messages, list and tables, and cleanup puts the rows back. The helpers act on the focused widget
// or on public fields of the screen, so the order of calls inside a case matters: pallet label,
// boxes, chamber, address, F5.
class TestMontagemPallet : public QObject {
    Q_OBJECT
    TestDatabase db;
    // A member and not a local of initTestCase, because its address is handed to LibraryDBSync.
    QSqlDatabase host;
    // Holds portas/PORT.INI and the simulated reader's port path; the folder disappears with the
    // test object.
    QTemporaryDir pasta;

    // Opens the screen for a station and hands ownership to the case, so the screen is destroyed
    // when the case ends, also after a failed check. The window must be active because tecla sends
    // its keys to the application's focus widget, which is null without an active window.
    std::unique_ptr<TF_PesagemGancheiraMontagemPallet> abre(const QString& estacao = kDigitada)
    {
        // The variable belongs to the process and survives the case, so it is set on each opening,
        // before the constructor runs.
        qputenv("ClientName", estacao.toUtf8());
        auto tela = std::make_unique<TF_PesagemGancheiraMontagemPallet>();
        tela->show();
        // Only a warning is possible here: the QtTest check macros leave with a plain return,
        // which a function returning a value does not allow.
        if (!QTest::qWaitForWindowActive(tela.get()))
            qWarning("pallet screen not active");
        return tela;
    }
    // Types at the cursor without clearing the field first, then confirms with Return as a reader
    // or operator would. Moving the focus also makes the field that had it lose it.
    static void digita(QWidget* campo, const QString& texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // A key pressed where the focus is, as the operator presses it.
    static void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), key, mods); }
    // The clear is needed because an accepted label stays in the field: after "P21", typing "P3"
    // would otherwise add to the old text.
    static void lePallet(TF_PesagemGancheiraMontagemPallet& t, const QString& etiqueta)
    {
        t.edtPallet->clear();
        digita(t.edtPallet, etiqueta);
    }
    // No clear is needed here, since the screen empties the box field after each code; boxCodes
    // checks that for accepted and refused codes alike.
    static void leCaixa(TF_PesagemGancheiraMontagemPallet& t, const QString& codigo) { digita(t.EdtCodBar, codigo); }
    // Reads the box numbers from the query behind the grid, in row order, without going through
    // the displayed text. A closed query also gives an empty list, so a case that must tell "open
    // but empty" from "closed" checks isActive as well.
    static QStringList caixasDaLista(TF_PesagemGancheiraMontagemPallet& t)
    {
        QStringList out;
        Query* q = t.Q_EnderecamentoPallet;
        if (!q->isActive())
            return out;
        for (int r = 0; r < q->recordCount(); ++r)
            out << q->valueAt(r, q->fieldIndex("NUMERO_CAIXA")).toString();
        return out;
    }
    // "<Pallet> <Tipo>" of each row as the grid shows them.
    static QStringList palletsDaLista(TF_PesagemGancheiraMontagemPallet& t)
    {
        // Goes through the grid's model, so what is compared is the text the operator sees. A row
        // with no pallet gives two empty cells and therefore a single blank, " ".
        QStringList out;
        TDBGridModel* m = t.grdEndPallet->dbModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 0)).toString() + " " + m->data(m->index(r, 2)).toString();
        return out;
    }
    // No transaction is left open on the screen's connection: a transaction's clock stands still.
    static bool semTransacao()
    {
        // In PostgreSQL now() is the start of the transaction and statement_timestamp() the start
        // of the current statement. Outside a transaction the statement is its own transaction and
        // both agree; in one opened a second earlier now() lags by that second and the result is
        // false.
        Query q;
        q.setSql("SELECT now() = statement_timestamp() AS fora");
        q.open();
        return q.field(0).value().toBool();
    }
    // Gives back a single value, which is why the checks fold several rows into one text with
    // string_agg, for instance "101:23,103:23".
    QVariant valor(const QString& sql) { return db.adminValue(sql); }
    void escreveIniPorta(const QString& porta)
    {
        // The folder must be the one initTestCase stores under ports/folder. The cases write the
        // port before they open the screen, which is when the reader is started.
        QSettings ini(pasta.path() + "/portas/PORT.INI", QSettings::IniFormat);
        ini.beginGroup("ComPort3");
        ini.setValue("Port", porta);
        ini.setValue("FlowControl", "None");
        ini.endGroup();
        // Puts the values on disk before the function returns, so the screen finds them when it
        // reads the file.
        ini.sync();
    }

    // A second workstation: confirms an assembly on its own connection in another thread and holds
    // its transaction open while the screen acts here, until the screen waits for one of its locks.
    // Returns the second workstation's error, empty when it committed.
    QString outraEstacaoDuranteTela(const MontagemPallet& montagem, const std::function<void()>& naTela, bool* esperou)
    {
        // Fulfilled once the second workstation has written its rows and still holds them
        // uncommitted. The failed-connection branch fulfils it too, otherwise the test thread
        // would wait for ever.
        std::promise<void> segurando;
        std::atomic<bool> alguemEspera{false};
        // Written by the other thread without a lock; that is sound because this thread reads it
        // only after join.
        QString erroOutra;
        // Fetched before the thread starts, so the lambda uses the finished string and does not
        // call Settings itself.
        const QString senhaPapel = Settings::instance().value("role/zelta_user_password");
        std::thread outra([&] {
            const QString nome = QStringLiteral("estacao2");
            {
                // A Qt SQL connection may be used only in the thread that created it, so both
                // clones are made inside the lambda from the name of the open connection.
                QSqlDatabase sessao = QSqlDatabase::cloneDatabase(QStringLiteral("host"), nome);
                // A second session does the watching, outside the transaction: PostgreSQL refuses
                // further queries in a transaction that has met an error, and the polling has to
                // go on even then.
                QSqlDatabase observador = QSqlDatabase::cloneDatabase(QStringLiteral("host"), nome + "_obs");
                if (sessao.open() && observador.open()) {
                    // A clone copies the connection's parameters and not its session state, so the
                    // role and the company must be set again before the assembly can be written.
                    QSqlQuery prepara(sessao);
                    prepara.prepare("SELECT zelta.habilitar_papel('ZELTA_USER', ?)");
                    prepara.addBindValue(senhaPapel);
                    prepara.exec();
                    prepara.exec("SET ROLE \"ZELTA_USER\"");
                    prepara.exec("SELECT pkg_zelta.set_empresa(1)");
                    // GravaMontagemPallet receives the name, not this object, so the connection
                    // has to be registered under the same name and the session attached before the
                    // call.
                    Connection conexao(nome);
                    conexao.attach(sessao);
                    try {
                        conexao.startTransaction();
                        GravaMontagemPallet(nome, montagem);
                    } catch (const std::exception& e) {
                        // An exception leaving a thread function would end the whole program, so
                        // its text is kept and becomes the return value; the callers compare that
                        // with an empty string.
                        erroOutra = QString::fromUtf8(e.what());
                    }
                    // Reached after success and after an exception. From here on the screen may
                    // act, and the row locks of this transaction are in its way.
                    segurando.set_value();
                    QSqlQuery espera(observador);
                    // Looks up to 600 times with 50 ms between, so it gives up after about 30
                    // seconds. The count takes in each lock request waiting on the server, not
                    // just the screen's, so another busy session there would be taken for the
                    // screen.
                    for (int i = 0; i < 600 && !alguemEspera; ++i) {
                        espera.exec("SELECT count(*) FROM pg_locks WHERE NOT granted");
                        alguemEspera = espera.next() && espera.value(0).toInt() > 0;
                        if (!alguemEspera)
                            QThread::msleep(50);
                    }
                    // Committing releases the row locks, and the statement the screen is blocked
                    // in goes on. If no wait was seen, the commit still happens after the last
                    // round, so the screen is not held up for ever.
                    conexao.commit();
                    conexao.detach();
                } else {
                    erroOutra = QStringLiteral("no connection");
                    segurando.set_value();
                }
                // The sessions are closed while their handles still exist; the inner block then
                // destroys the handles and queries.
                sessao.close();
                observador.close();
            }
            // removeDatabase wants no handle of the connection left in use, hence the block that
            // ends before this line.
            QSqlDatabase::removeDatabase(nome);
            QSqlDatabase::removeDatabase(nome + "_obs");
        });
        // Without this wait the screen could confirm first, and the roles of first and second
        // would be left to chance.
        segurando.get_future().wait();
        // Runs in the GUI thread and blocks there in the database call until the other thread
        // commits, so the order is: other writes, screen waits, other commits, screen is refused.
        naTela();
        // Must come before the results are read and before the captured locals go out of scope.
        outra.join();
        *esperou = alguemEspera;
        return erroOutra;
    }

private slots:
    // Runs once, in a fixed order: the ports folder and the station rows first, then the
    // connection, the global screens, and last the library, which is given the connection after it
    // has been loaded.
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        Settings::instance().set(QStringLiteral("ports/folder"), pasta.path() + "/portas");
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor) VALUES "
                 "(9901, 'PALLET01', 1, 'L'), (9902, 'PALLET02', 1, 'S')");
        // a code of 11 characters whose parameters reach the 12th
        db.admin("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (9901, 11)");
        // Positions count from 1: eight digits from 2 cover characters 2 to 9, three from 10 cover
        // 10 to 12. The code "R0000010100" in boxCodes has 11 characters, so it is matched by
        // length while its factory code lacks the last digit.
        db.admin("INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, "
                 "coluna_relacionada, posicao, qtd_digitos) VALUES (9901, 9901, 'NUMERO_CAIXA', 2, 8), (9902, 9901, 'CODIGO_FABRICA', 10, 3)");
        host = db.host();
        LigaTelasGlobais(Hooks());
        LibraryLoad();
        LibraryDBSync(&host);
    }
    void cleanupTestCase()
    {
        // Undoes initTestCase in reverse: the library is left first, then the global hooks are
        // emptied so that no function set by this test stays behind.
        LibraryExit();
        Hooks() = {};
    }
    // QtTest calls this after each test function and each data row, also after a failure, so the
    // cases may change these rows freely. A case that touches other boxes, pallets or addresses
    // has to extend the statements below. Box 113 goes back to shipped, since boxCodes relies on
    // it.
    void cleanup()
    {
        // each case starts from the demo plant's pallets and boxes
        db.admin("UPDATE zelta_pcp.lote_entrada SET id_pallet = NULL, id_camara = NULL, id_endereco_almoxarifado = NULL, codigo_almoxarifado = 10, "
                 "expedido = CASE WHEN id_lote_entrada = 113 THEN 1 ELSE 0 END WHERE id_lote_entrada BETWEEN 101 AND 114");
        // Also takes back the previous addresses that twoWorkstations and
        // previousAddressIsTheChosenOne give to pallets 22 and 23.
        db.admin("UPDATE zelta_pcp.pallet SET id_endereco_almoxarifado = 101, id_camara = NULL, codigo_almoxarifado = 10, data_alocacao = NULL, "
                 "usuario_alocacao = NULL WHERE id_pallet IN (21, 22, 23)");
        // Address 209 starts out allocated: it is the shared address that must still accept
        // another pallet.
        db.admin("UPDATE zelta_mat.endereco_almoxarifado SET alocado = CASE WHEN id_endereco_almoxarifado = 209 THEN 1 ELSE 0 END "
                 "WHERE id_endereco_almoxarifado IN (101, 207, 208, 209, 210, 211)");
        db.admin("UPDATE zelta_pcp.parametros SET informa_camara_enderecamento = 1 WHERE codigo_empresa = 1");
    }

    // An empty message means the label is accepted. A refused label leaves 0 as the pallet number
    // and an empty field, while an accepted one stays in the field exactly as typed.
    void palletLabels_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<double>("pallet");
        QTest::addColumn<QString>("campo");  // what the pallet box keeps
        QTest::newRow("P and the number") << "P21" << "" << 21.0 << "P21";
        QTest::newRow("E in front is accepted like P") << "E21" << "" << 21.0 << "E21";
        // The number is read without regard to case or blanks, giving 22, but the field keeps the
        // text with its blanks.
        QTest::newRow("lower case, blanks") << " p 22 " << "" << 22.0 << " p 22 ";
        QTest::newRow("another first letter") << "X21" << "Etiqueta fora do Padrão de Pallet!\nA 1° posição deve ser \"P\" e foi lido \"X\"" << 0.0 << "";
        // The message quotes what follows the first letter: "AB" here, and nothing at all for the
        // lone "P" in the next row.
        QTest::newRow("P and letters") << "PAB" << "Etiqueta fora do Padrão de Pallet!\nO N° do Pallet lido \"AB\" deve ser numérico!" << 0.0 << "";
        QTest::newRow("P alone") << "P" << "Etiqueta fora do Padrão de Pallet!\nO N° do Pallet lido \"\" deve ser numérico!" << 0.0 << "";
        QTest::newRow("no such pallet") << "P999" << "Pallet \"999\" não encontrado!" << 0.0 << "";
        QTest::newRow("pallet with boxes") << "P3" << "Operação não permitida! Etiqueta 3 já está montada!" << 0.0 << "";
    }
    void palletLabels()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, mensagem);
        QFETCH(double, pallet);
        QFETCH(QString, campo);
        // Created before the screen, so a message shown while opening would be recorded as well
        // and fail the comparison.
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, etiqueta);
        // Compares the whole list, so an additional message fails the case just as a missing one
        // does.
        QCOMPARE(mensagens.texts(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        QCOMPARE(t->v_id_pallet, pallet);
        QCOMPARE(t->edtPallet->text(), campo);
    }

    // After a refused pallet label no box is taken and nothing can be confirmed.
    void refusedPalletBlocksBoxesAndConfirmation()
    {
        MessageRecorder mensagens;
        auto t = abre();
        // Pallet 21 is accepted and takes box 101; the refused label 3 then clears the pallet,
        // which is why box 103 and the confirmation are both turned down.
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        lePallet(*t, "P3");
        leCaixa(*t, Caixa(103));
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts(), (QStringList{"Operação não permitida! Etiqueta 3 já está montada!",
                                                 "É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!",
                                                 "Deseja realmente Confirmar o processo?", "Pallet não informado!"}));
        // The box read before the refusal stays in the list; only its pallet is gone.
        QCOMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
        // The one box counted is 115, which the demo plant already has on pallet 3. A second one
        // would mean that box 101 had been written although the confirmation was refused.
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet IN (3, 21) AND id_lote_entrada > 100").toInt(), 1);
    }

    // The expected list is what remains after the reading: one box when the code was good, none
    // when it was refused. A refused code must leave no row behind.
    void boxCodes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("lista");
        const QStringList vazia;
        QTest::newRow("a shank box") << Caixa(101) << "" << QStringList{NumeroCaixa(101)};
        // The list still has one row, not two, because the second reading is refused and the first
        // one stays.
        QTest::newRow("read twice") << Caixa(105) << "Etiqueta já Lida neste Pallet!" << QStringList{NumeroCaixa(105)};
        QTest::newRow("length without parameters") << "R1234" << "Etiqueta não localizada!" << vazia;
        // Refused without a message: the length is known, but the factory code would need a 12th
        // character.
        QTest::newRow("one character short of its parameters") << "R0000010100" << "" << vazia;
        QTest::newRow("not a shank label") << "X00000101001021500" << "A etiqueta lida não é uma Etiqueta Garrão!" << vazia;
        QTest::newRow("unknown box") << Caixa(999) << "Etiqueta não localizada!" << vazia;
        QTest::newRow("on another pallet") << Caixa(115) << "Esta Etiqueta pertence ao Pallet \"3\" que já esta montado!" << vazia;
        QTest::newRow("shipped") << Caixa(113) << "Esta etiqueta está expedida no sistema !" << vazia;
        QTest::newRow("cancelled") << Caixa(114) << "Esta etiqueta está cancelada no sistema !" << vazia;
    }
    void boxCodes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, lista);
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        // The extra reading is tied to the row by its name, so the name here and in boxCodes_data
        // must stay the same.
        if (QByteArray(QTest::currentDataTag()) == "read twice")
            leCaixa(*t, codigo);
        leCaixa(*t, codigo);
        QCOMPARE(mensagens.texts(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        QCOMPARE(caixasDaLista(*t), lista);
        // Holds for accepted and refused codes; leCaixa depends on it, since it does not clear the
        // field.
        QVERIFY(t->EdtCodBar->text().isEmpty());
    }

    void boxOfTheSamePallet()
    {
        // the box was put on the pallet after the pallet's label was read
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        // Has to come after the label: with a box already on it, pallet 21 would be refused as
        // assembled and the box would never be tried.
        db.admin("UPDATE zelta_pcp.lote_entrada SET id_pallet = 21 WHERE id_lote_entrada = 107");
        leCaixa(*t, Caixa(107));
        QCOMPARE(mensagens.texts(), QStringList{"Esta Etiqueta já pertence ao Pallet 21!"});
    }

    // Follows one assembly from the label to the tables, then checks that the screen is ready for
    // the next pallet. Up to the confirmation no message may appear.
    void confirmationEndToEnd()
    {
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        for (int lote : {101, 103, 105})
            leCaixa(*t, Caixa(lote));
        // The description beside the field appears once Return has confirmed the number; the
        // address that follows is looked up the same way.
        digita(t->nEdtCamara, "1");
        QCOMPARE(t->lblCamara->text(), QString("CAMARA 01 - RESFRIADOS"));
        digita(t->nEdtEndereco, "207");
        QCOMPARE(t->lblEndereco->text(), QString("CAMARA 01 RUA C POSICAO 01"));
        QCOMPARE(caixasDaLista(*t), (QStringList{NumeroCaixa(101), NumeroCaixa(103), NumeroCaixa(105)}));
        TDBGridModel* m = t->grdEndPallet->dbModel();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Pallet"));
        // The blank at the end is the 33rd character and belongs to the expected text.
        QCOMPARE(m->data(m->index(0, 3)).toString(), QString("MUSCULO TRASEIRO BOVINO (GARRAO) "));  // cut to 33
        QCOMPARE(m->data(m->index(0, 2)).toString(), QString("Normal"));
        // The expected totals come from the tables and not from fixed numbers, so the check
        // survives a change in the demo plant's quantities and weights.
        const double pecas = valor("SELECT sum(quantidade) FROM zelta_pcp.lote_entrada WHERE id_lote_entrada IN (101, 103, 105)").toDouble();
        const double peso = valor("SELECT sum(peso) FROM zelta_pcp.lote_entrada WHERE id_lote_entrada IN (101, 103, 105)").toDouble();
        // The expectation is formatted by FormataNumero as well, so the comparison does not depend
        // on which separators it produces.
        QCOMPARE(m->textoRodape(4), FormataNumero(pecas, ",0"));
        QCOMPARE(m->textoRodape(5), FormataNumero(peso, ",0.000"));
        QVERIFY(mensagens.messages.isEmpty());
        // The F5 below is sent to the widget with the focus, so this also shows that the key works
        // from the grid.
        t->grdEndPallet->setFocus();
        SaveScreen(t.get(), "montagem_pallet");

        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts(), (QStringList{"Deseja realmente Confirmar o processo?", "Processo de Entrada Concluído!"}));
        QCOMPARE(mensagens.messages[1].title, QString(".:: Informação ::."));
        // Each part reads box, chamber, address: "101:1:207" is box 101 in chamber 1 at address
        // 207. All three boxes must have followed the pallet.
        QCOMPARE(valor("SELECT string_agg(id_lote_entrada || ':' || id_camara || ':' || id_endereco_almoxarifado, ',' ORDER BY id_lote_entrada) "
                       "FROM zelta_pcp.lote_entrada WHERE id_pallet = 21").toString(),
                 QString("101:1:207,103:1:207,105:1:207"));
        QCOMPARE(valor("SELECT id_endereco_almoxarifado || ':' || id_camara || ':' || (data_alocacao IS NOT NULL) FROM zelta_pcp.pallet WHERE id_pallet = 21")
                     .toString(),
                 QString("207:1:true"));
        // The chosen address becomes occupied, while 101, where the pallet stood before, ends up
        // free.
        QCOMPARE(valor("SELECT alocado FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 207").toInt(), 1);
        QCOMPARE(valor("SELECT alocado FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 101").toInt(), 0);
        QVERIFY(caixasDaLista(*t).isEmpty());
        // The list was reopened without rows, not just closed; caixasDaLista alone could not tell
        // the two apart.
        QVERIFY(t->Q_EnderecamentoPallet->isActive());
        QVERIFY(t->edtPallet->text().isEmpty());
        QVERIFY(semTransacao());

        // the pallet just assembled takes no more boxes: the next box waits for a pallet label
        QCOMPARE(t->v_id_pallet, 0.0);
        mensagens.clear();
        // Box 107 is itself valid, so the refusal can come only from the missing pallet.
        leCaixa(*t, Caixa(107));
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts(), (QStringList{"É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!",
                                                 "Deseja realmente Confirmar o processo?", "Pallet não informado!"}));
        QVERIFY(caixasDaLista(*t).isEmpty());
        QVERIFY(valor("SELECT id_pallet FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 107").isNull());
    }

    // Boxes go to the pallet of the last accepted label, and the list says so on every row: none
    // after a refused label, the new one after another label.
    void listShowsThePalletTheBoxesGoTo()
    {
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        leCaixa(*t, Caixa(103));
        QCOMPARE(palletsDaLista(*t), (QStringList{"21 Normal", "21 Normal"}));
        // The refused label must not empty the list. Both rows stay but lose pallet number and
        // type, so the operator sees that the boxes currently go nowhere.
        lePallet(*t, "P3");
        QCOMPARE(mensagens.texts(), QStringList{"Operação não permitida! Etiqueta 3 já está montada!"});
        QCOMPARE(palletsDaLista(*t), (QStringList{" ", " "}));
        // The same two rows now take number and type from pallet 23. Boxes read under 21 are
        // therefore written to 23, which the query at the end confirms.
        lePallet(*t, "P23");
        QCOMPARE(palletsDaLista(*t), (QStringList{"23 Misto", "23 Misto"}));
        t->nEdtCamara->setValue(2);
        t->nEdtEndereco->setValue(211);
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts().last(), QString("Processo de Entrada Concluído!"));
        QCOMPARE(valor("SELECT string_agg(id_lote_entrada || ':' || id_pallet, ',' ORDER BY id_lote_entrada) FROM zelta_pcp.lote_entrada "
                       "WHERE id_lote_entrada IN (101, 103)").toString(),
                 QString("101:23,103:23"));
    }

    // The server refuses the third box: nothing stays written, the composed message reaches the
    // error screen, and the screen keeps the list and the fields.
    void serverRefusesTheThirdBox()
    {
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P22");
        for (int lote : {102, 104, 106})
            leCaixa(*t, Caixa(lote));
        digita(t->nEdtCamara, "1");
        digita(t->nEdtEndereco, "208");
        // Done after the box is in the list, so the screen's own check at reading time has passed
        // and the refusal has to come from the confirmation.
        db.admin("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 106");  // shipped meanwhile
        // Drops whatever came up while reading, so that the two messages counted next are the
        // question and the error.
        mensagens.clear();
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts().size(), 2);
        QCOMPARE(mensagens.texts()[1], QString("Etiqueta 00000106001 já expedida!\nProblemas na inserção da Etiqueta.\nProcesso Cancelado!\n"
                                               "Operação cancelada!"));
        // Boxes 102 and 104 were in order and still must not be written: the assembly stands or
        // falls as a whole. The next two checks say the same for the pallet, still at 101 and not
        // allocated, and for address 208, still free.
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 22").toInt(), 0);
        QCOMPARE(valor("SELECT (data_alocacao IS NULL) || ':' || id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = 22").toString(),
                 QString("true:101"));
        QCOMPARE(valor("SELECT alocado FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 208").toInt(), 0);
        // List, label and address stay, so the operator does not have to read everything again.
        QCOMPARE(caixasDaLista(*t), (QStringList{NumeroCaixa(102), NumeroCaixa(104), NumeroCaixa(106)}));
        QCOMPARE(t->edtPallet->text(), QString("P22"));
        QCOMPARE(t->nEdtEndereco->Value(), 208.0);
        QVERIFY(semTransacao());
    }

    // Being allocated blocks a unique address, but a shared one takes further pallets. The two
    // last rows give the same message for different reasons: 207 lies in chamber 1 and not 2, and
    // 206 is inactive.
    void addresses_data()
    {
        QTest::addColumn<int>("camara");
        QTest::addColumn<int>("endereco");
        QTest::addColumn<QString>("mensagem");  // empty: confirmed
        QTest::newRow("unique, allocated") << 1 << 201 << "Endereço informado já alocado!";
        QTest::newRow("shared, allocated") << 1 << 209 << "";
        QTest::newRow("shared, free") << 2 << 211 << "";
        QTest::newRow("no chamber") << 0 << 207 << "Necessário informar a Câmara!";
        QTest::newRow("of another chamber") << 2 << 207 << "Endereço não encontrado ou não disponível!";
        QTest::newRow("inactive") << 2 << 206 << "Endereço não encontrado ou não disponível!";
    }
    void addresses()
    {
        QFETCH(int, camara);
        QFETCH(int, endereco);
        QFETCH(QString, mensagem);
        auto t = abre();
        MessageRecorder mensagens;
        lePallet(*t, "P23");
        leCaixa(*t, Caixa(109));
        // Set directly and not typed, so no Return is pressed in these fields. The exact message
        // list then shows that the refusal follows the question of the confirmation.
        t->nEdtCamara->setValue(camara);
        t->nEdtEndereco->setValue(endereco);
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts(), (QStringList{"Deseja realmente Confirmar o processo?",
                                                 mensagem.isEmpty() ? QString("Processo de Entrada Concluído!") : mensagem}));
        // A refused address leaves the box without a pallet; an accepted one puts exactly this box
        // on it.
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 23").toInt(), mensagem.isEmpty() ? 1 : 0);
    }

    // A pallet whose previous address is the chosen one: the unique address stays occupied.
    void previousAddressIsTheChosenOne()
    {
        // With 210 as old and new address, confirming both occupies it and leaves it. If leaving
        // came last, the flag would end at 0 with a pallet standing there; the check at the end
        // wants 1, and cleanup had set it to 0.
        db.admin("UPDATE zelta_pcp.pallet SET id_endereco_almoxarifado = 210 WHERE id_pallet = 23");
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P23");
        leCaixa(*t, Caixa(109));
        t->nEdtCamara->setValue(2);
        t->nEdtEndereco->setValue(210);
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts().last(), QString("Processo de Entrada Concluído!"));
        QCOMPARE(valor("SELECT alocado FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 210").toInt(), 1);
    }

    // The production parameters say the chamber follows from the address.
    void chamberFollowsTheAddress()
    {
        // Changed before the screen is opened, since the chamber panel is expected to be hidden
        // from the start.
        db.admin("UPDATE zelta_pcp.parametros SET informa_camara_enderecamento = 0 WHERE codigo_empresa = 1");
        MessageRecorder mensagens;
        auto t = abre();
        QVERIFY(!t->pnlCamara->isVisible());
        t->edtPallet->setFocus();
        // F4 normally goes to the chamber field; with the panel hidden the focus must stay where
        // it is.
        tecla(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), t->edtPallet);
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(111));
        digita(t->nEdtEndereco, "210");
        // Nothing was entered for the chamber: 2 comes from address 210, and the same value is
        // later stored with the box.
        QCOMPARE(t->nEdtCamara->Value(), 2.0);
        QCOMPARE(t->lblEndereco->text(), QString("CAMARA 02 RUA C POSICAO 01"));
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts().last(), QString("Processo de Entrada Concluído!"));
        QCOMPARE(valor("SELECT id_camara FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 111").toInt(), 2);
    }

    // Function keys move between the fields; F3 opens the lookups.
    void keysAndLookups()
    {
        MessageRecorder mensagens;
        auto t = abre();
        QCOMPARE(QApplication::focusWidget(), t->edtPallet);
        tecla(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), t->nEdtEndereco);
        tecla(Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), t->EdtCodBar);
        tecla(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), t->nEdtCamara);
        tecla(Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), t->edtPallet);

        // the chamber lookup: a word search for "congel" picks chamber 2 at once
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(F_PesquisaGlobal5->isVisible());
            F_PesquisaGlobal5->ComboBox1->setCurrentIndex(1);
            F_PesquisaGlobal5->ComboBox2->setCurrentIndex(2);  // Contendo
            F_PesquisaGlobal5->Word_Search->setText("congel");
            QTest::mouseClick(F_PesquisaGlobal5->B_Localiza, Qt::LeftButton);
        });
        t->nEdtCamara->setFocus();
        QTest::keyClick(t->nEdtCamara, Qt::Key_F3);
        QCOMPARE(t->nEdtCamara->Value(), 2.0);
        QCOMPARE(t->lblCamara->text(), QString("CAMARA 02 - CONGELADOS"));
        // the first free or shared address of the chamber, by description
        QCOMPARE(t->lblEndereco->text(), QString("CAMARA 02 BLOCADO 01 (COMPARTILHADO)"));
        QCOMPARE(t->nEdtEndereco->Value(), 211.0);

        // the address lookup lists the chamber's free and shared addresses only
        QStringList listados;
        // The lookup took the activation, and without an active window the focus and key helpers
        // have nothing to act on.
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        t->nEdtEndereco->setFocus();
        QTimer::singleShot(0, this, [&listados] {
            QTRY_VERIFY(F_PesquisaGlobal5->isVisible());
            Query* q = F_PesquisaGlobal5->Query;
            // Collects the whole result before a row is picked, because the query belongs to the
            // lookup and the list is compared only after it has closed.
            for (int r = 0; r < q->recordCount(); ++r)
                listados << q->valueAt(r, 0).toString();
            q->locate(q->fieldNames().at(0), 210);
            QTest::mouseClick(F_PesquisaGlobal5->B_OK, Qt::LeftButton);
        });
        QTest::keyClick(t->nEdtEndereco, Qt::Key_F3);
        // The lookup's own row order does not matter here; sorting as text is enough because the
        // three numbers have the same length.
        listados.sort();
        QCOMPARE(listados, (QStringList{"205", "210", "211"}));  // 205 is blocked: the server refuses it
        QCOMPARE(t->nEdtEndereco->Value(), 210.0);
        QCOMPARE(t->lblEndereco->text(), QString("CAMARA 02 RUA C POSICAO 01"));

        // an unknown chamber
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        digita(t->nEdtCamara, "77");
        // The recorder has been running since the start, so this also proves that the keys and
        // both lookups gave no message.
        QCOMPARE(mensagens.texts(), QStringList{"Câmara Inexistente"});
        QVERIFY(t->lblCamara->text() != "");  // the previous description stays

        // F1 closes the screen, so it has to be the last key of the case.
        tecla(Qt::Key_F1);
        QVERIFY(!t->isVisible());
    }

    // The serial reader: packets end with CR LF, a packet beginning with P is a pallet label, any
    // other a box label; the box field is read-only; typed codes and the port settings dialog.
    void serialReader()
    {
        PtyTeste leitor;
        QVERIFY(!leitor.caminho().isEmpty());
        // The port must be in the file before the screen opens, because the reader is started from
        // it at that moment.
        escreveIniPorta(leitor.caminho());
        MessageRecorder mensagens;
        auto t = abre(kSerial);
        QVERIFY(t->ComPort3->ativo());
        QVERIFY(t->EdtCodBar->isReadOnly());
        QVERIFY(t->B_CodBarManual->isVisible());
        QVERIFY(t->SpeedButton3->isVisible());

        // The label arrives in two pieces and must be joined: nothing may be handled before CR LF
        // has come, and then it is "P21" and not "P2".
        leitor.escrever("P2");
        leitor.escrever("1\r\n");
        QTRY_COMPARE(t->v_id_pallet, 21.0);
        QCOMPARE(t->edtPallet->text(), QString("P21"));
        leitor.escrever(Caixa(101).toLatin1() + "\r\n");
        // Data from the port arrives through the event loop, so the check is repeated for a while
        // instead of being made once.
        QTRY_COMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
        // a packet beginning with E goes to the box field, where it is not a shank label
        leitor.escrever("E21\r\n");
        QTRY_COMPARE(mensagens.texts(), QStringList{"A etiqueta lida não é uma Etiqueta Garrão!"});

        // typed through the button and through Ctrl+Shift+E
        MessageService::Presenter anterior = MessageService::setPresenter([&](const Message& m) {
            mensagens.messages << m;
            return Preenche(m, "Texto", m.title == "Código de Barras - Manual" ? Caixa(103) : Caixa(105));
        });
        QTest::mouseClick(t->B_CodBarManual, Qt::LeftButton);
        tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        MessageService::setPresenter(anterior);
        QCOMPARE(caixasDaLista(*t), (QStringList{NumeroCaixa(101), NumeroCaixa(103), NumeroCaixa(105)}));

        // F8: the port's settings, stored in PORT.INI, and the port opened again
        PtyTeste outro;
        anterior = MessageService::setPresenter([&](const Message& m) { return Preenche(m, "Porta", outro.caminho()); });
        tecla(Qt::Key_F8);
        MessageService::setPresenter(anterior);
        QCOMPARE(t->ComPort3->porta(), outro.caminho());
        QVERIFY(t->ComPort3->ativo());
        QCOMPARE(QSettings(pasta.path() + "/portas/PORT.INI", QSettings::IniFormat).value("ComPort3/Port").toString(), outro.caminho());
        // Sent through the new port: the fourth row proves that the reader really moved there and
        // that the list survived the change.
        outro.escrever(Caixa(107).toLatin1() + "\r\n");
        QTRY_COMPARE(caixasDaLista(*t).size(), 4);
        t->close();
        QVERIFY(!t->ComPort3->ativo());
    }

    // After a box the server refused, NUL characters from the reader are discarded until the next
    // packet has been handled.
    void readerDiscardsNulsAfterARefusedBox()
    {
        PtyTeste leitor;
        escreveIniPorta(leitor.caminho());
        MessageRecorder mensagens;
        auto t = abre(kSerial);
        leitor.escrever("P22\r\n");
        QTRY_COMPARE(t->v_id_pallet, 22.0);
        leitor.escrever(Caixa(102).toLatin1() + "\r\n");
        QTRY_COMPARE(caixasDaLista(*t).size(), 1);
        t->nEdtCamara->setValue(1);
        t->nEdtEndereco->setValue(208);
        db.admin("UPDATE zelta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 102");
        tecla(Qt::Key_F5);
        // The question and the refusal. The refused box is what starts the discarding, so the next
        // text is sent only after this point.
        QCOMPARE(mensagens.texts().size(), 2);
        // The lengths are given because a QByteArray built from a plain literal would end at the
        // first NUL. The second literal is split since "\01" would be read as one octal character
        // and not as NUL followed by "1". Without the NULs the text is "P21" and CR LF.
        leitor.escrever(QByteArray("\0P2", 3) + QByteArray("\0" "1\r\n", 4));
        QTRY_COMPARE(t->v_id_pallet, 21.0);
        QCOMPARE(t->edtPallet->text(), QString("P21"));
        // the packet's handling ended the discarding: a NUL now reaches the label
        leitor.escrever(QByteArray("\0P23\r\n", 7));
        QTRY_COMPARE(mensagens.texts().size(), 3);
        QCOMPARE(mensagens.texts().last(), QString("A etiqueta lida não é uma Etiqueta Garrão!"));
    }

    // Every complete code the reader sends is handled: two in one piece of text, one right behind
    // a refused one, one sent while a message is shown, and one still arriving when the code before
    // it has been handled.
    void readerKeepsEveryCode_data()
    {
        QTest::addColumn<QByteArray>("lido");     // sent at once
        QTest::addColumn<QByteArray>("durante");  // sent while the first message is shown
        QTest::addColumn<QByteArray>("depois");   // sent once the first text has been handled
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("lista");
        const QByteArray p21 = "P21\r\n";
        auto caixa = [](int lote) { return Caixa(lote).toLatin1() + "\r\n"; };
        const QStringList nenhuma;
        const QStringList naoLocalizada{"Etiqueta não localizada!"};
        QTest::newRow("pallet and box in one read") << p21 + caixa(101) << QByteArray() << QByteArray() << nenhuma << QStringList{NumeroCaixa(101)};
        QTest::newRow("two boxes in one read") << p21 + caixa(101) + caixa(103) << QByteArray() << QByteArray() << nenhuma
                                               << QStringList{NumeroCaixa(101), NumeroCaixa(103)};
        QTest::newRow("right behind a refused box") << p21 + caixa(999) + caixa(101) << QByteArray() << QByteArray() << naoLocalizada
                                                    << QStringList{NumeroCaixa(101)};
        QTest::newRow("while a message is shown") << p21 + caixa(999) << caixa(103) << QByteArray() << naoLocalizada << QStringList{NumeroCaixa(103)};
        // Cut after seven characters: "R000001" comes right behind the pallet label, and
        // "01001021500" with CR LF follows later. The piece must be kept while the label before it
        // is handled.
        QTest::newRow("a box still arriving") << p21 + caixa(101).left(7) << QByteArray() << caixa(101).mid(7) << nenhuma
                                              << QStringList{NumeroCaixa(101)};
    }
    void readerKeepsEveryCode()
    {
        QFETCH(QByteArray, lido);
        QFETCH(QByteArray, durante);
        QFETCH(QByteArray, depois);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, lista);
        PtyTeste leitor;
        escreveIniPorta(leitor.caminho());
        MessageRecorder gravador;
        auto t = abre(kSerial);
        QVERIFY(t->ComPort3->ativo());
        // The additional scan is sent at the first message only; a later message would otherwise
        // send it again.
        bool enviado = false;
        const MessageService::Presenter anterior = MessageService::setPresenter([&](const Message& m) {
            gravador.messages << m;
            if (!durante.isEmpty() && !enviado) {
                // the scan reaches the port while the operator reads the message
                enviado = true;
                leitor.escrever(durante);
                // Keeps the message open until the bytes have reached the port. Returning earlier
                // would turn this into an ordinary scan after the message.
                t->ComPort3->aguardarDados(10000);
            }
            return 0;
        });
        leitor.escrever(lido);
        // The pallet number shows that the label at the front of the first text has been handled,
        // which is the moment for the remaining piece.
        QTRY_COMPARE(t->v_id_pallet, 21.0);
        if (!depois.isEmpty())
            leitor.escrever(depois);
        QTRY_COMPARE(caixasDaLista(*t), lista);
        // The lambda refers to locals of this function, so it must not stay installed beyond them.
        MessageService::setPresenter(anterior);
        QCOMPARE(gravador.texts(), mensagens);
    }

    // An unplugged reader is reported once and comes back by itself; labels are read again.
    void readerUnpluggedComesBack()
    {
        // A path of its own choosing, named both to the simulator and in PORT.INI, so the screen
        // looks for the reader in the same place when it comes back.
        const QString link = pasta.path() + "/leitor-montagem";
        // The ending is passed as the visible characters \r\n, not as control characters. The
        // labels below are therefore given without an ending of their own.
        SimuladorTeste simulador(QStringLiteral(SIMULADOR_LEITOR), {"--pty", link, "--inicio", "", "--fim", "\\r\\n"});
        QVERIFY(simulador.iniciado());
        escreveIniPorta(link);
        MessageRecorder mensagens;
        auto t = abre(kSerial);
        // Shortens the pause between attempts so that the return falls within the time the
        // repeated checks wait.
        t->ligacaoLeitor->setIntervaloReconexao(100);
        QCOMPARE(t->ligacaoLeitor->estado(), LigacaoDispositivo::Estado::Ligada);
        QVERIFY(t->EdtCodBar->isReadOnly());
        QCOMPARE(simulador.comando("P21"), QString("ok"));
        QTRY_COMPARE(t->v_id_pallet, 21.0);

        QCOMPARE(simulador.comando("cair"), QString("ok"));
        QTRY_COMPARE(t->ligacaoLeitor->estado(), LigacaoDispositivo::Estado::Reconectando);
        // One message for the loss. The same count near the end shows that neither the attempts
        // nor the return add another.
        QCOMPARE(mensagens.messages.size(), 1);
        QVERIFY2(mensagens.messages.at(0).text.startsWith("A comunicação com o leitor de etiquetas foi perdida"),
                 qPrintable(mensagens.messages.at(0).text));
        // While the reader is away the operator can type codes; the field is locked again as soon
        // as the link is back.
        QVERIFY(!t->EdtCodBar->isReadOnly());  // typed codes meanwhile

        QCOMPARE(simulador.comando("voltar"), QString("ok"));
        QTRY_COMPARE(t->ligacaoLeitor->estado(), LigacaoDispositivo::Estado::Ligada);
        QVERIFY(t->EdtCodBar->isReadOnly());
        QCOMPARE(simulador.comando(Caixa(101).toLatin1()), QString("ok"));
        QTRY_COMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
        QCOMPARE(mensagens.messages.size(), 1);
        t->close();
        // Closing is an intended end, so the link must be stopped and not go on trying to
        // reconnect.
        QCOMPARE(t->ligacaoLeitor->estado(), LigacaoDispositivo::Estado::Parada);
    }

    // A port that cannot be opened must not stop the work: the operator is told once, the box
    // field stays open for typing, and pallet and box are accepted from the keyboard as usual.
    void readerPortThatCannotOpen()
    {
        escreveIniPorta("/nonexistent/leitor");
        MessageRecorder mensagens;
        auto t = abre(kSerial);
        QCOMPARE(mensagens.texts(), QStringList{"Não foi possível iniciar o leitor na porta: /nonexistent/leitor"});
        QVERIFY(!t->EdtCodBar->isReadOnly());
        QVERIFY(t->B_CodBarManual->isVisible());
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        QCOMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
    }

    // Two workstations at once: the second confirms on its own connection and holds its
    // transaction open while the screen confirms; the screen waits for it, then is refused.
    void twoWorkstations_data()
    {
        QTest::addColumn<double>("palletOutra");
        QTest::addColumn<double>("enderecoOutra");
        QTest::addColumn<double>("loteOutra");
        QTest::addColumn<QString>("mensagem");
        // The screen always assembles box 101 on pallet 21 at address 207. Here the other
        // workstation uses pallet 22 at 208, so box 101 is the one thing both want.
        QTest::newRow("the same box") << 22.0 << 208.0 << 101.0 << "Etiqueta 00000101001 já pertence ao pallet 22!\nProblemas na inserção da Etiqueta.\n"
                                                                "Processo Cancelado!\nOperação cancelada!";
        // The other way round: box 102 and pallet 22 are its own, and the two meet at address 207.
        QTest::newRow("the same unique address") << 22.0 << 207.0 << 102.0 << "Endereço já ocupado por outro pallet!\nOperação cancelada!";
    }
    void twoWorkstations()
    {
        QFETCH(double, palletOutra);
        QFETCH(double, enderecoOutra);
        QFETCH(double, loteOutra);
        QFETCH(QString, mensagem);
        // the two pallets wait at different addresses, so the screen meets the other workstation
        // only at the box or the address in question
        db.admin("UPDATE zelta_pcp.pallet SET id_endereco_almoxarifado = 102 WHERE id_pallet = 22");
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        digita(t->nEdtCamara, "1");
        digita(t->nEdtEndereco, "207");
        bool esperou = false;
        // The values in the first braces are the other assembly: pallet, address, chamber 1 and
        // its single box. F5 is pressed only when that assembly is written but not committed, and
        // the empty text means that it was committed without error.
        QCOMPARE(outraEstacaoDuranteTela({palletOutra, enderecoOutra, QVariant(1.0), {loteOutra}, {}, kEsperaBloqueioMs}, [] { tecla(Qt::Key_F5); }, &esperou),
                 QString());
        // Without a seen wait the case would show two confirmations one after the other, not two
        // at once.
        QVERIFY(esperou);
        QCOMPARE(mensagens.texts(), (QStringList{"Deseja realmente Confirmar o processo?", mensagem}));
        // the other workstation's assembly stands, the screen's is wholly undone
        QCOMPARE(valor("SELECT string_agg(id_lote_entrada::text, ',') FROM zelta_pcp.lote_entrada WHERE id_pallet IN (21, 22)").toString(),
                 QString::number(loteOutra));
        // Only the other workstation's pallet may be allocated, and address 207 may have a pallet
        // only in the row where that workstation chose it.
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.pallet WHERE data_alocacao IS NOT NULL AND id_pallet IN (21, 22)").toInt(), 1);
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.pallet WHERE id_endereco_almoxarifado = 207 AND data_alocacao IS NOT NULL").toInt(),
                 enderecoOutra == 207 ? 1 : 0);
        // The refused boxes stay on the screen, ready for another attempt.
        QCOMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
    }

    // The same pallet assembled on two workstations: the later one waits for the first, finds the
    // pallet assembled and is refused as its label would be now; the first one's assembly stands.
    void samePalletOnTwoWorkstations()
    {
        MessageRecorder mensagens;
        auto t = abre();
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        digita(t->nEdtCamara, "1");
        digita(t->nEdtEndereco, "207");
        bool esperou = false;
        // Both use pallet 21, but the other takes box 102 to 208 while the screen has box 101 for
        // 207, so the pallet is the only thing they share.
        QCOMPARE(outraEstacaoDuranteTela({21, 208, QVariant(1.0), {102}, {}, kEsperaBloqueioMs}, [] { tecla(Qt::Key_F5); }, &esperou), QString());
        QVERIFY(esperou);
        QCOMPARE(mensagens.texts(), (QStringList{"Deseja realmente Confirmar o processo?", "Operação não permitida! Etiqueta 21 já está montada!"}));
        QCOMPARE(valor("SELECT string_agg(id_lote_entrada || ':' || id_endereco_almoxarifado, ',' ORDER BY id_lote_entrada) "
                       "FROM zelta_pcp.lote_entrada WHERE id_pallet = 21").toString(),
                 QString("102:208"));
        QCOMPARE(valor("SELECT id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = 21").toInt(), 208);
        // The refused attempt must not leave 207 occupied; 208 belongs to the assembly that
        // stands.
        QCOMPARE(valor("SELECT string_agg(id_endereco_almoxarifado || ':' || alocado, ',' ORDER BY id_endereco_almoxarifado) FROM zelta_mat.endereco_almoxarifado "
                       "WHERE id_endereco_almoxarifado IN (207, 208)").toString(),
                 QString("207:0,208:1"));
        // The label is no longer good for an assembly, so the pallet is cleared, while the box
        // already read stays for the next label.
        QCOMPARE(t->v_id_pallet, 0.0);
        QVERIFY(t->edtPallet->text().isEmpty());
        QCOMPARE(caixasDaLista(*t), QStringList{NumeroCaixa(101)});
        QVERIFY(semTransacao());
    }

    // A row the confirmation needs is held by another workstation's open transaction: the wait is
    // bounded, the operator is told, nothing is written.
    void recordHeldByAnotherWorkstation_data()
    {
        // Each statement locks one of the three kinds of row the confirmation needs. FOR UPDATE
        // keeps the row from being changed or locked for update elsewhere until the transaction
        // ends.
        QTest::addColumn<QString>("bloqueio");
        QTest::newRow("the pallet") << "SELECT 1 FROM zelta_pcp.pallet WHERE id_pallet = 21 FOR UPDATE";
        QTest::newRow("the address") << "SELECT 1 FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 207 FOR UPDATE";
        QTest::newRow("a box") << "SELECT 1 FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 103 FOR UPDATE";
    }
    void recordHeldByAnotherWorkstation()
    {
        QFETCH(QString, bloqueio);
        // the other workstation's session, its transaction open until the end of the case
        struct Outra {
            // The connection and its clean-up are tied to one object, because a failed check
            // leaves the function at once. It is declared before the screen and so destroyed after
            // it: the row stays locked as long as the screen exists.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(QStringLiteral("host"), QStringLiteral("bloqueio"));
            ~Outra()
            {
                // The temporary query is gone at the end of this statement, before the connection
                // is closed.
                QSqlQuery(db).exec("ROLLBACK");
                db.close();
                // Drops the last handle, so that the connection can be removed by name on the next
                // line.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("bloqueio"));
            }
        } outra;
        QVERIFY(outra.db.open());
        {
            QSqlQuery q(outra.db);
            // should the screen wait for ever, the server ends this session and the test fails
            QVERIFY(q.exec("SET idle_in_transaction_session_timeout = '60s'"));
            EnableApplicationRole(outra.db);
            // The transaction stays open on purpose; the destructor above ends it.
            QVERIFY(q.exec("BEGIN"));
            QVERIFY2(q.exec(bloqueio), qPrintable(q.lastError().text()));
        }
        MessageRecorder mensagens;
        auto t = abre();
        // Shortens the wait from its usual length so the case ends quickly. It must be set before
        // F5, and it must stay far below the 60 seconds after which the server ends the other
        // session.
        t->esperaBloqueioMs = 200;
        lePallet(*t, "P21");
        leCaixa(*t, Caixa(101));
        leCaixa(*t, Caixa(103));
        digita(t->nEdtCamara, "1");
        digita(t->nEdtEndereco, "207");
        tecla(Qt::Key_F5);
        QCOMPARE(mensagens.texts(), (QStringList{"Deseja realmente Confirmar o processo?",
                                                 "O registro está em uso por outra estação de trabalho. Tente novamente.\nOperação cancelada!"}));
        // Nothing may be left from the steps that came before the blocked one: no box on the
        // pallet, the pallet still at 101, address 207 still free.
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 21").toInt(), 0);
        QCOMPARE(valor("SELECT (data_alocacao IS NULL) || ':' || id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = 21").toString(),
                 QString("true:101"));
        QCOMPARE(valor("SELECT alocado FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 207").toInt(), 0);
        QCOMPARE(caixasDaLista(*t), (QStringList{NumeroCaixa(101), NumeroCaixa(103)}));
        QVERIFY(semTransacao());
    }

    // The launcher's "&Montar Gancheira" opens the screen modally and frees it when it closes.
    void openedByTheLauncher()
    {
        // The launcher creates the screen itself, so abre is not used and the station has to be
        // set here.
        qputenv("ClientName", kDigitada.toUtf8());
        LigaMontagemPallet();
        MessageRecorder mensagens;
        TF_PesagemGancheira lancador;
        lancador.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lancador));
        // Becomes null by itself when the screen is deleted, which is how the case can tell a
        // freed screen from a hidden one.
        QPointer<TF_PesagemGancheiraMontagemPallet> aberta;
        bool modal = false;
        // The click on the button does not return while the modal screen is open, so the look at
        // it and the Escape that closes it are queued first.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY((aberta = lancador.findChild<TF_PesagemGancheiraMontagemPallet*>()) && aberta->isVisible());
            // Noted in a variable and checked after the click, once the screen is already gone.
            modal = aberta->isModal() && QApplication::activeModalWidget() == aberta;
            QTest::keyClick(aberta, Qt::Key_Escape);
        });
        QTest::mouseClick(lancador.btnMontarGancheira, Qt::LeftButton);
        QVERIFY(modal);
        QVERIFY(!aberta);  // freed when it closed
        // The table of screens is static, so the entry made by LigaMontagemPallet is emptied for
        // whatever runs afterwards.
        TF_PesagemGancheira::telas().montagemPallet = {};
    }
};

// Supplies main with the application object the widgets need. The class is declared in a source
// file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestMontagemPallet)
#include "tst_montagempallet.moc"
