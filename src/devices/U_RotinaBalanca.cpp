/*
 * Turns the text a scale sends into a weight and a stable flag. Raw serial text can first go
 * through geraStringLeitura, which cuts it into readings; processarString then takes one reading
 * through a length check, an optional check of the weighing number, and either the bracketed or
 * the positional way of reading. The last weight, the counters of equal readings and the
 * interruption flag carry over from string to string, so strings must be fed in the order they
 * arrive.
 */
#include "U_RotinaBalanca.h"

#include "Rotinas.h"

#include <charconv>
#include <cmath>
#include <string>

namespace LeituraPeso {

QString SemQuebrasDeLinha(const QString& s)
{
    if (!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')))
        return s;
    QString r = s;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QString Copia(const QString& s, int indice, int quantidade)
{
    // A position left at its default of 0 reads from the first character. Copia("ABCDE", 2, 3)
    // gives "BCD".
    if (indice < 1)
        indice = 1;
    if (quantidade <= 0 || indice > s.size())
        return {};
    return s.mid(indice - 1, quantidade);
}

bool ConverteNumero(QStringView texto, double& valor)
{
    // Tabs and control characters at the ends are trimmed like blanks. valor is written only on
    // success, so the caller's value survives a false return.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    // [+-] digits [. digits] [e [+-] digits], at least one digit before the exponent
    std::string numero;
    numero.reserve(size_t(fim - inicio));
    qsizetype i = inicio;
    // Reads as 0 past the end, so the digit loops stop there without a bounds check of their own.
    auto caractere = [&](qsizetype k) { return k < fim ? texto.at(k).unicode() : char16_t(0); };
    // std::from_chars does not accept a leading plus sign, so it is skipped instead of copied.
    if (caractere(i) == u'+')
        ++i;
    else if (caractere(i) == u'-')
        numero += texto.at(i++).toLatin1();
    int digitos = 0;
    while (caractere(i) >= u'0' && caractere(i) <= u'9') {
        numero += char(caractere(i++));
        ++digitos;
    }
    if (caractere(i) == u'.') {
        numero += '.';
        ++i;
        while (caractere(i) >= u'0' && caractere(i) <= u'9') {
            numero += char(caractere(i++));
            ++digitos;
        }
    }
    // ".5" and "5." pass with one digit each; "." or a lone sign stops here.
    if (digitos == 0)
        return false;
    if (caractere(i) == u'e' || caractere(i) == u'E') {
        numero += 'e';
        ++i;
        if (caractere(i) == u'+' || caractere(i) == u'-')
            numero += char(caractere(i++));
        int expoente = 0;
        while (caractere(i) >= u'0' && caractere(i) <= u'9') {
            numero += char(caractere(i++));
            ++expoente;
        }
        if (expoente == 0)
            return false;
    }
    if (i != fim)
        return false;
    double v = 0;
    // from_chars ignores the locale, so "." is the decimal point whatever the system settings. A
    // value too large for a double, such as 1e999, comes back as an error.
    const auto [fimLido, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    if (erro != std::errc() || fimLido != numero.data() + numero.size() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

bool CampoNumericoAceitavel(const QString& campo)
{
    // Only the first point is dropped, so a second one makes the comparison fail. The test does
    // not ask for a digit; ConverteNumero does.
    QString semPontoNemBrancos = campo;
    const qsizetype ponto = semPontoNemBrancos.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        semPontoNemBrancos.remove(ponto, 1);
    semPontoNemBrancos.remove(QLatin1Char(' '));
    return SomenteDigitos(campo) == semPontoNemBrancos;
}

}  // namespace LeituraPeso

using namespace LeituraPeso;

namespace {
void RemovePrimeiro(QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The checks a bracketed string must pass before its weight is read.
bool ProtocoloColchetesValido(QString s)
{
    // At most one bracket of each kind and one point are taken out, and one left over fails the
    // string. With the brackets gone, U may stand only at index 0: "[U12.345]" passes, "[12U.345]"
    // does not.
    RemovePrimeiro(s, QLatin1Char('['));
    RemovePrimeiro(s, QLatin1Char(']'));
    if (s.contains(QLatin1Char('[')) || s.contains(QLatin1Char(']')))
        return false;
    RemovePrimeiro(s, QLatin1Char('.'));
    if (s.contains(QLatin1Char('.')))
        return false;
    if (s.indexOf(QLatin1Char('U')) > 0)
        return false;
    RemovePrimeiro(s, QLatin1Char('U'));
    return !s.contains(QLatin1Char('U'));
}
}  // namespace

double TBalanca::fatorDecimais() const { return std::pow(10.0, CasasDecimaisPeso); }

void TBalanca::descartaLeitura()
{
    // The flag makes the next readable string restart its run, so equal readings on both sides of
    // a bad string do not add up to a stable weight.
    FPeso = FPesoAnterior;
    FPesoEstavel = false;
    FLeituraInterrompida = true;
}

void TBalanca::processarString(const QVariant& stringBalanca) noexcept
{
    // Cleared first, so each path through processar that accepts no weight leaves it false.
    StringProcessada = false;
    try {
        processar(stringBalanca.toString());
    } catch (...) {
        StringProcessada = false;
        descartaLeitura();
    }
}

void TBalanca::processar(const QString& s)
{
    if (TamanhoBuffer > 0 && s.size() != TamanhoBuffer) {
        descartaLeitura();
        return;
    }

    if (FormaEnvioPeso == 1) {
        // This call also sets PosicaoInicioPeso, so it must come before extrairPeso. A number that
        // cannot be read comes back as the previous one and counts as the same weighing.
        const double sequencia = extrairSequenciaPesagem(s);
        if (sequencia != vSeqPesagemAnterior) {
            // the first string of a new weighing reports a stable zero
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FLeituraInterrompida = false;
            StringProcessada = true;
            vSeqPesagemAnterior = sequencia;
            return;
        }
    }

    if (ProtocoloCapturaPeso == 2) {
        double peso = 0;
        bool estavel = false;
        if (!ProtocoloColchetesValido(s) || !extrairPesoProtocolo2(s, peso, estavel)) {
            descartaLeitura();
            return;
        }
        // a bracketed weight counts only when the same value arrived three times in a row
        if (peso == FPesoAnteriorChecagem && !FLeituraInterrompida)
            ++QuantidadeChecagemPeso;
        else
            QuantidadeChecagemPeso = 0;
        // Kept even while unconfirmed, so the next string is compared with this one and not with
        // the weight shown. The flag is cleared only now because both runs of equal readings had
        // to see it.
        FPesoAnteriorChecagem = peso;
        FLeituraInterrompida = false;
        if (QuantidadeChecagemPeso >= 2) {
            FPeso = peso;
            FPesoEstavel = estavel;
            StringProcessada = true;
        } else {
            // still being confirmed: the weight shown is not this string's, so it is not stable
            FPeso = FPesoAnterior;
            FPesoEstavel = false;
        }
        return;
    }

    double peso = 0;
    if (!extrairPeso(s, peso)) {
        descartaLeitura();
        return;
    }
    FPeso = peso;
    // The counter holds repeats, not readings: with QuantidadeVerificacoesPeso 3, a changed weight
    // becomes stable on its fourth equal string, as the counter goes 0, 1, 2, 3.
    if (FPeso == FPesoAnterior && !FLeituraInterrompida)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    FLeituraInterrompida = false;

    if (FormaEnvioPeso == 1 || (UtilizaEstabilizacaoBalanca == 1 && caracterEstabilizacao(s) == CaracterPesoEstavel))
        FPesoEstavel = true;
    else
        FPesoEstavel = UtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado >= QuantidadeVerificacoesPeso;
    // The order matters, as the last test that applies wins: with both settings at 0 even sequence
    // mode gives no stable weight, unless UtilizaProtocoloPrt1 is set.
    if (QuantidadeVerificacoesPeso == 0 && UtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (UtilizaProtocoloPrt1)
        FPesoEstavel = true;
    FPesoAnterior = FPeso;
    StringProcessada = true;
}

bool TBalanca::extrairPeso(const QString& s, double& peso) const
{
    // The first comma and point are dropped and CasasDecimaisPeso places the decimals: with 2,
    // "12,34" becomes 1234 and then 12.34.
    QString campo = Copia(SemQuebrasDeLinha(s), PosicaoInicioPeso, TamanhoPeso);
    RemovePrimeiro(campo, QLatin1Char(','));
    RemovePrimeiro(campo, QLatin1Char('.'));
    double valor = 0;
    if (!CampoNumericoAceitavel(campo) || !ConverteNumero(campo, valor))
        return false;
    peso = valor / fatorDecimais();
    return true;
}

// Counts in the string as received, line breaks included, while the weight's position counts after
// they are removed.
QString TBalanca::caracterEstabilizacao(const QString& s) const { return Copia(s, PosicaoCaracterEstabilizacao, 1); }

bool TBalanca::extrairPesoProtocolo2(const QString& s, double& peso, bool& estavel)
{
    // The workstation writes numbers with the decimal point ".", so the string's points stay as they are.
    QString texto = SemQuebrasDeLinha(s);
    RemovePrimeiro(texto, QLatin1Char('['));
    RemovePrimeiro(texto, QLatin1Char(']'));

    // Decided before the U is removed, since that letter is what marks the weight as unstable.
    estavel = !texto.isEmpty() && (texto.at(0) == QLatin1Char('-') || Digito(texto.at(0)));
    if (!texto.isEmpty() && texto.at(0) == QLatin1Char('U'))
        texto.remove(0, 1);

    double valor = 0;
    if (!ConverteNumero(texto, valor))
        return false;

    if (valor == FPesoAnterior && !FLeituraInterrompida)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    if (UtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < QuantidadeVerificacoesPeso)
        estavel = false;
    if (QuantidadeVerificacoesPeso == 0 && UtilizaEstabilizacaoBalanca == 0)
        estavel = false;
    // FPeso still holds the weight shown before this string, so processar can keep showing it
    // while the new one is unconfirmed.
    FPesoAnterior = FPeso;
    peso = valor;
    return true;
}

double TBalanca::extrairSequenciaPesagem(const QString& s)
{
    const QString texto = SemQuebrasDeLinha(s);
    const QString resto = Copia(texto, PosicaoInicioIndicadorPesagem, texto.size());
    // With the indicator at position 1, "12 001234" has its blank at index 2, so the length is 3
    // (blank included) and the weight starts at position 4. Without a blank the length is 0.
    TamanhoIndicadorPesagem = qint16(resto.indexOf(QLatin1Char(' ')) + 1);
    PosicaoInicioPeso = qint16(PosicaoInicioIndicadorPesagem + TamanhoIndicadorPesagem);

    QString campo = Copia(texto, PosicaoInicioIndicadorPesagem, TamanhoIndicadorPesagem);
    RemovePrimeiro(campo, QLatin1Char(','));
    RemovePrimeiro(campo, QLatin1Char('.'));
    double valor = 0;
    if (!CampoNumericoAceitavel(campo) || !ConverteNumero(campo, valor))
        return vSeqPesagemAnterior;
    return valor;
}

QString TBalanca::geraStringLeitura(const QString& texto) noexcept
{
    // Kept small whatever arrives: without a start character the text would otherwise pile up.
    constexpr qsizetype kMaximoAcumulado = 200;
    try {
        const qsizetype n = TamanhoBuffer > 0 ? TamanhoBuffer : 25;
        FStringSerial += texto;
        QString leitura;
        if (FStringSerial.size() >= n) {
            const bool codigoValido = CaracterInicioString >= 0 && CaracterInicioString <= 0xFFFF;
            const qsizetype p = codigoValido ? FStringSerial.indexOf(QChar(char16_t(CaracterInicioString))) : -1;
            if (p >= 0) {
                // The start character is not part of the reading, so n more must follow it. With n
                // 5 and start "*", "ab*12" is cut to "*12" and waits; after "345" arrives the
                // result is "12345".
                if (FStringSerial.size() - p - 1 < n) {
                    FStringSerial.remove(0, p);
                } else {
                    // Each call returns one reading at most; text after it stays in the buffer for
                    // the next call.
                    leitura = FStringSerial.mid(p + 1, n);
                    FStringSerial.remove(0, p + 1 + n);
                }
            }
        }
        if (FStringSerial.size() > kMaximoAcumulado)
            FStringSerial.remove(0, FStringSerial.size() - kMaximoAcumulado);
        return leitura;
    } catch (...) {
        FStringSerial.clear();
        return {};
    }
}
