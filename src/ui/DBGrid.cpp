/*
 * Shows a query's rows in a table, with formatted numbers, an optional row filter and a footer of
 * sums or counts. The model keeps no copy of the values: recarrega rebuilds the list of columns
 * and of filtered row numbers when the query opens, closes or changes its rows, and cells are read
 * from the query as they are needed. Under a filter, grid rows and query rows differ, so
 * linhaDaQuery and linhaDoModelo translate between them. Grid and query move each other's current
 * row, with sincronizando_ stopping the echo. The signal rodapeMudou makes the grid lay out and
 * repaint the footer.
 */
#include "DBGrid.h"

#include "C_Form5.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

QString FormataNumero(double valor, const QString& formatoCompleto)
{
    // "positive;negative;zero": a negative value is shown without its sign in the second section,
    // e.g. ",0.000;(,0.000)" shows -2.5 as "(2.500)"
    const QStringList secoes = formatoCompleto.split(QLatin1Char(';'));
    QString formato = secoes.at(0);
    // An empty or absent second section leaves a negative value to the first one, which then
    // prints the minus sign.
    if (valor < 0 && secoes.size() > 1 && !secoes.at(1).isEmpty()) {
        formato = secoes.at(1);
        valor = -valor;
    } else if (valor == 0 && secoes.size() > 2 && !secoes.at(2).isEmpty()) {
        formato = secoes.at(2);
    }
    static const QString simbolos = QStringLiteral("#0,.");
    const int n = int(formato.size());
    int inicio = 0;
    while (inicio < n && !simbolos.contains(formato.at(inicio)))
        ++inicio;
    int fim = inicio;
    while (fim < n && simbolos.contains(formato.at(fim)))
        ++fim;
    const QString padrao = formato.mid(inicio, fim - inicio);
    if (padrao.isEmpty())
        return formato;  // a section of text only
    // Only the number of places after the point counts, # and 0 alike: "0.###" gives three
    // decimals, so 2 is written "2.000".
    const int ponto = int(padrao.indexOf(QLatin1Char('.')));
    const int decimais = ponto < 0 ? 0 : int(padrao.size()) - ponto - 1;
    // Fixed to US English so that point and comma keep their meaning whatever the screen's
    // language; a comma anywhere in the pattern turns on thousands grouping.
    QLocale local(QLocale::English, QLocale::UnitedStates);
    local.setNumberOptions(padrao.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return formato.left(inicio) + local.toString(valor, 'f', decimais) + formato.mid(fim);
}

// ---------------------------------------------------------------- TDBGridModel

TDBGridModel::TDBGridModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    // The columns depend on the query's fields and the filtered rows on its values, so both are
    // rebuilt inside the reset, before the views read the model again.
    auto reset = [this] {
        beginResetModel();
        recarrega();
        endResetModel();
        emit rodapeMudou();
    };
    connect(query, &Query::opened, this, reset);
    connect(query, &Query::closed, this, reset);
    connect(query, &Query::rowsChanged, this, reset);
    // A single changed row needs no reset; when the filter hides it the row is -1 and only the
    // footer is refreshed.
    connect(query, &Query::rowChanged, this, [this](int linhaQuery) {
        const int linha = linhaDoModelo(linhaQuery);
        if (linha >= 0)
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
        emit rodapeMudou();
    });
    recarrega();
}

namespace {
// Two nulls are equal, and a null differs from 0. Values that both read as numbers are compared as
// numbers, so the text "007" matches 7; otherwise their texts must be identical, case included.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA && nuloB;
    bool numeroA = false;
    bool numeroB = false;
    const double x = a.toDouble(&numeroA);
    const double y = b.toDouble(&numeroB);
    return numeroA && numeroB ? x == y : a.toString() == b.toString();
}
}  // namespace

// Rebuilds both lists from scratch. Callers must wrap it in beginResetModel and endResetModel; the
// constructor need not, as no view is attached yet.
void TDBGridModel::recarrega()
{
    colunas_.clear();
    linhasFiltradas_.clear();
    if (!query_)
        return;
    // A filter field the query does not have gives index -1 and matches no row, so the grid turns
    // up empty rather than unfiltered.
    if (filtro_ && query_->isActive()) {
        const int indice = query_->fieldIndex(filtro_->first);
        for (int r = 0; r < query_->recordCount(); ++r)
            if (indice >= 0 && mesmoValor(query_->valueAt(r, indice), filtro_->second))
                linhasFiltradas_ << r;
    }
    // Names the query lacks are passed over, so a column's position can differ from its place in
    // campos_; indice keeps the link to the query's field.
    const QStringList nomes = campos_.isEmpty() ? query_->fieldNames() : campos_;
    for (const QString& nome : nomes) {
        const int indice = query_->fieldIndex(nome);
        const bool oculto = std::any_of(ocultos_.begin(), ocultos_.end(),
                                        [&](const QString& o) { return o.compare(nome, Qt::CaseInsensitive) == 0; });
        if (indice >= 0 && !oculto)
            colunas_.append({query_->fieldNames().at(indice), indice});
    }
}

void TDBGridModel::setFiltro(const QString& campo, const QVariant& valor)
{
    beginResetModel();
    filtro_ = std::make_pair(campo, valor);
    recarrega();
    endResetModel();
    emit rodapeMudou();
}

void TDBGridModel::limpaFiltro()
{
    beginResetModel();
    filtro_.reset();
    recarrega();
    endResetModel();
    emit rodapeMudou();
}

// Without a filter the numbers are the same and pass through unchecked. With only query rows 2 and
// 5 shown, grid row 1 gives 5 and grid row 2 gives -1.
int TDBGridModel::linhaDaQuery(int linha) const
{
    if (!filtro_)
        return linha;
    return linha >= 0 && linha < linhasFiltradas_.size() ? linhasFiltradas_.at(linha) : -1;
}

int TDBGridModel::linhaDoModelo(int linhaQuery) const { return filtro_ ? int(linhasFiltradas_.indexOf(linhaQuery)) : linhaQuery; }

void TDBGridModel::setCampos(const QStringList& campos)
{
    beginResetModel();
    campos_ = campos;
    recarrega();
    endResetModel();
}

void TDBGridModel::ocultaCampo(const QString& campo)
{
    beginResetModel();
    ocultos_ << campo;
    recarrega();
    endResetModel();
}

// Titles, formats and footers are keyed by lower-case field name, not column number, so they
// outlast a reset and can be set before the query is open.
void TDBGridModel::setTitulo(const QString& campo, const QString& titulo)
{
    titulos_.insert(campo.toLower(), titulo);
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

// Emits no signal, so cells already on screen take the format when they are next painted.
void TDBGridModel::setFormato(const QString& campo, const QString& formato) { formatos_.insert(campo.toLower(), formato); }

void TDBGridModel::setCampoSelecao(const QString& campo) { campoSelecao_ = campo; }

void TDBGridModel::setRodape(const QString& campo, Rodape tipo, const QString& formato)
{
    if (tipo == Rodape::Nenhum)
        rodapes_.remove(campo.toLower());
    else
        rodapes_.insert(campo.toLower(), {tipo, formato});
    emit rodapeMudou();
}

QString TDBGridModel::campo(int coluna) const { return coluna >= 0 && coluna < colunas_.size() ? colunas_.at(coluna).campo : QString(); }

int TDBGridModel::coluna(const QString& campo) const
{
    for (int c = 0; c < colunas_.size(); ++c) {
        if (colunas_.at(c).campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// The empty test matters: campo gives an empty name for a column out of range, which would
// otherwise match an unset campoSelecao_.
bool TDBGridModel::ehSelecao(int coluna) const
{
    return !campoSelecao_.isEmpty() && campo(coluna).compare(campoSelecao_, Qt::CaseInsensitive) == 0;
}

// Works over the rows the grid shows, so a filter narrows the total, and reads them anew at each
// call. In a sum, nulls and text that is no number add 0. A column with no footer, or a closed
// query, gives empty text.
QString TDBGridModel::textoRodape(int coluna) const
{
    const auto definicao = rodapes_.constFind(campo(coluna).toLower());
    if (definicao == rodapes_.cend() || !query_ || !query_->isActive())
        return {};
    const int linhas = rowCount();
    double total = 0;
    if (definicao->tipo == Rodape::Contagem) {
        total = linhas;
    } else {
        for (int r = 0; r < linhas; ++r)
            total += query_->valueAt(linhaDaQuery(r), colunas_.at(coluna).indice).toDouble();
    }
    return definicao->formato.isEmpty() ? FormataNumero(total, QStringLiteral("0.###")) : FormataNumero(total, definicao->formato);
}

// A null stays blank even when a format is set, so it can be told from a real zero. The format is
// used only when the value converts to a number.
QString TDBGridModel::texto(const QVariant& valor, const QString& campo) const
{
    if (!valor.isValid() || valor.isNull())
        return {};
    const QString formato = formatos_.value(campo.toLower());
    if (!formato.isEmpty()) {
        bool numero = false;
        const double v = valor.toDouble(&numero);
        if (numero)
            return FormataNumero(v, formato);
    }
    return DataText::fromVariant(valor);
}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_ || !query_->isActive())
        return 0;
    return filtro_ ? int(linhasFiltradas_.size()) : query_->recordCount();
}

int TDBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !query_ || index.column() >= colunas_.size())
        return {};
    const Coluna& c = colunas_.at(index.column());
    const QVariant valor = query_->valueAt(linhaDaQuery(index.row()), c.indice);
    // The tick column answers only for the check state; giving no display text keeps the stored 1
    // or 0 from being drawn beside the box.
    if (ehSelecao(index.column())) {
        if (role == Qt::CheckStateRole)
            return valor.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return texto(valor, c.campo);
    // Alignment follows the type of each cell's value, so a number delivered as text stands at the
    // left even when a format applies to it.
    case Qt::TextAlignmentRole: {
        const int tipo = valor.metaType().id();
        const bool numero = tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong
            || tipo == QMetaType::Float || tipo == QMetaType::UInt || tipo == QMetaType::ULongLong;
        return int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

// Writes the tick straight through to the query, which also moves to that row. feito turns true
// only after the post, so a step that throws leaves the result false. Qt::Checked is 2, hence the
// conversion to the 1 the field holds.
bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !ehSelecao(index.column()) || !query_)
        return false;
    bool feito = false;
    GuardedCall([&] {
        query_->moveTo(linhaDaQuery(index.row()));
        query_->edit();
        query_->field(colunas_.at(index.column()).indice).setValue(value.toInt() == Qt::Checked ? 1 : 0);
        query_->post();
        feito = true;
    });
    return feito;
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the box would be drawn but would ignore clicks.
    if (index.isValid() && ehSelecao(index.column()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString nome = campo(section);
    return titulos_.value(nome.toLower(), nome);
}

// ---------------------------------------------------------------- TDBGrid

// The footer line under the rows, one cell per column, aligned with the header's sections.
class TDBGrid::Rodape : public QWidget {
public:
    explicit Rodape(TDBGrid* grade) : QWidget(grade), grade_(grade) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xEE, 0xF1, 0xF8));
        p.setPen(QColor(0x9A, 0xAA, 0xD0));
        p.drawLine(0, 0, width(), 0);
        TDBGridModel* modelo = grade_->dbModel();
        if (!modelo)
            return;
        QFont negrito = font();
        negrito.setBold(true);
        p.setFont(negrito);
        p.setPen(QColor(QLatin1String(Estilo::kMarinho)));
        QHeaderView* cabecalho = grade_->horizontalHeader();
        // Section positions already allow for sideways scrolling, so each total stays under its
        // column.
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (grade_->isColumnHidden(c))
                continue;
            const QString texto = modelo->textoRodape(c);
            if (texto.isEmpty())
                continue;
            const QRect celula(cabecalho->sectionViewportPosition(c), 1, cabecalho->sectionSize(c), height() - 1);
            p.drawText(celula.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
        }
    }

private:
    TDBGrid* grade_;
};

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), rodape_(new Rodape(this))
{
    // This stops text editors only; a click on a tick box is handled by the delegate and still
    // reaches setData.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // Tab goes on to the screen's next control instead of the next cell.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    QFont titulos = horizontalHeader()->font();
    titulos.setBold(true);
    horizontalHeader()->setFont(titulos);
    setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #C8CFDF; selection-background-color: %1; selection-color: white;"
        " alternate-background-color: #F4F6FB; background: white; }"
        "QHeaderView::section { background: #E6ECF7; color: %1; padding: 3px 4px; border: 0;"
        " border-right: 1px solid #C8CFDF; border-bottom: 1px solid #9AAAD0; }").arg(QLatin1String(Estilo::kMarinho)));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::tituloClicado);
    // The footer lies outside the viewport, so column resizing and sideways scrolling must ask it
    // to repaint.
    connect(horizontalHeader(), &QHeaderView::sectionResized, rodape_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, rodape_, qOverload<>(&QWidget::update));
    rodape_->hide();
}

Query* TDBGrid::query() const { return modelo_ ? modelo_->query() : nullptr; }

// The order matters: setModel makes a new selection model, so currentRowChanged can be connected
// only after it. The modelReset handler also comes after setModel, so it runs once the view has
// done its own reset and can put back the current row that was cleared.
TDBGridModel* TDBGrid::setQuery(Query* query)
{
    delete modelo_;
    modelo_ = new TDBGridModel(query, this);
    setModel(modelo_);
    connect(modelo_, &TDBGridModel::rodapeMudou, this, &TDBGrid::atualizaRodape);
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        ajustaColunas();
        segueQuery(modelo_->query()->recNo());
    });
    connect(query, &Query::currentChanged, this, &TDBGrid::segueQuery);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (sincronizando_ || !atual.isValid() || !modelo_->query())
            return;
        // If moveTo makes the query emit currentChanged, segueQuery sees the flag and returns at
        // once.
        sincronizando_ = true;
        GuardedCall([&] { modelo_->query()->moveTo(modelo_->linhaDaQuery(atual.row())); });
        sincronizando_ = false;
    });
    // The model is made again when the grid gets a new one; the selection model's connection goes with it.
    atualizaRodape();
    return modelo_;
}

// In a viewport 600 wide the cap is 400: content of 900 is cut to 400, but if the title needs 450
// the column gets 458.
void TDBGrid::ajustaColunas()
{
    // wide enough for what the rows hold, without one long text pushing the others out of sight
    const int maxima = qMax(120, viewport()->width() * 2 / 3);
    resizeColumnsToContents();
    // a stretched last column already takes the room that is left
    const int colunas = modelo_->columnCount() - (horizontalHeader()->stretchLastSection() ? 1 : 0);
    // the cap never cuts a column's title (longer in some languages than the data under it)
    for (int c = 0; c < colunas; ++c)
        setColumnWidth(c, qMin(columnWidth(c) + 8, qMax(maxima, horizontalHeader()->sectionSizeHint(c) + 8)));
}

// A query row that is filtered out or out of range leaves the grid's current cell alone. The
// current column is kept, so following the query does not jump sideways.
void TDBGrid::segueQuery(int linhaQuery)
{
    const int linha = modelo_ ? modelo_->linhaDoModelo(linhaQuery) : -1;
    if (sincronizando_ || linha < 0 || linha >= modelo_->rowCount())
        return;
    sincronizando_ = true;
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_->index(linha, qMax(0, coluna)));
    sincronizando_ = false;
}

// Visibility is set first because updateGeometries reads it to decide how much room the footer
// gets.
void TDBGrid::atualizaRodape()
{
    rodape_->setVisible(modelo_ && modelo_->temRodape());
    updateGeometries();
    rodape_->update();
}

void TDBGrid::updateGeometries()
{
    // The table keeps its headers in the viewport's margins; the footer takes the bottom one.
    QTableView::updateGeometries();
    // isVisibleTo tells whether the footer would show once the grid does, so its room is reserved
    // even before the grid is on screen.
    const int altura = rodape_ && rodape_->isVisibleTo(this) ? fontMetrics().height() + 10 : 0;
    QMargins margens = viewportMargins();
    if (margens.bottom() != altura) {
        margens.setBottom(altura);
        setViewportMargins(margens);
    }
    if (altura > 0) {
        // QRect::bottom is the last pixel row inside: top 25 and height 200 give 224, so the
        // footer starts at 225.
        const QRect area = viewport()->geometry();
        rodape_->setGeometry(area.left(), area.bottom() + 1, area.width(), altura);
    }
}
