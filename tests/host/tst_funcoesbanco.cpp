// The shared database and workstation routines, each with its failures.
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "NumEdit.h"
#include "TestSupport.h"

#include <QtTest>
#include <QtWidgets>

#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

// Calls the shared routines against a test database and compares what they return, or the text of
// the error they raise, with fixed expectations. One Connection named kDataBase is attached before
// the first test and released after the last, and every test works on that same database. Order
// therefore matters: a test that empties a table others read fills it again, and rows added for
// one test use ids of their own. Failures are read through expectError, which turns an AppError
// into its message so that it can be compared like a normal result.
class TestFuncoesBanco : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after db, so it is destroyed before the database even when cleanupTestCase has not
    // reset it.
    std::unique_ptr<Connection> conn;
    // Filled by terminalName_data and read by terminalName; QtTest runs the data function before
    // the first row of its test.
    QString machineName_;

    static QString expectError(const std::function<void()>& f)
    {
        // Only AppError is caught; another kind of exception leaves the helper and fails the test.
        // When nothing is thrown the fixed text comes back, so a comparison with an expected
        // message fails and shows why.
        try {
            f();
        } catch (const AppError& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
    }
    void cleanupTestCase() { conn.reset(); }

    void companyUserAndClock()
    {
        QCOMPARE(EmpresaAtual(), QVariant(1));
        QCOMPARE(NomeEmpresa(1), QString("FRIGORIFICO BOM CORTE LTDA"));
        // Zero and negative codes both mean all companies, while a positive code that no company
        // has gives an empty name.
        QCOMPARE(NomeEmpresa(0), QString("<Todas>"));
        QCOMPARE(NomeEmpresa(-5), QString("<Todas>"));
        QCOMPARE(NomeEmpresa(987654), QString());
        QCOMPARE(UsuarioBanco(), QString("ZELTA"));
        const QDateTime server = DataHoraServidor();
        QVERIFY(server.isValid());
        // The two clocks are read at different moments and perhaps on different machines, so a gap
        // of less than 60 seconds in either direction is accepted.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void sequences()
    {
        // The sequence may already have been used, so only the step is checked: whatever number
        // comes first, the next call must give one more. The two spellings also show that blanks
        // around the name and its letter case make no difference.
        const double first = ProximoSequencial("  ZELTA_PCP.SQ_PALLET ");
        QCOMPARE(ProximoSequencial("zelta_pcp.sq_pallet"), first + 1);
        // The name appears in the message without its outer blanks. An empty name therefore leaves
        // two spaces in a row between the words, as the next cases expect.
        QCOMPARE(expectError([] { ProximoSequencial(" ZELTA_PCP.SQ_NADA  "); }), QString("Sequence ZELTA_PCP.SQ_NADA não existe!"));
        // no name at all is an unknown sequence too
        QCOMPARE(expectError([] { ProximoSequencial(""); }), QString("Sequence  não existe!"));
        QCOMPARE(expectError([] { ProximoSequencial("   "); }), QString("Sequence  não existe!"));
        // a name that tries to be more than a name is just an unknown sequence
        QCOMPARE(expectError([] { ProximoSequencial("x'); drop table zelta.config_zelta; --"); }),
                 QString("Sequence x'); drop table zelta.config_zelta; -- não existe!"));
        // Reading the configuration after the refused names shows that its table still exists and
        // still holds its row.
        QCOMPARE(LeConfiguracao("VERSAO_CONTROLE_ESTOQUE").toInt(), 2);
    }

    void configurationAndLookupRefuseNonIdentifiers()
    {
        // Column, table and key column are checked separately, and each refusal says which kind of
        // name was wrong. Only the start of the message is compared, so the rest of its wording
        // may change freely.
        QVERIFY(expectError([] { LeConfiguracao("1; delete from zelta.config_zelta"); }).startsWith("Nome de coluna inválido"));
        QVERIFY(expectError([] { BuscaValor("zelta_fis.empresa e, pg_authid", "razao_social", "codigo_empresa", 1); }).startsWith("Nome de tabela inválido"));
        QVERIFY(expectError([] { BuscaValor("zelta_fis.empresa", "razao_social", "1=1 or codigo_empresa", 1); }).startsWith("Nome de coluna inválido"));
        // A lower-case name is a valid identifier, and the value 2 shows that the refused text
        // above deleted nothing.
        QCOMPARE(LeConfiguracao("versao_controle_estoque").toInt(), 2);
    }

    void emptyConfigurationGivesNull()
    {
        db.admin("DELETE FROM zelta.config_zelta");
        QVERIFY(LeConfiguracao("VERSAO_CONTROLE_ESTOQUE").isNull());
        // Puts back the value 2 that the other configuration checks compare with, because the
        // database is shared by all tests.
        db.admin("INSERT INTO zelta.config_zelta (versao_controle_estoque) VALUES (2)");
    }

    void buscaValor()
    {
        // The key is passed as the double 2.0 and still finds the integer code 2. A key without a
        // row, as in the next check, gives a null value and not an error.
        QCOMPARE(BuscaValor("ZELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2.0).toString(), QString("FRIGORIFICO FILIAL SUL LTDA"));
        QVERIFY(BuscaValor("ZELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 77).isNull());
        // The optional last argument is one more condition on top of the key: company 1 is found
        // while its name starts with FRIG, and the same key gives null once the condition no
        // longer holds.
        QCOMPARE(BuscaValor("ZELTA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 1, "razao_social like 'FRIG%'").toInt(), 1);
        QVERIFY(BuscaValor("ZELTA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 1, "razao_social like 'X%'").isNull());
        // the key value is bound, never pasted
        QVERIFY(BuscaValor("ZELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "RAZAO_SOCIAL", "x' or '1'='1").isNull());
    }

    void keyedValueLists()
    {
        // Removes values left under key 1, since the count of 4 below includes every row of that
        // key.
        LimpaClausulaIn(1);
        GravaClausulaIn(1, 3);
        GravaClausulaIn(1, 2.5);
        GravaClausulaIn(1, QString("A"));
        GravaClausulaIn(1, QDate(2026, 1, 31));
        // The value's own type decides the column, not whether it could be converted: qint64(5)
        // would fit a number column and is still refused, as are a boolean and a null. The refused
        // calls must add no row, which the count below confirms.
        QCOMPARE(expectError([] { GravaClausulaIn(1, true); }), QString("Tipo de dado inválido!"));
        QCOMPARE(expectError([] { GravaClausulaIn(1, QVariant()); }), QString("Tipo de dado inválido!"));
        QCOMPARE(expectError([] { GravaClausulaIn(1, qint64(5)); }), QString("Tipo de dado inválido!"));
        Query q;
        // Each row fills one of the three columns, so NULLS LAST fixes the order: 2.5, then 3,
        // then the text A, then the date.
        q.setSql("SELECT numero, caracter, data FROM zelta.clausula_in WHERE chave = 1 ORDER BY numero NULLS LAST, caracter NULLS LAST");
        q.open();
        QCOMPARE(q.recordCount(), 4);
        QCOMPARE(q.fieldByName("numero").asFloat(), 2.5);
        q.next();
        QCOMPARE(q.fieldByName("numero").asFloat(), 3.0);
        q.next();
        QCOMPARE(q.fieldByName("caracter").asString(), QString("A"));
        q.next();
        QCOMPARE(q.fieldByName("data").asDateTime().date(), QDate(2026, 1, 31));
        LimpaClausulaIn(1);
        // Opening the same query again runs the SELECT afresh, so it sees the rows removed just
        // before.
        q.open();
        QVERIFY(q.isEmpty());
    }

    void errorMessages()
    {
        // A message that is recognised is replaced as a whole, including the driver's tail. Text
        // that is not recognised, even if it is only blanks, comes back unchanged.
        QCOMPARE(MensagemErroBanco("ERROR:  duplicate key value violates unique constraint \"pallet_pkey\"\n(23505) QPSQL: Unable to create query"),
                 QString("Registro já cadastrado!"));
        QCOMPARE(MensagemErroBanco("algo que o pacote não conhece"), QString("algo que o pacote não conhece"));
        QCOMPARE(MensagemErroBanco("   "), QString("   "));
    }

    void layoutUse()
    {
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao) VALUES (9001, 'teste')");
        MarcaUsoLayout(kDataBase, 9001);
        QVERIFY(!db.adminValue("SELECT data_utilizacao FROM zelta_ven.layout_exp WHERE id_layout_exp = 9001").isNull());
        // The first argument is the name of a connection, and one that was never registered raises
        // AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, MarcaUsoLayout("outra_conexao", 9001));
    }

    void hexToText_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        // Four digits make one character, low byte first: 4100 is 0x0041, the letter A, and C300
        // is 0x00C3, the letter Ã.
        QTest::newRow("two characters") << "4100C300" << QString::fromUtf8("AÃ");
        // 4100 gives A; the single digit left over is not a whole character and is dropped.
        QTest::newRow("odd digit count") << "41004" << "A";
        // The second group, 4Z00, holds a character that is not a hex digit, so reading ends there
        // and the A already read is kept.
        QTest::newRow("stops at a bad digit") << "41004Z00" << "A";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("lower case") << "e900" << QString::fromUtf8("é");
    }
    void hexToText()
    {
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QCOMPARE(HexParaTexto(hex), text);
    }

    void terminalName_data()
    {
        // The computer's name the routine falls back to: when the system lets this process have
        // a name of its own, a long lower-case one, cut to 15 characters and put in capitals;
        // otherwise the kernel's name read here, cut and put in capitals by the same rule.
        const QByteArray longName = "estacao-desossa-linha-02";
        // The new name is set only after unshare has given this process a host name space of its
        // own. The order of the two calls keeps the real computer's name untouched, and when
        // either is refused the other branch is taken.
        if (unshare(CLONE_NEWUTS) == 0 && sethostname(longName.constData(), size_t(longName.size())) == 0) {
            // The first 15 characters of the long name are "estacao-desossa"; the rest is cut off.
            machineName_ = QStringLiteral("ESTACAO-DESOSSA");
        } else {
            utsname u{};
            uname(&u);
            machineName_ = QString::fromLocal8Bit(u.nodename).left(15).toUpper();
        }

        QTest::addColumn<QByteArray>("client");
        // True when the client name must be turned down and the computer's name used; the third
        // column then plays no part.
        QTest::addColumn<bool>("machine");
        QTest::addColumn<QString>("expected");
        // A null byte array stands for a variable that is not set at all; terminalName removes the
        // variable in that case.
        QTest::newRow("unset") << QByteArray() << true << QString();
        QTest::newRow("Console") << QByteArray("Console") << true << QString();
        QTest::newRow("MS Sans Serif") << QByteArray("MS Sans Serif") << true << QString();
        QTest::newRow("three letters") << QByteArray("abc") << true << QString();
        QTest::newRow("question mark") << QByteArray("bal?nca") << true << QString();
        // Four characters are enough where three are not, and the blanks around them stay in the
        // result.
        QTest::newRow("four characters with blanks") << QByteArray("  bl04 ") << false << QString("  BL04 ");
        QTest::newRow("client name") << QByteArray("desossa-03") << false << QString("DESOSSA-03");
    }
    void terminalName()
    {
        QFETCH(QByteArray, client);
        QFETCH(bool, machine);
        QFETCH(QString, expected);
        if (client.isNull())
            qunsetenv("ClientName");
        else
            qputenv("ClientName", client);
        const QString name = NomeTerminal();
        // Done before the comparison, because a failing QCOMPARE returns at once and would leave
        // the variable set for later tests.
        qunsetenv("ClientName");
        QCOMPARE(name, machine ? machineName_ : expected);
    }

    void temporaryFolder()
    {
        const QString t = PastaTemporaria();
        // The closing separator lets a caller append a file name directly.
        QVERIFY(t.endsWith(QDir::separator()));
        QVERIFY(QFileInfo(t).isDir());
    }

    void enableControls()
    {
        QWidget screen;
        auto* edit = new QLineEdit(&screen);
        auto* button = new QPushButton("OK", &screen);
        auto* panel = new QFrame(&screen);
        auto* inner = new QLineEdit(panel);
        auto* grid = new QTableView(panel);
        auto* num = new TNumEdit(panel);
        auto* label = new QLabel("rótulo", panel);
        auto* combo = new QComboBox(panel);
        combo->addItem("lista");
        auto* editable = new QComboBox(panel);
        editable->setEditable(true);
        QVERIFY(combo->view() && editable->view());  // their lists exist, as on a screen already used
        auto* radios = new QGroupBox(panel);
        auto* radio = new QRadioButton(radios);
        auto* date = new QDateEdit(panel);
        HabilitaControles(&screen, false);
        // Plain line edits become read-only but stay enabled, at the top level and inside the
        // panel alike.
        QVERIFY(edit->isEnabled() && edit->isReadOnly());
        QVERIFY(inner->isEnabled() && inner->isReadOnly());
        QVERIFY(!button->isEnabled());
        QVERIFY(!grid->isEnabled());
        // TNumEdit is handled differently from a plain line edit: it is disabled, and its
        // read-only flag stays off.
        QVERIFY(!num->isEnabled() && !num->isReadOnly());
        QVERIFY(label->isEnabled());
        // plain combo boxes are left as they are, their list and their text too
        for (QComboBox* c : {combo, editable})
            QVERIFY(c->isEnabled() && c->view()->isEnabled());
        QVERIFY(!editable->lineEdit()->isReadOnly());
        // The panel must stay enabled, because in Qt a disabled parent disables all its children
        // and the line edits in it would go with it. The group box is the opposite case: it is
        // disabled and takes its radio button along.
        QVERIFY(panel->isEnabled());
        QVERIFY(!radios->isEnabled() && !radio->isEnabled());
        QVERIFY(!date->isEnabled());
        // Qt sets this attribute on a widget disabled by itself, not on one that is disabled only
        // through its parent. If it were set here, the scroll bar would stay disabled after the
        // grid is enabled again.
        QVERIFY(!grid->verticalScrollBar()->testAttribute(Qt::WA_ForceDisabled));  // the grid's own parts are left alone
        HabilitaControles(&screen, true);
        QVERIFY(!edit->isReadOnly() && button->isEnabled() && grid->isEnabled() && num->isEnabled() && date->isEnabled());
    }

    void sessionParameters()
    {
        // this session's rows, and another workstation's written at the same time
        QSqlQuery own(conn->database());
        // The rows are out of order on purpose: n_value gives LANGUAGE 1, DEFAULT COMPANY 2 and
        // SERVER NAME 3, which is the order expected back. The *BDE* mark is removed wherever it
        // stands in a name, and OUTRO, which lacks it, is not reported.
        QVERIFY(own.exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
                         "('*BDE*SERVER NAME', 'srv', 3), ('*BDE*LANGUAGE', '2', 1), ('OUTRO', 'x', 0), ('*BDE*DEFAULT *BDE*COMPANY', '5', 2)"));
        QSqlQuery other(db.host("outra_estacao", "OPERADOR", "balanca"));
        QVERIFY(other.exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)"));
        QCOMPARE(LeParametrosSessao(), QString("LANGUAGE=2\r\nDEFAULT COMPANY=5\r\nSERVER NAME=srv\r\n"));
        // Reading consumes the rows: the first call removed the ones it reported, so the second
        // finds none.
        QCOMPARE(LeParametrosSessao(), QString());
        // Seen by the administrator, the table below still holds two rows: the other workstation's
        // LANGUAGE and this session's OUTRO. Only the session's own marked rows were taken.
        QCOMPARE(db.adminValue("SELECT string_agg(name, ',' ORDER BY name) FROM zelta.zelta_session_dados").toString(),
                 QString("*BDE*LANGUAGE,OUTRO"));
        // Through zelta_session the other workstation sees just its own row, so value 3 is
        // followed by nothing.
        QVERIFY(other.exec("SELECT c_value FROM zelta.zelta_session") && other.next());
        QCOMPARE(other.value(0).toString(), QString("3"));
        QVERIFY(!other.next());
    }
};

// The widget tests need the QApplication that this main creates.
QTEST_MAIN(TestFuncoesBanco)
#include "tst_funcoesbanco.moc"
