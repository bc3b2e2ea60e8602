#pragma once
// Cuts the text a device sends into packets. With a stop string, text is collected until the
// stop string ends a packet; when a start string is set, whatever comes before it is dropped
// (without one, a packet starts right after the previous one). Without a stop string, every piece
// of text is delivered at once as it arrives. Collected text that reaches 1024 characters
// without ending a packet is thrown away. Bytes are taken as Latin-1, one character each.
#include <QObject>
#include <QPointer>
#include <QString>

#include "TransporteDispositivo.h"

class EnquadradorPacotes : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kTamanhoMaximo = 1024;

    explicit EnquadradorPacotes(QObject* parent = nullptr) : QObject(parent) {}

    QString stringInicio() const { return inicio_; }
    void setStringInicio(const QString& s) { inicio_ = s; }
    QString stringFim() const { return fim_; }
    void setStringFim(const QString& s) { fim_ = s; }
    // Packets keep their start and stop strings (the scale) or lose them (the readers).
    bool incluirStrings() const { return incluir_; }
    void setIncluirStrings(bool incluir) { incluir_ = incluir; }

    // Reads every piece of text the device delivers; the previous device is let go.
    void vincular(TransporteDispositivo* dispositivo);
    TransporteDispositivo* dispositivo() const { return dispositivo_; }

    // Takes one piece of text as it arrived.
    void receber(const QString& texto);
    // Forgets the text collected so far.
    void limpar();

signals:
    void pacoteRecebido(const QString& pacote);

private:
    void lerDispositivo();

    QString inicio_;
    QString fim_;
    bool incluir_ = false;
    QString coletado_;
    bool dentroDoPacote_ = false;
    QPointer<TransporteDispositivo> dispositivo_;
};
