// One recording of a weighing through GravacaoPesagem::Grava beside the floor: the same rows (a pallet
// row for every fifth piece, the weighing linked to its lot, the label number from its sequence) written
// and committed by one hand-written statement with data-modifying WITH clauses on a bare QSqlQuery,
// same connection, same server. A third case adds a carcass label (the rear-quarter rule's read).
#include "DataAccess.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {
Connection* g_conn = nullptr;

void Gravacao(benchmark::State& state, bool comCarcaca)
{
    EstadoEstacao e = GancheiraLinha1(QStringLiteral("BENCH01"));
    e.peso_peca = 20;
    if (comCarcaca) {
        e.id_registro_abate = 1000001;
        e.id_carcaca_pesagem = 1000001;
        e.banda = 1;
        e.tipo_peca = 2;
        e.data_abate = QDate::currentDate();
    }
    DadosGravacao d = DadosOrdemLinha1();
    if (comCarcaca)
        d.sequencialProduto = 1003;  // a pointed brisket
    int pecas = 0;
    for (auto _ : state) {
        GravacaoPesagem::Grava(e, d).Aplica(e);
        if (++pecas % 5 == 0)
            NovaGancheira(e);
    }
}

void GravacaoPesagemGrava(benchmark::State& state) { Gravacao(state, false); }
void GravacaoComEtiquetaCarcaca(benchmark::State& state) { Gravacao(state, true); }

void PisoUmComando(benchmark::State& state)
{
    QSqlQuery q(g_conn->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "WITH ids AS MATERIALIZED (\n"
        "  SELECT nextval('zelta_pcp.sq_quarteio') AS q, nextval('zelta_pcp.sq_lote_entrada') AS l,\n"
        "         coalesce($1::bigint, nextval('zelta_pcp.sq_pallet')) AS p,\n"
        "         lpad(nextval('zelta_pcp.sq_numero_caixa')::text, 8, '0') || '001' AS n,\n"
        "         date_trunc('second', clock_timestamp())::timestamp AS d\n"
        "), pa AS (\n"
        "  INSERT INTO zelta_pcp.pallet (id_pallet, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento, usuario_abertura,\n"
        "         usuario_encerramento, destino, situacao, codigo_almoxarifado, desmontar_automatico, tipo, nome_terminal)\n"
        "  SELECT p, 201, 1, d, d, session_user, session_user, 'PRD', 'C', 20, 0, 'M', 'BENCH02' FROM ids WHERE $2 = 1\n"
        "), qu AS (\n"
        "  INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, data_movimentacao,\n"
        "         peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada)\n"
        "  SELECT q, 20, 201, 1001, d, 20, 1.5, session_user, 1, 'Q', 'G', p, 'BENCH02', 7002, l FROM ids\n"
        ")\n"
        "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,\n"
        "       especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, id_idioma,\n"
        "       codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado, id_camara, quarteio, id_tabela_pcp, corte_menor,\n"
        "       quarteio_sem_corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp)\n"
        "SELECT l, n, d::date, 1001, 20, 501, 'PRD', d::date + 15, 1, 1, 0, 0, 1, 0, NULL, NULL, 20, 201, 1, 1, 7002, 0, 1, p, 'BENCH02', 1,\n"
        "       1, 700201 FROM ids\n"
        "RETURNING id_lote_entrada, id_pallet, numero_caixa"));
    QVariant pallet;
    int pecas = 0;
    for (auto _ : state) {
        q.bindValue(0, pallet.isValid() ? pallet : QVariant(QMetaType(QMetaType::LongLong)));
        q.bindValue(1, pallet.isValid() ? 0 : 1);
        if (!q.exec() || !q.next())
            state.SkipWithError("floor statement failed");
        pallet = q.value(1);
        q.finish();
        if (++pecas % 5 == 0)
            pallet = QVariant();
    }
}
}  // namespace

BENCHMARK(PisoUmComando)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(GravacaoPesagemGrava)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(GravacaoComEtiquetaCarcaca)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db;
    Connection conn(kDataBase);
    conn.attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    g_conn = &conn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
