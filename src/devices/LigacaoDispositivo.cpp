/*
 * Runs a link as a small state machine driven by two timers and the signals of the transport and
 * the framer. acompanhar() starts it; while the link is up verificacao_ polls for loss and
 * silence, and while it is lost reconexao_ retries. aoPerder() and religar() are the two
 * crossings, and each stops one timer and starts the other. Packets only refresh the time of the
 * last reading and restore Ligada.
 */
#include "LigacaoDispositivo.h"

#include "EnquadradorPacotes.h"
#include "Errors.h"
#include "MessageService.h"
#include "TransporteDispositivo.h"

#include <algorithm>

namespace {
constexpr int kIntervaloVerificacaoMs = 500;
}

LigacaoDispositivo::LigacaoDispositivo(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent)
    : QObject(parent), transporte_(transporte), enquadrador_(enquadrador)
{
    monotonico_.start();
    reconexao_.setInterval(kIntervaloReconexaoMs);
    verificacao_.setInterval(kIntervaloVerificacaoMs);
    connect(&reconexao_, &QTimer::timeout, this, [this] { GuardedCall([this] { tentarReconectar(); }); });
    connect(&verificacao_, &QTimer::timeout, this, [this] { GuardedCall([this] { verificar(); }); });
    if (enquadrador)
        connect(enquadrador, &EnquadradorPacotes::pacoteRecebido, this, [this] { aoPacote(); });
    if (transporte) {
        connect(transporte, &TransporteDispositivo::ligacaoPerdida, this,
                [this](const QString& motivo) { GuardedCall([&] { aoPerder(motivo); }); });
        // a TCP client reports here when a retry has connected
        connect(transporte, &TransporteDispositivo::ligacaoEstabelecida, this, [this] {
            GuardedCall([this] {
                // Only a pending retry may be completed here; a connection made before
                // acompanhar() or after parar() does not start the supervision.
                if (estado_ == Estado::Reconectando)
                    religar();
            });
        });
    }
}

// Every stored time comes from this one clock, so the differences between them stay meaningful.
qint64 LigacaoDispositivo::agora() const { return relogio_ ? relogio_() : monotonico_.elapsed(); }

void LigacaoDispositivo::setRelogio(std::function<qint64()> relogio) { relogio_ = std::move(relogio); }

void LigacaoDispositivo::setIntervaloReconexao(int ms) { reconexao_.setInterval(ms); }

// A positive semDadosMs is what marks the device as streaming; a reconexaoMs of 0 leaves silence
// reported but never reconnected.
void LigacaoDispositivo::setLimitesSilencio(qint64 semDadosMs, qint64 reconexaoMs)
{
    limiteSemDadosMs_ = semDadosMs;
    limiteReconexaoMs_ = reconexaoMs;
}

void LigacaoDispositivo::acompanhar()
{
    if (!transporte_)
        return;
    quedaInformada_ = false;
    if (transporte_->ligado()) {
        religar();
    } else {
        // the opening routines have already told the operator; keep trying quietly
        quedaInformada_ = true;
        // Counts as a drop, so a reading taken earlier is no longer newer than the last drop.
        ultimaQueda_ = agora();
        mudarEstado(Estado::Reconectando);
        verificacao_.stop();
        reconexao_.start();
    }
}

void LigacaoDispositivo::parar()
{
    reconexao_.stop();
    verificacao_.stop();
    mudarEstado(Estado::Parada);
}

QString LigacaoDispositivo::descricaoEstado() const
{
    switch (estado_) {
    case Estado::Ligada: return tr("Ligada");
    case Estado::SemDados: return tr("Sem dados");
    case Estado::Reconectando: return tr("Reconectando…");
    default: return tr("Parada");
    }
}

void LigacaoDispositivo::aoPacote()
{
    // Packets arriving while stopped or reconnecting do not count, so ultimaLeitura_ only dates
    // packets from a link that was up.
    if (estado_ != Estado::Ligada && estado_ != Estado::SemDados)
        return;
    ultimaLeitura_ = agora();
    // the device speaks again: the outage, if any, is over
    quedaInformada_ = false;
    mudarEstado(Estado::Ligada);
}

void LigacaoDispositivo::verificar()
{
    if ((estado_ != Estado::Ligada && estado_ != Estado::SemDados) || !transporte_)
        return;
    if (!transporte_->ativo()) {
        // closed by its owner, not lost
        parar();
        return;
    }
    if (transporte_->perdido()) {
        const QString motivo = transporte_->motivoPerda();
        transporte_->fechar();
        aoPerder(motivo);
        return;
    }
    if (!transmiteContinuamente())
        return;
    // Silence runs from the later of the last packet and the reconnection. With a packet at 1000,
    // the link up at 20000 and now 22000, it is 2000 and not 21000, so a new link gets its full
    // allowance.
    const qint64 silencio = agora() - std::max(ultimaLeitura_, ligadaDesde_);
    // The longer limit is tested first, since a silence beyond it also exceeds the shorter one.
    // With limits 5000 and 15000, 6000 ms gives SemDados and 15001 ms a reconnection.
    if (limiteReconexaoMs_ > 0 && silencio > limiteReconexaoMs_) {
        // a peer that stopped talking without closing: connect again
        transporte_->fechar();
        aoPerder(tr("nenhum dado recebido há %1 s").arg(limiteReconexaoMs_ / 1000));
    } else if (silencio > limiteSemDadosMs_) {
        mudarEstado(Estado::SemDados);
    }
}

void LigacaoDispositivo::aoPerder(const QString& motivo)
{
    // One outage can be noticed both by the signal and by the periodic check; the second report
    // ends here.
    if (estado_ == Estado::Parada || estado_ == Estado::Reconectando)
        return;
    ultimaQueda_ = agora();
    verificacao_.stop();
    mudarEstado(Estado::Reconectando);
    reconexao_.start();
    if (!quedaInformada_) {
        // Set before the warning, so a nested report would already find the outage announced.
        quedaInformada_ = true;
        MessageService::warning(mensagemQueda(motivo));
    }
}

void LigacaoDispositivo::religar()
{
    if (!transporte_ || !transporte_->ligado())
        return;
    reconexao_.stop();
    // A device without silence limits ends its outage on connecting; a streaming one waits for
    // aoPacote().
    if (!transmiteContinuamente())
        quedaInformada_ = false;
    // half a packet from before the drop must not be glued to the first one after it
    if (enquadrador_)
        enquadrador_->limpar();
    ligadaDesde_ = agora();
    mudarEstado(Estado::Ligada);
    verificacao_.start();
}

void LigacaoDispositivo::tentarReconectar()
{
    if (estado_ != Estado::Reconectando || !transporte_)
        return;
    // The link may have come up since the last tick, and then reopening it would be needless.
    if (transporte_->ligado()) {
        religar();
        return;
    }
    // a serial port is open at once; a TCP client reports through ligacaoEstabelecida
    if (transporte_->reabrir() && transporte_->ligado())
        religar();
}

void LigacaoDispositivo::mudarEstado(Estado estado)
{
    // aoPacote() asks for Ligada at every packet, so without this test listeners would be
    // signalled each time.
    if (estado_ == estado)
        return;
    estado_ = estado;
    emit estadoAlterado(estado);
}

// Readers set no silence limits, so this text follows only a loss of the transport itself, never a
// quiet reader.
QString LigacaoLeitor::mensagemQueda(const QString& motivo) const
{
    return tr("A comunicação com o leitor de etiquetas foi perdida (%1).\nO sistema tentará reconectar automaticamente.").arg(motivo);
}
