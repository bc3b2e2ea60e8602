/*
 * Supplies the scale's silence limits and lost-link text to the base link, and lets a stable
 * weight count only while the latest reading is fresh.
 */
#include "LigacaoBalanca.h"

#include "U_RotinaBalanca.h"

LigacaoBalanca::LigacaoBalanca(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent)
    : LigacaoDispositivo(transporte, enquadrador, parent)
{
    setLimitesSilencio(kValidadeLeituraMs, kSilencioReconexaoMs);
}

QString LigacaoBalanca::mensagemQueda(const QString& motivo) const
{
    return tr("A comunicação com a balança foi perdida (%1).\nO sistema tentará reconectar "
              "automaticamente; enquanto isso nenhum peso é considerado estável.")
        .arg(motivo);
}

bool LigacaoBalanca::leituraConfiavel() const
{
    // Age 5000 ms still passes and 5001 fails; a reading stamped in the same millisecond as the
    // drop is refused.
    return estado() == Estado::Ligada && ultimaLeitura() >= 0 && ultimaLeitura() > ultimaQueda()
        && agora() - ultimaLeitura() <= kValidadeLeituraMs;
}

bool LigacaoBalanca::PesoEstavel(const TBalanca& balanca) const { return balanca.PesoEstavel() && leituraConfiavel(); }
