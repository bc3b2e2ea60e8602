// Virtual label printer: a Zebra-like printer on a TCP port. Every connection is one document; when
// the sender closes it, the document is kept in the folder as it came (NNNNNN.zpl), each label is
// drawn to NNNNNN-K.png and NNNNNN.log lists what was printed and the commands that were skipped.
// The host-status query ~HS is answered at once, as a ready printer answers it. Graphics
// downloaded with ~DG stay in memory and in the folder's "graficos" folder, so that a later label
// recalling them with ^XG shows them, also after a restart. Documents are drawn on as many threads
// as there are cores, each as if the documents before it had been drawn first (see guarda()).
#include "OpcoesSimulador.h"
#include "RenderizadorZpl.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A sender that goes beyond this in one connection is cut off, and no more than the second number
// of connections are taken at once: what the printer holds in memory stays bounded.
constexpr qint64 kMaiorDocumento = 32ll << 20;
constexpr int kMaisConexoes = 32;
// Documents received and not yet drawn: past either number the next senders wait to be accepted.
constexpr int kMaisADesenhar = 2048;
constexpr qint64 kMaisBytesADesenhar = 64ll << 20;

void Linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// A file name made only of safe characters: a graphic's name comes from the network.
QString NomeArquivoGrafico(const QString& nome)
{
    QString saida;
    for (const QChar c : nome) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
            c == QLatin1Char('-'))
            saida += c;
        else
            saida += QStringLiteral("_%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return saida.left(200) + QStringLiteral(".png");
}

// Writes a file whole: under a temporary name first, then renamed over the final one, so a reader
// never sees half a file (and a graphic downloaded again replaces its file in one step). The file
// is left to the system to flush: waiting for the disk on every file cost more than the drawing.
bool GravaArquivo(const QString& nome, const QByteArray& dados, QString* erro)
{
    const QString temporario = nome + QStringLiteral(".parcial");
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size()) {
        *erro = f.errorString();
        f.remove();
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        *erro = f.errorString();
        f.remove();
        return false;
    }
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(nome).constData()) != 0) {
        *erro = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporario);
        return false;
    }
    return true;
}

// A label as the printer prints it: one bit a dot, ink where the grey is darker than half, saved as
// a black-and-white PNG. Eight times fewer bytes for zlib than the grey image, and a file of
// about half the size.
QByteArray PngEtiqueta(const QImage& cinza)
{
    const QImage g = cinza.format() == QImage::Format_Grayscale8 ? cinza : cinza.convertToFormat(QImage::Format_Grayscale8);
    QImage mono(g.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // bit 1: ink
    const int largura = g.width();
    const int bytesCheios = largura / 8;
    for (int y = 0; y < g.height(); ++y) {
        const uchar* o = g.constScanLine(y);
        uchar* destino = mono.scanLine(y);
        // eight dots a byte, the leftmost in the high bit, without a branch per dot
        for (int j = 0; j < bytesCheios; ++j, o += 8)
            destino[j] = uchar(((o[0] < 128) << 7) | ((o[1] < 128) << 6) | ((o[2] < 128) << 5) | ((o[3] < 128) << 4) | ((o[4] < 128) << 3) |
                               ((o[5] < 128) << 2) | ((o[6] < 128) << 1) | (o[7] < 128));
        if (largura % 8) {
            uchar resto = 0;
            for (int x = 0; x < largura % 8; ++x)
                resto |= uchar((o[x] < 128) << (7 - x));
            destino[bytesCheios] = resto;
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(mono);
    return png;
}

// Whether a document may change what the printer keeps from one document to the next: a download
// (~DG, ~DY, ^DF and the other ^D / ~D commands), an object deleted (^ID) or the graphics erased
// (^EG / ~EG). Read on the raw bytes, so it errs towards yes (such a text inside field data counts
// too): a yes only costs drawing that document alone.
bool MudaMemoria(const QByteArray& documento)
{
    const qsizetype n = documento.size();
    for (qsizetype i = 0; i + 2 < n; ++i) {
        if (documento[i] != '^' && documento[i] != '~')
            continue;
        const char a = char(std::toupper(static_cast<unsigned char>(documento[i + 1])));
        const char b = char(std::toupper(static_cast<unsigned char>(documento[i + 2])));
        if ((a == 'D' && std::isalnum(static_cast<unsigned char>(b))) || (a == 'I' && b == 'D') || (a == 'E' && b == 'G'))
            return true;
    }
    return false;
}

class ImpressoraVirtual : public QObject {
public:
    ImpressoraVirtual(const QString& pasta, int dpmm, QSize tamanho) : pasta_(pasta), memoria_(dpmm, tamanho), alturaEtiqueta_(tamanho.height()) {}

    ~ImpressoraVirtual() override
    {
        {
            std::lock_guard trava(trava_);
            encerrando_ = true;
        }
        haTrabalho_.notify_all();
        for (std::thread& t : desenhistas_)
            t.join();
    }

    bool prepara()
    {
        QDir dir;
        if (!dir.mkpath(pasta_) || !dir.mkpath(pastaGraficos())) {
            std::fprintf(stderr, "impressora-virtual: não foi possível criar a pasta %s\n", qPrintable(pasta_));
            return false;
        }
        static const QRegularExpression numerado(QStringLiteral("^(\\d{6})\\.zpl$"));
        for (const QString& nome : QDir(pasta_).entryList(QDir::Files)) {
            const auto m = numerado.match(nome);
            if (m.hasMatch())
                ultimo_ = std::max(ultimo_, m.captured(1).toInt());
        }
        proximoRelato_ = ultimo_ + 1;
        for (const QFileInfo& f : QDir(pastaGraficos()).entryInfoList({QStringLiteral("*.png")}, QDir::Files)) {
            QImage img(f.absoluteFilePath());
            const QString nome = img.text(QStringLiteral("nome"));
            if (!img.isNull() && !nome.isEmpty())
                memoria_.guardaGrafico(nome, img);
        }
        graficos_ = int(memoria_.graficos().size());
        // the fonts are loaded here, once, before the worker threads draw: the scalable one, a
        // bitmap font's and a barcode's interpretation line
        zpl::Renderizador(memoria_).renderiza("^XA^FO0,0^FD0^FS^FO0,20^AAN^FD0^FS^FO0,40^BCN,10,Y^FD0^FS^XZ");
        for (int i = std::max(1, QThread::idealThreadCount()); i > 0; --i)
            desenhistas_.emplace_back([this] { desenha(); });
        return true;
    }

    bool escuta(const QHostAddress& endereco, quint16 porta)
    {
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection())
                recebe(s);
        });
        // room for senders that open a connection per label faster than they are accepted (the
        // default 50 drops the rest, and the sender waits a second for its retry)
        servidor_.setListenBacklogSize(1024);
        if (!servidor_.listen(endereco, porta)) {
            std::fprintf(stderr, "impressora-virtual: %s:%u: %s\n", qPrintable(endereco.toString()), porta, qPrintable(servidor_.errorString()));
            return false;
        }
        Linha(QStringLiteral("impressora virtual em %1:%2, documentos em %3").arg(endereco.toString()).arg(servidor_.serverPort()).arg(pasta_));
        return true;
    }

private:
    // A document received, with its number, waiting to be drawn.
    struct Documento {
        int numero = 0;
        QByteArray dados;
        bool mudaMemoria = false;
    };
    // A document handed to a worker, with the printer's memory to draw it with.
    struct Trabalho {
        Documento documento;
        zpl::Renderizador memoria;
    };
    // What a worker hands back when a document's files are written.
    struct Feito {
        int numero = 0;
        qsizetype bytes = 0;
        QString linha;                  // the line for the standard output
        bool mudaMemoria = false;
        zpl::Renderizador memoria;      // the renderer as this document left it
        QStringList graficosRecebidos;
    };

    QString pastaGraficos() const { return pasta_ + QStringLiteral("/graficos"); }

    // The three strings of a ready printer: nothing out, paused or in error; the label length and
    // the number of graphics in memory filled in.
    QByteArray estado() const
    {
        QByteArray r;
        r += "\x02" "030,0,0," + QByteArray::number(std::min(alturaEtiqueta_, 9999)).rightJustified(4, '0') + ",000,0,0,0,000,0,0,0\x03\r\n";
        r += "\x02" "001,0,0,0,1,2,4,0,00000000,1," + QByteArray::number(std::min(graficos_, 999)).rightJustified(3, '0') + "\x03\r\n";
        r += "\x02" "0000,0\x03\r\n";
        return r;
    }

    // Senders wait in the accept queue, as at a busy printer, while too many connections are open
    // or too much is received and not yet drawn: what the printer holds in memory stays bounded.
    void ajustaAceitacao()
    {
        const bool cheia = abertas_ >= kMaisConexoes || aDesenhar_ >= kMaisADesenhar || bytesADesenhar_ >= kMaisBytesADesenhar;
        if (cheia && !pausada_)
            servidor_.pauseAccepting();
        else if (!cheia && pausada_)
            servidor_.resumeAccepting();
        pausada_ = cheia;
    }

    void recebe(QTcpSocket* s)
    {
        ++abertas_;
        ajustaAceitacao();
        auto buffer = std::make_shared<QByteArray>();
        auto procurado = std::make_shared<qsizetype>(0);
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer, procurado] {
            *buffer += s->readAll();
            if (buffer->size() > kMaiorDocumento) {
                Linha(QStringLiteral("documento maior que %1 bytes: conexão encerrada").arg(kMaiorDocumento));
                buffer->clear();
                s->abort();
                return;
            }
            // answer each status query once, as soon as it arrives (a query may span two reads)
            const QByteArray cauda = buffer->mid(*procurado).toUpper();
            for (qsizetype i = cauda.indexOf("~HS"); i >= 0; i = cauda.indexOf("~HS", i + 3))
                s->write(estado());
            s->flush();  // before the sender's close is seen and the socket closes
            *procurado = std::max<qsizetype>(0, buffer->size() - 2);
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s, buffer] {
            --abertas_;
            *buffer += s->readAll();
            s->deleteLater();
            QByteArray resto = buffer->toUpper();
            resto.replace("~HS", "");
            if (!resto.trimmed().isEmpty())
                guarda(*buffer);
            ajustaAceitacao();
        });
    }

    // Documents are numbered as they arrive and drawn on several threads at once. Each is drawn
    // with a copy of the printer's memory (its graphics) as the documents before it left it: a
    // document that may change that memory is drawn alone, after every earlier one that changes
    // it, and the documents behind it wait until its memory is the printer's. The lines on the
    // standard output come in the documents' order.
    void guarda(const QByteArray& dados)
    {
        ++aDesenhar_;
        bytesADesenhar_ += dados.size();
        fila_.push_back(Documento{++ultimo_, dados, MudaMemoria(dados)});
        despacha();
    }

    void despacha()
    {
        bool entregues = false;
        while (!mudando_ && !fila_.empty()) {
            Documento d = std::move(fila_.front());
            fila_.pop_front();
            mudando_ = d.mudaMemoria;
            std::lock_guard trava(trava_);
            trabalhos_.push_back(Trabalho{std::move(d), memoria_});
            entregues = true;
        }
        if (entregues)
            haTrabalho_.notify_all();
    }

    // A worker thread. Work and results pass between it and the main thread under trava_ (a
    // standard mutex, which ThreadSanitizer follows; Qt's own queues it cannot see into).
    void desenha()
    {
        // drawing waits for the connections: a sender never waits on a picture
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
        for (;;) {
            std::optional<Trabalho> t;
            {
                std::unique_lock trava(trava_);
                haTrabalho_.wait(trava, [this] { return encerrando_ || !trabalhos_.empty(); });
                if (encerrando_)
                    return;
                t.emplace(std::move(trabalhos_.front()));
                trabalhos_.pop_front();
            }
            Feito f = processa(t->documento, std::move(t->memoria));
            t.reset();
            bool primeiro = false;
            {
                std::lock_guard trava(trava_);
                primeiro = feitos_.empty();
                feitos_.push_back(std::move(f));
            }
            if (primeiro)
                QMetaObject::invokeMethod(this, [this] { colhe(); }, Qt::QueuedConnection);
        }
    }

    // On the main thread: the documents the workers have finished.
    void colhe()
    {
        std::deque<Feito> feitos;
        {
            std::lock_guard trava(trava_);
            feitos.swap(feitos_);
        }
        for (const Feito& f : feitos)
            termina(f);
    }

    void termina(const Feito& f)
    {
        --aDesenhar_;
        bytesADesenhar_ -= f.bytes;
        if (f.mudaMemoria) {
            memoria_ = f.memoria;
            mudando_ = false;
        } else {
            // a download that MudaMemoria did not foresee: kept for the documents still to come
            for (const QString& nome : f.graficosRecebidos)
                memoria_.guardaGrafico(nome, f.memoria.graficos().value(nome));
        }
        graficos_ = int(memoria_.graficos().size());
        relatos_.emplace(f.numero, f.linha);
        for (auto i = relatos_.find(proximoRelato_); i != relatos_.end(); i = relatos_.find(++proximoRelato_)) {
            Linha(i->second);
            relatos_.erase(i);
        }
        despacha();
        ajustaAceitacao();
    }

    // On a worker thread: the files of one document, drawn with `memoria`.
    Feito processa(const Documento& d, zpl::Renderizador memoria) const
    {
        const QString base = QStringLiteral("%1/%2").arg(pasta_).arg(d.numero, 6, 10, QLatin1Char('0'));
        QStringList log;
        grava(base + QStringLiteral(".zpl"), d.dados, log);
        const zpl::Resultado res = memoria.renderiza(d.dados);
        log << QStringLiteral("%1 bytes, %2 etiqueta(s)").arg(d.dados.size()).arg(res.etiquetas.size());
        for (int i = 0; i < res.etiquetas.size(); ++i) {
            const zpl::Etiqueta& e = res.etiquetas[i];
            grava(QStringLiteral("%1-%2.png").arg(base).arg(i + 1), PngEtiqueta(e.imagem), log);
            log << QStringLiteral("etiqueta %1: %2 x %3 pontos, %4 cópia(s)").arg(i + 1).arg(e.imagem.width()).arg(e.imagem.height()).arg(e.copias);
        }
        for (const QString& nome : res.graficosRecebidos) {
            QImage img = memoria.graficos().value(nome);
            img.setText(QStringLiteral("nome"), nome);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            grava(pastaGraficos() + QLatin1Char('/') + NomeArquivoGrafico(nome), png, log);
            log << QStringLiteral("gráfico %1 guardado (%2 x %3 pontos)").arg(nome).arg(img.width()).arg(img.height());
        }
        log += res.log;
        grava(base + QStringLiteral(".log"), (log.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), log);
        Feito f;
        f.numero = d.numero;
        f.bytes = d.dados.size();
        f.linha = QStringLiteral("documento %1: %2 etiqueta(s), %3 gráfico(s), %4 aviso(s)")
                      .arg(d.numero, 6, 10, QLatin1Char('0'))
                      .arg(res.etiquetas.size())
                      .arg(res.graficosRecebidos.size())
                      .arg(res.log.size());
        f.mudaMemoria = d.mudaMemoria;
        f.graficosRecebidos = res.graficosRecebidos;
        f.memoria = std::move(memoria);
        return f;
    }

    static void grava(const QString& nome, const QByteArray& dados, QStringList& log)
    {
        QString erro;
        if (!GravaArquivo(nome, dados, &erro))
            log << QStringLiteral("não foi possível gravar %1: %2").arg(nome, erro);
    }

    QString pasta_;
    zpl::Renderizador memoria_;  // the printer's memory (its graphics) after the documents drawn so far that change it
    int alturaEtiqueta_;
    int graficos_ = 0;
    int ultimo_ = 0;          // the number of the last document received
    int proximoRelato_ = 1;   // the next document whose line goes to the standard output
    std::map<int, QString> relatos_;  // lines of documents finished before an earlier one
    std::deque<Documento> fila_;      // received, not yet handed to a worker
    bool mudando_ = false;    // a document that changes the memory is being drawn
    int abertas_ = 0;
    int aDesenhar_ = 0;
    qint64 bytesADesenhar_ = 0;
    bool pausada_ = false;
    QTcpServer servidor_;

    std::mutex trava_;
    std::condition_variable haTrabalho_;
    std::deque<Trabalho> trabalhos_;  // for the workers, in the documents' order
    std::deque<Feito> feitos_;        // from the workers, for the main thread
    bool encerrando_ = false;
    std::vector<std::thread> desenhistas_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("impressora-virtual"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Impressora de etiquetas virtual: recebe ZPL por TCP, guarda cada documento e desenha cada etiqueta em PNG."));
    cli.addHelpOption();
    const QCommandLineOption endereco(QStringLiteral("endereco"), QStringLiteral("Endereço em que escuta (padrão 127.0.0.1)."), QStringLiteral("ip"),
                                      QStringLiteral("127.0.0.1"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta TCP (padrão 9100; 0 escolhe uma livre)."), QStringLiteral("n"),
                                   QStringLiteral("9100"));
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta dos documentos (padrão /tmp/pesagem-impressora)."), QStringLiteral("pasta"),
                                   QStringLiteral("/tmp/pesagem-impressora"));
    const QCommandLineOption dpmm(QStringLiteral("dpmm"), QStringLiteral("Pontos por milímetro da cabeça (padrão 8 = 203 dpi)."), QStringLiteral("n"),
                                  QStringLiteral("8"));
    const QCommandLineOption largura(QStringLiteral("largura"), QStringLiteral("Largura da etiqueta em mm quando o ZPL não traz ^PW (padrão 101,6)."),
                                     QStringLiteral("mm"), QStringLiteral("101.6"));
    const QCommandLineOption altura(QStringLiteral("altura"), QStringLiteral("Altura da etiqueta em mm quando o ZPL não traz ^LL (padrão 152,4)."),
                                    QStringLiteral("mm"), QStringLiteral("152.4"));
    cli.addOptions({endereco, porta, pasta, dpmm, largura, altura});
    cli.process(app);
    if (!cli.positionalArguments().isEmpty())
        OpcoesSimulador::Recusar(QStringLiteral("argumento inesperado: %1").arg(cli.positionalArguments().constFirst()));

    const QHostAddress ip(cli.value(endereco).trimmed());
    if (ip.isNull())
        OpcoesSimulador::Recusar(QStringLiteral("--endereco \"%1\" não é um endereço IP.").arg(cli.value(endereco)));
    const int numeroPorta = OpcoesSimulador::Inteiro(cli, porta, 0, 65535);
    const int pontosMm = OpcoesSimulador::Inteiro(cli, dpmm, 6, 24);
    const double larguraMm = OpcoesSimulador::Decimal(cli, largura);
    const double alturaMm = OpcoesSimulador::Decimal(cli, altura);
    const double maiorMm = double(zpl::Renderizador::kMaiorLado) / pontosMm;
    if (larguraMm < 5 || larguraMm > maiorMm || alturaMm < 5 || alturaMm > maiorMm)
        OpcoesSimulador::Recusar(QStringLiteral("a etiqueta deve ter de 5 a %1 mm de cada lado.").arg(int(maiorMm)));
    const QString dir = cli.value(pasta).trimmed();
    if (dir.isEmpty())
        OpcoesSimulador::Recusar(QStringLiteral("--pasta vazia."));

    ImpressoraVirtual impressora(QDir(dir).absolutePath(), pontosMm,
                                 QSize(int(std::lround(larguraMm * pontosMm)), int(std::lround(alturaMm * pontosMm))));
    if (!impressora.prepara() || !impressora.escuta(ip, quint16(numeroPorta)))
        return 1;
    return app.exec();
}
