// The virtual printer over real TCP on 127.0.0.1, fed through the system's own network printer
// port: the host-status answer, documents kept byte for byte and drawn, graphics downloaded once
// and recalled later (also after a restart), and its command line.
#include "PortaImpressora.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "RenderizadorZpl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString kGolden = QStringLiteral(PESAGEM_GOLDEN_DIR);

// A graphic of 16 × 4 dots: the left half of each row in ink.
const QByteArray kLogo = "~DGR:LOGO.GRF,8,2,\r\nFF00FF00FF00FF00\r\n";
const QByteArray kEtiquetaComLogo = "^XA^PW200^LL100^FO20,30^XGR:LOGO.GRF,2,2^FS^XZ";

// A graphic of 64 × 4 dots whose ink is the 8-dot band `versao` (0..7) alone.
QByteArray MarcaVersao(int versao)
{
    QByteArray linha(8, '\0');
    linha[versao] = char(0xFF);
    return "~DGR:MARCA.GRF,32,8,\r\n" + linha.toHex().toUpper().repeated(4) + "\r\n";
}
const QByteArray kEtiquetaComMarca = "^XA^PW100^LL30^FO0,10^XGR:MARCA.GRF,1,1^FS^XZ";

}  // namespace

class TesteImpressoraVirtual : public QObject {
    Q_OBJECT
private slots:
    void opcoesRecusadas_data();
    void opcoesRecusadas();
    void estadoRespondido();
    void documentoGuardadoEDesenhado();
    void graficoRecuperado();
    void rajadaComGraficosTrocados();
    void muitasConexoesAoMesmoTempo();
};

void TesteImpressoraVirtual::opcoesRecusadas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("porta não numérica") << QStringList{QStringLiteral("--porta"), QStringLiteral("abc")};
    QTest::newRow("porta grande demais") << QStringList{QStringLiteral("--porta"), QStringLiteral("70000")};
    QTest::newRow("endereço inválido") << QStringList{QStringLiteral("--endereco"), QStringLiteral("impressora")};
    QTest::newRow("dpmm fora da faixa") << QStringList{QStringLiteral("--dpmm"), QStringLiteral("3")};
    QTest::newRow("largura zero") << QStringList{QStringLiteral("--largura"), QStringLiteral("0")};
    QTest::newRow("altura não numérica") << QStringList{QStringLiteral("--altura"), QStringLiteral("dez")};
    QTest::newRow("argumento solto") << QStringList{QStringLiteral("9100")};
}

void TesteImpressoraVirtual::opcoesRecusadas()
{
    QFETCH(QStringList, argumentos);
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(IMPRESSORA_VIRTUAL), argumentos << QStringLiteral("--pasta") << dir.path());
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("impressora-virtual: "));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// ~HS gets the three strings of a ready printer on the same connection, and a status query
// alone is not kept as a document.
void TesteImpressoraVirtual::estadoRespondido()
{
    QTemporaryDir dir;
    Impressora impressora(dir.path());
    QVERIFY(impressora.porta() != 0);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, impressora.porta());
    QVERIFY(s.waitForConnected(10000));
    // the query split over two writes, as a slow sender may send it
    s.write("~H");
    QVERIFY(s.waitForBytesWritten(10000));
    s.write("S\r\n");
    QByteArray resposta;
    while (resposta.count('\x03') < 3 && s.waitForReadyRead(10000))
        resposta += s.readAll();
    s.disconnectFromHost();
    const QList<QByteArray> linhas = resposta.split('\n');
    QCOMPARE(linhas.size(), 4);
    // paper out, pause: 0; buffer not full; no corrupt RAM, no temperature fault
    QVERIFY2(QRegularExpression(QStringLiteral("^\\x02\\d{3},0,0,\\d{4},\\d{3},0,0,0,000,0,0,0\\x03\\r$")).match(QString::fromLatin1(linhas[0])).hasMatch(), linhas[0].constData());
    // head up, ribbon out: 0
    QVERIFY2(QRegularExpression(QStringLiteral("^\\x02\\d{3},0,0,0,\\d,\\d,\\d,0,\\d{8},1,\\d{3}\\x03\\r$")).match(QString::fromLatin1(linhas[1])).hasMatch(), linhas[1].constData());
    QVERIFY2(QRegularExpression(QStringLiteral("^\\x02\\d{4},\\d\\x03\\r$")).match(QString::fromLatin1(linhas[2])).hasMatch(), linhas[2].constData());

    QCOMPARE(QFileInfo(impressora.imprime("^XA^FO10,10^GB10,10,10^FS^XZ")).fileName(), QStringLiteral("000001"));
}

// The golden label sent as the system sends it: kept byte for byte, drawn like its golden image,
// and the commands the printer does not know listed in the log.
void TesteImpressoraVirtual::documentoGuardadoEDesenhado()
{
    QTemporaryDir dir;
    Impressora impressora(dir.path());
    const QByteArray documento = Arquivo(QDir(kGolden).filePath(QStringLiteral("etiqueta-pesagem.zpl"))) + "^XA^ZQ9^PW203^FO5,5^GB20,20,20^FS^FO198,5^GB5,5,5^FS^XZ\r\n";
    QVERIFY(!documento.isEmpty());
    const QString base = impressora.imprime(documento);
    QVERIFY(!base.isEmpty());
    QCOMPARE(Arquivo(base + QStringLiteral(".zpl")), documento);

    const QImage primeira(base + QStringLiteral("-1.png"));
    const QImage golden(QDir(kGolden).filePath(QStringLiteral("etiqueta-pesagem.png")));
    QCOMPARE(primeira.size(), golden.size());
    const double d = zpl::DiferencaPercentual(golden, primeira);
    qInfo("diferença do golden: %.3f%%", d);
    QVERIFY(d < 0.2);
    // the second label is 203 dots wide (not a whole number of bytes), with ink up to its last dot
    const QImage segunda(base + QStringLiteral("-2.png"));
    QCOMPARE(segunda.width(), 203);
    QCOMPARE(Tinta(segunda, QRect(5, 5, 20, 20)), 1.0);
    QCOMPARE(Tinta(segunda, QRect(198, 5, 5, 5)), 1.0);
    QCOMPARE(Tinta(segunda, QRect(180, 5, 18, 5)), 0.0);
    QVERIFY(!QFile::exists(base + QStringLiteral("-3.png")));
    const QString log = QString::fromUtf8(Arquivo(base + QStringLiteral(".log")));
    QVERIFY2(log.contains(QStringLiteral("^ZQ")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("2 etiqueta(s)")), qPrintable(log));
}

// A graphic sent once with ~DG is drawn where a later label, on another connection, recalls it
// with ^XG; it is still there after the printer restarts on the same folder.
void TesteImpressoraVirtual::graficoRecuperado()
{
    QTemporaryDir dir;
    const QRect logo(20, 30, 16, 8);  // 8 × 4 dots of ink, doubled
    {
        Impressora impressora(dir.path());
        const QString antes = impressora.imprime(kEtiquetaComLogo);
        QVERIFY(QFile::exists(antes + QStringLiteral("-1.png")));
        QCOMPARE(Tinta(QImage(antes + QStringLiteral("-1.png")), QRect(0, 0, 200, 100)), 0.0);
        QVERIFY(Arquivo(antes + QStringLiteral(".log")).contains("R:LOGO.GRF"));

        const QString carga = impressora.imprime(kLogo);
        QVERIFY(!QFile::exists(carga + QStringLiteral("-1.png")));  // nothing to print
        QVERIFY(Arquivo(carga + QStringLiteral(".log")).contains("R:LOGO.GRF guardado"));

        const QString depois = impressora.imprime(kEtiquetaComLogo);
        const QImage img(depois + QStringLiteral("-1.png"));
        QCOMPARE(Tinta(img, logo), 1.0);
        QCOMPARE(Tinta(img, QRect(36, 30, 16, 8)), 0.0);
    }
    Impressora reiniciada(dir.path());
    const QString base = reiniciada.imprime(kEtiquetaComLogo);
    QCOMPARE(QFileInfo(base).fileName(), QStringLiteral("000004"));
    QCOMPARE(Tinta(QImage(base + QStringLiteral("-1.png")), logo), 1.0);
}

// Documents sent back to back while the graphic they recall is downloaded again with new ink
// between them (also inside the same document as a label): each label shows the version sent last
// before it, every document keeps its place in the numbering, and the printer reports them in the
// order they were sent.
void TesteImpressoraVirtual::rajadaComGraficosTrocados()
{
    QTemporaryDir dir;
    Impressora impressora(dir.path());
    QList<QByteArray> enviados;
    QList<int> versaoEsperada;  // per document: the band a label shows, -1 for a download alone
    int versao = -1;
    for (int k = 0; k < 60; ++k) {
        if (k % 7 == 0) {
            versao = (k / 7) % 8;
            enviados << MarcaVersao(versao);
            versaoEsperada << -1;
        } else if (k % 11 == 0) {
            versao = (versao + 3) % 8;
            enviados << MarcaVersao(versao) + kEtiquetaComMarca;
            versaoEsperada << versao;
        } else {
            enviados << kEtiquetaComMarca + "^FX " + QByteArray::number(k) + "^FS";
            versaoEsperada << versao;
        }
    }
    for (const QByteArray& documento : enviados)
        PortaRede(impressora.url()).envia(documento);

    for (int i = 0; i < enviados.size(); ++i) {
        const QString base = impressora.proximoDocumento();
        QCOMPARE(QFileInfo(base).fileName(), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        QCOMPARE(Arquivo(base + QStringLiteral(".zpl")), enviados[i]);
        const QImage img(base + QStringLiteral("-1.png"));
        if (versaoEsperada[i] < 0) {
            QVERIFY(img.isNull());
            continue;
        }
        for (int banda = 0; banda < 8; ++banda)
            QVERIFY2(Tinta(img, QRect(banda * 8, 10, 8, 4)) == (banda == versaoEsperada[i] ? 1.0 : 0.0),
                     qPrintable(QStringLiteral("documento %1, banda %2, versão esperada %3").arg(i + 1).arg(banda).arg(versaoEsperada[i])));
    }
}

// More senders at once than the printer takes: the ones beyond its limit wait to be accepted, and
// every document is kept.
void TesteImpressoraVirtual::muitasConexoesAoMesmoTempo()
{
    QTemporaryDir dir;
    Impressora impressora(dir.path());
    QSet<QByteArray> enviados;
    std::vector<std::unique_ptr<QTcpSocket>> conexoes;
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, impressora.porta());
        QVERIFY(s->waitForConnected(10000));
        const QByteArray documento = "^XA^PW100^LL50^FO0,0^GB10,10,10^FS^FX remetente " + QByteArray::number(i) + "^FS^XZ";
        s->write(documento);
        QVERIFY(s->waitForBytesWritten(10000));
        enviados << documento;
        conexoes.push_back(std::move(s));
    }
    for (auto& s : conexoes)
        s->disconnectFromHost();
    QSet<QByteArray> guardados;
    for (int i = 0; i < 40; ++i) {
        const QString base = impressora.proximoDocumento();
        QVERIFY2(!base.isEmpty(), qPrintable(QStringLiteral("%1 documentos guardados").arg(i)));
        guardados << Arquivo(base + QStringLiteral(".zpl"));
    }
    QCOMPARE(guardados, enviados);
}

QTEST_MAIN(TesteImpressoraVirtual)
#include "tst_impressoravirtual.moc"
