/*
 * Lists one day's weighed pieces and weights for a production line and starts the weighing,
 * pallet-assembly and GRF screens from there. The current row of Q_Linha is the state the rest
 * hangs on: the line list moves it, and the company and line given to the other queries are read
 * from it. FormShow fills the list, chooses the line and the date, and only then runs
 * B_LocalizaClick, which loads the summary and looks up the scale parameters of this terminal. The
 * other screens are reached through the callbacks in telas(), so this code does not depend on
 * their classes.
 */
#include "U_PesagemGancheira.h"

#include "DBGrid.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "PesagemGancheiraSql.h"
#include "U_Datamodule_Library.h"
#include "U_Mensagem.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The part after the semicolon makes a space the blank character of the Qt mask. A box not filled
// in still holds its slashes, so its text is not empty; test the date through dataMovimento(), not
// the text.
const QString kMascaraData = QStringLiteral("99/99/9999; ");

QLabel* rotulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSize(11);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Estilo::kMarinho)));
    return l;
}
}

// One set of callbacks for the whole program, built at the first call, so it can be filled before
// any instance of this screen exists. A callback may be left unset: each handler tests it and
// falls back on telaIndisponivel.
TF_PesagemGancheira::Telas& TF_PesagemGancheira::telas()
{
    static Telas t;
    return t;
}

TF_PesagemGancheira::TF_PesagemGancheira(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemGancheira"));
    setWindowTitle(tr("Pesagem Gancheira"));
    resize(1104, 652);
    b_detalhe->hide();
    b_imprime->hide();

    AdicionaDivisor();
    btnPesagem = AdicionaBotao(QStringLiteral("btnPesagem"), tr("&Pesagem"), tr("Abre a tela de pesagem"),
                               QStyle::SP_MediaPlay);
    btnMontarGancheira = AdicionaBotao(QStringLiteral("btnMontarGancheira"), tr("&Montar Gancheira"),
                                       tr("Montagem de  Pallet Gancheira"), QStyle::SP_FileDialogNewFolder);
    btnCarregarGRF = AdicionaBotao(QStringLiteral("btnCarregarGRF"), tr("&Carregar GRF"), tr("Carregar GRF"),
                                   QStyle::SP_ArrowUp);

    // The queries only get their SQL here and belong to the screen. Each is opened later, once the
    // values it depends on are known: the company, for instance, comes from the row chosen in
    // Q_Linha.
    Q_Linha = new Query(kDataBase, this);
    Q_Linha->setObjectName(QStringLiteral("Q_Linha"));
    Q_Linha->setSql(PesagemGancheiraSql::linha());
    Q_LinhaPadrao = new Query(kDataBase, this);
    Q_LinhaPadrao->setObjectName(QStringLiteral("Q_LinhaPadrao"));
    Q_LinhaPadrao->setSql(PesagemGancheiraSql::linhaPadrao());
    Q_Parametros = new Query(kDataBase, this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(PesagemGancheiraSql::parametros());
    Q_Parametro_Balanca = new Query(kDataBase, this);
    Q_Parametro_Balanca->setObjectName(QStringLiteral("Q_Parametro_Balanca"));
    Q_Parametro_Balanca->setSql(PesagemGancheiraSql::parametroBalanca());
    Q_DireitosUsuarioEstorno = new Query(kDataBase, this);
    Q_DireitosUsuarioEstorno->setObjectName(QStringLiteral("Q_DireitosUsuarioEstorno"));
    Q_DireitosUsuarioEstorno->setSql(PesagemGancheiraSql::direitosEstorno());
    Q_Quarteio = new Query(kDataBase, this);
    Q_Quarteio->setObjectName(QStringLiteral("Q_Quarteio"));
    Q_Quarteio->setSql(PesagemGancheiraSql::quarteio());
    // planned for the day asked at every run: a plan shared by all days guesses a day's pieces as
    // a share of the whole history, which grows with the years the tables keep
    Q_Quarteio->setPlanPerRun(true);

    // line and date above the day's summary
    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(10, 8, 10, 8);
    corpo->setSpacing(8);
    auto* filtro = new QFrame(AreaCliente);
    filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    filtro->setFrameShape(QFrame::StyledPanel);
    auto* grade = new QGridLayout(filtro);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setHorizontalSpacing(12);
    cmbLinha = new QComboBox(filtro);
    cmbLinha->setObjectName(QStringLiteral("cmbLinha"));
    cmbLinha->setMinimumWidth(360);
    cmbLinha->setProperty("comboPesquisa", true);
    QFont grande = cmbLinha->font();
    grande.setPointSize(12);
    cmbLinha->setFont(grande);
    edtDataMovimento = new QLineEdit(filtro);
    edtDataMovimento->setObjectName(QStringLiteral("edtDataMovimento"));
    edtDataMovimento->setInputMask(kMascaraData);
    edtDataMovimento->setFont(grande);
    edtDataMovimento->setFixedWidth(130);
    lblTerminal_ = rotulo(QString(), filtro);
    lblTerminal_->setObjectName(QStringLiteral("lblTerminal"));
    grade->addWidget(rotulo(tr("Linha:"), filtro), 0, 0);
    grade->addWidget(cmbLinha, 0, 1);
    grade->addWidget(rotulo(tr("Data Movimento:"), filtro), 0, 2);
    grade->addWidget(edtDataMovimento, 0, 3);
    grade->setColumnStretch(4, 1);
    grade->addWidget(lblTerminal_, 0, 5, Qt::AlignRight);
    corpo->addWidget(filtro);

    grdQuarteio = new TDBGrid(AreaCliente);
    grdQuarteio->setObjectName(QStringLiteral("grdQuarteio"));
    TDBGridModel* modelo = grdQuarteio->setQuery(Q_Quarteio);
    // The order matters beyond the looks: B_LocalizaClick stretches section 2, which is descricao
    // in this list. Moving the fields means changing that index too.
    modelo->setCampos({QStringLiteral("op"), QStringLiteral("codigo_produto"), QStringLiteral("descricao"), QStringLiteral("qtde_pecas"),
                       QStringLiteral("peso_bruto"), QStringLiteral("peso_liquido")});
    modelo->setTitulo(QStringLiteral("op"), tr("OP"));
    modelo->setTitulo(QStringLiteral("codigo_produto"), tr("Produto"));
    modelo->setTitulo(QStringLiteral("descricao"), tr("Descrição"));
    modelo->setTitulo(QStringLiteral("qtde_pecas"), tr("Qtde. Peças"));
    modelo->setTitulo(QStringLiteral("peso_bruto"), tr("Peso Bruto"));
    modelo->setTitulo(QStringLiteral("peso_liquido"), tr("Peso Líquido"));
    const QString formatoPeso = QStringLiteral(",0.000;(,0.000)");
    modelo->setFormato(QStringLiteral("qtde_pecas"), QStringLiteral(",0.0"));
    modelo->setFormato(QStringLiteral("peso_bruto"), formatoPeso);
    modelo->setFormato(QStringLiteral("peso_liquido"), formatoPeso);
    modelo->setRodape(QStringLiteral("qtde_pecas"), TDBGridModel::Rodape::Soma, QStringLiteral(",0.0"));
    modelo->setRodape(QStringLiteral("peso_bruto"), TDBGridModel::Rodape::Soma, formatoPeso);
    modelo->setRodape(QStringLiteral("peso_liquido"), TDBGridModel::Rodape::Soma, formatoPeso);
    // The room left goes to the description (see B_LocalizaClick); a stretched last section would
    // widen peso_liquido as well.
    grdQuarteio->horizontalHeader()->setStretchLastSection(false);
    corpo->addWidget(grdQuarteio, 1);

    PopupMenu1 = new QMenu(this);
    Localizar1 = PopupMenu1->addAction(tr("&Localizar"));
    Pesagem1 = PopupMenu1->addAction(tr("&Pesagem"));
    grdQuarteio->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal is emitted only under the custom policy set above. For a scrolling view its point
    // is relative to the viewport, not to the grid with its headers, hence the mapping through
    // viewport().
    connect(grdQuarteio, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(grdQuarteio->viewport()->mapToGlobal(p)); });

    // The handlers are wrapped because some leave by throwing (recusaSemData throws SilentAbort),
    // and an exception must not travel through Qt's signal delivery.
    connect(btnPesagem, &QToolButton::clicked, this, Guarded([this] { btnPesagemClick(); }));
    connect(Pesagem1, &QAction::triggered, this, Guarded([this] { btnPesagemClick(); }));
    connect(Localizar1, &QAction::triggered, this, Guarded([this] { B_LocalizaClick(); }));
    connect(btnMontarGancheira, &QToolButton::clicked, this, Guarded([this] { btnMontarGancheiraClick(); }));
    connect(btnCarregarGRF, &QToolButton::clicked, this, Guarded([this] { btnCarregarGRFClick(); }));
    // activated comes only from a choice by the user, so filling the list and setting its index in
    // FormShow do not start a search for each step.
    connect(cmbLinha, &QComboBox::activated, this, Guarded<int>([this](int) { cmbLinhaCloseUp(); }));
    connect(grdQuarteio, &TDBGrid::tituloClicado, this, Guarded<int>([this](int coluna) { CliqueTitulo(grdQuarteio, coluna); }));

    FormCreate();
}

void TF_PesagemGancheira::FormCreate()
{
    const QVariant versao = LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"));
    if (versao.isNull() || versao.toDouble() != 2) {
        MessageService::show({Message::Kind::Error, tr("Erro"),
                              tr("Operação não permitida para Versão de Controle de Estoque diferente de 2!"), {}, 0, false},
                             this);
        // closes as soon as the screen can
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Company of the line now chosen, or 0 when the lines are not open or there are none. Callers pass
// the 0 on as a query parameter, so it has to remain a value that needs no special handling.
double TF_PesagemGancheira::empresaDaLinha() const
{
    return Q_Linha->isActive() && !Q_Linha->isEmpty() ? Q_Linha->fieldByName(QStringLiteral("codigo_empresa")).asFloat() : 0;
}

// The index in the list doubles as the row number in Q_Linha, which holds because FormShow adds
// one item per row in row order. Sorting or filtering the list alone would select the wrong line.
// An index out of range, such as the -1 of an empty list, leaves the row where it is.
void TF_PesagemGancheira::selecionaLinha(int indice)
{
    if (indice >= 0 && indice < Q_Linha->recordCount())
        Q_Linha->moveTo(indice);
}

// Gives an invalid date for an unfinished box and for a day that does not exist, such as
// 31/02/2024. Handlers that need a day test isValid() first.
QDate TF_PesagemGancheira::dataMovimento() const
{
    return QDate::fromString(edtDataMovimento->text(), QStringLiteral("dd/MM/yyyy"));
}

// An invalid date empties the box, so dataMovimento() reads it back as invalid too.
void TF_PesagemGancheira::setDataMovimento(const QDate& dia)
{
    edtDataMovimento->setText(dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TF_PesagemGancheira::FormShow()
{
    // Set before the search below, which looks up the scale parameters by this name.
    nomeTerminal = NomeTerminal();
    lblTerminal_->setText(tr("Terminal: %1").arg(nomeTerminal));

    Q_Linha->open();
    // Without this, showing the screen again would append the lines a second time and break the
    // match between list index and row.
    cmbLinha->clear();
    for (Q_Linha->first(); !Q_Linha->eof(); Q_Linha->next())
        cmbLinha->addItem(Q_Linha->fieldByName(QStringLiteral("descricao")).asString());

    Q_LinhaPadrao->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(EmpresaAtual().toDouble());
    Q_LinhaPadrao->open();
    // The first line is the fallback, both when the company has no default line and when the
    // default is not among the lines listed.
    int indice = 0;
    if (!Q_LinhaPadrao->isEmpty() && Q_Linha->locate(QStringLiteral("id_linha_producao"), Q_LinhaPadrao->field(0).asFloat()))
        indice = Q_Linha->recNo();
    cmbLinha->setCurrentIndex(Q_Linha->isEmpty() ? -1 : indice);
    // The loop above left the query past its last row and setCurrentIndex moves only the list, so
    // the row is set here to agree with it.
    selecionaLinha(indice);

    // The day comes from the server, so a workstation with a wrong clock still opens on the right
    // one. It must be in the box before the search, which reads it from there.
    setDataMovimento(DataHoraServidor().date());
    B_LocalizaClick();
    AbreParametros();
}

// Takes the company from the chosen line, so a line must be selected first. Changing the line does
// not call this; btnPesagemClick and btnCarregarGRFClick call it themselves before going on.
void TF_PesagemGancheira::AbreParametros()
{
    Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresaDaLinha());
    Q_Parametros->open();
}

void TF_PesagemGancheira::AbreDireitosUsuarioEstorno()
{
    Q_DireitosUsuarioEstorno->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresaDaLinha());
    Q_DireitosUsuarioEstorno->open();
}

void TF_PesagemGancheira::cmbLinhaCloseUp()
{
    // Must come before the search, which takes company and line from the current row.
    selecionaLinha(cmbLinha->currentIndex());
    B_LocalizaClick();
}

// Loads the summary for the line and day chosen, then sets parametro_balanca to tell whether this
// terminal has scale parameters for the line's company. The summary is loaded first, so it is
// shown even when the scale check ends in an error.
void TF_PesagemGancheira::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    CursorEspera espera;
    const QDate dia = dataMovimento();
    Q_Quarteio->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresaDaLinha());
    Q_Quarteio->paramByName(QStringLiteral("linha_producao"))
        .setAsFloat(Q_Linha->isActive() && !Q_Linha->isEmpty() ? Q_Linha->fieldByName(QStringLiteral("id_linha_producao")).asFloat() : 0);
    Q_Quarteio->paramByName(QStringLiteral("dia")).setAsDate(dia);
    // The summary gets the day and the one after it: 31/12/2024 goes with 01/01/2025. An invalid
    // date is passed on as it is in both parameters.
    Q_Quarteio->paramByName(QStringLiteral("dia_seguinte")).setAsDate(dia.isValid() ? dia.addDays(1) : dia);
    Q_Quarteio->open();
    // the description takes the room left, the numbers keep their widths side by side
    if (grdQuarteio->horizontalHeader()->count() > 2)
        grdQuarteio->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    // Cleared first so that both early returns below leave it false; it becomes true only once a
    // parameter row was found.
    parametro_balanca = false;
    // without a line there is no company whose scale parameters could be looked for
    if (!temLinha()) {
        MessageService::error(semLinha(), this);
        return;
    }
    Q_Parametro_Balanca->paramByName(QStringLiteral("ESTACAO")).setAsString(nomeTerminal.toUpper());
    Q_Parametro_Balanca->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresaDaLinha());
    Q_Parametro_Balanca->open();
    if (Q_Parametro_Balanca->isEmpty()) {
        MessageService::show({Message::Kind::Error, tr("Erro"),
                              tr("Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!").arg(nomeTerminal),
                              {}, 0, false},
                             this);
        return;
    }
    parametro_balanca = true;
}

bool TF_PesagemGancheira::temLinha() const { return Q_Linha->isActive() && !Q_Linha->isEmpty(); }

QString TF_PesagemGancheira::semLinha() const
{
    return tr("O usuário %1 não tem linha de produção liberada para pesagem!").arg(UsuarioBanco());
}

void TF_PesagemGancheira::telaIndisponivel(const QString& tela)
{
    MessageService::information(tr("A tela de %1 ainda não está disponível nesta versão.").arg(tela), this);
}

// Never returns: after the message and the focus on the date box it throws, so callers need no
// return of their own. The operator has already been told why, and the exception only ends the
// handler.
void TF_PesagemGancheira::recusaSemData(const QString& texto)
{
    ExibeMensagem(texto, 27, true);
    ativa = false;
    edtDataMovimento->setFocus();
    throw SilentAbort();
}

// Checks the date and the line, finds an active order for the line and opens the station for it. A
// missing date or line ends the handler by an exception; a missing order only shows its message,
// and the summary is still reloaded at the end.
void TF_PesagemGancheira::btnPesagemClick()
{
    if (!dataMovimento().isValid())
        recusaSemData(tr("Não é possível iniciar pesagem! \rInforme uma Data de Movimento!"));

    if (!temLinha()) {
        ExibeMensagem(tr("Não é possível iniciar a pesagem! \r%1").arg(semLinha()), 27, true);
        ativa = false;
        throw SilentAbort();
    }

    // Forgets the order of an earlier weighing. The test further down relies on this: the id is
    // above 0 only if the query finds an order now.
    id_tabela_pcp = 0;
    AbreParametros();
    ativa = true;

    const QString tipoProcesso = Q_Linha->fieldByName(QStringLiteral("tipo_processo")).asString();
    // Only process type T looks for orders of origin T; any other value, an empty one included,
    // counts as P. The station itself is given the unchanged type.
    const QString origem = tipoProcesso == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("P");
    const qint64 linha = Q_Linha->fieldByName(QStringLiteral("id_linha_producao")).asInteger();

    Query ordens;
    ordens.setSql(PesagemGancheiraSql::ordensAtivas());
    ordens.paramByName(QStringLiteral("origem")).setAsString(origem);
    ordens.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(double(linha));
    ordens.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresaDaLinha());
    ordens.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(id_tabela_pcp);
    ordens.open();
    if (!ordens.isEmpty()) {
        // Only the first row is used when the line has several active orders. These members stay
        // set on the screen, whose pointer is handed to the station.
        id_tabela_pcp = ordens.fieldByName(QStringLiteral("id_tabela_pcp")).asInteger();
        id_familia = ordens.fieldByName(QStringLiteral("id_familia")).asInteger();
        descricao_familia = ordens.fieldByName(QStringLiteral("descricao")).asString();
        codigo_familia = ordens.fieldByName(QStringLiteral("codigo_familia")).asString();
        descricao_grupos = ordens.fieldByName(QStringLiteral("descricao_grupos")).asString();
        ativa = true;
    } else {
        ExibeMensagem(tr("Não é possível iniciar a pesagem! \rNão existe Ordem de Produção %1 ativa  para a linha %2 !")
                          .arg(origem == QLatin1String("T") ? tr("Tendal") : tr("Desossa"))
                          .arg(linha),
                      27, true);
        ativa = false;
    }

    if (id_tabela_pcp > 0) {
        if (telas().estacao)
            telas().estacao(this, tipoProcesso);
        else
            telaIndisponivel(tr("pesagem"));
    }

    // the summary shows what the station recorded
    B_LocalizaClick();
}

void TF_PesagemGancheira::btnMontarGancheiraClick()
{
    if (!dataMovimento().isValid())
        recusaSemData(tr("Não é possível Montar Gancheira! \rInforme uma Data de Movimento!"));
    if (telas().montagemPallet)
        telas().montagemPallet(this);
    else
        telaIndisponivel(tr("montagem de pallet gancheira"));
}

void TF_PesagemGancheira::btnCarregarGRFClick()
{
    AbreParametros();
    // The list kept under 99 would otherwise still hold the layouts of the previous call. The same
    // number must be used here and when adding.
    LimpaClausulaIn(99);
    // the layouts the company has; a company without one of them lists the other only
    for (const char* campo : {"LAYOUT_QUARTEIO", "LAYOUT_GANCHEIRA"}) {
        const Field layout = Q_Parametros->fieldByName(QLatin1String(campo));
        // A layout of 12 beside an empty one puts just 12 in the list; without a parameter row the
        // list stays empty.
        if (!Q_Parametros->isEmpty() && !layout.isNull())
            GravaClausulaIn(99, layout.asFloat());
    }
    if (telas().carregarGrf)
        telas().carregarGrf(this);
    else
        telaIndisponivel(tr("carga de GRF"));
}

// The result is the reverse of what the name suggests: true means the address may be used. On
// false the operator has already seen the reason, so the caller need not show another message.
bool TF_PesagemGancheira::F_ValidaEnderecamentoBloqueado(double P_id_endereco_almoxarifado)
{
    Query bloqueio;
    bloqueio.setSql(PesagemGancheiraSql::enderecoBloqueado());
    bloqueio.paramByName(QStringLiteral("id_endereco_almoxarifado")).setAsFloat(P_id_endereco_almoxarifado);
    bloqueio.open();
    // An address is refused only when the first row found has TIPO "B"; no row, or a row of
    // another type, lets it through.
    if (bloqueio.isEmpty() || bloqueio.fieldByName(QStringLiteral("TIPO")).asString() != QLatin1String("B"))
        return true;
    ExibeMensagem(QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"%1\" !")
                      .arg(bloqueio.fieldByName(QStringLiteral("descricao")).asString()),
                  20, true);
    return false;
}
