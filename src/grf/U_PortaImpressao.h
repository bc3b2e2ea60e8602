#pragma once
// The printer port the graphics upload sends to. The choice is kept on the workstation in a
// one-line file, "[PORTA] " followed by the port name (no line break), whose path is the setting
// "labels/grf_port_file" (default PORTA_GRF.INI in the user's configuration folder). It is not
// the serial ports' PORT.INI.
#include "C_Form5.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;

// The path of the printer-port file.
QString ArquivoPortaImpressao();
// The port kept in the file (the first line from its eighth character, trimmed); nothing when
// there is no file.
std::optional<QString> LePortaImpressao();
// Replaces the file with the given port; the old file stays as it was when writing fails.
void GravaPortaImpressao(const QString& porta);

// Moves the screen's Sair button after the buttons added so far: these screens lay their own
// buttons out first, from the left edge.
void SairAoFimDaBarra(TF_Single_Form5& tela);

class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QToolButton* B_OK;
    QGroupBox* GroupBox1;
    QComboBox* cmbPorta;
    QLabel* lblFormaRede;

    void FormShow() override;
    void B_OKClick();

private:
};
