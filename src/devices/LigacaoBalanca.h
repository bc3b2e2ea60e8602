#pragma once
// Keeps a scale link alive. When the TCP connection breaks or the serial device goes away, it
// tries to open the link again every 2 seconds until the scale is back, tells the operator once
// per outage, and lets the station read the state. A reading counts as trustworthy only while
// the link is up, when it arrived less than 5 seconds ago and after the last drop; a stable
// weight that fails this is not to be taken as stable.
//
// The station opens its link with the port routines as usual, then calls acompanhar(); it calls
// parar() before closing the link with FechaPorta.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class EnquadradorPacotes;
class TBalanca;
class TransporteDispositivo;

class LigacaoBalanca : public QObject {
    Q_OBJECT
public:
    enum class Estado { Parada, Ligada, Reconectando };
    Q_ENUM(Estado)

    static constexpr int kIntervaloReconexaoMs = 2000;
    static constexpr qint64 kValidadeLeituraMs = 5000;

    // The packets of the framer mark when the last reading arrived.
    LigacaoBalanca(TransporteDispositivo* transporte, EnquadradorPacotes* enquadrador, QObject* parent = nullptr);

    void acompanhar();
    void parar();

    Estado estado() const { return estado_; }
    // "Ligada", "Reconectando…", "Parada": for the station's status line.
    QString descricaoEstado() const;

    // A reading that arrived while the link was up, less than 5 s ago and after the last drop.
    bool leituraConfiavel() const;
    // The scale's stability, withheld when the reading is not trustworthy.
    bool PesoEstavel(const TBalanca& balanca) const;

    // Tests shorten the retry interval and drive the clock (milliseconds, monotonic).
    void setIntervaloReconexao(int ms);
    int intervaloReconexao() const { return reconexao_.interval(); }
    void setRelogio(std::function<qint64()> relogio);
    // Checks the link at once (the periodic check runs every half second while it is up).
    void verificar();

signals:
    void estadoAlterado(LigacaoBalanca::Estado estado);

private:
    void aoPerder(const QString& motivo);
    void aoReligar();
    void tentarReconectar();
    void mudarEstado(Estado estado);
    qint64 agora() const;

    QPointer<TransporteDispositivo> transporte_;
    QPointer<EnquadradorPacotes> enquadrador_;
    Estado estado_ = Estado::Parada;
    QTimer reconexao_;
    QTimer verificacao_;
    QElapsedTimer monotonico_;
    std::function<qint64()> relogio_;
    qint64 ultimaLeitura_ = -1;
    qint64 ultimaQueda_ = -1;
    bool quedaInformada_ = false;
};
