#pragma once
// New-style label layouts: a layout row of zelta_ven.layout_exp (novo_layout = 1) holds a data
// query and one ZPL template per printer resolution. The layout is filled from a list of named
// parameters: the query runs with them bound, and every row it returns becomes one ZPL document,
// its <<COLUMN>> and <<UNICODE COLUMN>> placeholders replaced by the row's values, sent to the
// printer port.
//
// Threads: everything here runs on the connection it is given, so a label worker thread passes
// the name of its own connection (see Connection::openCopyOf); nothing is kept between calls.
#include "DataAccess.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct TParametrosEtiqueta {
    QString nome;                             // matched without regard to case
    QVariant valor;                           // invalid: NULL
    FieldType tipoDados = FieldType::Unknown; // the type the parameter is bound with
};
using PParametrosEtiqueta = TParametrosEtiqueta*;

class TParametrosEtiquetaList {
public:
    TParametrosEtiquetaList() = default;
    TParametrosEtiquetaList(const TParametrosEtiquetaList&) = delete;
    TParametrosEtiquetaList& operator=(const TParametrosEtiquetaList&) = delete;

    // Takes ownership of the entry; returns its index.
    int Add(PParametrosEtiqueta parametro);
    int Add(const QString& nome, const QVariant& valor, FieldType tipoDados);
    PParametrosEtiqueta Get(int indice) const;
    int Count() const { return int(itens_.size()); }
    // The first entry of that name, without regard to case; null when none.
    PParametrosEtiqueta GetParam(const QString& nome) const;

    // Fills the layout `idLayout` and sends one document per row of its data query to the port.
    // `sqlSubstituto` replaces the layout's query when not empty; an empty `resolucao` is read
    // from the workstation's scale parameters ("1" when it has none). True when every row was
    // sent; any failure raises (rows sent before it stay printed), also a resolution code other than
    // 1, 2 or 3, which has no template.
    bool ImprimeLayout(const QString& porta, const QString& sqlSubstituto, const QString& resolucao, double idLayout,
                       const QString& conexao = kDataBase) const;

private:
    void bind(Query& dados, double idLayout) const;
    std::vector<std::unique_ptr<TParametrosEtiqueta>> itens_;
};

// The resolution code of the workstation's label printer: "1" 203 dpi, "2" 300 dpi, "3" 600 dpi.
QString ResolucaoImpressoraEstacao(const QString& conexao = kDataBase);

// The name a column takes in a layout's placeholders: as the plant's Oracle returns it, upper
// case for a plain name, as written for a quoted one.
QString NomeColunaLayout(const QString& nomeRetornado);

// One document from a template and a row: for each column in order, when "<<NAME>>" occurs as
// written, every occurrence of it in any letter case takes the value; then the same for
// "<<UNICODE NAME>>" with the value read as hexadecimal UTF-16LE.
QString PreencheLayout(const QString& modelo, const QStringList& colunas, const QStringList& valores);

// Sends a document to a printer port; a blank document is not sent. Raises
// "Problemas ao abrir conexão com a porta <port> da impressora !" on failure (for a network
// printer, the spooler, or a device that stopped taking data, with the reason on a second line).
// "GENERIC" is the spooler's printer named "Generic": without one the document fails, as any port.
void EnviaZPLImpressora(const QString& documento, const QString& porta);
