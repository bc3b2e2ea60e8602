#include "RenderizadorZpl.h"

#include "Codigo128.h"
#include "GraficosZpl.h"

#include <QCoreApplication>
#include <QBitArray>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace zpl {

namespace {

constexpr char kGS = '\x1d';  // FNC1 inside GS1 data, as readers report it

// ---------------------------------------------------------------------------------------------
// Commands as they come in the stream

struct Comando {
    char prefixo = '^';
    QByteArray codigo;     // upper case, "FO", "A" (font), "GF"
    QByteArray parametros; // text up to the next command, line ends removed
    qsizetype posicao = 0;
};

// Whole-field data commands run to the next '^'; the rest also stop at '~'.
bool DadosAteCircunflexo(const QByteArray& codigo) { return codigo == "FD" || codigo == "FV" || codigo == "FX"; }

QList<Comando> Divide(const QByteArray& doc)
{
    QList<Comando> comandos;
    const qsizetype n = doc.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = doc[i];
        if (c != '^' && c != '~') {
            ++i;
            continue;
        }
        Comando cmd;
        cmd.prefixo = c;
        cmd.posicao = i;
        ++i;
        if (i >= n)
            break;
        if (!std::isalnum(static_cast<unsigned char>(doc[i])) && doc[i] != '@')
            continue;  // a stray prefix ("^^FS"): the next one starts the command
        if (c == '^' && (doc[i] == 'A' || doc[i] == 'a')) {
            cmd.codigo = "A";  // ^A<font>: the font name is the first parameter
            ++i;
        } else {
            const qsizetype fim = std::min(n, i + 2);
            cmd.codigo = doc.mid(i, fim - i).toUpper();
            i = fim;
        }
        qsizetype j = i;
        const bool soCircunflexo = DadosAteCircunflexo(cmd.codigo);
        while (j < n && doc[j] != '^' && (soCircunflexo || doc[j] != '~'))
            ++j;
        QByteArray p = doc.mid(i, j - i);
        p.replace('\r', QByteArray()).replace('\n', QByteArray());
        cmd.parametros = p;
        comandos << cmd;
        i = j;
    }
    return comandos;
}

QList<QByteArray> Parametros(const QByteArray& texto) { return texto.split(','); }

std::optional<double> Numero(const QList<QByteArray>& p, int i)
{
    if (i >= p.size())
        return std::nullopt;
    // the number that leads the parameter: "600 // comment" is 600, as the printer reads it
    const QByteArray t = p[i].trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == '-' || t[n] == '+'))
        ++n;
    qsizetype digitos = 0;
    while (n < t.size() && std::isdigit(static_cast<unsigned char>(t[n]))) {
        ++n;
        ++digitos;
    }
    if (n < t.size() && t[n] == '.') {
        ++n;
        while (n < t.size() && std::isdigit(static_cast<unsigned char>(t[n]))) {
            ++n;
            ++digitos;
        }
    }
    if (digitos == 0)
        return std::nullopt;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int Inteiro(const QList<QByteArray>& p, int i, int padrao, int minimo = -Renderizador::kMaiorLado, int maximo = Renderizador::kMaiorLado)
{
    const auto v = Numero(p, i);
    if (!v)
        return padrao;
    return int(std::clamp(std::lround(*v), long(minimo), long(maximo)));
}

char Letra(const QList<QByteArray>& p, int i, char padrao)
{
    if (i >= p.size())
        return padrao;
    const QByteArray t = p[i].trimmed().toUpper();
    return t.isEmpty() ? padrao : t[0];
}

// Upper case of a byte of any value (std::toupper wants a non-negative one).
char Maiuscula(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

int Angulo(char orientacao)
{
    switch (orientacao) {
    case 'R': return 90;
    case 'I': return 180;
    case 'B': return 270;
    default: return 0;
    }
}

bool Orientacao(char c) { return c == 'N' || c == 'R' || c == 'I' || c == 'B'; }

// ---------------------------------------------------------------------------------------------
// Barcodes through libzint: only the modules are taken from it; sizes are the printer's.

struct Modulos {
    int linhas = 0;
    int colunas = 0;
    QList<QBitArray> grade;
    QString erro;
    bool ok() const { return erro.isEmpty() && linhas > 0 && colunas > 0; }
};

Modulos Codifica(int simbologia, const QByteArray& dados, int modoEntrada = DATA_MODE, int opcao1 = -1, int opcao2 = 0, int opcao3 = 0)
{
    Modulos m;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) {
        m.erro = QCoreApplication::translate("RenderizadorZpl", "sem memória");
        return m;
    }
    s->symbology = simbologia;
    s->input_mode = modoEntrada;
    s->option_1 = opcao1;
    s->option_2 = opcao2;
    s->option_3 = opcao3;
    const int r = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()));
    if (r >= ZINT_ERROR) {
        m.erro = QString::fromLatin1(s->errtxt);
        return m;
    }
    m.linhas = std::min(s->rows, 200);
    m.colunas = std::min(s->width, 144 * 8);
    for (int y = 0; y < m.linhas; ++y) {
        QBitArray linha(m.colunas);
        for (int x = 0; x < m.colunas; ++x)
            linha.setBit(x, (s->encoded_data[y][x >> 3] >> (x & 7)) & 1);
        m.grade << linha;
    }
    return m;
}

// libzint's number for a Data Matrix of `linhas` × `colunas` modules; 0 (the smallest that holds
// the data) when the size is not one of the symbol's.
int TamanhoDataMatrix(int linhas, int colunas, bool retangular)
{
    static const int quadrados[] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    static const std::pair<int, int> retangulos[] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
    if (linhas <= 0 && colunas <= 0)
        return 0;
    if (!retangular) {
        const int lado = std::max(linhas, colunas);
        for (int i = 0; i < int(std::size(quadrados)); ++i)
            if (quadrados[i] == lado)
                return i + 1;
        return 0;
    }
    for (int i = 0; i < int(std::size(retangulos)); ++i)
        if (retangulos[i].first == linhas && retangulos[i].second == colunas)
            return 25 + i;
    return 0;
}

// GS1 element strings written with FNC1 separators ("01…3102…") in the bracketed form libzint
// takes ("[01]…[3102]…"). Lengths of the identifiers and of the fixed-length fields follow the
// GS1 tables by their first two digits.
// `lido` gets the same data as a reader reports it: FNC1 (GS) only after a variable-length field
// that is not the last.
QByteArray Gs1ComColchetes(const QByteArray& bruto, QByteArray* lido = nullptr)
{
    auto tamanhoAi = [](const QByteArray& d2) {
        static const QList<QByteArray> tres = {"23", "24", "25", "40", "41", "42", "71"};
        static const QList<QByteArray> quatro = {"31", "32", "33", "34", "35", "36", "39", "43", "70", "72", "80", "81", "82"};
        if (tres.contains(d2))
            return 3;
        if (quatro.contains(d2))
            return 4;
        return 2;
    };
    auto tamanhoFixo = [](const QByteArray& d2) -> int {
        static const QHash<QByteArray, int> fixos = {{"00", 18}, {"01", 14}, {"02", 14}, {"03", 14}, {"04", 16}, {"11", 6},
                                                     {"12", 6},  {"13", 6},  {"14", 6},  {"15", 6},  {"16", 6},  {"17", 6},
                                                     {"18", 6},  {"19", 6},  {"20", 2},  {"31", 6},  {"32", 6},  {"33", 6},
                                                     {"34", 6},  {"35", 6},  {"36", 6},  {"41", 13}};
        return fixos.value(d2, -1);
    };
    QByteArray saida;
    bool separaAnterior = false;
    qsizetype i = 0;
    while (i < bruto.size()) {
        if (bruto[i] == kGS) {
            ++i;
            continue;
        }
        const QByteArray d2 = bruto.mid(i, 2);
        const int nAi = tamanhoAi(d2);
        saida += '[' + bruto.mid(i, nAi) + ']';
        i += nAi;
        const int fixo = tamanhoFixo(d2);
        qsizetype fim = fixo >= 0 ? std::min(bruto.size(), i + fixo) : bruto.indexOf(kGS, i);
        if (fim < 0)
            fim = bruto.size();
        saida += bruto.mid(i, fim - i);
        if (lido) {
            if (!lido->isEmpty() && !lido->endsWith(kGS) && separaAnterior)
                *lido += kGS;
            *lido += bruto.mid(i - nAi, fim - i + nAi);
        }
        separaAnterior = fixo < 0;
        i = fim;
    }
    return saida;
}

// ---------------------------------------------------------------------------------------------
// Fonts

struct Fonte {
    char nome = '0';
    int altura = 0;  // 0: the font's own
    int largura = 0;
};

QString FamiliaEscalavel()
{
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"));
        const QStringList f = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return f.isEmpty() ? QStringLiteral("DejaVu Sans") : f.first();
    }();
    return familia;
}

// The outline of a character of the scalable face at kTamanhoGlifo pixels, its baseline at y = 0,
// and its advance; kept per thread, as the faces never change.
constexpr double kTamanhoGlifo = 100;
struct Glifo {
    QPainterPath caminho;
    double avanco = 0;
};

const Glifo& GlifoEscalavel(QChar c)
{
    thread_local QHash<QChar, Glifo> glifos;
    auto it = glifos.find(c);
    if (it == glifos.end()) {
        if (glifos.size() >= 2048)
            glifos.clear();  // a document of many scripts does not make it grow without end
        QFont fonte(FamiliaEscalavel());
        fonte.setPixelSize(int(kTamanhoGlifo));
        fonte.setBold(true);
        Glifo g;
        g.caminho.addText(QPointF(0, 0), fonte, QString(c));
        g.avanco = QFontMetricsF(fonte).horizontalAdvance(c);
        it = glifos.insert(c, g);
    }
    return *it;
}

// Font 0 against the face drawn here, measured on the reference renderings: its capitals a little
// wider, its small letters, digits and parentheses narrower, its hyphen almost three times as wide,
// its other signs wider.
double FatorFonte0(QChar c)
{
    if (c == QLatin1Char('-'))
        return 2.8;
    if (c.isSpace())
        return 1.0;
    if (c.isDigit())
        return 0.97;
    if (c.isUpper())
        return 1.03;
    if (c.isLower())
        return 0.97;
    if (c == QLatin1Char('(') || c == QLatin1Char(')'))
        return 0.9;
    return 1.1;
}

// A monospaced face for the bitmap fonts' fixed cells and the barcodes' interpretation lines.
QString FamiliaMonoespacada()
{
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList f = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return f.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : f.first();
    }();
    return familia;
}

// Height of the digits of the monospaced face, as a share of its pixel size.
constexpr double kAlturaDigitoMono = 0.729;

// A barcode's interpretation line: digits `altura` dots tall, the top of the digits at y = 0 and
// the line starting at x = 0; `largura` gets its advance.
QPainterPath LinhaInterpretacao(const QString& texto, double altura, double& largura)
{
    QFont fonte(FamiliaMonoespacada());
    fonte.setPixelSize(std::max(1, int(std::lround(altura / kAlturaDigitoMono))));
    const QFontMetricsF m(fonte);
    const double escala = altura / (kAlturaDigitoMono * fonte.pixelSize());
    QPainterPath p;
    p.addText(QPointF(0, 0), fonte, texto);
    QTransform t;
    t.scale(escala, escala);
    t.translate(0, altura / escala);
    largura = m.horizontalAdvance(texto) * escala;
    QPainterPath saida = t.map(p);
    saida.setFillRule(Qt::WindingFill);
    return saida;
}

// The internal name of the graphic symbol font of ^GS.
constexpr char kFonteSimbolos = '\x01';

// The printer's bitmap fonts A–H and the symbol font, at 8 dots/mm: each character a fixed cell
// (height × width in dots), the baseline's distance from the cell's top, and the gap between cells.
struct MatrizBitmap {
    int altura = 0, largura = 0, base = 0, espaco = 0;
    bool valida() const { return altura > 0; }
};

MatrizBitmap Matriz(char nome)
{
    switch (nome) {
    case 'A': return {9, 5, 7, 1};
    case 'B': return {11, 7, 11, 2};
    case 'C':
    case 'D': return {18, 10, 14, 2};
    case 'E': return {28, 15, 23, 5};
    case 'F': return {26, 13, 21, 3};
    case 'G': return {60, 40, 48, 8};
    case 'H': return {21, 13, 21, 6};
    case kFonteSimbolos: return {24, 24, 24, 0};
    default: return {};
    }
}

// The cell as width × height.
QSize MatrizFonte(char nome)
{
    const MatrizBitmap m = Matriz(nome);
    return m.valida() ? QSize(m.largura, m.altura) : QSize();
}

// ---------------------------------------------------------------------------------------------
// The field being built between ^FO/^FT and ^FS

enum class Tipo { Nenhum, Texto, Codigo, Caixa, Circulo, Elipse, Diagonal, Grafico };

struct Campo {
    bool temOrigem = false;
    bool tipografico = false;  // ^FT
    bool alinhadoDireita = false;  // ^FO/^FT third parameter 1: the origin is the right edge
    QPointF origem;
    Tipo tipo = Tipo::Nenhum;
    char orientacao = 0;  // 0: the ^FW default
    std::optional<Fonte> fonte;
    bool hex = false;
    char indicadorHex = '_';
    bool reverso = false;
    // ^FB
    bool bloco = false;
    int larguraBloco = 0, linhasBloco = 1, espacoLinhas = 0;
    char justificacao = 'L';
    // barcode
    QByteArray comandoCodigo;
    QList<QByteArray> paramCodigo;
    // graphics commands
    QList<QByteArray> paramDesenho;
    QImage grafico;
    int ampliacaoX = 1, ampliacaoY = 1;
    bool temDados = false;
    QByteArray dados;
};

class Formato {
public:
    Formato(Renderizador& r, Resultado& res, QHash<QString, QImage>& graficos) : r_(r), res_(res), graficos_(graficos) {}

    void executa(const Comando& c);
    void termina();

private:
    void log(const Comando& c, const QString& texto) { res_.log << QStringLiteral("%1%2 (byte %3): %4").arg(QChar::fromLatin1(c.prefixo), QString::fromLatin1(c.codigo)).arg(c.posicao).arg(texto); }
    void comeca();
    void fechaCampo();
    void guardaGrafico(const Comando& c, const QByteArray& nomeDado, int primeiro);
    QPainter& pintor();
    QString texto(const QByteArray& bruto) const;
    QByteArray dadosDoCampo() const;
    QTransform posicao(QSizeF tamanho, QPointF ancora, char orientacao) const;
    void desenha(const QPainterPath& caminho, QSizeF tamanho, QPointF ancora, char orientacao);
    void desenhaImagem(const QImage& img, QSizeF tamanho, char orientacao);
    void desenhaTexto();
    void desenhaCodigo();
    void desenhaForma();
    QPainterPath caminhoTexto(const QString& t, const Fonte& f, double& largura, double& ascendente) const;
    Fonte fonteEfetiva() const;
    char orientacaoEfetiva(char propria) const { return Orientacao(propria) ? propria : fw_; }
    QPointF posicaoCampo(const QList<QByteArray>& p) const;

    Renderizador& r_;
    Resultado& res_;
    QHash<QString, QImage>& graficos_;

    // document-wide settings (they hold from one format to the next, as on the printer)
    QPointF lh_;
    int lt_ = 0, ls_ = 0;
    int pw_ = 0, ll_ = 0;
    Fonte cf_{'0', 0, 0};
    int byModulo = 2;
    double byRazao = 3.0;
    int byAltura = 10;
    char fw_ = 'N';
    bool utf8_ = false;
    bool lr_ = false;
    bool po180_ = false, pmEspelho_ = false;
    bool midiaContinua_ = false;  // ^MNN or ^MNV
    QHash<char, char> aliasFonte_;

    // this format
    bool aberto_ = false;
    bool desenhou_ = false;
    int copias_ = 1;
    QImage imagem_;
    std::unique_ptr<QPainter> pintor_;
    QList<CodigoBarras> codigos_;
    Campo campo_;
};

void Formato::comeca()
{
    aberto_ = true;
    desenhou_ = false;
    copias_ = 1;
    codigos_.clear();
    campo_ = Campo();
    pintor_.reset();
    imagem_ = QImage();
}

QPainter& Formato::pintor()
{
    if (!pintor_) {
        // with the stock known, a label with no ^PW is as wide as the stock; on media with gaps or
        // marks the printer prints to the next gap whatever ^LL says (a longer ^LL runs over it)
        const QSize midia = r_.midia().isValid() ? r_.midia() : QSize();
        const int w = std::clamp(pw_ > 0 ? pw_ : midia.isValid() ? midia.width() : r_.tamanhoPadrao().width(), 1, Renderizador::kMaiorLado);
        int h = ll_ > 0 ? ll_ : midia.isValid() ? midia.height() : r_.tamanhoPadrao().height();
        if (midia.isValid() && !midiaContinua_)
            h = std::max(h, midia.height());
        h = std::clamp(h, 1, Renderizador::kMaiorLado);
        imagem_ = QImage(w, h, QImage::Format_RGB32);
        imagem_.fill(Qt::white);
        pintor_ = std::make_unique<QPainter>(&imagem_);
        pintor_->setRenderHint(QPainter::Antialiasing, false);
        pintor_->setPen(Qt::NoPen);
    }
    return *pintor_;
}

void Formato::termina()
{
    if (!aberto_)
        return;
    fechaCampo();
    aberto_ = false;
    if (!desenhou_ && !pintor_)
        return;  // a set-up format: settings only, nothing to print
    pintor();
    pintor_.reset();
    // black and white only: one channel is the grey (several times faster than convertToFormat)
    // (the size read once: QImage::width() in the inner loop cost as much as the copy)
    QImage img(imagem_.size(), QImage::Format_Grayscale8);
    const int largura = img.width(), altura = img.height();
    for (int y = 0; y < altura; ++y) {
        const auto* origem = reinterpret_cast<const QRgb*>(imagem_.constScanLine(y));
        uchar* destino = img.scanLine(y);
        for (int x = 0; x < largura; ++x)
            destino[x] = uchar(qBlue(origem[x]));
    }
    if (po180_)
        img = img.mirrored(true, true);
    if (pmEspelho_)
        img = img.mirrored(true, false);
    res_.etiquetas << Etiqueta{img, copias_, codigos_};
    imagem_ = QImage();
}

QString Formato::texto(const QByteArray& bruto) const { return utf8_ ? QString::fromUtf8(bruto) : QString::fromLatin1(bruto); }

QByteArray Formato::dadosDoCampo() const
{
    if (!campo_.hex)
        return campo_.dados;
    QByteArray saida;
    const QByteArray& d = campo_.dados;
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d[i] == campo_.indicadorHex && i + 2 < d.size() && ValorHex(d[i + 1]) >= 0 && ValorHex(d[i + 2]) >= 0) {
            saida += char((ValorHex(d[i + 1]) << 4) | ValorHex(d[i + 2]));
            i += 2;
        } else {
            saida += d[i];
        }
    }
    return saida;
}

QPointF Formato::posicaoCampo(const QList<QByteArray>& p) const
{
    return QPointF(Inteiro(p, 0, 0) + lh_.x() - ls_, Inteiro(p, 1, 0) + lh_.y() + lt_);
}

// The smallest height and width of the scalable font, in dots.
constexpr int kMenorEscalavel = 10;

Fonte Formato::fonteEfetiva() const
{
    Fonte f = campo_.fonte.value_or(cf_);
    if (aliasFonte_.contains(f.nome))
        f.nome = aliasFonte_.value(f.nome);
    const QSize matriz = MatrizFonte(f.nome);
    const double escala = r_.dpmm() / 8.0;
    if (matriz.isValid()) {
        const int hb = std::max(1, int(std::lround(matriz.height() * escala)));
        const int wb = std::max(1, int(std::lround(matriz.width() * escala)));
        // bitmap fonts grow in whole multiples of their matrix
        const int mh = f.altura > 0 ? std::max(1, int(std::lround(double(f.altura) / hb))) : 0;
        const int mw = f.largura > 0 ? std::max(1, int(std::lround(double(f.largura) / wb))) : 0;
        const int mhFinal = mh ? mh : (mw ? mw : 1);
        const int mwFinal = mw ? mw : mhFinal;
        f.altura = hb * mhFinal;
        f.largura = wb * mwFinal;
    } else {
        f.nome = '0';
        if (f.altura <= 0 && f.largura <= 0 && !MatrizFonte(cf_.nome).isValid()) {
            // a scalable font named without a size (^A@N,,,E:ARIAL.TTF) takes the size of ^CF
            f.altura = cf_.altura;
            f.largura = cf_.largura;
        }
        // the printer's scalable font is 10 dots or more each way: a smaller size asked is drawn at 10
        if (f.altura > 0)
            f.altura = std::max(f.altura, kMenorEscalavel);
        if (f.largura > 0)
            f.largura = std::max(f.largura, kMenorEscalavel);
        if (f.altura <= 0)
            f.altura = f.largura > 0 ? f.largura : std::max(1, int(std::lround(9 * escala)));
        if (f.largura <= 0)
            f.largura = f.altura;
    }
    f.altura = std::clamp(f.altura, 1, 4000);
    f.largura = std::clamp(f.largura, 1, 4000);
    return f;
}

// The text as a path with its baseline at y = ascendente and its left edge at x = 0.
QPainterPath Formato::caminhoTexto(const QString& t, const Fonte& f, double& largura, double& ascendente) const
{
    const MatrizBitmap matriz = Matriz(f.nome);
    if (matriz.valida()) {
        // a bitmap font: fixed cells, magnified in whole multiples of the cell (fonteEfetiva), the
        // gap magnified with them; the glyphs of a monospaced face, their capitals as tall as
        // the cell's baseline and their advance as wide as the cell
        const double escala = r_.dpmm() / 8.0;
        const double hb = std::max(1L, std::lround(matriz.altura * escala)), wb = std::max(1L, std::lround(matriz.largura * escala));
        const double mh = std::max(1.0, std::round(f.altura / hb)), mw = std::max(1.0, std::round(f.largura / wb));
        const double celula = wb * mw;
        const double passo = celula + std::round(matriz.espaco * escala) * mw;
        ascendente = std::round(matriz.base * escala) * mh;
        QFont fonte(FamiliaMonoespacada());
        fonte.setPixelSize(100);
        const double avanco = QFontMetricsF(fonte).horizontalAdvance(QLatin1Char('M'));
        const double sx = celula / avanco, sy = ascendente / (kAlturaDigitoMono * 100);
        fonte.setLetterSpacing(QFont::AbsoluteSpacing, passo / sx - avanco);
        QString texto = t;
        if (f.nome == kFonteSimbolos) {
            // ^GS: A ®, B ©, C ™, D the UL mark, E the CSA mark
            static const QHash<QChar, QString> simbolos = {{QLatin1Char('A'), QStringLiteral("\u00AE")}, {QLatin1Char('B'), QStringLiteral("\u00A9")},
                                                           {QLatin1Char('C'), QStringLiteral("\u2122")}, {QLatin1Char('D'), QStringLiteral("\u24CA")},
                                                           {QLatin1Char('E'), QStringLiteral("\u24B8")}};
            texto.clear();
            for (const QChar c : t)
                texto += simbolos.value(c.toUpper(), QString(c));
        }
        QPainterPath p;
        p.addText(QPointF(0, 0), fonte, texto);
        QTransform tr;
        tr.translate(0, ascendente);
        tr.scale(sx, sy);
        largura = passo * texto.size();
        QPainterPath saida = tr.map(p);
        saida.setFillRule(Qt::WindingFill);
        return saida;
    }
    // Font 0 is a bold condensed sans: against reference renderings its capitals take about 3/4 of
    // the height, the baseline lies 0.74 of it below the field's top and its digits take about half
    // of the width parameter. Its letters, digits and signs are not in the proportions of the face
    // drawn here: each class of character gets its own share of the advance (measured on the
    // reference renderings of the public samples).

    const double sy = f.altura * 1.03 / kTamanhoGlifo;
    const double sx = f.largura * 0.50 / std::max(1.0, GlifoEscalavel(QLatin1Char('0')).avanco);
    ascendente = f.altura * 0.74;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    double x = 0;
    for (const QChar c : t) {
        const Glifo& g = GlifoEscalavel(c);
        const double fator = FatorFonte0(c);
        if (!g.caminho.isEmpty()) {
            QTransform local;
            local.translate(x, 0);
            if (c.isLetterOrNumber() || c == QLatin1Char('-'))
                local.scale(fator, 1.0);
            p.addPath(local.map(g.caminho));
        }
        x += g.avanco * fator;
    }
    QTransform tr;
    tr.translate(0, ascendente);
    tr.scale(sx, sy);
    largura = x * sx;
    QPainterPath saida = tr.map(p);
    saida.setFillRule(Qt::WindingFill);
    return saida;
}

// Where a field drawn in its own frame (top-left at 0,0, size tamanho) goes on the label: ^FO puts
// the top-left of the turned field at the origin; ^FT puts the anchor (a text's baseline start, a
// barcode's or graphic's bottom-left) there and turns about it.
QTransform Formato::posicao(QSizeF tamanho, QPointF ancora, char orientacao) const
{
    QTransform t;
    if (campo_.tipografico) {
        t.translate(campo_.origem.x(), campo_.origem.y());
        t.rotate(Angulo(orientacao));
        t.translate(-ancora.x() - (campo_.alinhadoDireita ? tamanho.width() : 0), -ancora.y());
    } else {
        QTransform giro;
        giro.rotate(Angulo(orientacao));
        const QRectF caixa = giro.mapRect(QRectF(QPointF(0, 0), tamanho));
        const double x = campo_.alinhadoDireita ? campo_.origem.x() - caixa.width() : campo_.origem.x();
        t.translate(x - caixa.left(), campo_.origem.y() - caixa.top());
        t.rotate(Angulo(orientacao));
    }
    return t;
}

void Formato::desenha(const QPainterPath& caminho, QSizeF tamanho, QPointF ancora, char orientacao)
{
    QPainter& p = pintor();
    p.save();
    p.setTransform(posicao(tamanho, ancora, orientacao));
    if (campo_.reverso || lr_) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillPath(caminho, Qt::white);
    } else {
        p.fillPath(caminho, Qt::black);
    }
    p.restore();
    desenhou_ = true;
}

void Formato::desenhaImagem(const QImage& img, QSizeF tamanho, char orientacao)
{
    const QTransform t = posicao(tamanho, QPointF(0, tamanho.height()), orientacao);
    QImage tinta = img.convertToFormat(QImage::Format_Mono);
    const bool reverso = campo_.reverso || lr_;
    // ink as white on transparent black for the exclusive-or of a reversed field
    tinta.setColorTable(reverso ? QList<QRgb>{qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)} : QList<QRgb>{qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    QPainter& p = pintor();
    p.save();
    p.setTransform(t);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (reverso)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(QRectF(QPointF(0, 0), tamanho), tinta.convertToFormat(QImage::Format_ARGB32));
    p.restore();
    desenhou_ = true;
}

void Formato::desenhaTexto()
{
    const Fonte f = fonteEfetiva();
    const char ori = orientacaoEfetiva(campo_.orientacao);
    const QString t = texto(dadosDoCampo());
    double largura = 0, asc = 0;
    if (!campo_.bloco) {
        const QPainterPath p = caminhoTexto(t, f, largura, asc);
        desenha(p, QSizeF(std::max(1.0, largura), f.altura), QPointF(0, asc), ori);
        return;
    }
    // ^FB: words wrapped in the block's width, "\&" breaks a line
    QStringList linhas;
    // a block wider than what is left of the label ends at the label's edge (its centre moves with it)
    pintor();
    const bool deitado = ori == 'N' || ori == 'I';
    const double resto = deitado ? imagem_.width() - campo_.origem.x() : imagem_.height() - campo_.origem.y();
    const double larguraBloco = std::max(1.0, std::min<double>(campo_.larguraBloco, resto));
    const QStringList paragrafos = t.split(QStringLiteral("\\&"));
    for (const QString& paragrafo : paragrafos) {
        QString linha;
        for (const QString& palavra : paragrafo.split(QLatin1Char(' '))) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            double w = 0, a = 0;
            caminhoTexto(tentativa, f, w, a);
            if (w > larguraBloco && !linha.isEmpty()) {
                linhas << linha;
                linha = palavra;
            } else {
                linha = tentativa;
            }
        }
        linhas << linha;
    }
    const int maximo = std::max(1, campo_.linhasBloco);
    if (linhas.size() > maximo)
        linhas = linhas.mid(0, maximo);
    const double passo = f.altura + campo_.espacoLinhas;
    QPainterPath tudo;
    tudo.setFillRule(Qt::WindingFill);
    for (int i = 0; i < linhas.size(); ++i) {
        double w = 0;
        QPainterPath p = caminhoTexto(linhas[i], f, w, asc);
        double x = 0;
        if (campo_.justificacao == 'C')
            x = (larguraBloco - w) / 2;
        else if (campo_.justificacao == 'R')
            x = larguraBloco - w;
        tudo.addPath(p.translated(x, i * passo));
    }
    const double altura = maximo * passo - campo_.espacoLinhas;
    desenha(tudo, QSizeF(larguraBloco, std::max(1.0, altura)), QPointF(0, asc + (maximo - 1) * passo), ori);
}

void Formato::desenhaForma()
{
    const QList<QByteArray>& p = campo_.paramDesenho;
    QPainterPath caminho;
    QSizeF tamanho;
    if (campo_.tipo == Tipo::Caixa || campo_.tipo == Tipo::Elipse) {
        const int t = Inteiro(p, 2, 1, 1);
        const int w = std::max(Inteiro(p, 0, t, 1), t);
        const int h = std::max(Inteiro(p, 1, t, 1), t);
        const int arredondamento = campo_.tipo == Tipo::Caixa ? Inteiro(p, 4, 0, 0, 8) : 0;
        const QRectF fora(0, 0, w, h);
        const QRectF dentro = fora.adjusted(t, t, -t, -t);
        QPainterPath externo, interno;
        if (campo_.tipo == Tipo::Elipse) {
            externo.addEllipse(fora);
            if (dentro.isValid())
                interno.addEllipse(dentro);
        } else if (arredondamento > 0) {
            const double raio = arredondamento * std::min(w, h) / 16.0;
            externo.addRoundedRect(fora, raio, raio);
            if (dentro.isValid())
                interno.addRoundedRect(dentro, std::max(0.0, raio - t), std::max(0.0, raio - t));
        } else {
            externo.addRect(fora);
            if (dentro.isValid())
                interno.addRect(dentro);
        }
        caminho = interno.isEmpty() ? externo : externo.subtracted(interno);
        tamanho = QSizeF(w, h);
        // a white box (B/W parameter W) clears what lies under it
        if (Letra(p, 3, 'B') == 'W' && !campo_.reverso && !lr_) {
            QTransform tr;
            tr.translate(campo_.origem.x(), campo_.origem.y());
            pintor().fillPath(tr.map(caminho), Qt::white);
            desenhou_ = true;
            return;
        }
    } else if (campo_.tipo == Tipo::Circulo) {
        const int d = Inteiro(p, 0, 3, 3, 4095);
        const int t = std::min(Inteiro(p, 1, 1, 1, 4095), d);
        QPainterPath externo, interno;
        externo.addEllipse(QRectF(0, 0, d, d));
        if (d - 2 * t > 0)
            interno.addEllipse(QRectF(t, t, d - 2 * t, d - 2 * t));
        caminho = interno.isEmpty() ? externo : externo.subtracted(interno);
        tamanho = QSizeF(d, d);
    } else if (campo_.tipo == Tipo::Diagonal) {
        const int t = Inteiro(p, 2, 1, 1);
        const int w = std::max(Inteiro(p, 0, t, 1), t);
        const int h = std::max(Inteiro(p, 1, t, 1), t);
        const bool direita = Letra(p, 4, 'R') == 'R';  // R: leans right (/), L: leans left (\)
        QPolygonF poligono;
        if (direita)
            poligono << QPointF(0, h) << QPointF(t, h) << QPointF(w, 0) << QPointF(w - t, 0);
        else
            poligono << QPointF(0, 0) << QPointF(t, 0) << QPointF(w, h) << QPointF(w - t, h);
        caminho.addPolygon(poligono);
        tamanho = QSizeF(w, h);
    }
    desenha(caminho, tamanho, QPointF(0, tamanho.height()), 'N');
}

void Formato::desenhaCodigo()
{
    const QByteArray cmd = campo_.comandoCodigo;
    const QList<QByteArray>& p = campo_.paramCodigo;
    const char ori = orientacaoEfetiva(Letra(p, 0, 0));
    QByteArray dados = dadosDoCampo();
    QByteArray legivel;  // human-readable line
    bool linhaTexto = false, textoAcima = false;
    int altura = byAltura;
    int modulo = byModulo;
    Modulos m;
    bool largo2 = false;  // two-width code: narrow and wide bars from ^BY's ratio

    if (cmd == "BC") {
        altura = Inteiro(p, 1, byAltura, 1);
        linhaTexto = Letra(p, 2, 'Y') == 'Y';
        textoAcima = Letra(p, 3, 'N') == 'Y';
        const char modo = Letra(p, 5, 'N');
        if (modo == 'A' || modo == 'D') {
            // automatic mode: the shortest encoding; UCC/EAN mode: GS1 data with FNC1 first
            QByteArray limpo;
            bool fnc1 = modo == 'D';
            for (qsizetype i = 0; i < dados.size(); ++i) {
                if (dados[i] == '>' && i + 1 < dados.size() && QByteArrayView("8;:9").contains(dados[i + 1])) {
                    if (dados[++i] == '8') {
                        limpo += kGS;
                        fnc1 = true;
                    }
                    continue;
                }
                limpo += dados[i];
            }
            if (modo == 'D') {
                limpo.replace('(', QByteArray()).replace(')', QByteArray());
                if (!limpo.startsWith(kGS))
                    limpo.prepend(kGS);
            }
            if (fnc1) {
                QByteArray lido;
                const QByteArray gs1 = Gs1ComColchetes(limpo, &lido);
                m = Codifica(BARCODE_GS1_128, gs1, GS1_MODE | GS1NOCHECK_MODE);
                codigos_ << CodigoBarras{QString::fromLatin1(cmd), lido};
                legivel = gs1;
                legivel.replace('[', '(').replace(']', ')');
            } else {
                m = Codifica(BARCODE_CODE128, limpo);
                codigos_ << CodigoBarras{QString::fromLatin1(cmd), limpo};
                legivel = limpo;
            }
        } else {
            // no mode: the symbol values the field data spells, subset B unless a start code says
            const Codigo128 c128 = InterpretaCodigo128(dados);
            m = Modulos();
            m.linhas = 1;
            QBitArray linha;
            bool tinta = true;
            for (const int w : LargurasCodigo128(c128.valores)) {
                linha.resize(linha.size() + w);
                if (tinta)
                    linha.fill(true, linha.size() - w, linha.size());
                tinta = !tinta;
            }
            m.colunas = int(linha.size());
            m.grade << linha;
            codigos_ << CodigoBarras{QString::fromLatin1(cmd), c128.lido};
            legivel = c128.legivel;
        }
    } else if (cmd == "BE") {
        altura = Inteiro(p, 1, byAltura, 1);
        linhaTexto = Letra(p, 2, 'Y') == 'Y';
        textoAcima = Letra(p, 3, 'N') == 'Y';
        QByteArray digitos;
        for (char c : dados)
            if (c >= '0' && c <= '9')
                digitos += c;
        digitos = digitos.left(12).rightJustified(12, '0');
        m = Codifica(BARCODE_EANX, digitos);
        int soma = 0;
        for (int i = 0; i < 12; ++i)
            soma += (digitos[i] - '0') * (i % 2 ? 3 : 1);
        legivel = digitos + char('0' + (10 - soma % 10) % 10);
        codigos_ << CodigoBarras{QString::fromLatin1(cmd), legivel};
    } else if (cmd == "B3" || cmd == "B2") {
        const bool c39 = cmd == "B3";
        altura = Inteiro(p, c39 ? 2 : 1, byAltura, 1);
        linhaTexto = Letra(p, c39 ? 3 : 2, 'Y') == 'Y';
        textoAcima = Letra(p, c39 ? 4 : 3, 'N') == 'Y';
        if (!c39) {
            QByteArray digitos;
            for (char d : dados)
                if (d >= '0' && d <= '9')
                    digitos += d;
            dados = digitos;
        }
        m = Codifica(c39 ? BARCODE_CODE39 : BARCODE_C25INTER, dados);
        largo2 = true;
        codigos_ << CodigoBarras{QString::fromLatin1(cmd), dados};
        legivel = c39 ? '*' + dados + '*' : dados;
    } else if (cmd == "BX" || cmd == "BQ" || cmd == "BO") {
        if (cmd == "BX") {
            modulo = Inteiro(p, 1, std::max(1, byModulo), 1, 100);
            // escape sequences: <esc>1 is FNC1 (GS1 data when it leads)
            const QByteArray esc = p.size() > 6 && !p[6].isEmpty() ? p[6].left(1) : QByteArray("~");
            QByteArray limpo;
            bool gs1 = false;
            for (qsizetype i = 0; i < dados.size(); ++i) {
                if (dados[i] == esc[0] && i + 1 < dados.size()) {
                    const char c = dados[i + 1];
                    if (c == '1') {
                        if (limpo.isEmpty())
                            gs1 = true;
                        limpo += kGS;
                        ++i;
                        continue;
                    }
                    if (c == esc[0]) {
                        limpo += c;
                        ++i;
                        continue;
                    }
                }
                limpo += dados[i];
            }
            // the symbol size asked (columns × rows), square unless the aspect ratio says 2
            const int colunas = Inteiro(p, 3, 0, 0, 144), linhas = Inteiro(p, 4, 0, 0, 144);
            const bool retangular = Inteiro(p, 7, 1, 1, 2) == 2;
            const int tamanho = TamanhoDataMatrix(linhas, colunas, retangular);
            QByteArray lido;
            const QByteArray entrada = gs1 ? Gs1ComColchetes(limpo, &lido) : limpo;
            if (gs1)
                limpo = lido;
            // the plain encodation (ASCII, digits in pairs) in place of the shortest mix of modes:
            // the modules come out as the reference renderings show them
            const int modoEntrada = (gs1 ? GS1_MODE | GS1NOCHECK_MODE : DATA_MODE) | FAST_MODE;
            const int forma = retangular ? 0 : DM_SQUARE;
            m = Codifica(BARCODE_DATAMATRIX, entrada, modoEntrada, -1, tamanho, forma);
            if (!m.ok() && tamanho > 0) {
                // the data do not fit the size asked: the printer takes the next size that holds them
                res_.log << QCoreApplication::translate("RenderizadorZpl", "^BX: os dados não cabem em %1 × %2, desenhado no tamanho que os comporta").arg(colunas).arg(linhas);
                m = Codifica(BARCODE_DATAMATRIX, entrada, modoEntrada, -1, 0, forma);
            }
            codigos_ << CodigoBarras{QString::fromLatin1(cmd), limpo};
        } else if (cmd == "BQ") {
            modulo = Inteiro(p, 2, 2, 1, 100);
            // "QA,data": error correction H/Q/M/L, then A(uto)/M(anual) and a comma
            int nivel = 2;
            QByteArray corpo = dados;
            const qsizetype virgula = dados.indexOf(',');
            if (virgula >= 0 && virgula <= 3) {
                const char e = virgula > 0 ? Maiuscula(dados[0]) : 'M';
                nivel = e == 'L' ? 1 : e == 'M' ? 2 : e == 'Q' ? 3 : e == 'H' ? 4 : 2;
                corpo = dados.mid(virgula + 1);
                const bool manual = virgula > 1 && Maiuscula(dados[1]) == 'M';
                if (manual && !corpo.isEmpty()) {
                    const char modo = Maiuscula(corpo[0]);
                    corpo = corpo.mid(modo == 'B' ? 5 : 1);
                }
            }
            m = Codifica(BARCODE_QRCODE, corpo, DATA_MODE, nivel);
            codigos_ << CodigoBarras{QString::fromLatin1(cmd), corpo};
        } else {
            modulo = Inteiro(p, 1, 2, 1, 100);
            // 101–104 compact symbols of 1–4 layers, 201–232 full-range symbols of 1–32 layers,
            // 1–99 the share of error correction
            const int tamanho = Inteiro(p, 3, 0, 0, 300);
            int camadas = 0, correcao = -1;
            if (tamanho >= 101 && tamanho <= 104)
                camadas = tamanho - 100;
            else if (tamanho >= 201 && tamanho <= 232)
                camadas = tamanho - 200 + 4;
            else if (tamanho >= 1 && tamanho <= 99)
                correcao = tamanho <= 10 ? 1 : tamanho <= 23 ? 2 : tamanho <= 36 ? 3 : 4;
            m = Codifica(BARCODE_AZTEC, dados, DATA_MODE, correcao, camadas);
            codigos_ << CodigoBarras{QString::fromLatin1(cmd), dados};
        }
        if (!m.ok()) {
            codigos_.removeLast();
            res_.log << QCoreApplication::translate("RenderizadorZpl", "^%1: código não desenhado (%2)").arg(QString::fromLatin1(cmd), m.erro);
            return;
        }
        // the printer sets a QR code 10 dots (at 8 dots/mm) below its field origin
        const double margem = cmd == "BQ" ? std::round(10.0 * r_.dpmm() / 8) : 0.0;
        QPainterPath caminho;
        caminho.setFillRule(Qt::WindingFill);
        for (int y = 0; y < m.linhas; ++y)
            for (int x = 0; x < m.colunas; ++x)
                if (m.grade[y].testBit(x))
                    caminho.addRect(x * modulo, margem + y * modulo, modulo, modulo);
        const QSizeF tamanho(m.colunas * modulo, margem + m.linhas * modulo);
        desenha(caminho, tamanho, QPointF(0, tamanho.height()), ori);
        return;
    } else {
        res_.log << QCoreApplication::translate("RenderizadorZpl", "^%1: código de barras não suportado, campo ignorado").arg(QString::fromLatin1(cmd));
        return;
    }
    if (!m.ok()) {
        codigos_.removeLast();
        res_.log << QCoreApplication::translate("RenderizadorZpl", "^%1: código não desenhado (%2)").arg(QString::fromLatin1(cmd), m.erro);
        return;
    }
    // 1D: the bars of the first row, each module `modulo` dots wide (wide runs of a two-width
    // code take the ratio of ^BY)
    const QBitArray& linha = m.grade[0];
    QList<std::pair<bool, int>> corridas;
    for (int x = 0; x < m.colunas;) {
        int k = x;
        while (k < m.colunas && linha.testBit(k) == linha.testBit(x))
            ++k;
        corridas.append({linha.testBit(x), k - x});
        x = k;
    }
    int menor = 1 << 30;
    for (const auto& c : corridas)
        menor = std::min(menor, c.second);
    const int largo = std::max(modulo + 1, int(std::lround(modulo * std::clamp(byRazao, 2.0, 3.0))));
    const bool ean = cmd == "BE";
    // EAN guard bars reach below the others, by half the height of the digits and their gap
    const int extraGuarda = ean ? int(std::lround(modulo * 6.5)) : 0;
    QPainterPath barras;
    barras.setFillRule(Qt::WindingFill);
    double x = 0;
    int modulosAte = 0;
    for (const auto& [tinta, n] : corridas) {
        const double w = largo2 ? (n > menor ? largo : modulo) : double(n) * modulo;
        if (tinta) {
            const bool guarda = ean && (modulosAte < 3 || (modulosAte >= 45 && modulosAte < 50) || modulosAte >= 92);
            barras.addRect(x, 0, w, altura + (guarda ? extraGuarda : 0));
        }
        x += w;
        modulosAte += n;
    }
    const double larguraBarras = x;
    if (linhaTexto) {
        // the interpretation line: monospaced digits 7 modules tall, 2 modules below the bars, or
        // 6 modules above them (the bars stay at the field's origin; the text goes outside)
        const double alturaTexto = 7.0 * modulo;
        const QString texto = QString::fromLatin1(legivel).remove(QChar(kGS));
        QPainterPath txt;
        txt.setFillRule(Qt::WindingFill);
        double wt = 0;
        if (ean && !textoAcima) {
            // the first digit left of the start guard; six under each half, evenly spread
            auto grupo = [&](const QString& d, double centro) {
                const double passo = 6.6 * modulo;
                for (int i = 0; i < d.size(); ++i) {
                    double w = 0;
                    const QPainterPath pt = LinhaInterpretacao(d.mid(i, 1), alturaTexto, w);
                    txt.addPath(pt.translated(centro + (i - (d.size() - 1) / 2.0) * passo - w / 2, 0));
                }
            };
            grupo(texto.left(1), -8.75 * modulo);
            grupo(texto.mid(1, 6), 24.0 * modulo);
            grupo(texto.mid(7, 6), 70.5 * modulo);
        } else {
            txt = LinhaInterpretacao(texto, alturaTexto, wt);
            txt.translate((larguraBarras - wt) / 2, 0);
        }
        if (textoAcima) {
            barras.addPath(txt.translated(0, -alturaTexto - 6.0 * modulo));
        } else {
            barras.addPath(txt.translated(0, altura + 2.0 * modulo));
        }
    }
    // the field is the bars: in every orientation they sit at the origin, and the guards and the
    // interpretation line hang outside
    const double alturaTotal = altura, baseBarras = altura;
    // ^FT puts the bottom of the bars on the origin
    desenha(barras, QSizeF(larguraBarras, alturaTotal), QPointF(0, baseBarras), ori);
}

// A downloaded graphic: the total and the bytes a row are the parameters at `primeiro` and the
// next one; the data follows them.
void Formato::guardaGrafico(const Comando& c, const QByteArray& nomeDado, int primeiro)
{
    const QList<QByteArray> q = c.parametros.split(',');
    const QString nome = Renderizador::nomeGrafico(QString::fromLatin1(nomeDado));
    const qint64 total = Inteiro(q, primeiro, 0, 0, Renderizador::kMaiorGraficoBytes);
    const int porLinha = Inteiro(q, primeiro + 1, 0, 0, 9999);
    qsizetype inicio = c.parametros.size();
    if (q.size() > primeiro + 1) {
        inicio = 0;
        for (int i = 0; i <= primeiro + 1; ++i)
            inicio += q[i].size() + 1;
    }
    QString erro;
    const QImage img = DecodificaGrafico(c.parametros.mid(inicio), total, porLinha, &erro);
    if (img.isNull()) {
        log(c, QCoreApplication::translate("RenderizadorZpl", "gráfico %1 não guardado (%2)").arg(nome, erro));
        return;
    }
    graficos_.insert(nome, img);
    res_.graficosRecebidos << nome;
}

void Formato::fechaCampo()
{
    if (!aberto_) {
        campo_ = Campo();
        return;
    }
    const Campo& c = campo_;
    switch (c.tipo) {
    case Tipo::Nenhum:
    case Tipo::Texto:
        if (c.temDados)
            desenhaTexto();
        break;
    case Tipo::Codigo:
        if (c.temDados)
            desenhaCodigo();
        break;
    case Tipo::Caixa:
    case Tipo::Circulo:
    case Tipo::Elipse:
    case Tipo::Diagonal:
        desenhaForma();
        break;
    case Tipo::Grafico:
        if (!c.grafico.isNull())
            desenhaImagem(c.grafico, QSizeF(c.grafico.width() * c.ampliacaoX, c.grafico.height() * c.ampliacaoY), orientacaoEfetiva(0));
        break;
    }
    campo_ = Campo();
}

void Formato::executa(const Comando& c)
{
    const QByteArray& k = c.codigo;
    const QList<QByteArray> p = Parametros(c.parametros);
    auto pedeFormato = [&]() {
        if (!aberto_)
            comeca();
    };

    if (k == "XA") {
        if (!aberto_)
            comeca();
        return;
    }
    if (k == "XZ") {
        termina();
        return;
    }
    // settings that hold for the rest of the document
    if (k == "LH") {
        lh_ = QPointF(Inteiro(p, 0, int(lh_.x())), Inteiro(p, 1, int(lh_.y())));
    } else if (k == "LT") {
        lt_ = Inteiro(p, 0, 0, -120, 120);
    } else if (k == "LS") {
        ls_ = Inteiro(p, 0, 0, -9999, 9999);
    } else if (k == "PW") {
        pw_ = Inteiro(p, 0, pw_, 2, Renderizador::kMaiorLado);
    } else if (k == "LL") {
        ll_ = Inteiro(p, 0, ll_, 1, Renderizador::kMaiorLado);
    } else if (k == "CF") {
        const char nome = p.isEmpty() || p[0].trimmed().isEmpty() ? cf_.nome : Maiuscula(p[0].trimmed()[0]);
        cf_ = Fonte{nome, Inteiro(p, 1, 0, 0, 4000), Inteiro(p, 2, 0, 0, 4000)};
    } else if (k == "BY") {
        byModulo = Inteiro(p, 0, byModulo, 1, 10);
        byRazao = std::clamp(Numero(p, 1).value_or(byRazao), 2.0, 3.0);
        byAltura = Inteiro(p, 2, byAltura, 1, Renderizador::kMaiorLado);
    } else if (k == "FW") {
        const char o = Letra(p, 0, 'N');
        fw_ = Orientacao(o) ? o : 'N';
    } else if (k == "CI") {
        utf8_ = Inteiro(p, 0, 0) == 28;
    } else if (k == "LR") {
        lr_ = Letra(p, 0, 'N') == 'Y';
    } else if (k == "PO") {
        po180_ = Letra(p, 0, 'N') == 'I';
    } else if (k == "PM") {
        pmEspelho_ = Letra(p, 0, 'N') == 'Y';
    } else if (k == "PQ") {
        copias_ = Inteiro(p, 0, 1, 1, 99999999);
    } else if (k == "CW") {
        const QByteArray a = p.value(0).trimmed().toUpper();
        if (!a.isEmpty())
            aliasFonte_.insert(a[0], '0');
    }
    // the field being built
    else if (k == "FO" || k == "FT") {
        pedeFormato();
        if (campo_.temDados || campo_.tipo != Tipo::Nenhum)
            fechaCampo();  // a field left without ^FS
        campo_.temOrigem = true;
        desenhou_ = true;  // a format with fields prints, even when none of them draws
        campo_.alinhadoDireita = Inteiro(p, 2, 0) == 1;
        campo_.tipografico = k == "FT";
        campo_.origem = posicaoCampo(p);
        if (campo_.origem.x() < 0 || campo_.origem.y() < 0)
            log(c, QCoreApplication::translate("RenderizadorZpl", "campo em coordenada negativa (%1, %2): desenhado cortado na borda da etiqueta")
                       .arg(campo_.origem.x())
                       .arg(campo_.origem.y()));
    } else if (k == "A") {
        QByteArray t = c.parametros;
        const char nome = t.isEmpty() ? '0' : Maiuscula(t[0]);
        t = t.mid(1);
        QList<QByteArray> q = Parametros(t);
        if (!q.isEmpty() && !q[0].isEmpty()) {
            const char o = Maiuscula(q[0].trimmed().isEmpty() ? 'N' : q[0].trimmed()[0]);
            if (Orientacao(o))
                campo_.orientacao = o;
        }
        campo_.fonte = Fonte{nome == '@' ? '0' : nome, Inteiro(q, 1, 0, 0, 4000), Inteiro(q, 2, 0, 0, 4000)};
    } else if (k == "GS") {
        // ^GSo,h,w: the graphic symbol font (® © ™ and the UL and CSA marks) for the field
        const char o = Letra(p, 0, 0);
        if (Orientacao(o))
            campo_.orientacao = o;
        campo_.fonte = Fonte{kFonteSimbolos, Inteiro(p, 1, 0, 0, 4000), Inteiro(p, 2, 0, 0, 4000)};
    } else if (k == "FH") {
        campo_.hex = true;
        const QByteArray t = c.parametros.trimmed();
        campo_.indicadorHex = t.isEmpty() ? '_' : t[0];
    } else if (k == "FR") {
        campo_.reverso = true;
    } else if (k == "FB") {
        campo_.bloco = true;
        campo_.larguraBloco = Inteiro(p, 0, 0, 0);
        campo_.linhasBloco = Inteiro(p, 1, 1, 1, 9999);
        campo_.espacoLinhas = Inteiro(p, 2, 0, -9999, 9999);
        const char j = Letra(p, 3, 'L');
        campo_.justificacao = QByteArrayView("LCRJ").contains(j) ? j : 'L';
    } else if (k == "FD" || k == "FV") {
        pedeFormato();
        campo_.temDados = true;
        campo_.dados = c.parametros;
    } else if (k == "FS") {
        fechaCampo();
    } else if (k == "BC" || k == "BE" || k == "BX" || k == "BQ" || k == "B3" || k == "B2" || k == "BO") {
        campo_.tipo = Tipo::Codigo;
        campo_.comandoCodigo = k;
        campo_.paramCodigo = p;
    } else if (k == "GB" || k == "GC" || k == "GE" || k == "GD") {
        pedeFormato();
        campo_.tipo = k == "GB" ? Tipo::Caixa : k == "GC" ? Tipo::Circulo : k == "GE" ? Tipo::Elipse : Tipo::Diagonal;
        campo_.paramDesenho = p;
    } else if (k == "GF") {
        pedeFormato();
        // ^GFa,b,c,d,data: a compression, b bytes sent, c bytes of the graphic, d bytes a row
        const QList<QByteArray> q = c.parametros.split(',');
        const qint64 total = Inteiro(q, 2, 0, 0, Renderizador::kMaiorGraficoBytes);
        const int porLinha = Inteiro(q, 3, 0, 0, 9999);
        const qsizetype inicio = q.size() >= 4 ? q[0].size() + q[1].size() + q[2].size() + q[3].size() + 4 : c.parametros.size();
        QString erro;
        const QImage img = DecodificaGrafico(c.parametros.mid(inicio), total, porLinha, &erro);
        if (img.isNull()) {
            log(c, QCoreApplication::translate("RenderizadorZpl", "gráfico não desenhado (%1)").arg(erro));
        } else {
            campo_.tipo = Tipo::Grafico;
            campo_.grafico = img;
        }
    } else if (k == "XG" || k == "IM") {
        // ^XGd:name.GRF,mx,my and ^IMd:name.GRF (always 1:1)
        pedeFormato();
        const QList<QByteArray> q = c.parametros.split(',');
        const QString nome = Renderizador::nomeGrafico(QString::fromLatin1(q.value(0)));
        if (!graficos_.contains(nome)) {
            log(c, QCoreApplication::translate("RenderizadorZpl", "gráfico %1 não está na memória").arg(nome));
        } else {
            campo_.tipo = Tipo::Grafico;
            campo_.grafico = graficos_.value(nome);
            campo_.ampliacaoX = k == "XG" ? Inteiro(q, 1, 1, 1, 10) : 1;
            campo_.ampliacaoY = k == "XG" ? Inteiro(q, 2, 1, 1, 10) : 1;
        }
    } else if (k == "DG") {
        // ~DGd:name.GRF,total,bytes a row,data
        guardaGrafico(c, c.parametros.split(',').value(0), 1);
    } else if (k == "DY") {
        // ~DYd:name,format,extension,total,bytes a row,data: a GRF in hex is a ~DG by another name
        const QList<QByteArray> q = c.parametros.split(',');
        if (Letra(q, 1, 'A') == 'A' && Letra(q, 2, 'G') == 'G')
            guardaGrafico(c, q.value(0).trimmed() + ".GRF", 3);
        else
            log(c, QCoreApplication::translate("RenderizadorZpl", "só gráficos GRF em hexadecimal são guardados"));
    } else if (k == "MN") {
        // ^MNa: N continuous, V continuous of variable length; Y and W (gaps), M (marks) and
        // A (found at calibration) are labels of the stock's length
        const char a = Letra(p, 0, midiaContinua_ ? 'N' : 'Y');
        midiaContinua_ = a == 'N' || a == 'V';
    } else if (k == "FX" || k == "FS" || k == "MM" || k == "MT" || k == "MD" || k == "PR" || k == "JM" ||
               k == "JU" || k == "JZ" || k == "MF" || k == "XB" || k == "SD" || k == "TA" || k == "JS" || k == "SZ" ||
               k == "MC" || k == "CV" || k == "DN" || k == "HS" || k == "JO" || k == "PF" || k == "FN" || k == "PH" ||
               k == "JA" || k == "JC" || k == "JR" || k == "HH" || k == "HI" || k == "CC" || k == "CT" || k == "CD") {
        // printer set-up or queries: nothing to draw
    } else if (k == "MU" && Letra(p, 0, 'D') == 'D') {
    } else {
        log(c, QCoreApplication::translate("RenderizadorZpl", "comando desconhecido, ignorado"));
    }
}

}  // namespace

Renderizador::Renderizador(int dpmm, QSize tamanhoPadrao, QSize midia)
    : dpmm_(std::clamp(dpmm, 6, 24)), tamanhoPadrao_(tamanhoPadrao), midia_(midia.isValid() && !midia.isEmpty() ? midia : QSize())
{
}

QString Renderizador::nomeGrafico(const QString& texto)
{
    QString t = texto.trimmed().toUpper();
    if (!t.contains(QLatin1Char(':')))
        t.prepend(QStringLiteral("R:"));
    const qsizetype ponto = t.indexOf(QLatin1Char('.'), t.indexOf(QLatin1Char(':')));
    if (ponto < 0)
        t += QStringLiteral(".GRF");
    return t;
}

void Renderizador::guardaGrafico(const QString& nome, const QImage& imagem) { graficos_.insert(nomeGrafico(nome), imagem); }

Resultado Renderizador::renderiza(const QByteArray& documento)
{
    Resultado res;
    Formato formato(*this, res, graficos_);
    for (const Comando& c : Divide(documento))
        formato.executa(c);
    formato.termina();  // a format left without ^XZ is printed as it stands
    return res;
}

}  // namespace zpl
