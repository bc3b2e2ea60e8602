#pragma once
// The message screens of the weighing floor: large modal texts with the error sound.
//   ExibeMensagem          a text in the standard message box TF_MensagemPadrao (Ok only)
//   ExibeMensagemLinhas    a multi-line text in the large message screen TF_Mensagem
//   TF_Mensagem            also used directly by the weighing stations
//   TF_ImpressaoEtiquetasMensagem  the message box of the pallet assembly and the reversal dialog
// Each showing goes through MessageService::exec, so tests read and answer them.
#include <QDialog>
#include <QFrame>

class QLabel;
class QPushButton;

// Modal results as the screens report them.
enum ResultadoModal { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// A bevelled panel that shows a caption centred above its buttons.
class TPainelMensagem : public QFrame {
    Q_OBJECT
public:
    explicit TPainelMensagem(QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Height kept free for the buttons at the bottom.
    void setReservaInferior(int pixels) { reserva_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    int reserva_ = 0;
};

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QLabel* lblMsg;
    QPushButton* btnSim;
    QPushButton* btnOk;
    QPushButton* btnNao;
    bool DisparaSomErro = false;

    // Shows it modally through the message service; returns the modal result.
    int Exibe();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget* parent = nullptr);

    // The main view: the panel's caption is the message.
    TPainelMensagem* Panel1;
    QPushButton* SpeedButton2;  // "&Sim"
    QPushButton* SpeedButton1;  // "&Ok <F5>"
    QPushButton* SpeedButton3;  // "&Não"
    // The multi-line view.
    QFrame* pnlMsgLinhas;
    QLabel* lblPnlMsg;
    QPushButton* btnOkMsg;

    void SpeedButton1Click();
    void SomErro();
    int Exibe();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);

    TPainelMensagem* Panel1;
    QLabel* Label1;
    QPushButton* SpeedButton2;  // "&Sim": 6
    QPushButton* SpeedButton1;  // "&OK": 1
    QPushButton* SpeedButton3;  // "&Não": 7
    int resultado = 0;

    void SpeedButton3Click();
    void SomErro();
    int Exibe();
    // A notice: the text in the main panel (or in Label1 with the panel empty), only "&OK" shown.
    int Aviso(const QString& texto, bool noRotulo = false);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TF_Mensagem* F_Mensagem;
extern TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

void ExibeMensagem(const QString& texto, int tamanhoFonte, bool somErro);
void ExibeMensagemLinhas(const QString& texto, int tamanhoFonte);
