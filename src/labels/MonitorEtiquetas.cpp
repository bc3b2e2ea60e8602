/*
 * Tells subscribed listeners how each label's sending goes and keeps the recent documents that
 * carried graphics. A sender calls avisaEnvio before sending and hands the returned id to
 * avisaFim, where an empty reason means success. One mutex guards the listeners and the kept
 * documents, while the description of the current label belongs to each thread.
 */
#include "MonitorEtiquetas.h"

#include <QMap>
#include <QRegularExpression>

#include <atomic>
#include <mutex>

namespace MonitorEtiquetas {
namespace {
struct Estado {
    std::mutex m;
    QMap<int, Ouvinte> ouvintes;
    int proximoOuvinte = 1;
    // graphic name -> the last document that downloaded it, in the order they came
    QList<QPair<QString, QByteArray>> graficos;
};

Estado& estado()
{
    static Estado e;
    return e;
}

// Starts at 1, which leaves 0 for the waiting notice that belongs to no sending.
std::atomic<quint64> g_proximoId{1};
thread_local QString t_descricao;

// Keeps the few documents that carry graphics, 16 MB at most, the oldest dropped first; a graphic
// downloaded again replaces its older document.
constexpr int kMaisDocumentosGraficos = 64;
constexpr qsizetype kMaisBytesGraficos = 16 << 20;

// News of now, told to every listener.
EnvioEtiqueta Envio(EnvioEtiqueta::Estado estado, quint64 id, const QString& porta, const QString& descricao)
{
    EnvioEtiqueta envio;
    envio.id = id;
    envio.estado = estado;
    envio.porta = porta;
    envio.descricao = descricao;
    envio.hora = QDateTime::currentDateTime();
    // The steady clock does not jump when the computer's time is set, so spans between two notices
    // are measured with it and not with hora.
    envio.instante = std::chrono::steady_clock::now();
    return envio;
}

// The caller holds the mutex. Listeners run on the sender's thread under that lock, so one that
// calls back into this module would block itself.
void avisaTodos(Estado& e, const EnvioEtiqueta& envio)
{
    for (const Ouvinte& o : std::as_const(e.ouvintes))
        o(envio);
}
}  // namespace

QStringList graficosBaixados(const QByteArray& documento)
{
    QStringList nomes;
    static const QRegularExpression dg(QStringLiteral("[~^]DG([^,]*),"), QRegularExpression::CaseInsensitiveOption);
    if (!documento.contains("DG") && !documento.contains("dg"))
        return nomes;
    // Latin-1 maps each byte to one character, so binary content passes unharmed.
    // "~DGR:LOGO.GRF,100," gives R:LOGO.GRF.
    auto it = dg.globalMatch(QString::fromLatin1(documento));
    while (it.hasNext())
        nomes << it.next().captured(1).trimmed().toUpper();
    return nomes;
}

int inscreve(Ouvinte ouvinte)
{
    Estado& e = estado();
    std::lock_guard lock(e.m);
    const int numero = e.proximoOuvinte++;
    e.ouvintes.insert(numero, std::move(ouvinte));
    return numero;
}

void cancela(int numero)
{
    Estado& e = estado();
    std::lock_guard lock(e.m);
    // Waits for a notice in progress, so once this returns the listener is not called again.
    e.ouvintes.remove(numero);
}

quint64 avisaEnvio(const QString& porta, const QByteArray& documento)
{
    EnvioEtiqueta envio = Envio(EnvioEtiqueta::Estado::Enviando, g_proximoId++, porta, t_descricao);
    envio.documento = documento;
    const QStringList graficos = graficosBaixados(documento);
    Estado& e = estado();
    std::lock_guard lock(e.m);
    if (!graficos.isEmpty() && documento.size() <= kMaisBytesGraficos) {
        // All old entries go before any new one is added, so the entries of one document stand
        // side by side, as documentosComGraficos needs.
        for (const QString& nome : graficos)
            e.graficos.removeIf([&](const auto& g) { return g.first == nome; });
        for (const QString& nome : graficos)
            e.graficos.append({nome, documento});
        // (a document that downloads several graphics is shared, and counted once for each)
        const auto bytes = [&] {
            qsizetype total = 0;
            for (const auto& g : std::as_const(e.graficos))
                total += g.second.size();
            return total;
        };
        // The newest entry always stays. A 10 MB document with two graphics counts as 20 MB, loses
        // its first entry and is still kept under the second.
        while (e.graficos.size() > kMaisDocumentosGraficos || (e.graficos.size() > 1 && bytes() > kMaisBytesGraficos))
            e.graficos.removeFirst();
    }
    avisaTodos(e, envio);
    return envio.id;
}

void avisaFim(quint64 id, const QString& porta, const QString& motivo)
{
    EnvioEtiqueta envio = Envio(motivo.isEmpty() ? EnvioEtiqueta::Estado::Enviada : EnvioEtiqueta::Estado::Falhou, id, porta, t_descricao);
    envio.motivo = motivo;
    Estado& e = estado();
    std::lock_guard lock(e.m);
    avisaTodos(e, envio);
}

void avisaAguardando(const QString& porta, const QString& descricao)
{
    Estado& e = estado();
    std::lock_guard lock(e.m);
    avisaTodos(e, Envio(EnvioEtiqueta::Estado::AguardandoImpressora, 0, porta, descricao));
}

QList<QByteArray> documentosComGraficos()
{
    Estado& e = estado();
    std::lock_guard lock(e.m);
    QList<QByteArray> documentos;
    // Comparing with the previous document is enough to return a shared one once.
    for (const auto& [nome, documento] : std::as_const(e.graficos))
        if (documentos.isEmpty() || documentos.constLast() != documento)
            documentos << documento;
    return documentos;
}

// Keeps the former text so that nested scopes restore it; create and destroy it on the same
// thread.
Descricao::Descricao(const QString& texto) : anterior_(t_descricao) { t_descricao = texto; }
Descricao::~Descricao() { t_descricao = anterior_; }
}  // namespace MonitorEtiquetas
