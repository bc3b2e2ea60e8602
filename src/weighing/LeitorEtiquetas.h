#pragma once
// A label reader on a serial port: the port and its framer, opened from the workstation's
// peripheral parameters. Each code arrives trimmed and without null characters; while one is
// being handled (its messages are modal) whatever the reader sends is dropped, and the buffers
// are cleared afterwards. The station reads its labels through one, and so do its label dialogs
// while the station's reader is closed.
#include "Rotinas.h"

#include <QObject>

class EnquadradorPacotes;
class PortaSerial;

class LeitorEtiquetas : public QObject {
    Q_OBJECT
public:
    LeitorEtiquetas(const QString& secao, QObject* parent);

    PortaSerial* porta;
    EnquadradorPacotes* enquadrador;

    // Opens the port of the parameters; fimPacote, when given, replaces their stop string. (The
    // station opens its reader itself, for its link to follow it.)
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
