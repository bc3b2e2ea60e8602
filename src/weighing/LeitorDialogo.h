#pragma once
// The label reader of a dialog that reads labels itself while its station's reader is closed:
// a serial port and its framer, opened from the workstation's peripheral parameters. Each code
// arrives trimmed and without null characters; while one is being handled (its messages are
// modal) whatever the reader sends is dropped, and the buffers are cleared afterwards.
#include "Rotinas.h"

#include <QObject>

class EnquadradorPacotes;
class PortaSerial;

class LeitorDialogo : public QObject {
    Q_OBJECT
public:
    LeitorDialogo(const QString& secao, QObject* parent);

    PortaSerial* porta;
    EnquadradorPacotes* enquadrador;

    // Opens the port of the parameters; fimPacote, when given, replaces their stop string.
    bool abre(const TParametrizacaoPeriferico& parametros, const QString& fimPacote = {});
    void fecha();
    bool aberto() const;

signals:
    void codigoLido(const QString& codigo);
    void estadoAlterado(bool aberto);

private:
    void aoPacote(const QString& pacote);
    bool tratando_ = false;
};
