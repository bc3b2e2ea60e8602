// Round trips through the data-access layer against the same statements through bare QSqlQuery,
// on one connection to a copy of the template database.
#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {
TestDatabase* g_db = nullptr;
// Points at a local of main, so it is valid only while main runs the benchmarks.
Connection* g_conn = nullptr;

// The statement is prepared once, outside the timed loop, so each pass costs only the bind, the
// execution and the fetch.
void BareSelect(benchmark::State& state)
{
    QSqlQuery q(g_conn->database());
    q.setForwardOnly(true);
    q.prepare("SELECT razao_social FROM zelta_fis.empresa WHERE codigo_empresa = $1");
    for (auto _ : state) {
        q.bindValue(0, 1);
        q.exec();
        q.next();
        // Without DoNotOptimize the compiler could drop the conversion whose cost is being
        // measured.
        benchmark::DoNotOptimize(q.value(0).toString());
    }
}

// Unlike BareSelect, each pass also pays for building the query object and setting its SQL text
// and parameter.
void LayerSelect(benchmark::State& state)
{
    for (auto _ : state) {
        // a new query per call, as the shared routines do
        Query q;
        q.setSql("SELECT razao_social FROM zelta_fis.empresa WHERE codigo_empresa = :empresa");
        q.paramByName("empresa").setAsFloat(1);
        q.open();
        benchmark::DoNotOptimize(q.fieldByName("RAZAO_SOCIAL").asString());
    }
}

void LayerRoutine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NomeEmpresa(1));
}

void BareInsert(benchmark::State& state)
{
    QSqlQuery q(g_conn->database());
    q.prepare("INSERT INTO public.bench_linha (id, nome, peso) VALUES ($1, $2, $3)");
    // Restarts at 0 on each call, and the library may call this function several times while it
    // settles the iteration count. The ids 1, 2, 3... would then break the primary key if the
    // table were not emptied after the loop.
    qint64 id = 0;
    for (auto _ : state) {
        q.bindValue(0, ++id);
        q.bindValue(1, QStringLiteral("peça"));
        q.bindValue(2, QStringLiteral("12.5"));
        q.exec();
    }
    QSqlQuery(g_conn->database()).exec("TRUNCATE public.bench_linha");
}

void LayerInsert(benchmark::State& state)
{
    qint64 id = 0;
    for (auto _ : state) {
        Query q;
        q.setSql("INSERT INTO public.bench_linha (id, nome, peso) VALUES (:id, :nome, :peso)");
        q.paramByName("id").setAsInteger(++id);
        q.paramByName("nome").setAsString(QStringLiteral("peça"));
        q.paramByName("peso").setAsFloat(12.5);
        q.execSql();
    }
    // Runs after the timed loop, so it adds nothing to the result.
    QSqlQuery(g_conn->database()).exec("TRUNCATE public.bench_linha");
}
}

BENCHMARK(BareSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerRoutine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerInsert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plug-in when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db;
    g_db = &db;
    db.admin("CREATE TABLE public.bench_linha (id bigint primary key, nome varchar(30), peso numeric(12,3))");
    // ALL covers TRUNCATE as well as INSERT; the insert benchmarks issue both.
    db.admin("GRANT ALL ON public.bench_linha TO \"ZELTA_USER\"");
    // Declared after db, so it is destroyed before the database it is attached to.
    Connection conn(kDataBase);
    conn.attach(db.host());
    g_conn = &conn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
