#pragma once
// The weighing stations' printer port: a small screen that each station creates when it is created,
// shows from "&Impressora" and frees when it is destroyed. The stations print every label to the
// text of its list. Leaving the screen keeps the port in the stations' printer-port file, in the
// screen's own section.
#include "C_Form5.h"

class QComboBox;
class QGroupBox;

class TF_PesagemGancheiraImpressora : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The section of the printer-port file the screen writes.
    static const QString kSecao;

    explicit TF_PesagemGancheiraImpressora(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QComboBox* cmbPortaImpressora;

    // The port chosen (the list's text, trimmed).
    QString porta() const;
    void B_SairClick() override;
};
