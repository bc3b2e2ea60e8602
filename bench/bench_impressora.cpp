// Label printing against the virtual printer over TCP: a weighing label filled and sent through
// the printer port, beside the bare time of writing the same bytes to the same socket; and the
// renderer's time to draw each public sample label to PNG.
#include "RenderizadorZpl.h"
#include "U_EtiquetaZPL.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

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

// The virtual printer, started once for the whole run.
struct Impressora {
    QTemporaryDir pasta;
    QProcess processo;
    quint16 porta = 0;

    Impressora()
    {
        processo.start(QStringLiteral(IMPRESSORA_VIRTUAL), {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta.path()});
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

// Drawing a label and encoding its PNG, as the virtual printer does for each label it receives.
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
    // after the drawing, which the printer's own drawing of the labels sent would slow down; a
    // fixed count, so that what the printer still has to draw stays bounded
    benchmark::RegisterBenchmark("EtiquetaPreenchidaEEnviada", EtiquetaPreenchidaEEnviada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);
    benchmark::RegisterBenchmark("EscritaCruaNoSocket", EscritaCruaNoSocket)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
