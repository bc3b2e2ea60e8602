/*
 * Turns the arbitrary pieces a device delivers into whole packets. A data signal leads to
 * lerDispositivo(), which drains the device into receber(); that appends to coletado_ and emits
 * pacoteRecebido for each complete packet. The buffer and dentroDoPacote_ carry an unfinished
 * packet from one call to the next, and limpar() resets both together.
 */
#include "EnquadradorPacotes.h"

#include "Errors.h"
#include "TransporteDispositivo.h"

void EnquadradorPacotes::vincular(TransporteDispositivo* dispositivo)
{
    if (dispositivo_)
        disconnect(dispositivo_, nullptr, this, nullptr);
    dispositivo_ = dispositivo;
    // Half a packet from the previous device must not be joined to the new one's text.
    limpar();
    if (dispositivo_)
        connect(dispositivo_, &TransporteDispositivo::dadosDisponiveis, this, [this] { GuardedCall([this] { lerDispositivo(); }); });
}

void EnquadradorPacotes::lerDispositivo()
{
    // The pointer is tested again each round because a slot reached through receber() may unlink
    // or destroy the device.
    while (dispositivo_) {
        const QByteArray pedaco = dispositivo_->lerDisponivel(kTamanhoMaximo);
        if (pedaco.isEmpty())
            break;
        receber(QString::fromLatin1(pedaco));
    }
}

void EnquadradorPacotes::limpar()
{
    coletado_.clear();
    dentroDoPacote_ = false;
}

// With start "<" and stop ">", the pieces "x<12" and "3>" first leave "<12" waiting, then emit
// "123", or "<123>" when incluir_ is set.
void EnquadradorPacotes::receber(const QString& texto)
{
    if (texto.isEmpty())
        return;
    if (fim_.isEmpty()) {
        emit pacoteRecebido(texto);
        return;
    }
    coletado_ += texto;
    for (;;) {
        if (!dentroDoPacote_) {
            if (!inicio_.isEmpty()) {
                const qsizetype i = coletado_.indexOf(inicio_);
                if (i < 0) {
                    // keep only what may still become the start string with the next piece
                    coletado_ = coletado_.right(inicio_.size() - 1);
                    return;
                }
                coletado_.remove(0, i);
            }
            dentroDoPacote_ = true;
        }
        // The search skips the start string, so a stop string equal to it cannot match the
        // packet's own beginning.
        const qsizetype fim = coletado_.indexOf(fim_, inicio_.size());
        const qsizetype tamanho = fim < 0 ? coletado_.size() : fim + fim_.size();
        if (tamanho >= kTamanhoMaximo) {
            // an overlong packet is dropped whole; what follows it starts afresh
            coletado_.remove(0, fim < 0 ? coletado_.size() : tamanho);
            dentroDoPacote_ = false;
            if (fim < 0)
                return;
            continue;
        }
        if (fim < 0)
            return;
        QString pacote = coletado_.left(tamanho);
        coletado_.remove(0, tamanho);
        dentroDoPacote_ = false;
        if (!incluir_)
            pacote = pacote.mid(inicio_.size(), pacote.size() - inicio_.size() - fim_.size());
        emit pacoteRecebido(pacote);
    }
}
