/*
 * Lets the operator pick or type the port for the stations' labels and stores it when the screen
 * is left. porta() reads the box at the moment of the call, so a caller gets the current text
 * whether or not it has been stored yet.
 */
#include "U_PesagemGancheiraImpressora.h"

#include "EstacaoPesagem.h"
#include "MessageService.h"
#include "Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

const QString TF_PesagemGancheiraImpressora::kSecao = QStringLiteral("F_PesagemGancheiraImpressora");

TF_PesagemGancheiraImpressora::TF_PesagemGancheiraImpressora(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemGancheiraImpressora"));
    setWindowTitle(tr("Impressora"));
    resize(347, 216);

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(10, 8, 10, 8);
    GroupBox1 = new QGroupBox(tr("Porta Impressora"), AreaCliente);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    cmbPortaImpressora = new QComboBox(GroupBox1);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    // A typed port is used as it stands and does not become a new entry of the list.
    cmbPortaImpressora->setInsertPolicy(QComboBox::NoInsert);
    cmbPortaImpressora->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                  QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    const QString virtual_ = Settings::instance().value(QStringLiteral("labels/virtual_printer")).trimmed();
    if (!virtual_.isEmpty())
        cmbPortaImpressora->addItem(virtual_);
    // Nothing is chosen at first: the edit part is empty, porta() gives an empty string and the
    // placeholder can show.
    cmbPortaImpressora->setCurrentIndex(-1);
    cmbPortaImpressora->lineEdit()->setPlaceholderText(tr("tcp://endereço:porta"));
    cmbPortaImpressora->setToolTip(tr("Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)"));
    grupo->addWidget(cmbPortaImpressora);
    corpo->addWidget(GroupBox1);
    corpo->addStretch(1);
}

QString TF_PesagemGancheiraImpressora::porta() const { return cmbPortaImpressora->currentText().trimmed(); }

// The base's leaving runs first, then the port is written. A failed write is reported with the
// file's name, and porta() still gives the chosen text.
void TF_PesagemGancheiraImpressora::B_SairClick()
{
    TF_Single_Form5::B_SairClick();
    if (!EstacaoPesagem::GravaPortaImpressora(kSecao, porta()))
        MessageService::error(tr("Não foi possível guardar a porta da impressora em %1.").arg(EstacaoPesagem::ArquivoPortaImpressora()));
}
