// The login check: a real second connection with the typed user and the lower-cased password.
#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_VerificaSenha.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {
// A message handler is a plain function pointer that can't carry state, so the lines it catches go
// to this global; login() empties it before each row.
QStringList g_log;
void guardaLog(QtMsgType, const QMessageLogContext&, const QString& texto) { g_log << texto; }
}

// The slots share one test database and one main connection, while each test builds its own
// screen. A successful login leaves a connection whose name starts with "Database_Senha", and the
// tests find it by that prefix.
class TestVerificaSenha : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The database comes first because the main connection is attached to its host session;
        // cleanupTestCase() releases them in the opposite order.
        banco_ = std::make_unique<TestDatabase>();
        banco_->useForOwnConnections();
        conexao_ = std::make_unique<Connection>(kDataBase);
        conexao_->attach(banco_->host());
    }
    void cleanupTestCase()
    {
        conexao_.reset();
        banco_.reset();
    }

    void login_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("conecta");
        // Both boxes change the case as it is typed: "operador" must show as "OPERADOR" and
        // "BaLaNcA" as "balanca".
        QTest::newRow("right, typed in capitals and lower case") << "operador" << "BaLaNcA" << int(Qt::Key_Return) << true;
        QTest::newRow("right, Esc tries too") << "SUPERVISOR" << "gerente" << int(Qt::Key_Escape) << true;
        // "balanca" is the password that works for OPERADOR, so this row shows that the pair is
        // checked and not the password alone.
        QTest::newRow("wrong password") << "SUPERVISOR" << "balanca" << int(Qt::Key_Return) << false;
        QTest::newRow("locked user") << "BLOQUEADO" << "bloqueado" << int(Qt::Key_Return) << false;
        QTest::newRow("unknown user") << "NINGUEM" << "x" << int(Qt::Key_Escape) << false;
    }
    void login()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(int, tecla);
        QFETCH(bool, conecta);
        MessageRecorder mensagens;
        g_log.clear();
        const QtMessageHandler anterior = qInstallMessageHandler(guardaLog);
        // Declared outside the block so that the name outlives the screen and can be looked up
        // after its destruction.
        QString conexaoDaTela;
        {
            TF_VerificaSenha tela;
            tela.show();
            tela.activateWindow();
            // focusWidget() is null while no window of the application is active, so the focus
            // checks below depend on this wait.
            QVERIFY(QTest::qWaitForWindowActive(&tela));
            QCOMPARE(tela.Usuario->text(), QStringLiteral("ZELTA"));  // the main connection's user
            QCOMPARE(QApplication::focusWidget(), tela.Senha);
            SaveScreen(&tela, QStringLiteral("F_VerificaSenha"));
            tela.Usuario->setFocus();
            // The box already holds "ZELTA"; with it selected, the typed name replaces it instead
            // of being added to it.
            tela.Usuario->selectAll();
            QTest::keyClicks(tela.Usuario, usuario);
            QTest::keyClick(tela.Usuario, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), tela.Senha);
            QTest::keyClicks(tela.Senha, senha);
            QCOMPARE(tela.Usuario->text(), usuario.toUpper());
            QCOMPARE(tela.Senha->text(), senha.toLower());
            // With Esc on a failing row the screen must stay visible, so that key may not simply
            // close it.
            QTest::keyClick(tela.Senha, Qt::Key(tecla));
            QCOMPARE(tela.Conectou, conecta);
            QCOMPARE(tela.ConexaoAberta(), conecta);
            QCOMPARE(tela.isVisible(), !conecta);
            // A wrong password, a locked user and an unknown user must all give this same text.
            QCOMPARE(mensagens.texts(), conecta ? QStringList{} : QStringList{"Senha e usuário não combinam !"});
            if (!conecta) {
                QCOMPARE(QApplication::focusWidget(), tela.Senha);
                QCOMPARE(mensagens.messages[0].kind, Message::Kind::Error);
            }
            for (const QString& nome : QSqlDatabase::connectionNames())
                if (nome.startsWith(QStringLiteral("Database_Senha")))
                    conexaoDaTela = nome;
            // A name must be found exactly when the login succeeded; a failed try may leave no
            // such connection registered.
            QVERIFY(conexaoDaTela.isEmpty() != conecta);
        }
        // released: the verification connection is gone, the main one untouched
        QVERIFY(!QSqlDatabase::connectionNames().contains(conexaoDaTela) || conexaoDaTela.isEmpty());
        QCOMPARE(UsuarioBanco(), QStringLiteral("ZELTA"));
        qInstallMessageHandler(anterior);
        for (const QString& linha : std::as_const(g_log)) {
            // Case is ignored because the screen changes it: "BaLaNcA" could turn up in a log as
            // "balanca".
            QVERIFY2(!linha.contains(senha, Qt::CaseInsensitive), "the password was logged");
            QVERIFY2(!linha.contains(usuario, Qt::CaseInsensitive), "the typed user was logged");
        }
    }

    void aSecondTryAfterAFailure()
    {
        MessageRecorder mensagens;
        TF_VerificaSenha tela;
        tela.show();
        tela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        tela.Usuario->setText(QStringLiteral("OPERADOR"));
        QTest::keyClicks(tela.Senha, QStringLiteral("errada"));
        QTest::keyClick(tela.Senha, Qt::Key_Return);
        QVERIFY(!tela.Conectou);
        QCOMPARE(mensagens.messages.size(), 1);
        // Typed keys are added to the box's text, so whatever the failed try left there is removed
        // first.
        tela.Senha->clear();
        QTest::keyClicks(tela.Senha, QStringLiteral("balanca"));
        QTest::mouseClick(tela.SpeedButton2, Qt::LeftButton);
        QVERIFY(tela.Conectou);
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        // Still the one message of the first try: the successful one adds none.
        QCOMPARE(mensagens.messages.size(), 1);
    }

    void checkedOnTheMainConnectionsServer()
    {
        // this workstation's settings point at another server and database
        Settings& s = Settings::instance();
        const QString host = s.value("database/host"), nome = s.value("database/name");
        s.set("database/host", "/nao/existe");
        s.set("database/name", "pesagem_outra");
        MessageRecorder mensagens;
        TF_VerificaSenha tela;
        tela.show();
        tela.Usuario->setText(QStringLiteral("OPERADOR"));
        QTest::keyClicks(tela.Senha, QStringLiteral("balanca"));
        QTest::mouseClick(tela.SpeedButton2, Qt::LeftButton);
        // The settings are a shared instance and a failed check returns at once, so they are put
        // back before the first check.
        s.set("database/host", host);
        s.set("database/name", nome);
        QCOMPARE(mensagens.texts(), QStringList{});
        QVERIFY(tela.Conectou);
        QSqlDatabase login;
        for (const QString& conexao : QSqlDatabase::connectionNames())
            if (conexao.startsWith(QStringLiteral("Database_Senha")))
                login = QSqlDatabase::database(conexao);
        // Declared after the screen, the query and the connection handle are destroyed before it,
        // so neither is still in use when the screen drops its connection.
        QSqlQuery q(login);
        QVERIFY(q.exec("SELECT current_database(), session_user") && q.next());
        QCOMPARE(q.value(0).toString(), banco_->name());
        // session_user is the role that logged in, which proves the connection was opened as the
        // typed user.
        QCOMPARE(q.value(1).toString(), QStringLiteral("OPERADOR"));
        QVERIFY(login.connectOptions().contains("connect_timeout=10"));
    }

    void cancelaDoesNotTry()
    {
        MessageRecorder mensagens;
        TF_VerificaSenha tela;
        tela.show();
        QTest::keyClicks(tela.Senha, QStringLiteral("zelta"));
        QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
        QVERIFY(!tela.isVisible());
        QVERIFY(!tela.Conectou);
        QVERIFY(!tela.ConexaoAberta());
        // A refused try would have shown an error, so no message together with Conectou false
        // means none was made.
        QCOMPARE(mensagens.messages.size(), 0);
    }

private:
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<Connection> conexao_;
};

// Runs the private slots in the order of their declaration, with login() once per row of
// login_data().
QTEST_MAIN(TestVerificaSenha)
#include "tst_verificasenha.moc"
