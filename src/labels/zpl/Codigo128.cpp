#include "Codigo128.h"

#include <algorithm>
#include <array>

namespace zpl {

namespace {

// Widths of bar, space, bar, space, bar, space of each symbol value; 106 is the stop (7 elements).
constexpr std::array<const char*, 107> kPadroes = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kFnc1 = 102, kCodigoA = 101, kCodigoB = 100, kCodigoC = 99, kShift = 98;

enum class Subconjunto { A, B, C };

// The value an invocation code (the character after '>') stands for; -1 when it is none.
int ValorInvocacao(char c)
{
    switch (c) {
    case '<': return 62;
    case '0': return 30;
    case '=': return 94;
    case '1': return 95;
    case '2': return 96;
    case '3': return 97;
    case '4': return 98;
    case '5': return 99;
    case '6': return 100;
    case '7': return 101;
    case '8': return 102;
    default: return -1;
    }
}

}  // namespace

Codigo128 InterpretaCodigo128(const QByteArray& d)
{
    Codigo128 r;
    Subconjunto atual = Subconjunto::B;
    qsizetype i = 0;
    if (d.size() >= 2 && d[0] == '>' && (d[1] == '9' || d[1] == ':' || d[1] == ';')) {
        atual = d[1] == '9' ? Subconjunto::A : d[1] == ':' ? Subconjunto::B : Subconjunto::C;
        i = 2;
    }
    r.valores << (atual == Subconjunto::A ? 103 : atual == Subconjunto::B ? 104 : 105);
    bool deslocado = false;  // after SHIFT: one character of the other of A and B
    int primeiro = -1;       // the first digit of a pair in subsets A and C
    auto emite = [&](int v, Subconjunto leitura) {
        r.valores << v;
        if (v == kFnc1) {
            if (r.valores.size() == 2)
                r.gs1 = true;
            else
                r.lido += '\x1d';
            return;
        }
        if (leitura == Subconjunto::C) {
            if (v < 100) {
                const char par[2] = {char('0' + v / 10), char('0' + v % 10)};
                r.lido.append(par, 2);
                r.legivel.append(par, 2);
            }
            return;
        }
        char c = 0;
        if (leitura == Subconjunto::B && v < 96)
            c = char(v + 32);
        else if (leitura == Subconjunto::A && v < 64)
            c = char(v + 32);
        else if (leitura == Subconjunto::A && v < 96)
            c = char(v - 64);
        if (c || (leitura == Subconjunto::A && v == 64)) {
            r.lido += c;
            if (static_cast<unsigned char>(c) >= 32)
                r.legivel += c;
        }
    };
    for (; i < d.size(); ++i) {
        const char c = d[i];
        if (c == '>' && i + 1 < d.size() && ValorInvocacao(d[i + 1]) >= 0) {
            const int v = ValorInvocacao(d[++i]);
            primeiro = -1;  // an unpaired digit before a code shift is left out
            if (v == kFnc1 || v < kShift || (atual == Subconjunto::C && v < kCodigoB)) {
                emite(v, atual);  // a character of the subset in use (a digit pair in C)
                continue;
            }
            r.valores << v;
            if (v == kShift && atual != Subconjunto::C)
                deslocado = true;
            else if (v == kCodigoC)
                atual = Subconjunto::C;
            else if (v == kCodigoB && atual != Subconjunto::B)
                atual = Subconjunto::B;  // in B itself it is FNC4
            else if (v == kCodigoA && atual != Subconjunto::A)
                atual = Subconjunto::A;  // in A itself it is FNC4
            continue;
        }
        Subconjunto leitura = atual;
        if (deslocado)
            leitura = atual == Subconjunto::A ? Subconjunto::B : Subconjunto::A;
        if (leitura == Subconjunto::B) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 32 && u <= 127) {
                emite(u - 32, Subconjunto::B);
                deslocado = false;
            }
            continue;
        }
        // subsets A and C: pairs of digits; a non-digit first is skipped, a non-digit second
        // spoils its pair
        if (c >= '0' && c <= '9') {
            if (primeiro < 0) {
                primeiro = c - '0';
            } else {
                emite(primeiro * 10 + (c - '0'), leitura);
                primeiro = -1;
                deslocado = false;
            }
        } else {
            primeiro = -1;
        }
    }
    int soma = r.valores.first();
    for (qsizetype k = 1; k < r.valores.size(); ++k)
        soma += int(k) * r.valores[k];
    r.valores << soma % 103;
    return r;
}

QList<int> LargurasCodigo128(const QList<int>& valores)
{
    QList<int> larguras;
    larguras.reserve(valores.size() * 6 + 7);
    for (const int v : valores)
        for (const char* p = kPadroes[size_t(std::clamp(v, 0, 105))]; *p; ++p)
            larguras << *p - '0';
    for (const char* p = kPadroes[106]; *p; ++p)
        larguras << *p - '0';
    return larguras;
}

}  // namespace zpl
