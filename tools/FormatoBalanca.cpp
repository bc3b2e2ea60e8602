/*
 * Builds the string a scale sends for a weight and tells whether that weight fits its field.
 * Protocol 2 writes a bracketed decimal number; otherwise fields are laid at 1-based columns. cabe
 * and gerar share the same rounding and sign width, but gerar does not call cabe: a weight too
 * long loses its leading digits.
 */
#include "FormatoBalanca.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

namespace {
long long Inteiro(double peso, int casas) { return std::llround(peso * std::pow(10.0, casas)); }

// Digits the field has for the weight's value: one goes to the sign of a negative weight.
int Largura(long long inteiro, int tamanho) { return inteiro < 0 ? tamanho - 1 : tamanho; }

// The weight as the display shows it without the decimal point: zero-padded, "-" first when negative.
QByteArray CampoPeso(double peso, int casas, int tamanho)
{
    // With 3 decimals and length 6, 12.345 gives "012345" and -1.5 gives "-01500".
    const long long inteiro = Inteiro(peso, casas);
    QByteArray digitos = QByteArray::number(std::llabs(inteiro));
    const int largura = Largura(inteiro, tamanho);
    if (digitos.size() > largura)
        digitos = digitos.right(std::max(largura, 0));
    digitos = digitos.rightJustified(std::max(largura, 0), '0');
    return inteiro < 0 ? '-' + digitos : digitos;
}

void Colocar(QByteArray& s, int posicao, const QByteArray& texto)
{
    if (posicao < 1)
        return;
    const int fim = posicao - 1 + int(texto.size());
    // Columns not yet written are filled with '0', so a field may start beyond the current end.
    if (s.size() < fim)
        s = s.leftJustified(fim, '0');
    s.replace(posicao - 1, texto.size(), texto);
}
}  // namespace

bool FormatoBalanca::cabe(double peso) const
{
    if (protocolo == 2)
        return true;
    // Written as a negated "less than" so that NaN is refused too; the bound keeps llround within
    // long long.
    if (!(std::fabs(peso * std::pow(10.0, casasDecimais)) < 1e18))
        return false;
    const long long inteiro = Inteiro(peso, casasDecimais);
    return QByteArray::number(std::llabs(inteiro)).size() <= Largura(inteiro, tamanhoPeso);
}

QByteArray FormatoBalanca::gerar(double peso, bool estavel, int numeroPesagem) const
{
    if (protocolo == 2) {
        const QByteArray valor = QByteArray::number(peso, 'f', casasDecimais);
        return '[' + QByteArray(estavel ? "" : "U") + valor + "]\r\n";
    }
    QByteArray s;
    if (caracterInicio != 0)
        Colocar(s, 1, QByteArray(1, char(caracterInicio)));
    if (sequencia) {
        // The number wraps to four digits: weighing 12345 is sent as "2345".
        Colocar(s, posicaoSequencia, QByteArray::number(numeroPesagem % 10000).rightJustified(4, '0') + ' ' + CampoPeso(peso, casasDecimais, tamanhoPeso));
    } else {
        Colocar(s, posicaoPeso, CampoPeso(peso, casasDecimais, tamanhoPeso));
        if (posicaoEstab > 0)
            Colocar(s, posicaoEstab, QByteArray(1, estavel ? caracterEstavel : caracterInstavel));
    }
    // Appended after the last column written, so it has no position of its own.
    if (caracterFim != 0)
        s += char(caracterFim);
    return s;
}
