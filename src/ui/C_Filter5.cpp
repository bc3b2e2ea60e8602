/*
 * Runs a modal OK/Cancela dialog in which both ways out first take the focus from the current
 * field, since the bar buttons never take it themselves. OK closes only if the field gives the
 * focus up; Cancela closes regardless, and closing the window goes the same way. Enter moves
 * through the fields and a plain Esc is swallowed.
 */
#include "C_Filter5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

TFilter5::TFilter5(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowTitle(QStringLiteral("Filter5"));
    setKeyPreview(true);
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), tr("&OK"), QString(), QStyle::SP_DialogOkButton);
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString(),
                                 QStyle::SP_DialogCancelButton);
    SpeedButton2->setMinimumWidth(67);
    SpeedButton1->setMinimumWidth(67);
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
}

bool TFilter5::LiberaControleAtivo()
{
    QWidget* foco = focusWidget();
    if (!foco)
        return true;
    foco->clearFocus();
    // A control that refuses to be left takes the focus back during clearFocus, so still having it
    // here means a refusal.
    return !foco->hasFocus();
}

void TFilter5::SpeedButton2Click()
{
    if (LiberaControleAtivo())
        done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    LiberaControleAtivo();
    done(QDialog::Rejected);
}

// done() does not call reject(), so this does not loop.
void TFilter5::reject() { GuardedCall([this] { SpeedButton1Click(); }); }

void TFilter5::keyPressEvent(QKeyEvent* event)
{
    // Esc is no key of these dialogs (the dialog would reject itself): Cancela is the way out.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

bool TFilter5::FormKeyPress(QKeyEvent* key)
{
    bool engolida = false;
    try {
        // If this throws, engolida stays false and the key still goes on to the control.
        engolida = MoveComEnter(key, true);
    } catch (...) {
        // a control that refuses to let the focus go leaves it where it is
    }
    return engolida;
}
