#pragma once
// The weight string a simulated scale sends, described by the same fields as a row of scale
// parameters: start and end characters, weight position and length, decimals, the stability
// character and its position, the bracketed protocol and the numbered-weighing mode.
#include <QByteArray>

struct FormatoBalanca {
    int caracterInicio = 2;        // 0: none
    int caracterFim = 13;          // 0: none
    int posicaoPeso = 2;           // 1-based, counting the start character
    int tamanhoPeso = 6;
    int casasDecimais = 3;
    int posicaoEstab = 8;          // 0: no stability character
    char caracterEstavel = 'E';
    char caracterInstavel = 'I';
    int protocolo = 0;             // 2: "[12.345]", "[U12.345]" when unstable
    bool sequencia = false;        // numbered weighings: "<seq> <weight>"
    int posicaoSequencia = 2;

    // The weight fits its field (the bracketed strings have no fixed field).
    bool cabe(double peso) const;
    QByteArray gerar(double peso, bool estavel, int numeroPesagem) const;
};
