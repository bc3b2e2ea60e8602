// The ZPL renderer: what each command draws (ink looked for in boxes of the image), barcodes read
// back by a real decoder, the public sample labels against their reference renderings, a small
// label against its golden image, and hostile documents that must render without a crash.
#include "ImagemTeste.h"
#include "RenderizadorZpl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAmostras = QStringLiteral(PESAGEM_ZPL_AMOSTRAS);
const QString kGolden = QStringLiteral(PESAGEM_GOLDEN_DIR);

QRect Envoltorio(const QImage& img)
{
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    QRect r;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.constScanLine(y)[x] < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// What a decoder reads from the picture, one symbol a line ("CODE-128:data").
QStringList Decodifica(const QImage& img, const QString& programa, QStringList argumentos)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("etiqueta.png"));
    img.save(arquivo);
    QProcess p;
    p.start(programa, argumentos << arquivo);
    p.waitForFinished(60000);
    QStringList linhas = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return linhas;
}

QStringList Zbar(const QImage& img) { return Decodifica(img, QStringLiteral("zbarimg"), {QStringLiteral("-q")}); }

zpl::Etiqueta Uma(const QByteArray& zpl)
{
    zpl::Renderizador r;
    const zpl::Resultado res = r.renderiza(zpl);
    if (res.etiquetas.size() != 1)
        return {};
    return res.etiquetas.first();
}

}  // namespace

class TesteRenderizadorZpl : public QObject {
    Q_OBJECT
private slots:
    void comandos_data();
    void comandos();
    void tamanhoCopiasELog();
    void graficos_data();
    void graficos();
    void codigosLidos_data();
    void codigosLidos();
    void amostras_data();
    void amostras();
    void golden();
    void entradaHostil();
};

// Each row: a label, an area of it and the share of ink the area must have.
void TesteRenderizadorZpl::comandos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");

    const QByteArray cheia = "^XA^FO100,50^GB200,80,80^FS^XZ";
    QTest::newRow("caixa cheia: dentro") << cheia << QRect(100, 50, 200, 80) << 1.0 << 1.0;
    QTest::newRow("caixa cheia: à esquerda e acima nada") << cheia << QRect(0, 0, 99, 300) << 0.0 << 0.0;
    QTest::newRow("caixa cheia: abaixo nada") << cheia << QRect(100, 131, 200, 50) << 0.0 << 0.0;
    const QByteArray vazada = "^XA^FO100,50^GB200,80,6^FS^XZ";
    QTest::newRow("caixa vazada: borda") << vazada << QRect(100, 50, 200, 6) << 1.0 << 1.0;
    QTest::newRow("caixa vazada: miolo") << vazada << QRect(107, 57, 186, 66) << 0.0 << 0.0;
    QTest::newRow("^LH desloca a origem") << QByteArray("^XA^LH40,30^FO10,10^GB20,20,20^FS^XZ") << QRect(50, 40, 20, 20) << 1.0 << 1.0;
    QTest::newRow("^LT desce a etiqueta") << QByteArray("^XA^LT20^FO10,10^GB20,20,20^FS^XZ") << QRect(10, 30, 20, 20) << 1.0 << 1.0;
    QTest::newRow("^FR inverte o que está embaixo")
        << QByteArray("^XA^FO0,0^GB100,100,100^FS^FO25,25^FR^GB50,50,50^FS^XZ") << QRect(25, 25, 50, 50) << 0.0 << 0.0;
    QTest::newRow("^FR inverte o branco também")
        << QByteArray("^XA^FO0,0^GB100,100,100^FS^FO80,80^FR^GB50,50,50^FS^XZ") << QRect(101, 101, 29, 29) << 1.0 << 1.0;
    QTest::newRow("^GB branco apaga") << QByteArray("^XA^FO0,0^GB100,100,100^FS^FO20,20^GB20,20,20,W^FS^XZ") << QRect(20, 20, 20, 20) << 0.0 << 0.0;
    const QByteArray circulo = "^XA^FO100,100^GC200,10^FS^XZ";
    QTest::newRow("^GC: centro vazio") << circulo << QRect(180, 180, 40, 40) << 0.0 << 0.0;
    QTest::newRow("^GC: anel à esquerda") << circulo << QRect(101, 197, 7, 6) << 0.9 << 1.0;
    QTest::newRow("^GC: canto fora") << circulo << QRect(100, 100, 20, 20) << 0.0 << 0.0;
    const QByteArray texto = "^XA^FO100,100^A0N,60,60^FDHHHH^FS^XZ";
    QTest::newRow("^A0 texto: dentro da linha") << texto << QRect(100, 100, 140, 60) << 0.2 << 0.8;
    QTest::newRow("^A0 texto: nada acima") << texto << QRect(0, 0, 813, 97) << 0.0 << 0.0;
    QTest::newRow("^A0 texto: nada abaixo da altura") << texto << QRect(0, 162, 813, 300) << 0.0 << 0.0;
    QTest::newRow("^FT: texto sobre a linha de base") << QByteArray("^XA^FT100,200^A0N,60,60^FDHHHH^FS^XZ") << QRect(100, 150, 140, 50) << 0.2 << 0.9;
    QTest::newRow("^FT: nada abaixo da base") << QByteArray("^XA^FT100,200^A0N,60,60^FDHHHH^FS^XZ") << QRect(0, 202, 813, 100) << 0.0 << 0.0;
    QTest::newRow("^A0R desce na vertical") << QByteArray("^XA^FO100,100^A0R,60,60^FDHHHHHHHH^FS^XZ") << QRect(100, 100, 60, 250) << 0.2 << 0.9;
    QTest::newRow("^A0R: nada à direita do texto") << QByteArray("^XA^FO100,100^A0R,60,60^FDHHHHHHHH^FS^XZ") << QRect(165, 0, 600, 1000) << 0.0 << 0.0;
    QTest::newRow("^FW muda a orientação padrão") << QByteArray("^XA^FWB^FO100,100^A0,60,60^FDHHHHHHHH^FS^XZ") << QRect(165, 0, 600, 1000) << 0.0 << 0.0;
    QTest::newRow("^A@ com fonte TrueType") << QByteArray("^XA^FO100,100^A@N,60,60,E:ARIAL.TTF^FDHHHH^FS^XZ") << QRect(100, 100, 140, 60) << 0.2 << 0.8;
    QTest::newRow("^CF dá a fonte") << QByteArray("^XA^CF0,80^FO100,100^FDHH^FS^XZ") << QRect(100, 120, 40, 40) << 0.2 << 1.0;
    QTest::newRow("^FB centraliza: esquerda vazia") << QByteArray("^XA^CF0,40^FO0,100^FB800,1,0,C^FDHH^FS^XZ") << QRect(0, 100, 350, 40) << 0.0 << 0.0;
    QTest::newRow("^FB centraliza: meio com tinta") << QByteArray("^XA^CF0,40^FO0,100^FB800,1,0,C^FDHH^FS^XZ") << QRect(370, 100, 60, 40) << 0.2 << 1.0;
    QTest::newRow("^FB quebra em linhas") << QByteArray("^XA^CF0,40^FO0,100^FB200,3,10,L^FDHHHH HHHH HHHH^FS^XZ") << QRect(0, 200, 200, 40) << 0.1 << 1.0;
    QTest::newRow("^FB \\& quebra a linha") << QByteArray("^XA^CF0,40^FO0,100^FB800,2,0,L^FDHH\\&HH^FS^XZ") << QRect(0, 140, 100, 40) << 0.1 << 1.0;
    QTest::newRow("^FB respeita o máximo de linhas") << QByteArray("^XA^CF0,40^FO0,100^FB800,1,0,L^FDHH\\&HH^FS^XZ") << QRect(0, 141, 813, 100) << 0.0 << 0.0;
    QTest::newRow("^FO alinhado à direita termina na origem") << QByteArray("^XA^FO400,100,1^A0N,40,40^FDHHHH^FS^XZ") << QRect(401, 90, 400, 60) << 0.0 << 0.0;
    QTest::newRow("^GD diagonal") << QByteArray("^XA^FO100,100^GD100,100,8,B,L^FS^XZ") << QRect(145, 145, 10, 10) << 0.5 << 1.0;
    QTest::newRow("^POI vira a etiqueta") << QByteArray("^XA^PW400^LL300^POI^FO0,0^GB50,50,50^FS^XZ") << QRect(350, 250, 50, 50) << 1.0 << 1.0;
    QTest::newRow("comando desconhecido não para a etiqueta") << QByteArray("^XA^ZZ1,2^FO10,10^GB20,20,20^FS^XZ") << QRect(10, 10, 20, 20) << 1.0 << 1.0;
    QTest::newRow("campo sem ^FS") << QByteArray("^XA^FO10,10^GB20,20,20^FO100,10^GB20,20,20^XZ") << QRect(10, 10, 20, 20) << 1.0 << 1.0;
}

void TesteRenderizadorZpl::comandos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QRect, area);
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    const zpl::Etiqueta e = Uma(zpl);
    QVERIFY(!e.imagem.isNull());
    const double t = Tinta(e.imagem, area);
    QVERIFY2(t >= minimo && t <= maximo, qPrintable(QStringLiteral("tinta %1 fora de %2..%3").arg(t).arg(minimo).arg(maximo)));
}

void TesteRenderizadorZpl::tamanhoCopiasELog()
{
    zpl::Renderizador r(8, QSize(400, 300));
    const zpl::Resultado res = r.renderiza("^XA^FO0,0^GB10,10,10^FS^XZ"
                                           "^XA^PW640^LL480^PQ3^FO0,0^GB10,10,10^FS^ZQ^XZ"
                                           "^XA^MMT^PR4^XZ");  // a set-up format prints nothing
    QCOMPARE(res.etiquetas.size(), 2);
    QCOMPARE(res.etiquetas[0].imagem.size(), QSize(400, 300));
    QCOMPARE(res.etiquetas[0].copias, 1);
    QCOMPARE(res.etiquetas[1].imagem.size(), QSize(640, 480));
    QCOMPARE(res.etiquetas[1].copias, 3);
    QCOMPARE(res.log.size(), 1);
    QVERIFY2(res.log.first().startsWith(QStringLiteral("^ZQ")), qPrintable(res.log.first()));
}

// A 16 × 4 graphic: the left byte of each row all ink, the right byte none.
void TesteRenderizadorZpl::graficos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QRect>("tinta");
    QTest::newRow("^GFA hexadecimal") << QByteArray("^XA^FO100,100^GFA,8,8,2,FF00FF00FF00FF00^FS^XZ") << QRect(100, 100, 8, 4);
    QTest::newRow("^GFA comprimido (',' e ':')") << QByteArray("^XA^FO100,100^GFA,8,8,2,FF,:::^FS^XZ") << QRect(100, 100, 8, 4);
    QTest::newRow("^GFA com repetição (I = 3)") << QByteArray("^XA^FO100,100^GFA,8,8,2,HFH0:::^FS^XZ") << QRect(100, 100, 8, 4);
    const QByteArray z64 = ":Z64:" + qCompress(QByteArray::fromHex("FF00FF00FF00FF00")).mid(4).toBase64() + ":0000";
    QTest::newRow("^GFA :Z64:") << QByteArray("^XA^FO100,100^GFA,8,8,2," + z64 + "^FS^XZ") << QRect(100, 100, 8, 4);
    QTest::newRow("~DG e ^XG") << QByteArray("~DGR:LOGO.GRF,8,2,FF00FF00FF00FF00^XA^FO100,100^XGR:LOGO.GRF,1,1^FS^XZ") << QRect(100, 100, 8, 4);
    QTest::newRow("~DY GRF e ^IM") << QByteArray("~DYE:LOGO,A,G,8,2,FF00FF00FF00FF00^XA^FO100,100^IME:LOGO.GRF^FS^XZ") << QRect(100, 100, 8, 4);
    QTest::newRow("~DG sem dispositivo, ^XG ampliado") << QByteArray("~DGLOGO,8,2,FF00FF00FF00FF00^XA^FO100,100^XGLOGO.GRF,2,3^FS^XZ") << QRect(100, 100, 16, 12);
}

void TesteRenderizadorZpl::graficos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QRect, tinta);
    const zpl::Etiqueta e = Uma(zpl);
    QCOMPARE(Tinta(e.imagem, tinta), 1.0);
    QCOMPARE(Envoltorio(e.imagem), tinta);
}

// Every barcode drawn must read back, with a real decoder, as the data of its ^FD.
void TesteRenderizadorZpl::codigosLidos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QString>("lido");
    QTest::newRow("Code 128") << QByteArray("^XA^BY2^FO50,50^BCN,100,Y^FDCAIXA 000123^FS^XZ") << QStringLiteral("CODE-128:CAIXA 000123");
    QTest::newRow("Code 128 trocando subconjuntos") << QByteArray("^XA^BY3^FO50,50^BCN,100,Y,N,N^FD>;382436>6CODE128>752375152^FS^XZ")
                                                    << QStringLiteral("CODE-128:382436CODE12852375152");
    QTest::newRow("GS1-128 (01)(3102)(11)(10)") << QByteArray("^XA^BY2^FO30,50^BCN,120,Y,N,N^FD>;>8010789123456789031020012501126011510>6LOTE7^FS^XZ")
                                                << QStringLiteral("CODE-128:010789123456789031020012501126011510LOTE7");
    // FNC1 after a fixed-length field is not needed; readers see it only after the variable ones
    QTest::newRow("GS1-128 com FNC1 no meio") << QByteArray("^XA^BY2^FO30,50^BCN,120,Y^FD>;>80107891234567895>810ABC>83102001250^FS^XZ")
                                              << QStringLiteral("CODE-128:010789123456789510ABC") + QChar(0x1d) + QStringLiteral("3102001250");
    QTest::newRow("Code 128 girado") << QByteArray("^XA^BY2^FO100,100^BCR,100,Y^FDPESAGEM-42^FS^XZ") << QStringLiteral("CODE-128:PESAGEM-42");
    QTest::newRow("Code 128 ^FT de cabeça para baixo") << QByteArray("^XA^BY2^FT500,500^BCI,100,N^FD12345678^FS^XZ") << QStringLiteral("CODE-128:12345678");
    QTest::newRow("Code 128 com ^FH") << QByteArray("^XA^BY2^FO50,50^BCN,100,Y^FH^FD_41_42-1^FS^XZ") << QStringLiteral("CODE-128:AB-1");
    QTest::newRow("EAN-13") << QByteArray("^XA^BY3^FO100,100^BEN,100,Y,N^FD789123456789^FS^XZ") << QStringLiteral("EAN-13:7891234567895");
    QTest::newRow("EAN-13 de cabeça para baixo") << QByteArray("^XA^BY3^FO200,200^BEI,100,Y,N^FD789123456789^FS^XZ") << QStringLiteral("EAN-13:7891234567895");
    QTest::newRow("QR") << QByteArray("^XA^FO100,100^BQN,2,6^FDQA,Pesagem 42 kg^FS^XZ") << QStringLiteral("QR-Code:Pesagem 42 kg");
    QTest::newRow("Code 39") << QByteArray("^XA^BY2^FO50,50^B3N,N,100,Y^FDLOTE-7^FS^XZ") << QStringLiteral("CODE-39:LOTE-7");
    QTest::newRow("2 de 5 intercalado") << QByteArray("^XA^BY3^FO50,50^B2N,100,Y^FD12345678^FS^XZ") << QStringLiteral("I2/5:12345678");
    // dmtxread shows no prefix and leaves FNC1 out
    QTest::newRow("DataMatrix") << QByteArray("^XA^FO50,50^BXN,6,200^FDCaixa 0042^FS^XZ") << QStringLiteral("DataMatrix:Caixa 0042");
    QTest::newRow("DataMatrix GS1 com _1") << QByteArray("^XA^FO50,50^BXN,6,200,,,,_^FD_10107891234567895_110LOTE7_13102001250^FS^XZ")
                                           << QStringLiteral("DataMatrix:010789123456789510LOTE73102001250");
}

void TesteRenderizadorZpl::codigosLidos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QString, lido);
    const bool dmtx = lido.startsWith(QStringLiteral("DataMatrix:"));
    const QString programa = dmtx ? QStringLiteral("dmtxread") : QStringLiteral("zbarimg");
    if (QStandardPaths::findExecutable(programa).isEmpty())
        QSKIP(qPrintable(programa + QStringLiteral(" não instalado (zbar-tools, dmtx-utils)")));
    const zpl::Etiqueta e = Uma(zpl);
    QCOMPARE(e.codigos.size(), 1);
    QString dados = QString::fromLatin1(e.codigos.first().dados);
    if (dmtx) {
        QCOMPARE(Decodifica(e.imagem, programa, {QStringLiteral("-m"), QStringLiteral("20000")}), QStringList{lido.mid(11)});
        dados.remove(QChar(0x1d));
    } else {
        QCOMPARE(Zbar(e.imagem), QStringList{lido});
    }
    QCOMPARE(lido.section(QLatin1Char(':'), 1), dados);
}

void TesteRenderizadorZpl::amostras_data()
{
    QTest::addColumn<QString>("arquivo");
    // the share of differing pixels allowed (today 0.4–5%: font 0 is not the printer's own)
    QTest::addColumn<double>("limite");
    const QStringList nomes = QDir(kAmostras).entryList({QStringLiteral("*.zpl")}, QDir::Files, QDir::Name);
    if (nomes.isEmpty())
        QTest::newRow("sem amostras") << QString() << 0.0;
    for (const QString& n : nomes)
        QTest::newRow(qPrintable(n)) << QDir(kAmostras).filePath(n) << 6.0;
}

// Every public sample renders; every barcode a decoder reads carries the data of its field; the
// share of pixels that differ from the reference rendering is reported and kept small.
void TesteRenderizadorZpl::amostras()
{
    QFETCH(QString, arquivo);
    QFETCH(double, limite);
    if (arquivo.isEmpty())
        QSKIP("amostras ZPL públicas não encontradas");
    zpl::Renderizador r(8, QSize(813, 1626));
    const zpl::Resultado res = r.renderiza(Arquivo(arquivo));
    QVERIFY(!res.etiquetas.isEmpty());
    for (const QString& l : res.log)
        qInfo("  ignorado: %s", qPrintable(l));
    const zpl::Etiqueta& e = res.etiquetas.first();

    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        const QStringList lidos = Zbar(e.imagem);
        for (const QString& l : lidos) {
            const QByteArray dados = l.section(QLatin1Char(':'), 1).toLatin1();
            const bool conhecido = std::any_of(e.codigos.begin(), e.codigos.end(), [&](const zpl::CodigoBarras& c) { return c.dados == dados; });
            QVERIFY2(conhecido, qPrintable(QStringLiteral("lido %1, que nenhum campo pediu").arg(l)));
        }
        int legiveis = 0;
        for (const zpl::CodigoBarras& c : e.codigos)
            if (QStringList{QStringLiteral("BC"), QStringLiteral("BE"), QStringLiteral("B3"), QStringLiteral("B2"), QStringLiteral("BQ")}.contains(c.comando))
                ++legiveis;
        // some are not readable on the reference either (a text printed over the bars)
        qInfo("  %lld código(s) lido(s) de %d desenhado(s) de tipo legível", qlonglong(lidos.size()), legiveis);
    }

    const QString referencia = QDir(kAmostras).filePath(QStringLiteral("reference/") + QFileInfo(arquivo).completeBaseName() + QStringLiteral(".png"));
    if (QFile::exists(referencia)) {
        const double d = zpl::DiferencaPercentual(QImage(referencia), e.imagem);
        qInfo("  diferença da referência: %.2f%% dos pixels", d);
        QVERIFY2(d < limite, qPrintable(QStringLiteral("%1% > %2%").arg(d).arg(limite)));
    }
}

// A small weighing label (golden/etiqueta-pesagem.zpl) against its golden image;
// PESAGEM_GOLDEN_NOVO=1 writes the image anew.
void TesteRenderizadorZpl::golden()
{
    const QByteArray zpl = Arquivo(QDir(kGolden).filePath(QStringLiteral("etiqueta-pesagem.zpl")));
    QVERIFY(!zpl.isEmpty());
    const zpl::Etiqueta e = Uma(zpl);
    const QString arquivo = QDir(kGolden).filePath(QStringLiteral("etiqueta-pesagem.png"));
    if (qEnvironmentVariableIntValue("PESAGEM_GOLDEN_NOVO") == 1)
        QVERIFY(e.imagem.save(arquivo));
    const QImage esperada(arquivo);
    QVERIFY2(!esperada.isNull(), qPrintable(arquivo));
    QCOMPARE(e.imagem.size(), esperada.size());
    const double d = zpl::DiferencaPercentual(esperada, e.imagem);
    qInfo("diferença do golden: %.3f%%", d);
    QVERIFY(d < 0.2);
}

// Damaged and hostile documents: truncated samples, random bytes, sizes far past any label.
void TesteRenderizadorZpl::entradaHostil()
{
    QList<QByteArray> documentos = {
        "^XA^PW99999^LL99999^FO0,0^GB99999,99999,99999^FS^XZ",
        "^XA^FO10,10^A0N,99999,99999^FDGRANDE^FS^XZ",
        "^XA^FO10,10^GFA,999999999,999999999,99999,FFFF^FS^XZ",
        "~DGR:X.GRF,-5,0,FF^XA^XGR:X.GRF,99,99^FS^XZ",
        "^XA^FO-500,-500^GB10,10,10^FS^FO10,10^BCN,-1,Y^FD^FS^BQN,99,99^FDQA,^FS^XZ",
        "^XA^FO10,10^BY99,99,99999^BCN^FD>>>>>8>8>;>;^FS^BEN^FDX^FS^BXN,999^FD~1~1^FS^XZ",
        "^XA^FO10,10^GFA,8,8,2,:Z64:!!!!:^FS^GFA,8,8,2,:Z64:AAAA:^FS^XZ",
        "^XA^FH^FD_^FS^FH_^FD_G^FS^FB-5,-5,-5,Q^FDx^FS^GC0,0^FS^GE0,0,0^FS^GD0,0,0^FS^XZ",
        "^^^^~~~~^XA^A^XZ^",
        QByteArray(),
    };
    const QDir dir(kAmostras);
    for (const QString& n : dir.entryList({QStringLiteral("*.zpl")}, QDir::Files)) {
        const QByteArray a = Arquivo(dir.filePath(n));
        QRandomGenerator gerador(quint32(qHash(n)));
        for (int i = 0; i < 4; ++i) {
            QByteArray b = a.left(gerador.bounded(qsizetype(1), a.size() + 1));
            for (int k = 0; k < 8 && !b.isEmpty(); ++k)
                b[gerador.bounded(b.size())] = char(gerador.bounded(256));
            documentos << b;
        }
    }
    for (const QByteArray& d : documentos) {
        zpl::Renderizador r;
        const zpl::Resultado res = r.renderiza(d);
        for (const zpl::Etiqueta& e : res.etiquetas) {
            QVERIFY(e.imagem.width() <= zpl::Renderizador::kMaiorLado);
            QVERIFY(e.imagem.height() <= zpl::Renderizador::kMaiorLado);
        }
    }
}

QTEST_MAIN(TesteRenderizadorZpl)
#include "tst_renderizadorzpl.moc"
