// processarString against a bare parse of the same weight field, on the same strings.
#include "U_RotinaBalanca.h"

#include <benchmark/benchmark.h>

#include <charconv>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace {
// What a streaming scale sends: STX, six digits, the stability character, CR.
QStringList Strings()
{
    QStringList s;
    for (int i = 0; i < 1024; ++i)
        s << QStringLiteral("\x02%1%2\r").arg(i * 37 % 1000000, 6, 10, QLatin1Char('0')).arg(i % 7 == 0 ? QLatin1Char('I') : QLatin1Char('E'));
    return s;
}

void ProcessarString(benchmark::State& state)
{
    const QStringList strings = Strings();
    TBalanca balanca;
    balanca.PosicaoInicioPeso = 2;
    balanca.TamanhoPeso = 6;
    balanca.CasasDecimaisPeso = 3;
    balanca.PosicaoCaracterEstabilizacao = 8;
    balanca.CaracterPesoEstavel = QStringLiteral("E");
    balanca.UtilizaEstabilizacaoBalanca = 1;
    qsizetype i = 0;
    for (auto _ : state) {
        balanca.processarString(strings.at(i++ & 1023));
        benchmark::DoNotOptimize(balanca.Peso());
    }
    state.SetItemsProcessed(state.iterations());
}

// The least a reader could do: cut the field, convert it, divide, compare one character.
void ParseSimples(benchmark::State& state)
{
    const QStringList strings = Strings();
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& s = strings.at(i++ & 1023);
        const double peso = QStringView(s).mid(1, 6).toDouble() / 1000.0;
        const bool estavel = s.at(7) == QLatin1Char('E');
        benchmark::DoNotOptimize(peso);
        benchmark::DoNotOptimize(estavel);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same with the fastest conversion the standard library has.
void ParseSimplesFromChars(benchmark::State& state)
{
    const QStringList strings = Strings();
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& s = strings.at(i++ & 1023);
        char campo[6];
        for (int k = 0; k < 6; ++k)
            campo[k] = char(s.at(1 + k).unicode());
        double peso = 0;
        std::from_chars(campo, campo + 6, peso);
        const bool estavel = s.at(7) == QLatin1Char('E');
        benchmark::DoNotOptimize(peso /= 1000.0);
        benchmark::DoNotOptimize(estavel);
    }
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(ProcessarString);
BENCHMARK(ParseSimples);
BENCHMARK(ParseSimplesFromChars);
BENCHMARK_MAIN();
