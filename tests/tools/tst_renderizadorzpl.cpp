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

#include <algorithm>
#include <cctype>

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

// What a reader of the printed label reads from a ^BC field without a mode, by the ZPL II guide's
// rules, written here from the reader's side: no start code is subset B, where each character is
// itself; in subsets A and C the data are digit pairs (a pair in A is the character with that
// value: 00–63 are space to '_', 64–95 the control characters; in C the pair itself); a non-digit
// first in a pair is skipped, a non-digit second drops the pair, an unpaired digit before an
// invocation code is dropped; ">5" ">6" ">7" change to C, B, A; ">8" is FNC1, which a reader
// reports as GS except in the first place; "><" ">0" ">=" are '^' '>' '~' in A and B.
QString LidoCode128(const QByteArray& fd)
{
    char subconjunto = 'B';
    qsizetype i = 0;
    if (fd.startsWith(">9") || fd.startsWith(">:") || fd.startsWith(">;")) {
        subconjunto = fd[1] == '9' ? 'A' : fd[1] == ':' ? 'B' : 'C';
        i = 2;
    }
    QString lido;
    bool algum = false;  // a symbol after the start character
    int primeiro = -1;
    for (; i < fd.size(); ++i) {
        const char c = fd[i];
        if (c == '>' && i + 1 < fd.size()) {
            const char k = fd[++i];
            primeiro = -1;
            if (k == '8') {
                if (algum)
                    lido += QChar(0x1d);
            } else if (k == '5' || k == '6' || k == '7') {
                const char novo = k == '5' ? 'C' : k == '6' ? 'B' : 'A';
                // ">6" in B and ">7" in A are FNC4: no change
                if (!(subconjunto == 'B' && novo == 'B') && !(subconjunto == 'A' && novo == 'A'))
                    subconjunto = novo;
            } else if (subconjunto != 'C' && (k == '<' || k == '0' || k == '=')) {
                lido += QLatin1Char(k == '<' ? '^' : k == '0' ? '>' : '~');
            }
            algum = true;
            continue;
        }
        if (subconjunto == 'B') {
            lido += QLatin1Char(c);
            algum = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            primeiro = -1;
            continue;
        }
        if (primeiro < 0) {
            primeiro = c - '0';
            continue;
        }
        const int par = primeiro * 10 + (c - '0');
        primeiro = -1;
        algum = true;
        if (subconjunto == 'C')
            lido += QStringLiteral("%1").arg(par, 2, 10, QLatin1Char('0'));
        else
            lido += QChar(par < 64 ? par + 32 : par - 64);
    }
    return QStringLiteral("CODE-128:") + lido;
}

// EAN-13 as read: the twelve digits and the check digit the symbology adds (weights 1, 3, 1, 3 …).
QString LidoEan13(const QByteArray& fd)
{
    const QByteArray d = fd.left(12);
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (d[i] - '0') * (i % 2 ? 3 : 1);
    return QStringLiteral("EAN-13:") + QString::fromLatin1(d) + QChar('0' + (10 - soma % 10) % 10);
}

// A ^BX field with an escape character: "<esc>1" is FNC1, which dmtxread leaves out.
QString LidoDataMatrix(const QByteArray& fd, char escape = 0)
{
    QByteArray d = fd;
    if (escape)
        d.replace(QByteArray(1, escape) + '1', QByteArray());
    return QStringLiteral("DataMatrix:") + QString::fromLatin1(d);
}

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
    void midia_data();
    void midia();
    void fonteEscalavelMinima_data();
    void fonteEscalavelMinima();
    void graficos_data();
    void graficos();
    void codigosLidos_data();
    void codigosLidos();
    void medidas_data();
    void medidas();
    void amostras_data();
    void amostras();
    void marcas();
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
    const QByteArray eanAcima = "^XA^BY2^FO100,100^BEN,100,Y,Y^FD123456789012^FS^XZ";
    QTest::newRow("EAN-13 texto acima: as barras começam na origem") << eanAcima << QRect(100, 100, 190, 1) << 0.3 << 1.0;
    QTest::newRow("EAN-13 texto acima: o texto fica acima da origem") << eanAcima << QRect(100, 60, 190, 40) << 0.05 << 1.0;
    QTest::newRow("^A@ sem tamanho depois de ^CF0,32: mais de 9 pontos de altura")
        << QByteArray("^XA^CF0,32^FO100,100^A@N,,,E:ARIAL.TTF^FDHHHH^FS^XZ") << QRect(100, 116, 200, 4) << 0.1 << 1.0;
    // bitmap fonts: fixed cells (D: 18 × 10 and a gap of 2) magnified in whole multiples
    QTest::newRow("fonte D: o quinto caractere começa na quinta célula, 4 × 12 pontos depois")
        << QByteArray("^XA^FO10,10^ADN,18,10^FDiiiiW^FS^XZ") << QRect(58, 10, 10, 14) << 0.1 << 1.0;
    QTest::newRow("fonte D: um 'i' não encolhe a célula") << QByteArray("^XA^FO10,10^ADN,18,10^FDiiiiW^FS^XZ") << QRect(70, 0, 700, 100) << 0.0 << 0.0;
    QTest::newRow("fonte D 2×: a quarta célula em 10 + 3 × 24") << QByteArray("^XA^FO10,10^ADN,36,20^FDHHHH^FS^XZ") << QRect(82, 10, 20, 28) << 0.1 << 1.0;
    QTest::newRow("fonte D 2×: nada depois da quarta célula") << QByteArray("^XA^FO10,10^ADN,36,20^FDHHHH^FS^XZ") << QRect(102, 0, 700, 100) << 0.0 << 0.0;
    QTest::newRow("fonte A: maiúsculas de 7 pontos sobre a base") << QByteArray("^XA^FO10,10^AAN^FDHHHH^FS^XZ") << QRect(10, 10, 22, 7) << 0.05 << 1.0;
    QTest::newRow("fonte A: nada abaixo dos 9 pontos da célula") << QByteArray("^XA^FO10,10^AAN^FDHHHH^FS^XZ") << QRect(0, 19, 813, 100) << 0.0 << 0.0;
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

    // a number followed by other text keeps its number; a field at a negative coordinate is
    // logged and drawn cut at the edge
    const zpl::Resultado comentado = r.renderiza("^XA^PW400 ; largura\r\n^LL600 // comprimento\r\n^FO-20,10^GB50,50,50^FS^XZ");
    QCOMPARE(comentado.etiquetas.size(), 1);
    QCOMPARE(comentado.etiquetas[0].imagem.size(), QSize(400, 600));
    QCOMPARE(Tinta(comentado.etiquetas[0].imagem, QRect(0, 10, 30, 50)), 1.0);
    QCOMPARE(comentado.log.size(), 1);
    QVERIFY2(comentado.log.first().startsWith(QStringLiteral("^FO")) && comentado.log.first().contains(QStringLiteral("negativa")),
             qPrintable(comentado.log.first()));
}

// The label stock loaded in the printer: on stock with gaps or marks (the printer's default, ^MNY)
// a label is as long as the stock and a field below ^LL prints; on continuous stock (^MNN, ^MNV)
// ^LL is the length. With no stock given, each image is the label's own size. A 50-dot box at
// (10, 700) is looked for where a printer loaded with the stock would print it.
void TesteRenderizadorZpl::midia_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QSize>("midia");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<QRect>("caixa");  // empty: the box is past the label's end
    const QSize estoque(813, 1626);
    const QRect abaixo(10, 700, 50, 50);
    const QByteArray caixa("^FO10,700^GB50,50,50^FS^XZ");
    QTest::newRow("sem mídia: ^LL600 é o tamanho") << "^XA^LL600" + caixa << QSize() << QSize(813, 600) << QRect();
    QTest::newRow("mídia com vãos (padrão): campo abaixo de ^LL impresso") << "^XA^LL600" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^MNY") << "^XA^MNY^LL600" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^MNW") << "^XA^MNW^LL600" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^MNM: marcas pretas") << "^XA^MNM,0^LL600" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^MNA: detectada na calibração") << "^XA^MNA^LL600" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^MNN: contínua, ^LL é o comprimento") << "^XA^MNN^LL600" + caixa << estoque << QSize(813, 600) << QRect();
    QTest::newRow("^MNV: contínua de comprimento variável") << "^XA^MNV^LL600" + caixa << estoque << QSize(813, 600) << QRect();
    QTest::newRow("^MNN de um formato anterior vale para o seguinte")
        << "^XA^MNN^XZ^XA^LL600" + caixa << estoque << QSize(813, 600) << QRect();
    QTest::newRow("contínua sem ^LL: o comprimento da mídia") << "^XA^MNN" + caixa << estoque << estoque << abaixo;
    QTest::newRow("^PW mais estreito que a mídia") << "^XA^PW400^LL600" + caixa << estoque << QSize(400, 1626) << abaixo;
    QTest::newRow("^LL maior que a mídia passa do vão") << QByteArray("^XA^LL2000^FO10,1800^GB50,50,50^FS^XZ") << estoque << QSize(813, 2000)
                                                      << QRect(10, 1800, 50, 50);
    // turned 180° over the whole stock, not over the first 600 dots
    QTest::newRow("^POI gira na mídia inteira") << QByteArray("^XA^POI^LL600^FO10,10^GB50,50,50^FS^XZ") << estoque << estoque
                                                << QRect(813 - 60, 1626 - 60, 50, 50);
}

void TesteRenderizadorZpl::midia()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QSize, midia);
    QFETCH(QSize, tamanho);
    QFETCH(QRect, caixa);
    zpl::Renderizador r(8, QSize(813, 1219), midia);
    const zpl::Resultado res = r.renderiza(zpl);
    QCOMPARE(res.etiquetas.size(), 1);
    const QImage& img = res.etiquetas.first().imagem;
    QCOMPARE(img.size(), tamanho);
    QCOMPARE(Envoltorio(img), caixa);
    QVERIFY2(res.log.isEmpty(), qPrintable(res.log.join(QLatin1Char('\n'))));
}

// The printer's scalable font takes heights and widths from 10 dots: a smaller size asked is drawn
// as 10 (sample 05 sets its fine print at ^A0B,8,7).
void TesteRenderizadorZpl::fonteEscalavelMinima_data()
{
    QTest::addColumn<QByteArray>("pedida");
    QTest::addColumn<QByteArray>("desenhada");
    QTest::newRow("8 × 7") << QByteArray("^A0N,8,7") << QByteArray("^A0N,10,10");
    QTest::newRow("1 × 1") << QByteArray("^A0N,1,1") << QByteArray("^A0N,10,10");
    QTest::newRow("altura 5, largura 30") << QByteArray("^A0N,5,30") << QByteArray("^A0N,10,30");
    QTest::newRow("girada (B)") << QByteArray("^A0B,8,7") << QByteArray("^A0B,10,10");
    QTest::newRow("por ^CF") << QByteArray("^CF0,6,6") << QByteArray("^A0N,10,10");
}

void TesteRenderizadorZpl::fonteEscalavelMinima()
{
    QFETCH(QByteArray, pedida);
    QFETCH(QByteArray, desenhada);
    const QByteArray texto = "^FO100,100^FDPesagem 0123 - etiqueta^FS^XZ";
    const zpl::Etiqueta a = Uma("^XA" + pedida + texto);
    const zpl::Etiqueta b = Uma("^XA" + desenhada + texto);
    QVERIFY(Envoltorio(b.imagem).height() >= 8);
    QCOMPARE(a.imagem, b.imagem);
}

// The size of a symbol as the printer draws it: the ink's bounding box, to `folga` dots.
void TesteRenderizadorZpl::medidas_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QRect>("caixa");
    QTest::addColumn<int>("folga");
    // Code 128: start, one symbol a character in subset B, check (11 modules each), stop (13)
    auto code128 = [](int caracteres) { return 11 * (caracteres + 2) + 13; };
    QTest::newRow("Code 128 sem início, \"12345678\" a ^BY5: subconjunto B")
        << QByteArray("^XA^BY5^FO10,10^BCN,50,N^FD12345678^FS^XZ") << QRect(10, 10, 5 * code128(8), 50) << 0;
    QTest::newRow("Code 128 >; \"12345678\" a ^BY5: subconjunto C, pares")
        << QByteArray("^XA^BY5^FO10,10^BCN,50,N^FD>;12345678^FS^XZ") << QRect(10, 10, 5 * code128(4), 50) << 0;
    QTest::newRow("DataMatrix 20 × 20 pedido, módulo 4")
        << QByteArray("^XA^FO10,10^BXN,4,200,20,20^FDCaixa 0042^FS^XZ") << QRect(10, 10, 80, 80) << 0;
    QTest::newRow("DataMatrix 8 × 32 retangular, módulo 3")
        << QByteArray("^XA^FO10,10^BXN,3,200,32,8,,,2^FDCaixa 0042^FS^XZ") << QRect(10, 10, 96, 24) << 0;
    // Aztec full range of L layers: 15 + 4L modules and two reference grid lines every 16
    QTest::newRow("Aztec 19 camadas, módulo 3: 95 módulos")
        << QByteArray("^XA^FO10,10^BON,3,N,219^FDPESAGEM 42^FS^XZ") << QRect(10, 10, 95 * 3, 95 * 3) << 3;
    QTest::newRow("Aztec compacto de 2 camadas, módulo 4: 19 módulos")
        << QByteArray("^XA^FO10,10^BON,4,N,102^FDPESAGEM^FS^XZ") << QRect(10, 10, 19 * 4, 19 * 4) << 4;
    QTest::newRow("QR 10 pontos abaixo da origem")
        << QByteArray("^XA^FO100,100^BQN,2,4^FDQA,TESTE^FS^XZ") << QRect(100, 110, 21 * 4, 21 * 4) << 0;
    // (the guard bars reach 6.5 modules below the others, as on the reference renderings)
    QTest::newRow("EAN-13 sem texto: barras na origem, guardas descem")
        << QByteArray("^XA^BY2^FO100,100^BEN,100,N,N^FD123456789012^FS^XZ") << QRect(100, 100, 95 * 2, 100 + 13) << 0;
    QTest::newRow("EAN-13 girado (R): barras na origem, guardas para a esquerda")
        << QByteArray("^XA^BY2^FO100,100^BER,100,N,Y^FD123456789012^FS^XZ") << QRect(100 - 13, 100, 100 + 13, 95 * 2) << 0;
}

void TesteRenderizadorZpl::medidas()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QRect, caixa);
    QFETCH(int, folga);
    const zpl::Etiqueta e = Uma(zpl);
    const QRect r = Envoltorio(e.imagem);
    const bool perto = std::abs(r.left() - caixa.left()) <= folga && std::abs(r.top() - caixa.top()) <= folga &&
                       std::abs(r.right() - caixa.right()) <= folga && std::abs(r.bottom() - caixa.bottom()) <= folga;
    QVERIFY2(perto, qPrintable(QStringLiteral("tinta em %1,%2 %3×%4; esperado %5,%6 %7×%8")
                                   .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                   .arg(caixa.x()).arg(caixa.y()).arg(caixa.width()).arg(caixa.height())));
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

// Every barcode drawn must read back, with a real decoder, as what the ZPL II guide says the
// printer encodes for its field data: the expected reading is worked out here from the data by
// the guide's rules (LidoCode128, LidoEan13, …), never taken from the renderer. Rows with a file
// are public sample labels; their fields' data are written here and must be in the file.
void TesteRenderizadorZpl::codigosLidos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QStringList>("esperados");
    auto campo = [](const char* nome, const QByteArray& comandos, const QByteArray& fd, const QString& esperado) {
        QTest::newRow(nome) << QByteArray("^XA" + comandos + "^FD" + fd + "^FS^XZ") << QStringList{esperado};
    };
    campo("Code 128 sem código de início: subconjunto B", "^BY2^FO50,50^BCN,100,Y", "CAIXA 000123", LidoCode128("CAIXA 000123"));
    campo("Code 128 só dígitos, sem início", "^BY2^FO50,50^BCN,100,Y", "12345678", LidoCode128("12345678"));
    campo("Code 128 trocando subconjuntos", "^BY3^FO50,50^BCN,100,Y,N,N", ">;382436>6CODE128>752375152", LidoCode128(">;382436>6CODE128>752375152"));
    campo("Code 128 subconjunto A: pares de dígitos", "^BY2^FO50,50^BCN,100,Y,N,N", ">9333435>6xyz", LidoCode128(">9333435>6xyz"));
    campo("Code 128 C: não dígito primeiro é pulado, segundo anula o par", "^BY2^FO50,50^BCN,100,Y,N,N", ">;12D345X6>6ok", LidoCode128(">;12D345X6>6ok"));
    campo("Code 128 C: dígito sem par antes da troca", "^BY2^FO50,50^BCN,100,Y,N,N", ">;1234567>6AB", LidoCode128(">;1234567>6AB"));
    // every symbol value 00–99 once, as subset C pairs, and every character of subset B that field
    // data can hold (a quarter a label, at ^BY2: the whole would not fit the label's width)
    for (int inicio = 0; inicio < 100; inicio += 25) {
        QByteArray pares = ">;";
        for (int v = inicio; v < inicio + 25; ++v)
            pares += QByteArray::number(v).rightJustified(2, '0');
        QTest::newRow(qPrintable(QStringLiteral("Code 128 C: pares %1 a %2").arg(inicio).arg(inicio + 24)))
            << QByteArray("^XA^BY2^FO20,50^BCN,100,N,N,N^FD" + pares + "^FS^XZ") << QStringList{LidoCode128(pares)};
    }
    const QByteArray sinais = "!\"#$%&'()*+,-./0123456789:;<=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]_`abcdefghijklmnopqrstuvwxyz{|}";
    for (qsizetype i = 0; i < sinais.size(); i += 23) {
        const QByteArray parte = sinais.mid(i, 23);
        QTest::newRow(qPrintable(QStringLiteral("Code 128 B: %1").arg(QString::fromLatin1(parte))))
            << QByteArray("^XA^BY2^FO20,50^BCN,100,N,N,N^FD" + parte + "^FS^XZ") << QStringList{LidoCode128(parte)};
    }
    campo("Code 128 >< >0 >= em B", "^BY2^FO50,50^BCN,100,Y,N,N", "A><B>0C>=D", LidoCode128("A><B>0C>=D"));
    campo("GS1-128 (01)(3102)(11)(10)", "^BY2^FO30,50^BCN,120,Y,N,N", ">;>8010789123456789031020012501126011510>6LOTE7",
          LidoCode128(">;>8010789123456789031020012501126011510>6LOTE7"));
    campo("GS1-128 com FNC1 no meio", "^BY2^FO30,50^BCN,120,Y", ">;>80107891234567895>810ABC>83102001250",
          LidoCode128(">;>80107891234567895>810ABC>83102001250"));
    campo("Code 128 girado", "^BY2^FO100,100^BCR,100,Y", "PESAGEM-42", LidoCode128("PESAGEM-42"));
    campo("Code 128 ^FT de cabeça para baixo", "^BY2^FT500,500^BCI,100,N", "12345678", LidoCode128("12345678"));
    QTest::newRow("Code 128 com ^FH") << QByteArray("^XA^BY2^FO50,50^BCN,100,Y^FH^FD_41_42-1^FS^XZ") << QStringList{LidoCode128("AB-1")};
    campo("EAN-13", "^BY3^FO100,100^BEN,100,Y,N", "789123456789", LidoEan13("789123456789"));
    campo("EAN-13 com o texto acima", "^BY3^FO100,100^BEN,100,Y,Y", "789123456789", LidoEan13("789123456789"));
    campo("EAN-13 de cabeça para baixo", "^BY3^FO200,200^BEI,100,Y,N", "789123456789", LidoEan13("789123456789"));
    campo("QR", "^FO100,100^BQN,2,6", "QA,Pesagem 42 kg", QStringLiteral("QR-Code:Pesagem 42 kg"));
    campo("Code 39", "^BY2^FO50,50^B3N,N,100,Y", "LOTE-7", QStringLiteral("CODE-39:LOTE-7"));
    campo("2 de 5 intercalado", "^BY3^FO50,50^B2N,100,Y", "12345678", QStringLiteral("I2/5:12345678"));
    campo("DataMatrix", "^FO50,50^BXN,6,200", "Caixa 0042", LidoDataMatrix("Caixa 0042"));
    campo("DataMatrix 20 × 20 pedido", "^FO50,50^BXN,6,200,20,20", "Caixa 0042", LidoDataMatrix("Caixa 0042"));
    campo("DataMatrix GS1 com _1", "^FO50,50^BXN,6,200,,,,_", "_10107891234567895_110LOTE7_13102001250",
          LidoDataMatrix("_10107891234567895_110LOTE7_13102001250", '_'));

    // the public samples: every barcode a decoder reads on the reference reads here too; each
    // field by the start of its data in the file, and its kind: C Code 128 (no mode), A Code 128 in automatic mode
    // (the data as they are), E EAN-13, 3 Code 39, 2 interleaved 2 of 5, X Data Matrix, x Data
    // Matrix with '_' as escape. (01's MaxiCode and 07's Aztec have no decoder here; 04's Code 128
    // runs past the label's edge and 07's lies under a text, on the reference as here.)
    struct Amostra {
        const char* arquivo;
        QList<QPair<char, QByteArray>> campos;
    };
    const QList<Amostra> amostras = {
        {"01-ups-standard-maxicode.zpl", {{'A', "4210405000"}, {'A', "1Z680RA4DL08720000"}}},
        {"02-usps-priority-gs1-datamatrix.zpl", {{'C', ">;>842098028>89205590303190000000000"}, {'x', "_142098028_19205590303196500000000"}}},
        {"04-amazon-carton-fieldblock.zpl", {{'3', "1AAAAAAA"}}},
        {"05-glscz-gfa-z64-lt.zpl", {{'2', ">;903844384574"}}},
        {"09-glsdk-return-reverse.zpl",
         {{'2', "063070246563"},
          {'X', "ADK0063DK00262080000075208a15e1qVYOD3VO5SBBd"},
          {'X', "A|Ingrid Tester|Per frediks allee 21|Copenhagen"}}},
        {"12-ean13-rotations.zpl", {{'E', "123456789012"}, {'E', "5901234123457"}, {'E', "978020137934"}, {'E', "590123412398"}}},
        {"14-code128-subset-switch.zpl", {{'C', ">;382436>6CODE128>752375152"}}},
    };
    for (const Amostra& a : amostras) {
        const QByteArray zpl = Arquivo(QDir(kAmostras).filePath(QString::fromLatin1(a.arquivo)));
        if (zpl.isEmpty())
            continue;
        QStringList esperados;
        for (const auto& [tipo, inicio] : a.campos) {
            // the field's data in full, as the file has them (up to the next command)
            qsizetype i = zpl.indexOf("^FD" + inicio);
            if (i < 0)
                i = zpl.indexOf("^FV" + inicio);
            if (i < 0) {
                esperados << QStringLiteral("(campo %1 não está no arquivo)").arg(QString::fromLatin1(inicio));
                continue;
            }
            const qsizetype fim = zpl.indexOf('^', i + 3);
            const QByteArray fd = zpl.mid(i + 3, fim < 0 ? -1 : fim - i - 3);
            QByteArray digitos;
            for (const char c : fd)
                if (std::isdigit(static_cast<unsigned char>(c)))
                    digitos += c;
            switch (tipo) {
            case 'C': esperados << LidoCode128(fd); break;
            case 'A': esperados << QStringLiteral("CODE-128:") + QString::fromLatin1(fd); break;
            case 'E': esperados << LidoEan13(fd); break;
            case '3': esperados << QStringLiteral("CODE-39:") + QString::fromLatin1(fd); break;
            // only digits, a leading zero when their count is odd
            case '2': esperados << QStringLiteral("I2/5:") + QString::fromLatin1(digitos.size() % 2 ? '0' + digitos : digitos); break;
            case 'X': esperados << LidoDataMatrix(fd); break;
            case 'x': esperados << LidoDataMatrix(fd, '_'); break;
            }
        }
        QTest::newRow(a.arquivo) << zpl << esperados;
    }
}

void TesteRenderizadorZpl::codigosLidos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QStringList, esperados);
    const bool dmtx = std::any_of(esperados.begin(), esperados.end(), [](const QString& e) { return e.startsWith(QStringLiteral("DataMatrix:")); });
    const bool zbar = std::any_of(esperados.begin(), esperados.end(), [](const QString& e) { return !e.startsWith(QStringLiteral("DataMatrix:")); });
    for (const auto& [preciso, programa] : {std::pair{zbar, QStringLiteral("zbarimg")}, std::pair{dmtx, QStringLiteral("dmtxread")}})
        if (preciso && QStandardPaths::findExecutable(programa).isEmpty())
            QSKIP(qPrintable(programa + QStringLiteral(" não instalado (zbar-tools, dmtx-utils)")));
    zpl::Renderizador r(8, QSize(813, 1626));
    const zpl::Resultado res = r.renderiza(zpl);
    QVERIFY(!res.etiquetas.isEmpty());
    const zpl::Etiqueta& e = res.etiquetas.first();
    QStringList lidos;
    if (zbar)
        lidos << Zbar(e.imagem);
    if (dmtx)
        for (const QString& l : Decodifica(e.imagem, QStringLiteral("dmtxread"), {QStringLiteral("-n"), QStringLiteral("-m"), QStringLiteral("20000")}))
            lidos << QStringLiteral("DataMatrix:") + l;
    lidos.removeDuplicates();  // zbarimg reports a symbol drawn twice once; dmtxread twice
    esperados.removeDuplicates();
    lidos.sort();
    esperados.sort();
    QCOMPARE(lidos, esperados);
    // what the renderer says it encoded is what a reader reads (FNC1 aside, which dmtxread drops)
    for (const zpl::CodigoBarras& c : e.codigos) {
        QString dados = QString::fromLatin1(c.dados);
        if (c.comando == QStringLiteral("BX"))
            dados.remove(QChar(0x1d));
        const bool lido = std::any_of(lidos.begin(), lidos.end(), [&](const QString& l) { return l.section(QLatin1Char(':'), 1) == dados; });
        if (lidos.size() == e.codigos.size())
            QVERIFY2(lido, qPrintable(QStringLiteral("^%1 diz ter codificado %2, que nenhum leitor leu").arg(c.comando, dados)));
    }
}

void TesteRenderizadorZpl::amostras_data()
{
    QTest::addColumn<QString>("arquivo");
    // the share of differing pixels allowed (a coarse bound; marcas() holds each sample to its mark)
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
    zpl::Renderizador r(8, QSize(813, 1626), QSize(813, 1626));  // a printer loaded with 4 × 8 in labels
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

// The eight samples with reference renderings against the mark of another open-source renderer
// (its own renderings of the same files, measured the same way): a table of both, and a failure
// where ours falls more than half a point behind. Where compare.py runs (python3-pil and
// python3-numpy), it measures each rendering too and must give the same figure.
void TesteRenderizadorZpl::marcas()
{
    const QList<QPair<QString, double>> marcas = {{QStringLiteral("01"), 21.29}, {QStringLiteral("02"), 1.13}, {QStringLiteral("04"), 0.68},
                                                  {QStringLiteral("05"), 0.37},  {QStringLiteral("07"), 2.72}, {QStringLiteral("09"), 1.12},
                                                  {QStringLiteral("12"), 0.42},  {QStringLiteral("14"), 0.10}};
    const QDir dir(kAmostras);
    if (dir.entryList({QStringLiteral("*.zpl")}).isEmpty())
        QSKIP("amostras ZPL públicas não encontradas");
    const QString comparador = dir.filePath(QStringLiteral("compare.py"));
    QTemporaryDir tmp;
    QStringList atras;
    qInfo("amostra   nossa   marca   compare.py");
    for (const auto& [numero, marca] : marcas) {
        const QStringList arquivos = dir.entryList({numero + QStringLiteral("-*.zpl")}, QDir::Files);
        QCOMPARE(arquivos.size(), 1);
        const QString base = QFileInfo(arquivos.first()).completeBaseName();
        zpl::Renderizador r(8, QSize(813, 1626), QSize(813, 1626));  // a printer loaded with 4 × 8 in labels
        const zpl::Resultado res = r.renderiza(Arquivo(dir.filePath(arquivos.first())));
        QVERIFY(!res.etiquetas.isEmpty());
        const QString referencia = dir.filePath(QStringLiteral("reference/%1.png").arg(base));
        const double nossa = zpl::DiferencaPercentual(QImage(referencia), res.etiquetas.first().imagem);
        QString medidaPython = QStringLiteral("-");
        const QString png = tmp.filePath(base + QStringLiteral(".png"));
        QProcess p;
        if (res.etiquetas.first().imagem.save(png)) {
            p.start(comparador, {referencia, png});
            if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                medidaPython = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
        }
        qInfo("%-9s %5.2f   %5.2f   %s", qPrintable(numero), nossa, marca, qPrintable(medidaPython));
        if (medidaPython != QStringLiteral("-"))
            QCOMPARE(QString::number(nossa, 'f', 2), medidaPython);
        if (nossa > marca + 0.5)
            atras << QStringLiteral("%1 (%2 > %3 + 0,5)").arg(numero).arg(nossa, 0, 'f', 2).arg(marca, 0, 'f', 2);
    }
    QVERIFY2(atras.isEmpty(), qPrintable(QStringLiteral("atrás da marca: ") + atras.join(QStringLiteral(", "))));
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
