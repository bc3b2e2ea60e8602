/*
 * Turns option text into numbers and ends the program with a message when the text does not
 * qualify. Inteiro() and Decimal() take the value from the parser and hand failures to Recusar(),
 * which never returns, so the code after it can rely on a good value.
 */
#include "OpcoesSimulador.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace OpcoesSimulador {

namespace {
QString NomeOpcao(const QCommandLineOption& opcao) { return QStringLiteral("--") + opcao.names().constFirst(); }

void Escrever(const QString& linha)
{
    const QByteArray texto = (QCoreApplication::applicationName() + QStringLiteral(": ") + linha + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stderr);
    std::fflush(stderr);
}
}  // namespace

bool LerDecimal(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    // one comma and no point: the comma is the decimal separator
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

void Recusar(const QString& texto)
{
    Escrever(texto);
    std::exit(kCodigoOpcaoInvalida);
}

void Avisar(const QString& texto) { Escrever(QStringLiteral("aviso: ") + texto); }

int Inteiro(const QCommandLineParser& cli, const QCommandLineOption& opcao, int minimo, int maximo)
{
    const QString texto = cli.value(opcao).trimmed();
    bool ok = false;
    // Parsed wider than int so that 3000000000 is reported as out of range, not as a non-number;
    // the range check then makes the cast to int lossless.
    const qlonglong v = texto.toLongLong(&ok);
    if (!ok)
        Recusar(QStringLiteral("%1 \"%2\" não é um número inteiro.").arg(NomeOpcao(opcao), texto));
    if (v < minimo || v > maximo)
        Recusar(QStringLiteral("%1 %2 fora do intervalo de %3 a %4.").arg(NomeOpcao(opcao), texto).arg(minimo).arg(maximo));
    return int(v);
}

double Decimal(const QCommandLineParser& cli, const QCommandLineOption& opcao)
{
    const QString texto = cli.value(opcao).trimmed();
    double v = 0;
    if (!LerDecimal(texto, v))
        Recusar(QStringLiteral("%1 \"%2\" não é um número (ex.: 12.5 ou 12,5).").arg(NomeOpcao(opcao), texto));
    return v;
}

}  // namespace OpcoesSimulador
