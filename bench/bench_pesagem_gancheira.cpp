// The launcher's day summary for a busy day of one line, against a lower bound: one index range
// scan summing that day's weighings of the line. Each is run on every scratch database named in
// PESAGEM_BENCH_DATABASES (scripts/bench.sh), which have the same weighings a day and different
// years of history, so the table shows whether the cost follows the day's pieces or the history.
// All run in the same process through the data-access layer.
#include "DataAccess.h"
#include "PesagemGancheiraSql.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSqlError>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int kEmpresa = 1;
constexpr int kLinha = 1;
const QDate kDia = QDate::currentDate().addDays(-100);

// Bound as the launcher binds them.
void bindDay(Query& q)
{
    q.paramByName("dia").setAsDate(kDia);
    q.paramByName("dia_seguinte").setAsDate(kDia.addDays(1));
}

void ResumoDoDia(benchmark::State& state, const QString& conexao)
{
    Query q(conexao);
    q.setSql(PesagemGancheiraSql::quarteio());
    q.setPlanPerRun(true);  // as the launcher runs it
    int rows = 0;
    for (auto _ : state) {
        q.paramByName("codigo_empresa").setAsFloat(kEmpresa);
        q.paramByName("linha_producao").setAsFloat(kLinha);
        bindDay(q);
        q.open();
        rows = q.recordCount();
    }
    state.counters["linhas"] = rows;
}

void LimiteInferior(benchmark::State& state, const QString& conexao)
{
    Query q(conexao);
    q.setSql("SELECT SUM(peso) AS peso FROM zelta_pcp.quarteio WHERE id_linha_producao = :linha_producao "
             "AND data_movimentacao >= :dia AND data_movimentacao < :dia_seguinte");
    int rows = 0;
    for (auto _ : state) {
        q.paramByName("linha_producao").setAsFloat(kLinha);
        bindDay(q);
        q.open();
        rows = q.recordCount();
    }
    state.counters["linhas"] = rows;
}

// One scratch database: its connection, and what the table shows about it.
struct Base {
    QString nome;
    std::unique_ptr<Connection> conexao;
    double anos = 0, milhoes = 0, pecasDoDia = 0;
};

bool abre(Base& base)
{
    Settings& s = Settings::instance();
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", base.nome);
    db.setHostName(s.value("database/host"));
    db.setPort(s.value("database/port").toInt());
    db.setDatabaseName(base.nome);
    db.setUserName(s.value("database/user"));
    db.setPassword(s.value("database/password"));
    if (!db.open()) {
        fprintf(stderr, "sem a base de benchmark %s: %s\n", qPrintable(base.nome), qPrintable(db.lastError().text()));
        return false;
    }
    EnableApplicationRole(db);
    base.conexao = std::make_unique<Connection>(base.nome);
    base.conexao->attach(db);
    Query q(base.nome);
    q.setSql("SELECT (SELECT EXTRACT(EPOCH FROM max(data_movimentacao) - min(data_movimentacao)) / 86400 / 365.25 FROM zelta_pcp.quarteio) AS anos, "
             "(SELECT count(*) FROM zelta_pcp.quarteio) / 1e6 AS milhoes, "
             "(SELECT count(*) FROM zelta_pcp.quarteio WHERE id_linha_producao = :linha_producao "
             "   AND data_movimentacao >= :dia AND data_movimentacao < :dia_seguinte) AS pecas");
    q.paramByName("linha_producao").setAsInteger(kLinha);
    bindDay(q);
    q.open();
    base.anos = q.fieldByName("anos").asFloat();
    base.milhoes = q.fieldByName("milhoes").asFloat();
    base.pecasDoDia = q.fieldByName("pecas").asFloat();
    return true;
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<Base> bases;
    for (const QString& nome : qEnvironmentVariable("PESAGEM_BENCH_DATABASES", "pesagem_bench_2a").split(' ', Qt::SkipEmptyParts))
        bases.emplace_back().nome = nome;
    for (Base& base : bases)
        if (!abre(base))
            return 1;

    for (const Base& base : bases) {
        const int anos = qRound(base.anos);
        std::string sufixo = "/";
        sufixo += std::to_string(anos);
        sufixo += anos == 1 ? "_ano" : "_anos";
        const auto registra = [&](const char* nome, void (*funcao)(benchmark::State&, const QString&)) {
            std::string completo(nome);
            completo += sufixo;
            benchmark::RegisterBenchmark(completo.c_str(),
                                         [&base, funcao](benchmark::State& state) {
                                             funcao(state, base.nome);
                                             state.counters["pesagens_M"] = base.milhoes;
                                             state.counters["pecas_dia"] = base.pecasDoDia;
                                         })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0)
                ->UseRealTime();
        };
        registra("LimiteInferior", LimiteInferior);
        registra("ResumoDoDia", ResumoDoDia);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (Base& base : bases)
        base.conexao.reset();
    for (const Base& base : bases)
        QSqlDatabase::removeDatabase(base.nome);
    return 0;
}
