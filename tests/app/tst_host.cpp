// pesagem-host --check as an installer would run it: what the library took over, and one clear
// line for each way the start can fail.
#include "TestSupport.h"

#include <QtTest>

class TestHost : public QObject {
    Q_OBJECT
    TestDatabase db;

    struct Run {
        int code;
        QString out;
        QString err;
    };
    Run check(const QStringList& extra)
    {
        QProcess p;
        p.start(QStringLiteral(PESAGEM_HOST_PATH), QStringList{"--check", "--database-name=" + db.name()} + extra);
        if (!p.waitForFinished(60000))
            qFatal("pesagem-host did not finish");
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void takesOverTheSession()
    {
        const Run r = check({"--database-user=SUPERVISOR", "--database-password=gerente", "--session-language=3", "--session-company=2"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("parâmetros da sessão: LANGUAGE=3; DEFAULT COMPANY=2; SERVER NAME="), qPrintable(r.out));
        QVERIFY(r.out.contains("idioma ativo: 3 (English)"));
        QVERIFY(r.out.contains("empresa: 2 FRIGORIFICO FILIAL SUL LTDA"));
        QVERIFY(r.out.contains("usuário do banco: SUPERVISOR"));
        QVERIFY(r.out.contains("relógio do servidor:"));
        QVERIFY(!r.out.contains("gerente"));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta.zelta_session").toInt(), 0);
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
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
