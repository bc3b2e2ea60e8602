#pragma once
// The screens' data grids: a model over a query of the data-access layer (display only, except
// an optional selection column the operator ticks) with footer sums, and the table view that
// shows it with the footer under the rows and the query's current row kept in step.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <optional>
#include <utility>

#include "DataAccess.h"

// A number in a display format of the plant's screens: literal text around a pattern of
// 0 # , . ("Total:,0" → "Total:1,234"; "#,##0.000" → "1,234.500"; "0.00" → "1234.50").
// Decimal point "." and thousands separator ",". Sections "positive;negative;zero" as in ",0.000;(,0.000)".
QString FormataNumero(double valor, const QString& formato);

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Rodape { Nenhum, Soma, Contagem };

    explicit TDBGridModel(Query* query, QObject* parent = nullptr);
    Query* query() const { return query_; }

    // The columns shown, by field name and in this order; empty shows every field of the query.
    void setCampos(const QStringList& campos);
    // Fields never shown (by name, without regard to case), e.g. ROWID.
    void ocultaCampo(const QString& campo);
    void setTitulo(const QString& campo, const QString& titulo);
    void setFormato(const QString& campo, const QString& formato);
    // The one editable column: a tick box over a field holding 1 (ticked) or 0.
    void setCampoSelecao(const QString& campo);
    void setRodape(const QString& campo, Rodape tipo, const QString& formato = {});

    // Master/detail: only the rows whose field equals the value (numbers compared as numbers, a null
    // value matching null fields) are shown, in the query's order; the footer sums those rows.
    void setFiltro(const QString& campo, const QVariant& valor);
    void limpaFiltro();
    // The query's row of a grid row, and the grid row of a query row (-1 when filtered out).
    int linhaDaQuery(int linha) const;
    int linhaDoModelo(int linhaQuery) const;

    QString campo(int coluna) const;      // field name of a column; empty when out of range
    int coluna(const QString& campo) const;  // -1 when not shown
    bool temRodape() const { return !rodapes_.isEmpty(); }
    QString textoRodape(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void rodapeMudou();

private:
    struct Coluna {
        QString campo;
        int indice;  // in the query's fields
    };
    struct DefinicaoRodape {
        Rodape tipo;
        QString formato;
    };
    void recarrega();
    QString texto(const QVariant& valor, const QString& campo) const;
    bool ehSelecao(int coluna) const;

    QPointer<Query> query_;
    QStringList campos_;
    QStringList ocultos_;
    QHash<QString, QString> titulos_;
    QHash<QString, QString> formatos_;
    QHash<QString, DefinicaoRodape> rodapes_;
    QString campoSelecao_;
    QVector<Coluna> colunas_;
    std::optional<std::pair<QString, QVariant>> filtro_;
    QVector<int> linhasFiltradas_;  // the query's rows shown while filtered
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    // Shows the query; the grid owns the model it makes for it.
    TDBGridModel* setQuery(Query* query);
    TDBGridModel* dbModel() const { return modelo_; }
    Query* query() const;

signals:
    // A click on a column title (the screens order by it).
    void tituloClicado(int coluna);

protected:
    void updateGeometries() override;

private:
    class Rodape;
    void atualizaRodape();
    void ajustaColunas();
    // The grid follows the query's current row.
    void segueQuery(int linhaQuery);

    TDBGridModel* modelo_ = nullptr;
    Rodape* rodape_;
    bool sincronizando_ = false;
};
