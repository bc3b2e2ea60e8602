// The library's life as the host drives it: load, DBSync, the weighing screen's clock guard, LibExit.
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "Settings.h"
#include "TestSupport.h"
#include "C_Form5.h"
#include "U_Datamodule_Library.h"

#include <QtTest>
#include <QtWidgets>

// Drives the library through its whole life on one host session, opened once and kept for the
// whole class. A fresh load comes before each test and an exit after it. Rows written to
// zelta.zelta_session on the host's session are the input: LibraryDBSync turns them into
// connection parameters and a language, which the tests read back from DataModule_Library and from
// newly made screens. The last two tests first drop the linked-in library, then run the same
// sequence through the plug-in's exported functions, where LibExit has to come before unload.
class TestCicloVida : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Its address is handed to LibraryDBSync, so it has to stay open as long as the library uses
    // it. Being declared after db, it is also destroyed before it.
    QSqlDatabase host;

    // The rows the host leaves on its own database session (each session sees only its own).
    void sessionRows(const QString& values)
    {
        QSqlQuery q(host);
        // A failing QVERIFY returns only from this helper: the test is marked as failed, yet the
        // caller runs on.
        QVERIFY(q.exec("DELETE FROM zelta.zelta_session"));
        // Empty values only clear the session's rows, which is how a test asks for a DBSync with
        // nothing to take over.
        if (!values.isEmpty())
            QVERIFY(q.exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES " + values));
    }
    // Reads the table behind the view over the admin connection, without filtering by session, so
    // rows left by other sessions count too.
    int sessionRowsLeft() { return db.adminValue("SELECT count(*) FROM zelta.zelta_session_dados").toInt(); }
    // Fetched anew at each call, because the data module is gone after LibraryExit and a kept
    // reference would dangle.
    Connection& dataBase() { return DataModule_Library->Database1; }

private slots:
    void initTestCase() { host = db.host(); }

    void init()
    {
        // Qt Test calls init before each data row as well, so no row inherits the language or
        // parameters of the one before.
        LibraryLoad();
        SetHoraLocal({});
    }
    void cleanup()
    {
        // Also runs after tests that already called LibraryExit themselves, so a second exit in a
        // row has to be harmless.
        LibraryExit();
        // The screen hook set by weighingScreenOpening captures that function's locals by
        // reference and must not outlive the test.
        Hooks() = {};
        SetHoraLocal({});
    }

    void loadPreparesTheDataModule()
    {
        QVERIFY(DataModule_Library);
        // Loading alone touches no host session; the connection becomes attached only in DBSync,
        // though the default company is already in its list.
        QVERIFY(!dataBase().isAttached());
        QVERIFY(dataBase().params().contains("DEFAULT COMPANY=1"));
        QCOMPARE(DataText::shortDateFormat(), QString("dd/MM/yyyy"));
        QCOMPARE(DataModule_Library->idiomaAtivo(), 1);
        LibraryExit();
        QVERIFY(!DataModule_Library);
        QVERIFY(host.isOpen());  // the host's connection is never closed by the library
    }

    void dbSyncTakesOverTheSessionRows()
    {
        // Three rows carry the *BDE* prefix and become NAME=value entries without it. ERP_OUTRO
        // has no prefix, so it must neither enter the list nor be deleted.
        sessionRows("('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2), ('*BDE*SERVER NAME', 'srv', 3), ('ERP_OUTRO', 'fica', 4)");
        LibraryDBSync(&host);
        QVERIFY(dataBase().isAttached());
        QCOMPARE(dataBase().params(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=1", "SERVER NAME=srv"}));
        QCOMPARE(dataBase().param("server name"), QString("srv"));
        QCOMPARE(DataModule_Library->idiomaAtivo(), 2);
        QCOMPARE(db.adminValue("SELECT string_agg(name, ',') FROM zelta.zelta_session_dados").toString(), QString("ERP_OUTRO"));
        QCOMPARE(UsuarioBanco(), QString("ZELTA"));  // statements now run on the host's session

        // a second DBSync finds nothing left and empties the list
        LibraryDBSync(&host);
        // The list is replaced, not merged: LANGUAGE=2 from the first call disappears and the
        // language falls back to 1.
        QVERIFY(dataBase().params().isEmpty());
        QCOMPARE(DataModule_Library->idiomaAtivo(), 1);
    }

    void dbSyncTakesOnlyItsOwnSessionsRows()
    {
        // another workstation's session leaves its rows at the same time
        QSqlDatabase other = db.host("outra_estacao", "OPERADOR", "balanca", 2);
        QSqlQuery q(other);
        QVERIFY(q.exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES "
                       "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2), ('*BDE*SERVER NAME', 'outro', 3)"));
        sessionRows("('*BDE*LANGUAGE', '2', 1)");
        LibraryDBSync(&host);
        // The other session's company 2 and server "outro" would show up here if the read were not
        // limited to the host's session.
        QCOMPARE(dataBase().params(), QStringList{"LANGUAGE=2"});
        QCOMPARE(DataModule_Library->idiomaAtivo(), 2);
        LibraryDBSync(&host);
        QVERIFY(dataBase().params().isEmpty());
        // the other session's rows are still there for its own library
        QVERIFY(q.exec("SELECT string_agg(name || '=' || c_value, ';' ORDER BY n_value) FROM zelta.zelta_session") && q.next());
        QCOMPARE(q.value(0).toString(), QString("*BDE*LANGUAGE=3;*BDE*DEFAULT COMPANY=2;*BDE*SERVER NAME=outro"));
        // sessionRowsLeft makes no difference between sessions, so rows left here could spoil the
        // zero that the plug-in test expects.
        QVERIFY(q.exec("DELETE FROM zelta.zelta_session"));
    }

    // The language handed over translates the screens made afterwards: Spanish, English, and
    // Portuguese for 1 and for any other number.
    void languageTranslatesTheScreensOpenedAfterwards_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("sair");
        QTest::newRow("1 Portuguese") << "1" << "&Sair";
        QTest::newRow("2 Spanish") << "2" << "&Salir";
        QTest::newRow("3 English") << "3" << "E&xit";
        QTest::newRow("4: Portuguese") << "4" << "&Sair";
        QTest::newRow("not a number: Portuguese") << "ingles" << "&Sair";
    }
    void languageTranslatesTheScreensOpenedAfterwards()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, sair);
        // Spanish first, so that what follows must also take it away
        sessionRows("('*BDE*LANGUAGE', '2', 1)");
        // For the row "4", this first sync selects Spanish and the next must bring "&Salir" back
        // to "&Sair". Without it, a library that ignored unknown numbers would pass by still being
        // in Portuguese.
        LibraryDBSync(&host);
        sessionRows(QStringLiteral("('*BDE*LANGUAGE', '%1', 1)").arg(idioma));
        LibraryDBSync(&host);
        // Made only after both syncs, because a screen takes its texts from the language active
        // when it is constructed.
        TF_Single_Form5 tela;
        QCOMPARE(tela.B_Sair->text(), sair);
        QCOMPARE(tela.Sair1->text(), sair);
    }

    void languageThatIsNotAnInteger()
    {
        sessionRows("('*BDE*LANGUAGE', 'ingles', 1)");
        LibraryDBSync(&host);
        // Text that is no number selects language 1 and does not make DBSync throw.
        QCOMPARE(DataModule_Library->idiomaAtivo(), 1);
    }

    void failedReadKeepsThePreviousList()
    {
        sessionRows("('*BDE*LANGUAGE', '3', 1)");
        LibraryDBSync(&host);
        // With the view renamed, the read fails on the server while the host's connection itself
        // stays good.
        db.admin("ALTER VIEW zelta.zelta_session RENAME TO zelta_session_fora");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LibraryDBSync(&host));
        db.admin("ALTER VIEW zelta.zelta_session_fora RENAME TO zelta_session");
        QVERIFY(dataBase().isAttached());
        // The old list may be replaced only after a successful read; clearing it beforehand would
        // leave it empty here.
        QCOMPARE(dataBase().params(), QStringList{"LANGUAGE=3"});
    }

    void clockGuard_data()
    {
        QTest::addColumn<int>("localMsecs");
        QTest::addColumn<qint64>("serverAheadSecs");
        QTest::addColumn<bool>("agree");
        // the server's clock comes in whole seconds; the workstation's has milliseconds
        for (int ms : {0, 750}) {
            const QByteArray at = " (local at ." + QByteArray::number(ms) + " s)";
            QTest::newRow("same time" + at) << ms << qint64(0) << true;
            QTest::newRow("exactly 3 h ahead" + at) << ms << qint64(3 * 3600) << true;
            // The limit is inclusive. With the local clock at 10:00:00.750 and the server at
            // 07:00:00 the true distance is 10800.75 s, yet the clocks must agree, so the
            // milliseconds cannot count.
            QTest::newRow("exactly 3 h behind" + at) << ms << qint64(-3 * 3600) << true;
            // At .750 the true distance is 10801 - 0.75 = 10800.25 s. Truncating that difference
            // would give 10800 and wrongly agree; the local time has to lose its milliseconds
            // before the subtraction.
            QTest::newRow("3 h 1 s ahead" + at) << ms << qint64(3 * 3600 + 1) << false;
            QTest::newRow("3 h 1 s behind" + at) << ms << qint64(-3 * 3600 - 1) << false;
        }
    }
    void clockGuard()
    {
        QFETCH(int, localMsecs);
        QFETCH(qint64, serverAheadSecs);
        QFETCH(bool, agree);
        const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0, localMsecs));
        const QDateTime server = QDateTime(QDate(2026, 12, 15), QTime(10, 0)).addSecs(serverAheadSecs);
        QCOMPARE(RelogiosConferem(server, local), agree);
    }

    void weighingScreenOpening_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("localBehindHours");
        QTest::addColumn<bool>("minimisedFirst");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("modal, clocks agree") << true << 0 << false << true << false;
        QTest::newRow("modal, minimised, then closed") << true << 0 << true << true << false;
        // Four hours exceed the limit of three, so a modal opening ends in the warning and no
        // visible screen. The non-modal row shows that the guard does not apply there, even at ten
        // hours.
        QTest::newRow("modal, 4 h apart") << true << 4 << false << false << true;
        QTest::newRow("not modal, 10 h apart") << false << 10 << false << true << false;
    }
    void weighingScreenOpening()
    {
        QFETCH(bool, modal);
        QFETCH(int, localBehindHours);
        QFETCH(bool, minimisedFirst);
        QFETCH(bool, shown);
        QFETCH(bool, warned);
        sessionRows({});
        LibraryDBSync(&host);
        MessageRecorder messages;
        // QPointer turns null when the widget is deleted, which lets the end of the test see
        // whether the screen was freed.
        QPointer<QWidget> screen;
        bool wasShown = false;
        bool openAfterMinimising = false;
        // Stands in for the real weighing screen, so the opening logic runs against a plain
        // widget.
        Hooks().criaTelaPesagem = [&] {
            screen = new QWidget;
            screen->resize(300, 200);
            // the operator closes the screen as soon as it appears (minimising it first)
            QTimer::singleShot(0, screen, [&] {
                // Runs from the event loop, for a modal opening the one inside
                // LibraryOpenWeighing, which would otherwise block the test. With the screen as
                // context, the timer dies with it.
                wasShown = screen->isVisible();
                if (!minimisedFirst) {
                    screen->close();
                    return;
                }
                screen->showMinimized();
                // A second pass through the event loop: if minimising ended the modal run and
                // freed the screen, this would not fire and openAfterMinimising would stay false.
                QTimer::singleShot(0, screen, [&] {
                    openAfterMinimising = true;
                    screen->close();
                });
            });
            return screen.data();
        };
        // Moves only the workstation's clock: 4 gives now minus 14400 s, while the server's time
        // is left alone.
        SetHoraLocal([=] { return QDateTime::currentDateTime().addSecs(-3600 * localBehindHours); });
        LibraryOpenWeighing(modal);
        // A non-modal opening returns before the timer has fired, so the event loop has to run
        // first.
        if (!modal)
            QTRY_VERIFY(wasShown);
        QCOMPARE(wasShown, shown);
        QCOMPARE(openAfterMinimising, minimisedFirst);
        QCOMPARE(messages.texts(), warned ? QStringList{kMensagemRelogio} : QStringList{});
        if (modal)
            QVERIFY(!screen);  // freed in both cases
        else
            QTRY_VERIFY(!screen);  // freed when closed
    }

    void ownConnectionRunsTheSessionSetUp()
    {
        db.useForOwnConnections(QStringLiteral("OPERADOR"), QStringLiteral("balanca"));
        // no DBSync: the first statement opens a connection of the library's own
        QCOMPARE(EmpresaAtual(), QVariant(1));
        Query q;
        q.setSql("SELECT session_user AS u, current_user AS papel, current_setting('DateStyle') AS estilo");
        q.open();
        QCOMPARE(q.fieldByName("u").asString(), QString("OPERADOR"));
        // session_user remains the login, while current_user shows the role the set-up switched
        // to.
        QCOMPARE(q.fieldByName("papel").asString(), QString("ZELTA_USER"));
        QCOMPARE(q.fieldByName("estilo").asString(), QString("ISO, DMY"));
        q.close();
        LibraryExit();

        // The set-up runs when a connection opens, so a fresh, unopened one is needed to try the
        // wrong password.
        LibraryLoad();
        const QString right = Settings::instance().value("role/zelta_user_password");
        Settings::instance().set("role/zelta_user_password", "ERRADA");
        try {
            EmpresaAtual();
            QFAIL("a wrong role password was accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.message().contains("ERRADA"));
        }
        Settings::instance().set("role/zelta_user_password", right);
        // A set-up that fails halfway must not leave a session open without its role.
        QVERIFY(!dataBase().isOpen());
    }

    void thePlugInAsTheHostLoadsIt()
    {
        // Drops the linked-in copy, so that the plug-in alone takes over the session's row.
        LibraryExit();
        sessionRows("('*BDE*LANGUAGE', '2', 1)");
        QLibrary plugin(QStringLiteral(PESAGEM_PLUGIN_PATH));
        QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
        // resolve returns an untyped pointer, so these signatures must match the exported
        // functions by hand; the connection travels as the second argument.
        auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"));
        auto open = reinterpret_cast<void (*)(void*, unsigned char)>(plugin.resolve("Ex_F_PesagemGancheira"));
        auto libExit = reinterpret_cast<void (*)()>(plugin.resolve("LibExit"));
        QVERIFY(dbSync && open && libExit);
        QVERIFY(!plugin.resolve("LibraryLoad"));  // only the entry points are visible
        dbSync(nullptr, &host, nullptr);
        QCOMPARE(sessionRowsLeft(), 0);
        // Must precede unload, or objects of the plug-in would remain while their code is
        // unmapped.
        libExit();
        QVERIFY(plugin.unload());
        QVERIFY(host.isOpen());
    }

    void aScreenLeftOpenGoesWithTheLibrary()
    {
        LibraryExit();
        sessionRows({});
        qputenv("ClientName", "BALANCA01");  // a workstation with its scale parameters: the launcher asks nothing
        // a message box of the plug-in would wait for an answer: say which, and answer it
        QStringList boxes;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            // Checked every 50 ms. Closing the box keeps the test from hanging, and its recorded
            // title makes the final comparison fail.
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxes << box->windowTitle();
                box->close();
            }
        });
        answer.start(50);
        // Lists visible top-level windows of the whole application, so the empty result expected
        // after libExit also relies on the host showing none.
        auto libraryScreens = [] {
            QStringList names;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    names << w->objectName();
            return names;
        };
        {
            QLibrary plugin(QStringLiteral(PESAGEM_PLUGIN_PATH));
            QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
            auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"));
            auto open = reinterpret_cast<void (*)(void*, unsigned char)>(plugin.resolve("Ex_F_PesagemGancheira"));
            auto libExit = reinterpret_cast<void (*)()>(plugin.resolve("LibExit"));
            dbSync(nullptr, &host, nullptr);
            open(nullptr, false);
            QTRY_VERIFY(libraryScreens().contains("F_PesagemGancheira"));
            libExit();
            QVERIFY(libraryScreens().isEmpty());
            QVERIFY(plugin.unload());
        }
        qunsetenv("ClientName");
        answer.stop();
        QCOMPARE(boxes, QStringList{});
        // the host goes on: keys and other events reach its own window
        QLineEdit field;
        field.show();
        field.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        // The plug-in's code is already unloaded: an event filter left behind on the application
        // would be called during these key events.
        QTest::keyClicks(&field, "continua");
        QCoreApplication::processEvents();
        QCOMPARE(field.text(), QString("continua"));
        QVERIFY(host.isOpen());
    }
};

QTEST_MAIN(TestCicloVida)
#include "tst_ciclovida.moc"
