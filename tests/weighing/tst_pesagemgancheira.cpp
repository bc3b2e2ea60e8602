// The weighing launcher on the demo plant, driven as the operator drives it.
#include "DataAccess.h"
#include "DBGrid.h"
#include "FuncoesBanco.h"
#include "LigaPesagem.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemGancheira.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// The same text is written out in the SQL of initTestCase, so a change here must be made there
// too, or the terminal loses its scale parameters.
const QString kTerminal = QStringLiteral("TESTE01");
const QString kSemData = QStringLiteral("Não é possível iniciar pesagem! \nInforme uma Data de Movimento!");
}

// The tests share one database, one connection and one set of screen hooks. A test that changes
// rows, the terminal name or a hook has to put it back, and where possible before its checks,
// because a failing QCOMPARE or QVERIFY leaves the test function at once.
class TestPesagemGancheira : public QObject {
    Q_OBJECT
    TestDatabase db;
    // A member and not a local of initTestCase, because LibraryDBSync is given its address and the
    // tests run after that function has returned.
    QSqlDatabase host;
    // Order id and process type of each station opening, in order. The hook set in initTestCase
    // fills it, so a click on the weighing button can be checked without a real station screen.
    QList<QPair<qint64, QString>> stationsOpened;

    // A launcher shown as Ex_F_PesagemGancheira shows it, with every message answered.
    std::unique_ptr<TF_PesagemGancheira> abre()
    {
        // Building the launcher can already raise messages, so a test creates its MessageRecorder
        // before calling this.
        auto tela = std::make_unique<TF_PesagemGancheira>();
        tela->show();
        // QVERIFY returns without a value and so cannot be used in a function that returns the
        // launcher. A window that is not exposed only warns, and the test goes on.
        if (!QTest::qWaitForWindowExposed(tela.get()))
            qWarning("launcher not exposed");
        return tela;
    }
    static int linhaNoCombo(TF_PesagemGancheira& t, const QString& descricao) { return t.cmbLinha->findText(descricao); }
    static void escolheLinha(TF_PesagemGancheira& t, const QString& descricao)
    {
        // Changing the index from code does not emit activated, which Qt keeps for a choice made
        // by the user, so the signal is emitted by hand to look like the operator's choice. A
        // description that is not listed gives index -1 and leaves nothing selected.
        t.cmbLinha->setCurrentIndex(linhaNoCombo(t, descricao));
        emit t.cmbLinha->activated(t.cmbLinha->currentIndex());
    }
    static double soma(Query* q, const char* campo)
    {
        double total = 0;
        // Adds up the column over every row of the result. An empty result gives 0, so a caller
        // that needs rows must check for them apart.
        for (int r = 0; r < q->recordCount(); ++r)
            total += q->valueAt(r, q->fieldIndex(QLatin1String(campo))).toDouble();
        return total;
    }

private slots:
    void initTestCase()
    {
        // Set before any launcher is built, since the launcher takes its terminal name from this
        // variable.
        qputenv("ClientName", kTerminal.toUtf8());
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (9901, 'TESTE01', 1)");
        host = db.host();
        LibraryLoad();
        LibraryDBSync(&host);
        // The hooks are reached through a static function, so this one serves the launchers of all
        // tests. It only notes the call and returns, which lets the click finish without opening a
        // window.
        TF_PesagemGancheira::telas().estacao = [this](TF_PesagemGancheira* t, const QString& tipo) {
            stationsOpened.append({t->id_tabela_pcp, tipo});
        };
    }
    void cleanupTestCase()
    {
        // The hook holds a pointer to this test object, so it is dropped before the object goes
        // away.
        TF_PesagemGancheira::telas() = {};
        LibraryExit();
    }
    // Qt Test runs this before each test and again before each data row, so an expected list holds
    // only the openings of that run.
    void init() { stationsOpened.clear(); }

    void showsTheDaysSummaryOfTheDefaultLine()
    {
        MessageRecorder messages;
        auto t = abre();
        QCOMPARE(t->nomeTerminal, kTerminal);
        QCOMPARE(t->cmbLinha->count(), 2);  // the user's active T and D lines: not the inactive one, nor another company's
        QCOMPARE(t->cmbLinha->currentText(), QString("LINHA 1 - TENDAL"));
        QCOMPARE(t->dataMovimento(), DataHoraServidor().date());
        QVERIFY(t->parametro_balanca);
        QVERIFY(messages.messages.isEmpty());
        // today's line 1: 24 pieces (one reversed) on pallets 1-4, 5 pieces of yesterday's pallet 7 allocated today
        const double esperado = db.adminValue(
            "SELECT sum(q.peso) FROM zelta_pcp.quarteio q LEFT JOIN zelta_pcp.pallet pa ON pa.id_pallet = q.id_pallet "
            "WHERE q.id_linha_producao = 1 AND q.data_estorno IS NULL AND ((pa.data_alocacao >= current_date AND pa.data_alocacao < current_date + 1) "
            "OR (pa.data_alocacao IS NULL AND q.data_movimentacao >= current_date AND q.data_movimentacao < current_date + 1))").toDouble();
        // Without this, a day with no weighings would let the next comparison pass as 0 against 0.
        QVERIFY(esperado > 0);
        QCOMPARE(soma(t->Q_Quarteio, "peso_liquido"), esperado);
        // 24 pieces less the reversed one, plus the 5 of pallet 7: 24 - 1 + 5 = 28.
        QCOMPARE(soma(t->Q_Quarteio, "qtde_pecas"), 28.0);
        TDBGridModel* m = t->grdQuarteio->dbModel();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("OP"));
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QString("Peso Líquido"));
        QVERIFY(m->textoRodape(3).startsWith("28.0"));
        QVERIFY(!t->Q_Parametros->isEmpty());
        QCOMPARE(t->Q_Parametros->fieldByName("especie_mov_entrada").asString(), QString("PRD"));
        SaveScreen(t.get(), "pesagem_gancheira");
    }

    void pressFindsTheActiveOrder_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("grupos");
        // two active hook orders: the lower priority number wins without asking
        QTest::newRow("hook line, origin T") << "LINHA 1 - TENDAL" << qint64(7002) << "T" << "101 - TRASEIRO,102 - DIANTEIRO,103 - PONTA DE AGULHA";
        // The station is expected to get D although the row speaks of origin P, so handing over
        // the order's origin in place of the line's type would fail here.
        QTest::newRow("deboning line, origin P") << "LINHA 2 - DESOSSA" << qint64(7101) << "D" << "201 - CORTES NOBRES,202 - CORTES POPULARES";
    }
    void pressFindsTheActiveOrder()
    {
        QFETCH(QString, linha);
        QFETCH(qint64, ordem);
        QFETCH(QString, tipo);
        QFETCH(QString, grupos);
        MessageRecorder messages;
        auto t = abre();
        escolheLinha(*t, linha);
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        QCOMPARE(t->id_tabela_pcp, ordem);
        QVERIFY(t->ativa);
        QCOMPARE(t->descricao_grupos, grupos);
        // Compares the whole list, so a second opening by the same click fails as well as a wrong
        // order or type.
        QCOMPARE(stationsOpened, (QList<QPair<qint64, QString>>{{ordem, tipo}}));
        QVERIFY(messages.messages.isEmpty());
    }

    void ordersThatAreNotActive_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("cancelled") << "UPDATE zelta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 8801";
        QTest::newRow("closed") << "UPDATE zelta_pcp.tabela_pcp SET data_encerramento = now() WHERE id_tabela_pcp = 8801";
        // The order itself stays in situation A here. Only its hour record is ended, which shows
        // that an active order also needs a record still open.
        QTest::newRow("no open hour record") << "UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = now() WHERE id_tabela_pcp = 8801";
    }
    void ordersThatAreNotActive()
    {
        QFETCH(QString, fixture);
        // Line, user grant, order and open hour record together make an order that would be found.
        // The fixture then spoils one condition, so the refusal can only come from that. All of it
        // must exist before the launcher opens and fills its combo.
        db.admin("INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa) VALUES (88, 1, 'LINHA 88 - TESTE', 'T', 1)");
        db.admin("INSERT INTO zelta_pcp.usuario_linha_producao VALUES ('ZELTA', 88)");
        db.admin("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, prioridade, id_familia, origem, situacao, id_linha_producao, codigo_empresa) VALUES (8801, 1, 1, 'T', 'A', 88, 1)");
        db.admin("INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao) VALUES (8801, 8801, 'A')");
        db.admin(fixture);
        MessageRecorder messages;
        auto t = abre();
        escolheLinha(*t, "LINHA 88 - TESTE");
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        db.admin("DELETE FROM zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 8801");
        db.admin("DELETE FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 8801");
        db.admin("DELETE FROM zelta_pcp.usuario_linha_producao WHERE id_linha_producao = 88");
        db.admin("DELETE FROM zelta_pcp.linha_producao WHERE id_linha_producao = 88");
        QCOMPARE(t->id_tabela_pcp, 0);
        QVERIFY(!t->ativa);
        QVERIFY(stationsOpened.isEmpty());
        QCOMPARE(messages.messages.size(), 1);
        // The double space before "para" belongs to the expected text, as the comparison is exact.
        QCOMPARE(messages.messages[0].text, QString("Não é possível iniciar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para a linha 88 !"));
        QCOMPARE(messages.messages[0].fontSize, 27);
        QVERIFY(messages.messages[0].errorSound);
    }

    void emptyDateRefusesBothButtons()
    {
        MessageRecorder messages;
        auto t = abre();
        t->edtDataMovimento->clear();
        // A cleared date still displays the separators of its mask, so an empty date cannot be
        // told by an empty display text.
        QCOMPARE(t->edtDataMovimento->displayText(), QString("  /  /    "));
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        QTest::mouseClick(t->btnMontarGancheira, Qt::LeftButton);
        QCOMPARE(messages.texts(), (QStringList{kSemData, "Não é possível Montar Gancheira! \nInforme uma Data de Movimento!"}));
        QCOMPARE(messages.messages[0].fontSize, 27);
        QCOMPARE(messages.messages[1].fontSize, 27);
        QVERIFY(!t->ativa);
        QVERIFY(stationsOpened.isEmpty());
        QCOMPARE(QApplication::focusWidget(), t->edtDataMovimento);
    }

    void stockControlVersionOtherThan2_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::newRow("version 1") << "1";
        // The value is joined to the SQL as it stands, so this becomes the keyword NULL and not a
        // string.
        QTest::newRow("no version") << "NULL";
    }
    void stockControlVersionOtherThan2()
    {
        QFETCH(QString, versao);
        db.admin("UPDATE zelta.config_zelta SET versao_controle_estoque = " + versao);
        MessageRecorder messages;
        // Built directly and not through abre(), because the refusal comes from the constructor
        // and is checked before the window is shown.
        auto t = std::make_unique<TF_PesagemGancheira>();
        // The constructor has already read the version, so it can be restored here without
        // changing the outcome, and before a check can end the test.
        db.admin("UPDATE zelta.config_zelta SET versao_controle_estoque = 2");
        QCOMPARE(messages.texts(), QStringList{"Operação não permitida para Versão de Controle de Estoque diferente de 2!"});
        t->show();
        // Polls while events run, since the window may close only after show() has returned.
        QTRY_VERIFY(!t->isVisible());  // closed as soon as it could
    }

    void workstationWithoutScaleParameters()
    {
        qputenv("ClientName", "SEMBALANCA");
        MessageRecorder messages;
        auto t = abre();
        // Put back as soon as the launcher is open, so the following tests run on the terminal
        // that has parameters.
        qputenv("ClientName", kTerminal.toUtf8());
        QVERIFY(!t->parametro_balanca);
        QCOMPARE(messages.texts(), QStringList{"Terminal: SEMBALANCA. É necessário parametrizar a Balança / Leitor para esta estação!"});
        QVERIFY(!t->Q_Parametros->isEmpty());  // the show went on
    }

    void blockedAddress()
    {
        MessageRecorder messages;
        auto t = abre();
        QVERIFY(t->F_ValidaEnderecamentoBloqueado(201));
        QVERIFY(messages.messages.isEmpty());
        // two block records: the newest gives the reason
        QVERIFY(!t->F_ValidaEnderecamentoBloqueado(205));
        QCOMPARE(messages.texts(), QStringList{"Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"LIMPEZA PROGRAMADA\" !"});
        QCOMPARE(messages.messages[0].fontSize, 20);
        QVERIFY(messages.messages[0].errorSound);
    }

    void summaryRefreshedAfterTheStationCloses()
    {
        MessageRecorder messages;
        auto t = abre();
        const double antes = soma(t->Q_Quarteio, "peso_liquido");
        // Stands in for the station and inserts its row during the click. The row is not there
        // when the launcher first loads its summary, so only a reload after the hook returns can
        // show it.
        TF_PesagemGancheira::telas().estacao = [this](TF_PesagemGancheira*, const QString&) {
            // what a station records while it is open
            db.admin("INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, "
                     "id_linha_producao, origem) VALUES (990, 10, 1001, LOCALTIMESTAMP(0), 80.5, 0.05, 1, 'G')");
        };
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        // The recording hook returns before the check, so a failure cannot leave the inserting one
        // in place for later tests.
        TF_PesagemGancheira::telas().estacao = [this](TF_PesagemGancheira* tela, const QString& tipo) {
            stationsOpened.append({tela->id_tabela_pcp, tipo});
        };
        QCOMPARE(soma(t->Q_Quarteio, "peso_liquido"), antes + 80.5);
        db.admin("DELETE FROM zelta_pcp.quarteio WHERE id_quarteio = 990");
    }

    void graphicsUploadListsTheTwoLayouts()
    {
        MessageRecorder messages;
        auto t = abre();
        bool aberta = false;
        // The query runs inside the hook because the launcher must have written its list under key
        // 99 by the time the upload screen opens.
        TF_PesagemGancheira::telas().carregarGrf = [&](TF_PesagemGancheira*) {
            Query q;
            q.setSql("SELECT numero FROM zelta.clausula_in WHERE chave = 99 ORDER BY numero");
            q.open();
            QCOMPARE(q.recordCount(), 2);
            QCOMPARE(q.fieldByName("numero").asInteger(), 31);
            // A failing QCOMPARE in the lambda leaves only the lambda. The flag then stays false
            // and the check after the click fails too.
            aberta = true;
        };
        QTest::mouseClick(t->btnCarregarGRF, Qt::LeftButton);
        // The hook refers to a local variable of this test, so it must not outlive it.
        TF_PesagemGancheira::telas().carregarGrf = {};
        QVERIFY(aberta);
        QVERIFY(messages.messages.isEmpty());
    }

    void screensNotAvailableYetAreNamed()
    {
        // Takes all the hooks out at once and leaves empty ones, which is how the launcher sees a
        // screen it cannot open. They go back before the checks.
        const TF_PesagemGancheira::Telas telas = std::exchange(TF_PesagemGancheira::telas(), {});
        MessageRecorder messages;
        auto t = abre();
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        QTest::mouseClick(t->btnMontarGancheira, Qt::LeftButton);
        QTest::mouseClick(t->btnCarregarGRF, Qt::LeftButton);
        TF_PesagemGancheira::telas() = telas;
        QCOMPARE(messages.texts(), (QStringList{"A tela de pesagem ainda não está disponível nesta versão.",
                                                "A tela de montagem de pallet gancheira ainda não está disponível nesta versão.",
                                                "A tela de carga de GRF ainda não está disponível nesta versão."}));
        for (const Message& m : std::as_const(messages.messages))
            QCOMPARE(m.kind, Message::Kind::Information);
        QCOMPARE(t->id_tabela_pcp, qint64(7002));  // the checks ran first
    }

    void userWithoutAnyLine()
    {
        db.admin("DELETE FROM zelta_pcp.usuario_linha_producao WHERE usuario = 'ZELTA'");
        MessageRecorder messages;
        auto t = abre();
        QCOMPARE(t->cmbLinha->count(), 0);
        QTest::mouseClick(t->btnPesagem, Qt::LeftButton);
        // All three grants are restored, though the combo of the first test lists only two lines.
        db.admin("INSERT INTO zelta_pcp.usuario_linha_producao (usuario, id_linha_producao) VALUES ('ZELTA', 1), ('ZELTA', 2), ('ZELTA', 3)");
        const QString semLinha = "O usuário ZELTA não tem linha de produção liberada para pesagem!";
        // The same sentence is expected twice: alone when the launcher opens, and behind the
        // refusal text when the button is pressed.
        QCOMPARE(messages.texts(), (QStringList{semLinha, "Não é possível iniciar a pesagem! \n" + semLinha}));
        QCOMPARE(messages.messages[1].fontSize, 27);
        QVERIFY(messages.messages[1].errorSound);
        QVERIFY(!t->ativa);
        QVERIFY(stationsOpened.isEmpty());
    }

    void openedByTheEntryPoint()
    {
        LigaPesagem(Hooks());
        MessageRecorder messages;
        LibraryOpenWeighing(false);
        // The entry point is called without handing back a window, so the launcher is looked for
        // among the visible top-level widgets.
        auto launcherShown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TF_PesagemGancheira*>(w); p && p->isVisible())
                    return p;
            // The cast gives both returns the same type, which a lambda without a declared return
            // type needs.
            return static_cast<TF_PesagemGancheira*>(nullptr);
        };
        TF_PesagemGancheira* t = nullptr;
        QTRY_VERIFY((t = launcherShown()) != nullptr);
        // QPointer turns null when the object is destroyed, so it can be tested after close(),
        // when t itself may no longer be used.
        QPointer<TF_PesagemGancheira> guard(t);
        t->close();
        QTRY_VERIFY(!guard);  // freed when closed
        Hooks().criaTelaPesagem = {};
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPesagemGancheira)
#include "tst_pesagemgancheira.moc"
