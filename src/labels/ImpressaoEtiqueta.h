#pragma once
// The pieces of label printing that work without the generator: the select list of an old-style
// field layout, the print file's name, and the sending of a print file to a port or the spooler.
// Messages for the operator go to the function given (text, font size, error sound); the
// generator passes its queued channel to the screen thread.
#include "DataAccess.h"

#include <QString>
#include <QStringList>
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

// The select-list expression of one field over the data query's columns (names as returned,
// types as read), and its alias "X<record order>" (+ "UNICODE" for a "U" field). Numbers are
// written with the comma as decimal separator and the period between groups. No expression for a
// column whose type is neither number, text nor date; raises AppError for a column the query does
// not have.
struct ExpressaoCampo {
    QString expressao;
    QString alias;
};
std::optional<ExpressaoCampo> MontaCampoLayout(const CampoLayoutExp& campo, const QStringList& colunas,
                                               const QVector<FieldType>& tipos);

// Text as a quoted SQL literal.
QString LiteralSql(const QString& texto);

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
