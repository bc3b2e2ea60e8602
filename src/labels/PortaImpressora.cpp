/*
 * Sends a document's bytes to a printer by whichever way the port's name calls for: a path, a TCP
 * connection, a CUPS job or text painted through QPrinter. abre turns the name into a port object;
 * envia then tells the monitor that the document is leaving, runs that port's enviaDados and tells
 * how it ended. Each enviaDados opens its destination, writes and closes within the call, and
 * reports trouble by throwing ErroPorta with the step that failed. The path and network ports
 * limit how long they wait for a printer that takes nothing.
 */
#include "PortaImpressora.h"

#include "MapaPortas.h"
#include "MonitorEtiquetas.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTcpSocket>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#ifdef PESAGEM_COM_CUPS
#include <cups/cups.h>
#endif

PortaImpressora::Tipo PortaImpressora::tipoDe(const QString& porta)
{
    if (porta.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0)
        return Tipo::Spooler;
    if (porta == QLatin1String("TSPRN"))
        return Tipo::TextoSimples;
    if (porta.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return Tipo::Rede;
    return Tipo::Caminho;
}

// The id from avisaEnvio ties the ending to this document. Calling a port's enviaDados directly
// sends the bytes too, but the monitor, and so the panel, hears nothing of it.
void PortaImpressora::envia(const QByteArray& dados)
{
    const quint64 id = MonitorEtiquetas::avisaEnvio(nome(), dados);
    try {
        enviaDados(dados);
    } catch (const std::exception& e) {
        MonitorEtiquetas::avisaFim(id, nome(), QString::fromUtf8(e.what()));
        // Rethrown as it came, so the caller still gets the ErroPorta with its step and code; the
        // monitor only listens in.
        throw;
    }
    MonitorEtiquetas::avisaFim(id, nome(), {});
}

// Creating a port sends nothing and opens no connection. A malformed network name already fails
// here, with the AppError of PortaRede's constructor, before the monitor has been told of any
// document.
std::unique_ptr<PortaImpressora> PortaImpressora::abre(const QString& porta)
{
    switch (tipoDe(porta)) {
    case Tipo::Spooler:
        return std::make_unique<PortaSpooler>(QStringLiteral("Generic"));
    case Tipo::TextoSimples:
        return std::make_unique<PortaTextoSimples>();
    case Tipo::Rede:
        return std::make_unique<PortaRede>(porta);
    case Tipo::Caminho:
        break;
    }
    return std::make_unique<PortaCaminho>(MapaPortas::CaminhoImpressora(porta));
}

// ---------------------------------------------------------------- file or device

namespace {
// Brazilian format with a decimal comma: 5000 gives "5" and 2500 gives "2,5".
QString textoSegundos(int ms) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000.0); }

// Asks about the calling thread, so the waits below must run on the very thread that is asked to
// stop.
bool interrompida()
{
    const QThread* atual = QThread::currentThread();
    return atual && atual->isInterruptionRequested();
}

// Writing to a pipe whose reader went away raises SIGPIPE, which would end the whole program: held
// back in this thread while it writes, and dropped if it came (the write then fails with EPIPE).
class SemSigpipe {
public:
    // Notes whether a SIGPIPE was already pending before blocking it, since that one belongs to
    // someone else and must be left. The mask is per thread, so the object has to be destroyed on
    // the thread that created it.
    SemSigpipe()
    {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        sigset_t pendentes;
        sigpending(&pendentes);
        jaPendente_ = sigismember(&pendentes, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &anterior_);
    }
    ~SemSigpipe()
    {
        // A SIGPIPE raised by our write is still pending here and must be consumed before the old
        // mask returns, or it would be delivered at that moment. The zero timeout makes
        // sigtimedwait take what is there without waiting.
        if (!jaPendente_) {
            const timespec agora{0, 0};
            while (sigtimedwait(&sigpipe_, nullptr, &agora) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
    }
    // A copy would restore the signal mask a second time.
    SemSigpipe(const SemSigpipe&) = delete;
    SemSigpipe& operator=(const SemSigpipe&) = delete;

private:
    sigset_t sigpipe_;
    sigset_t anterior_;
    bool jaPendente_ = false;
};
}  // namespace

// Works in three steps, each with its own Etapa: open, write, close. An empty document skips the
// writing loop, yet the path is still opened, and a regular file is left empty.
void PortaCaminho::enviaDados(const QByteArray& dados)
{
    if (caminho_.trimmed().isEmpty())
        throw ErroPorta(ErroPorta::Etapa::Abertura,
                        QCoreApplication::translate("PortaImpressora", "Nenhuma porta de impressora informada: escolha a porta em \"Impressora\"."), ENOENT);
    const QByteArray caminho = QFile::encodeName(caminho_);
    const auto semResposta = [&](ErroPorta::Etapa etapa, const QString& texto) { return ErroPorta(etapa, texto, ETIMEDOUT, true); };
    const auto interrompidaErro = [&] {
        return ErroPorta(ErroPorta::Etapa::Escrita, QCoreApplication::translate("PortaImpressora", "A impressão na impressora %1 foi interrompida.").arg(caminho_));
    };

    // Not blocking: a device or a pipe that takes nothing leaves each step here to the time limit.
    // A pipe without a reader (ENXIO) may get one: it is tried again until the limit.
    QDeadlineTimer prazo(esperaMs_);
    int fd = -1;
    for (;;) {
        // A regular file is created if missing and emptied if present, so each send replaces the
        // previous document. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
        fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0)
            break;
        // errno is copied at once, because the calls that build the message may change it.
        const int erro = errno;
        if (erro == EINTR)
            continue;
        // Only ENXIO is worth waiting for; others, such as a missing directory or a refused
        // permission, fail at once with the system's text.
        if (erro != ENXIO)
            throw ErroPorta(ErroPorta::Etapa::Abertura,
                            QCoreApplication::translate("PortaImpressora", "Não foi possível abrir %1 para escrita: %2").arg(caminho_, qt_error_string(erro)), erro);
        if (interrompida())
            throw interrompidaErro();
        if (prazo.hasExpired())
            throw semResposta(ErroPorta::Etapa::Abertura,
                              QCoreApplication::translate("PortaImpressora", "A impressora %1 não respondeu em %2 segundos.").arg(caminho_, textoSegundos(esperaMs_)));
        // A short pause between attempts, so waiting for a reader does not keep the processor
        // busy, while an interruption is still noticed soon.
        QThread::msleep(50);
    }
    // Closes the descriptor when a throw leaves the writing loop. It captures fd by reference, so
    // setting fd to -1 after the explicit close disarms it.
    const auto fecha = qScopeGuard([&] {
        if (fd >= 0)
            ::close(fd);
    });

    SemSigpipe semSigpipe;
    qsizetype enviados = 0;
    // Restarted so that time spent waiting for the open is not taken from the first write.
    prazo.setRemainingTime(esperaMs_);
    while (enviados < dados.size()) {
        // A write may take only part of the data: if 4096 of 10000 bytes are accepted, the next
        // call starts at byte 4096 and offers the remaining 5904.
        const ssize_t n = ::write(fd, dados.constData() + enviados, size_t(dados.size() - enviados));
        if (n > 0) {
            enviados += n;
            // the limit counts from the last data the printer took
            prazo.setRemainingTime(esperaMs_);
            continue;
        }
        // A write that returns 0 sets no errno, so it is treated as "nothing taken now" and goes
        // through the same wait and time limit.
        const int erro = n < 0 ? errno : EAGAIN;
        if (erro == EINTR)
            continue;
        if (erro != EAGAIN && erro != EWOULDBLOCK)
            throw ErroPorta(ErroPorta::Etapa::Escrita,
                            QCoreApplication::translate("PortaImpressora", "Não foi possível escrever em %1: %2").arg(caminho_, qt_error_string(erro)), erro);
        // Reached only when the printer took nothing; a device that keeps accepting data is not
        // cut off halfway by an interruption request.
        if (interrompida())
            throw interrompidaErro();
        if (prazo.hasExpired())
            throw semResposta(ErroPorta::Etapa::Escrita,
                              QCoreApplication::translate("PortaImpressora",
                                                          "A impressora %1 parou de receber o documento: nada foi aceito em %2 segundos.")
                                  .arg(caminho_, textoSegundos(esperaMs_)));
        // Waits for room in slices of at most 50 ms, so the interruption and the limit are checked
        // again soon; with 20 ms left it waits 20. The result of poll is not needed, because the
        // next write tells what happened.
        pollfd espera{fd, POLLOUT, 0};
        ::poll(&espera, 1, int(qMin<qint64>(50, prazo.remainingTime())));
    }
    // Closed by hand rather than by the guard because close can report an error of data already
    // accepted by write, and a guard could not throw it.
    const int resultado = ::close(fd);
    const int erroFechamento = errno;
    fd = -1;
    // EINTR is not taken as a failure: all the bytes had been accepted by then, and Linux has
    // already released the descriptor.
    if (resultado != 0 && erroFechamento != EINTR)
        throw ErroPorta(ErroPorta::Etapa::Fechamento,
                        QCoreApplication::translate("PortaImpressora", "Não foi possível escrever em %1: %2").arg(caminho_, qt_error_string(erroFechamento)),
                        erroFechamento);
}

// ---------------------------------------------------------------- network printer

PortaRede::PortaRede(const QString& url, int esperaMs) : url_(url), esperaMs_(esperaMs)
{
    const QUrl endereco(url);
    const int porta = endereco.port();
    if (!endereco.isValid() || endereco.scheme().compare(QLatin1String("tcp"), Qt::CaseInsensitive) != 0
        || endereco.host().isEmpty() || porta <= 0 || !(endereco.path().isEmpty() || endereco.path() == QLatin1String("/")))
        throw AppError(QCoreApplication::translate("PortaImpressora", "Porta de impressora inválida: %1 (use tcp://endereço:porta).").arg(url));
    host_ = endereco.host();
    porta_ = quint16(porta);
}

void PortaRede::enviaDados(const QByteArray& dados)
{
    // Blocking calls: the socket lives and dies in the calling thread and needs no event loop.
    QTcpSocket socket;
    socket.connectToHost(host_, porta_);
    // Connection failures all carry the Abertura step, with a message for each cause the operator
    // can act on. Only the timeout is marked semResposta: a refused connection or an unknown host
    // is an answer of a kind.
    if (!socket.waitForConnected(esperaMs_)) {
        const auto abertura = [](const QString& texto) { return ErroPorta(ErroPorta::Etapa::Abertura, texto); };
        switch (socket.error()) {
        case QAbstractSocket::SocketTimeoutError:
            throw ErroPorta(ErroPorta::Etapa::Abertura,
                            QCoreApplication::translate("PortaImpressora", "A impressora %1 não respondeu em %2 segundos.").arg(url_, textoSegundos(esperaMs_)), ETIMEDOUT, true);
        case QAbstractSocket::ConnectionRefusedError:
            throw abertura(QCoreApplication::translate("PortaImpressora", "A impressora %1 recusou a conexão (está ligada e na porta certa?).").arg(url_));
        case QAbstractSocket::HostNotFoundError:
            throw abertura(QCoreApplication::translate("PortaImpressora", "A impressora %1 não foi encontrada na rede.").arg(url_));
        default:
            throw abertura(QCoreApplication::translate("PortaImpressora", "Não foi possível conectar à impressora %1: %2").arg(url_, socket.errorString()));
        }
    }
    // write only puts the bytes in the socket's buffer; without an event loop, they leave during
    // the waits below.
    socket.write(dados);
    while (socket.bytesToWrite() > 0) {
        // The limit applies to each wait, not to the whole document, so a slow printer that keeps
        // taking data may need longer than esperaMs_ in total.
        if (!socket.waitForBytesWritten(esperaMs_))
            throw ErroPorta(ErroPorta::Etapa::Escrita,
                            QCoreApplication::translate("PortaImpressora", "A impressora %1 parou de receber o documento: %2").arg(url_, socket.errorString()), ETIMEDOUT, true);
    }
    socket.disconnectFromHost();
    // The socket may already be unconnected after the call above, and then there is nothing to
    // wait for.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(esperaMs_);
}

// ---------------------------------------------------------------- spooler

const char* const PortaSpooler::kNomeDocumento = "Spooler Document Name";

#ifdef PESAGEM_COM_CUPS
// Settled when the library is built: it tells that a spooler client exists, not that a printer
// does.
bool PortaSpooler::disponivel() { return true; }

// Picks the queue, creates a job, streams the bytes as one raw document and finishes it. Each
// stage has its own Etapa, so a caller can tell a missing printer from a refused job.
void PortaSpooler::enviaDados(const QByteArray& dados)
{
    cups_dest_t* destinos = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const QString procurado = impressora_.toUpper();
    QByteArray escolhido;
    // The first match in the order CUPS lists them wins: "Generic" is compared as "GENERIC" and so
    // finds a queue named "zebra-generic". An empty name would be contained in any other, so it
    // skips the search and goes to the default printer.
    for (int i = 0; i < quantos && escolhido.isEmpty() && !procurado.isEmpty(); ++i) {
        if (QString::fromUtf8(destinos[i].name).toUpper().contains(procurado))
            escolhido = destinos[i].name;
    }
    if (escolhido.isEmpty()) {
        if (const cups_dest_t* padrao = cupsGetDest(nullptr, nullptr, quantos, destinos))
            escolhido = padrao->name;
    }
    // The name has been copied into escolhido by now; the pointers into destinos are invalid from
    // here on.
    cupsFreeDests(quantos, destinos);
    if (escolhido.isEmpty())
        throw ErroPorta(ErroPorta::Etapa::Impressora,
                        QCoreApplication::translate("PortaImpressora", "Nenhuma impressora do spooler atende por \"%1\": %2")
                            .arg(impressora_, QString::fromUtf8(cupsLastErrorString())),
                        int(cupsLastError()));

    // Reads CUPS's last error when called, so it must run before any other CUPS call replaces that
    // error. The step's word arrives marked by QT_TRANSLATE_NOOP and is translated here.
    const auto falha = [&](ErroPorta::Etapa etapa, const char* texto) {
        return ErroPorta(etapa,
                         QCoreApplication::translate("PortaImpressora", "O spooler recusou o documento para a impressora %1 (%2): %3")
                             .arg(QString::fromUtf8(escolhido), QCoreApplication::translate("PortaImpressora", texto),
                                  QString::fromUtf8(cupsLastErrorString())),
                         int(cupsLastError()));
    };
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, escolhido.constData(), kNomeDocumento, 0, nullptr);
    if (trabalho == 0)
        throw falha(ErroPorta::Etapa::Trabalho, QT_TRANSLATE_NOOP("PortaImpressora", "criação"));
    // The raw format asks CUPS to pass the bytes on unfiltered, as printer commands need; the
    // final 1 says this is the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, kNomeDocumento, CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // The error is built before the job is cancelled, as the cancelling would overwrite CUPS's
        // reason. Cancelling keeps a job without its document from staying in the queue.
        const ErroPorta erro = falha(ErroPorta::Etapa::Transferencia, QT_TRANSLATE_NOOP("PortaImpressora", "início"));
        cupsCancelJob2(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, 0);
        throw erro;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        const ErroPorta erro = falha(ErroPorta::Etapa::Transferencia, QT_TRANSLATE_NOOP("PortaImpressora", "envio"));
        // The document request is still open after a failed write, so it is ended before the job
        // is cancelled.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, escolhido.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, 0);
        throw erro;
    }
    // The server's verdict on the document comes only here, so the earlier steps going well does
    // not yet mean it was accepted.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, escolhido.constData()) != IPP_STATUS_OK)
        throw falha(ErroPorta::Etapa::Escalonamento, QT_TRANSLATE_NOOP("PortaImpressora", "fim"));
}
#else
bool PortaSpooler::disponivel() { return false; }

// Without CUPS a "GENERIC" port can still be created; the failure appears at the send, where envia
// reports it to the monitor like any other.
void PortaSpooler::enviaDados(const QByteArray&)
{
    throw ErroPorta(ErroPorta::Etapa::Impressora,
                    QCoreApplication::translate("PortaImpressora", "Esta estação não tem spooler de impressão (biblioteca montada sem CUPS)."));
}
#endif

// ---------------------------------------------------------------- plain text

void PortaTextoSimples::enviaDados(const QByteArray& dados)
{
    QPrinter impressora;
    // A PDF needs no installed printer, so the check for a system printer applies only when no
    // file name was given.
    if (!arquivoPdf_.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivoPdf_);
    } else if (!impressora.isValid() || impressora.printerName().isEmpty()) {
        throw ErroPorta(ErroPorta::Etapa::Abertura, QCoreApplication::translate("PortaImpressora", "Nenhuma impressora do sistema está disponível para imprimir texto."));
    }
    QPainter pintor;
    if (!pintor.begin(&impressora))
        throw ErroPorta(ErroPorta::Etapa::Abertura, QCoreApplication::translate("PortaImpressora", "Não foi possível imprimir na impressora %1.").arg(impressora.printerName()));
    // Everything is drawn in one call from the page's top left corner, in the painter's default
    // font; line breaks in the text are kept.
    pintor.drawText(pintor.viewport(), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(dados));
    // Ends the painting, which hands the finished page to the printer or completes the PDF file.
    pintor.end();
}
