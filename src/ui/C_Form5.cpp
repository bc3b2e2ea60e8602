/*
 * Provides the frame of the screens: a tool bar over a client area, a styled button maker, a wait
 * cursor and keys seen before the controls. Each screen enters itself in a list of live screens
 * when built and leaves it when destroyed, so LiberaTelasAbertas can free what is left. With key
 * preview on, a screen filters the whole application's events; eventFilter picks out its own key
 * presses and offers them to FormKeyDown, then FormKeyPress. The single-record screen uses these
 * two for Esc and Enter.
 */
#include "C_Form5.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QShowEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The rows inside the panel are 5 + 30 + 3 = 38 high, within its 40, and a button of 26 fits the
// bar's 30 less its bottom margin of 2.
constexpr int kAlturaPainelBarra = 40;
constexpr int kAlturaBarra = 30;
constexpr int kLarguraBotao = 70;
constexpr int kAlturaBotao = 26;

// Every screen of the library alive now, in order of creation.
QList<TF_Global_Form5*>& telasVivas()
{
    static QList<TF_Global_Form5*> telas;
    return telas;
}

// The key press each screen with key preview has taken, until the key is released or the next one
// comes.
QHash<const TF_Global_Form5*, const QEvent*>& teclasVistas()
{
    // The event pointer serves only to recognise the same press again and is never dereferenced,
    // as the event may be gone by then.
    static QHash<const TF_Global_Form5*, const QEvent*> teclas;
    return teclas;
}

bool ehEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool ehTextoMultilinha(const QWidget* w) { return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }

// Next visible column of the grid's current row, back to the first after the last.
void proximaColuna(QAbstractItemView* grade)
{
    QAbstractItemModel* modelo = grade->model();
    if (!modelo || modelo->columnCount() == 0 || modelo->rowCount() == 0)
        return;
    const QModelIndex atual = grade->currentIndex();
    // With no current cell the walk starts at row 0 and column -1, so the first step tries column
    // 0.
    const int linha = atual.isValid() ? atual.row() : 0;
    const int colunas = modelo->columnCount();
    int coluna = atual.isValid() ? atual.column() : -1;
    auto* tabela = qobject_cast<QTableView*>(grade);
    for (int passo = 0; passo < colunas; ++passo) {
        // With 4 columns, column 2 hidden and the current one 1, the steps try 2, then 3 and stop;
        // from 3, (3 + 1) % 4 gives 0. The loop ends after one full round even if all columns are
        // hidden.
        coluna = (coluna + 1) % colunas;
        if (!tabela || !tabela->isColumnHidden(coluna))
            break;
    }
    grade->setCurrentIndex(modelo->index(linha, coluna));
}
}  // namespace

// Qt keeps override cursors on a stack, so these objects can be nested: each destructor takes off
// one cursor.
CursorEspera::CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
CursorEspera::~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }

QToolButton* Estilo::BotaoBarra(const QString& objectName, const QString& caption, const QString& hint,
                                QStyle::StandardPixmap glyph, QWidget* parent)
{
    auto* botao = new QToolButton(parent);
    botao->setObjectName(objectName);
    botao->setText(caption);
    botao->setToolTip(hint);
    botao->setIcon(botao->style()->standardIcon(glyph));
    botao->setIconSize(QSize(16, 16));
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    // Without focus of its own, a click leaves the current field focused, so a handler that needs
    // the field's exit handling must clear the focus itself.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setMinimumSize(kLarguraBotao, kAlturaBotao);
    botao->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    QFont fonte = botao->font();
    fonte.setBold(true);
    fonte.setPointSize(9);
    botao->setFont(fonte);
    botao->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: white; border: 1px solid transparent; border-radius: 3px; padding: 2px 6px; }"
        "QToolButton:hover { background: #E6ECF7; border-color: #9AAAD0; }"
        "QToolButton:pressed { background: #C9D4EE; }"
        "QToolButton:disabled { color: #9A9AB0; }").arg(QLatin1String(Estilo::kMarinho)));
    return botao;
}

// ---------------------------------------------------------------- TF_Global_Form5

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    telasVivas().append(this);
    setWindowTitle(tr("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(kAlturaPainelBarra);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette branco = Panel_ToolBar->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(branco);
    auto* painel = new QVBoxLayout(Panel_ToolBar);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    painel->addWidget(Panel_TopToolBar);

    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kAlturaBarra);
    barra_ = new QHBoxLayout(ToolBar1);
    barra_->setContentsMargins(4, 0, 4, 2);
    barra_->setSpacing(2);
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    barra_->addWidget(Panel_Separator_1);
    // This stretch must stay the last item: buttons and dividers are inserted just before it.
    barra_->addStretch(1);
    painel->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFixedHeight(3);
    Bevel_Panel->setStyleSheet(QStringLiteral("background: #B8C2D8; border-top: 1px solid #8894B0;"));
    painel->addWidget(Bevel_Panel);

    principal->addWidget(Panel_ToolBar);

    AreaCliente = new QWidget(this);
    AreaCliente->setObjectName(QStringLiteral("AreaCliente"));
    principal->addWidget(AreaCliente, 1);
}

TF_Global_Form5::~TF_Global_Form5()
{
    // setKeyPreview goes through qApp, which is null once the application object is gone.
    if (QCoreApplication::instance())
        setKeyPreview(false);
    telasVivas().removeOne(this);
    teclasVistas().remove(this);
}

// Each destructor takes its screen off the list, which is what ends the loop; the list is read
// anew every pass because one delete may remove several. The screens must have been made with new.
void LiberaTelasAbertas()
{
    // the newest first: a screen opened from another goes before it (freeing a screen also frees
    // the screens it owns, which leave the list as they go)
    while (!telasVivas().isEmpty())
        delete telasVivas().last();
}

// A new bar holds the separator and the stretch, count 2, so the first button goes in at 1 and the
// next at 2. ToolBar1 is the parent and owns the button.
QToolButton* TF_Global_Form5::AdicionaBotao(const QString& objectName, const QString& caption, const QString& hint,
                                            QStyle::StandardPixmap glyph)
{
    QToolButton* botao = Estilo::BotaoBarra(objectName, caption, hint, glyph, ToolBar1);
    // after the separator and the buttons already there, before the stretch
    barra_->insertWidget(barra_->count() - 1, botao);
    ++botoesNaBarra_;
    return botao;
}

void TF_Global_Form5::AdicionaDivisor()
{
    auto* divisor = new QFrame(ToolBar1);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Sunken);
    divisor->setFixedHeight(kAlturaBotao - 4);
    barra_->insertWidget(barra_->count() - 1, divisor);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (mostrada_ || event->spontaneous())
        return;
    // Set before the call, so that neither an error in FormShow nor a hide and show inside it
    // makes it run again.
    mostrada_ = true;
    GuardedCall([this] { FormShow(); });
}

void TF_Global_Form5::setKeyPreview(bool preview)
{
    if (preview == keyPreview_)
        return;
    keyPreview_ = preview;
    // The filter goes on the application, not on the form, because a key is delivered to the
    // focused control first; eventFilter must therefore sort out the events of other windows.
    if (preview)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TF_Global_Form5::FormKeyDown(QKeyEvent*) { return false; }

bool TF_Global_Form5::FormKeyPress(QKeyEvent*) { return false; }

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride ahead of a key press. Clearing the mark then matters because a
    // later event can sit at the same address as an earlier one and would pass for already seen.
    const bool teclaNova = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease;
    if (teclaNova && keyPreview_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
        teclasVistas().remove(this);
    if (event->type() != QEvent::KeyPress || !keyPreview_ || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* alvo = static_cast<QWidget*>(watched);
    if (alvo->window() != this)
        return false;
    // A key the form passed on goes up to the parents when the control ignores it; what the form did
    // may have moved the focus meanwhile, so the key is known by itself, not by where it stands now.
    if (teclasVistas().value(this) == event)
        return false;
    // A key travels from the focused control up to its parents, and the application's filter sees
    // each step: the form takes it once, at the control that has the focus (or at the form itself
    // when nothing on it has the focus).
    QWidget* foco = QApplication::focusWidget();
    const bool focoNaTela = foco && foco->window() == this;
    if (focoNaTela ? alvo != foco : alvo != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Marked before the handlers run, since they may move the focus and the same event can then
    // come by again.
    teclasVistas().insert(this, event);
    bool engolida = false;
    // FormKeyPress runs only if FormKeyDown returned false. If either raises an error, engolida
    // stays false and the key goes on to the control.
    GuardedCall([&] { engolida = FormKeyDown(key) || FormKeyPress(key); });
    return engolida;
}

bool TF_Global_Form5::MoveComEnter(QKeyEvent* key, bool multilinhaSai)
{
    // Shift is not tested, so Shift+Enter moves on too; Ctrl or Alt leaves the key to the control.
    if (!ehEnter(key) || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != this)
        return false;
    if (auto* grade = qobject_cast<QAbstractItemView*>(foco)) {
        proximaColuna(grade);
        return false;
    }
    if (ehTextoMultilinha(foco) && !multilinhaSai)
        return false;
    focusNextChild();
    return true;
}

// ---------------------------------------------------------------- TF_Single_Form5

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    // Replaces the base flags: Qt::Window in place of Qt::Dialog makes this an ordinary window,
    // with a minimize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"),
                           QStyle::SP_DialogCloseButton);
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    // shown in the menu; the key itself is taken by FormKeyDown wherever the focus is
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            Guarded<QPoint>([this](QPoint onde) { PopupMenu3->popup(mapToGlobal(onde)); }));
}

void TF_Single_Form5::B_SairClick() { close(); }

// Goes through the button, so Esc and the menu do nothing while B_Sair is disabled, and a derived
// B_SairClick serves all three.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

bool TF_Single_Form5::FormKeyDown(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        Sair1Click();
        // Swallowing Esc also keeps it from QDialog, which would reject the screen without going
        // through B_SairClick.
        return true;
    }
    return false;
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* key) { return MoveComEnter(key, false); }
