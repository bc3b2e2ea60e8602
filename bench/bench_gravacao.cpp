// One recording of a weighing through GravacaoPesagem::Grava beside the floor: the same rows (a pallet
// row for every fifth piece, the weighing linked to its lot, the label number from its sequence) written
// and committed by one hand-written statement with data-modifying WITH clauses on a bare QSqlQuery,
// same connection, same server. A third case adds a carcass label (the rear-quarter rule's read, one
// more round trip).
#include "DataAccess.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {
Connection* g_conn = nullptr;

// The floor: the same rows written by one hand-written statement on a bare QSqlQuery.
class Piso {
public:
    Piso() : q_(g_conn->database())
    {
        q_.setForwardOnly(true);
        q_.prepare(QStringLiteral(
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
    }
    bool grava()
    {
        q_.bindValue(0, pallet_.isValid() ? pallet_ : QVariant(QMetaType(QMetaType::LongLong)));
        q_.bindValue(1, pallet_.isValid() ? 0 : 1);
        if (!q_.exec() || !q_.next())
            return false;
        pallet_ = q_.value(1);
        q_.finish();
        if (++pecas_ % 5 == 0)
            pallet_ = QVariant();
        return true;
    }

private:
    QSqlQuery q_;
    QVariant pallet_;
    int pecas_ = 0;
};

// One recording through the station's function, a new hook every fifth piece.
class Estacao {
public:
    explicit Estacao(bool comCarcaca) : e_(GancheiraLinha1(QStringLiteral("BENCH01"))), d_(DadosOrdemLinha1())
    {
        e_.peso_peca = 20;
        if (comCarcaca) {
            e_.id_registro_abate = 2000000;
            e_.id_carcaca_pesagem = 1000001;
            e_.banda = 1;
            e_.tipo_peca = 2;
            e_.data_abate = QDate::currentDate();
            d_.sequencialProduto = 1003;  // a pointed brisket
        }
    }
    void grava()
    {
        if (e_.id_registro_abate != 0)
            ++e_.id_registro_abate;  // a carcass side has a few pieces, not thousands
        GravacaoPesagem::Grava(e_, d_).Aplica(e_);
        if (++pecas_ % 5 == 0)
            NovaGancheira(e_);
    }

private:
    EstadoEstacao e_;
    DadosGravacao d_;
    int pecas_ = 0;
};

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The floor and the function one after the other in every iteration (in turns which goes first), so a
// change of the machine's load touches both; the medians and their ratio are reported.
void LadoALado(benchmark::State& state, bool comCarcaca)
{
    Piso piso;
    Estacao estacao(comCarcaca);
    std::vector<double> tempoPiso, tempoEstacao;
    QElapsedTimer relogio;
    bool pisoPrimeiro = true;
    for (auto _ : state) {
        for (int vez = 0; vez < 2; ++vez) {
            const bool doPiso = (vez == 0) == pisoPrimeiro;
            relogio.start();
            if (doPiso) {
                if (!piso.grava())
                    state.SkipWithError("floor statement failed");
            } else {
                estacao.grava();
            }
            (doPiso ? tempoPiso : tempoEstacao).push_back(relogio.nsecsElapsed() / 1000.0);
        }
        pisoPrimeiro = !pisoPrimeiro;
    }
    state.counters["piso_us"] = Mediana(tempoPiso);
    state.counters["gravacao_us"] = Mediana(tempoEstacao);
    state.counters["razao"] = Mediana(tempoEstacao) / std::max(Mediana(tempoPiso), 1.0);
}

void GravacaoAoLadoDoPiso(benchmark::State& state) { LadoALado(state, false); }
void GravacaoComEtiquetaCarcaca(benchmark::State& state) { LadoALado(state, true); }
}  // namespace

BENCHMARK(GravacaoAoLadoDoPiso)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(GravacaoComEtiquetaCarcaca)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db;
    // carcasses enough for every iteration of the carcass-label case
    db.admin("INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, codigo_empresa)"
             " SELECT g, current_date, 1, 1000001, 1 FROM generate_series(2000001, 2400000) g");
    Connection conn(kDataBase);
    conn.attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    g_conn = &conn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
