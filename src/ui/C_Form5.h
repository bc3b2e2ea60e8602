#pragma once
// The frame every screen of the library derives from: a white tool bar along the top with flat
// navy buttons, the client area below it, and keys the form sees before its controls.
//   TF_Global_Form5  frame only
//   TF_Single_Form5  single-record or working screen: Sair button, Esc closes, Enter moves on
// TF_Consult_Form5 (list screens) and TFilter5 (OK / Cancela dialogs) live in their own headers.
#include "Errors.h"

#include <QDialog>
#include <QStyle>

class QAction;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QMenu;
class QToolButton;
class QVBoxLayout;

// Every event handler of a screen runs through this guard (the error screen receives what it
// raises, a silent abort ends it quietly), so no error ever reaches the Qt event loop.
//   connect(button, &QToolButton::clicked, this, Guarded([this] { ... }));
//   connect(header, &QHeaderView::sectionClicked, this, Guarded<int>([this](int c) { ... }));
template <class... Args, class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](Args... args) mutable { GuardedCall([&] { handler(args...); }); };
}

// The hourglass while a statement runs, restored in every case.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

namespace Estilo {
// Colours and fonts of the frame, shared by every screen.
inline constexpr const char* kMarinho = "#000080";
inline constexpr const char* kVermelhoEscuro = "#BF0000";
// A flat navy bold tool-bar button with its glyph beside the caption; it never takes the focus.
QToolButton* BotaoBarra(const QString& objectName, const QString& caption, const QString& hint,
                        QStyle::StandardPixmap glyph, QWidget* parent);
}

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;
    QFrame* Panel_Separator_1;
    // Where a screen puts its own controls (below the tool bar).
    QWidget* AreaCliente;

    // Appends a button or a divider to ToolBar1 (left to right).
    QToolButton* AdicionaBotao(const QString& objectName, const QString& caption, const QString& hint,
                               QStyle::StandardPixmap glyph);
    void AdicionaDivisor();

    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview);

    // Runs once, when the screen is first shown by the program (not when the window system shows
    // it again), inside GuardedCall.
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;
    // With KeyPreview on, every key pressed anywhere on the screen comes here first, before the
    // focused control. Return true to swallow the key. FormKeyDown is for the screen's function
    // keys; FormKeyPress runs after it for the keys it let through.
    virtual bool FormKeyDown(QKeyEvent* key);
    virtual bool FormKeyPress(QKeyEvent* key);

    // Enter moves the focus to the next control in tab order; in a grid it moves to the next
    // column (the key goes on to the grid); in a multi-line text it makes a line break unless
    // multilinhaSai. Returns true when the key was swallowed.
    bool MoveComEnter(QKeyEvent* key, bool multilinhaSai);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* barra_;
    int botoesNaBarra_ = 0;
    bool keyPreview_ = false;
    bool mostrada_ = false;
};

// Frees every screen of the library that still exists (LibExit: nothing of the library may outlive
// its unloading, neither a screen left open nor its key filter on the application).
void LiberaTelasAbertas();

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    void Sair1Click();

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    bool FormKeyPress(QKeyEvent* key) override;
};
