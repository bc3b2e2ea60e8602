// The data-access layer against the private server: parameters, types, transactions, in-memory rows.
#include "DataAccess.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QSqlDriver>
#include <QtTest>

#include <libpq-fe.h>

// Exercises the data-access layer on one connection registered as kDataBase, attached to a host
// session and shared by the class. A Query created without a name runs on that connection; one
// created with a name uses the connection registered under it. The table public.amostra is made
// once and emptied before each test, so row counts start from zero. Tests that need further
// sessions register connections under other names, since a connection serves only the thread it
// belongs to.
class TestDataAccess : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Held by pointer so that it can be registered in initTestCase and released in
    // cleanupTestCase, while db still exists.
    std::unique_ptr<Connection> conn;

    // Identifies the session by its server process. It runs a statement of its own, so the session
    // has been used once more by the time the caller has the number.
    static qint64 sessaoPid()
    {
        Query q;
        q.setSql("SELECT pg_backend_pid() AS pid");
        q.open();
        return q.fieldByName("pid").asInteger();
    }

    // Needs a connection registered as "Origem" and must be called on the thread that owns it.
    static qint64 origemPid()
    {
        Query q("Origem");
        q.setSql("SELECT pg_backend_pid() AS pid");
        q.open();
        return q.fieldByName("pid").asInteger();
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
        // The column types bound what can round-trip: three decimals for peso, whole seconds for
        // quando, twenty characters for nome.
        db.admin("CREATE TABLE public.amostra (id integer primary key, nome varchar(20), peso numeric(12,3), quando timestamp(0))");
        // The admin session creates the table, so the role the tests run under needs its own
        // rights to it.
        db.admin("GRANT ALL ON public.amostra TO \"ZELTA_USER\"");
    }
    void cleanupTestCase() { conn.reset(); }

    void init() { db.admin("DELETE FROM public.amostra"); }

    void repeatedParameterIsBoundOnce()
    {
        Query q;
        // The three mentions differ in case but make one parameter, and the double colon of the
        // cast must not be read as a parameter called "int".
        q.setSql("SELECT CASE WHEN :pallet = 0 THEN -1 ELSE :PALLET END AS v, :pallet::int * 2 AS dobro");
        QCOMPARE(q.paramCount(), 1);
        q.paramByName("Pallet").setAsInteger(7);
        q.open();
        QCOMPARE(q.fieldByName("V").asInteger(), 7);
        QCOMPARE(q.fieldByName("dobro").asInteger(), 14);
        // the same prepared statement takes a new value
        q.paramByName("pallet").setAsInteger(0);
        // Reopened without a close in between: with 0 the CASE now takes its first branch and
        // gives -1 where 7 gave 7.
        q.open();
        QCOMPARE(q.fieldByName("v").asInteger(), -1);
    }

    void statementPlannedAtEveryRun()
    {
        Query q;
        q.setSql("SELECT count(*) AS n FROM generate_series(1, 100) g WHERE g >= :de AND g < :ate");
        q.setPlanPerRun(true);
        for (int run = 0; run < 8; ++run) {  // past the runs after which a shared statement may fall back to one plan
            q.paramByName("de").setAsInteger(run);
            q.paramByName("ate").setAsInteger(run + 10);
            q.open();
            // The series starts at 1, so run 0 asks for 0 to 9 and finds nine rows; run 3 asks for
            // 3 to 12 and finds ten. A plan or value kept from an earlier run would show as a
            // wrong count.
            QCOMPARE(q.fieldByName("n").asInteger(), run == 0 ? 9 : 10);
        }
    }

    void parametersInsideQuotesAndCommentsAreText()
    {
        Query q;
        // The line break ends the first comment, so :um is real SQL. The other four colons sit in
        // a literal, a quoted identifier, a line comment and a block comment, and must reach the
        // server untouched.
        q.setSql("SELECT ':nao' AS a, \":x\" FROM (SELECT 1 AS \":x\") t -- :comentario\n WHERE 1 = :um /* :bloco */");
        QCOMPARE(q.paramNames(), QStringList{"um"});
        q.paramByName("um").setAsInteger(1);
        q.open();
        QCOMPARE(q.fieldByName("a").asString(), QString(":nao"));
    }

    void typesRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("float") << 0 << QVariant(12.3) << "12.3";
        QTest::newRow("integer") << 1 << QVariant(qint64(42)) << "42";
        // The apostrophe would break a statement built by pasting text, and the accents check the
        // encoding in both directions.
        QTest::newRow("text") << 2 << QVariant("Ação d'água") << "Ação d'água";
        QTest::newRow("date-time") << 3 << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))) << "04/03/2026 05:06:07";
        // A date without a time is stored as midnight in the timestamp column and reads back as
        // the date alone, unlike the row above.
        QTest::newRow("variant date") << 4 << QVariant(QDate(2026, 12, 25)) << "25/12/2026";
    }
    void typesRoundTrip()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, expectedText);
        Query ins;
        // The kind picks the column as well as the setter: 0 and 1 go to peso, 2 to nome, 3 and 4
        // to quando.
        const char* column = kind <= 1 ? "peso" : kind == 2 ? "nome" : "quando";
        ins.setSql(QString("INSERT INTO public.amostra (id, %1) VALUES (1, :v)").arg(column));
        Param& p = ins.paramByName("v");
        switch (kind) {
        case 0: p.setAsFloat(value.toDouble()); break;
        case 1: p.setAsInteger(value.toLongLong()); break;
        case 2: p.setAsString(value.toString()); break;
        case 3: p.setAsDateTime(value.toDateTime()); break;
        default: p.setValue(value); break;
        }
        ins.execSql();
        QCOMPARE(ins.rowsAffected(), 1);
        Query sel;
        sel.setSql(QString("SELECT %1 FROM public.amostra WHERE %1 = :v").arg(column));
        // Assigning the whole Param carries over its type along with its value, so the search
        // binds exactly what the insert did.
        sel.paramByName("v") = p;
        sel.open();
        // A found row shows that the server considers the stored value equal to the bound one, not
        // merely that it prints alike.
        QCOMPARE(sel.recordCount(), 1);
        QCOMPARE(sel.field(0).asString(), expectedText);
    }

    void emptyTextIsNullAndNullReadsEmpty()
    {
        Query q;
        q.setSql("INSERT INTO public.amostra (id, nome) VALUES (1, :nome)");
        // Empty text is sent as NULL, so the search by IS NULL below finds the row; comparing nome
        // with '' would not.
        q.paramByName("nome").setAsString("");
        q.execSql();
        Query s;
        s.setSql("SELECT nome, peso FROM public.amostra WHERE nome IS NULL");
        s.open();
        QCOMPARE(s.recordCount(), 1);
        QVERIFY(s.fieldByName("NOME").isNull());
        QCOMPARE(s.fieldByName("nome").asString(), QString());
        // peso was never given a value: a null number reads as 0.0, so only isNull tells it from a
        // real zero.
        QCOMPARE(s.fieldByName("peso").asFloat(), 0.0);
    }

    void numbersComeBackAsNumbers()
    {
        Query q;
        q.setSql("SELECT 12.500::numeric(12,3) AS peso, 7::bigint AS id, 'x' AS t");
        q.open();
        // numeric arrives as a number rather than text, which is why 12.500 prints as "12.5"
        // without its trailing zeros.
        QCOMPARE(q.fieldType(0), FieldType::Float);
        QCOMPARE(q.fieldType(1), FieldType::Integer);
        QCOMPARE(q.fieldByName("peso").asString(), QString("12.5"));
        QCOMPARE(q.fieldNames(), (QStringList{"peso", "id", "t"}));
    }

    void unboundParameterIsRefusedBeforeTheServer()
    {
        Query q;
        q.setSql("SELECT :nada AS x");
        // A parameter never given a value raises an error instead of silently going out as NULL.
        QVERIFY_THROWS_EXCEPTION(AppError, q.open());
        // Asking for a name that is not in the statement throws as well; it does not create the
        // parameter.
        QVERIFY_THROWS_EXCEPTION(AppError, q.paramByName("outro"));
    }

    void failedStatementInTransactionThenRollback()
    {
        QVERIFY(!conn->inTransaction());
        conn->startTransaction();
        QVERIFY(conn->inTransaction());
        Query ins;
        ins.setSql("INSERT INTO public.amostra (id, nome) VALUES (:id, 'a')");
        ins.paramByName("id").setAsInteger(1);
        ins.execSql();
        try {
            ins.execSql();  // same key again
            QFAIL("duplicate key accepted");
        } catch (const DatabaseError& e) {
            // 23505 is PostgreSQL's code for a unique violation. Callers can test it without
            // depending on the language of the message.
            QCOMPARE(e.sqlState(), QString("23505"));
            QVERIFY2(e.message().contains("duplicate key"), qPrintable(e.message()));
        }
        // After an error PostgreSQL refuses further statements until the rollback, but the
        // transaction still counts as open; reporting none here would make callers skip that
        // rollback.
        QVERIFY(conn->inTransaction());
        conn->rollback();
        QVERIFY(!conn->inTransaction());
        // the error screen's translation after it leaves no transaction behind, as the server sees it
        Query traducao;
        // A parameter name may be just a digit, as in this :1.
        traducao.setSql("select pkg_erro.mensagem_erro(:1) mensagem from dual");
        traducao.paramByName("1").setAsString(QStringLiteral("ERROR: duplicate key"));
        traducao.open();
        QVERIFY(!conn->inTransaction());
        // Asked from the admin session, since the session itself would appear as active while
        // answering. A forgotten transaction would read "idle in transaction".
        QCOMPARE(db.adminValue("SELECT state FROM pg_stat_activity WHERE pid = $1", {sessaoPid()}).toString(), QString("idle"));
        Query count;
        count.setSql("SELECT count(*) AS n FROM public.amostra");
        count.open();
        // The first insert had succeeded, so zero shows that the rollback undid it too.
        QCOMPARE(count.fieldByName("n").asInteger(), 0);
        // the statement prepared before the failure still works afterwards
        ins.paramByName("id").setAsInteger(2);
        ins.execSql();
        QCOMPARE(ins.rowsAffected(), 1);
    }

    // The session reports a statement as running until the end of its answer has been read, and
    // that end can reach the client after the rows were taken (the server sends it after them).
    // Meanwhile no transaction is open, and inTransaction() must say so: a caller that opens its
    // own transaction only when none is open would otherwise write without one. The late end is
    // played here by a statement sent straight to the session.
    void noTransactionWhileTheEndOfAnAnswerIsOnItsWay()
    {
        // The driver's handle is a QVariant holding a PGconn pointer, so data() gives the address
        // of that pointer, hence the extra level in the cast.
        PGconn* pg = *static_cast<PGconn* const*>(conn->database().driver()->handle().data());
        QVERIFY(pg);
        QVERIFY(!conn->inTransaction());  // the end of the statements before is read
        // PQsendQuery returns without waiting for the answer, which leaves the session busy for
        // about 0.2 s.
        QVERIFY2(PQsendQuery(pg, "SELECT pg_sleep(0.2)") == 1, PQerrorMessage(pg));
        QCOMPARE(PQtransactionStatus(pg), PQTRANS_ACTIVE);
        // Looking at the status once is not enough, as it still says active: the call has to read
        // the pending answer to its end, which the idle status below confirms.
        QVERIFY(!conn->inTransaction());
        QCOMPARE(PQtransactionStatus(pg), PQTRANS_IDLE);
    }

    void navigationLocateAndBookmarks()
    {
        Query q;
        q.setSql("SELECT g AS id, 'Item ' || g AS nome FROM generate_series(1, 5) g ORDER BY g");
        q.open();
        QCOMPARE(q.recordCount(), 5);
        QVERIFY(!q.eof());
        int seen = 0;
        for (q.first(); !q.eof(); q.next())
            ++seen;
        QCOMPARE(seen, 5);
        // The third argument makes the comparison ignore case, so "item 3" finds "Item 3"; field
        // names ignore case either way.
        QVERIFY(q.locate("NOME", "item 3", true));
        QCOMPARE(q.fieldByName("id").asInteger(), 3);
        const Bookmark mark = q.bookmark();
        q.last();
        QCOMPARE(q.fieldByName("id").asInteger(), 5);
        // The failed search is made from the last row, so the bookmark below really has to move
        // the cursor back to id 3.
        QVERIFY(!q.locate("nome", "item 3"));  // case matters unless asked
        QVERIFY(q.gotoBookmark(mark));
        QCOMPARE(q.fieldByName("id").asInteger(), 3);
        // A floating-point 4.0 finds the integer 4, so values are compared as numbers and not by
        // type.
        QVERIFY(q.locate("id", 4.0));
        // recNo counts from zero: the row with id 4 is number 3.
        QCOMPARE(q.recNo(), 3);
    }

    void inMemoryRowsNeverReachTheDatabase()
    {
        Query q;
        q.setSql("SELECT id, nome FROM public.amostra");
        q.open();
        QVERIFY(q.isEmpty());
        // The result has no rows but does have its columns, which is all that append needs.
        q.append();
        q.fieldByName("id").setValue(9);
        q.fieldByName("nome").setValue("memória");
        q.post();
        q.append();
        q.fieldByName("id").setValue(10);
        // Discards the whole appended row, so id 10 vanishes and only the posted id 9 remains.
        q.cancel();
        QCOMPARE(q.recordCount(), 1);
        q.first();
        q.edit();
        q.fieldByName("nome").setValue("editado");
        // A pending edit is already visible through valueAt, before post.
        QCOMPARE(q.valueAt(0, 1).toString(), QString("editado"));
        q.post();
        QCOMPARE(q.fieldByName("nome").asString(), QString("editado"));
        Query check;
        check.setSql("SELECT count(*) FROM public.amostra");
        check.open();
        QCOMPARE(check.field(0).asInteger(), 0);

        Query list;
        // Builds the columns from names alone, with no statement behind them.
        list.createInMemory({"ID_PALLET", "PESO"});
        list.append();
        list.fieldByName("id_pallet").setValue(1001);
        list.post();
        const Bookmark mark = list.bookmark();
        list.append();
        list.fieldByName("id_pallet").setValue(1002);
        list.post();
        // The row just posted is the current one, so 1002 goes and 1001 stays.
        list.deleteRow();
        QCOMPARE(list.recordCount(), 1);
        // The bookmark has to survive both the append and the deletion that came after it.
        QVERIFY(list.gotoBookmark(mark));
        QCOMPARE(list.fieldByName("ID_PALLET").asInteger(), 1001);
    }

    void sqlBuiltLineByLine()
    {
        Query q;
        q.addLine("SELECT g FROM generate_series(1, 10) g");
        q.addLine("WHERE g > :minimo");
        q.addLine("ORDER BY g");
        // Line numbers start at 0, so the condition lands between WHERE and ORDER BY. With minimo
        // at 2 that leaves 3 and 4, two rows.
        q.insertLine(2, "AND g < 5");
        QCOMPARE(q.lineCount(), 4);
        QCOMPARE(q.line(2), QString("AND g < 5"));
        q.paramByName("minimo").setAsInteger(2);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        q.deleteLine(2);
        q.setLine(2, "ORDER BY g DESC");
        q.open();  // the parameter keeps its value across edits of the text
        QCOMPARE(q.recordCount(), 8);
        QCOMPARE(q.field(0).asInteger(), 10);
    }

    // Label printing runs statements on worker threads: each opens a session of its own, copied
    // from the host's, while the screen thread keeps using the registry and its own connection.
    void workerThreadsOpenSessionsOfTheirOwn()
    {
        db.useForOwnConnections();
        Connection origem("Origem");
        // Company 2 differs from the usual 1, so a worker that reads 2 must have got it from the
        // copied parameters.
        origem.setParams({"SERVER NAME=local", "DEFAULT COMPANY=2"});
        origem.attach(db.host("host2", "ZELTA", "zelta", 2));
        const qint64 pidOrigem = origemPid();

        constexpr int kThreads = 4;
        QStringList failures;
        QMutex failuresLock;
        QList<qint64> pids;
        QList<QThread*> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop changes it before the threads start. The
            // rest is shared by reference and must outlive them.
            threads << QThread::create([&, t] {
                try {
                    const QString name = QStringLiteral("trabalho_%1").arg(t);
                    // Created inside the thread, because a connection belongs to the thread that
                    // makes it. Leaving the block destroys it and frees its name, which the last
                    // check looks for.
                    Connection own(name);
                    own.openCopyOf("Origem");
                    for (int run = 0; run < 50; ++run) {
                        Query q(name);
                        q.setSql("SELECT pg_backend_pid() AS pid, session_user AS usuario, pkg_zelta.get_empresa() AS empresa, :n::int AS n");
                        q.paramByName("n").setAsInteger(run);
                        q.open();
                        if (q.fieldByName("usuario").asString() != "ZELTA" || q.fieldByName("empresa").asInteger() != 2
                            || q.fieldByName("n").asInteger() != run)
                            throw AppError("sessão copiada errada");
                        if (run == 0) {
                            // The lists are shared by the workers, so each addition takes the
                            // lock; the process number is noted once per thread.
                            QMutexLocker lock(&failuresLock);
                            pids << q.fieldByName("pid").asInteger();
                        }
                    }
                } catch (const std::exception& e) {
                    // An exception leaving the thread function would end the whole program, so it
                    // is turned into text for the main thread to report.
                    QMutexLocker lock(&failuresLock);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (QThread* thread : threads)
            thread->start();
        // meanwhile the screen thread keeps working on the registry and its connection
        for (int i = 0; i < 200; ++i) {
            QVERIFY(Connection::find("origem"));
            // The same process number every time shows that the workers neither took over nor
            // replaced the original session.
            QCOMPARE(origemPid(), pidOrigem);
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(30000));
            delete thread;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QCOMPARE(pids.size(), kThreads);
        QVERIFY(!pids.contains(pidOrigem));
        // Four different process numbers, none of them the original's, prove that each worker had
        // a session to itself.
        QCOMPARE(QSet<qint64>(pids.begin(), pids.end()).size(), kThreads);
        for (int t = 0; t < kThreads; ++t)
            QVERIFY(!Connection::find(QStringLiteral("trabalho_%1").arg(t)));
    }

    void aConnectionServesOnlyItsThread()
    {
        QString error;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            try {
                Query q;
                q.setSql("SELECT 1 AS um");
                q.open();
            } catch (const std::exception& e) {
                // Written by the worker and read only after wait() has returned, so it needs no
                // lock.
                error = QString::fromUtf8(e.what());
            }
        }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(error, QString("A conexão \"Data_Base\" pertence a outra linha de execução."));
        // The name is already taken by conn, and a second registration is refused rather than
        // replacing the first.
        QVERIFY_THROWS_EXCEPTION(AppError, Connection another(kDataBase));
    }

    void closingTheConnectionClosesItsQueries()
    {
        Query q;
        q.setSql("SELECT 1 AS um");
        q.open();
        QVERIFY(q.isActive());
        // The connection knows the queries open on it and closes them without each being asked.
        conn->closeDataSets();
        QVERIFY(!q.isActive());
    }
};

QTEST_MAIN(TestDataAccess)
#include "tst_dataaccess.moc"
