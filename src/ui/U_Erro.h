#pragma once
// The error screen: every error that no screen handled ends here (Translate) and is shown in the
// words of the server's error package. Accounting inconsistencies ("CTB_ONLINE" in the message)
// open the inconsistency report instead.
#include <QDialog>
#include <QStringList>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* CopiarInformacoesTecnicas;
    QAction* Fechar;
    // The error's own message, as raised.
    QString sMensagemTecnica;

    // Shows the error; never raises for the translation itself (the raw message is shown then).
    // An accounting inconsistency whose report cannot be made is shown as any other error.
    void Translate(QObject* origem, const std::exception& erro);
    // Puts the shown text and the technical one on the clipboard.
    void CopiarInformacoesTecnicasClick();

    // The text the server's error package gives for a raw message; the message itself when the
    // statement cannot run.
    static QString MensagemTraduzida(const QString& mensagem);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retraduz();
    void MostraInconsistenciasContabeis();
    void Exibe(const QString& mensagem);

    // Errors that came while the screen was open, shown one after the other.
    QStringList pendentes_;
    bool exibindo_ = false;
};

extern TF_Erro* F_Erro;

// The error's message as raised (the driver's raw text for database errors).
QString MensagemDoErro(const std::exception& erro);
