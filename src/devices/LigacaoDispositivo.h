#pragma once
// Keeps a device link alive: a scale or a label reader, over a serial port or a TCP client. When
// the TCP connection breaks or the serial device goes away (unplugged, hung up), the port is
// closed, the operator is told once per outage, and the link is opened again every 2 seconds
// until the device is back; the framer then starts afresh and the screen goes on reading.
//
// A device that streams continuously (the scale) also has silence limits: a link that delivers no
// packet for a while is shown as without data, and after a longer while it is taken as lost and
// reconnected. For such a device an outage ends only when packets flow again, so a device that
// connects but stays silent is not told again at every reconnection.
//
// The screen opens the link with the port routines as usual, then calls acompanhar(); it calls
// parar() before closing the link with FechaPorta. estado() and estadoAlterado are for its status
// line.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class EnquadradorPacotes;
class TransporteDispositivo;

class LigacaoDispositivo : public QObject {
    Q_OBJECT
public:
    enum class Estado {
        Parada,        // not followed: before acompanhar(), after parar() or after its owner closed it
        Ligada,        // up, and (for a streaming device) packets arriving
        SemDados,      // up, but no packet within the silence limit
        Reconectando,  // lost; trying again every 2 s
    };
    Q_ENUM(Estado)

    static constexpr int kIntervaloReconexaoMs = 2000;

    void acompanhar();
    void parar();

    Estado estado() const { return estado_; }
    // "Ligada", "Sem dados", "Reconectando…", "Parada": for the screen's status line.
    QString descricaoEstado() const;

    // Tests shorten the retry interval and drive the clock (milliseconds, monotonic).
    void setIntervaloReconexao(int ms);
    int intervaloReconexao() const { return reconexao_.interval(); }
    void setRelogio(std::function<qint64()> relogio);
    // Checks the link at once (the periodic check runs every half second while it is up).
    void verificar();

signals:
    void estadoAlterado(LigacaoDispositivo::Estado estado);

protected:
    // The packets of the framer tell when the device last spoke.
    LigacaoDispositivo(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent);

    // The text shown once per outage.
    virtual QString mensagemQueda(const QString& motivo) const = 0;
    // Without a packet for semDadosMs the link is SemDados; for reconexaoMs it is reconnected.
    void setLimitesSilencio(qint64 semDadosMs, qint64 reconexaoMs);

    qint64 agora() const;
    // When the last packet arrived while the link was up, and when the link last dropped (-1: never).
    qint64 ultimaLeitura() const { return ultimaLeitura_; }
    qint64 ultimaQueda() const { return ultimaQueda_; }

private:
    void aoPacote();
    void aoPerder(const QString& motivo);
    void religar();
    void tentarReconectar();
    void mudarEstado(Estado estado);
    bool transmiteContinuamente() const { return limiteSemDadosMs_ > 0; }

    QPointer<TransporteDispositivo> transporte_;
    QPointer<EnquadradorPacotes> enquadrador_;
    Estado estado_ = Estado::Parada;
    QTimer reconexao_;
    QTimer verificacao_;
    QElapsedTimer monotonico_;
    std::function<qint64()> relogio_;
    qint64 ultimaLeitura_ = -1;
    qint64 ultimaQueda_ = -1;
    qint64 ligadaDesde_ = -1;
    qint64 limiteSemDadosMs_ = 0;
    qint64 limiteReconexaoMs_ = 0;
    bool quedaInformada_ = false;
};

// The link of a label reader: it comes back by itself after the reader is unplugged.
class LigacaoLeitor : public LigacaoDispositivo {
    Q_OBJECT
public:
    LigacaoLeitor(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent = nullptr)
        : LigacaoDispositivo(transporte, enquadrador, parent)
    {
    }

protected:
    QString mensagemQueda(const QString& motivo) const override;
};
