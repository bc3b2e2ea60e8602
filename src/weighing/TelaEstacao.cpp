/*
 * Holds what the weighing stations' screens share: it builds the controls, connects them to the
 * handlers, and turns scale strings into a weight on the panel. A string goes through
 * ProcessaStringBalanca, perhaps a waiting timer, and LeituraGenerica, whose result arms or
 * disarms the confirm button. Confirmation checks share the state's erro flag, which many of them
 * read before going on, so their order matters. GravaPeca then records the piece while the
 * operator's input is held, to be replayed once the database session is idle. Whatever changes the
 * tare or stops the weighing also disarms the weight.
 */
#include "TelaEstacao.h"

#include "ConfirmacaoPesagem.h"
#include "DBGrid.h"
#include "Errors.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "PainelUltimaEtiqueta.h"
#include "U_Mensagem.h"
#include "GravacaoPesagem.h"
#include "U_PesagemGancheira.h"
#include "EstornoPesagem.h"
#include "U_PesagemGancheiraDetalheEstorno.h"
#include "U_PesagemGancheiraDetalheEtiqueta.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "U_PesagemGancheiraImpressora.h"
#include "U_PesagemGancheiraSegundaViaGarrao.h"
#include "U_VerificaSenha.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {
// "F1"'s caption for a closed and an open weighing (translated where shown)
const char* const kAbrirPesagem = QT_TRANSLATE_NOOP("TelaEstacao", "F1-&Abrir Pesagem");
const char* const kEncerrarPesagem = QT_TRANSLATE_NOOP("TelaEstacao", "F1-E&ncerrar Pesagem");

// The operator's input while a piece is being recorded (see TelaEstacao::GravaPeca): held in the
// order it came, to be handed over afterwards as it would have been had the screen waited.
class EntradaDuranteGravacao : public QObject {
public:
    // The filter sits on the application, so it sees events before the widgets they are meant for.
    // LiberaEntradaQuandoOciosa takes it off earlier than the destructor does; Qt ignores the
    // second removal.
    explicit EntradaDuranteGravacao(TelaEstacao* tela) : tela_(tela) { qApp->installEventFilter(this); }
    ~EntradaDuranteGravacao() override { qApp->removeEventFilter(this); }

    // F1 and closing the window are noted in these flags instead of being held as events, since
    // both also cancel the recording. LiberaEntradaQuandoOciosa acts on them once the session is
    // idle.
    bool encerraPesagem = false;
    bool fechaJanela = false;

    // Returning true keeps the event from its target, false lets it through. Keys and clicks are
    // stored as copies because Qt owns the original and it is gone after this call. Paint, timer
    // and other events pass, so the screen goes on drawing during the recording.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // a message box shown meanwhile (a failure told) takes its own answer
        if (evento->isInputEvent()) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != tela_)
                return false;
        }
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_F1) {
                // Keeping F1 pressed sends repeats, which are swallowed without a second cancel;
                // the release is swallowed too, so no half of the key reaches a control later.
                if (evento->type() == QEvent::KeyPress && !tecla->isAutoRepeat()) {
                    encerraPesagem = true;
                    tela_->estacao->CancelaGravacao();
                }
                return true;
            }
            // No target is kept for a key: Entrega looks up the focus at the moment of delivery.
            retidos_.push_back({false, nullptr, std::unique_ptr<QEvent>(evento->clone())});
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        {
            // taken where it first arrives: at its window, before the click could move the focus
            // (a new event: a copy made by clone() shares the original's points, gone by then)
            const auto* m = static_cast<QMouseEvent*>(evento);
            retidos_.push_back({true, alvo,
                                std::make_unique<QMouseEvent>(m->type(), m->position(), m->scenePosition(), m->globalPosition(),
                                                              m->button(), m->buttons(), m->modifiers(), m->pointingDevice())});
            return true;
        }
        // Scrolling is dropped, not held: replayed later it would move a grid that has been read
        // again meanwhile.
        case QEvent::Wheel:
            return true;
        // Closing is not an input event, so the test for a modal box above does not cover it;
        // other windows are let through here. Ignoring the event keeps the station open until the
        // recording has ended, and fechaJanela brings the closing back then.
        case QEvent::Close:
            if (alvo != tela_)
                return false;
            fechaJanela = true;
            tela_->estacao->CancelaGravacao();
            evento->ignore();
            return true;
        default:
            return false;
        }
    }

    // Keys to the control that has the focus when they are handed over (a click held before them
    // may have moved it), clicks to the control they were meant for, while it is there.
    void Entrega()
    {
        // The order of arrival is kept because the events depend on each other: a click on a box
        // followed by typed digits must move the focus before the digits are sent.
        for (const Retido& r : retidos_) {
            QObject* alvo = r.alvoDoClique;
            if (!r.clique) {
                QWidget* foco = QApplication::focusWidget();
                alvo = foco ? foco : static_cast<QWidget*>(tela_);
            }
            // The QPointer turns null when the clicked object has been destroyed meanwhile; that
            // click is dropped.
            if (!alvo)
                continue;
            // a click handed over late gives the focus as the click itself would have
            if (r.clique && r.evento->type() == QEvent::MouseButtonPress) {
                // The held target is often the window object and not a widget, so the widget under
                // the click is found from its screen position. One that is disabled or takes no
                // focus by click leaves the focus where it is.
                const auto* clique = static_cast<const QMouseEvent*>(r.evento.get());
                QWidget* w = alvo->isWidgetType() ? static_cast<QWidget*>(alvo) : QApplication::widgetAt(clique->globalPosition().toPoint());
                if (w && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
                    w->setFocus(Qt::MouseFocusReason);
            }
            // The receiver gets a copy it may accept or ignore. Cloning a mouse event works here
            // because the held event, whose points the copy shares, lives until the list is
            // cleared.
            std::unique_ptr<QEvent> copia(r.evento->clone());
            QCoreApplication::sendEvent(alvo, copia.get());
        }
        retidos_.clear();
    }

private:
    // For a key, clique is false and alvoDoClique is null. The event is owned here until the list
    // is cleared.
    struct Retido {
        bool clique;
        QPointer<QObject> alvoDoClique;
        std::unique_ptr<QEvent> evento;
    };
    TelaEstacao* tela_;
    std::vector<Retido> retidos_;
};
}  // namespace

// Starts from the widget's own font, so the family stays and just size and weight change.
QFont TelaEstacao::fonte(const QWidget* w, int pontos, bool negrito)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

QLabel* TelaEstacao::rotulo(const QString& texto, QWidget* pai, int pontos, bool negrito)
{
    auto* l = new QLabel(texto, pai);
    l->setFont(fonte(l, pontos, negrito));
    return l;
}

// Works by replacing text: the button's style sheet must already contain "QToolButton { color:
// ...;" in exactly that spacing, otherwise nothing changes. With cor "red", "QToolButton { color:
// green;" becomes "QToolButton { color: red;" and the rules after it stay.
void TelaEstacao::corDoBotao(QToolButton* botao, const QString& cor)
{
    // the caption colour of a tool-bar button (its style sheet keeps the rest of the bar's look)
    static const QRegularExpression corAtual(QStringLiteral("QToolButton \\{ color: [^;]+;"));
    botao->setStyleSheet(botao->styleSheet().replace(corAtual, QStringLiteral("QToolButton { color: %1;").arg(cor)));
}

TelaEstacao::TelaEstacao(TF_PesagemGancheira* l, const QString& secao, const QString& titulo)
    : TF_Single_Form5(l), lancador(l), secao_(secao)
{
    setObjectName(secao);
    setWindowTitle(titulo);
    setKeyPreview(true);
    // Created before the controls because the grids below take its queries and the connections its
    // signals.
    estacao = new EstacaoPesagem(this);

    // --- tool bar
    AdicionaDivisor();
    btnAbrirPesagem = AdicionaBotao(QStringLiteral("btnAbrirPesagem"), tr(kAbrirPesagem), tr("Inicia Leitura de Pesos da Balança"),
                                    QStyle::SP_MediaPlay);
    btnEstorno = AdicionaBotao(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"), tr("Estorna última Pesagem"),
                               QStyle::SP_BrowserReload);
    btnEtiquetaPallet = AdicionaBotao(QStringLiteral("btnEtiquetaPallet"), tr("F9-&Etiqueta Pallet"),
                                      tr("Imprimir Etiqueta Pallet"), QStyle::SP_FileIcon);
    btnUltimaEtiqueta = AdicionaBotao(QStringLiteral("btnUltimaEtiqueta"), tr("Ctrl+F3-&Última Etiqueta"),
                                      tr("Imprimir Ultima Etiqueta"), QStyle::SP_FileDialogBack);
    btnSegundaViaGarrao = AdicionaBotao(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via Etiq.&Garrão"),
                                        tr("F2ª Via Etiq. Garrão"), QStyle::SP_FileDialogDetailedView);
    btnSegundaVia = AdicionaBotao(QStringLiteral("btnSegundaVia"), tr("F11-2ª &Via Etiq.Estoque"),
                                  tr("2ª Via Etiq. Estoque"), QStyle::SP_FileDialogContentsView);
    btnImpressora = AdicionaBotao(QStringLiteral("btnImpressora"), tr("&Impressora"), tr("Configurar Porta Impressora"),
                                  QStyle::SP_ComputerIcon);
    // eight captions with their keys share the bar: without glyphs every one stays whole
    for (QToolButton* b : {B_Sair, btnAbrirPesagem, btnEstorno, btnEtiquetaPallet, btnUltimaEtiqueta, btnSegundaViaGarrao, btnSegundaVia,
                           btnImpressora})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // --- address, product and traceability (each screen places them)
    cbxEnderecamento = new QComboBox(AreaCliente);
    cbxEnderecamento->setObjectName(QStringLiteral("cbxEnderecamento"));
    edtProduto = new QLineEdit(AreaCliente);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setFont(fonte(edtProduto, 12, true));
    // wide enough for a product code and the tare while the traceability box takes the right side
    edtProduto->setMinimumWidth(edtProduto->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    btnProduto = new QToolButton(AreaCliente);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setText(QStringLiteral("..."));
    btnProduto->setToolTip(tr("F3-Consulta"));
    btnProduto->setFocusPolicy(Qt::NoFocus);

    grpRastreabilidade = new QGroupBox(tr("Rastreabilidade Peças"), AreaCliente);
    grpRastreabilidade->setObjectName(QStringLiteral("grpRastreabilidade"));
    auto* rastreio = new QGridLayout(grpRastreabilidade);
    // Pairs a caption with the address of the label member the loop fills. This list and
    // camposPecas are read by the same index, so a new entry must go in the same place in both.
    const QList<QPair<QString, QLabel**>> pecas = {{tr("Peças Totais"), &lblPecasTotais},
                                                   {tr("Produzidas"), &lblProduzidas},
                                                   {tr("Produzidas Grupo"), &lblProduzidasGrupo},
                                                   {tr("Restante"), &lblRestante}};
    // These object names are also the column names MostraRastreabilidade reads from
    // Q_Rastreabilidade; renaming a label here would stop it finding its value.
    const QStringList camposPecas = {QStringLiteral("QUANTIDADE_PC_ENTRADA_CONV"), QStringLiteral("QUANTIDADE_PC_SAIDA_PRODUTO"),
                                     QStringLiteral("QUANTIDADE_PC_SAIDA_GRUPO"), QStringLiteral("QUANTIDADE_PC_RESTANTE")};
    for (int i = 0; i < pecas.size(); ++i) {
        rastreio->addWidget(rotulo(pecas[i].first, grpRastreabilidade, 8), 0, i);
        *pecas[i].second = rotulo(QStringLiteral("0"), grpRastreabilidade, 11);
        (*pecas[i].second)->setObjectName(camposPecas[i]);
        rastreio->addWidget(*pecas[i].second, 1, i);
    }
    lblRestante->setStyleSheet(QStringLiteral("color: maroon;"));
    // Stays hidden until MostraRastreabilidade finds piece control in use.
    grpRastreabilidade->hide();

    txtProduto = rotulo(QString(), AreaCliente, 16);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setAlignment(Qt::AlignCenter);
    txtProduto->setAutoFillBackground(true);
    txtProduto->setStyleSheet(QStringLiteral("background: white;"));
    txtProduto->setMinimumHeight(32);

    // --- the weight panel, tare, confirmation and lamp, the new-hook button
    chkPesagemAuto = new QCheckBox(tr("Pesagem Automática"), AreaCliente);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));

    ShapePesagem = new QFrame(AreaCliente);
    ShapePesagem->setObjectName(QStringLiteral("ShapePesagem"));
    ShapePesagem->setStyleSheet(QStringLiteral("#ShapePesagem { background: black; } QLabel { background: black; }"));
    ShapePesagem->setMinimumHeight(120);
    auto* painel = new QGridLayout(ShapePesagem);
    const auto legenda = [&](const QString& texto, const QString& nome) {
        auto* t = rotulo(texto, ShapePesagem, 12);
        t->setObjectName(nome);
        t->setStyleSheet(QStringLiteral("color: white;"));
        t->setAlignment(Qt::AlignCenter);
        return t;
    };
    const auto valorPeso = [&](const QString& nome, int pontos) {
        auto* v = rotulo(QStringLiteral("0.000"), ShapePesagem, pontos);
        v->setObjectName(nome);
        v->setStyleSheet(QStringLiteral("color: lime;"));
        v->setAlignment(Qt::AlignCenter);
        return v;
    };
    lblPesoBruto = legenda(tr("Peso Bruto"), QStringLiteral("lblPesoBruto"));
    lblTaraGancheira = legenda(tr("Tara Gancheira"), QStringLiteral("lblTaraGancheira"));
    lblPesoPeca = legenda(tr("Peso Peça"), QStringLiteral("lblPesoPeca"));
    txtPesoBruto = valorPeso(QStringLiteral("txtPesoBruto"), 22);
    txtTara = valorPeso(QStringLiteral("txtTara"), 22);
    txtPesoLiquido = valorPeso(QStringLiteral("txtPesoLiquido"), 34);
    painel->addWidget(lblPesoBruto, 0, 0);
    painel->addWidget(lblTaraGancheira, 0, 1);
    painel->addWidget(lblPesoPeca, 0, 2);
    painel->addWidget(txtPesoBruto, 1, 0);
    painel->addWidget(txtTara, 1, 1);
    painel->addWidget(txtPesoLiquido, 1, 2);
    // Covers the panel's two rows and three columns. AlternaPesagem shows it when the weighing is
    // closed and empties the six labels beneath it, so the texts do not overlap.
    lblPesagemDesativada = rotulo(QString(), ShapePesagem, 22);
    lblPesagemDesativada->setObjectName(QStringLiteral("lblPesagemDesativada"));
    lblPesagemDesativada->setStyleSheet(QStringLiteral("color: lime;"));
    lblPesagemDesativada->setAlignment(Qt::AlignCenter);
    lblPesagemDesativada->hide();
    painel->addWidget(lblPesagemDesativada, 0, 0, 2, 3);

    edtTara = new TNumEdit(AreaCliente);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setDecimals(3);
    edtTara->setShowSeparator(true);
    edtTara->setFont(fonte(edtTara, 12, true));
    edtTara->setMinimumWidth(edtProduto->minimumWidth());
    btnConfirma = new QPushButton(tr("<F5> - &Confirma"), AreaCliente);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonte(btnConfirma, 12, true));
    btnConfirma->setMinimumHeight(40);
    // A click here leaves the focus where it was, so confirming does not by itself run the exit
    // check of the box being edited. btnProduto and btnGancheira do the same.
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    LedConfirma = new QLabel(AreaCliente);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    LedConfirma->setFixedSize(24, 24);
    btnGancheira = new QPushButton(tr("<F6> - &Iniciar Nova Pesagem"), AreaCliente);
    btnGancheira->setObjectName(QStringLiteral("btnGancheira"));
    btnGancheira->setFont(fonte(btnGancheira, 12, true));
    btnGancheira->setMinimumHeight(44);
    btnGancheira->setFocusPolicy(Qt::NoFocus);

    // --- grids: the day's pallets and their labels
    grdPallet = new TDBGrid(AreaCliente);
    grdPallet->setObjectName(QStringLiteral("grdPallet"));
    TDBGridModel* pallets = grdPallet->setQuery(estacao->Q_Pallet);
    pallets->setCampos({QStringLiteral("ID_PALLET"), QStringLiteral("qtd_pecas"), QStringLiteral("peso_liquido")});
    pallets->setTitulo(QStringLiteral("ID_PALLET"), tr("Pallet"));
    pallets->setTitulo(QStringLiteral("qtd_pecas"), tr("Peças"));
    pallets->setTitulo(QStringLiteral("peso_liquido"), tr("Peso Líquido"));
    pallets->setFormato(QStringLiteral("peso_liquido"), QStringLiteral("##,###,##0.0"));
    pallets->setRodape(QStringLiteral("qtd_pecas"), TDBGridModel::Rodape::Soma, QStringLiteral(",0"));
    pallets->setRodape(QStringLiteral("peso_liquido"), TDBGridModel::Rodape::Soma, QStringLiteral("##,###,##0.0"));
    grdPesagemGancheira = new TDBGrid(AreaCliente);
    grdPesagemGancheira->setObjectName(QStringLiteral("grdPesagemGancheira"));
    TDBGridModel* etiquetas = grdPesagemGancheira->setQuery(estacao->Q_PesagemGancheira);
    etiquetas->setCampos({QStringLiteral("HORA"), QStringLiteral("ETIQUETA"), QStringLiteral("codigo_produto"),
                          QStringLiteral("descricao"), QStringLiteral("PESO"), QStringLiteral("PECAS"), QStringLiteral("DATA_IMPRESSAO")});
    etiquetas->setTitulo(QStringLiteral("HORA"), tr("Hora"));
    etiquetas->setTitulo(QStringLiteral("ETIQUETA"), tr("Etiqueta"));
    etiquetas->setTitulo(QStringLiteral("codigo_produto"), tr("Produto"));
    etiquetas->setTitulo(QStringLiteral("descricao"), tr("Descrição"));
    etiquetas->setTitulo(QStringLiteral("PESO"), tr("Peso"));
    etiquetas->setTitulo(QStringLiteral("PECAS"), tr("Peças"));
    etiquetas->setTitulo(QStringLiteral("DATA_IMPRESSAO"), tr("Data Impressão"));
    etiquetas->setFormato(QStringLiteral("PESO"), QStringLiteral("##,###,##0.0"));
    for (TDBGrid* g : {grdPallet, grdPesagemGancheira})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Opening, closing and moving in the pallets query all change which labels belong on the
    // right, so the three signals lead to the same method. The direct call below sets the filter
    // before any query has been opened.
    for (auto sinal : {&Query::opened, &Query::closed})
        connect(estacao->Q_Pallet, sinal, this, [this] { MostraEtiquetasDoPallet(); });
    connect(estacao->Q_Pallet, &Query::currentChanged, this, [this] { MostraEtiquetasDoPallet(); });
    MostraEtiquetasDoPallet();

    // --- message bar
    pnlMensagem = new QFrame(AreaCliente);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    pnlMensagem->setStyleSheet(QStringLiteral("#pnlMensagem { background: black; } QLabel { background: black; }"));
    auto* barra = new QHBoxLayout(pnlMensagem);
    lblMensagem = rotulo(tr("Mensagem de Leitura"), pnlMensagem, 14);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setStyleSheet(QStringLiteral("color: yellow;"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblEstadoBalanca = rotulo(QString(), pnlMensagem, 9, false);
    lblEstadoBalanca->setObjectName(QStringLiteral("lblEstadoBalanca"));
    lblEstadoBalanca->setStyleSheet(QStringLiteral("color: white;"));
    barra->addWidget(lblMensagem, 1);
    barra->addWidget(lblEstadoBalanca, 0, Qt::AlignRight);

    ColocaPainelEtiqueta();

    // the printer-port screen lives as long as the station; its list is the port every label goes to
    F_PesagemGancheiraImpressora = new TF_PesagemGancheiraImpressora(this);
    cmbPortaImpressora = F_PesagemGancheiraImpressora->cmbPortaImpressora;

    // the buttons and the reader, to each station's handlers
    connect(btnAbrirPesagem, &QToolButton::clicked, this, Guarded([this] { btnAbrirPesagemClick(); }));
    connect(btnEstorno, &QAbstractButton::clicked, this, Guarded([this] { btnEstornoClick(); }));
    connect(btnEtiquetaPallet, &QAbstractButton::clicked, this, Guarded([this] { btnEtiquetaPalletClick(); }));
    connect(btnUltimaEtiqueta, &QAbstractButton::clicked, this, Guarded([this] { btnUltimaEtiquetaClick(); }));
    connect(btnSegundaViaGarrao, &QAbstractButton::clicked, this, Guarded([this] { btnSegundaViaGarraoClick(); }));
    connect(btnSegundaVia, &QAbstractButton::clicked, this, Guarded([this] { btnSegundaViaClick(); }));
    connect(btnGancheira, &QAbstractButton::clicked, this, Guarded([this] { btnGancheiraClick(); }));
    connect(btnConfirma, &QPushButton::clicked, this, Guarded([this] { btnConfirmaClick(); }));
    connect(btnProduto, &QAbstractButton::clicked, this, Guarded([this] { btnProdutoClick(); }));
    connect(estacao, &EstacaoPesagem::codigoLido, this, Guarded<QString>([this](const QString& c) { ComDataPacketLeitorPacket(c); }));
    connect(btnImpressora, &QAbstractButton::clicked, this, Guarded([this] { F_PesagemGancheiraImpressora->exec(); }));
    // a piece weight armed over another tare is not this pallet's piece: the next scale string arms
    // again; a confirmation under way then records nothing (its button is no longer enabled)
    connect(edtTara, &QLineEdit::textChanged, this, [this] {
        // With nothing armed there is no weight to withdraw, and typing a tare has no further
        // effect here.
        if (!estacao->armada())
            return;
        // Noted before disarming, so that a confirmation under way can tell its weight was
        // withdrawn; a change outside a confirmation sets it to false.
        taraMudouNaConfirmacao_ = confirmando_;
        Desarma();
    });
    connect(estacao, &EstacaoPesagem::confirmacaoDesarmada, this, [this] { Desarma(); });
    connect(estacao, &EstacaoPesagem::estadoBalancaAlterado, this, [this] { MostraEstadoBalanca(); });
    connect(estacao, &EstacaoPesagem::stringBalanca, this, Guarded<QString>([this](const QString& s) { ProcessaStringBalanca(s); }));
    tmEspera_ = new QTimer(this);
    tmEspera_->setSingleShot(true);
    // Reads stringPendente_ when the timer fires, so the latest string is used and not the one
    // that started the wait.
    connect(tmEspera_, &QTimer::timeout, this, Guarded([this] { LeituraGenerica(stringPendente_); }));

    // FormCreate
    AjustaSeparadores();
    setLamp(false);
}

// fechada_ is set by FechaEstacao, so the ports are closed here only when the screen is destroyed
// without having gone through it.
TelaEstacao::~TelaEstacao()
{
    // FormDestroy: the devices are closed even when the screen goes without closing
    if (!fechada_)
        GuardedCall([this] { estacao->FechaPortas(); });
}

void TelaEstacao::AdicionaGradesEMensagem(QVBoxLayout* corpo)
{
    auto* grades = new QHBoxLayout;
    grades->addWidget(grdPallet, 1);
    grades->addWidget(grdPesagemGancheira, 3);
    corpo->addLayout(grades, 1);
    corpo->addWidget(pnlMensagem);
}

// ---------------------------------------------------------------- messages and format

void TelaEstacao::AjustaSeparadores()
{
    // the station's own number format; the host keeps its locale
    setLocale(EstacaoPesagem::FormatoNumeros());
}

void TelaEstacao::MostraAviso(const QString& texto, int tamanho)
{
    TF_Mensagem tela(this);
    tela.Panel1->setCaption(texto);
    QFont f = tela.Panel1->font();
    f.setPointSize(tamanho);
    tela.Panel1->setFont(f);
    tela.SpeedButton1->show();
    tela.SpeedButton2->hide();
    tela.SpeedButton3->hide();
    tela.Exibe();
}

// Shows the text in the multi-line label instead of the main panel, which is emptied and hidden.
// Texts come with \r as the line break, as in "Peso Zerado(0)!\rPeso Inválido!!", and are changed
// to \n so the label breaks them. A tamanhoTexto of 0 keeps the label's own size.
void TelaEstacao::MostraAvisoLinhas(int tamanhoPainel, int tamanhoTexto, const QString& texto)
{
    TF_Mensagem tela(this);
    tela.Panel1->setCaption(QString());
    QFont f = tela.Panel1->font();
    f.setPointSize(tamanhoPainel);
    tela.Panel1->setFont(f);
    tela.Panel1->hide();
    tela.pnlMsgLinhas->show();
    tela.lblPnlMsg->setText(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (tamanhoTexto > 0) {
        QFont t = tela.lblPnlMsg->font();
        t.setPointSize(tamanhoTexto);
        tela.lblPnlMsg->setFont(t);
    }
    tela.Exibe();
}

// Turns the messages the plain classes return into boxes, so those classes need no widget. There
// is no default case: a new Forma without a case here would show nothing.
void TelaEstacao::MostraMensagem(const MensagemEstacao& m)
{
    switch (m.forma) {
    case MensagemEstacao::Forma::Aviso:
        MostraAviso(m.texto, m.tamanho);
        break;
    case MensagemEstacao::Forma::AvisoLinhas:
        MostraAvisoLinhas(m.tamanho, m.tamanhoTexto, m.texto);
        break;
    case MensagemEstacao::Forma::Exibe:
        ExibeMensagem(m.texto, m.tamanho, m.somErro);
        break;
    case MensagemEstacao::Forma::ExibeLinhas:
        ExibeMensagemLinhas(m.texto, m.tamanho);
        break;
    case MensagemEstacao::Forma::Erro:
        MessageService::error(m.texto, this);
        break;
    case MensagemEstacao::Forma::Atencao:
        MessageService::warning(m.texto, this);
        break;
    }
}

void TelaEstacao::SomOK()
{
    try {
        MessageService::playSound(QStringLiteral("Ok.wav"));
    } catch (...) {
        // a sound that cannot play is no reason to stop
    }
}

// The "aceso" property keeps the lamp's state readable without parsing the style sheet. The radius
// of 12 is half of the label's fixed 24 by 24 pixels, which makes it round.
void TelaEstacao::setLamp(bool aceso)
{
    LedConfirma->setProperty("aceso", aceso);
    LedConfirma->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray; border-radius: 12px;")
                                   .arg(aceso ? QStringLiteral("lime") : QStringLiteral("darkgreen")));
}

// Makes the box read-only instead of disabling it, so it can still take the focus and have its
// text selected. The colours come from the application's palette and not from the box, so
// switching back restores the normal background however often this is called.
void TelaEstacao::editavel(QLineEdit* edit, bool sim)
{
    edit->setReadOnly(!sim);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, sim ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Button));
    edit->setPalette(p);
}

// The state is kept in pesagemAberta_ beside the caption, because the caption is translated and
// can't be compared. Changing both here keeps them from disagreeing.
void TelaEstacao::MostraPesagemAberta(bool aberta, const QString& cor)
{
    pesagemAberta_ = aberta;
    btnAbrirPesagem->setText(aberta ? tr(kEncerrarPesagem) : tr(kAbrirPesagem));
    corDoBotao(btnAbrirPesagem, cor);
}

void TelaEstacao::MostraEstadoBalanca()
{
    lblEstadoBalanca->setText(tr("Balança: %1").arg(estacao->descricaoEstadoBalanca()));
}

// The label's object name, given in the constructor, is the column it shows. The values are
// written even while the group is hidden, so it is up to date when it appears.
void TelaEstacao::MostraRastreabilidade()
{
    grpRastreabilidade->setVisible(estado().utilizaControlePC);
    Query& q = *estacao->Q_Rastreabilidade;
    for (QLabel* l : {lblPecasTotais, lblProduzidas, lblProduzidasGrupo, lblRestante})
        l->setText(EstacaoPesagem::FormataNumero(q.valueOf(l->objectName()).toDouble(), 2));
}

void TelaEstacao::MostraEtiquetasDoPallet()
{
    // the labels grid shows the pallet chosen in the pallets grid, and its first label is the current one
    TDBGridModel* etiquetas = grdPesagemGancheira->dbModel();
    // The grid filters the labels already read instead of querying again, so row 0 of the grid may
    // be, say, row 7 of the query; linhaDaQuery translates it before the query is moved. With no
    // label for the pallet, the query stays where it was.
    etiquetas->setFiltro(QStringLiteral("PALLET"), estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")));
    if (etiquetas->rowCount() > 0)
        estacao->Q_PesagemGancheira->moveTo(etiquetas->linhaDaQuery(0));
}

// ---------------------------------------------------------------- opening and closing

void TelaEstacao::ConfiguraEstacao(const AberturaEstacao& abertura)
{
    // Configura must run first: it sets the state and the address query the rest of this method
    // reads. Its messages are shown last, when the address box is already filled.
    const QList<MensagemEstacao> mensagens = estacao->Configura(abertura);
    cbxEnderecamento->clear();
    if (estacao->Q_Enderecamento->isActive()) {
        Query* q = estacao->Q_Enderecamento;
        for (q->first(); !q->eof(); q->next())
            cbxEnderecamento->addItem(q->fieldByName(QStringLiteral("descricao")).asString(),
                                      q->fieldByName(QStringLiteral("id_endereco_almoxarifado")).asFloat());
    }
    // findData gives -1 for an address that is not in the list, which leaves the box without a
    // choice instead of on the first address.
    cbxEnderecamento->setCurrentIndex(cbxEnderecamento->findData(estado().id_endereco_almox));
    for (const MensagemEstacao& m : mensagens)
        MostraMensagem(m);
}

// Puts the panel back to a closed weighing: lamp off, confirmation, automatic weighing and tare
// disabled, reversal mode and minimum weight cleared. AlternaPesagem is what enables the tare and
// automatic weighing again.
void TelaEstacao::PainelInicial()
{
    EstadoEstacao& e = estado();
    pnlMensagem->show();
    lblMensagem->clear();
    setLamp(false);
    LedConfirma->setEnabled(false);
    e.Estorno = false;
    e.PesoMinimoNovaPesagem = 0;
    e.Nova_Pesagem = true;
    txtProduto->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{btnConfirma, chkPesagemAuto, edtTara})
        w->setEnabled(false);
    MostraPesagemAberta(false, QLatin1String(Estilo::kMarinho));
}

void TelaEstacao::AbreBalancaDoPosto()
{
    const EstadoEstacao& e = estado();
    // TerminalSemPortaSerial means no serial scale port; a TCP scale is opened all the same
    if (e.parametroPeriferico.TerminalSemPortaSerial == 0 || e.parametroPeriferico.balancaComunicacao == QLatin1String("I"))
        estacao->AbreBalanca();
    MostraEstadoBalanca();
}

void TelaEstacao::FormClose() { FechaEstacao(); }

// Switches between open and closed by pesagemAberta(). Pesando ends false both ways: opening only
// prepares the panel, and until Pesando is set LeituraGenerica follows no weight and disarms what
// was armed. Nova_Pesagem is true after opening and false after closing.
void TelaEstacao::AlternaPesagem()
{
    EstadoEstacao& e = estado();
    chkPesagemAuto->setEnabled(true);
    edtTara->setEnabled(true);
    e.Pesando = false;
    if (!pesagemAberta()) {
        MostraPesagemAberta(true, QStringLiteral("red"));
        e.Nova_Pesagem = true;
        lblPesagemDesativada->hide();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTaraGancheira->setText(tr("Tara Gancheira"));
        lblPesoPeca->setText(tr("Peso Peça"));
        const QString zero = EstacaoPesagem::FormataNumero(0, 3);
        for (QLabel* v : {txtPesoBruto, txtTara, txtPesoLiquido})
            v->setText(zero);
    } else {
        MostraPesagemAberta(false, QStringLiteral("green"));
        e.Nova_Pesagem = false;
        lblPesagemDesativada->setText(tr("Pesagem Desativada"));
        lblPesagemDesativada->show();
        for (QLabel* v : {lblPesoBruto, lblTaraGancheira, lblPesoPeca, txtPesoBruto, txtTara, txtPesoLiquido})
            v->clear();
    }
}

// The text now in the box is passed along when reading the stored port. If the result is blank,
// the first port of the list is chosen, except on a station that sets portaVaziaFicaVazia_.
void TelaEstacao::LePortaImpressora()
{
    const QString porta = EstacaoPesagem::LePortaImpressora(secao_, cmbPortaImpressora->currentText());
    cmbPortaImpressora->setCurrentText(porta);
    if (porta.trimmed().isEmpty() && !portaVaziaFicaVazia_)
        cmbPortaImpressora->setCurrentIndex(0);
}

void TelaEstacao::FechaEstacao()
{
    // Set before the ports are closed, so the destructor does not close them again even if closing
    // throws. The port is written last: a failure there finds the devices already closed, and is
    // told only by stations with avisaPortaNaoGravada_.
    fechada_ = true;
    estacao->FechaPortas();
    // a printer port that cannot be kept is no reason to keep the station open
    if (!EstacaoPesagem::GravaPortaImpressora(secao_, cmbPortaImpressora->currentText()) && avisaPortaNaoGravada_)
        throw AppError(tr("Não foi possível gravar a porta da impressora (%1) no arquivo %2.")
                           .arg(cmbPortaImpressora->currentText(), EstacaoPesagem::ArquivoPortaImpressora()));
}

// The guard keeps a failure in closing from stopping the dialog: the base done() still runs after
// it.
void TelaEstacao::done(int resultado)
{
    GuardedCall([this] { FechaEstacao(); });
    TF_Single_Form5::done(resultado);
}

// ---------------------------------------------------------------- weight capture

void TelaEstacao::LeituraGenerica(const QString& vString)
{
    // Takes one scale string through the capture: the tare box, whether a piece is identified and
    // the automatic option go in, and the weights and the arming decision come out. A string the
    // capture does not process leaves the panel as it was.
    EstadoEstacao& e = estado();
    // Message boxes and the recording let events through during a confirmation, so strings still
    // arrive; following them would change the weight being confirmed or start a second
    // confirmation.
    if (confirmando_)
        return;
    if (!e.Pesando) {
        // a weighing stopped follows no weight: what was armed is no longer known to be on the scale
        if (estacao->armada())
            Desarma();
        return;
    }
    try {
        EstacaoPesagem::EntradaCaptura in;
        in.taraCaixa = edtTara->Value();
        in.etiquetaNaCaixa = PecaIdentificada();
        in.automatico = chkPesagemAuto->isChecked();
        const EstacaoPesagem::ResultadoCaptura r = estacao->LeituraGenerica(vString, in);
        if (!r.processada)
            return;
        MostraCaptura(r);
        if (r.modoEstorno)
            lblMensagem->setText(tr("Modo de Estorno, retire a peça da Balança...."));
        else
            MostraAguardandoCaptura();
        // Comes last because MostraCaptura must first have drawn the weight and enabled the button
        // for the confirmation.
        if (r.confirmaAutomatico)
            btnConfirmaClick();
    } catch (const std::exception& erro) {
        // A failure also leaves reversal mode, so later strings are not treated as those of a
        // piece being taken back. AppError carries its own text; for other exceptions what() is
        // read as UTF-8.
        e.Estorno = false;
        const auto* app = dynamic_cast<const AppError*>(&erro);
        MessageService::error(tr("Erro na Rotina de Pesagem Genérica. Erro:%1").arg(app ? app->message() : QString::fromUtf8(erro.what())),
                              this);
    }
}

void TelaEstacao::CalculaTara()
{
    // Without a product there is no tare to work out, and the box keeps its value.
    if (!estacao->Q_Produto)
        return;
    Query& p = *lancador->Q_Parametros;
    if (!p.isActive())
        lancador->AbreParametros();
    // Closed or empty parameters count as a tare of 0 for both trolley and hook.
    const bool comParametros = p.isActive() && !p.isEmpty();
    const EstacaoPesagem::ResultadoTara r =
        estacao->CalculaTara(estacao->Q_Produto->codigo, comParametros ? p.fieldByName(QStringLiteral("tara_carretilha")).asFloat() : 0,
                             comParametros ? p.fieldByName(QStringLiteral("tara_gancheira")).asFloat() : 0);
    // The result holds either a warning or a value, so caixa may be read only after this test.
    // Writing a different value into the box disarms an armed weight, as typing it would.
    if (r.aviso) {
        MessageService::warning(*r.aviso, this);
        return;
    }
    edtTara->setValue(*r.caixa);
}

// The state's tare follows the box only when the box is left; LeituraGenerica reads the box
// itself, so a capture uses what is typed now.
void TelaEstacao::edtTaraExit() { estado().valor_tara = edtTara->Value(); }

// Keeps the code as it stood on entry, without outer spaces, so that it can be compared with the
// one typed.
void TelaEstacao::edtProdutoEnter() { estado().produto_entrada = edtProduto->text().trimmed(); }

void TelaEstacao::ProcessaStringBalanca(const QString& texto)
{
    // The number format is set again with each string, before a weight is read or shown.
    AjustaSeparadores();
    const int espera = estado().parametroPeriferico.TempoEspera;
    // With no wait configured the string is read at once, inside the signal's handling.
    if (espera <= 0) {
        LeituraGenerica(texto);
        return;
    }
    // the wait runs on a timer, not inside the string's handling: nothing re-enters the capture
    stringPendente_ = texto;
    // A running timer is not restarted, so a steady stream can't put off the reading. With a wait
    // of 300 ms and strings at 0, 100 and 200 ms, there is one reading at 300 ms, of the string
    // that came at 200.
    if (!tmEspera_->isActive())
        tmEspera_->start(espera);
}

void TelaEstacao::MostraCaptura(const EstacaoPesagem::ResultadoCaptura& r)
{
    txtPesoBruto->setText(QString::number(r.bruto, 'f', 3));
    txtTara->setText(QLatin1Char('-') + QString::number(r.tara, 'f', 3));
    txtPesoLiquido->setText(QString::number(r.peca, 'f', 3));
    // There are three outcomes: arm, disarm, or neither, when lamp and button stay as they are.
    // The minus before the tare is only display; r.tara itself is not changed.
    if (r.confirmacao == EstacaoPesagem::Confirmacao::Arma) {
        LedConfirma->setEnabled(true);
        setLamp(true);
        btnConfirma->setEnabled(true);
    } else if (r.confirmacao == EstacaoPesagem::Confirmacao::Desarma) {
        Desarma();
    }
}

// Lamp, button and the station's armed weight go off together. Turning off the lamp alone would
// leave a weight that F5 or the button could still confirm.
void TelaEstacao::Desarma()
{
    setLamp(false);
    btnConfirma->setEnabled(false);
    estacao->Desarma();
}

// ---------------------------------------------------------------- confirmation

void TelaEstacao::Recusa()
{
    // erro makes the later checks that test it skip their work. Clearing Pesando stops the
    // capture, so the next scale string disarms the weight through LeituraGenerica.
    estado().erro = true;
    estado().Pesando = false;
}

std::optional<double> TelaEstacao::PesoParaConfirmar()
{
    // a reading the scale link no longer vouches for (silent, lost, back without a new frame)
    // records nothing
    const std::optional<double> peso = estacao->PesoConfirmavel();
    // Without a value the weight is disarmed before the message appears, so the button is already
    // off while the box is open. The caller gets the empty optional and must not record.
    if (!peso) {
        Desarma();
        MostraAviso(tr("Peso não confirmado pela Balança! Aguarde o peso estabilizar e confirme novamente."), 18);
    }
    return peso;
}

// Zero is accepted; only a negative tare is refused. The check neither reads nor clears erro, so
// it also runs after an earlier refusal.
void TelaEstacao::ConfereTara()
{
    if (edtTara->Value() < 0) {
        MostraAviso(tr("Valor Tara (%1) não pode ser menor que zero!").arg(EstacaoPesagem::FormataNumero(edtTara->Value(), 2)), 12);
        Recusa();
    }
}

void TelaEstacao::ConfereOrdem(const QString& ordem, const std::function<bool()>& ativa, QLineEdit* caixaSemOrdem)
{
    // ativa is called only when there is an order to ask about. An inactive order sends the
    // operator back to the product box and keeps its text; with no order at all, the box the
    // station names in caixaSemOrdem is emptied and focused.
    if (!ordem.isEmpty()) {
        if (!ativa()) {
            MostraAviso(tr("Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!").arg(ordem), 12);
            edtProduto->setFocus();
            txtProduto->clear();
            Recusa();
        }
        return;
    }
    MostraAviso(tr("Não existe Ordem de Produção de Tendal ativa!"), 12);
    caixaSemOrdem->clear();
    caixaSemOrdem->setFocus();
    Recusa();
}

void TelaEstacao::ConfereLinhaEProduto()
{
    const Query& linha = *lancador->Q_Linha;
    // A closed query, an empty one and a blank factory code get the same refusal. The product is
    // checked even after it, so a line without a code and an empty product box show two messages
    // in one confirmation.
    if (!linha.isActive() || linha.isEmpty() || lancador->Q_Linha->fieldByName(QStringLiteral("codigo_fabrica")).asString().trimmed().isEmpty()) {
        MostraAviso(tr("É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!"), 14);
        Recusa();
    }
    if (edtProduto->text().trimmed().isEmpty()) {
        MostraAviso(tr("É necessário informar o Produto!"), 24);
        edtProduto->setFocus();
        txtProduto->clear();
        Recusa();
    }
}

void TelaEstacao::ConfereAlmoxarifadoEPeso(double idRegistroAbate)
{
    EstadoEstacao& e = estado();
    // Each step runs only while erro is false, so one message is shown at most from here, and the
    // warehouse is stored in the state only when the address gave one.
    if (!e.erro) {
        const std::optional<double> almox = ConfirmacaoPesagem::AlmoxarifadoDoEndereco(e.id_endereco_almox, idRegistroAbate);
        if (!almox) {
            MostraAviso(tr("Endereço do Almoxarifado Inválido!!"), 12);
            Recusa();
        } else {
            e.codigo_almox = *almox;
        }
    }
    // Sets erro without calling Recusa: the confirmation ends but Pesando stays as it was, so the
    // capture goes on.
    if (!e.erro && !lancador->F_ValidaEnderecamentoBloqueado(e.id_endereco_almox))
        e.erro = true;
    // The weight is tested after the tare has been taken off, so a tare equal to or above the
    // gross weight is refused here as well.
    if (!e.erro && e.peso_peca <= 0) {
        ExibeMensagem(tr("Peso Zerado(0)!\rPeso Inválido!!"), 24, true);
        Recusa();
    }
}

namespace {
// The input held during a recording let go once the station's session has nothing left to do (the
// grids read after the piece included): F1 or closing the window done then, the keys handed over.
void LiberaEntradaQuandoOciosa(TelaEstacao* tela, std::shared_ptr<EntradaDuranteGravacao> entrada)
{
    // A zero timer runs from the event loop, after the current handler has returned, so the rest
    // of the confirmation finishes before any held input is handed over.
    QTimer::singleShot(0, tela, [tela, entrada] {
        if (tela->estacao->ocupada()) {
            // The connection is shared so that the lambda can cut it on the first idle signal;
            // otherwise each later idle would release the input again. It then calls this function
            // anew instead of releasing at once, because the session may have been given more work
            // meanwhile.
            auto ligacao = std::make_shared<QMetaObject::Connection>();
            *ligacao = QObject::connect(&tela->estacao->sessao(), &BackgroundSession::idle, tela, [tela, entrada, ligacao] {
                QObject::disconnect(*ligacao);
                LiberaEntradaQuandoOciosa(tela, entrada);
            });
            return;
        }
        // Must come before Entrega: the events sent there pass through the application's filters,
        // and with this one still on they would be held again, into the very list being walked.
        qApp->removeEventFilter(entrada.get());
        tela->entradaRetida_ = false;
        // A request to close wins over the rest: F1 and the held keys and clicks are dropped with
        // the window.
        if (entrada->fechaJanela) {
            tela->close();
            return;
        }
        // The button toggles, so it is clicked only while the weighing is still open; if the
        // confirmation has already closed it, a click would open it again.
        if (entrada->encerraPesagem && tela->pesagemAberta())
            tela->btnAbrirPesagem->click();
        entrada->Entrega();
    });
}
}  // namespace

// Records the piece through EstacaoPesagem::Grava while the operator's keys and clicks are held.
// F1 or closing the window meanwhile asks for the recording to be cancelled, and the result tells
// the caller how it ended.
ResultadoGravacao TelaEstacao::GravaPeca(const DadosGravacao& dados)
{
    auto entrada = std::make_shared<EntradaDuranteGravacao>(this);
    entradaRetida_ = true;
    const QMetaObject::Connection aviso = connect(estacao, &EstacaoPesagem::gravacaoDemorada, this, [this] {
        lblMensagem->setText(tr("Gravando a peça: aguardando o banco de dados... <F1> cancela a gravação e encerra a pesagem."));
    });
    // whatever the recording's end, the input held comes after what the confirmation still does
    struct Fim {
        TelaEstacao* tela;
        std::shared_ptr<EntradaDuranteGravacao> entrada;
        QMetaObject::Connection aviso;
        // Runs on a normal return and on an exception alike, so input can't stay held after a
        // failure. It only schedules the release, which happens later from the event loop.
        ~Fim()
        {
            QObject::disconnect(aviso);
            LiberaEntradaQuandoOciosa(tela, entrada);
        }
    } fim{this, entrada, aviso};
    return estacao->Grava(dados);
}

void TelaEstacao::AtualizaResumoDoLancador()
{
    // A summary that is not open is left closed. An open one is read again in the station's
    // session, so the release of held input, which waits for that session to be idle, comes after
    // it.
    if (lancador->Q_Quarteio->isActive())
        lancador->Q_Quarteio->openIn(estacao->sessao(), [this](std::exception_ptr falha) { MostraFalha(falha); });
}

bool TelaEstacao::MostraFalha(std::exception_ptr falha)
{
    // A null pointer means success and gives true; a failure is thrown again inside the guard,
    // which reports it, and gives false.
    if (!falha)
        return true;
    GuardedCall([&] { std::rethrow_exception(falha); });
    return false;
}

void TelaEstacao::ImprimeAposGravacao(const std::function<void()>& imprime)
{
    // the labels print on workers of their own once the piece is committed: a printer that is off,
    // or a failure handing them over, says so and the piece stays recorded
    try {
        // SilentAbort goes on to the caller unchanged, so it is caught ahead of the general case.
        // Other failures become a message saying the piece is recorded, so the operator does not
        // weigh it again.
        imprime();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& falha) {
        ExibeMensagem(tr("A pesagem foi gravada, mas a etiqueta não foi impressa: %1")
                          .arg(GravacaoPesagem::MensagemFalha(falha, QString(kDataBase))),
                      12, true);
    }
}

// Checks the movement types, the label layout and the address in turn, and copies each accepted
// value into the state. The first refusal sets erro and skips the rest, so one message appears at
// a time. Returns the chamber of the chosen address, or 0 after a refusal, when erro was already
// set, or when the address is not found in the query.
double TelaEstacao::ConfereParametrosEEndereco()
{
    EstadoEstacao& e = estado();
    const auto recusa = [this] { Recusa(); };
    Query& parametros = *lancador->Q_Parametros;
    // A closed or empty parameters query gives a null value, so it leads to the same refusal as a
    // parameter left unset.
    const auto parametro = [&parametros](const char* campo) {
        return parametros.isActive() && !parametros.isEmpty() ? parametros.fieldByName(QLatin1String(campo)).value() : QVariant();
    };
    double idCamara = 0;
    if (!e.erro) {
        if (parametro("tipo_mov_quarteio_entrada").isNull()) {
            MostraAviso(tr("Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!"), 12);
            recusa();
        } else {
            e.tipo_movimento_entrada = parametro("tipo_mov_quarteio_entrada").toDouble();
            e.especie_movimento = parametro("especie_mov_entrada").toString();
        }
    }
    if (!e.erro) {
        if (parametro("tipo_mov_quarteio_saida").isNull()) {
            MostraAviso(tr("Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!"), 12);
            recusa();
        } else {
            e.tipo_movimento_saida = parametro("tipo_mov_quarteio_saida").toDouble();
        }
    }
    if (!e.erro) {
        const QVariant layout = parametro("layout_gancheira");
        if (layout.isNull()) {
            MostraAviso(tr("É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!"), 12);
            recusa();
        } else if (parametro("ativo_gancheira").toInt() == 0) {
            // An inactive layout is refused apart from a missing one, and its number is shown. A
            // null ativo_gancheira reads as 0, so a layout number without a matching record is
            // refused here too.
            MostraAviso(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toLongLong()), 12);
            recusa();
        } else {
            e.id_layout = layout.toDouble();
        }
    }
    if (!e.erro) {
        if (cbxEnderecamento->count() == 0) {
            MostraAviso(tr("É necessário informar o Endereço do Almoxarifado!!"), 12);
            recusa();
        } else {
            e.id_endereco_almox = cbxEnderecamento->currentData().toDouble();
            Query* enderecos = estacao->Q_Enderecamento;
            // locate also moves the query to the chosen address, which is why the chamber can be
            // read from the current row.
            if (enderecos->isActive() && enderecos->locate(QStringLiteral("id_endereco_almoxarifado"), e.id_endereco_almox))
                idCamara = enderecos->fieldByName(QStringLiteral("id_camara")).asFloat();
        }
    }
    return idCamara;
}

// ---------------------------------------------------------------- labels

EtiquetasEstacao::DestinoEtiquetas TelaEstacao::DestinoDasEtiquetas()
{
    EtiquetasEstacao::DestinoEtiquetas d;
    d.portaImpressora = cmbPortaImpressora->currentText().trimmed();
    d.nomeTerminal = estado().nome_Terminal;
    d.codigoEmpresa = estacao->abertura().codigoEmpresa;
    return d;
}

EtiquetasEstacao::ParametrosEtiquetas TelaEstacao::ParametrosDasEtiquetas()
{
    // Opens the parameters through the launcher before reading them, so a request for labels does
    // not rely on the query having been left open.
    lancador->AbreParametros();
    return EtiquetasEstacao::ParametrosEtiquetas::De(*lancador->Q_Parametros);
}

void TelaEstacao::Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma, const QVariant& p_id_lote_entrada)
{
    std::optional<EtiquetasEstacao::SegundaVia> segundaVia;
    // Only a value of 1 asks for a second copy, which takes the label of the current row of the
    // day's labels and the reason given. Otherwise segundaVia stays empty and the label is a first
    // print.
    if (p_setar2Via == 1)
        segundaVia = EtiquetasEstacao::SegundaVia{EtiquetasDoDia()->fieldByName(ColunaEtiqueta()).asString(), p_idMotivo2Via};
    const EtiquetasEstacao::PedidoEtiqueta pedido = EtiquetasEstacao::EtiquetaEstoque(
        ParametrosDasEtiquetas(), DestinoDasEtiquetas(), p_id_idioma, p_id_lote_entrada, segundaVia, [this] { estacao->LimpaBuffersBalanca(); });
    // A refused request is shown and nothing goes to the printer.
    if (pedido.recusa) {
        MostraMensagem(*pedido.recusa);
        return;
    }
    EtiquetasEstacao::Imprime(pedido);
}

// A dialog that reads labels with its own reader: the station's is closed meanwhile and opened again
// however the dialog ends.
template <class Dialogo>
static void ComLeitorDoDialogo(EstacaoPesagem* estacao, const std::function<void(Dialogo&)>& usa, TelaEstacao* pai)
{
    if (estacao->leitorSerial())
        estacao->FechaLeitor();
    try {
        // The dialog lives inside the try block, so it is destroyed, with whatever reader it
        // opened, before AbreLeitor runs; a serial port can't normally be opened twice. usa fills
        // the dialog before it is shown.
        Dialogo dialogo(pai);
        usa(dialogo);
        dialogo.exec();
    } catch (...) {
        estacao->AbreLeitor();
        throw;
    }
    estacao->AbreLeitor();
}

void TelaEstacao::btnEtiquetaPalletClick()
{
    ComLeitorDoDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(
        estacao,
        [this](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            // Both a missing and a null pallet leave the dialog's box empty, so that no "0" is
            // offered as a label.
            const QVariant pallet = PalletDaEtiqueta();
            if (pallet.isValid() && !pallet.isNull())
                d.edtEtiqueta->setText(QString::number(pallet.toLongLong()));
        },
        this);
}

void TelaEstacao::btnSegundaViaClick()
{
    // F11 clicks the button in code, which works on a hidden button too, so a station that hides
    // it needs this test.
    if (!btnSegundaVia->isVisible())
        return;
    ComLeitorDoDialogo<TF_PesagemGancheiraDetalheEtiqueta>(
        estacao, [this](TF_PesagemGancheiraDetalheEtiqueta& d) { d.Edit1->setText(EtiquetaDaSegundaVia()); }, this);
}

void TelaEstacao::btnSegundaViaGarraoClick()
{
    TF_VerificaSenha senha(this);
    senha.exec();
    // Cancelling or failing the password ends here. The permission below is asked for the user
    // typed in that dialog, not for the session's user.
    if (!senha.Conectou)
        return;
    if (!EtiquetasEstacao::PermiteSegundaVia(senha.Usuario->text().trimmed())) {
        ExibeMensagem(tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de "
                         "funcionário!"),
                      27, true);
        return;
    }
    TF_PesagemGancheiraSegundaViaGarrao garrao(this);
    garrao.codigoEmpresa = estacao->abertura().codigoEmpresa;
    garrao.exec();
}

void TelaEstacao::btnUltimaEtiquetaClick()
{
    // The handler does nothing on a station where the button is hidden, however it is called.
    if (!btnUltimaEtiqueta->isVisible())
        return;
    lancador->AbreDireitosUsuarioEstorno();
    if (const std::optional<MensagemEstacao> recusa = EtiquetasEstacao::RecusaDireitoUltimaEtiqueta(*lancador->Q_DireitosUsuarioEstorno)) {
        MostraMensagem(*recusa);
        return;
    }
    // Filled by UltimaEtiquetaDaEstacao apart from its refusal, so the reading can be cleared both
    // after a message and without one. The message is shown first, while the reading is still on
    // the screen.
    bool limpaLeitura = false;
    if (const std::optional<MensagemEstacao> recusa = UltimaEtiquetaDaEstacao(&limpaLeitura))
        MostraMensagem(*recusa);
    if (limpaLeitura)
        LimpaLeituraEGrades();
}

void TelaEstacao::btnEstornoClick()
{
    // Covers a call that does not come from a click, since a disabled button sends none.
    if (!btnEstorno->isEnabled())
        return;
    EstadoEstacao& e = estado();
    lancador->AbreDireitosUsuarioEstorno();
    if (!EtiquetasEstacao::PermiteEstorno(*lancador->Q_DireitosUsuarioEstorno)) {
        MostraMensagem(EstornoPesagem::SemPermissaoEtiquetas());
        return;
    }
    // Stops the capture before the dialog opens, so a piece left on the scale is not confirmed
    // behind it. The permission is checked before this, and a refusal leaves weighing and reader
    // untouched.
    e.Pesando = false;
    if (estacao->leitorSerial())
        estacao->FechaLeitor();
    // after the dialog, however it ended: the reader and the weighing back, the day's grids; reversal
    // mode only when a weighing was reversed
    bool confirmaEstorno = false;
    const auto retoma = [&] {
        estacao->AbreLeitor();
        if (confirmaEstorno)
            e.Estorno = true;
        // RetomaPesagemAposEstorno is asked only when a weighing is open; otherwise Pesando stays
        // false.
        if (pesagemAberta() && RetomaPesagemAposEstorno())
            e.Pesando = true;
        // Drops the strings the scale sent while the dialog was open, so the first weight read
        // afterwards is a current one.
        if (estacao->ComPortBalanca->ativo())
            estacao->ComPortBalanca->limparBuffers();
        AtualizaGradesDoDia();
    };
    try {
        TF_PesagemGancheiraDetalheEstorno dialogo(this);
        dialogo.id_linha_producao = e.id_linha_producao;
        dialogo.exec();
        // Copied before the dialog is destroyed at the end of the block. If exec throws, it stays
        // false and the station does not enter reversal mode.
        confirmaEstorno = dialogo.confirmaEstorno;
    } catch (...) {
        // The station is put back before the failure goes on, so it can weigh again whatever the
        // dialog met.
        retoma();
        throw;
    }
    retoma();
}

// ---------------------------------------------------------------- the last label sent

void TelaEstacao::ColocaPainelEtiqueta()
{
    // With the preview off painelEtiqueta stays null, which is why the methods for sizing and F12
    // test it first.
    if (!PainelUltimaEtiqueta::ligado())
        return;
    // beside the screen's own area, which keeps its layout: the frame's column takes a row of the
    // two in its place
    auto* coluna = qobject_cast<QBoxLayout*>(layout());
    if (!coluna)
        return;
    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("CorpoComPainelEtiqueta"));
    // replaceWidget returns the layout item that held AreaCliente and leaves it to the caller,
    // hence the delete. The widget itself is not destroyed; it goes into the new row below.
    delete coluna->replaceWidget(AreaCliente, corpo);
    auto* lado = new QHBoxLayout(corpo);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->setSpacing(0);
    lado->addWidget(AreaCliente, 1);
    painelEtiqueta = new PainelUltimaEtiqueta(corpo);
    lado->addWidget(painelEtiqueta);
    // the plant's graphics, which the GRF upload sends to the printers, drawn where labels recall them;
    // without them the panel still draws the rest (and says which graphic it lacks)
    try {
        Query grf;
        grf.setSql(QStringLiteral("SELECT arquivo FROM zelta_pcp.arquivos_grf ORDER BY id_arquivos_grf"));
        grf.open();
        QList<QByteArray> graficos;
        for (grf.first(); !grf.eof(); grf.next())
            graficos << grf.fieldByName(QStringLiteral("arquivo")).asString().toUtf8();
        painelEtiqueta->conheceGraficos(graficos);
    } catch (const std::exception& e) {
        qWarning().noquote() << "prévia da etiqueta sem os gráficos GRF:" << e.what();
    }
    // its own button hides it: the window narrows as with F12
    connect(painelEtiqueta, &PainelUltimaEtiqueta::fechar, this, [this] { MostraPainelEtiqueta(false); });
}

void TelaEstacao::TamanhoDaTela(int largura, int altura)
{
    // the window opens wide enough for the screen's area and the panel; on a display where the
    // station fits alone and not with the panel beside it, the panel starts closed (F12 opens it)
    // rather than push the station's right side off the display
    const int livre = screen() ? screen()->availableGeometry().width() : 0;
    // With a screen area of 1000 and a panel of 300, a display of 1366 shows both at 1300, while
    // one of 1280 starts with the panel hidden at 1000. If the area alone is wider than the
    // display, or there is no screen to measure, the panel is left as it is.
    if (painelEtiqueta && largura <= livre && largura + painelEtiqueta->width() > livre)
        painelEtiqueta->hide();
    // isHidden is used because the window may not be shown yet: isVisible would then be false even
    // for a panel that is going to appear.
    resize(largura + (painelEtiqueta && !painelEtiqueta->isHidden() ? painelEtiqueta->width() : 0), altura);
}

void TelaEstacao::AlternaPainelEtiqueta()
{
    if (!painelEtiqueta) {
        // on the message bar: the key is not worth a box to close
        lblMensagem->setText(tr("A prévia da etiqueta está desligada nesta estação (configuração station/label_preview)."));
        return;
    }
    MostraPainelEtiqueta(painelEtiqueta->isHidden());
}

void TelaEstacao::MostraPainelEtiqueta(bool mostra)
{
    // a window the operator maximised keeps its size; otherwise the screen's own area keeps its width
    const bool ajusta = !isMaximized() && !isFullScreen();
    // Taken before the panel changes, while width() still belongs to the old arrangement: a window
    // of 1300 with a panel of 300 goes to 1000 on hiding and back to 1300 on showing.
    const int largura = width() + (mostra ? painelEtiqueta->width() : -painelEtiqueta->width());
    painelEtiqueta->setVisible(mostra);
    if (!ajusta)
        return;
    // the window's least size as it is now, with or without the panel (the panel's row first)
    painelEtiqueta->parentWidget()->layout()->activate();
    // The outer layout comes after the inner one because its least size is worked out from it;
    // with the old minimum still in force, the resize below could not narrow the window.
    layout()->activate();
    resize(largura, height());
}

// ---------------------------------------------------------------- keys and focus

bool TelaEstacao::FormKeyDown(QKeyEvent* key)
{
    // Keys shared by the stations act through their buttons, so a disabled button ignores its key
    // just as it ignores the mouse. The Ctrl state is passed to TeclaDaEstacao alone.
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // The key is not taken: it still reaches the control that had the focus, and a Ctrl
    // combination first does what the plain key does.
    GuardedCall([&] {
        switch (key->key()) {
        case Qt::Key_F1:
            btnAbrirPesagem->click();
            break;
        case Qt::Key_F4:
            cbxEnderecamento->setFocus();
            break;
        case Qt::Key_F5:
            // A weight that is not armed leaves the button disabled, so F5 then records nothing.
            if (btnConfirma->isEnabled())
                btnConfirma->click();
            break;
        case Qt::Key_F6:
            btnGancheira->click();
            break;
        case Qt::Key_F8:
            edtTara->setFocus();
            break;
        case Qt::Key_F10:
            btnSegundaViaGarrao->click();
            break;
        case Qt::Key_F11:
            btnSegundaVia->click();
            break;
        case Qt::Key_F12:
            AlternaPainelEtiqueta();
            break;
        // What these four keys do differs between stations, so they go to the station's own
        // handler.
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F7:
        case Qt::Key_F9:
            TeclaDaEstacao(key->key(), ctrl);
            break;
        default:
            break;
        }
    });
    return TF_Single_Form5::FormKeyDown(key);
}

bool TelaEstacao::eventFilter(QObject* watched, QEvent* event)
{
    // The window given back its focus (a message box closed, another window left) or a popup is no
    // entry or exit; nor is a focus-out a box is told of while it holds the focus again (its exit
    // gave the focus back to it).
    const bool foco = event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn;
    // The event is cast only when it is a focus event; for any other kind a neutral reason stands
    // in and neither branch below runs.
    const Qt::FocusReason motivo = foco ? static_cast<QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
    const bool daJanela = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
    if (event->type() == QEvent::FocusOut && !daJanela && QApplication::focusWidget() != watched) {
        // Product and tare have their own exit handlers; other watched controls go to SaidaDe,
        // where a station checks boxes of its own. The handlers observe without consuming: the
        // event still goes to the base filter below.
        if (watched == edtProduto)
            GuardedCall([this] { edtProdutoExit(); });
        else if (watched == edtTara)
            GuardedCall([this] { edtTaraExit(); });
        else
            GuardedCall([&] { SaidaDe(watched); });
    } else if (event->type() == QEvent::FocusIn && !daJanela) {
        if (watched == edtProduto)
            GuardedCall([this] { edtProdutoEnter(); });
        else
            GuardedCall([&] { EntradaEm(watched); });
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// Reads the parameters and the destination anew for each label, so a printer port changed a moment
// ago is already used. Something is shown only when the print is refused.
void TelaEstacao::ImprimeEtiquetaPallet(double id_pallet)
{
    if (const std::optional<MensagemEstacao> recusa =
            EtiquetasEstacao::ImprimeEtiquetaPallet(ParametrosDasEtiquetas(), DestinoDasEtiquetas(), id_pallet))
        MostraMensagem(*recusa);
}
