// The launcher's day summary against the weighings themselves: after every kind of change to the
// weighings, their pallets and their lots, the launcher's statement must give, for each company,
// line and day, the sums that a plain reading of the rows gives when they are classified and
// added up here, piece by piece.
#include "DataAccess.h"
#include "PesagemGancheiraSql.h"
#include "TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <map>
#include <optional>
#include <tuple>

namespace {
// Weights and counts have three decimals; they are added here in thousandths, exactly.
qint64 milesimos(const QVariant& v) { return v.isNull() ? 0 : qRound64(v.toDouble() * 1000); }
// Turns thousandths back into text with three decimals, 70125 into "70.125". Both sides of the
// comparison go through here, so equal amounts always give equal text.
QString numero(qint64 milesimos) { return QString::number(milesimos / 1000.0, 'f', 3); }
// A null order becomes "-", the same mark resumo() gives a piece without a lot, so pieces of both
// kinds share a row when their part and product agree.
QString ordem(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toLongLong()); }

// One weighing row. A null weight or tare has already become 0 here, while a null pallet or lot
// stays empty, because having no pallet decides which date counts.
struct Peca {
    QDateTime movimento;
    std::optional<qint64> pallet, lote;
    qint64 almoxarifado = 0, produto = 0, linha = 0;
    qint64 peso = 0, tara = 0;
    QString origem;
    bool estornada = false;
};
struct Lote {
    // Kept as a QVariant so that a null order stays different from order 0 until ordem() writes
    // it.
    QVariant ordem;
    qint64 quantidade = 0;
};
struct Produto {
    QString codigo, descricao;
};

// The plant's rows, read plainly, table by table.
struct Planta {
    std::vector<Peca> pecas;
    std::map<qint64, QDateTime> alocacao;  // every pallet, with its allocation (null: not allocated)
    std::map<qint64, Lote> lotes;
    std::map<qint64, Produto> produtos;
    std::map<qint64, qint64> empresaDoAlmoxarifado;

    // Reads through the connection named "host", which must be open before a Planta is built. A
    // failing statement ends the whole program, since an empty result would pass for an empty
    // table.
    static QSqlQuery ler(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("host")));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }
    static std::optional<qint64> chave(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong()); }

    // Loads the five tables with separate statements and no joins; resumo() matches the rows in
    // memory. The object is a snapshot, so a new one is needed after each change to the database.
    Planta()
    {
        QSqlQuery q = ler("SELECT data_movimentacao, id_pallet, id_lote_entrada, codigo_almoxarifado, sequencial_produto, id_linha_producao, "
                          "peso, tara, origem, data_estorno FROM zelta_pcp.quarteio");
        // The values are taken by position: the column order of the SELECT, the indexes here and
        // the member order of Peca must change together. Of data_estorno only whether it is null
        // is kept.
        while (q.next())
            pecas.push_back({q.value(0).toDateTime(), chave(q.value(1)), chave(q.value(2)), q.value(3).toLongLong(), q.value(4).toLongLong(),
                             q.value(5).toLongLong(), milesimos(q.value(6)), milesimos(q.value(7)), q.value(8).toString(), !q.value(9).isNull()});
        // A null data_alocacao comes out of toDateTime() as an invalid QDateTime, which resumo()
        // reads as not allocated.
        q = ler("SELECT id_pallet, data_alocacao FROM zelta_pcp.pallet");
        while (q.next())
            alocacao[q.value(0).toLongLong()] = q.value(1).toDateTime();
        q = ler("SELECT id_lote_entrada, id_tabela_pcp, quantidade FROM zelta_pcp.lote_entrada");
        while (q.next())
            lotes[q.value(0).toLongLong()] = {q.value(1), milesimos(q.value(2))};
        q = ler("SELECT sequencial_produto, codigo_produto, descricao FROM zelta_ven.produto");
        while (q.next())
            produtos[q.value(0).toLongLong()] = {q.value(1).toString(), q.value(2).toString()};
        q = ler("SELECT codigo_almoxarifado, codigo_empresa FROM zelta_mat.almoxarifado");
        while (q.next())
            empresaDoAlmoxarifado[q.value(0).toLongLong()] = q.value(1).toLongLong();
    }

    // What the launcher must show for one company, line and day: each unreversed piece of the line
    // (origin G or C, a known product, a warehouse of the company) counts on the day its pallet was
    // allocated, or, when its pallet is not allocated or it has none, on the day it was weighed; one
    // row per part, order of its lot, and product.
    QStringList resumo(qint64 empresa, qint64 linha, const QDate& dia) const
    {
        // The day runs from its first midnight up to, but not including, the next one. A pallet
        // allocated exactly at CURRENT_DATE counts today, and one allocated at CURRENT_DATE + 1
        // counts tomorrow.
        const QDateTime inicio = dia.startOfDay(), fim = dia.addDays(1).startOfDay();
        const auto noDia = [&](const QDateTime& t) { return t.isValid() && t >= inicio && t < fim; };
        struct Soma {
            qint64 quantidade = 0, bruto = 0, liquido = 0;
        };
        // The key starts with the part, although the part is not printed. Pieces 9002 and 9003
        // have the same product, weight and tare but hang on pallets 1 and 5; if one pallet is
        // allocated and the other is not, they stay in two rows instead of being added together.
        std::map<std::tuple<int, QString, QString, QString>, Soma> grupos;
        for (const Peca& p : pecas) {
            const auto produto = produtos.find(p.produto);
            const auto almoxarifado = empresaDoAlmoxarifado.find(p.almoxarifado);
            // A piece whose product or warehouse is not in its table is left out, as an inner join
            // would do. The two end() tests must come before almoxarifado->second is read.
            if (p.estornada || p.linha != linha || (p.origem != "G" && p.origem != "C") || produto == produtos.end()
                || almoxarifado == empresaDoAlmoxarifado.end() || almoxarifado->second != empresa)
                continue;
            // An id_pallet with no row in the pallet table is treated like no pallet at all, so
            // the weighing date decides.
            const auto pallet = p.pallet ? alocacao.find(*p.pallet) : alocacao.end();
            const QDateTime alocadoEm = pallet != alocacao.end() ? pallet->second : QDateTime();
            // 0 means the piece does not belong to this day, 1 that its pallet was allocated on
            // it, 2 that it was weighed on it without an allocation. A valid allocation on another
            // day gives 0 and never falls back to the weighing date: a piece weighed today on a
            // pallet allocated tomorrow counts only tomorrow.
            int parte = 0;
            if (alocadoEm.isValid())
                parte = noDia(alocadoEm) ? 1 : 0;
            else
                parte = noDia(p.movimento) ? 2 : 0;
            if (parte == 0)
                continue;
            const auto lote = p.lote ? lotes.find(*p.lote) : lotes.end();
            const bool temLote = lote != lotes.end();
            Soma& s = grupos[{parte, temLote ? ordem(lote->second.ordem) : QStringLiteral("-"), produto->second.codigo, produto->second.descricao}];
            // The count belongs to the lot but is added once per piece, so two pieces of a lot
            // with quantity 1 add 2. Without a lot the count is 0, yet the weights below are still
            // added.
            s.quantidade += temLote ? lote->second.quantidade : 0;
            // peso is the net weight and gross adds the tare: 70.125 with a tare of 0.05 is summed
            // as 70125 + 50 = 70175 and shown as "70.175".
            s.bruto += p.peso + p.tara;
            s.liquido += p.peso;
        }
        QStringList linhas;
        for (const auto& [chave, s] : grupos)
            linhas << QStringList{std::get<1>(chave), std::get<2>(chave), std::get<3>(chave), numero(s.quantidade), numero(s.bruto), numero(s.liquido)}.join('|');
        // Sorted as text, as launcher() does with its own rows, so row order never counts as a
        // difference. Equal rows are kept, so their number is compared too.
        linhas.sort();
        return linhas;
    }
};
}

// The steps share one database and build on each other, so each check sees the effect of all the
// changes before it.
class TestResumoQuarteio : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;

    // The launcher's statement for one company, line and day, bound as the launcher binds it.
    static QStringList launcher(Query& q, int empresa, int linha, const QDate& dia)
    {
        q.paramByName("codigo_empresa").setAsFloat(empresa);
        q.paramByName("linha_producao").setAsFloat(linha);
        q.paramByName("dia").setAsDate(dia);
        // The two dates are the same limits resumo() uses, the start of the day and the start of
        // the next.
        q.paramByName("dia_seguinte").setAsDate(dia.addDays(1));
        q.open();
        QStringList out;
        // The fields are joined in the order resumo() uses and pass through the same helpers, so a
        // null sum reads "0.000" and a null order "-". A change to the row format must be made in
        // both places.
        for (q.first(); !q.eof(); q.next())
            out << QStringList{ordem(q.fieldByName("op").value()), q.fieldByName("codigo_produto").asString(), q.fieldByName("descricao").asString(),
                               numero(milesimos(q.fieldByName("qtde_pecas").value())), numero(milesimos(q.fieldByName("peso_bruto").value())),
                               numero(milesimos(q.fieldByName("peso_liquido").value()))}
                       .join('|');
        out.sort();
        return out;
    }

    // The launcher agrees with the rows on the days around today, for both companies and the
    // demo lines.
    void confere(const char* passo)
    {
        // One query serves all 20 combinations (2 companies, 2 lines, 5 days); launcher() binds
        // new values and opens it again each time.
        Query q;
        q.setSql(PesagemGancheiraSql::quarteio());
        // Taken once before the loops, so the database must not change until they end.
        const Planta planta;
        const QDate hoje = QDate::currentDate();
        for (int empresa : {1, 2})
            for (int linha : {1, 2})
                for (int d = -2; d <= 2; ++d) {
                    const QDate dia = hoje.addDays(d);
                    const QStringList esperado = planta.resumo(empresa, linha, dia);
                    const QStringList obtido = launcher(q, empresa, linha, dia);
                    // QFAIL returns from confere() only, so the first difference ends this step's
                    // check while the caller goes on to the next step. The last three texts share
                    // one arg() call, which keeps a "%1" inside a product description from being
                    // replaced.
                    if (obtido != esperado)
                        QFAIL(qPrintable(QStringLiteral("%1: company %2, line %3, %4\n  expected %5\n  got      %6")
                                             .arg(passo).arg(empresa).arg(linha).arg(dia.toString(Qt::ISODate),
                                                  esperado.join(QStringLiteral(" / ")), obtido.join(QStringLiteral(" / ")))));
                }
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        // The name given here is the one Planta::ler() looks up, so this must run before the first
        // Planta is built.
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    void cleanupTestCase() { conn.reset(); }

    void followsEveryChange()
    {
        // Compared before any change, so a difference already present in the loaded data is
        // reported under its own name.
        confere("demo plant as loaded");
        QVERIFY2(!Planta().resumo(1, 1, QDate::currentDate()).isEmpty(), "the demo plant has weighings today");
        // The order of the steps matters: 9001 is inserted first and deleted near the end, pallet
        // 3 is emptied before it is deleted, and the truncation comes last because it leaves no
        // pieces to sum.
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
            {"the same sums in both parts, which stay two rows",
             {"INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, "
              "id_linha_producao, origem, id_pallet, id_lote_entrada) VALUES (9002, 10, 2002, LOCALTIMESTAMP(0), 3.5, 0.32, 2, 'C', 1, NULL), "
              "(9003, 10, 2002, LOCALTIMESTAMP(0), 3.5, 0.32, 2, 'C', 5, NULL)"}},
            {"an open pallet allocated today", {"UPDATE zelta_pcp.pallet SET data_alocacao = LOCALTIMESTAMP(0) WHERE id_pallet = 4"}},
            {"the allocation undone", {"UPDATE zelta_pcp.pallet SET data_alocacao = NULL WHERE id_pallet = 4"}},
            {"an allocation moved to tomorrow", {"UPDATE zelta_pcp.pallet SET data_alocacao = CURRENT_DATE + 1 + time '05:00' WHERE id_pallet = 1"}},
            {"an allocation moved within its day", {"UPDATE zelta_pcp.pallet SET data_alocacao = CURRENT_DATE + time '23:59:59' WHERE id_pallet = 2"}},
            {"an allocation at the first second of today", {"UPDATE zelta_pcp.pallet SET data_alocacao = CURRENT_DATE WHERE id_pallet = 7"}},
            {"pieces weighed at midnight, ending today and starting tomorrow",
             {"UPDATE zelta_pcp.quarteio SET data_movimentacao = CURRENT_DATE WHERE id_quarteio = 25",
              "UPDATE zelta_pcp.quarteio SET data_movimentacao = CURRENT_DATE + 1 WHERE id_quarteio = 26"}},
            {"a piece taken off its pallet", {"UPDATE zelta_pcp.quarteio SET id_pallet = NULL WHERE id_quarteio = 27"}},
            {"a piece reversed", {"UPDATE zelta_pcp.quarteio SET data_estorno = LOCALTIMESTAMP(0) WHERE id_quarteio = 14"}},
            {"a lot given another order and count", {"UPDATE zelta_pcp.lote_entrada SET id_tabela_pcp = 7001, quantidade = 2 WHERE id_lote_entrada = 15"}},
            {"a lot without a count", {"UPDATE zelta_pcp.lote_entrada SET quantidade = NULL WHERE id_lote_entrada = 13"}},
            {"a piece moved to another pallet and weighed again",
             {"UPDATE zelta_pcp.quarteio SET id_pallet = 7, peso = peso + 1.5, tara = NULL WHERE id_quarteio = 16"}},
            {"a piece without a weight", {"UPDATE zelta_pcp.quarteio SET peso = NULL WHERE id_quarteio = 28"}},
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
            // All the statements of a step run before the comparison, so states in between are not
            // checked: piece 18 is compared with origin C, not while it has origin X.
            for (const QString& sql : p.sql)
                db.admin(sql);
            confere(p.passo);
        }
    }
};

QTEST_MAIN(TestResumoQuarteio)
#include "tst_resumoquarteio.moc"
