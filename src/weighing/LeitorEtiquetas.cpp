/*
 * Turns the packets framed from a serial port into one cleaned code at a time: the framer's signal
 * leads to aoPacote, which emits codigoLido, while opening or closing the port empties the framer
 * and reports the resulting state.
 */
#include "LeitorEtiquetas.h"

#include "EnquadradorPacotes.h"
#include "TransporteDispositivo.h"

LeitorEtiquetas::LeitorEtiquetas(const QString& secao, QObject* parent) : QObject(parent)
{
    porta = new PortaSerial(secao, QStringLiteral("COM2"), 9600, this);
    enquadrador = new EnquadradorPacotes(this);
    enquadrador->setIncluirStrings(false);
    connect(enquadrador, &EnquadradorPacotes::pacoteRecebido, this, &LeitorEtiquetas::aoPacote);
}

bool LeitorEtiquetas::abre(const TParametrizacaoPeriferico& parametros, const QString& fimPacote)
{
    TParametrizacaoPeriferico p = parametros;
    if (!fimPacote.isEmpty())
        p.StringFimLeitor = fimPacote;
    const bool aberta = AbrePortaLeitor(porta, *enquadrador, p);
    enquadrador->limpar();
    emit estadoAlterado(aberto());
    return aberta;
}

void LeitorEtiquetas::fecha()
{
    FechaPorta(porta);
    enquadrador->limpar();
    emit estadoAlterado(aberto());
}

bool LeitorEtiquetas::aberto() const { return porta->ativo(); }

void LeitorEtiquetas::aoPacote(const QString& pacote)
{
    if (tratando_)
        return;
    QString codigo = pacote;
    codigo.remove(QChar(0));
    codigo = codigo.trimmed();
    if (codigo.isEmpty())
        return;
    tratando_ = true;
    // The destructor runs once the slots connected directly to codigoLido have returned, on an
    // exception too, so tratando_ cannot stay set and what arrived meanwhile is discarded before
    // the next code.
    struct Libera {
        LeitorEtiquetas* l;
        ~Libera()
        {
            l->tratando_ = false;
            if (l->porta->ativo())
                l->porta->limparBuffers();
            l->enquadrador->limpar();
        }
    } libera{this};
    emit codigoLido(codigo);
}
