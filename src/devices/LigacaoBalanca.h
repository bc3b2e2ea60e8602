#pragma once
// The self-healing link of a scale (see LigacaoDispositivo), and when its readings can be trusted.
// A scale streams its display all the time, so a link that delivers nothing for 5 seconds is shown
// as without data, and after 15 seconds it is taken as lost and connected again (a TCP converter
// that went silent without closing, a serial line that stopped). A reading counts as trustworthy
// only while the link is up, when it arrived less than 5 seconds ago and after the last drop; a
// stable weight that fails this is not to be taken as stable.
#include "LigacaoDispositivo.h"

class TBalanca;

class LigacaoBalanca : public LigacaoDispositivo {
    Q_OBJECT
public:
    static constexpr qint64 kValidadeLeituraMs = 5000;
    static constexpr qint64 kSilencioReconexaoMs = 15000;

    LigacaoBalanca(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent = nullptr);

    // A reading that arrived while the link was up, less than 5 s ago and after the last drop.
    bool leituraConfiavel() const;
    // The scale's stability, withheld when the reading is not trustworthy.
    bool PesoEstavel(const TBalanca& balanca) const;

protected:
    QString mensagemQueda(const QString& motivo) const override;
};
