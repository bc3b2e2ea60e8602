#pragma once
// The last label this workstation sent to a printer, drawn as the printer draws it, with how its
// sending went: leaving for the port, sent (and to which port), failed (in red, with the reason the
// port gave), or waiting for the printer lock.
//
// Drawing runs on a thread of the panel's own, never on the screen's: the screen only takes the
// finished picture in. When labels come faster than they are drawn, only the newest is drawn;
// documents that download graphics are still read, so the labels that recall them draw right.
#include "MonitorEtiquetas.h"

#include <QFrame>
#include <QImage>
#include <QStringList>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <vector>

class QLabel;
class QToolButton;
namespace zpl {
class Renderizador;
}

class PainelUltimaEtiqueta : public QFrame {
    Q_OBJECT
public:
    // The width the label is fitted to, in pixels.
    static constexpr int kLarguraImagem = 300;

    explicit PainelUltimaEtiqueta(QWidget* parent = nullptr);
    ~PainelUltimaEtiqueta() override;

    // The workstation's setting: whether the stations show the panel.
    static bool ligado();

    // Documents that download the graphics the printers already hold (the plant's GRF files), read
    // before the next label is drawn, so the labels that recall them draw them.
    void conheceGraficos(const QList<QByteArray>& documentos);

    // The label shown, at the printer's resolution (null before the first, or when the last document
    // had no label to draw), the document it was drawn from and that document's id.
    const QImage& imagem() const { return imagem_; }
    const QByteArray& documento() const { return documento_; }
    quint64 idMostrado() const { return idMostrado_; }
    // The state of the newest document told, and its line as shown.
    EnvioEtiqueta::Estado estado() const { return estado_; }
    QString textoEstado() const;
    // What the renderer skipped or could not draw in the label shown.
    const QStringList& avisosDesenho() const { return avisos_; }

signals:
    // The label of document `id` is on the panel.
    void etiquetaMostrada(quint64 id);
    // The state line changed.
    void estadoMudou();
    // The operator asked to close the panel with its button (whoever placed it hides it).
    void fechar();

private:
    struct Desenho {
        quint64 id = 0;
        QImage imagem;       // full resolution
        QImage miniatura;    // fitted to the panel
        int etiquetas = 0;
        QStringList avisos;
        QByteArray documento;
    };
    void recebe(const EnvioEtiqueta& envio);
    void mostra(const Desenho& desenho);
    void mostraEstado(const QString& texto, const char* cor);
    // On the drawing thread: draws what is waiting, the newest last, until nothing waits.
    void desenhaPendentes();

    QLabel* lblImagem_;
    QLabel* lblEstado_;
    QLabel* lblDetalhe_;
    QToolButton* btnFechar_;

    int ouvinte_ = 0;
    quint64 idAtual_ = 0;  // the newest document told
    EnvioEtiqueta atual_;  // its sending (or the wait)
    quint64 idMostrado_ = 0;
    EnvioEtiqueta::Estado estado_ = EnvioEtiqueta::Estado::Enviada;
    QImage imagem_;
    QByteArray documento_;
    QStringList avisos_;

    // shared with the drawing thread
    std::mutex m_;
    std::vector<EnvioEtiqueta> pendentes_;
    QList<QByteArray> graficosConhecidos_;
    bool desenhando_ = false;
    std::unique_ptr<zpl::Renderizador> renderizador_;  // the drawing thread's only
    bool graficosCarregados_ = false;
    QThreadPool desenho_;
};
