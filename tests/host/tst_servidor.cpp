// The plant database's server routines, as the library calls them.
#include "DataAccess.h"
#include "Errors.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QtTest>

// Runs the database's own functions through Connection and Query, logged in as OPERADOR, while the
// administrator's connection prepares rows and reads back what the functions changed. Most checks
// go through value, which returns the first column of a statement's result, or through refusal,
// which turns a database error into its first line. All tests but the role test use the one
// session opened at the start, so a setting kept per session, such as the company, must be put
// back for the tests that follow. The role test opens sessions of its own because it changes what
// a session may do.
class TestServidor : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;

    // Functions called only for their effect also pass through here, since a SELECT of a function
    // returns a result like any other query.
    static QVariant value(const QString& sql, const QVariantList& args = {})
    {
        Query q;
        q.setSql(sql);
        // Arguments are bound by position: the first goes to :p0 in the statement, the second to
        // :p1, and so on.
        for (int i = 0; i < args.size(); ++i)
            q.paramByName(QStringLiteral("p%1").arg(i)).setValue(args.at(i));
        q.open();
        return q.field(0).value();
    }
    static QString refusal(const QString& sql)
    {
        try {
            value(sql);
        } catch (const DatabaseError& e) {
            // Keeps the first line and removes the server's prefix, so "ERROR:  Endereço
            // bloqueado!" followed by further lines becomes "Endereço bloqueado!".
            return e.message().section('\n', 0, 0).remove(QStringLiteral("ERROR:")).trimmed();
        }
        // Says that the statement ran without an error, and cannot be mistaken for a message of
        // the server.
        return QStringLiteral("<aceito>");
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    void cleanupTestCase() { conn.reset(); }

    void companyIsKeptPerSession()
    {
        value("SELECT pkg_zelta.set_empresa(2)");
        QCOMPARE(value("SELECT pkg_zelta.get_empresa()").toInt(), 2);
        // A second session under another user must still read company 1 after this one has
        // switched to 2.
        QSqlDatabase other = db.host(QStringLiteral("outra"), QStringLiteral("SUPERVISOR"), QStringLiteral("gerente"), 1);
        QSqlQuery q(other);
        QVERIFY(q.exec("SELECT pkg_zelta.get_empresa()") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Later tests run in this same session and count on company 1.
        value("SELECT pkg_zelta.set_empresa(1)");
    }

    void companyPermission()
    {
        QCOMPARE(value("SELECT zelta.permissao_empresa(1)").toInt(), 1);
        QCOMPARE(value("SELECT zelta.permissao_empresa(2)").toInt(), 0);  // OPERADOR works for company 1 only
    }

    void sessionLanguageSettings()
    {
        value("SELECT zelta.set_nls_parameters()");
        // Day first: the text must be read as 3 April. With month first, which is PostgreSQL's
        // usual setting, it would be 4 March.
        QCOMPARE(value("SELECT '03/04/2026'::date").toDate(), QDate(2026, 4, 3));
    }

    void errorTranslation_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("known") << "ERROR:  duplicate key value violates unique constraint \"pallet_pkey\"\nDETAIL:  Key (id_pallet)=(1) already exists.\n(23505) QPSQL: Unable to create query"
                               << "Registro já cadastrado!";
        // For an error without a translation, only the first line is kept, without its prefix; the
        // LINE part and the driver's tail are dropped.
        QTest::newRow("unknown keeps the server's words") << "ERROR:  relation \"zelta_pcp.nada\" does not exist\nLINE 1: select * from zelta_pcp.nada\n(42P01) QPSQL: Unable to create query"
                                                          << "relation \"zelta_pcp.nada\" does not exist";
    }
    void errorTranslation()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(value("SELECT pkg_erro.mensagem_erro(:p0)", {raw}).toString(), shown);
    }

    void errorPackageBlankForUnknown()
    {
        // Unlike mensagem_erro, this function does not hand the unknown text back: the result is
        // blank.
        QCOMPARE(value("SELECT pkg_erro.mensagem_pkg(:p0)", {QString("nada conhecido")}).toString(), QString());
    }

    void accountingInconsistencies()
    {
        // One pending row for company 1 and one for company 2. The session works for company 1, so
        // just one of them may be recorded and the count below is 1.
        db.admin("INSERT INTO zelta_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
                 "VALUES (1, '2026-12-01', 'K1', 'NF', '123', 'Conta contábil não informada'), (2, '2026-12-01', 'K2', 'NF', '9', 'outra empresa')");
        value("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
        QCOMPARE(value("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao").toInt(), 1);
        value("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
        Query del;
        del.setSql("DELETE FROM zelta_fis.inconsistencia_contabilizacao");
        // A DELETE returns no rows, so it is run with execSql and not through value, which opens a
        // result.
        del.execSql();
        QCOMPARE(value("SELECT count(*) FROM zelta_fis.inconsistencia_contabilizacao").toInt(), 0);
    }

    void grossWeight()
    {
        // The packaging weighs 0.5 and the product adds 0.2 for each individual and 0.3 for each
        // collective package; the sums below are built from these.
        db.admin("INSERT INTO zelta_ven.embalagem (id_embalagem, descricao, peso) VALUES (900, 'Caixa', 0.5)");
        db.admin("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, embalagem_individual, embalagem_coletiva, id_embalagem) "
                 "VALUES (900, 90001, 'Teste', 20, 0.2, 0.3, 900)");
        // Without counts, one package of each kind is assumed: 20 + 0.2 + 0.3 + 0.5 = 21.0.
        QCOMPARE(value("SELECT zelta_ven.peso_bruto_produto(900, 20)").toDouble(), 21.0);
        QCOMPARE(value("SELECT zelta_ven.peso_bruto_produto(900, 0, 1, 1)").toDouble(), 1.0);
        // The third argument counts individual packages and the fourth collective ones: 10 + 2 x
        // 0.2 + 1 x 0.3 + 0.5 = 11.2.
        QCOMPARE(value("SELECT zelta_ven.peso_bruto_produto(900, 10, 2, 1)").toDouble(), 11.2);
        // An unknown product gives 0, not the net weight that was passed in.
        QCOMPARE(value("SELECT zelta_ven.peso_bruto_produto(123456, 10)").toDouble(), 0.0);
    }

    void scalePort()
    {
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (900, 'TESTE', 1)");
        db.admin("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) VALUES (901, 900, 'COM1')");
        // Takes the id of the item row, 901, and not that of its parent row, 900.
        value("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(901, :p0)", {QString("COM7")});
        QCOMPARE(db.adminValue("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 901").toString(), QString("COM7"));
    }

    void palletAllocationRefusals()
    {
        db.admin("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) VALUES (900, 'Expedição', 1)");
        db.admin("INSERT INTO zelta_mat.camara (id_camara, codigo_camara, descricao) VALUES (900, 90, 'Câmara 90'), (901, 91, 'Câmara 91')");
        // Address 900 can be used, 901 is active but blocked, and 902 is unblocked but inactive,
        // so each refusal below has a single cause.
        db.admin("INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, ativo, situacao) VALUES "
                 "(900, 900, 900, 1, 'L'), (901, 900, 900, 1, 'B'), (902, 900, 900, 0, 'L')");
        db.admin("INSERT INTO zelta_pcp.pallet (id_pallet, data_abertura) VALUES (900, now()), (901, now())");
        // The arguments are pallet, address and chamber. The refused calls come first and must
        // leave address 900 free, or the accepted call after them would fail.
        QCOMPARE(refusal("SELECT pkg_pallet.alocar_pallet(900, 901, 900)"), QString("Endereço bloqueado!"));
        QCOMPARE(refusal("SELECT pkg_pallet.alocar_pallet(900, 902, 900)"), QString("Endereço inativo!"));
        QCOMPARE(refusal("SELECT pkg_pallet.alocar_pallet(900, 900, 901)"), QString("Endereço não pertence à câmara informada!"));
        QCOMPARE(refusal("SELECT pkg_pallet.alocar_pallet(900, 900, 900)"), QString("<aceito>"));
        // Depends on the call just before, which put pallet 900 on this address.
        QCOMPARE(refusal("SELECT pkg_pallet.alocar_pallet(901, 900, 900)"), QString("Endereço já ocupado por outro pallet!"));
        QCOMPARE(db.adminValue("SELECT id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = 900").toInt(), 900);

        db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) VALUES (900, '00000900', 10)");
        QCOMPARE(refusal("SELECT pkg_pallet.adiciona_caixa_pallet(900, 900, 900)"), QString("<aceito>"));
        QCOMPARE(db.adminValue("SELECT id_pallet FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 900").toInt(), 900);
        // The box is already on pallet 900 by now, so naming pallet 901 must fail, and so must an
        // id that no box inserted here has. Only the refusal is checked, not its wording.
        QVERIFY(refusal("SELECT pkg_pallet.adiciona_caixa_pallet(901, 900, 900)") != "<aceito>");
        QVERIFY(refusal("SELECT pkg_pallet.adiciona_caixa_pallet(900, 900, 123456)") != "<aceito>");
    }

    // The application role holds the plant's rights; an ERP user has them only after setting it,
    // and only a member with the role's password gets past the check.
    void applicationRoleNeedsItsPassword()
    {
        const QString roleName = QStringLiteral("ESTRANHO_TESTE");
        // Roles belong to the whole server and not to one database, so one left behind by an
        // interrupted run would make the CREATE below fail.
        db.admin(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(roleName));
        db.admin(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'estranho'").arg(roleName));
        const QString rolePassword = Settings::instance().value("role/zelta_user_password");
        // The test reads the server's own log, so the server must write it to this place in the
        // source tree.
        const QString logFile = QStringLiteral(PESAGEM_SOURCE_DIR "/.pgdata/server.log");

        struct Case {
            QString user;
            const char* password;
            QString rolePassword;
            const char* outcome;  // SQLSTATE of the refusal, or "" when the role is set
            // Whether the server's log must gain a line about a refused password.
            bool logged;
        };
        // 28P01 is the SQLSTATE for an invalid password and 42501 the one for a missing privilege.
        // A null password is refused and logged like a wrong one.
        const Case cases[] = {
            {"OPERADOR", "balanca", rolePassword, "", false},
            {"OPERADOR", "balanca", "ERRADA", "28P01", true},
            {"OPERADOR", "balanca", QString(), "28P01", true},
            {roleName, "estranho", "ERRADA", "42501", false},  // not a member: no password is compared
        };
        for (const Case& c : cases) {
            QSqlDatabase session = QSqlDatabase::addDatabase("QPSQL", "papel");
            session.setHostName(Settings::instance().value("database/host"));
            session.setPort(Settings::instance().value("database/port").toInt());
            session.setDatabaseName(db.name());
            session.setUserName(c.user);
            session.setPassword(c.password);
            QVERIFY(session.open());
            {
                // The enclosing braces end the query before the connection is removed below; Qt
                // requires that no query still uses a connection being removed.
                QSqlQuery q(session);
                // logged in, the user has none of the plant's rights
                QVERIFY(!q.exec("SELECT count(*) FROM zelta_pcp.quarteio"));
                QCOMPARE(q.lastError().nativeErrorCode(), QString("42501"));

                // The log grows across cases, so its size is noted first and only what this
                // attempt added is searched.
                const qint64 logBefore = QFileInfo(logFile).size();
                QVERIFY(q.prepare("SELECT zelta.habilitar_papel('ZELTA_USER', $1)"));
                q.addBindValue(c.rolePassword);
                const bool enabled = q.exec();
                QCOMPARE(enabled ? QString() : q.lastError().nativeErrorCode(), QString(c.outcome));
                if (enabled) {
                    // The function only opens the way; the plant's rights come with SET ROLE,
                    // after which the count refused above succeeds.
                    QVERIFY(q.exec("SET ROLE \"ZELTA_USER\""));
                    QVERIFY(q.exec("SELECT count(*) FROM zelta_pcp.quarteio"));
                }
                QString logged;
                QFile log(logFile);
                if (log.open(QIODevice::ReadOnly) && log.seek(logBefore))
                    logged = QString::fromUtf8(log.readAll());
                QCOMPARE(logged.contains(QStringLiteral("senha recusada para o papel ZELTA_USER (usuário OPERADOR, base %1,").arg(db.name())), c.logged);
                // Whatever the outcome, the password that was tried must not appear in the log.
                QVERIFY(!logged.contains("ERRADA"));
            }
            session.close();
            // Lets go of the last handle before the name is removed, so that the next case can
            // register "papel" again.
            session = QSqlDatabase();
            QSqlDatabase::removeDatabase("papel");
        }
        db.admin(QStringLiteral("DROP ROLE \"%1\"").arg(roleName));
    }
};

QTEST_MAIN(TestServidor)
#include "tst_servidor.moc"
