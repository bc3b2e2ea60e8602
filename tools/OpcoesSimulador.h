#pragma once
// Reading a simulator's command-line options. A value the option cannot take stops the simulator
// with one clear line on its error output and exit code 2, instead of being read as 0.
#include <QString>

class QCommandLineOption;
class QCommandLineParser;

namespace OpcoesSimulador {

constexpr int kCodigoOpcaoInvalida = 2;

// A number with "," or "." as its decimal separator, as people here write it ("12,5", "12.5").
bool LerDecimal(const QString& texto, double& valor);

// Prints "<program>: <text>" on the error output and ends with exit code 2.
[[noreturn]] void Recusar(const QString& texto);
// Prints "<program>: aviso: <text>" on the error output and goes on.
void Avisar(const QString& texto);

// The option's whole number, refused when it is not one or lies outside minimo..maximo.
int Inteiro(const QCommandLineParser& cli, const QCommandLineOption& opcao, int minimo, int maximo);
// The option's decimal number ("," or "."), refused when it is not one.
double Decimal(const QCommandLineParser& cli, const QCommandLineOption& opcao);

}  // namespace OpcoesSimulador
