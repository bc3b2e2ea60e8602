// The launcher's day summary on a database of five million weighings over two years, against a
// lower bound: one index range scan summing that day's weighings of the line. Both run in the
// same process through the data-access layer on the scratch database pesagem_bench.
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
}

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
