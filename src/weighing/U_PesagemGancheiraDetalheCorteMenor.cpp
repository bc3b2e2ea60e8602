#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include "C_PesquisaGlobal5.h"
#include "ConfirmacaoCorteMenor.h"
#include "DBGrid.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraImpressora.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSecao = QStringLiteral("F_PesagemGancheiraDetalheCorteMenor");
}  // namespace

TF_PesagemGancheiraDetalheCorteMenor::TF_PesagemGancheiraDetalheCorteMenor(TF_PesagemGancheira* l)
    : TelaEstacao(l, kSecao, tr("Detalhes da Pesagem Gancheira Corte Menor"))
{
    TamanhoDaTela(1091, 629);
    btnConfirma->setText(tr("  <F5> - &Confirma"));
    // the operator confirms the printer port at every opening: a blank one kept is shown blank, and
    // one that cannot be kept is told
    portaVaziaFicaVazia_ = true;
    avisaPortaNaoGravada_ = true;

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(8, 6, 8, 6);
    corpo->setSpacing(6);

    // --- top: order, address and product at the left, traceability at the right
    auto* topo = new QHBoxLayout;
    auto* campos = new QGridLayout;
    edtOrdemProducao = new QLineEdit(AreaCliente);
    edtOrdemProducao->setObjectName(QStringLiteral("edtOrdemProducao"));
    edtOrdemProducao->setFont(fonte(edtOrdemProducao, 14, true));
    btnOrdemProducao = new QToolButton(AreaCliente);
    btnOrdemProducao->setObjectName(QStringLiteral("btnOrdemProducao"));
    btnOrdemProducao->setText(QStringLiteral("..."));
    btnOrdemProducao->setToolTip(tr("F3-Consulta"));
    btnOrdemProducao->setFocusPolicy(Qt::NoFocus);
    const auto titulo = [this](const QString& texto, QWidget* companheiro) {
        QLabel* r = rotulo(texto, AreaCliente);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->setBuddy(companheiro);
        return r;
    };
    campos->addWidget(titulo(tr("Ordem Produção <F2>:"), edtOrdemProducao), 0, 0);
    campos->addWidget(edtOrdemProducao, 0, 1);
    campos->addWidget(btnOrdemProducao, 0, 2);
    campos->addWidget(titulo(tr("&Endereçamento <F4>:"), cbxEnderecamento), 1, 0);
    campos->addWidget(cbxEnderecamento, 1, 1, 1, 2);
    campos->addWidget(titulo(tr("Produto <F3>:"), edtProduto), 2, 0);
    campos->addWidget(edtProduto, 2, 1);
    campos->addWidget(btnProduto, 2, 2);
    campos->setColumnStretch(1, 1);
    topo->addLayout(campos, 3);
    topo->addWidget(grpRastreabilidade, 0, Qt::AlignRight | Qt::AlignTop);
    corpo->addLayout(topo);
    corpo->addWidget(txtProduto);

    // --- above the weight panel, its check boxes; the new-hook button at its left
    chkGancheira = new QCheckBox(tr("Gancheira"), AreaCliente);
    chkGancheira->setObjectName(QStringLiteral("chkGancheira"));
    chkGancheira->setChecked(true);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkPesagemAuto);
    marcas->addWidget(chkGancheira);
    marcas->addStretch(1);
    corpo->addLayout(marcas);
    auto* pesagem = new QHBoxLayout;
    btnGancheira->setMinimumHeight(120);
    pesagem->addWidget(btnGancheira, 1);
    pesagem->addWidget(ShapePesagem, 3);
    corpo->addLayout(pesagem);
    auto* tara = new QHBoxLayout;
    tara->addWidget(rotulo(tr("Tara <F8>:"), AreaCliente));
    tara->addWidget(edtTara, 1);
    tara->addWidget(btnConfirma);
    tara->addWidget(LedConfirma, 0, Qt::AlignLeft);
    tara->addStretch(1);
    corpo->addLayout(tara);

    // --- the order's pallets of the day and their labels, and the message bar
    AdicionaGradesEMensagem(corpo);

    setTabOrder(edtOrdemProducao, cbxEnderecamento);
    setTabOrder(cbxEnderecamento, edtProduto);
    setTabOrder(edtProduto, edtTara);

    connect(btnOrdemProducao, &QAbstractButton::clicked, this, Guarded([this] { btnOrdemProducaoClick(); }));
    connect(chkGancheira, &QCheckBox::clicked, this, Guarded([this] { chkGancheiraClick(); }));
    // typing in the product box stops the weighing until a product is accepted on leaving it
    connect(edtProduto, &QLineEdit::textEdited, this, [this] {
        estado().Pesando = false;
        if (estacao->armada())
            Desarma();
    });
}

qint64 TF_PesagemGancheiraDetalheCorteMenor::ordemDaCaixa() const
{
    bool ok = false;
    const qint64 n = edtOrdemProducao->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// ---------------------------------------------------------------- opening and closing

void TF_PesagemGancheiraDetalheCorteMenor::FormShow()
{
    EstadoEstacao& e = estado();
    AberturaEstacao abertura = AberturaEstacao::De(*lancador->Q_Linha, *lancador->Q_Parametros, *lancador->Q_Parametro_Balanca);
    abertura.corteMenor = true;
    abertura.detectaPortaBalanca = false;
    ConfiguraEstacao(abertura);
    dia_movimento = lancador->dataMovimento();
    edtOrdemProducao->setText(QString::number(lancador->id_tabela_pcp));
    LimpaLeitura();

    estacao->CarregaPerifericos();
    for (QToolButton* b : {btnUltimaEtiqueta, btnSegundaVia, btnImpressora})
        b->setVisible(lancador->ativa);

    PainelInicial();
    btnGancheira->setEnabled(false);
    abreParaPesagem(false);
    edtProduto->setFocus();
    e.Pesando = false;
    AbreBalancaDoPosto();
    estacao->AbreLeitor();
    LePortaImpressora();
    estacao->AbreParametroNumeroEtiqueta();
    AtualizaGradePallets();
    chkGancheiraClick();
    // the operator confirms the printer port before weighing
    if (btnImpressora->isVisible())
        F_PesagemGancheiraImpressora->exec();
}

// The product and order boxes, their lookups: open to the operator only in an open weighing.
void TF_PesagemGancheiraDetalheCorteMenor::abreParaPesagem(bool aberta)
{
    editavel(edtProduto, aberta);
    editavel(edtOrdemProducao, aberta);
    btnProduto->setEnabled(aberta);
    btnOrdemProducao->setEnabled(aberta);
}

void TF_PesagemGancheiraDetalheCorteMenor::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isEnabled())
        return;
    edtProduto->clear();
    edtProduto->setFocus();
    AlternaPesagem();
    if (!pesagemAberta()) {
        abreParaPesagem(false);
        btnGancheira->setEnabled(false);
        return;
    }
    btnGancheiraClick();
    abreParaPesagem(true);
    if (chkGancheira->isChecked()) {
        btnGancheira->setEnabled(true);
        btnGancheiraClick();
    } else {
        btnGancheira->setEnabled(false);
        IniciaNovoPallet();
    }
    AtualizaControlePecas();
}

void TF_PesagemGancheiraDetalheCorteMenor::chkGancheiraClick()
{
    btnGancheira->setEnabled(chkGancheira->isChecked() && pesagemAberta());
    btnEtiquetaPallet->setEnabled(chkGancheira->isChecked());
    IniciaNovoPallet();
}

void TF_PesagemGancheiraDetalheCorteMenor::IniciaNovoPallet()
{
    EstadoEstacao& e = estado();
    const double novo = ProximoSequencial(QStringLiteral("ZELTA_PCP.SQ_PALLET"));
    if (novo <= 0)
        throw AppError(tr("Não foi possível obter o número do novo pallet."));
    e.id_pallet = novo;
    e.IniciandoNovoPallet = true;
    e.pesandoNovoPallet = true;
    e.Estorno = false;
    e.erro = false;
    HabilitaEntradaPesagem(true);
}

void TF_PesagemGancheiraDetalheCorteMenor::btnGancheiraClick()
{
    if (btnGancheira->isEnabled())
        IniciaNovoPallet();
}

void TF_PesagemGancheiraDetalheCorteMenor::HabilitaEntradaPesagem(bool habilita)
{
    cbxEnderecamento->setEnabled(habilita);
    editavel(edtProduto, habilita);
    editavel(edtOrdemProducao, habilita);
    edtTara->setEnabled(habilita);
    btnProduto->setEnabled(habilita);
    btnOrdemProducao->setEnabled(habilita);
    // the accepted product and its tare carry over to the next pallet
    if (habilita)
        txtProduto->setText(estacao->Q_Produto ? estacao->Q_Produto->descricao : QString());
}

void TF_PesagemGancheiraDetalheCorteMenor::cbxEnderecamentoExit()
{
    const double endereco = cbxEnderecamento->currentData().toDouble();
    if (endereco > 0 && !lancador->F_ValidaEnderecamentoBloqueado(endereco))
        cbxEnderecamento->setFocus();
}

// ---------------------------------------------------------------- product

bool TF_PesagemGancheiraDetalheCorteMenor::produtoAceito(const QString& codigo) const
{
    return estacao->Q_Produto && !codigo.isEmpty() && codigo == QString::number(estacao->Q_Produto->codigo);
}

void TF_PesagemGancheiraDetalheCorteMenor::MostraAguardando()
{
    const EstadoEstacao& e = estado();
    if (!e.Estorno)
        lblMensagem->setText(!e.erro && e.Pesando ? tr("Aguardando Pesagem Produto...") : QString());
}

void TF_PesagemGancheiraDetalheCorteMenor::edtProdutoExit()
{
    EstadoEstacao& e = estado();
    e.produto_saida = edtProduto->text().trimmed();
    if (e.produto_saida.isEmpty())
        e.Pesando = false;
    // Only a code that is already the accepted product needs no check, whatever took the focus.
    if (edtProduto->isReadOnly() || (e.produto_saida == e.produto_entrada && (e.produto_saida.isEmpty() || produtoAceito(e.produto_saida)))) {
        // the accepted product typed again: the weighing its typing stopped goes on
        if (produtoAceito(e.produto_saida) && pesagemAberta() && !e.erro && !e.Pesando) {
            e.Pesando = true;
            MostraAguardando();
        }
        return;
    }
    e.erro = false;
    estacao->Q_Produto.reset();
    if (e.produto_saida.isEmpty()) {
        if (!e.Estorno)
            lblMensagem->clear();
        txtProduto->clear();
        return;
    }
    const std::optional<ConfirmacaoPesagem::Produto> p = ConfirmacaoCorteMenor::ProdutoDaOrdem(e.produto_saida.toLongLong(), ordemDaCaixa());
    if (!p) {
        ExibeMensagem(tr("Produto não Encontrado!"), 24, true);
        edtProduto->setFocus();
        txtProduto->clear();
        Recusa();
    } else if (p->pesoBruto == 0) {
        estacao->Q_Produto = p;
        ExibeMensagem(tr("Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de Produtos e informe o Peso Bruto"), 22, true);
        Recusa();
    } else {
        estacao->Q_Produto = p;
        txtProduto->setText(p->descricao);
        e.dias_validade = p->diasValidade;
        e.PesoMinimoNovaPesagem = estacao->abertura().limitePesoMinimoQuarteio / 100.0 * p->pesoBruto;
        AtualizaControlePecas();
        CalculaTara();
        if (pesagemAberta() && !e.erro)
            e.Pesando = true;
    }
    e.produto_entrada = e.produto_saida;
    MostraAguardando();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnProdutoClick()
{
    if (!btnProduto->isEnabled())
        return;
    estado().produto_entrada = edtProduto->text().trimmed();
    edtProduto->setFocus();
    const LeituraEtiquetaCarcaca::PesquisaProduto pesquisa = ConfirmacaoCorteMenor::PesquisaProdutos(ordemDaCaixa());
    const QVariant codigo = F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 1, pgWordSearch, pesquisa.ordem, pesquisa.parametros);
    if (codigo.isNull())
        return;
    edtProduto->setText(QString::number(codigo.toLongLong()));
    edtProdutoExit();
}

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaControlePecas()
{
    try {
        estacao->AtualizaControlePecas();
    } catch (const std::exception&) {
        // a destination that cannot be read leaves piece control off
        estado().utilizaControlePC = false;
    }
    MostraRastreabilidade();
}



// ---------------------------------------------------------------- weight capture and reader

bool TF_PesagemGancheiraDetalheCorteMenor::PecaIdentificada() const
{
    // the product box takes the place of the label box: a product accepted arms the piece
    return !edtProduto->text().trimmed().isEmpty() && estacao->Q_Produto.has_value();
}

void TF_PesagemGancheiraDetalheCorteMenor::MostraAguardandoCaptura() { lblMensagem->setText(tr("Aguardando Pesagem")); }

void TF_PesagemGancheiraDetalheCorteMenor::ComDataPacketLeitorPacket(const QString& texto)
{
    // a code read goes to no box: it only moves the focus on
    EstadoEstacao& e = estado();
    e.CodBarra = texto.trimmed();
    if (e.CodBarra.isEmpty())
        return;
    focusNextChild();
    if (!e.Estorno)
        lblMensagem->clear();
}

// ---------------------------------------------------------------- grids

void TF_PesagemGancheiraDetalheCorteMenor::Atualiza_Grids() { estacao->AtualizaPesagemQuarteio(dia_movimento, ordemDaCaixa()); }

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaGradePallets()
{
    estacao->AtualizaGrid(dia_movimento, ordemDaCaixa());
    AtualizaControlePecas();
}

void TF_PesagemGancheiraDetalheCorteMenor::LimpaLeitura(bool atualiza)
{
    if (atualiza)
        Atualiza_Grids();
    AjustaSeparadores();
    if (edtProduto->isVisible() && edtProduto->isEnabled())
        edtProduto->setFocus();
    estado().erro = false;
    setLamp(false);
    btnConfirma->setEnabled(false);
}

// ---------------------------------------------------------------- the order box

void TF_PesagemGancheiraDetalheCorteMenor::edtOrdemProducaoEnter() { ordem_entrada = ordemDaCaixa(); }

void TF_PesagemGancheiraDetalheCorteMenor::btnOrdemProducaoClick()
{
    if (!btnOrdemProducao->isEnabled())
        return;
    ordem_entrada = ordemDaCaixa();
    edtOrdemProducao->setFocus();
    const LeituraEtiquetaCarcaca::PesquisaProduto pesquisa = ConfirmacaoCorteMenor::PesquisaOrdens(qint64(estado().id_linha_producao));
    const QVariant ordem = F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 1, pgWordSearch, pesquisa.ordem, pesquisa.parametros);
    if (ordem.isNull())
        return;
    edtOrdemProducao->setText(QString::number(ordem.toLongLong()));
    edtOrdemProducaoExit();
}

void TF_PesagemGancheiraDetalheCorteMenor::edtOrdemProducaoExit()
{
    const auto esqueceProduto = [this] {
        edtProduto->clear();
        edtProdutoExit();
    };
    const QString texto = edtOrdemProducao->text().trimmed();
    if (texto.isEmpty()) {
        esqueceProduto();
        return;
    }
    ordem_saida = ordemDaCaixa();
    // the order in force is no new order, also when the box got the focus without an entry of its
    // own (given back with the window after a dialog, as after the reversal's Ctrl+F2)
    if (ordem_saida == ordem_entrada || ordem_saida == lancador->id_tabela_pcp) {
        ordem_entrada = ordem_saida;
        return;
    }
    const qint64 linha = qint64(estado().id_linha_producao);
    switch (ConfirmacaoCorteMenor::LeOrdem(ordem_saida, linha)) {
    case ConfirmacaoCorteMenor::SituacaoOrdem::Inativa:
        // an inactive order is not adopted: the box goes back to the order in force
        MessageService::error(ConfirmacaoCorteMenor::TextoOrdemInativa(texto), this);
        edtOrdemProducao->setText(QString::number(lancador->id_tabela_pcp));
        ordem_entrada = lancador->id_tabela_pcp;
        if (edtOrdemProducao->isVisible() && edtOrdemProducao->isEnabled())
            edtOrdemProducao->setFocus();
        esqueceProduto();
        return;
    case ConfirmacaoCorteMenor::SituacaoOrdem::NaoLocalizada:
        MessageService::error(ConfirmacaoCorteMenor::TextoOrdemNaoLocalizada(linha), this);
        if (edtOrdemProducao->isVisible() && edtOrdemProducao->isEnabled())
            edtOrdemProducao->setFocus();
        esqueceProduto();
        break;
    case ConfirmacaoCorteMenor::SituacaoOrdem::Ativa:
        break;
    }
    // the order is adopted: grids, lookups, checks and recordings follow it
    lancador->id_tabela_pcp = ordem_saida;
    ordem_entrada = ordem_saida;
    AtualizaGradePallets();
    esqueceProduto();
}

// ---------------------------------------------------------------- labels and re-prints

QString TF_PesagemGancheiraDetalheCorteMenor::EtiquetaDaSegundaVia()
{
    return estacao->Q_PesagemQuarteio->valueOf(QStringLiteral("NUMERO_CAIXA")).toString();
}

bool TF_PesagemGancheiraDetalheCorteMenor::RetomaPesagemAposEstorno() const { return !edtProduto->text().trimmed().isEmpty(); }

QVariant TF_PesagemGancheiraDetalheCorteMenor::PalletDaEtiqueta() { return estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")); }

std::optional<MensagemEstacao> TF_PesagemGancheiraDetalheCorteMenor::UltimaEtiquetaDaEstacao(bool* limpaLeitura)
{
    // the user's highest label of the order, over all days and lines
    return EtiquetasEstacao::ImprimeUltimaEtiquetaDaOrdem(ParametrosDasEtiquetas(), DestinoDasEtiquetas(), UsuarioBanco(), ordemDaCaixa(), {},
                                                          QString(kDataBase), [this] { estacao->LimpaBuffersBalanca(); }, limpaLeitura);
}

// ---------------------------------------------------------------- confirmation

void TF_PesagemGancheiraDetalheCorteMenor::ValidaRastreabilidade()
{
    EstadoEstacao& e = estado();
    if (!e.utilizaControlePC || !estacao->Q_Produto)
        return;
    const std::optional<double> restante = ConfirmacaoCorteMenor::PecasRestantes(estacao->Q_Produto->idItemTabelaPcp, estacao->Q_Produto->codigo);
    if (!restante) {
        e.erro = true;
        return;
    }
    const double produzidas = estacao->Q_Rastreabilidade->valueOf(QStringLiteral("QUANTIDADE_PC_SAIDA_PRODUTO")).toDouble();
    if (const std::optional<MensagemEstacao> m = ConfirmacaoCorteMenor::RecusaRastreabilidade(produzidas, *restante)) {
        MostraMensagem(*m);
        edtProduto->setFocus();
        txtProduto->clear();
        e.erro = true;
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::btnConfirmaClick()
{
    if (!btnConfirma->isEnabled() || confirmando_)
        return;
    confirmando_ = true;
    EstadoEstacao& e = estado();
    struct Fim {
        bool& f;
        EstadoEstacao& e;
        ~Fim()
        {
            f = false;
            e.pesandoNovoPallet = false;
        }
    } fim{confirmando_, e};
    // what is recorded is the stable piece weight now shown
    const std::optional<double> pesoNaBalanca = PesoParaConfirmar();
    if (!pesoNaBalanca)
        return;
    e.peso_peca = *pesoNaBalanca;
    taraMudouNaConfirmacao_ = false;

    e.erro = false;
    e.erro_codigo_barras = false;
    ConfereTara();
    e.valor_tara = edtTara->Value();
    ConfereOrdem(edtOrdemProducao->text().trimmed(),
                 [this] { return ConfirmacaoCorteMenor::OrdemAtiva(estacao->abertura().codigoEmpresa, ordemDaCaixa()); }, edtProduto);
    ConfereLinhaEProduto();
    // the movement types, the layout and the address, each refused with its message
    const double idCamara = e.erro ? 0 : ConfereParametrosEEndereco();
    // the address's own warehouse: no carcass, so no owner's warehouse in its place
    ConfereAlmoxarifadoEPeso(0);
    ValidaRastreabilidade();
    if (!e.erro) {
        const QString codigo = edtProduto->text().trimmed();
        if (!codigo.isEmpty() && !produtoAceito(codigo)) {
            e.produto_entrada.clear();
            edtProdutoExit();
        }
        if (!estacao->Q_Produto) {
            ExibeMensagem(tr("Produto não Encontrado!!"), 26, true);
            Recusa();
        }
    }
    const qint64 sequencial = estacao->Q_Produto ? estacao->Q_Produto->sequencial : 0;
    if (!e.erro) {
        if (const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::ValidaEndereco(e.id_pallet, sequencial, e.id_endereco_almox,
                                                                                          ConfirmacaoPesagem::ContagemEndereco::CorteMenor)) {
            MostraMensagem(*m);
            e.erro = true;
        }
    }
    if (taraMudouNaConfirmacao_ && !btnConfirma->isEnabled())
        MostraAviso(tr("A Tara foi alterada durante a confirmação! Confirme novamente a pesagem."), 18);

    // the recording
    std::optional<ResultadoGravacao> gravada;
    if (btnConfirma->isEnabled() && !e.Estorno && !e.erro) {
        DadosGravacao dados;
        dados.origem = DadosGravacao::Origem::CorteMenor;
        dados.sequencialProduto = sequencial;
        dados.idTabelaPcp = ordemDaCaixa();
        dados.idCamara = idCamara;
        // the movement day with the workstation's time of day; shelf life from the movement day
        dados.dataMovimentacao = QDateTime(dia_movimento, QTime::currentTime());
        dados.dataBaseValidade = dia_movimento;
        dados.pecaNaGancheira = chkGancheira->isChecked();
        try {
            gravada = GravaPeca(dados);
        } catch (const AppError& falha) {
            // a failed recording disarms as a refusal does: the automatic weighing does not retry it
            // on every string
            e.erro = true;
            Desarma();
            ExibeMensagem(falha.message(), 12, true);
            return;
        }
        if (gravada->recusa) {
            MostraMensagem(*gravada->recusa);
            e.erro = true;
            return;
        }
        ImprimeAposGravacao([&] { Imprime_Etiquetas(0, 0, QVariant(gravada->idIdioma), QVariant(gravada->idLoteEntrada)); });
    }

    // refused or not, the next piece needs a new rise; a recorded piece (part of the pallet in the
    // core already) locks the entry, or with "Gancheira" off starts the next piece's pallet
    if (gravada || (btnConfirma->isEnabled() && !e.Estorno)) {
        Desarma();
        if (gravada) {
            HabilitaEntradaPesagem(false);
            if (!chkGancheira->isChecked())
                IniciaNovoPallet();
        }
        e.Nova_Pesagem = false;
        SomOK();
        edtProduto->setFocus();
    }
    // the day's grids read on the station's own session while the screen goes on
    LimpaLeitura(false);
    estacao->AtualizaPesagemQuarteioForaDaTela(dia_movimento, ordemDaCaixa(), [this](std::exception_ptr falha) { MostraFalha(falha); });
    estacao->AtualizaGridForaDaTela(dia_movimento, ordemDaCaixa(), [this](std::exception_ptr falha) {
        if (MostraFalha(falha))
            AtualizaControlePecas();
    });
}

// ---------------------------------------------------------------- keys and focus

void TF_PesagemGancheiraDetalheCorteMenor::TeclaDaEstacao(int tecla, bool ctrl)
{
    switch (tecla) {
    case Qt::Key_F2:
        if (ctrl)
            btnEstorno->click();
        edtOrdemProducao->setFocus();
        break;
    case Qt::Key_F3: {
        const bool noProduto = edtProduto->hasFocus();
        const bool naOrdem = edtOrdemProducao->hasFocus();
        if (ctrl) {
            // F3's own focus first, as with every key combined with Ctrl
            edtProduto->setFocus();
            btnUltimaEtiqueta->click();
        } else if (noProduto) {
            btnProduto->click();
        } else if (naOrdem) {
            btnOrdemProducao->click();
        } else {
            edtProduto->setFocus();
        }
        break;
    }
    case Qt::Key_F9:
        // also while its button is disabled ("Gancheira" off)
        btnEtiquetaPalletClick();
        break;
    default:
        // F7 does nothing here: there is no label box
        break;
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::SaidaDe(QObject* caixa)
{
    if (caixa == edtOrdemProducao)
        edtOrdemProducaoExit();
    else if (caixa == cbxEnderecamento)
        cbxEnderecamentoExit();
}

void TF_PesagemGancheiraDetalheCorteMenor::EntradaEm(QObject* caixa)
{
    if (caixa == edtOrdemProducao)
        edtOrdemProducaoEnter();
}

// ---------------------------------------------------------------- the launcher's "&Pesagem"

void AbreEstacaoCorteMenor(TF_PesagemGancheira* lancador)
{
    TF_PesagemGancheiraDetalheCorteMenor estacao(lancador);
    estacao.exec();
}
