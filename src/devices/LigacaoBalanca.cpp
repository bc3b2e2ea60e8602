#include "LigacaoBalanca.h"

#include "EnquadradorPacotes.h"
#include "Errors.h"
#include "MessageService.h"
#include "TransporteDispositivo.h"
#include "U_RotinaBalanca.h"

namespace {
constexpr int kIntervaloVerificacaoMs = 500;
}

LigacaoBalanca::LigacaoBalanca(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent)
    : QObject(parent), transporte_(transporte), enquadrador_(enquadrador)
{
    monotonico_.start();
    reconexao_.setInterval(kIntervaloReconexaoMs);
    verificacao_.setInterval(kIntervaloVerificacaoMs);
    connect(&reconexao_, &QTimer::timeout, this, [this] { GuardedCall([this] { tentarReconectar(); }); });
    connect(&verificacao_, &QTimer::timeout, this, [this] { GuardedCall([this] { verificar(); }); });
    if (enquadrador)
        connect(enquadrador, &EnquadradorPacotes::pacoteRecebido, this, [this] {
            if (estado_ == Estado::Ligada)
                ultimaLeitura_ = agora();
        });
    if (transporte) {
        connect(transporte, &TransporteDispositivo::ligacaoPerdida, this,
                [this](const QString& motivo) { GuardedCall([&] { aoPerder(motivo); }); });
        connect(transporte, &TransporteDispositivo::ligacaoEstabelecida, this, [this] { GuardedCall([this] { aoReligar(); }); });
    }
}

qint64 LigacaoBalanca::agora() const { return relogio_ ? relogio_() : monotonico_.elapsed(); }

void LigacaoBalanca::setRelogio(std::function<qint64()> relogio) { relogio_ = std::move(relogio); }

void LigacaoBalanca::setIntervaloReconexao(int ms) { reconexao_.setInterval(ms); }

void LigacaoBalanca::acompanhar()
{
    if (!transporte_)
        return;
    quedaInformada_ = false;
    if (transporte_->ligado()) {
        aoReligar();
    } else {
        // the opening routines have already told the operator; keep trying quietly
        quedaInformada_ = true;
        ultimaQueda_ = agora();
        mudarEstado(Estado::Reconectando);
        verificacao_.stop();
        reconexao_.start();
    }
}

void LigacaoBalanca::parar()
{
    reconexao_.stop();
    verificacao_.stop();
    mudarEstado(Estado::Parada);
}

QString LigacaoBalanca::descricaoEstado() const
{
    switch (estado_) {
    case Estado::Ligada: return tr("Ligada");
    case Estado::Reconectando: return tr("Reconectando…");
    default: return tr("Parada");
    }
}

void LigacaoBalanca::verificar()
{
    if (estado_ != Estado::Ligada || !transporte_)
        return;
    if (!transporte_->ativo()) {
        // closed by its owner, not lost
        parar();
        return;
    }
    if (transporte_->perdido()) {
        const QString descricao = transporte_->descricao();
        transporte_->fechar();
        aoPerder(tr("O dispositivo %1 deixou de responder.").arg(descricao));
    }
}

void LigacaoBalanca::aoPerder(const QString& motivo)
{
    if (estado_ == Estado::Parada || estado_ == Estado::Reconectando)
        return;
    ultimaQueda_ = agora();
    verificacao_.stop();
    mudarEstado(Estado::Reconectando);
    reconexao_.start();
    if (!quedaInformada_) {
        quedaInformada_ = true;
        MessageService::warning(tr("A comunicação com a balança foi perdida (%1).\nO sistema tentará reconectar "
                                   "automaticamente; enquanto isso nenhum peso é considerado estável.")
                                    .arg(motivo));
    }
}

void LigacaoBalanca::aoReligar()
{
    if (estado_ == Estado::Ligada || !transporte_ || !transporte_->ligado())
        return;
    reconexao_.stop();
    quedaInformada_ = false;
    // half a string from before the drop must not be glued to the first one after it
    if (enquadrador_)
        enquadrador_->limpar();
    mudarEstado(Estado::Ligada);
    verificacao_.start();
}

void LigacaoBalanca::tentarReconectar()
{
    if (estado_ != Estado::Reconectando || !transporte_)
        return;
    if (transporte_->ligado()) {
        aoReligar();
        return;
    }
    // a serial port is open at once; a TCP client reports through ligacaoEstabelecida
    if (transporte_->reabrir() && transporte_->ligado())
        aoReligar();
}

void LigacaoBalanca::mudarEstado(Estado estado)
{
    if (estado_ == estado)
        return;
    estado_ = estado;
    emit estadoAlterado(estado);
}

bool LigacaoBalanca::leituraConfiavel() const
{
    return estado_ == Estado::Ligada && ultimaLeitura_ >= 0 && ultimaLeitura_ > ultimaQueda_
        && agora() - ultimaLeitura_ <= kValidadeLeituraMs;
}

bool LigacaoBalanca::PesoEstavel(const TBalanca& balanca) const { return balanca.PesoEstavel() && leituraConfiavel(); }
