#pragma once
// The pieces of label printing that work without the generator: the select list of an old-style
// field layout, the print file's name, and the sending of a print file to a port or the spooler.
// Messages for the operator go to the function given (text, font size, error sound); the
// generator passes its queued channel to the screen thread.
#include "DataAccess.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

using AvisoOperador = std::function<void(const QString& texto, int tamanhoFonte, bool somErro)>;

// One field of an old-style layout (zelta_ven.layout_exp_campo with its record's order and FIXO).
struct CampoLayoutExp {
    int ordemRegistro = 0;
    bool fixo = false;           // the record is fixed-width
    QString tipo;                // "V" column, "U" column of hexadecimal UTF-16, other: constant
    QString formato;             // the database's format mask
    QVariant tamanho;            // width to pad to (null: none)
    QString conteudo;            // column name or constant text
    bool eliminaEspacoVazio = false;
};

// How a printing reads an old-style layout's fields. The stock labels take the defaults; the
// shank-label second copy pads every field to its width and knows no "U" fields.
struct RegrasCampoLayout {
    // every field padded to its width, whatever its record's FIXO and its ELIMINA_ESPACO_VAZIO say
    bool sempreLarguraFixa = false;
    // a "U" field is a column of hexadecimal UTF-16; off: it is a constant like any field not "V"
    bool campoUnicode = true;
};
inline constexpr RegrasCampoLayout kRegrasEtiquetaGarrao{true, false};

// The select-list expression of one field over the data query's columns (names as returned,
// types as read), and its alias "X<record order>" (+ "UNICODE" for a "U" field). Numbers are
// written with the comma as decimal separator and the period between groups. No expression for a
// column whose type is neither number, text nor date; raises AppError for a column the query does
// not have. The layout's texts reach the statement only as quoted literals and as the quoted name
// of a column the data query has.
struct ExpressaoCampo {
    QString expressao;
    QString alias;
};
std::optional<ExpressaoCampo> MontaCampoLayout(const CampoLayoutExp& campo, const QStringList& colunas,
                                               const QVector<FieldType>& tipos, const RegrasCampoLayout& regras = {});

// The fields of an old-style layout, in record and field order.
QList<CampoLayoutExp> LeCamposLayout(double idLayoutExp, const QString& conexao = kDataBase);

// The select list of the layout's fields over the data query's columns ("SELECT ..."), empty when
// no field gave an expression. The fields of one record share their alias; its repeats get the
// suffixes _1, _2, ..., so each column's name up to "_" is its record's key.
QString MontaSelecaoLayout(const QList<CampoLayoutExp>& campos, const QStringList& colunas, const QVector<FieldType>& tipos,
                           const RegrasCampoLayout& regras = {});
// The final query: the select list over the data query, or one empty column per row when the
// list is empty.
QString ConsultaFinalLayout(const QString& selecao, const QString& consulta);
// The text lines of every row of an open final query, in order: within a row, consecutive columns
// of one record make one line (their values joined, then trimmed).
QStringList LinhasLayout(Query& final);

// Text as a quoted SQL literal; a name as a quoted SQL identifier.
QString LiteralSql(const QString& texto);
QString IdentificadorSql(const QString& nome);

// The print file for a box number in `pasta` (created when missing): "etiqueta_<box>", or with the
// time "DDMMYY_HH_NN_SS" appended while that name is taken; empty after more than 10 attempts.
// Characters of the box number other than letters, digits, "-" and "_" become "_".
QString NomeArquivoImpressao(const QString& pasta, const QString& numeroCaixa);
// The folder of print files: the temporary folder + "ZELTA/".
QString PastaArquivosImpressao();

// Sends the print file's lines, joined into one, to the port. True when printing failed: no such
// file, or the port could not take it (the message then says why).
bool EnviaArquivoImpressora(const QString& arquivo, const QString& porta, const AvisoOperador& aviso);

// Sends the print file as a raw job to the spooler's printer whose name contains `impressora`
// (the default printer when empty). 0 when the job was scheduled, otherwise the error code.
int EnviaArquivoSpooler(const QString& arquivo, const QString& impressora, const AvisoOperador& aviso);
