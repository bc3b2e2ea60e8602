#pragma once
// One interface for the ways a device talks to the station: a serial port (QSerialPort) or a TCP
// client (QTcpSocket). Screens own these components; the port routines only drive them.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>

class QSettings;

class TransporteDispositivo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // An open serial port, or a TCP client that is active (connecting or connected).
    virtual bool ativo() const = 0;
    // Data can flow now: an open port, a connected socket.
    virtual bool ligado() const = 0;
    virtual void fechar() = 0;
    // Opens again with the current settings; used by the self-healing scale link.
    virtual bool reabrir() = 0;
    // What has arrived so far, at most maximo bytes, without waiting.
    virtual QByteArray lerDisponivel(qint64 maximo) = 0;
    // Waits at most ms milliseconds for something to arrive.
    virtual bool aguardarDados(int ms) = 0;
    virtual qint64 escrever(const QByteArray& dados) = 0;
    // The port name, or "host:port".
    virtual QString descricao() const = 0;
    // True when an open link has gone: the device vanished, the peer hung up.
    virtual bool perdido() const = 0;
    // What ended the link, in the operator's words, for the lost-link message ("o dispositivo
    // /dev/ttyS0 foi desconectado", "127.0.0.1:4002 recusou a conexão"). Asked before closing.
    virtual QString motivoPerda() const = 0;

signals:
    void dadosDisponiveis();
    void ligacaoPerdida(const QString& motivo);
    void ligacaoEstabelecida();
};

// A serial port. Settings may be changed while closed or open (they apply at the next opening).
// An open port is held exclusively and locked, so PortaSerialExiste sees it as busy.
class PortaSerial : public TransporteDispositivo {
    Q_OBJECT
public:
    // secao names the port in PORT.INI after its role in the screen ("ComPortBalanca").
    PortaSerial(const QString& secao, const QString& portaPadrao, qint32 baudPadrao, QObject* parent = nullptr);
    ~PortaSerial() override;

    const QString& secao() const { return secao_; }

    QString porta() const { return porta_; }
    void setPorta(const QString& nome) { porta_ = nome; }
    qint32 baudRate() const { return baudRate_; }
    void setBaudRate(qint32 v) { baudRate_ = v; }
    QSerialPort::DataBits dataBits() const { return dataBits_; }
    void setDataBits(QSerialPort::DataBits v) { dataBits_ = v; }
    QSerialPort::StopBits stopBits() const { return stopBits_; }
    void setStopBits(QSerialPort::StopBits v) { stopBits_ = v; }
    QSerialPort::Parity parity() const { return parity_; }
    void setParity(QSerialPort::Parity v) { parity_ = v; }
    QSerialPort::FlowControl flowControl() const { return flowControl_; }
    void setFlowControl(QSerialPort::FlowControl v) { flowControl_ = v; }

    // Opens the device the name maps to, with the settings; false with erro() when it fails.
    // Seven data bits with a parity bit and one stop bit make the same ten-bit frame as eight
    // data bits without parity: a device that does not keep them (a pseudo-terminal accepts them
    // and quietly stays at 8N1) is opened 8N1, and the parity bit travels as the eighth bit, put
    // on each byte written and taken off each byte read.
    bool abrir();
    // The port carries 7-bit characters with their parity as the eighth bit (see abrir).
    bool paridadeNoOitavoBit() const { return paridadeEmulada_ != QSerialPort::NoParity; }
    void limparBuffers();
    QString erro() const { return erro_; }

    // The settings in PORT.INI notation, in the port's own section.
    void gravarConfiguracao(QSettings& ini) const;
    // Takes the settings found in the file; what the file lacks stays as it is.
    void carregarConfiguracao(QSettings& ini);

    bool ativo() const override { return serial_.isOpen(); }
    bool ligado() const override { return serial_.isOpen(); }
    void fechar() override;
    bool reabrir() override;
    QByteArray lerDisponivel(qint64 maximo) override;
    bool aguardarDados(int ms) override;
    qint64 escrever(const QByteArray& dados) override;
    QString descricao() const override { return porta_; }
    bool perdido() const override;
    QString motivoPerda() const override;

private:
    void aoErro(QSerialPort::SerialPortError erro);
    bool configurar();
    bool podeEmularParidade() const;

    QString secao_;
    QString porta_;
    qint32 baudRate_;
    QSerialPort::DataBits dataBits_ = QSerialPort::Data8;
    QSerialPort::StopBits stopBits_ = QSerialPort::OneStop;
    QSerialPort::Parity parity_ = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl_ = QSerialPort::NoFlowControl;
    QSerialPort serial_;
    QString erro_;
    QSerialPort::Parity paridadeEmulada_ = QSerialPort::NoParity;
};

// The scale's TCP client. Activating it starts a non-blocking connection and counts it as active
// at once, until the network reports a refused or broken connection.
class ClienteTcp : public TransporteDispositivo {
    Q_OBJECT
public:
    explicit ClienteTcp(QObject* parent = nullptr);

    QString host() const { return host_; }
    void setHost(const QString& host) { host_ = host; }
    qint32 porta() const { return porta_; }
    void setPorta(qint32 porta) { porta_ = porta; }

    // Starts connecting. A host that is empty or cannot be resolved, or a port outside 1 to 65535,
    // is refused at once: false, with erro().
    bool ativar();
    void desativar();
    QString erro() const { return erro_; }
    QAbstractSocket::SocketState estado() const { return socket_.state(); }

    bool ativo() const override { return ativo_; }
    bool ligado() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    void fechar() override { desativar(); }
    bool reabrir() override;
    QByteArray lerDisponivel(qint64 maximo) override { return socket_.read(maximo); }
    bool aguardarDados(int ms) override { return socket_.waitForReadyRead(ms); }
    qint64 escrever(const QByteArray& dados) override { return socket_.write(dados); }
    QString descricao() const override { return host_ + QLatin1Char(':') + QString::number(porta_); }
    bool perdido() const override { return ativo_ && socket_.state() == QAbstractSocket::UnconnectedState; }
    QString motivoPerda() const override;

private:
    void aoFalhar();

    bool conectar(bool resolverAgora);

    QString host_;
    qint32 porta_ = 0;
    bool ativo_ = false;
    QString erro_;
    QTcpSocket socket_;
};
