/*
 * Builds the message boxes of the weighing screens and runs them. A caller sets the text, the font
 * and which buttons are hidden, then calls Exibe, which gathers these into a Message and passes it
 * to MessageService::exec with the buttons left visible. A button closes its box through done()
 * with a result code. Text sits either in a label or in the caption that TPainelMensagem paints
 * itself, and Exibe picks the one that is filled. ExibeMensagem and ExibeMensagemLinhas do the
 * whole round for a plain notice and destroy the box afterwards.
 */
#include "U_Mensagem.h"

#include "Errors.h"
#include "MessageService.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// ExibeMensagemLinhas points it at its box for the length of one call and sets it back to null.
TF_Mensagem* F_Mensagem = nullptr;
TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem = nullptr;

namespace {
const QColor kVermelhoEscuro(0xBF, 0x00, 0x00);
const QColor kCorMenu(0xF0, 0xF0, 0xF0);

// The texts of the weighing floor break lines with a single carriage return.
QString comQuebras(QString texto)
{
    // The pair must go first. Replacing single returns first would turn "\r\n" into two breaks; in
    // this order "A\r\nB\rC" becomes three lines, A, B and C.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QFont fonteMensagem(const QString& familia, int pixels)
{
    QFont fonte(familia);
    fonte.setBold(true);
    // Sizes are in pixels because the windows have a fixed pixel size. A font set this way reports
    // a pointSize() of -1, which tamanhoDe relies on.
    fonte.setPixelSize(pixels);
    return fonte;
}

QPushButton* botao(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumSize(110, 34);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setBold(true);
    fonte.setPointSize(12);
    b->setFont(fonte);
    return b;
}

// Changes one role on a copy of the widget's palette, so a background set earlier by
// painelMensagem survives. WindowText is the colour QLabel writes with and the one
// TPainelMensagem::paintEvent reads.
void pintaTexto(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

void painelMensagem(QFrame* painel, int borda)
{
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    painel->setLineWidth(borda);
    // Without this a child widget does not fill its own background, and the Window colour set
    // below would not show.
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, kCorMenu);
    painel->setPalette(p);
}

// The large dark-red panel of the message screens: the text in Times New Roman of the given pixel
// size, with room kept at the bottom for the buttons.
TPainelMensagem* painelVermelho(QWidget* tela, int pixels, int reservaInferior)
{
    auto* painel = new TPainelMensagem(tela);
    painel->setObjectName(QStringLiteral("Panel1"));
    painelMensagem(painel, 4);
    painel->setFont(fonteMensagem(QStringLiteral("Times New Roman"), pixels));
    pintaTexto(painel, kVermelhoEscuro);
    painel->setReservaInferior(reservaInferior);
    return painel;
}

// The size the caller set (points), or the screen's own (pixels).
// The centred, wrapped plain-text label a message screen shows its text in.
QLabel* rotuloMensagem(const QString& nome, QWidget* pai, const QString& familia, int pixels, const QColor& cor)
{
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    // Callers' texts may hold characters such as "<"; plain format shows them as typed instead of
    // letting the label detect markup.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setFont(fonteMensagem(familia, pixels));
    pintaTexto(rotulo, cor);
    return rotulo;
}

// The centred row of the "&Sim", OK and "&Não" buttons of the large message screens.
QHBoxLayout* linhaSimOkNao(QWidget* painel, const QString& legendaOk, QPushButton*& sim, QPushButton*& ok, QPushButton*& nao)
{
    // The buttons are handed back through the reference parameters, so callers pass their own
    // members and may use them only after this call. The captions are looked up under TF_Mensagem
    // whichever screen asks, so one translation serves both.
    sim = botao(QStringLiteral("SpeedButton2"), QCoreApplication::translate("TF_Mensagem", "&Sim"), painel);
    ok = botao(QStringLiteral("SpeedButton1"), legendaOk, painel);
    nao = botao(QStringLiteral("SpeedButton3"), QCoreApplication::translate("TF_Mensagem", "&Não"), painel);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : {sim, ok, nao})
        linha->addWidget(b);
    linha->addStretch(1);
    return linha;
}

// Returns points when the font was set in points, otherwise pixels; the number does not say which.
// A label created at 27 pixels gives 27, and the same label after setPointSize(14) gives 14.
int tamanhoDe(const QFont& fonte) { return fonte.pointSize() > 0 ? fonte.pointSize() : fonte.pixelSize(); }

QList<QAbstractButton*> visiveis(std::initializer_list<QPushButton*> botoes, QWidget* tela)
{
    QList<QAbstractButton*> out;
    for (QPushButton* b : botoes) {
        // Exibe runs this before the box is on screen, when isVisible() would be false for all the
        // buttons. isVisibleTo asks instead whether the button would appear once tela is shown, so
        // just those hidden on purpose drop out.
        if (b->isVisibleTo(tela))
            out << b;
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- TPainelMensagem

TPainelMensagem::TPainelMensagem(QWidget* parent) : QFrame(parent) {}

void TPainelMensagem::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPainelMensagem::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // A blank caption leaves the bare frame, so a label laid over the panel can carry the text
    // instead.
    if (caption_.trimmed().isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // Keeps the text clear of the frame and of the buttons. In TF_Mensagem the panel is 760 by 222
    // with a frame of 4, so the contents are 752 by 214; with reserva_ at 50 the text gets 736 by
    // 160.
    const QRect area = contentsRect().adjusted(8, 4, -8, -reserva_);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, comQuebras(caption_));
}

// ---------------------------------------------------------------- TF_MensagemPadrao

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    // With CustomizeWindowHint the title bar gets just what is listed, here a title and no close
    // button, in keeping with the ignored Esc key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(710, 295);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(4, 4, 4, 4);
    auto* painel = new QFrame(this);
    painelMensagem(painel, 3);
    fora->addWidget(painel);
    auto* dentro = new QVBoxLayout(painel);
    dentro->setContentsMargins(12, 12, 12, 10);
    lblMsg = rotuloMensagem(QStringLiteral("lblMsg"), painel, QStringLiteral("Verdana"), 16, Qt::red);
    dentro->addWidget(lblMsg, 1);
    auto* linha = new QHBoxLayout;
    btnSim = botao(QStringLiteral("btnSim"), tr("&Sim"), painel);
    btnOk = botao(QStringLiteral("btnOk"), tr("Ok"), painel);
    btnNao = botao(QStringLiteral("btnNao"), tr("&Não"), painel);
    btnOk->setDefault(true);
    linha->addStretch(1);
    for (QPushButton* b : {btnSim, btnOk, btnNao})
        linha->addWidget(b);
    linha->addStretch(1);
    dentro->addLayout(linha);
    // Each button has its own code here, so the dialog's result tells Sim, Ok and Não apart.
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent* event)
{
    // the box has no Esc: only its buttons close it (Enter presses Ok, the default button)
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_MensagemPadrao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read at the moment of showing, so DisparaSomErro has to be set before Exibe is called.
    if (DisparaSomErro)
        MessageService::playErrorSound();
}

int TF_MensagemPadrao::Exibe()
{
    Message m{Message::Kind::Warning, windowTitle(), lblMsg->text(), {}, tamanhoDe(lblMsg->font()), DisparaSomErro};
    return MessageService::exec(this, m, visiveis({btnSim, btnOk, btnNao}, this));
}

void ExibeMensagem(const QString& texto, int tamanhoFonte, bool somErro)
{
    auto tela = std::make_unique<TF_MensagemPadrao>();
    QFont fonte = tela->lblMsg->font();
    // Replaces the label's 16 pixels by a size in points and keeps its bold Verdana. Qt refuses a
    // size of zero or less with a warning, and the 16 pixels then stay.
    fonte.setPointSize(tamanhoFonte);
    tela->lblMsg->setFont(fonte);
    // Trimmed before the breaks are converted, so that returns at either end do not push the
    // centred text off the middle: "\rPeso\r" is shown as the single line "Peso".
    tela->lblMsg->setText(comQuebras(texto.trimmed()));
    tela->DisparaSomErro = somErro;
    // Hidden before Exibe, which passes on the buttons still visible; here that leaves Ok alone.
    tela->btnSim->hide();
    tela->btnNao->hide();
    tela->btnOk->show();
    tela->Exibe();
}

// ---------------------------------------------------------------- TF_Mensagem

TF_Mensagem::TF_Mensagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(760, 222);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);

    // Text of 27 pixels with 50 kept free below. The stretch under it pushes the buttons to the
    // bottom, where the margin of 10 and their minimum height of 34 take 44 of those 50.
    Panel1 = painelVermelho(this, 27, 50);
    auto* coluna = new QVBoxLayout(Panel1);
    coluna->setContentsMargins(10, 10, 10, 10);
    coluna->addStretch(1);
    coluna->addLayout(linhaSimOkNao(Panel1, tr("&Ok <F5>"), SpeedButton2, SpeedButton1, SpeedButton3));
    grade->addWidget(Panel1, 0, 0);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    painelMensagem(pnlMsgLinhas, 4);
    auto* linhas = new QVBoxLayout(pnlMsgLinhas);
    linhas->setContentsMargins(10, 6, 10, 10);
    lblPnlMsg = rotuloMensagem(QStringLiteral("lblPnlMsg"), pnlMsgLinhas, QStringLiteral("Times New Roman"), 27, kVermelhoEscuro);
    // Gives 155 pixels. Of the window's 222, the frame takes 8 and the margins 16, which leaves 43
    // for the layout's spacing and btnOkMsg, at least 34 high.
    lblPnlMsg->setFixedHeight(171 - 16);
    linhas->addWidget(lblPnlMsg);
    btnOkMsg = botao(QStringLiteral("btnOkMsg"), tr("&Ok <F5>"), pnlMsgLinhas);
    linhas->addWidget(btnOkMsg, 0, Qt::AlignHCenter);
    // Both panels share the one grid cell, so one must be hidden whenever the other is in use;
    // showEvent, Exibe and ExibeMensagemLinhas see to that.
    grade->addWidget(pnlMsgLinhas, 0, 0);

    // Flat buttons: they take no focus and Enter presses none of them; F5 is the key of this screen.
    for (QPushButton* b : {SpeedButton2, SpeedButton1, SpeedButton3, btnOkMsg}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    // Sim and Ok both end with mrOk and Não with mrCancel, so a caller learns whether the message
    // was accepted, not which of the two buttons did it.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TF_Mensagem::SpeedButton1Click() { done(mrOk); }

void TF_Mensagem::SomErro() { MessageService::playErrorSound(); }

void TF_Mensagem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A filled caption wins over the label's panel. With a blank one nothing is switched, and the
    // panels stay as the caller left them.
    if (!Panel1->caption().trimmed().isEmpty()) {
        pnlMsgLinhas->hide();
        Panel1->show();
    }
    SomErro();
}

void TF_Mensagem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        // Works with either panel in front, since btnOkMsg and SpeedButton1 both end with mrOk.
        GuardedCall([this] { SpeedButton1Click(); });
        return;
    }
    // Swallowed because QDialog's own handler would close the box on Esc as a rejection.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

int TF_Mensagem::Exibe()
{
    // The same test as in showEvent, so the text, the font size and the buttons handed to
    // MessageService belong to the panel the operator will see.
    const bool principal = !Panel1->caption().trimmed().isEmpty();
    Message m{Message::Kind::Warning, windowTitle(), principal ? Panel1->caption() : lblPnlMsg->text(), {},
              tamanhoDe(principal ? Panel1->font() : lblPnlMsg->font()), true};
    if (principal) {
        pnlMsgLinhas->hide();
        Panel1->show();
    }
    // Visibility is asked relative to the panel and not to the dialog, so the answer depends on
    // the buttons themselves even if their panel is hidden at this point.
    const auto botoes = principal ? visiveis({SpeedButton2, SpeedButton1, SpeedButton3}, Panel1) : visiveis({btnOkMsg}, pnlMsgLinhas);
    return MessageService::exec(this, m, botoes);
}

void ExibeMensagemLinhas(const QString& texto, int tamanhoFonte)
{
    // Its destructor runs on leaving the function, also when Exibe throws, so the box is destroyed
    // and F_Mensagem does not keep a dangling pointer.
    struct Libera {
        ~Libera()
        {
            delete F_Mensagem;
            F_Mensagem = nullptr;
        }
    } libera;
    F_Mensagem = new TF_Mensagem;
    // The caption must be empty, or Exibe and showEvent would bring Panel1 back to the front in
    // place of the label.
    F_Mensagem->Panel1->setCaption(QString());
    F_Mensagem->Panel1->hide();
    F_Mensagem->pnlMsgLinhas->show();
    F_Mensagem->lblPnlMsg->setText(comQuebras(texto));
    QFont fonte = F_Mensagem->lblPnlMsg->font();
    fonte.setPointSize(tamanhoFonte);
    F_Mensagem->lblPnlMsg->setFont(fonte);
    F_Mensagem->Exibe();
}

// ---------------------------------------------------------------- TF_ImpressaoEtiquetasMensagem

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(896, 130);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    // Label1 lies in this panel's layout, over the area where the caption is painted, so one of
    // the two texts has to be empty. The 44 pixels kept below hold the bottom margin of 8 and
    // buttons at least 34 high.
    Panel1 = painelVermelho(this, 21, 44);
    fora->addWidget(Panel1);
    auto* coluna = new QVBoxLayout(Panel1);
    coluna->setContentsMargins(10, 10, 10, 8);
    Label1 = rotuloMensagem(QStringLiteral("Label1"), Panel1, QStringLiteral("Times New Roman"), 24, kVermelhoEscuro);
    coluna->addWidget(Label1, 1);
    coluna->addLayout(linhaSimOkNao(Panel1, tr("&OK"), SpeedButton2, SpeedButton1, SpeedButton3));

    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        // The dialog's result is mrOk for both Sim and OK; resultado holds the finer answer,
        // mrYes, mrOk or mrNo. It is set before done() so that it is ready when the dialog ends.
        resultado = mrYes;
        done(mrOk);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        resultado = mrOk;
        done(mrOk);
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

// Shared by the Não button and the Esc key, so both leave the same answer: resultado at mrNo and
// the dialog at mrCancel.
void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    resultado = mrNo;
    done(mrCancel);
}

void TF_ImpressaoEtiquetasMensagem::SomErro() { MessageService::playErrorSound(); }

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SomErro();
}

void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent* event)
{
    // the hidden "&Não" menu item: Esc answers Não
    if (event->key() == Qt::Key_Escape) {
        GuardedCall([this] { SpeedButton3Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

int TF_ImpressaoEtiquetasMensagem::Exibe()
{
    // the label shows the callers' carriage returns as line breaks, as the panel does
    Label1->setText(comQuebras(Label1->text()));
    // The label has priority and the panel's caption serves when the label is empty; the font size
    // below follows the same choice.
    const QString texto = Label1->text().isEmpty() ? Panel1->caption() : Label1->text();
    const int tamanho = tamanhoDe(Label1->text().isEmpty() ? Panel1->font() : Label1->font());
    Message m{Message::Kind::Warning, windowTitle(), texto, {}, tamanho, true};
    return MessageService::exec(this, m, visiveis({SpeedButton2, SpeedButton1, SpeedButton3}, this));
}

int TF_ImpressaoEtiquetasMensagem::Aviso(const QString& texto, bool noRotulo)
{
    // Fills one place and empties the other, so the text is not drawn twice and nothing remains
    // from an earlier notice. With noRotulo true the label gets the text and Exibe reports the
    // label's font size; with false both come from Panel1.
    Panel1->setCaption(noRotulo ? QString() : texto);
    Label1->setText(noRotulo ? texto : QString());
    // Set on each call, because an earlier use of the same screen may have left Sim and Não
    // visible or OK hidden.
    SpeedButton1->show();
    SpeedButton2->hide();
    SpeedButton3->hide();
    return Exibe();
}
