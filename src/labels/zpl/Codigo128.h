#pragma once
// Code 128 as a Zebra printer encodes the field data of ^BC without a mode (N, and U): no start
// code means subset B; the invocation codes (">5" … ">;") give symbol values as the ZPL II guide's
// table lists them; in subsets A and C the data are pairs of digits, each pair one symbol value
// (in subset A the character with that value: "52" is "T").
#include <QByteArray>
#include <QList>

namespace zpl {

struct Codigo128 {
    QList<int> valores;  // start character, data, check character (the stop is not listed)
    QByteArray lido;     // what a reader reports: FNC1 leading the data left out, elsewhere GS (0x1D)
    QByteArray legivel;  // the interpretation line: the characters encoded, without FNC1
    bool gs1 = false;    // FNC1 right after the start character
};

Codigo128 InterpretaCodigo128(const QByteArray& dados);

// The symbol's modules, ink first: the widths of bars and spaces in turn, start to stop.
QList<int> LargurasCodigo128(const QList<int>& valores);

}  // namespace zpl
