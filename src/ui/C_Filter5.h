#pragma once
// The modal dialog with OK and Cancela: the frame's tool bar with the two buttons, Enter moving
// to the next field (multi-line texts included), Cancela (or closing the window) leaving without
// accepting. Esc does nothing here; a dialog that wants it handles it itself.
#include "C_Form5.h"

class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QToolButton* SpeedButton2;  // "&OK"
    QToolButton* SpeedButton1;  // "&Cancela"

    // Both take the focus from the current field first (its exit handling runs), then close.
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

    // Closing the window: Cancela.
    void reject() override;

protected:
    bool FormKeyPress(QKeyEvent* key) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Takes the focus from the current control; a control that keeps it (a value out of range)
    // keeps the dialog open.
    bool LiberaControleAtivo();
};
