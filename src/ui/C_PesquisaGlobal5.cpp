/*
 * Lets the user pick a row from the result of a statement given by the caller and returns one
 * field of it. Open wraps the statement in an outer SELECT with marker lines, runs it and shows
 * the dialog modally; B_LocalizaClick and TituloClick then change the condition or the order of
 * that same query. OK and Cancela only end the dialog, and Open reads the value from the current
 * row. The dialog and its query are reused between calls, so Open rebuilds the statement, the
 * parameters and the column lists that the search relies on.
 */
#include "C_PesquisaGlobal5.h"

#include "DBGrid.h"
#include "DataAccess.h"
#include "MarcadoresSql.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
const QString kRowid = QStringLiteral("ROWID");
// The caller's statement must not use this name for a parameter of its own: a search would
// overwrite its value.
const QString kParametroValor = QStringLiteral("pesquisa_valor");

// A time-of-day column: shown and compared as its own text.
bool ehHora(const Query& q, int coluna)
{
    // The first non-null value decides. With no rows, or only nulls, the answer is false and Open
    // lists the column as a date.
    for (int r = 0; r < q.recordCount(); ++r) {
        const QVariant v = q.valueAt(r, coluna);
        if (!v.isNull())
            return v.metaType().id() == QMetaType::QTime;
    }
    return false;
}

// A date or date-time column as the grid shows it: "dd/mm/yyyy", with the time of day after it
// when there is one.
QString dataComoTexto(const QString& coluna)
{
    // One arg call fills all three places. 5 March 2024 at midnight becomes 05/03/2024; at 14:30
    // it becomes 05/03/2024 14:30:00.
    return QStringLiteral("CASE WHEN TO_CHAR(%1, 'HH24:MI:SS') = '00:00:00' THEN TO_CHAR(%1, 'DD/MM/YYYY') "
                          "ELSE TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS') END")
        .arg(coluna);
}

// A number column as the grid shows it: no trailing zeros after the decimal point (12.50 is
// "12.5", 7.000 is "7"), at most ten decimals.
QString numeroComoTexto(const QString& coluna)
{
    // PostgreSQL rounds to a given number of decimals only for NUMERIC, hence the inner cast.
    // ROUND pads 12.5 to 12.5000000000 and TRIM_SCALE then drops the zeros.
    return QStringLiteral("CAST(TRIM_SCALE(ROUND(CAST(%1 AS NUMERIC), 10)) AS TEXT)").arg(coluna);
}

// The operators of the word search, in the order of the list: the first three compare with LIKE
// and are words the operator reads (translated where shown), the others go into the statement as
// they are.
enum class Operador { Iniciado, Finalizado, Contendo, Comparacao };
// texto is the SQL operator itself for Comparacao and the source text to translate for the other
// kinds.
struct DefinicaoOperador {
    Operador tipo;
    const char* texto;
};
// The position matters: ComboBox2 is filled in this order and Open takes it counted from 1, so 1
// is Iniciado and 4 is =. A new operator goes at the end, or the numbers callers pass shift.
const DefinicaoOperador kOperadores[] = {
    {Operador::Iniciado, QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Iniciado")},
    {Operador::Finalizado, QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Finalizado")},
    {Operador::Contendo, QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Contendo")},
    {Operador::Comparacao, "="},
    {Operador::Comparacao, "<"},
    {Operador::Comparacao, "<="},
    {Operador::Comparacao, ">"},
    {Operador::Comparacao, ">="},
    {Operador::Comparacao, "<>"},
};

QString textoOperador(const DefinicaoOperador& op)
{
    return op.tipo == Operador::Comparacao ? QString::fromLatin1(op.texto)
                                           : QCoreApplication::translate("TF_PesquisaGlobal5", op.texto);
}
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(540, 438);
    setKeyPreview(true);

    B_OK = AdicionaBotao(QStringLiteral("B_OK"), QString(), QString(), QStyle::SP_DialogOkButton);
    B_Cancela = AdicionaBotao(QStringLiteral("B_Cancela"), QString(), QString(), QStyle::SP_DialogCancelButton);
    AdicionaDivisor();
    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QString(), QString(), QStyle::SP_FileDialogContentsView);
    B_Localiza->setEnabled(false);
    B_Tabela = AdicionaBotao(QStringLiteral("B_Tabela"), QString(), QString(), QStyle::SP_FileDialogListView);
    B_Tabela->hide();

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(6, 4, 6, 6);
    corpo->setSpacing(4);

    Panel1 = new QFrame(AreaCliente);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
    auto* busca = new QGridLayout(Panel1);
    busca->setContentsMargins(0, 2, 0, 2);
    busca->setHorizontalSpacing(6);
    busca->setVerticalSpacing(2);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const DefinicaoOperador& op : kOperadores)
        ComboBox2->addItem(QString(), int(op.tipo));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    busca->addWidget(ComboBox1, 0, 0);
    busca->addWidget(ComboBox2, 0, 1);
    busca->addWidget(Word_Search, 0, 2);
    auto* caixa = new QHBoxLayout;
    caixa->addWidget(RadioMaiuscula);
    caixa->addWidget(RadioMinuscula);
    caixa->addWidget(RadioIdentico);
    caixa->addStretch(1);
    busca->addLayout(caixa, 1, 0, 1, 3);
    busca->setColumnStretch(0, 2);
    busca->setColumnStretch(1, 1);
    busca->setColumnStretch(2, 3);
    corpo->addWidget(Panel1);

    // The member hides the class of the same name in this scope, hence ::Query.
    Query = new ::Query(kDataBase, this);
    Query->setObjectName(QStringLiteral("Query"));
    DBGrid1 = new TDBGrid(AreaCliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // ROWID is hidden only in the grid; it stays in the result, so a caller can still ask for it
    // through ResultField.
    DBGrid1->setQuery(Query)->ocultaCampo(kRowid);
    corpo->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(QString());
    // FormKeyDown acts on the keys listed in this menu, and there Return searches instead of
    // accepting while Word_Search has the focus.
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    ok_ = PopupMenu1->addAction(QString());
    QAction* ok = ok_;
    ok->setShortcut(QKeySequence(Qt::Key_Return));
    cancela_ = PopupMenu1->addAction(QString());
    QAction* cancela = cancela_;
    cancela->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Localizar1, &QAction::triggered, this, Guarded([this] { B_LocalizaClick(); }));
    connect(ok, &QAction::triggered, this, Guarded([this] { B_OKClick(); }));
    connect(cancela, &QAction::triggered, this, Guarded([this] { B_CancelaClick(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto menu = Guarded<QPoint>([this](QPoint) { PopupMenu1->popup(QCursor::pos()); });
    connect(this, &QWidget::customContextMenuRequested, this, menu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, menu);

    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, Guarded([this] { B_LocalizaClick(); }));
    // Spaces alone also enable the button; the search then trims them to an empty value.
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { B_OKClick(); }));
    connect(DBGrid1, &TDBGrid::tituloClicado, this, Guarded<int>([this](int coluna) { TituloClick(coluna); }));
    // Must come last, as it sets texts on the widgets and actions made above.
    retraduz();
}

// The dialog lives as long as the library: its texts follow the language the host hands over
// after it was made.
void TF_PesquisaGlobal5::retraduz()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    for (int i = 0; i < ComboBox2->count() && i < int(std::size(kOperadores)); ++i)
        ComboBox2->setItemText(i, textoOperador(kOperadores[i]));
    Localizar1->setText(tr("&Localizar"));
    ok_->setText(tr("OK"));
    cancela_->setText(tr("Cancela"));
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retraduz();
    TF_Global_Form5::changeEvent(event);
}

// ResultField, DefaultField and DefaultOperator count from 1. ResultField counts every field of
// the statement, while DefaultField counts those in ComboBox1, which leaves ROWID out: with ROWID,
// CODIGO and NOME, NOME is 3 for the first and 2 for the second. A null QVariant comes back when
// the user cancels or there is no current row.
QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField, const ParametrosPesquisa& parametros)
{
    retraduz();
    Query->close();
    Query->clearSql();
    // As a sub-select the caller's statement keeps its own WHERE or GROUP BY, and the search and
    // the order refer to its result columns by name.
    Query->addLine(QStringLiteral("SELECT * FROM ("));
    for (const QString& linha : SQL.split(QLatin1Char('\n')))
        Query->addLine(linha);
    // PostgreSQL wants a name for a sub-select in FROM
    Query->addLine(QStringLiteral(") PESQUISA"));
    // The markers stand where SQL wants the clauses, WHERE before ORDER BY.
    Query->addLine(kMarcadorWhere);
    Query->addLine(kMarcadorOrderBy);
    if (!OrderField.trimmed().isEmpty())
        Query->addLine(QStringLiteral("ORDER BY ") + IdentificadorEntreAspas(OrderField.trimmed()));
    // The query keeps the values of parameters whose names come back; this lookup binds only its own.
    for (const QString& nome : Query->paramNames())
        Query->paramByName(nome) = Param(nome);
    // Bound only after the fresh parameters are in place, or the loop above would wipe these
    // values.
    for (const auto& [nome, valor] : parametros)
        Query->paramByName(nome).setValue(valor);
    Query->open();
    // Sorted out once here, while the full result is open: ehHora needs rows, and a later search
    // may return none.
    camposData_.clear();
    camposNumero_.clear();
    for (int c = 0; c < Query->fieldCount(); ++c) {
        // A time column goes into neither list and is searched through a plain cast to text.
        if (Query->fieldType(c) == FieldType::DateTime && !ehHora(*Query, c))
            camposData_ << Query->fieldNames().at(c);
        else if (Query->fieldType(c) == FieldType::Float)
            camposNumero_ << Query->fieldNames().at(c);
    }

    const bool pesquisa = Style == pgWordSearch;
    B_Localiza->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Localizar1->setEnabled(pesquisa);
    setProperty("tag", pesquisa ? 1 : 0);
    if (pesquisa) {
        ComboBox1->clear();
        for (const QString& campo : Query->fieldNames()) {
            if (campo.toUpper() != kRowid)
                ComboBox1->addItem(campo);
        }
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    // The struct below closes the query on every way out from here, errors included; the value is
    // read into resultado before that happens.
    QVariant resultado;
    struct FechaAoSair {
        ::Query* q;
        ~FechaAoSair() { q->close(); }
    } fecha{Query};
    if (exec() == QDialog::Accepted && Query->recNo() >= 0)
        resultado = Query->valueAt(Query->recNo(), ResultField - 1);
    return resultado;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    if (modoPesquisa()) {
        Word_Search->setFocus();
        // The last text stays in the field between calls, so it is selected and typing replaces
        // it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool TF_PesquisaGlobal5::FormKeyDown(QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_F3:
        if (Localizar1->isEnabled())
            B_LocalizaClick();
        return true;
    case Qt::Key_Escape:
        B_CancelaClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the search field runs the search; anywhere else on the screen it accepts the
        // current row.
        if (QApplication::focusWidget() == Word_Search) {
            B_LocalizaClick();
            // A search with a single match has already closed the dialog.
            if (isVisible())
                DBGrid1->setFocus();
        } else {
            B_OKClick();
        }
        return true;
    default:
        return false;
    }
}

void TF_PesquisaGlobal5::B_OKClick() { done(QDialog::Accepted); }

void TF_PesquisaGlobal5::B_CancelaClick() { done(QDialog::Rejected); }

// Builds one condition out of the column, the operator and the case choice, then runs the query
// again. Maiúsculas, Iniciado and the text mar on a text column give UPPER(CAST(col AS TEXT)) LIKE
// :pesquisa_valor, with MAR% as the value.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    CursorEspera espera;
    const QString coluna = IdentificadorEntreAspas(ComboBox1->currentText());
    // the operator is known by its place in the list, never by its (translated) text
    const int indice = ComboBox2->currentIndex();
    const DefinicaoOperador definicao = indice >= 0 && indice < int(std::size(kOperadores))
        ? kOperadores[indice]
        : DefinicaoOperador{Operador::Comparacao, ""};
    const bool semelhante = definicao.tipo != Operador::Comparacao;
    QString valor = Word_Search->text().trimmed();
    // The case functions and LIKE work on text; a number or a date column is compared as its
    // text, in the form the grid shows it.
    const QString campo = ComboBox1->currentText();
    const QString comoTexto = camposData_.contains(campo)     ? dataComoTexto(coluna)
                              : camposNumero_.contains(campo) ? numeroComoTexto(coluna)
                                                              : QStringLiteral("CAST(%1 AS TEXT)").arg(coluna);
    QString expressao;
    // The same case change is made on both sides, the column in SQL and the value here, so the
    // comparison ignores case.
    if (RadioMaiuscula->isChecked()) {
        expressao = QStringLiteral("UPPER(%1)").arg(comoTexto);
        valor = valor.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        expressao = QStringLiteral("LOWER(%1)").arg(comoTexto);
        valor = valor.toLower();
    } else {
        // Idêntico with a comparison operator puts the bare column in the statement. The other
        // cases compare text, where 10 comes before 9.
        expressao = semelhante ? comoTexto : coluna;
    }
    QString predicado;
    switch (definicao.tipo) {
    case Operador::Contendo:
        predicado = QStringLiteral("LIKE :");
        // An empty value gives %%, which matches every row where the column is not null.
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
        break;
    case Operador::Iniciado:
        predicado = QStringLiteral("LIKE :");
        valor += QLatin1Char('%');
        break;
    case Operador::Finalizado:
        predicado = QStringLiteral("LIKE :");
        valor.prepend(QLatin1Char('%'));
        break;
    case Operador::Comparacao:
        predicado = QLatin1String(definicao.texto) + QStringLiteral(" :");
        break;
    }
    // The condition brings the parameter in, so its value is set after it and before open.
    TrocaCondicao(*Query, expressao + QLatin1Char(' ') + predicado + kParametroValor);
    Query->paramByName(kParametroValor).setAsString(valor);
    Query->open();
    // A single match is accepted at once and closes the dialog; with none it stays open for
    // another search.
    if (Query->recordCount() == 1)
        B_OKClick();
    else if (!Query->isEmpty())
        Query->first();
}

void TF_PesquisaGlobal5::TituloClick(int coluna)
{
    // Ordering relies on the marker lines Open puts in the statement; a column without a field
    // name is ignored.
    const QString campo = DBGrid1->dbModel()->campo(coluna);
    if (!campo.isEmpty())
        OrdenaPorCampo(*Query, campo);
}
