#pragma once
// What this workstation sends to its label printers, told to whoever shows it (the weighing
// stations' last-label panel). Every printer port tells it each document it sends and how the
// sending ended; the label workers tell it when they wait for the printer lock.
//
// Threads: the functions may be called from any thread. A listener is called on the thread that
// tells, under the monitor's lock: it must only hand the news over (a queued call) and return.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

struct EnvioEtiqueta {
    enum class Estado {
        AguardandoImpressora,  // a label waits for another one to leave the printer lock
        Enviando,              // the document is leaving for the port (documento is set)
        Enviada,
        Falhou                 // motivo: the reason the port gave
    };
    quint64 id = 0;  // one per document; the end of a sending carries its document's id
    Estado estado = Estado::Enviando;
    QString porta;
    QByteArray documento;
    QString motivo;
    // What was printed when the printing said it ("2ª via", "Etiqueta de pallet", ...); may be empty.
    QString descricao;
    QDateTime hora;
    std::chrono::steady_clock::time_point instante;
};

namespace MonitorEtiquetas {
using Ouvinte = std::function<void(const EnvioEtiqueta&)>;
// Returns the listener's number, for cancela.
int inscreve(Ouvinte ouvinte);
void cancela(int numero);

// A document leaving for a port; returns its id.
quint64 avisaEnvio(const QString& porta, const QByteArray& documento);
// Its sending ended: an empty reason is success.
void avisaFim(quint64 id, const QString& porta, const QString& motivo);
// A label of the port waits for the printer lock.
void avisaAguardando(const QString& porta, const QString& descricao);

// The documents sent so far that download graphics to the printer (~DG, ^DG), oldest first, the
// last one of each graphic: a panel opened later draws the labels that recall them.
QList<QByteArray> documentosComGraficos();

// The graphics a document downloads to the printer (~DG, ^DG), by the names it gives them
// ("~DGR:LOGO.GRF,..." -> "R:LOGO.GRF"); empty for a document that downloads none.
QStringList graficosBaixados(const QByteArray& documento);

// While one lives, the documents this thread sends are described with its text.
class Descricao {
public:
    explicit Descricao(const QString& texto);
    ~Descricao();
    Descricao(const Descricao&) = delete;
    Descricao& operator=(const Descricao&) = delete;

private:
    QString anterior_;
};
}  // namespace MonitorEtiquetas
