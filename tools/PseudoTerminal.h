#pragma once
// A pseudo-terminal that plays a serial device: the simulator writes to the master side, the
// station opens the slave side through a fixed link (a symbolic link to /dev/pts/N), so the
// same name works after the device is unplugged and plugged in again.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit PseudoTerminal(const QString& link, QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Creates the terminal and points the link at it; false with erro() when it cannot.
    bool ligar();
    // Closes the terminal (the station sees the device vanish) and removes the link.
    void desligar();
    bool ligado() const { return master_ >= 0; }
    QString erro() const { return erro_; }
    QString caminhoEscravo() const { return escravo_; }

    // Writes what the terminal takes now; what does not fit while no one reads is dropped, as a
    // real device on an unread line would lose it.
    void escrever(const QByteArray& dados);

signals:
    void recebido(const QByteArray& dados);

private:
    QString link_;
    QString escravo_;
    QString erro_;
    int master_ = -1;
    int escravoFd_ = -1;
    QSocketNotifier* leitura_ = nullptr;
};
