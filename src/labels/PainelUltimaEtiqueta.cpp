/*
 * Shows the newest document sent to a printer as a picture, with a line saying how its sending
 * went. News arrives on the sending thread and is queued to the panel's thread, where recebe
 * updates the state line and puts the document in pendentes_. One drawing task, desenhaPendentes,
 * empties that list on the panel's own pool and queues each finished Desenho back to mostra. The
 * two threads share pendentes_, graficosConhecidos_ and desenhando_ under m_; the widgets are
 * touched on the panel's thread only. State and picture advance separately, so the line may
 * already speak of a newer document than the one drawn.
 */
#include "PainelUltimaEtiqueta.h"

#include "RenderizadorZpl.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Plain ASCII style-sheet colours: mostraEstado reads them as Latin-1.
constexpr const char* kCorEnviada = "#006400";
constexpr const char* kCorFalha = "#C00000";
constexpr const char* kCorEspera = "#A05A00";
constexpr const char* kCorEnviando = "#000080";

// A free function has no tr(), so the translation context is spelled out to match the class's.
QString descricaoDe(const EnvioEtiqueta& e)
{
    return e.descricao.isEmpty() ? QCoreApplication::translate("PainelUltimaEtiqueta", "Documento") : e.descricao;
}
}  // namespace

PainelUltimaEtiqueta::PainelUltimaEtiqueta(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PainelUltimaEtiqueta"));
    setFrameShape(QFrame::StyledPanel);
    // The 20 extra pixels cover the two side margins of 8 and leave 4 for the frame, so a picture
    // of full width fits.
    setFixedWidth(kLarguraImagem + 20);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 6, 8, 6);
    auto* titulo = new QHBoxLayout;
    auto* lblTitulo = new QLabel(tr("Última etiqueta enviada  <F12>"), this);
    lblTitulo->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    titulo->addWidget(lblTitulo, 1);
    btnFechar_ = new QToolButton(this);
    btnFechar_->setObjectName(QStringLiteral("btnFecharPainelEtiqueta"));
    btnFechar_->setText(QStringLiteral("×"));
    btnFechar_->setToolTip(tr("Fecha a prévia da etiqueta (F12 abre de novo)"));
    // A click on the button must not take the keyboard focus from the field the operator is typing
    // in.
    btnFechar_->setFocusPolicy(Qt::NoFocus);
    btnFechar_->setAutoRaise(true);
    connect(btnFechar_, &QToolButton::clicked, this, &PainelUltimaEtiqueta::fechar);
    titulo->addWidget(btnFechar_);
    coluna->addLayout(titulo);

    lblImagem_ = new QLabel(this);
    lblImagem_->setObjectName(QStringLiteral("lblImagemEtiqueta"));
    lblImagem_->setAlignment(Qt::AlignCenter);
    lblImagem_->setMinimumHeight(kLarguraImagem);
    lblImagem_->setStyleSheet(QStringLiteral("background: #E8E8E8; color: #606060;"));
    lblImagem_->setWordWrap(true);
    lblImagem_->setText(tr("Nenhuma etiqueta enviada desde que a estação abriu."));
    coluna->addWidget(lblImagem_, 1);

    lblEstado_ = new QLabel(this);
    lblEstado_->setObjectName(QStringLiteral("lblEstadoEtiqueta"));
    lblEstado_->setWordWrap(true);
    // Selectable, so the reason of a failure can be copied.
    lblEstado_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(lblEstado_);
    lblDetalhe_ = new QLabel(this);
    lblDetalhe_->setObjectName(QStringLiteral("lblDetalheEtiqueta"));
    lblDetalhe_->setWordWrap(true);
    lblDetalhe_->setStyleSheet(QStringLiteral("color: #606060;"));
    coluna->addWidget(lblDetalhe_);

    // One thread keeps the renderer, which has no lock of its own here, in the hands of one task
    // at a time.
    desenho_.setMaxThreadCount(1);
    renderizador_ = std::make_unique<zpl::Renderizador>();
    // the news come on the sending thread: handed over to the screen's, nothing more
    ouvinte_ = MonitorEtiquetas::inscreve([this](const EnvioEtiqueta& envio) {
        // The event is captured by value because the call runs after the listener has returned.
        // With the panel as context, Qt drops calls still queued when the panel is destroyed.
        QMetaObject::invokeMethod(this, [this, envio] { recebe(envio); }, Qt::QueuedConnection);
    });
}

PainelUltimaEtiqueta::~PainelUltimaEtiqueta()
{
    // The order matters: first stop the news, then empty the list so the drawing task ends after
    // the batch in hand, then wait for it. The task uses this object's members, so they must
    // outlive it.
    MonitorEtiquetas::cancela(ouvinte_);
    {
        std::lock_guard lock(m_);
        pendentes_.clear();
    }
    desenho_.waitForDone();
}

bool PainelUltimaEtiqueta::ligado()
{
    // Only "0", with or without spaces around it, turns the panel off; a missing setting counts as
    // on.
    return Settings::instance().value(QStringLiteral("station/label_preview"), QStringLiteral("1")).trimmed() != QLatin1String("0");
}

// Starts no drawing: the documents wait in the list until the next label's task takes them, and
// each is then read once.
void PainelUltimaEtiqueta::conheceGraficos(const QList<QByteArray>& documentos)
{
    std::lock_guard lock(m_);
    graficosConhecidos_ += documentos;
}

QString PainelUltimaEtiqueta::textoEstado() const { return lblEstado_->text(); }

// The signal goes out after the label is set, so a slot that calls textoEstado() gets the new
// line.
void PainelUltimaEtiqueta::mostraEstado(const QString& texto, const char* cor)
{
    lblEstado_->setText(texto);
    lblEstado_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(cor)));
    emit estadoMudou();
}

void PainelUltimaEtiqueta::recebe(const EnvioEtiqueta& envio)
{
    const QString hora = envio.hora.toString(QStringLiteral("HH:mm:ss"));
    switch (envio.estado) {
    case EnvioEtiqueta::Estado::AguardandoImpressora:
        // a label behind the one leaving: the one leaving stays shown until it is sent
        if (estado_ == EnvioEtiqueta::Estado::Enviando)
            return;
        // A wait leaves idAtual_ and atual_ as they were: it has no document yet, and the picture
        // shown stays.
        estado_ = envio.estado;
        mostraEstado(tr("%1: aguardando a impressora %2 (outra etiqueta está sendo impressa)...")
                         .arg(descricaoDe(envio), envio.porta),
                     kCorEspera);
        return;
    case EnvioEtiqueta::Estado::Enviando: {
        // Remembered to match the ending with its document: if 8 starts while 7 is still leaving,
        // the end of 7 is ignored and only the end of 8 changes the line.
        idAtual_ = envio.id;
        atual_ = envio;
        estado_ = envio.estado;
        mostraEstado(tr("%1: enviando para %2...").arg(descricaoDe(envio), envio.porta), kCorEnviando);
        bool inicia = false;
        {
            // The flag is tested and set under the lock that desenhaPendentes holds when it finds
            // the list empty and clears it. So a document is either taken by the running task or
            // starts a new one.
            std::lock_guard lock(m_);
            pendentes_.push_back(envio);
            inicia = !desenhando_;
            desenhando_ = true;
        }
        if (inicia)
            desenho_.start([this] { desenhaPendentes(); });
        return;
    }
    case EnvioEtiqueta::Estado::Enviada:
    case EnvioEtiqueta::Estado::Falhou:
        if (envio.id != idAtual_)
            return;  // the end of an older document: the newest one is on the panel
        estado_ = envio.estado;
        // The description comes from atual_, kept when the sending began, as avisaFim is not given
        // one.
        if (envio.estado == EnvioEtiqueta::Estado::Enviada)
            mostraEstado(tr("%1 enviada para %2 às %3.").arg(descricaoDe(atual_), envio.porta, hora), kCorEnviada);
        else
            mostraEstado(tr("%1 NÃO impressa: falha na porta %2 às %3.\n%4").arg(descricaoDe(atual_), envio.porta, hora, envio.motivo),
                         kCorFalha);
        return;
    }
}

void PainelUltimaEtiqueta::desenhaPendentes()
{
    for (;;) {
        std::vector<EnvioEtiqueta> lote;
        QList<QByteArray> graficos;
        {
            std::lock_guard lock(m_);
            if (pendentes_.empty()) {
                desenhando_ = false;
                return;
            }
            // Swapping takes the whole batch and leaves the shared list empty, so the lock is free
            // during the slow rendering and recebe is not held up on the screen's thread.
            lote.swap(pendentes_);
            graficos.swap(graficosConhecidos_);
        }
        // the graphics the printers hold, then the ones this workstation sent before the panel opened
        for (const QByteArray& documento : std::as_const(graficos))
            renderizador_->renderiza(documento);
        // Done once per panel, on its first drawing; the flag needs no lock because only this task
        // uses it.
        if (!graficosCarregados_) {
            for (const QByteArray& documento : MonitorEtiquetas::documentosComGraficos())
                renderizador_->renderiza(documento);
            graficosCarregados_ = true;
        }
        // All but the last of the batch are rendered just for the graphics they download, and
        // their pictures are discarded. With 5, 6 and 7 waiting, 5 and 6 are read only if they
        // carry graphics, and 7 is shown.
        for (size_t i = 0; i + 1 < lote.size(); ++i)
            if (!MonitorEtiquetas::graficosBaixados(lote[i].documento).isEmpty())
                renderizador_->renderiza(lote[i].documento);
        const EnvioEtiqueta& ultimo = lote.back();
        const zpl::Resultado r = renderizador_->renderiza(ultimo.documento);
        Desenho d;
        d.id = ultimo.id;
        d.documento = ultimo.documento;
        d.etiquetas = int(r.etiquetas.size());
        d.avisos = r.log;
        if (!r.etiquetas.isEmpty()) {
            d.imagem = r.etiquetas.constLast().imagem;
            // Scaled here to spare the screen's thread, with the height following the ratio: 600 x
            // 900 becomes 300 x 450. It stays a QImage because QPixmap belongs to the screen's
            // thread.
            d.miniatura = d.imagem.scaledToWidth(kLarguraImagem, Qt::SmoothTransformation);
        }
        QMetaObject::invokeMethod(this, [this, d = std::move(d)] { mostra(d); }, Qt::QueuedConnection);
    }
}

void PainelUltimaEtiqueta::mostra(const Desenho& d)
{
    // A picture older than the one shown is dropped, so the panel does not go back.
    if (d.id < idMostrado_)
        return;
    idMostrado_ = d.id;
    imagem_ = d.imagem;
    documento_ = d.documento;
    avisos_ = d.avisos;
    // A null thumbnail means the document produced no label; imagem_ is null by now too, and the
    // text takes the picture's place.
    if (d.miniatura.isNull()) {
        lblImagem_->setPixmap({});
        lblImagem_->setText(tr("O documento enviado não tem etiqueta ZPL para mostrar."));
    } else {
        lblImagem_->setPixmap(QPixmap::fromImage(d.miniatura));
    }
    QStringList detalhe;
    if (d.etiquetas > 1)
        detalhe << tr("%1 etiquetas no documento; a última é mostrada.").arg(d.etiquetas);
    // Five warnings show the first three followed by "; ..."; avisos_ keeps them all.
    if (!d.avisos.isEmpty()) {
        // the first few: the panel is narrow
        const QStringList primeiros = d.avisos.mid(0, 3);
        detalhe << tr("A prévia pode diferir da impressão: %1%2")
                       .arg(primeiros.join(QStringLiteral("; ")), d.avisos.size() > 3 ? QStringLiteral("; ...") : QString());
    }
    // With nothing to tell, the joined text is empty and clears the previous label's details.
    lblDetalhe_->setText(detalhe.join(QLatin1Char('\n')));
    emit etiquetaMostrada(d.id);
}
