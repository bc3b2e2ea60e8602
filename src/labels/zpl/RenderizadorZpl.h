#pragma once
// A ZPL II renderer: turns the formats of a document (^XA … ^XZ) into black-and-white images at
// the printer's dots per millimetre. Font 0 is drawn with a scalable sans font, the bitmap fonts as
// the printer's fixed cells; Code 128 is encoded as the printer reads its field data, the other
// barcodes with libzint; all are drawn module by module in whole dots, as a thermal head prints them.
// A command it does not know is listed in the result's log and skipped; no input makes it fail.
//
// Graphics downloaded with ~DG (or ^DG) stay in the renderer between documents and are drawn
// where a later format recalls them with ^XG.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zpl {

// A barcode as it was encoded: what a reader of the printed label should read back.
struct CodigoBarras {
    QString comando;   // "BC", "BE", "BX", "BQ", ...
    QByteArray dados;  // the data encoded (FNC1 shown as the GS character, 0x1D)
};

struct Etiqueta {
    QImage imagem;  // Format_Grayscale8, white background, black ink
    int copias = 1; // ^PQ
    QList<CodigoBarras> codigos;
};

struct Resultado {
    QList<Etiqueta> etiquetas;
    QStringList log;               // unknown commands and fields that could not be drawn
    QStringList graficosRecebidos; // names of the graphics this document downloaded
};

class Renderizador {
public:
    // dpmm: dots per millimetre (8 = 203 dpi); tamanho: the label in dots when the format gives no
    // ^PW / ^LL. midia: the label stock loaded in the printer, in dots (none by default: each image
    // is the label's own size). Given, and while the media is tracked by its gaps or marks (^MN
    // other than N or V, as a printer is set by default), a label is as long as the stock, not as
    // ^LL says, and fields below ^LL are drawn, as the printer prints them; on continuous media
    // ^LL is the length.
    explicit Renderizador(int dpmm = 8, QSize tamanhoPadrao = {813, 1219}, QSize midia = {});

    Resultado renderiza(const QByteArray& documento);

    // Stored graphics by normalised name ("R:LOGO.GRF"); the image has ink black on white.
    const QHash<QString, QImage>& graficos() const { return graficos_; }
    void guardaGrafico(const QString& nome, const QImage& imagem);
    // "logo" -> "R:LOGO.GRF", "E:X.GRF" -> "E:X.GRF".
    static QString nomeGrafico(const QString& texto);

    int dpmm() const { return dpmm_; }
    QSize tamanhoPadrao() const { return tamanhoPadrao_; }
    QSize midia() const { return midia_; }

    // Limits that keep a hostile document from taking the memory.
    static constexpr int kMaiorLado = 4000;            // dots (500 mm at 8 dots/mm)
    static constexpr int kMaiorGraficoBytes = 4 << 20; // bytes of one graphic

private:
    int dpmm_;
    QSize tamanhoPadrao_;
    QSize midia_;
    QHash<QString, QImage> graficos_;
};

// Decodes the data of ^GF / ~DG: plain hex, hex with the ASCII run-length compression, or
// ":Z64:" / ":B64:"; returns a null image and the reason when the data makes no graphic.
QImage DecodificaGrafico(const QByteArray& dados, qint64 totalBytes, int bytesPorLinha, QString* erro = nullptr);

// Share, in percent of the label's area, of the pixels whose ink differs beyond one pixel of
// tolerance between two renderings, measured as ../shared/zpl-samples/compare.py measures it: both
// binarised at half grey, the second laid on a canvas of the first's size (centred across when it
// is narrower, from the top; cropped where it is larger; never stretched).
double DiferencaPercentual(const QImage& referencia, const QImage& renderizada);

}  // namespace zpl
