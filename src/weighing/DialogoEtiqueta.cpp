/*
 * Builds the common frame of the label dialogs and decides when leaving a box counts as the
 * operator finishing it. The base constructor creates the widgets, the label reader and the lookup
 * query; derived classes add detail pairs and register their boxes with Vigia. Focus changes then
 * travel from the filter object to Foco, which calls the derived SaidaDe only for a genuine exit.
 * The flags cancelou and saidaSemConsulta_ silence that path and must be set before the focus
 * moves.
 */
#include "DialogoEtiqueta.h"

#include "DataAccess.h"
#include "LeitorEtiquetas.h"
#include "MessageService.h"
#include "U_Mensagem.h"
#include "TelaEstacao.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace {
// Watches the focus of the dialog's boxes and entry forms. A filter object of its own: the
// dialog itself already filters every event of the application (its key preview), and a box
// watched by it directly would be told twice of each exit.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QObject* pai, std::function<void(QObject*, QEvent*)> acao) : QObject(pai), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            acao_(watched, event);
        // False lets the widget still handle its own focus event; the callback only observes.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> acao_;
};

void corDoLed(QLabel* led, bool aceso)
{
    // The radius of 7 is half the lamp's fixed side of 14, which turns the square label into a
    // circle.
    led->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray; border-radius: 7px;")
                           .arg(aceso ? QStringLiteral("lime") : QStringLiteral("red")));
}
}  // namespace

TF_DialogoEtiqueta::TF_DialogoEtiqueta(TelaEstacao* e, const QString& secaoLeitor, const QString& sqlEtiqueta)
    : TFilter5(e), estacao(e)
{
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton2->setMinimumWidth(90);
    SpeedButton1->setMinimumWidth(90);

    corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(8, 6, 8, 6);

    auto* forma = new QGroupBox(tr("Forma de Entrada"), AreaCliente);
    auto* linhaForma = new QHBoxLayout(forma);
    rdbLeitor = new QRadioButton(tr("Leitor"), forma);
    rdbManual = new QRadioButton(tr("Manual"), forma);
    ledLeitor = new QLabel(forma);
    ledLeitor->setObjectName(QStringLiteral("ledLeitor"));
    ledLeitor->setFixedSize(14, 14);
    corDoLed(ledLeitor, false);
    linhaForma->addWidget(rdbLeitor);
    linhaForma->addWidget(rdbManual);
    linhaForma->addStretch(1);
    linhaForma->addWidget(ledLeitor);
    corpo->addWidget(forma);
    // Must exist before the radio buttons below, or a later Vigia, install it.
    filtroFoco_ = new FiltroFoco(this, [this](QObject* watched, QEvent* event) { Foco(watched, event); });
    for (QRadioButton* r : {rdbLeitor, rdbManual})
        r->installEventFilter(filtroFoco_);

    auto* grpEtiqueta = new QGroupBox(tr("Etiqueta"), AreaCliente);
    auto* linhaEtiqueta = new QHBoxLayout(grpEtiqueta);
    edtEtiqueta = new QLineEdit(grpEtiqueta);
    QFont grande = edtEtiqueta->font();
    grande.setPointSize(14);
    grande.setBold(true);
    edtEtiqueta->setFont(grande);
    btnPesquisar = new QToolButton(grpEtiqueta);
    btnPesquisar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Without a focus policy, clicking the search button takes no focus from the label box, so the
    // click itself does not trigger SaidaDe.
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    linhaEtiqueta->addWidget(edtEtiqueta, 1);
    linhaEtiqueta->addWidget(btnPesquisar);
    corpo->addWidget(grpEtiqueta);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), AreaCliente);
    detalhes_ = new QGridLayout(grpDetalhes);
    detalhes_->setColumnStretch(1, 1);
    detalhes_->setColumnStretch(3, 1);

    leitor = new LeitorEtiquetas(secaoLeitor, this);
    connect(leitor, &LeitorEtiquetas::estadoAlterado, this, [this](bool aberto) { corDoLed(ledLeitor, aberto); });
    F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
    Q_Etiqueta = new Query(kDataBase, this);
    Q_Etiqueta->setObjectName(QStringLiteral("Q_Etiqueta"));
    Q_Etiqueta->setSql(sqlEtiqueta);
}

// Runs before the base classes destroy the child widgets. A focus event arriving after this point
// would otherwise reach Foco when vigiados_ and the derived SaidaDe no longer exist.
TF_DialogoEtiqueta::~TF_DialogoEtiqueta()
{
    // the focus leaving the widgets as they go is nothing to look up
    delete filtroFoco_;
}

QLabel* TF_DialogoEtiqueta::AdicionaDetalhe(const QString& titulo, const QString& nome, bool linhaPropria)
{
    if (linhaPropria && qtdDetalhes_ % 2)
        ++qtdDetalhes_;
    const int linha = qtdDetalhes_ / 2;
    const int coluna = (qtdDetalhes_ % 2) * 2;
    qtdDetalhes_ += linhaPropria ? 2 : 1;
    auto* t = new QLabel(titulo + QLatin1Char(':'), grpDetalhes);
    QFont negrito = t->font();
    negrito.setBold(true);
    t->setFont(negrito);
    auto* v = new QLabel(grpDetalhes);
    v->setObjectName(nome);
    v->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Estilo::kMarinho)));
    v->setFont(negrito);
    detalhes_->addWidget(t, linha, coluna, Qt::AlignRight);
    // A full-line value spans grid columns 1 to 3, covering the place of the second caption and
    // value.
    detalhes_->addWidget(v, linha, coluna + 1, 1, linhaPropria ? 3 : 1);
    return v;
}

void TF_DialogoEtiqueta::Aviso(const QString& texto, bool noRotulo) { F_ImpressaoEtiquetasMensagem->Aviso(texto, noRotulo); }

void TF_DialogoEtiqueta::SomOK()
{
    try {
        MessageService::playSound(QStringLiteral("Ok.wav"));
    } catch (...) {
        // a sound that cannot play is no reason to stop
    }
}

void TF_DialogoEtiqueta::Editavel(QLineEdit* edit, bool sim, const QColor& somenteLeitura)
{
    edit->setReadOnly(!sim);
    QPalette p = edit->palette();
    // The editable colour comes from the application's palette, because the box's own may still
    // hold the read-only colour of an earlier call.
    p.setColor(QPalette::Base, sim ? QApplication::palette().color(QPalette::Base) : somenteLeitura);
    edit->setPalette(p);
}

void TF_DialogoEtiqueta::Vigia(QLineEdit* edit)
{
    vigiados_ << edit;
    edit->installEventFilter(filtroFoco_);
}

void TF_DialogoEtiqueta::SaiSemConsultar()
{
    // Qt delivers the focus-out during focusNextChild, so the flag needs to be up only around that
    // call.
    saidaSemConsulta_ = true;
    focusNextChild();
    saidaSemConsulta_ = false;
}

void TF_DialogoEtiqueta::Foco(QObject* watched, QEvent* event)
{
    // Done ahead of the checks below, so a caption loses its red even while the dialog is being
    // cancelled.
    if (auto* radio = qobject_cast<QRadioButton*>(watched))
        radio->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red;") : QString());
    if (event->type() != QEvent::FocusOut || cancelou || saidaSemConsulta_)
        return;
    // The cast holds because only focus-out events get this far.
    const auto motivo = static_cast<QFocusEvent*>(event)->reason();
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // a message box or a menu taking the focus is no exit; nor is a box that got it back
    if (edit && vigiados_.contains(edit) && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
        && QApplication::focusWidget() != edit)
        GuardedCall([this, edit] { SaidaDe(edit); });
}

void TF_DialogoEtiqueta::SpeedButton1Click()
{
    // leaving the boxes on the way out looks nothing up
    cancelou = true;
    // Comes after the flag, since closing the dialog can itself move the focus and reach Foco.
    TFilter5::SpeedButton1Click();
}

bool TF_DialogoEtiqueta::FormKeyDown(QKeyEvent* key)
{
    // Only the bare key matches; F5 or F4 with a modifier goes on to TFilter5.
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F5) {
        GuardedCall([this] { SpeedButton2Click(); });
        return true;
    }
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F4) {
        GuardedCall([this] { SpeedButton1Click(); });
        return true;
    }
    return TFilter5::FormKeyDown(key);
}

void TF_DialogoEtiqueta::done(int resultado)
{
    // The reader is closed before the base ends the dialog, and only when TipoLeitor is "S", so
    // parametroPeriferico must still hold its settings at closing time.
    GuardedCall([this] {
        if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
            leitor->fecha();
    });
    TFilter5::done(resultado);
}

TF_DialogoEtiquetaComEntrada::TF_DialogoEtiquetaComEntrada(TelaEstacao* e, const QString& sqlEtiqueta)
    : TF_DialogoEtiqueta(e, QStringLiteral("ComPortLeitor"), sqlEtiqueta)
{
    btnConfigurar = AdicionaBotao(QStringLiteral("btnConfigurar"), tr("<F8> Con&figurar"), QString(), QStyle::SP_FileDialogDetailedView);
    btnConfigurar->setEnabled(false);
    // These are second pointers to the base's radio buttons, not new widgets, so a change through
    // either name shows in both.
    rdbEntradaLeitor = rdbLeitor;
    rdbEntradaManual = rdbManual;
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Copied once from leitor, which the base constructor has already created; replacing leitor's
    // port or framer later would not update them.
    ComPortLeitor = leitor->porta;
    ComDataPacketLeitor = leitor->enquadrador;
}
