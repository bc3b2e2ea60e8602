// Label printing against the virtual printer over TCP: a weighing label filled and sent through
// the printer port, beside the bare time of writing the same bytes to the same socket; the
// renderer's time to draw each public sample label to PNG; and the printer's own pace: documents
// sent back to back until every one is kept and drawn, with its memory before and after.
#include "PortaImpressora.h"
#include "RenderizadorZpl.h"
#include "U_EtiquetaZPL.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace {

const QString kModelo = QStringLiteral(
    "^XA^CI28^PW800^LL480^FO20,20^GB760,440,3^FS"
    "^FO40,40^A0N,40,36^FD<<DESCRICAO>>^FS"
    "^FO40,100^A0N,30,28^FDPeso líquido: <<PESO>> kg^FS"
    "^FO40,140^A0N,30,28^FDProdução: <<PRODUCAO>>  Validade: <<VALIDADE>>^FS"
    "^BY3^FO40,200^BCN,120,Y^FD<<CAIXA>>^FS"
    "^BY2^FO40,360^BCN,60,Y,N,N^FD>;>801<<GTIN>>3102<<PESO6>>11<<AAMMDD>>10<<LOTE>>^FS^XZ");
const QStringList kColunas = {QStringLiteral("DESCRICAO"), QStringLiteral("PESO"),  QStringLiteral("PRODUCAO"), QStringLiteral("VALIDADE"),
                              QStringLiteral("CAIXA"),     QStringLiteral("GTIN"),  QStringLiteral("PESO6"),    QStringLiteral("AAMMDD"),
                              QStringLiteral("LOTE")};

QStringList Valores(int i)
{
    return {QStringLiteral("PICANHA BOVINA RESFRIADA"), QStringLiteral("1,%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
            QStringLiteral("15/12/2026"), QStringLiteral("14/01/2027"), QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
            QStringLiteral("07891234567895"), QStringLiteral("%1").arg(1000 + i % 1000, 6, 10, QLatin1Char('0')),
            QStringLiteral("261215"), QStringLiteral("L%1").arg(i % 97)};
}

// The virtual printer as a child process on a free port, with a folder of its own.
struct Impressora {
    QTemporaryDir pasta;
    QProcess processo;
    quint16 porta = 0;
    int relatados = 0;  // "documento NNNNNN: ..." lines read so far

    Impressora()
    {
        // PESAGEM_IMPRESSORA_VIRTUAL names another build of the printer, to compare two of them
        const QString executavel = qEnvironmentVariable("PESAGEM_IMPRESSORA_VIRTUAL", QStringLiteral(IMPRESSORA_VIRTUAL));
        processo.start(executavel, {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta.path()});
        while (!processo.canReadLine() && processo.waitForReadyRead(20000)) {
        }
        static const QRegularExpression er(QStringLiteral(":(\\d+),"));
        porta = quint16(er.match(QString::fromUtf8(processo.readLine())).captured(1).toUInt());
    }
    ~Impressora()
    {
        processo.terminate();
        processo.waitForFinished(20000);
    }
    QString url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(porta); }

    // Reads the printer's lines until it has reported `total` documents kept and drawn; false when
    // it stops reporting for `esperaMs`.
    bool aguarda(int total, int esperaMs = 60000)
    {
        while (relatados < total) {
            if (!processo.canReadLine() && !processo.waitForReadyRead(esperaMs))
                return false;
            while (processo.canReadLine())
                relatados += processo.readLine().startsWith("documento ");
        }
        return true;
    }

    // CPU seconds the printer process has used, its threads together.
    double cpuSegundos() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(processo.processId()));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray stat = f.readAll();
        // the fields after the command name, which is in parentheses: utime and stime are the 12th and 13th
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return double(campos.value(11).toLongLong() + campos.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }

    // Resident memory of the printer process in kB (`campo` VmRSS, or VmHWM for its peak).
    long memoriaKb(const char* campo) const
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(processo.processId()));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (linha.startsWith(campo))
                return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toLong();
        return -1;
    }
};

Impressora& Virtual()
{
    static Impressora impressora;
    return impressora;
}

void EtiquetaPreenchidaEEnviada(benchmark::State& state)
{
    Impressora& impressora = Virtual();
    if (impressora.porta == 0) {
        state.SkipWithError("impressora virtual não iniciou");
        return;
    }
    const QString porta = impressora.url();
    int i = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString documento = PreencheLayout(kModelo, kColunas, Valores(i++));
        EnviaZPLImpressora(documento, porta);
        bytes += documento.toUtf8().size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}

// The same bytes on the same kind of connection, with nothing else: connect, write, close.
void EscritaCruaNoSocket(benchmark::State& state)
{
    Impressora& impressora = Virtual();
    if (impressora.porta == 0) {
        state.SkipWithError("impressora virtual não iniciou");
        return;
    }
    const QByteArray documento = PreencheLayout(kModelo, kColunas, Valores(1)).toUtf8();
    for (auto _ : state) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, impressora.porta);
        s.waitForConnected(5000);
        s.write(documento);
        s.waitForBytesWritten(5000);
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState)
            s.waitForDisconnected(5000);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * documento.size());
}

// A graphic of 64 × 32 dots whose rows change with `versao`: a label that recalls it shows which
// download it got.
QByteArray LogoVersao(int versao)
{
    QByteArray linhas;
    for (int y = 0; y < 32; ++y)
        linhas += QByteArray(8, char((y + versao) % 2 ? 0xF0 : 0x0F)).toHex().toUpper() + "\r\n";
    return "~DGR:LOGO.GRF,256,8," + linhas;
}

// The printer's pace: a burst of weighing labels sent back to back through the system's network
// printer port (one connection each, as the stations send them; one in 50 a graphics download
// that the labels after it recall), timed from the first byte sent to the last document reported
// kept and drawn. Each iteration is one burst of range(0) documents on the same printer; its
// resident memory is read after a first burst that warms it up and again after the last, so
// memory that grows with the documents shows, and its CPU time per document (its threads
// together) tells its cost apart from what else the machine runs. Afterwards every document is checked: its .zpl is
// the bytes sent, in the order sent, and each label's PNG is there at its size.
void ImpressoraVazao(benchmark::State& state)
{
    const int porRajada = int(state.range(0));
    Impressora impressora;
    if (impressora.porta == 0) {
        state.SkipWithError("impressora virtual não iniciou");
        return;
    }
    QList<QByteArray> enviados;
    auto rajada = [&] {
        const int inicio = int(enviados.size());
        for (int i = inicio; i < inicio + porRajada; ++i) {
            QByteArray documento;
            if (i % 50 == 0)
                documento = LogoVersao(i / 50);
            else
                documento = PreencheLayout(QString(kModelo).replace(QStringLiteral("^XZ"), QStringLiteral("^FO600,40^XGR:LOGO.GRF,1,1^FS^XZ")),
                                           kColunas, Valores(i))
                                .toUtf8();
            PortaRede(impressora.url()).envia(documento);
            enviados << documento;
        }
        return impressora.aguarda(int(enviados.size()));
    };
    if (!rajada()) {
        state.SkipWithError("a impressora parou de relatar documentos");
        return;
    }
    const long antes = impressora.memoriaKb("VmRSS:");
    const double cpuAntes = impressora.cpuSegundos();
    for (auto _ : state) {
        if (!rajada()) {
            state.SkipWithError("a impressora parou de relatar documentos");
            return;
        }
    }
    const long depois = impressora.memoriaKb("VmRSS:");
    state.SetItemsProcessed(state.iterations() * porRajada);
    state.counters["cpu_ms_por_doc"] = 1000 * (impressora.cpuSegundos() - cpuAntes) / double(state.iterations() * porRajada);
    state.counters["rss_antes_MB"] = double(antes) / 1024;
    state.counters["rss_depois_MB"] = double(depois) / 1024;
    state.counters["pico_MB"] = double(impressora.memoriaKb("VmHWM:")) / 1024;

    int guardados = 0, desenhados = 0;
    for (int i = 0; i < enviados.size(); ++i) {
        const QString base = QStringLiteral("%1/%2").arg(impressora.pasta.path()).arg(i + 1, 6, 10, QLatin1Char('0'));
        QFile zpl(base + QStringLiteral(".zpl"));
        guardados += zpl.open(QIODevice::ReadOnly) && zpl.readAll() == enviados[i];
        desenhados += i % 50 == 0 || QImageReader(base + QStringLiteral("-1.png")).size() == QSize(800, 480);
    }
    state.counters["guardados"] = guardados;
    state.counters["desenhados"] = desenhados;
    if (guardados != enviados.size() || desenhados != enviados.size())
        state.SkipWithError(qPrintable(QStringLiteral("%1 documentos enviados, %2 guardados como vieram, %3 desenhados")
                                           .arg(enviados.size())
                                           .arg(guardados)
                                           .arg(desenhados)));
}

// Drawing a label and encoding it as a grey PNG: the renderer's own cost, the same measure as
// before the virtual printer saved its labels as one-bit PNG (ImpressoraVazao times the printer).
void DesenhaAmostra(benchmark::State& state, const QByteArray& zpl)
{
    zpl::Renderizador r(8, QSize(813, 1626));
    for (auto _ : state) {
        const zpl::Resultado res = r.renderiza(zpl);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        for (const zpl::Etiqueta& e : res.etiquetas)
            e.imagem.save(&b, "PNG");
        benchmark::DoNotOptimize(png.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);  // fonts for the renderer
    benchmark::RegisterBenchmark("DesenhaEtiquetaPesagem", DesenhaAmostra, PreencheLayout(kModelo, kColunas, Valores(1)).toUtf8())
        ->Unit(benchmark::kMillisecond);
    const QDir amostras(QStringLiteral(PESAGEM_ZPL_AMOSTRAS));
    for (const QString& n : amostras.entryList({QStringLiteral("*.zpl")}, QDir::Files, QDir::Name)) {
        QFile f(amostras.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            benchmark::RegisterBenchmark(("DesenhaAmostra/" + n).toStdString().c_str(), DesenhaAmostra, f.readAll())->Unit(benchmark::kMillisecond);
    }
    // a printer of its own, before the other printer's backlog loads the machine
    benchmark::RegisterBenchmark("ImpressoraVazao", ImpressoraVazao)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    // after the drawing, which the printer's own drawing of the labels sent would slow down; a
    // fixed count, so that what the printer still has to draw stays bounded
    benchmark::RegisterBenchmark("EtiquetaPreenchidaEEnviada", EtiquetaPreenchidaEEnviada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);
    benchmark::RegisterBenchmark("EscritaCruaNoSocket", EscritaCruaNoSocket)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
