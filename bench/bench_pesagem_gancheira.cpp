// The launcher's day summary on a database of five million weighings over two years, against a
// lower bound: one index range scan summing that day's weighings of the line; and what keeping
// that summary adds to recording a piece. All run in the same process through the data-access
// layer on the scratch database pesagem_bench.
#include "DataAccess.h"
#include "PesagemGancheiraSql.h"
#include "Settings.h"

#include <QApplication>
#include <QSqlError>

#include <benchmark/benchmark.h>

namespace {
constexpr int kLinha = 1;
const QDate kDia = QDate::currentDate().addDays(-100);

void bindDay(Query& q)
{
    q.paramByName("dia").setAsDateTime(kDia.startOfDay());
    q.paramByName("dia_seguinte").setAsDateTime(kDia.addDays(1).startOfDay());
}

void ResumoDoDia(benchmark::State& state)
{
    Query q;
    q.setSql(PesagemGancheiraSql::quarteio());
    int rows = 0;
    for (auto _ : state) {
        q.paramByName("codigo_empresa").setAsFloat(1);
        q.paramByName("linha_producao").setAsFloat(kLinha);
        bindDay(q);
        q.open();
        rows = q.recordCount();
    }
    state.counters["linhas"] = rows;
}

void LimiteInferior(benchmark::State& state)
{
    Query q;
    q.setSql("SELECT SUM(peso) AS peso FROM zelta_pcp.quarteio WHERE id_linha_producao = :linha_producao "
             "AND data_movimentacao >= :dia AND data_movimentacao < :dia_seguinte");
    double peso = 0;
    for (auto _ : state) {
        q.paramByName("linha_producao").setAsFloat(kLinha);
        bindDay(q);
        q.open();
        peso = q.field(0).asFloat();
    }
    state.counters["kg"] = peso;
}

// What the triggers that keep the day summary add to recording a piece: the weighing row, its lot
// and the link between them, in one transaction (rolled back, so the database stays as it is).
void GravaPesagem(benchmark::State& state)
{
    Connection& conn = Connection::named(kDataBase);
    Query pesagem, lote, vinculo;
    pesagem.setSql("INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, "
                   "id_linha_producao, origem, id_pallet) VALUES (:id, 20, 1001, :momento, 75.5, 0.05, :linha, 'G', "
                   "(SELECT max(id_pallet) FROM zelta_pcp.pallet))");
    lote.setSql("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, quantidade, id_tabela_pcp, id_linha_producao, data_producao) "
                "VALUES (:id, 1001, 1, 7002, :linha, CURRENT_DATE)");
    vinculo.setSql("UPDATE zelta_pcp.quarteio SET id_lote_entrada = :id WHERE id_quarteio = :id");
    const qint64 id = 900000000;
    for (auto _ : state) {
        conn.startTransaction();
        pesagem.paramByName("id").setAsInteger(id);
        pesagem.paramByName("momento").setAsDateTime(QDateTime::currentDateTime());
        pesagem.paramByName("linha").setAsInteger(kLinha);
        pesagem.execSql();
        lote.paramByName("id").setAsInteger(id);
        lote.paramByName("linha").setAsInteger(kLinha);
        lote.execSql();
        vinculo.paramByName("id").setAsInteger(id);
        vinculo.execSql();
        conn.rollback();
    }
}
}

BENCHMARK(GravaPesagem)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(LimiteInferior)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ResumoDoDia)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Settings& s = Settings::instance();
    s.set("database/name", qEnvironmentVariable("PESAGEM_BENCH_DATABASE", "pesagem_bench"));
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "bench");
    db.setHostName(s.value("database/host"));
    db.setPort(s.value("database/port").toInt());
    db.setDatabaseName(s.value("database/name"));
    db.setUserName(s.value("database/user"));
    db.setPassword(s.value("database/password"));
    if (!db.open()) {
        fprintf(stderr, "sem a base de benchmark: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    {
        Connection conn(kDataBase);
        conn.attach(db);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    db = QSqlDatabase();
    return 0;
}
