/*
 * Keeps the chosen printer port in a one-line text file and offers the dialog that changes it. The
 * dialog shows the saved port through LePortaImpressao and stores the new one through
 * GravaPortaImpressao; both ask ArquivoPortaImpressao for the path, so they work on the same file.
 * SairAoFimDaBarra is a toolbar helper that other screens can use too.
 */
#include "U_PortaImpressao.h"

#include "Errors.h"
#include "MessageService.h"
#include "Settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Eight characters with the blank. LePortaImpressao skips the first seven by count, so a change of
// length here must be matched there: "[PORTA] LPT1" gives " LPT1", trimmed to "LPT1".
const QString kPrefixo = QStringLiteral("[PORTA] ");
}

QString ArquivoPortaImpressao()
{
    // Used only when the setting labels/grf_port_file has no value.
    const QString padrao = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("pesagem/PORTA_GRF.INI"));
    return Settings::instance().value(QStringLiteral("labels/grf_port_file"), padrao);
}

std::optional<QString> LePortaImpressao()
{
    // There are three outcomes: no file gives nullopt, a file that cannot be opened throws, and
    // otherwise the text is returned, empty when the line ends before the port.
    QFile arquivo(ArquivoPortaImpressao());
    if (!arquivo.exists())
        return std::nullopt;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("TF_PortaImpressao", "Não foi possível ler o arquivo da porta de impressão %1: %2")
                           .arg(arquivo.fileName(), arquivo.errorString()));
    QString linha = QString::fromUtf8(arquivo.readLine());
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    // the port starts at the eighth character, the blank after "[PORTA]"
    return linha.mid(7).trimmed();
}

void GravaPortaImpressao(const QString& porta)
{
    const QString caminho = ArquivoPortaImpressao();
    // QSaveFile does not create folders, so on first use the folder has to be made before the
    // open.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // written beside and then put in the old file's place: a failed write leaves the old port
    QSaveFile arquivo(caminho);
    const QByteArray linha = (kPrefixo + porta).toUtf8();
    // The tests run left to right and stop at the first failure, so a short write never reaches
    // commit, which is the step that replaces the old file.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(linha) != linha.size() || !arquivo.commit())
        throw AppError(QCoreApplication::translate("TF_PortaImpressao", "Não foi possível gravar o arquivo da porta de impressão %1: %2")
                           .arg(caminho, arquivo.errorString()));
}

void SairAoFimDaBarra(TF_Single_Form5& tela)
{
    auto* barra = qobject_cast<QBoxLayout*>(tela.ToolBar1->layout());
    // Taken out first so that count no longer includes it: with two other buttons and the stretch,
    // count is 3 and Sair goes in at index 2, just before the stretch.
    barra->removeWidget(tela.B_Sair);
    // the last item is the stretch that keeps the buttons to the left
    barra->insertWidget(barra->count() - 1, tela.B_Sair);
}

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    resize(440, 200);

    B_OK = AdicionaBotao(QStringLiteral("B_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"),
                         QStyle::SP_DialogOkButton);
    SairAoFimDaBarra(*this);
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(10, 8, 10, 8);
    GroupBox1 = new QGroupBox(tr("Porta"), AreaCliente);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    cmbPorta = new QComboBox(GroupBox1);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    // Editable so that a network address or path can be typed; NoInsert keeps typed text out of
    // the list.
    cmbPorta->setEditable(true);
    cmbPorta->setInsertPolicy(QComboBox::NoInsert);
    cmbPorta->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"),
                        QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("COM1"),
                        QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    // Adding items to an empty box selects the first one. Without this reset, "PRN" would look
    // chosen when no port was ever saved.
    cmbPorta->setCurrentIndex(-1);
    cmbPorta->lineEdit()->setPlaceholderText(tr("tcp://endereço:porta"));
    grupo->addWidget(cmbPorta);
    lblFormaRede = new QLabel(tr("Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)"), GroupBox1);
    lblFormaRede->setObjectName(QStringLiteral("lblFormaRede"));
    lblFormaRede->setWordWrap(true);
    grupo->addWidget(lblFormaRede);
    corpo->addWidget(GroupBox1);
    corpo->addStretch(1);
}

void TF_PortaImpressao::FormShow()
{
    cmbPorta->setFocus();
    if (const std::optional<QString> porta = LePortaImpressao()) {
        // findText matches the exact text, case included; a saved port that is not in the list is
        // shown as typed text instead.
        const int item = cmbPorta->findText(*porta);
        if (item >= 0)
            cmbPorta->setCurrentIndex(item);
        else
            cmbPorta->setEditText(*porta);
    }
}

void TF_PortaImpressao::B_OKClick()
{
    // blanks alone would be read back as no port at all
    const QString porta = cmbPorta->currentText().trimmed();
    if (porta.isEmpty()) {
        MessageService::error(tr("A porta de impressão não foi selecionada!"), this);
        return;
    }
    // If saving throws, accept is not reached and the dialog stays open with the text still in it.
    GravaPortaImpressao(porta);
    accept();
}
