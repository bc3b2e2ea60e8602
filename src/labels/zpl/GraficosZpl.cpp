// The data of ^GF / ~DG graphics turned into images, and the comparison of two renderings.
#include "GraficosZpl.h"

#include "RenderizadorZpl.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zpl {

// Turns graphic data, plain or run-length hex or base64 with or without zlib, into one-bit images,
// and measures how far two images differ in ink. Decoding brings every format to one buffer of
// exactly the declared size, in whole rows, before the image is built from it. The comparison runs
// apart from that: both images become ink maps on the reference's canvas, each map is grown by a
// pixel, and ink is counted where the other grown map has none. No state is kept between calls.
int ValorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

namespace {
QImage ImagemDosBytes(const QByteArray& bytes, int bytesPorLinha)
{
    const int altura = int(bytes.size() / bytesPorLinha);
    QImage img(bytesPorLinha * 8, altura, QImage::Format_Mono);
    // Index 1 is black, so a set bit in the data is ink.
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Copied row by row because QImage aligns each scan line to 4 bytes: a row of 5 data bytes
    // takes 8 in the image.
    for (int y = 0; y < altura; ++y)
        std::copy_n(bytes.constData() + qsizetype(y) * bytesPorLinha, bytesPorLinha, img.scanLine(y));
    return img;
}

// The hex form, with the run-length letters (G–Y = 1–19, g–z = 20–400), ',' (rest of the row
// zero), '!' (rest of the row one) and ':' (the row above again).
QByteArray HexComprimido(const QByteArray& dados, int bytesPorLinha, qint64 totalBytes)
{
    const int nibblesLinha = bytesPorLinha * 2;
    QByteArray saida;
    QByteArray linha;
    QByteArray anterior(bytesPorLinha, '\0');
    int repeticao = 0;
    // Pads the open row to its full width, packs each pair of digits into a byte ("A5" is 0xA5)
    // and remembers the row for ':'. With no open row it emits a whole row of the padding.
    auto fechaLinha = [&](char preenche) {
        while (linha.size() < nibblesLinha)
            linha.append(preenche);
        QByteArray bytes(bytesPorLinha, '\0');
        for (int k = 0; k < bytesPorLinha; ++k)
            bytes[k] = char((ValorHex(linha[2 * k]) << 4) | ValorHex(linha[2 * k + 1]));
        saida += bytes;
        anterior = bytes;
        linha.clear();
    };
    for (const char c : dados) {
        if (saida.size() >= totalBytes)
            break;
        if (c >= 'G' && c <= 'Y') {
            // Counts add up until a digit uses them: "hK" is 40 + 5, so "hKF" gives 45 F digits.
            repeticao += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            repeticao += (c - 'g' + 1) * 20;
        } else if (c == ',') {
            fechaLinha('0');
            repeticao = 0;
        } else if (c == '!') {
            fechaLinha('F');
            repeticao = 0;
        } else if (c == ':') {
            // A row in progress is closed first, so it is that row which gets repeated. A ':'
            // before any row repeats the initial zeros, a blank row.
            if (!linha.isEmpty())
                fechaLinha('0');
            saida += anterior;
            repeticao = 0;
        } else if (ValorHex(c) >= 0) {
            const int vezes = std::max(1, repeticao);
            repeticao = 0;
            // A run may cross row ends; closing the row the moment it fills keeps it from
            // exceeding the width that the packing expects.
            for (int k = 0; k < vezes; ++k) {
                linha.append(c);
                if (linha.size() == nibblesLinha)
                    fechaLinha('0');
            }
        }
    }
    if (!linha.isEmpty())
        fechaLinha('0');
    // One long run can overshoot the total, since the size is checked only between characters.
    return saida.left(totalBytes);
}

}  // namespace

QImage DecodificaGrafico(const QByteArray& dadosBrutos, qint64 totalBytes, int bytesPorLinha, QString* erro)
{
    // The null image is the failure signal callers test for; the text is optional.
    auto falha = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return QImage();
    };
    if (bytesPorLinha <= 0 || totalBytes <= 0)
        return falha(QCoreApplication::translate("RenderizadorZpl", "tamanho inválido"));
    if (totalBytes > Renderizador::kMaiorGraficoBytes || bytesPorLinha * 8 > Renderizador::kMaiorLado ||
        totalBytes / bytesPorLinha > Renderizador::kMaiorLado)
        return falha(QCoreApplication::translate("RenderizadorZpl", "grande demais"));
    // Only whole rows are kept: 100 bytes at 8 a row become 96, or 12 rows.
    totalBytes -= totalBytes % bytesPorLinha;
    if (totalBytes == 0)
        return falha(QCoreApplication::translate("RenderizadorZpl", "menos de uma linha"));
    const QByteArray dados = dadosBrutos.trimmed();
    QByteArray bytes;
    if (dados.startsWith(":Z64:") || dados.startsWith(":B64:")) {
        QByteArray corpo = dados.mid(5);
        const qsizetype fim = corpo.indexOf(':');
        if (fim >= 0)
            corpo.truncate(fim);
        const auto base64 = QByteArray::fromBase64Encoding(corpo);
        if (!base64)
            return falha(QCoreApplication::translate("RenderizadorZpl", "base64 inválido"));
        bytes = *base64;
        if (dados.startsWith(":Z64:")) {
            // qUncompress wants the expected size as four big-endian bytes ahead of the zlib
            // stream, and the data lacks them: 96 becomes 00 00 00 60.
            QByteArray comTamanho(4, '\0');
            comTamanho[0] = char((totalBytes >> 24) & 0xff);
            comTamanho[1] = char((totalBytes >> 16) & 0xff);
            comTamanho[2] = char((totalBytes >> 8) & 0xff);
            comTamanho[3] = char(totalBytes & 0xff);
            bytes = qUncompress(comTamanho + bytes);
            if (bytes.isEmpty())
                return falha(QCoreApplication::translate("RenderizadorZpl", "dados Z64 inválidos"));
        }
    } else {
        bytes = HexComprimido(dados, bytesPorLinha, totalBytes);
    }
    // Short data leaves the bottom of the graphic white instead of failing.
    if (bytes.size() < totalBytes)
        bytes.append(QByteArray(totalBytes - bytes.size(), '\0'));
    bytes.truncate(totalBytes);
    return ImagemDosBytes(bytes, bytesPorLinha);
}

namespace {

// Ink (grey below 128) of each pixel, the grey taken as the imaging library of compare.py takes it
// (ITU-R 601 luma in 16-bit fixed point, alpha ignored), on a canvas of `tamanho`: the image
// centred across (from the left edge when it is wider) and from the top, cropped, never stretched.
std::vector<uint8_t> Tinta(const QImage& img, QSize tamanho)
{
    const int w = tamanho.width(), h = tamanho.height();
    std::vector<uint8_t> t(size_t(w) * size_t(h), 0);
    // A 600-wide image on an 800-wide canvas starts at column 100.
    const int x0 = std::max(0, (w - img.width()) / 2);
    const bool cinza = img.format() == QImage::Format_Grayscale8;
    // A grey image is read directly, one byte a pixel; anything else goes to 32 bits so a row can
    // be read as QRgb.
    const QImage rgb = cinza ? img : img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < std::min(h, img.height()); ++y) {
        const uchar* linha = rgb.constScanLine(y);
        uint8_t* destino = t.data() + size_t(y) * size_t(w);
        for (int x = 0; x < img.width() && x0 + x < w; ++x) {
            int l;
            if (cinza) {
                l = linha[x];
            } else {
                const QRgb c = reinterpret_cast<const QRgb*>(linha)[x];
                // The weights sum to 65536 and 0x8000 rounds to nearest: pure red gives 76 and
                // counts as ink, pure green gives 150 and does not.
                l = int((qRed(c) * 19595u + qGreen(c) * 38470u + qBlue(c) * 7471u + 0x8000u) >> 16);
            }
            destino[x0 + x] = l < 128;
        }
    }
    return t;
}

// The ink grown by one pixel each way, wrapping round the edges as numpy's roll does.
std::vector<uint8_t> Crescida(const std::vector<uint8_t>& t, int w, int h)
{
    // Growing across and then down covers the full 3 × 3 square, diagonals included. The second
    // pass reads the rows above and below, so the first must be finished for the whole image.
    std::vector<uint8_t> horizontal(t.size()), saida(t.size());
    for (int y = 0; y < h; ++y) {
        const uint8_t* l = t.data() + size_t(y) * size_t(w);
        uint8_t* d = horizontal.data() + size_t(y) * size_t(w);
        // Adding w before subtracting keeps the index from going negative at column 0.
        for (int x = 0; x < w; ++x)
            d[x] = l[x] | l[(x + 1) % w] | l[(x + w - 1) % w];
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* acima = horizontal.data() + size_t((y + h - 1) % h) * size_t(w);
        const uint8_t* meio = horizontal.data() + size_t(y) * size_t(w);
        const uint8_t* abaixo = horizontal.data() + size_t((y + 1) % h) * size_t(w);
        uint8_t* d = saida.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            d[x] = acima[x] | meio[x] | abaixo[x];
    }
    return saida;
}

}  // namespace

double DiferencaPercentual(const QImage& referencia, const QImage& renderizada)
{
    const int w = referencia.width(), h = referencia.height();
    if (w == 0 || h == 0)
        return 0;
    const std::vector<uint8_t> a = Tinta(referencia, referencia.size());
    const std::vector<uint8_t> b = Tinta(renderizada, referencia.size());
    const std::vector<uint8_t> ga = Crescida(a, w, h), gb = Crescida(b, w, h);
    // a pixel counts when no pixel within one of it in the other image has the same ink
    qint64 diferentes = 0;
    // Ink shifted by one pixel costs nothing. A lone dot shifted by two counts twice, once from
    // each image.
    for (size_t i = 0; i < a.size(); ++i)
        diferentes += (a[i] && !gb[i]) || (b[i] && !ga[i]);
    // The share is of the whole reference area, blank paper included: 2 pixels in 100 × 100 give
    // 0.02.
    return 100.0 * double(diferentes) / (double(w) * h);
}

}  // namespace zpl
