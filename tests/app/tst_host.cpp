// pesagem-host as an installer would run it: --check says what the library took over, with one
// clear line for each way the start can fail; --help lists the settings and their sources.
#include "TestSupport.h"

#include <QSqlQuery>
#include <QtTest>

// Each test starts pesagem-host as a separate process against the test's own database and judges
// it from outside, by exit code, output and error text. The two --check tests go through check()
// and then count the session rows the process left in the database. The --help test builds its own
// process, because it must control the environment the program inherits.
class TestHost : public QObject {
    Q_OBJECT
    TestDatabase db;

    struct Run {
        int code;
        QString out;
        QString err;
    };
    // The extra arguments follow the two fixed ones. A run that exceeds 60 seconds ends the whole
    // test program through qFatal, since QVERIFY cannot be used in a function that returns a
    // value.
    Run check(const QStringList& extra)
    {
        QProcess p;
        p.start(QStringLiteral(PESAGEM_HOST_PATH), QStringList{"--check", "--database-name=" + db.name()} + extra);
        if (!p.waitForFinished(60000))
            qFatal("pesagem-host did not finish");
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Counts without a filter, over the administrator's connection, so a row left by another
    // session counts too.
    int sessionRowsLeft() { return db.adminValue("SELECT count(*) FROM zelta.zelta_session_dados").toInt(); }

private slots:
    void takesOverTheSession()
    {
        // another workstation has left its rows for its own library meanwhile
        QSqlQuery other(db.host("outra_estacao", "OPERADOR", "balanca"));
        // The values 2 and 1 differ from the 3 and 2 given to the host, so a mix-up of sessions
        // would show. n_value fixes the order in which string_agg joins them below.
        QVERIFY(other.exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
        const Run r = check({"--database-user=SUPERVISOR", "--database-password=gerente", "--session-language=3", "--session-company=2"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("parâmetros da sessão: LANGUAGE=3; DEFAULT COMPANY=2; SERVER NAME="), qPrintable(r.out));
        QVERIFY(r.out.contains("idioma ativo: 3 (English)"));
        QVERIFY(r.out.contains("empresa: 2 FRIGORIFICO FILIAL SUL LTDA"));
        QVERIFY(r.out.contains("usuário do banco: SUPERVISOR"));
        QVERIFY(r.out.contains("relógio do servidor:"));
        QVERIFY(!r.out.contains("gerente"));
        // Asked again on the same connection after the host has ended: its start and its clean-up
        // must both leave these rows alone.
        QVERIFY(other.exec("SELECT string_agg(name || '=' || c_value, ';' ORDER BY n_value) FROM zelta.zelta_session") && other.next());
        QCOMPARE(other.value(0).toString(), QString("*BDE*LANGUAGE=2;*BDE*DEFAULT COMPANY=1"));
        // The other station's rows go first, so that the count of 0 speaks for the host alone.
        QVERIFY(other.exec("DELETE FROM zelta.zelta_session"));
        QCOMPARE(sessionRowsLeft(), 0);
    }

    void failuresSayWhich_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("wrong password") << QStringList{"--database-user=OPERADOR", "--database-password=segredo-errado"} << "usuário ou senha do banco recusados";
        QTest::newRow("no server") << QStringList{"--database-host=/nao/existe"} << "banco de dados inacessível";
        QTest::newRow("no plug-in") << QStringList{"--host-plugin=/nao/existe/libpesagem.so"} << "não foi possível carregar a biblioteca";
    }
    void failuresSayWhich()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const Run r = check(args);
        QVERIFY(r.code != 0);
        // one line of ours (Qt may add notices of its own about the environment)
        QCOMPARE(r.err.split('\n').filter(QRegularExpression("^pesagem-host: ")).size(), 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!r.err.contains("segredo-errado") && !r.out.contains("segredo-errado"));
        QCOMPARE(sessionRowsLeft(), 0);  // a host that stops early leaves no session row behind
    }

    void helpNeedsNoDisplayAndTellsEachSettingsSource()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited platform setting could let a graphical start succeed without a display, so
        // it is removed along with the display variables.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(display);
        env.insert("PESAGEM_DATABASE_PORT", "5999");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PESAGEM_HOST_PATH), {"--help", "--database-name=pesagem_ajuda"});
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // The exit code means nothing after a crash, so the exit status is tested first.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(p.readAllStandardError()));
        // each setting's line is followed by its current value and where that value comes from
        const QStringList lines = out.split('\n');
        // The pattern must match the whole line. An option that is not listed gives an empty
        // string, which fails the comparison that uses it.
        auto valueOf = [&](const QString& option) {
            const int at = int(lines.indexOf(QRegularExpression("^  --" + option + " .*")));
            return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1).trimmed() : QString();
        };
        QCOMPARE(valueOf("database-name"), QString("= pesagem_ajuda  [linha de comando]"));
        QCOMPARE(valueOf("database-port"), QString("= 5999  [ambiente]"));
        QCOMPARE(valueOf("database-user"), QString("= OPERADOR  [arquivo INI]"));
        QCOMPARE(valueOf("host-modal"), QString("= 1  [padrão]"));
        QCOMPARE(valueOf("database-password"), QString("= (definida)  [arquivo INI]"));
        QVERIFY(!out.contains("balanca"));
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
