/*
 * Runs the hook weighing station: a carcass label is read, a product is checked against it, and a
 * confirmed scale weight is recorded as a piece of the current hook. The state shared by the steps
 * sits in estado() and in the datasets of estacao, while the launcher supplies line, order, date
 * and parameters. A label travels from edtManualIDExit to ValidaEtiquetaCarcaca, and a product
 * from edtProdutoExit to AceitaProduto. btnConfirmaClick then runs its checks in a fixed order and
 * records only while e.erro is clear. A hook has to be started with btnGancheiraClick first; its
 * product, address and tare are locked from the first recorded piece until the next hook.
 */
#include "U_PesagemGancheiraDetalhe.h"

#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraImpressora.h"
#include "EtiquetasEstacao.h"
#include "Errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace EtiquetaCarcaca;

namespace {

const QString kSecao = QStringLiteral("F_PesagemGancheiraDetalhe");

// Makes one value label of the carcass panel. The minimum width keeps the column from collapsing
// while the values are blank, and the object name is the dataset field the label shows.
QLabel* valorEtiqueta(const QString& nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    QFont f = l->font();
    f.setPointSize(10);
    f.setBold(true);
    l->setFont(f);
    l->setObjectName(nome);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Estilo::kMarinho)));
    l->setMinimumWidth(160);
    return l;
}

// The product of the product box: its sequence number and description (0 and empty when the box
// is empty or names no product).
struct ProdutoCaixa {
    qint64 sequencial = 0;
    qint64 codigo = 0;
    QString descricao;
};
// Queries the product table on each call, so the answer follows the box as it is now, accepted or
// not. A text that is not a whole number returns before the query: " 120 " is looked up as 120,
// "12A" gives zeros. A number missing from the table keeps its codigo but leaves sequencial at 0,
// which is why callers test sequencial to know whether the product exists.
ProdutoCaixa produtoDaCaixa(const QString& texto)
{
    ProdutoCaixa p;
    bool ok = false;
    p.codigo = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    Query q;
    q.setSql(QStringLiteral("SELECT sequencial_produto, descricao FROM zelta_ven.produto WHERE codigo_produto = :codigo_produto"));
    q.paramByName(QStringLiteral("codigo_produto")).setAsInteger(p.codigo);
    q.open();
    if (!q.isEmpty()) {
        p.sequencial = q.fieldByName(QStringLiteral("sequencial_produto")).asInteger();
        p.descricao = q.fieldByName(QStringLiteral("descricao")).asString();
    }
    return p;
}

}  // namespace

// Lays out the station. Controls used here without being created, such as btnGancheira,
// cbxEnderecamento, edtProduto and edtTara, come from the TelaEstacao base, so its constructor
// must have made them before this body places them.
TF_PesagemGancheiraDetalhe::TF_PesagemGancheiraDetalhe(TF_PesagemGancheira* l)
    : TelaEstacao(l, kSecao, tr("Detalhes da Pesagem Gancheira"))
{
    TamanhoDaTela(1104, 652);

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(8, 6, 8, 6);
    corpo->setSpacing(6);
    auto* topo = new QHBoxLayout;
    corpo->addLayout(topo, 0);

    // --- left: the carcass label
    grpEtiqueta = new QGroupBox(tr("Etiqueta Carcaça <F2>"), AreaCliente);
    grpEtiqueta->setObjectName(QStringLiteral("grpEtiqueta"));
    grpEtiqueta->setFont(fonte(grpEtiqueta, 10, true));
    auto* esquerda = new QGridLayout(grpEtiqueta);
    chkManual = new QCheckBox(tr("<F7>&Manual ID"), grpEtiqueta);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtManualID = new QLineEdit(grpEtiqueta);
    edtManualID->setObjectName(QStringLiteral("edtManualID"));
    edtManualID->setFont(fonte(edtManualID, 14, true));
    edtManualID->setMaxLength(30);
    esquerda->addWidget(chkManual, 0, 0, 1, 2);
    esquerda->addWidget(edtManualID, 1, 0, 1, 2);
    // Pairs each caption with the address of the member that will hold its value label, so the
    // loop below can both create the label and fill the member. This list and nomes are matched by
    // index and must keep the same order and length.
    const QList<QPair<QString, QLabel**>> dados = {
        {tr("Espécie:"), &lblDescricaoEspecie}, {tr("Banda:"), &lblBanda},
        {tr("Tipo:"), &lblDescricaoTipo},       {tr("Data Abate:"), &lblDataAbate},
        {tr("Lote:"), &lblLoteAbate},           {tr("Seq. Abate:"), &lblSequenciaAbate},
        {tr("Produto:"), &lblProdutoEstoque}};
    const QStringList nomes = {QStringLiteral("DESCRICAO_ESPECIE"), QStringLiteral("BANDA"),           QStringLiteral("DESCRICAO_TIPO"),
                               QStringLiteral("DATA_ABATE"),        QStringLiteral("ID_LOTE_ABATE"),   QStringLiteral("SEQUENCIA_ABATE"),
                               QStringLiteral("DESCRICAO_PRODUTO_ESTOQUE")};
    // Rows 0 and 1 hold the manual tick and the label box, so entry i goes to row i + 2. The seven
    // entries fill rows 2 to 8; another entry would run into the pallet group at row 9 and the
    // button at row 10.
    for (int i = 0; i < dados.size(); ++i) {
        esquerda->addWidget(rotulo(dados[i].first, grpEtiqueta), i + 2, 0);
        *dados[i].second = valorEtiqueta(nomes[i], grpEtiqueta);
        esquerda->addWidget(*dados[i].second, i + 2, 1);
    }
    grpPallet = new QGroupBox(tr("Pallet"), grpEtiqueta);
    grpPallet->setObjectName(QStringLiteral("grpPallet"));
    auto* linhaPallet = new QHBoxLayout(grpPallet);
    lblPallet = rotulo(QString(), grpPallet, 16);
    lblPallet->setObjectName(QStringLiteral("lblPallet"));
    lblContador = rotulo(QStringLiteral("0"), grpPallet, 16);
    lblContador->setObjectName(QStringLiteral("lblContador"));
    linhaPallet->addWidget(lblPallet, 1, Qt::AlignRight);
    linhaPallet->addWidget(rotulo(QStringLiteral("/"), grpPallet, 16));
    linhaPallet->addWidget(lblContador, 1, Qt::AlignLeft);
    esquerda->addWidget(grpPallet, 9, 0, 1, 2);
    esquerda->addWidget(btnGancheira, 10, 0, 1, 2);
    topo->addWidget(grpEtiqueta, 2);

    // --- right: the weighing
    auto* grpPesagem = new QGroupBox(tr("Pesagem"), AreaCliente);
    grpPesagem->setObjectName(QStringLiteral("grpPesagem"));
    grpPesagem->setFont(fonte(grpPesagem, 10, true));
    auto* direita = new QGridLayout(grpPesagem);
    txtTerminal = rotulo(QString(), grpPesagem, 11);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtOrdemProducao = rotulo(QString(), grpPesagem, 14);
    txtOrdemProducao->setObjectName(QStringLiteral("txtOrdemProducao"));
    txtOrdemProducao->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Estilo::kMarinho)));
    auto* linhaTerminal = new QHBoxLayout;
    linhaTerminal->addWidget(rotulo(tr("Terminal:"), grpPesagem));
    linhaTerminal->addWidget(txtTerminal, 1);
    linhaTerminal->addWidget(rotulo(tr("Ordem Produção:"), grpPesagem));
    linhaTerminal->addWidget(txtOrdemProducao, 1);
    direita->addLayout(linhaTerminal, 0, 0, 1, 4);

    auto* rotuloEndereco = rotulo(tr("&Endereçamento <F4>:"), grpPesagem);
    // The ampersand in the caption works as a keyboard mnemonic only through a buddy, which
    // receives the focus.
    rotuloEndereco->setBuddy(cbxEnderecamento);
    direita->addWidget(rotuloEndereco, 1, 0);
    direita->addWidget(cbxEnderecamento, 1, 1, 1, 3);
    direita->addWidget(rotulo(tr("Produto <F3>:"), grpPesagem), 2, 0);
    direita->addWidget(edtProduto, 2, 1);
    direita->addWidget(btnProduto, 2, 2);
    // Spans rows 2 and 3 beside the product line, which is why the product description starts at
    // row 4.
    direita->addWidget(grpRastreabilidade, 2, 3, 2, 1, Qt::AlignRight);
    direita->addWidget(txtProduto, 4, 0, 1, 4);
    direita->addWidget(chkPesagemAuto, 5, 0, 1, 2);
    direita->addWidget(ShapePesagem, 6, 0, 1, 4);
    direita->addWidget(rotulo(tr("Tara <F8>:"), grpPesagem), 7, 0);
    direita->addWidget(edtTara, 7, 1);
    direita->addWidget(btnConfirma, 7, 2);
    direita->addWidget(LedConfirma, 7, 3, Qt::AlignLeft);
    direita->setColumnStretch(1, 1);
    topo->addWidget(grpPesagem, 3);

    // --- the day's hooks and their labels, and the message bar
    AdicionaGradesEMensagem(corpo);

    // Created stopped. The confirmation starts it and its handler stops it, so each start gives a
    // single tick after five seconds.
    tmMensagem = new QTimer(this);
    tmMensagem->setObjectName(QStringLiteral("tmMensagem"));
    tmMensagem->setInterval(5000);

    // This order also matters to the reader: after a packet the focus moves on with
    // focusNextChild(), which follows the tab chain from the label box to the address, the product
    // and the tare.
    setTabOrder(edtManualID, cbxEnderecamento);
    setTabOrder(cbxEnderecamento, edtProduto);
    setTabOrder(edtProduto, edtTara);
    // The screen's key preview lets it see every event of its controls, their focus changes too
    // (a filter on the boxes themselves would see each change a second time).

    connect(cbxEnderecamento, &QComboBox::activated, this, Guarded<int>([this](int) { cbxEnderecamentoCloseUp(); }));
    // clicked is emitted for the operator's action but not for setChecked(), so code that sets the
    // tick itself has to call chkManualClick() as FormShow does.
    connect(chkManual, &QCheckBox::clicked, this, Guarded([this] { chkManualClick(); }));
    connect(tmMensagem, &QTimer::timeout, this, Guarded([this] { tmMensagemTimer(); }));
}

// ---------------------------------------------------------------- opening and closing

void TF_PesagemGancheiraDetalhe::FormShow()
{
    // Brings the station to its starting state. The configuration comes first because the later
    // steps depend on the state it leaves, such as the label processes, the terminal name and the
    // type of reader; the grids are read last.
    EstadoEstacao& e = estado();
    const AberturaEstacao abertura = AberturaEstacao::De(*lancador->Q_Linha, *lancador->Q_Parametros, *lancador->Q_Parametro_Balanca);
    lblPallet->clear();
    lblContador->setText(QStringLiteral("0"));

    // steps over the line and the parameters; each missing configuration is told, the station opens
    ConfiguraEstacao(abertura);

    // Passes false because the grids are read once at the end of this method.
    LimpaLeitura(false);
    txtOrdemProducao->setText(QString::number(lancador->id_tabela_pcp));
    txtTerminal->setText(e.nome_Terminal);

    estacao->CarregaPerifericos();

    // The stock label buttons appear only when one of the two label processes is on and the
    // launcher is marked active. The hook label button does not depend on this.
    const bool imprimeEstoque = (e.ProcessoEtiqueta || e.ProcessoEtiquetaProduto) && lancador->ativa;
    btnUltimaEtiqueta->setVisible(imprimeEstoque);
    btnSegundaVia->setVisible(imprimeEstoque);
    btnEtiquetaPallet->setVisible(true);
    btnImpressora->setVisible(imprimeEstoque || btnEtiquetaPallet->isVisible());

    PainelInicial();
    // Locked until chkManualClick() below decides, from the tick and the open or closed weighing,
    // whether typing is allowed.
    editavel(edtManualID, false);
    edtManualID->setFocus();
    e.etiqueta_lida = false;
    e.Pesando = false;
    AbreBalancaDoPosto();

    // Manual entry is offered, and ticked from the start, only with a keyboard reader, whose codes
    // arrive as typed text. The handler is called by hand because setChecked() does not emit
    // clicked.
    chkManual->setEnabled(estacao->leitorTeclado());
    chkManual->setChecked(estacao->leitorTeclado());
    chkManualClick();
    estacao->AbreLeitor();

    LePortaImpressora();

    estacao->AbreParametroNumeroEtiqueta();
    AtualizaGrid();
}

void TF_PesagemGancheiraDetalhe::AtualizaGrid()
{
    // Reads the grids for the launcher's movement date and waits for the result, unlike the
    // refresh at the end of the confirmation. Code that needs the newest row calls this first and
    // then reads row 0.
    estacao->AtualizaGrid(lancador->dataMovimento());
    MostraRastreabilidade();
}

// ---------------------------------------------------------------- carcass label

int TF_PesagemGancheiraDetalhe::LocalizaParametros(const QString& colunaRelacionada, double campoChave)
{
    return LeituraEtiquetaCarcaca::LocalizaParametros(colunaRelacionada, campoChave);
}

void TF_PesagemGancheiraDetalhe::LimpaLeitura(bool atualiza)
{
    // Forgets the label read and takes back the right to confirm. With true the day's grids are
    // read again first; callers that pass false refresh them on their own.
    if (atualiza)
        AtualizaGrid();
    estado().EsqueceEtiqueta();
    AjustaSeparadores();
    // A keyboard reader types into whatever has the focus, so the label box takes it back, but
    // only when it can accept text.
    if (edtManualID->isVisible() && edtManualID->isEnabled() && !edtManualID->isReadOnly() && estacao->leitorTeclado())
        edtManualID->setFocus();
    // Must come before MostraDadosEtiqueta(), which paints from this optional; an empty one blanks
    // the panel.
    estacao->Q_DadosEtiqueta.reset();
    MostraDadosEtiqueta();
    setLamp(false);
    // The enabled button is what btnConfirmaClick takes as permission to record, so after this a
    // piece cannot be confirmed until the button is armed again.
    btnConfirma->setEnabled(false);
}

void TF_PesagemGancheiraDetalhe::MostraDadosEtiqueta()
{
    // Without label data each value is blank, not 0. An invalid slaughter date is also shown
    // blank, even when the rest of the label is known.
    const std::optional<DadosEtiqueta>& d = estacao->Q_DadosEtiqueta;
    lblDescricaoEspecie->setText(d ? d->DESCRICAO_ESPECIE : QString());
    lblBanda->setText(d ? QString::number(d->BANDA) : QString());
    lblDescricaoTipo->setText(d ? d->DESCRICAO_TIPO : QString());
    lblDataAbate->setText(d && d->DATA_ABATE.isValid() ? d->DATA_ABATE.toString(DataText::shortDateFormat()) : QString());
    lblLoteAbate->setText(d ? QString::number(d->ID_LOTE_ABATE) : QString());
    lblSequenciaAbate->setText(d ? QString::number(d->SEQUENCIA_ABATE) : QString());
    lblProdutoEstoque->setText(d ? d->DESCRICAO_PRODUTO_ESTOQUE : QString());
}

void TF_PesagemGancheiraDetalhe::chkManualClick()
{
    // Switches between typing and scanning. Ticked, the box is cleared and accepts text only while
    // the weighing is open, and a serial reader is closed so a scan cannot replace what is being
    // typed. Unticked, the box is locked and the serial reader opened again.
    if (chkManual->isChecked()) {
        editavel(edtManualID, pesagemAberta());
        edtManualID->clear();
        if (estacao->leitorSerial())
            estacao->FechaLeitor();
    } else {
        editavel(edtManualID, false);
        if (estacao->leitorSerial())
            estacao->AbreLeitor();
    }
    edtManualID->setFocus();
    // The message bar is left alone during a reversal, the same rule tmMensagemTimer() follows.
    if (!estado().Estorno)
        lblMensagem->clear();
}

void TF_PesagemGancheiraDetalhe::ComDataPacketLeitorPacket(const QString& texto)
{
    // Entry point for a code delivered by the reader. A blank packet ends here without moving the
    // focus, though CodBarra has already been emptied by then.
    EstadoEstacao& e = estado();
    e.CodBarra = texto.trimmed();
    if (e.CodBarra.isEmpty())
        return;
    TrataCodigoLido();
    // the code was handled already: leaving the label box now does not check it again
    saidaPeloLeitor_ = true;
    // The focus change is delivered during this call, so the flag has to cover only this step.
    // Cleared right after, it lets a later exit by Tab or mouse be checked as usual.
    focusNextChild();
    saidaPeloLeitor_ = false;
}

void TF_PesagemGancheiraDetalhe::TrataCodigoLido()
{
    // Sorts a scanned code into product or carcass label. A product code only fills the product
    // box, while a label is put in its box and handled as if typed there.
    const QString codigo = estado().CodBarra.trimmed();
    if (EhCodigoProduto(codigo)) {
        // A code can have the form of a product code and still yield no number; it is then refused
        // here and not tried as a carcass label.
        const std::optional<qint64> produto = CodigoProduto(codigo);
        if (!produto) {
            MostraAviso(tr("Código de Produto inválido: %1").arg(codigo), 18);
            return;
        }
        // the hook keeps the product of its first piece until the next hook
        if (entradaBloqueada_) {
            MostraAviso(tr("O Produto da gancheira não pode ser alterado! Para outro Produto inicie uma nova pesagem <F6>."), 18);
            return;
        }
        // checked when the box is left, or by the confirmation (a code that is not the accepted one)
        edtProduto->setText(QString::number(*produto));
        return;
    }
    edtManualID->setText(codigo);
    edtManualIDExit();
}

void TF_PesagemGancheiraDetalhe::edtManualIDExit()
{
    // Checks the label in the box, whether typed, scanned or left by a focus change. An empty box
    // returns with the state untouched, so passing through it does not discard the label already
    // read.
    EstadoEstacao& e = estado();
    const QString texto = edtManualID->text().trimmed();
    if (texto.isEmpty())
        return;
    e.CodBarra = texto;
    e.erro = false;
    e.Pesando = true;
    // Forgetting the code the product box was entered with makes edtProdutoExit() check a filled
    // box again: the product accepted for the previous carcass need not suit this one.
    e.produto_entrada.clear();
    // This text stands for a piece without a carcass record to look up. It counts as read and
    // returns before the validation, so Q_DadosEtiqueta is not filled from it.
    if (texto == QLatin1String("PA")) {
        e.tipo_peca = 9;
        e.etiqueta_lida = true;
        return;
    }
    // The text may come back changed, so from here on the returned label is the one shown and
    // validated, not the one typed.
    const EstacaoPesagem::EtiquetaDigitada digitada = estacao->PreparaEtiqueta(texto, chkManual->isChecked());
    if (digitada.completaOutroTipo) {
        e.tipo_peca = 0;
        e.etiqueta_lida = true;
    }
    edtManualID->setText(digitada.etiqueta);
    // The validation only ever raises the flag passed to it, which is why e.erro was cleared
    // above.
    ValidaEtiquetaCarcaca(edtManualID, digitada.etiqueta, e.erro);
    if (e.erro) {
        // a refused label is not a label read
        e.etiqueta_lida = false;
        LimpaLeitura(true);
        return;
    }
    // a hook with a recorded piece keeps its product and tare until the next hook
    btnProduto->setEnabled(!entradaBloqueada_);
    editavel(edtProduto, !entradaBloqueada_);
}

void TF_PesagemGancheiraDetalhe::ValidaEtiquetaCarcaca(QWidget* edit, const QString& texto, bool& recusada)
{
    // Shared by the label box and the product box; edit tells which one asked. The parameters are
    // reopened for each check, so a change in the company's settings takes effect without
    // reopening the station. recusada is set to true on refusal and never to false, so the caller
    // must clear it beforehand.
    lancador->AbreParametros();
    Query& p = *lancador->Q_Parametros;
    // With no parameter row the three fields below keep the defaults of EntradaValidacao.
    const bool comParametros = p.isActive() && !p.isEmpty();
    const ProdutoCaixa produto = produtoDaCaixa(edtProduto->text());
    LeituraEtiquetaCarcaca::EntradaValidacao in;
    in.etiqueta = texto;
    if (comParametros) {
        in.validarPadraoEtiqueta = int(p.fieldByName(QStringLiteral("validar_padrao_etq_rastreab")).asInteger());
        in.padraoEtiqueta = p.fieldByName(QStringLiteral("padrao_etq_rastreabilidade")).asString();
        in.bloqueiaPesagemConferencia = int(p.fieldByName(QStringLiteral("bloqueia_quarteio_pesagem_conf")).asInteger());
    }
    in.codigoEmpresa = estacao->abertura().codigoEmpresa;
    in.idTabelaPcp = lancador->id_tabela_pcp;
    in.idFamilia = lancador->id_familia;
    in.codigoFamilia = lancador->codigo_familia;
    in.descricaoFamilia = lancador->descricao_familia;
    in.sequencialProduto = produto.sequencial;
    in.codigoProduto = produto.codigo;
    in.descricaoProduto = produto.descricao;

    const LeituraEtiquetaCarcaca::ResultadoValidacao r = estacao->leitura.ValidaEtiquetaCarcaca(in);
    // The box is rewritten only when the checked label differs from its normalized text, so mere
    // differences of form leave it as it is.
    if (!r.etiqueta.isEmpty() && r.etiqueta != Normaliza(edtManualID->text()))
        edtManualID->setText(r.etiqueta);
    // Stored and shown before the refusal is looked at, so the panel describes the refused carcass
    // while the message is up. Tidying up afterwards is the caller's part.
    estacao->Q_DadosEtiqueta = r.dados;
    MostraDadosEtiqueta();
    if (r.recusa) {
        MostraAvisoLinhas(r.recusa->tamanhoPainel, r.recusa->tamanhoTexto, r.recusa->texto);
        recusada = true;
        return;
    }
    // A non-zero code is filled in for the operator and treated as if the box had been left.
    // edtProdutoExit() comes back into this method, now with edtProduto as edit and with the
    // product known.
    if (r.produtoUnico != 0) {
        edtProduto->setText(QString::number(r.produtoUnico));
        edtProdutoExit();
    }
    // The test on edit keeps this from looping: edtProdutoExit() calls this method with
    // edtProduto, so the nested call does not start another exit from here.
    if (r.saidaProduto && edit == edtManualID)
        edtProdutoExit();
}

void TF_PesagemGancheiraDetalhe::LerEtiqueta()
{
    // The confirmation's reading of the label. The core decides and returns messages and flags,
    // and this method applies them to the boxes. The product is looked up from the text now in its
    // box.
    LeituraEtiquetaCarcaca::Entrada in;
    const ProdutoCaixa produto = produtoDaCaixa(edtProduto->text());
    in.etiqueta = edtManualID->text();
    in.manual = chkManual->isChecked();
    in.sequencialProduto = produto.sequencial;
    in.codigoProduto = produto.codigo;
    in.diasLimiteDataAbate = estacao->abertura().diasLimiteDataAbate;
    // Uses the parameters as last opened and does not reopen them; without a row the field keeps
    // its default.
    if (lancador->Q_Parametros->isActive() && !lancador->Q_Parametros->isEmpty())
        in.utilizaBloqueioMotivo = int(lancador->Q_Parametros->fieldByName(QStringLiteral("utiliza_bloq_mot_desclas_quart")).asInteger());
    in.pesagemAberta = pesagemAberta();
    const LeituraEtiquetaCarcaca::Resultado r = estacao->leitura.LerEtiqueta(in);
    // Comes before the clearing flags below, so when the result both corrects the label and asks
    // to clear it, the box ends empty.
    if (!r.etiqueta.isEmpty() && r.etiqueta != Normaliza(edtManualID->text()))
        edtManualID->setText(r.etiqueta);
    for (const MensagemEstacao& m : r.mensagens)
        MostraMensagem(m);
    if (r.limpaProduto)
        edtProduto->clear();
    if (r.limpaEtiqueta)
        edtManualID->clear();
    if (r.focoEtiqueta)
        edtManualID->setFocus();
}

// ---------------------------------------------------------------- product box

void TF_PesagemGancheiraDetalhe::btnProdutoClick()
{
    if (!btnProduto->isEnabled())
        return;
    EstadoEstacao& e = estado();
    // The search is narrowed by the product of the carcass, so it cannot be built before a label
    // has been read.
    const std::optional<DadosEtiqueta>& etiqueta = estacao->Q_DadosEtiqueta;
    if (!etiqueta) {
        ExibeMensagem(tr("É Necessário Informar a Etiqueta!"), 24, true);
        txtProduto->clear();
        Recusa();
        return;
    }
    // Remembered before the search, so picking the product already accepted returns early from
    // edtProdutoExit(), while another code is checked.
    e.produto_entrada = edtProduto->text().trimmed();
    edtProduto->setFocus();
    const LeituraEtiquetaCarcaca::PesquisaProduto pesquisa = LeituraEtiquetaCarcaca::PesquisaProdutos(
        lancador->id_tabela_pcp, edtManualID->text(), etiqueta->SEQUENCIAL_PRODUTO_CARCACA, lancador->id_familia);
    const QVariant codigo =
        F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 1, pgWordSearch, pesquisa.ordem, pesquisa.parametros);
    // Nothing was picked: the box keeps its text and no check runs.
    if (codigo.isNull())
        return;
    edtProduto->setText(QString::number(codigo.toLongLong()));
    edtProdutoExit();
}

void TF_PesagemGancheiraDetalhe::cbxEnderecamentoCloseUp()
{
    if (edtProduto->isVisible() && edtProduto->isEnabled())
        edtProduto->setFocus();
}

void TF_PesagemGancheiraDetalhe::edtProdutoExit()
{
    // Checks the product box against the label read. Without label data there is nothing to check
    // against, so the code stays in the box unaccepted; ValidaProdutoCarcaca() tries it again at
    // confirmation.
    EstadoEstacao& e = estado();
    if (!estacao->Q_DadosEtiqueta)
        return;
    // With 120 accepted and remembered at entry, leaving 120 in the box returns below. Changing it
    // to 130 is checked because the texts differ, and a remembered 130 that was never accepted is
    // checked too.
    e.produto_saida = edtProduto->text().trimmed();
    // Only a code that is already the accepted product needs no check: whatever took the focus in
    // between, a code typed and not yet accepted is checked now.
    if (e.produto_saida == e.produto_entrada && (e.produto_saida.isEmpty() || produtoAceito(e.produto_saida)))
        return;
    // A local flag keeps this refusal apart from e.erro: a refused product clears the product box,
    // but the label stays.
    bool recusada = false;
    ValidaEtiquetaCarcaca(edtProduto, edtManualID->text(), recusada);
    if (recusada) {
        edtProduto->clear();
        edtProduto->setFocus();
        e.Pesando = false;
        return;
    }
    e.produtoImprimeEtiqueta = false;
    // The former product is dropped before the new one is looked up, so a code that is not found
    // leaves no product accepted.
    estacao->Q_Produto.reset();
    if (e.produto_saida.isEmpty()) {
        txtProduto->clear();
        return;
    }
    AceitaProduto();
}

void TF_PesagemGancheiraDetalhe::AceitaProduto()
{
    // Turns a checked code into the current product, loading what later steps use: description,
    // shelf life, minimum weight and label printing. The lookup is limited to the production order
    // and to the type and species of the carcass, both 0 when there is no label data.
    EstadoEstacao& e = estado();
    const std::optional<DadosEtiqueta>& d = estacao->Q_DadosEtiqueta;
    const std::optional<ConfirmacaoPesagem::Produto> p =
        ConfirmacaoPesagem::ProdutoDaOrdem(e.produto_saida.toLongLong(), lancador->id_tabela_pcp, d ? d->TIPO : 0, d ? d->ID_ESPECIE : 0);
    if (!p) {
        ExibeMensagem(tr("Produto não Encontrado!"), 24, true);
        edtProduto->clear();
        edtProduto->setFocus();
        txtProduto->clear();
        Recusa();
        return;
    }
    estacao->Q_Produto = p;
    // The gross weight is the base of the minimum weight computed below; with 0 that limit would
    // be 0 as well, whatever the percentage.
    if (p->pesoBruto == 0) {
        ExibeMensagem(tr("Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de Produtos e informe o Peso Bruto"), 22, true);
        Recusa();
        return;
    }
    txtProduto->setText(p->descricao);
    e.dias_validade = p->diasValidade;
    // The limit is a percentage of the product's gross weight: 40 percent of 50 gives 40 / 100 *
    // 50 = 20. btnGancheiraClick() treats a load up to this value as too light to be the last hook
    // still on the scale.
    e.PesoMinimoNovaPesagem = estacao->abertura().limitePesoMinimoQuarteio / 100.0 * p->pesoBruto;
    e.produtoImprimeEtiqueta = p->imprimeEtiqueta;
    // the first piece of a hook fixes its tare; later pieces leave the box read-only
    if (!edtProduto->isReadOnly()) {
        CalculaTara();
        if (pesagemAberta() && !e.erro)
            e.Pesando = true;
    }
}

bool TF_PesagemGancheiraDetalhe::produtoAceito(const QString& codigo) const
{
    // Compares text, not numbers: with product 120 accepted, "120" matches but "0120" does not and
    // is simply checked again.
    return estacao->Q_Produto && !codigo.isEmpty() && codigo == QString::number(estacao->Q_Produto->codigo);
}


// ---------------------------------------------------------------- weighing open or closed

void TF_PesagemGancheiraDetalhe::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isEnabled())
        return;
    // The label is emptied before the weighing is toggled, so a label from the former state is not
    // carried over.
    edtManualID->clear();
    edtManualID->setFocus();
    AlternaPesagem();
    // Runs after the toggle because it decides from pesagemAberta() whether the label box may be
    // typed in.
    chkManualClick();
}

// ---------------------------------------------------------------- weight capture

bool TF_PesagemGancheiraDetalhe::PecaIdentificada() const { return !edtManualID->text().trimmed().isEmpty(); }

void TF_PesagemGancheiraDetalhe::btnGancheiraClick()
{
    // Starts a new hook, or resumes the last one when its load is still on the scale. The choice
    // compares the weight shown with the net weight of the day's newest hook.
    if (edtManualID->isEnabled() && edtManualID->isVisible())
        edtManualID->setFocus();
    // Releases product, address and tare and forgets the product and label of the previous hook.
    // This happens before the choice, so it holds for a resumed hook too.
    HabilitaEntradaPesagem(true);
    EstadoEstacao& e = estado();

    // the newest hook of this terminal, line and day, and the piece weight now shown; with the
    // weighing closed nothing is shown, which counts as an empty scale: a new hook starts
    AtualizaGrid();
    // the first row of the day's hooks is the newest (the grid may have another one chosen)
    const auto ultimo = [this](const char* campo) { return estacao->Q_Pallet->valueOf(QLatin1String(campo), 0); };
    bool lido = false;
    // Parsed with the number format of the station, so separators are understood; a blank or
    // unreadable text leaves lido false and counts as 0.
    const double liquido = EstacaoPesagem::FormatoNumeros().toDouble(txtPesoLiquido->text().trimmed(), &lido);
    const double pesoNaBalanca = lido ? liquido : 0;
    const double liquidoDoUltimo = ultimo("peso_liquido").toDouble();
    // The same load means above the minimum and within 0.1 of the last hook. With a minimum of 20
    // and a last hook of 85.25, a scale showing 85.3 matches, because 85.25 lies between 85.2 and
    // 85.4; a scale showing 85.5 starts a new hook. A missing ID_PALLET means there is no hook to
    // resume.
    const bool cargaDoUltimo = !ultimo("ID_PALLET").isNull() && ultimo("ID_PALLET").isValid()
        && pesoNaBalanca > e.PesoMinimoNovaPesagem
        && liquidoDoUltimo >= pesoNaBalanca - 0.1 && liquidoDoUltimo <= pesoNaBalanca + 0.1;

    if (!cargaDoUltimo) {
        // The number is drawn only once a new hook is certain. A value of 0 or less throws before
        // id_pallet is changed, which matters because 0 there means that no hook was started.
        const double novo = ProximoSequencial(QStringLiteral("ZELTA_PCP.SQ_PALLET"));
        if (novo <= 0)
            throw AppError(tr("Não foi possível obter o número da nova gancheira."));
        e.id_pallet = novo;
        lblPallet->setText(QString::number(qint64(novo)));
        lblContador->setText(QStringLiteral("0"));
        e.IniciandoNovoPallet = true;
        e.pesandoNovoPallet = true;
        e.Estorno = false;
        e.pesoGancheiraOLD = 0;
        // Proposes the tare of the last confirmation again; with none kept yet, the box stays as
        // it is.
        if (e.valor_tara > 0)
            edtTara->setValue(e.valor_tara);
        return;
    }
    // Answering no keeps the hook number and counter as they were, and no new number is drawn.
    if (!MessageService::question(tr("Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?"), this))
        return;
    e.id_pallet = double(ultimo("ID_PALLET").toLongLong());
    lblPallet->setText(QString::number(qint64(e.id_pallet)));
    lblContador->setText(QString::number(ultimo("qtd_pecas").toLongLong()));
    e.IniciandoNovoPallet = false;
    e.pesandoNovoPallet = false;
    e.Estorno = false;
    // Tare plus net gives the gross load already on the hook: a tare of 12.5 and a net weight of
    // 85.3 give 97.8. A new hook starts from 0 instead.
    e.pesoGancheiraOLD = edtTara->Value() + pesoNaBalanca;
}

QString TF_PesagemGancheiraDetalhe::EtiquetaDaSegundaVia()
{
    // the newest label of the day is the one a damaged label most likely is (the grid may show an
    // older hook)
    return estacao->Q_PesagemGancheira->valueOf(QStringLiteral("ETIQUETA"), 0).toString();
}

QVariant TF_PesagemGancheiraDetalhe::PalletDaEtiqueta()
{
    // the day's newest hook
    AtualizaGrid();
    // The grids are read again first because the refresh after a confirmation runs in the
    // background and row 0 could still be the hook before.
    return estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET"), 0);
}

std::optional<MensagemEstacao> TF_PesagemGancheiraDetalhe::UltimaEtiquetaDaEstacao(bool* limpaLeitura)
{
    // the user's last stock label of the line and day, within the time limit
    return EtiquetasEstacao::ImprimeUltimaEtiqueta(ParametrosDasEtiquetas(), DestinoDasEtiquetas(), UsuarioBanco(),
                                                   estado().ProcessoEtiquetaProduto, lancador->dataMovimento(), estado().id_linha_producao,
                                                   {}, QString(kDataBase), [this] { estacao->LimpaBuffersBalanca(); }, limpaLeitura);
}

void TF_PesagemGancheiraDetalhe::HabilitaEntradaPesagem(bool habilita)
{
    // Kept in a flag because edtManualIDExit() enables the product box again after each good label
    // and has to respect the lock of a hook in progress.
    entradaBloqueada_ = !habilita;
    cbxEnderecamento->setEnabled(habilita);
    // Made read-only, not disabled: AceitaProduto() reads that state to decide whether the tare
    // may still be recalculated.
    editavel(edtProduto, habilita);
    edtTara->setEnabled(habilita);
    btnProduto->setEnabled(habilita);
    if (habilita) {
        // Only a release clears the entry. Locking keeps the product text and Q_Produto, so the
        // next pieces of the hook go on with the same product.
        edtProduto->clear();
        txtProduto->clear();
        estacao->Q_Produto.reset();
        estacao->Q_DadosEtiqueta.reset();
    }
}

void TF_PesagemGancheiraDetalhe::tmMensagemTimer()
{
    // Puts the waiting prompt back, or blanks the bar, some seconds after a confirmation. Stopping
    // the timer at the end makes it fire once per start.
    const EstadoEstacao& e = estado();
    if (!e.Estorno)
        lblMensagem->setText(!e.erro && e.Pesando ? tr("Aguardando Pesagem Produto...") : QString());
    tmMensagem->stop();
}

// ---------------------------------------------------------------- confirmation

void TF_PesagemGancheiraDetalhe::btnConfirmaClick()
{
    // Records the weighed piece after running the checks, prints its labels and prepares the
    // station for the next label. The second condition drops a repeated confirmation that arrives
    // while the first is still busy, for instance while one of its messages is open.
    if (!btnConfirma->isEnabled() || confirmando_)
        return;
    confirmando_ = true;
    // Clears the flag on each way out, early returns and exceptions included; left set, it would
    // block further confirmations.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{confirmando_};
    EstadoEstacao& e = estado();
    // what is recorded is the stable piece weight now shown
    const std::optional<double> pesoNaBalanca = PesoParaConfirmar();
    if (!pesoNaBalanca)
        return;
    // Fixed before the checks, so the weight that is tested against the limits and recorded does
    // not follow the scale while messages are on screen.
    e.peso_peca = *pesoNaBalanca;
    taraMudouNaConfirmacao_ = false;
    const auto recusa = [this] { Recusa(); };
    Query& parametros = *lancador->Q_Parametros;
    // Gives a null value when there is no parameter row, which toInt() reads as 0, so an option
    // that needs 1 stays off.
    const auto parametro = [&parametros](const char* campo) {
        return parametros.isActive() && !parametros.isEmpty() ? parametros.fieldByName(QLatin1String(campo)).value() : QVariant();
    };

    // the first checks each show their own message, refused or not
    e.erro_codigo_barras = false;
    ConfereTara();
    if (cbxEnderecamento->currentText().isEmpty()) {
        MostraAviso(tr("Atenção! Informe o Endereçamento"), 16);
        e.erro = true;
    }
    // 0 means btnGancheiraClick() has not provided a hook number yet.
    if (e.id_pallet == 0) {
        MostraAviso(tr("É Necessário Iniciar uma Nova Gancheira!"), 18);
        recusa();
    }
    // Kept in the state so that the next new hook can propose the same tare.
    e.valor_tara = edtTara->Value();
    const qint64 ordem = lancador->id_tabela_pcp;
    // An order of 0 goes in as empty text, meaning none. The lookup of the active order is passed
    // as a function, leaving it to ConfereOrdem to run it.
    ConfereOrdem(ordem != 0 ? QString::number(ordem) : QString(),
                 [&] { return ConfirmacaoPesagem::OrdemAtiva(estacao->abertura().codigoEmpresa, ordem); }, edtManualID);
    ConfereLinhaEProduto();

    // the rest only while nothing was refused
    if (!e.erro && edtManualID->text().trimmed().isEmpty()) {
        MostraAviso(tr("É necessário informar o Código de Barras!"), 24);
        recusa();
        // Remembered so that the end of this method returns the focus to the label box whatever
        // the type of reader.
        e.erro_codigo_barras = true;
    }
    // the movement types, the layout and the address, each refused with its message
    const double idCamara = e.erro ? 0 : ConfereParametrosEEndereco();
    ConfereAlmoxarifadoEPeso(estacao->Q_DadosEtiqueta ? estacao->Q_DadosEtiqueta->ID_REGISTRO_ABATE : 0);
    // Reading the label can itself end in a refusal, so e.erro is tested again before the product
    // is checked.
    if (!e.erro) {
        LerEtiqueta();
        if (!e.erro)
            ValidaProdutoCarcaca();
    }
    // Looked up only now, because the steps above may have cleared the product box or had its code
    // accepted; a value taken earlier could name another product.
    const qint64 sequencial = produtoDaCaixa(edtProduto->text()).sequencial;
    if (!e.erro) {
        // An empty result means the weight is within the limits of this product in the order.
        if (const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::LimitesPesoItem(lancador->id_tabela_pcp, sequencial).Recusa(e.peso_peca)) {
            MostraMensagem(*m);
            e.erro = true;
        }
    }
    if (!e.erro) {
        if (const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::ValidaEndereco(e.id_pallet, sequencial, e.id_endereco_almox)) {
            MostraMensagem(*m);
            e.erro = true;
        }
    }

    // a tare set while the checks ran (the product accepted only now) was not the tare under this piece
    if (taraMudouNaConfirmacao_ && !btnConfirma->isEnabled())
        MostraAviso(tr("A Tara foi alterada durante a confirmação! Leia a etiqueta e confirme novamente."), 18);

    // the recording
    std::optional<ResultadoGravacao> gravada;
    // The enabled button doubles as the armed state. LimpaLeitura(), run when a label is refused,
    // disables it, so the checks above can withdraw the recording this way as well as through
    // e.erro.
    if (btnConfirma->isEnabled() && !e.Estorno && !e.erro) {
        DadosGravacao dados;
        dados.sequencialProduto = sequencial;
        dados.idTabelaPcp = lancador->id_tabela_pcp;
        dados.idCamara = idCamara;
        dados.etiqueta = edtManualID->text();
        dados.imprimirEtiquetaPallet = parametro("imprimir_etq_gancheira_pallet").toInt() == 1;
        // A failure while recording is shown and leaves gravada empty. The code then carries on
        // below, so the piece is not counted but the station is still disarmed and asks for the
        // label again.
        try {
            const ResultadoGravacao r = GravaPeca(dados);
            if (r.recusa) {
                // the rear-quarter rule stops here: label, lamp and armed button stay
                MostraMensagem(*r.recusa);
                e.erro = true;
                return;
            }
            gravada = r;
        } catch (const AppError& falha) {
            e.erro = true;
            ExibeMensagem(falha.message(), 12, true);
        }
        tmMensagem->start();
    }
    if (gravada) {
        // From here the piece is committed: whatever fails afterwards, the station goes on as after
        // a recorded piece, so the same load is never offered again.
        lblContador->setText(QString::number(lblContador->text().toLongLong() + 1));
        lblPallet->setText(QString::number(qint64(e.id_pallet)));
        if (!gravada->imprimeEtiquetas)
            lblMensagem->setText(gravada->linhaConfirmacao);
        ImprimeEtiquetasDaGravacao(*gravada);
    }

    // refused or not, the next piece needs a new label; a recorded piece (already part of the hook
    // in the core) locks the hook's entry, even when something after its commit disarmed the button
    if (gravada || (btnConfirma->isEnabled() && !e.Estorno)) {
        Desarma();
        // Only a recorded piece locks product, address and tare; after a refused first piece the
        // operator can still correct them.
        if (gravada)
            HabilitaEntradaPesagem(false);
        e.Nova_Pesagem = false;
        SomOK();
        edtManualID->clear();
        if (e.erro_codigo_barras
            || (edtManualID->isVisible() && edtManualID->isEnabled() && !edtManualID->isReadOnly() && estacao->leitorTeclado()))
            edtManualID->setFocus();
        else
            edtProduto->setFocus();
    }
    // always: the label state reset and the day's grids with the launcher's summary, read on the
    // station's own session while the screen goes on
    LimpaLeitura(false);
    // The callback receives the failure of the background reading, if there was one, and the
    // traceability is redrawn only when MostraFalha() returns true. The date is taken now, so a
    // later change in the launcher does not affect this reading.
    estacao->AtualizaGridForaDaTela(lancador->dataMovimento(), 0, [this](std::exception_ptr falha) {
        if (MostraFalha(falha))
            MostraRastreabilidade();
    });
    AtualizaResumoDoLancador();
}

void TF_PesagemGancheiraDetalhe::ImprimeEtiquetasDaGravacao(const ResultadoGravacao& r)
{
    // The piece is committed by now, so the messages of the printing are only shown; they do not
    // set e.erro here or change the result of the recording.
    ImprimeAposGravacao([&] {
        for (const MensagemEstacao& m : EtiquetasEstacao::ImprimeGravacao(r, ParametrosDasEtiquetas(), DestinoDasEtiquetas(),
                                                                          [this] { estacao->LimpaBuffersBalanca(); }))
            MostraMensagem(m);
    });
}

void TF_PesagemGancheiraDetalhe::ValidaProdutoCarcaca()
{
    // Final check of product against carcass before recording. It also covers a code that was
    // typed or scanned but never checked, which is put through the normal exit check first.
    EstadoEstacao& e = estado();
    const QString codigo = edtProduto->text().trimmed();
    if (!codigo.isEmpty() && !produtoAceito(codigo)) {
        // Without this, a code equal to the remembered one would depend on the early return of
        // edtProdutoExit(); emptied, a filled box is sure to be checked.
        e.produto_entrada.clear();
        edtProdutoExit();
    }
    // Looked up from the box again because the check above may have cleared it.
    if (produtoDaCaixa(edtProduto->text()).sequencial < 1) {
        // Separates a product that was accepted but is no longer in the box from a code that was
        // never accepted.
        if (estacao->Q_Produto)
            ExibeMensagem(tr("Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!"), 24, true);
        else
            ExibeMensagem(tr("Produto não Encontrado!!"), 26, true);
        Recusa();
        return;
    }
    if (e.erro)
        return;
    if (edtManualID->text().trimmed().isEmpty()) {
        MostraAviso(tr("É necessário informar o Código de Barras da Carcaça!"), 20);
        edtManualID->setFocus();
        Recusa();
        return;
    }
    // When no label is marked as read, the remaining checks are skipped without a refusal.
    if (!e.etiqueta_lida)
        return;
    if (!estacao->Q_Produto) {
        MostraAviso(tr("Produto não Encontrado!"), 24);
        edtManualID->clear();
        edtProduto->setFocus();
        txtProduto->clear();
        Recusa();
        return;
    }
    if (const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::ValidaFamiliaSexo(*estacao->Q_Produto, e.tipo_peca, e.id_registro_abate, e.sexo_carcaca)) {
        MostraMensagem(*m);
        edtManualID->clear();
        edtProduto->setFocus();
        // The text size tells the messages apart here: the one shown at 15 also clears the product
        // description. Changing that size in ConfirmacaoPesagem changes this behaviour too.
        if (m->tamanho == 15)
            txtProduto->clear();
        Recusa();
    }
}

// ---------------------------------------------------------------- keys and focus

void TF_PesagemGancheiraDetalhe::TeclaDaEstacao(int tecla, bool ctrl)
{
    // The shortcuts go through click(), which does nothing on a disabled button, so the keys obey
    // the same locks as the mouse.
    switch (tecla) {
    case Qt::Key_F2:
        chkManual->setFocus();
        if (ctrl)
            btnEstorno->click();
        break;
    case Qt::Key_F3: {
        // F3 inside the product box also opens its lookup, once the form has done its part
        const bool noProduto = edtProduto->hasFocus();
        // Whether the box had the focus was read before this call, which would make the answer
        // true at once. The first F3 thus goes to the box and a second one opens the lookup.
        edtProduto->setFocus();
        if (ctrl)
            btnUltimaEtiqueta->click();
        else if (noProduto)
            btnProduto->click();
        break;
    }
    case Qt::Key_F7:
        edtManualID->setFocus();
        break;
    case Qt::Key_F9:
        btnEtiquetaPallet->click();
        break;
    default:
        break;
    }
}

void TF_PesagemGancheiraDetalhe::SaidaDe(QObject* caixa)
{
    // Leaving the label box checks its text, except when the reader moved the focus, since that
    // code has just been handled.
    if (caixa == edtManualID && !saidaPeloLeitor_)
        edtManualIDExit();
}

// ---------------------------------------------------------------- the launcher's "&Pesagem"

void LigaEstacaoPesagem()
{
    // Registers how the launcher opens a station, so it must run before the operator asks for one.
    // Process type "T" opens this screen; any other type goes to AbreEstacaoCorteMenor().
    TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira* lancador, const QString& tipoProcesso) {
        if (tipoProcesso != QLatin1String("T")) {
            AbreEstacaoCorteMenor(lancador);
            return;
        }
        // Lives on the stack and exec() blocks until the screen closes, so the station is
        // destroyed before control returns to the launcher it points to.
        TF_PesagemGancheiraDetalhe estacao(lancador);
        estacao.exec();
    };
}
