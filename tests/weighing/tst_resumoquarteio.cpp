// The day summary the plant database keeps for the launcher: after every kind of change to the
// weighings, their pallets and their lots, the launcher's summary must say what the weighings
// themselves say, and the kept rows must be what a rebuild from scratch gives.
#include "DataAccess.h"
#include "PesagemGancheiraSql.h"
#include "TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

namespace {
// The summary as the two grouped selects over the weighings compute it, read straight from the
// weighings, pallets and lots of the day.
const QString kReferencia = QStringLiteral(
    "SELECT le.id_tabela_pcp, p.codigo_produto, p.descricao, SUM(COALESCE(le.quantidade, 0)),\n"
    "       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)), SUM(COALESCE(q.peso, 0))\n"
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
    "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado\n"
    "  JOIN zelta_pcp.pallet pa ON pa.id_pallet = q.id_pallet\n"
    "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    " WHERE q.data_estorno IS NULL AND a.codigo_empresa = :empresa AND q.id_linha_producao = :linha AND q.origem IN ('G', 'C')\n"
    "   AND pa.data_alocacao >= CAST(:dia AS date) AND pa.data_alocacao < CAST(:dia AS date) + 1\n"
    " GROUP BY p.codigo_produto, p.descricao, le.id_tabela_pcp\n"
    "UNION ALL\n"
    "SELECT le.id_tabela_pcp, p.codigo_produto, p.descricao, SUM(COALESCE(le.quantidade, 0)),\n"
    "       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)), SUM(COALESCE(q.peso, 0))\n"
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
    "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado\n"
    "  LEFT JOIN zelta_pcp.pallet pa ON pa.id_pallet = q.id_pallet\n"
    "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    " WHERE q.data_estorno IS NULL AND a.codigo_empresa = :empresa AND q.id_linha_producao = :linha AND q.origem IN ('G', 'C')\n"
    "   AND pa.data_alocacao IS NULL AND q.data_movimentacao >= CAST(:dia AS date) AND q.data_movimentacao < CAST(:dia AS date) + 1\n"
    " GROUP BY p.codigo_produto, p.descricao, le.id_tabela_pcp");

const QString kResumoGuardado = QStringLiteral(
    "SELECT COALESCE(string_agg(r::text, ';' ORDER BY r::text), '') FROM zelta_pcp.resumo_quarteio_dia r");

QString linhaDeTexto(const QVariantList& campos)
{
    QStringList partes;
    for (const QVariant& v : campos)
        partes << (v.isNull() ? QStringLiteral("-") : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 3) : v.toString());
    return partes.join('|');
}
}

class TestResumoQuarteio : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;

    // Both the launcher's summary and the reference, for one company, line and day, as sorted text.
    QStringList launcher(int empresa, int linha, const QDate& dia)
    {
        Query q;
        q.setSql(PesagemGancheiraSql::quarteio());
        q.paramByName("codigo_empresa").setAsInteger(empresa);
        q.paramByName("linha_producao").setAsInteger(linha);
        q.paramByName("dia").setAsDateTime(dia.startOfDay());
        q.paramByName("dia_seguinte").setAsDateTime(dia.addDays(1).startOfDay());
        q.open();
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            QVariantList campos;
            for (int c = 0; c < q.fieldCount(); ++c)
                campos << q.valueAt(r, c);
            out << linhaDeTexto(campos);
        }
        out.sort();
        return out;
    }
    QStringList reference(int empresa, int linha, const QDate& dia)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("host")));
        q.prepare(kReferencia);
        q.bindValue(QStringLiteral(":empresa"), empresa);
        q.bindValue(QStringLiteral(":linha"), linha);
        q.bindValue(QStringLiteral(":dia"), dia);
        if (!q.exec())
            qFatal("reference: %s", qPrintable(q.lastError().text()));
        QStringList out;
        while (q.next()) {
            QVariantList campos;
            for (int c = 0; c < 6; ++c)
                campos << (c >= 3 ? QVariant(q.value(c).toDouble()) : q.value(c));
            out << linhaDeTexto(campos);
        }
        out.sort();
        return out;
    }

    // The summary agrees with the weighings on the days around today, for both companies and
    // the demo lines, and the kept rows are the ones a rebuild gives.
    void confere(const char* passo)
    {
        const QDate hoje = QDate::currentDate();
        for (int empresa : {1, 2})
            for (int linha : {1, 2})
                for (int d = -2; d <= 2; ++d) {
                    const QDate dia = hoje.addDays(d);
                    const QStringList esperado = reference(empresa, linha, dia);
                    const QStringList obtido = launcher(empresa, linha, dia);
                    if (obtido != esperado)
                        QFAIL(qPrintable(QStringLiteral("%1: company %2, line %3, %4\n  expected %5\n  got      %6")
                                             .arg(passo).arg(empresa).arg(linha).arg(dia.toString(Qt::ISODate),
                                                  esperado.join(QStringLiteral(" / ")), obtido.join(QStringLiteral(" / ")))));
                }
        const QString guardado = db.adminValue(kResumoGuardado).toString();
        db.admin("SELECT zelta_pcp.refaz_resumo_quarteio()");
        QCOMPARE(guardado, db.adminValue(kResumoGuardado).toString());
    }

    // Runs a statement on its own connection in another thread, as a second workstation would.
    static std::thread emOutraEstacao(const QString& sql, bool* ok)
    {
        return std::thread([sql, ok] {
            const QString nome = QStringLiteral("outra_estacao");
            {
                QSqlDatabase outra = QSqlDatabase::cloneDatabase(QStringLiteral("host"), nome);
                *ok = outra.open() && QSqlQuery(outra).exec(sql);
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    bool alguemEsperaPorTrava()
    {
        for (int i = 0; i < 100; ++i) {
            if (db.adminValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'").toInt() > 0)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    void cleanupTestCase() { conn.reset(); }

    void followsEveryChange()
    {
        confere("demo plant as loaded");
        const struct {
            const char* passo;
            QStringList sql;
        } passos[] = {
            {"a piece weighed, then linked to its new lot",
             {"INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, "
              "id_linha_producao, origem, id_pallet) VALUES (9001, 10, 1003, LOCALTIMESTAMP(0), 70.125, 0.05, 1, 'G', 4)",
              "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, quantidade, id_tabela_pcp, id_pallet, id_linha_producao) "
              "VALUES (9001, 1003, 1, 7002, 4, 1)",
              "UPDATE zelta_pcp.quarteio SET id_lote_entrada = 9001 WHERE id_quarteio = 9001"}},
            {"an open pallet allocated today", {"UPDATE zelta_pcp.pallet SET data_alocacao = LOCALTIMESTAMP(0) WHERE id_pallet = 4"}},
            {"the allocation undone", {"UPDATE zelta_pcp.pallet SET data_alocacao = NULL WHERE id_pallet = 4"}},
            {"an allocation moved to tomorrow", {"UPDATE zelta_pcp.pallet SET data_alocacao = CURRENT_DATE + 1 + time '05:00' WHERE id_pallet = 1"}},
            {"an allocation moved within its day", {"UPDATE zelta_pcp.pallet SET data_alocacao = CURRENT_DATE + time '23:59:59' WHERE id_pallet = 2"}},
            {"a piece reversed", {"UPDATE zelta_pcp.quarteio SET data_estorno = LOCALTIMESTAMP(0) WHERE id_quarteio = 14"}},
            {"a lot given another order and count", {"UPDATE zelta_pcp.lote_entrada SET id_tabela_pcp = 7001, quantidade = 2 WHERE id_lote_entrada = 15"}},
            {"a piece moved to another pallet and weighed again",
             {"UPDATE zelta_pcp.quarteio SET id_pallet = 7, peso = peso + 1.5, tara = NULL WHERE id_quarteio = 16"}},
            {"a piece moved to another company's warehouse", {"UPDATE zelta_pcp.quarteio SET codigo_almoxarifado = 30 WHERE id_quarteio = 17"}},
            {"a piece of another origin, then of origin C",
             {"UPDATE zelta_pcp.quarteio SET origem = 'X' WHERE id_quarteio = 18", "UPDATE zelta_pcp.quarteio SET origem = 'C' WHERE id_quarteio = 18"}},
            {"a piece moved to the other line and to yesterday",
             {"UPDATE zelta_pcp.quarteio SET id_linha_producao = 2, data_movimentacao = data_movimentacao - interval '1 day' WHERE id_quarteio = 19"}},
            {"an allocated pallet emptied into another and deleted",
             {"UPDATE zelta_pcp.quarteio SET id_pallet = 4 WHERE id_pallet = 3", "UPDATE zelta_pcp.lote_entrada SET id_pallet = 4 WHERE id_pallet = 3",
              "DELETE FROM zelta_pcp.pallet WHERE id_pallet = 3"}},
            {"a piece unlinked from its lot, and the lot deleted",
             {"UPDATE zelta_pcp.quarteio SET id_lote_entrada = NULL WHERE id_quarteio = 20", "DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 20"}},
            {"pieces deleted", {"DELETE FROM zelta_pcp.quarteio WHERE id_quarteio IN (21, 22, 9001)"}},
            {"a whole day's pallets allocated in one statement",
             {"UPDATE zelta_pcp.pallet SET data_alocacao = LOCALTIMESTAMP(0) WHERE data_alocacao IS NULL"}},
            {"the weighings truncated", {"TRUNCATE zelta_pcp.quarteio"}},
        };
        for (const auto& p : passos) {
            for (const QString& sql : p.sql)
                db.admin(sql);
            confere(p.passo);
        }
    }

    // A pallet allocated on one workstation while another weighs a piece onto it: whichever
    // commits first, the piece ends up counted where the other's commit leaves it.
    void allocationAndWeighingAtTheSameTime_data()
    {
        QTest::addColumn<bool>("alocacaoPrimeiro");
        QTest::newRow("allocation first") << true;
        QTest::newRow("weighing first") << false;
    }
    void allocationAndWeighingAtTheSameTime()
    {
        QFETCH(bool, alocacaoPrimeiro);
        const int pallet = alocacaoPrimeiro ? 5 : 6;
        const int peca = 9100 + pallet;
        const QString alocacao = QStringLiteral("UPDATE zelta_pcp.pallet SET data_alocacao = LOCALTIMESTAMP(0) WHERE id_pallet = %1").arg(pallet);
        const QString pesagem = QStringLiteral(
            "INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, "
            "id_linha_producao, origem, id_pallet) VALUES (%1, 10, 2001, LOCALTIMESTAMP(0), 1.5, 0.32, 2, 'C', %2)").arg(peca).arg(pallet);
        db.admin(QStringLiteral("UPDATE zelta_pcp.pallet SET data_alocacao = NULL WHERE id_pallet = %1").arg(pallet));
        db.admin("SELECT zelta_pcp.refaz_resumo_quarteio()");

        QSqlDatabase primeira = QSqlDatabase::database(QStringLiteral("host"));
        QVERIFY(primeira.transaction());
        QVERIFY(QSqlQuery(primeira).exec(alocacaoPrimeiro ? alocacao : pesagem));
        bool ok = false;
        std::thread segunda = emOutraEstacao(alocacaoPrimeiro ? pesagem : alocacao, &ok);
        const bool esperou = alguemEsperaPorTrava();
        QVERIFY(primeira.commit());
        segunda.join();
        QVERIFY(ok);
        confere(alocacaoPrimeiro ? "allocation first" : "weighing first");
        QVERIFY2(esperou, "the second workstation did not wait for the first");
    }

    void theErpUsersOnlyReadTheSummary()
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("host")));
        QVERIFY(q.exec("SELECT count(*) FROM zelta_pcp.resumo_quarteio_dia"));
        QVERIFY(!q.exec("DELETE FROM zelta_pcp.resumo_quarteio_dia"));
        QVERIFY(q.lastError().text().contains("permission denied"));
        QVERIFY(!q.exec("SELECT zelta_pcp.refaz_resumo_quarteio()"));
        QVERIFY(q.lastError().text().contains("permission denied"));
    }
};

QTEST_MAIN(TestResumoQuarteio)
#include "tst_resumoquarteio.moc"
