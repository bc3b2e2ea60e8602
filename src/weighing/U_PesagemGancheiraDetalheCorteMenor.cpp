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
#include "U_PesagemGancheiraDetalheEtiqueta.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "U_PesagemGancheiraImpressora.h"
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
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSecao = QStringLiteral("F_PesagemGancheiraDetalheCorteMenor");
const QString kAguardando = QStringLiteral("Aguardando Pesagem Produto...");
}  // namespace

TF_PesagemGancheiraDetalheCorteMenor::TF_PesagemGancheiraDetalheCorteMenor(TF_PesagemGancheira* l)
    : TelaEstacao(l, kSecao, QStringLiteral("Detalhes da Pesagem Gancheira Corte Menor"))
{
    resize(1091, 629);
    btnConfirma->setText(QStringLiteral("  <F5> - &Confirma"));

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
    btnOrdemProducao->setToolTip(QStringLiteral("F3-Consulta"));
    btnOrdemProducao->setFocusPolicy(Qt::NoFocus);
    const auto titulo = [this](const QString& texto, QWidget* companheiro) {
        QLabel* r = rotulo(texto, AreaCliente);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->setBuddy(companheiro);
        return r;
    };
    campos->addWidget(titulo(QStringLiteral("Ordem Produção <F2>:"), edtOrdemProducao), 0, 0);
    campos->addWidget(edtOrdemProducao, 0, 1);
    campos->addWidget(btnOrdemProducao, 0, 2);
    campos->addWidget(titulo(QStringLiteral("&Endereçamento <F4>:"), cbxEnderecamento), 1, 0);
    campos->addWidget(cbxEnderecamento, 1, 1, 1, 2);
    campos->addWidget(titulo(QStringLiteral("Produto <F3>:"), edtProduto), 2, 0);
    campos->addWidget(edtProduto, 2, 1);
    campos->addWidget(btnProduto, 2, 2);
    campos->setColumnStretch(1, 1);
    topo->addLayout(campos, 3);
    topo->addWidget(grpRastreabilidade, 0, Qt::AlignRight | Qt::AlignTop);
    corpo->addLayout(topo);
    corpo->addWidget(txtProduto);

    // --- above the weight panel, its check boxes; the new-hook button at its left
    chkGancheira = new QCheckBox(QStringLiteral("Gancheira"), AreaCliente);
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
    tara->addWidget(rotulo(QStringLiteral("Tara <F8>:"), AreaCliente));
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

    connect(btnAbrirPesagem, &QToolButton::clicked, this, Guarded([this] { btnAbrirPesagemClick(); }));
    connect(btnEstorno, &QAbstractButton::clicked, this, Guarded([this] { btnEstornoClick(); }));
    connect(btnEtiquetaPallet, &QAbstractButton::clicked, this, Guarded([this] { btnEtiquetaPalletClick(); }));
    connect(btnUltimaEtiqueta, &QAbstractButton::clicked, this, Guarded([this] { btnUltimaEtiquetaClick(); }));
    connect(btnSegundaViaGarrao, &QAbstractButton::clicked, this, Guarded([this] { btnSegundaViaGarraoClick(); }));
    connect(btnSegundaVia, &QAbstractButton::clicked, this, Guarded([this] { btnSegundaViaClick(); }));
    connect(btnGancheira, &QAbstractButton::clicked, this, Guarded([this] { btnGancheiraClick(); }));
    connect(btnConfirma, &QPushButton::clicked, this, Guarded([this] { btnConfirmaClick(); }));
    connect(btnProduto, &QAbstractButton::clicked, this, Guarded([this] { btnProdutoClick(); }));
    connect(btnOrdemProducao, &QAbstractButton::clicked, this, Guarded([this] { btnOrdemProducaoClick(); }));
    connect(chkGancheira, &QCheckBox::clicked, this, Guarded([this] { chkGancheiraClick(); }));
    connect(estacao, &EstacaoPesagem::codigoLido, this, Guarded<QString>([this](const QString& c) { ComDataPacketLeitorPacket(c); }));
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
    const QList<MensagemEstacao> mensagens = estacao->Configura(abertura);
    cbxEnderecamento->clear();
    if (estacao->Q_Enderecamento->isActive()) {
        Query* q = estacao->Q_Enderecamento;
        for (q->first(); !q->eof(); q->next())
            cbxEnderecamento->addItem(q->fieldByName(QStringLiteral("descricao")).asString(),
                                      q->fieldByName(QStringLiteral("id_endereco_almoxarifado")).asFloat());
    }
    cbxEnderecamento->setCurrentIndex(cbxEnderecamento->findData(e.id_endereco_almox));
    for (const MensagemEstacao& m : mensagens)
        MostraMensagem(m);
    dia_movimento = lancador->dataMovimento();
    edtOrdemProducao->setText(QString::number(lancador->id_tabela_pcp));
    LimpaLeitura();

    estacao->CarregaPerifericos();
    for (QToolButton* b : {btnUltimaEtiqueta, btnSegundaVia, btnImpressora})
        b->setVisible(lancador->ativa);

    pnlMensagem->show();
    lblMensagem->clear();
    setLamp(false);
    LedConfirma->setEnabled(false);
    e.Estorno = false;
    e.PesoMinimoNovaPesagem = 0;
    e.Nova_Pesagem = true;
    txtProduto->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{btnConfirma, btnGancheira, chkPesagemAuto, edtTara})
        w->setEnabled(false);
    MostraPesagemAberta(false, QLatin1String(Estilo::kMarinho));
    abreParaPesagem(false);
    edtProduto->setFocus();
    e.Pesando = false;

    if (e.parametroPeriferico.TerminalSemPortaSerial == 0 || e.parametroPeriferico.balancaComunicacao == QLatin1String("I"))
        estacao->AbreBalanca();
    MostraEstadoBalanca();
    estacao->AbreLeitor();
    LePortaImpressora();
    estacao->AbreParametroNumeroEtiqueta();
    AtualizaGradePallets();
    chkGancheiraClick();
    // the operator confirms the printer port before weighing
    if (btnImpressora->isVisible())
        F_PesagemGancheiraImpressora->exec();
}

void TF_PesagemGancheiraDetalheCorteMenor::FormClose() { FechaEstacao(); }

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
    EstadoEstacao& e = estado();
    chkPesagemAuto->setEnabled(true);
    edtTara->setEnabled(true);
    edtProduto->clear();
    edtProduto->setFocus();
    const QString zero = EstacaoPesagem::FormataNumero(0, 3);
    if (pesagemAberta()) {
        MostraPesagemAberta(false, QStringLiteral("green"));
        e.Nova_Pesagem = false;
        e.Pesando = false;
        lblPesagemDesativada->setText(QStringLiteral("Pesagem Desativada"));
        lblPesagemDesativada->show();
        for (QLabel* v : {lblPesoBruto, lblTaraGancheira, lblPesoPeca, txtPesoBruto, txtTara, txtPesoLiquido})
            v->clear();
        abreParaPesagem(false);
        btnGancheira->setEnabled(false);
        return;
    }
    MostraPesagemAberta(true, QStringLiteral("red"));
    e.Nova_Pesagem = true;
    e.Pesando = false;
    lblPesagemDesativada->hide();
    lblPesoBruto->setText(QStringLiteral("Peso Bruto"));
    lblTaraGancheira->setText(QStringLiteral("Tara Gancheira"));
    lblPesoPeca->setText(QStringLiteral("Peso Peça"));
    for (QLabel* v : {txtPesoBruto, txtTara, txtPesoLiquido})
        v->setText(zero);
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
        throw AppError(QStringLiteral("Não foi possível obter o número do novo pallet."));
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

void TF_PesagemGancheiraDetalheCorteMenor::edtProdutoEnter() { estado().produto_entrada = edtProduto->text().trimmed(); }

bool TF_PesagemGancheiraDetalheCorteMenor::produtoAceito(const QString& codigo) const
{
    return estacao->Q_Produto && !codigo.isEmpty() && codigo == QString::number(estacao->Q_Produto->codigo);
}

void TF_PesagemGancheiraDetalheCorteMenor::MostraAguardando()
{
    const EstadoEstacao& e = estado();
    if (!e.Estorno)
        lblMensagem->setText(!e.erro && e.Pesando ? kAguardando : QString());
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
        ExibeMensagem(QStringLiteral("Produto não Encontrado!"), 24, true);
        edtProduto->setFocus();
        txtProduto->clear();
        Recusa();
    } else if (p->pesoBruto == 0) {
        estacao->Q_Produto = p;
        ExibeMensagem(QStringLiteral("Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de Produtos e informe o Peso Bruto"), 22,
                      true);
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
    const QVariant codigo = F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 1, pgWordSearch, QStringLiteral("Código"), pesquisa.parametros);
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

void TF_PesagemGancheiraDetalheCorteMenor::CalculaTara()
{
    if (!estacao->Q_Produto)
        return;
    Query& p = *lancador->Q_Parametros;
    if (!p.isActive())
        lancador->AbreParametros();
    const bool comParametros = p.isActive() && !p.isEmpty();
    const EstacaoPesagem::ResultadoTara r =
        estacao->CalculaTara(estacao->Q_Produto->codigo, comParametros ? p.fieldByName(QStringLiteral("tara_carretilha")).asFloat() : 0,
                             comParametros ? p.fieldByName(QStringLiteral("tara_gancheira")).asFloat() : 0);
    if (r.aviso) {
        MessageService::warning(*r.aviso, this);
        return;
    }
    edtTara->setValue(*r.caixa);
}

void TF_PesagemGancheiraDetalheCorteMenor::edtTaraExit() { estado().valor_tara = edtTara->Value(); }


// ---------------------------------------------------------------- weight capture and reader

void TF_PesagemGancheiraDetalheCorteMenor::LeituraGenerica(const QString& vString)
{
    EstadoEstacao& e = estado();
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
        // the product box takes the place of the label box: a product accepted arms the piece
        in.etiquetaNaCaixa = !edtProduto->text().trimmed().isEmpty() && estacao->Q_Produto.has_value();
        in.automatico = chkPesagemAuto->isChecked();
        const EstacaoPesagem::ResultadoCaptura r = estacao->LeituraGenerica(vString, in);
        if (!r.processada)
            return;
        MostraCaptura(r);
        lblMensagem->setText(r.modoEstorno ? QStringLiteral("Modo de Estorno, retire a peça da Balança....") : QStringLiteral("Aguardando Pesagem"));
        if (r.confirmaAutomatico)
            btnConfirmaClick();
    } catch (const std::exception& erro) {
        e.Estorno = false;
        const auto* app = dynamic_cast<const AppError*>(&erro);
        MessageService::error(QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:") + (app ? app->message() : QString::fromUtf8(erro.what())),
                              this);
    }
}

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

void TF_PesagemGancheiraDetalheCorteMenor::LimpaLeitura()
{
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
    const QVariant ordem = F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 1, pgWordSearch, QStringLiteral("Ordem Produção"), pesquisa.parametros);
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
    if (ordem_saida == ordem_entrada)
        return;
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

void TF_PesagemGancheiraDetalheCorteMenor::Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma,
                                                            const QVariant& p_id_lote_entrada)
{
    std::optional<EtiquetasEstacao::SegundaVia> segundaVia;
    if (p_setar2Via == 1)
        segundaVia = EtiquetasEstacao::SegundaVia{estacao->Q_PesagemQuarteio->fieldByName(QStringLiteral("NUMERO_CAIXA")).asString(),
                                                  p_idMotivo2Via};
    const EtiquetasEstacao::PedidoEtiqueta pedido = EtiquetasEstacao::EtiquetaEstoque(
        ParametrosDasEtiquetas(), DestinoDasEtiquetas(), p_id_idioma, p_id_lote_entrada, segundaVia, [this] { estacao->LimpaBuffersBalanca(); });
    if (pedido.recusa) {
        MostraMensagem(*pedido.recusa);
        return;
    }
    EtiquetasEstacao::Imprime(pedido);
}

void TF_PesagemGancheiraDetalheCorteMenor::btnUltimaEtiquetaClick()
{
    if (!btnUltimaEtiqueta->isVisible())
        return;
    lancador->AbreDireitosUsuarioEstorno();
    if (const std::optional<MensagemEstacao> recusa = EtiquetasEstacao::RecusaDireitoUltimaEtiqueta(*lancador->Q_DireitosUsuarioEstorno)) {
        MostraMensagem(*recusa);
        return;
    }
    bool limpaLeitura = false;
    if (const std::optional<MensagemEstacao> recusa = EtiquetasEstacao::ImprimeUltimaEtiquetaDaOrdem(
            ParametrosDasEtiquetas(), DestinoDasEtiquetas(), UsuarioBanco(), ordemDaCaixa(), {}, QString(kDataBase),
            [this] { estacao->LimpaBuffersBalanca(); }, &limpaLeitura))
        MostraMensagem(*recusa);
    if (limpaLeitura)
        LimpaLeitura();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnSegundaViaClick()
{
    if (!btnSegundaVia->isVisible())
        return;
    if (estacao->leitorSerial())
        estacao->FechaLeitor();
    try {
        TF_PesagemGancheiraDetalheEtiqueta dialogo(this);
        dialogo.Edit1->setText(estacao->Q_PesagemQuarteio->valueOf(QStringLiteral("NUMERO_CAIXA")).toString());
        dialogo.exec();
    } catch (...) {
        estacao->AbreLeitor();
        throw;
    }
    estacao->AbreLeitor();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnEtiquetaPalletClick()
{
    // F9 opens the dialog also while its button is disabled ("Gancheira" off)
    if (estacao->leitorSerial())
        estacao->FechaLeitor();
    try {
        TF_PesagemGancheiraDetalheEtiquetaPallet dialogo(this);
        const QVariant escolhido = estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET"));
        if (escolhido.isValid())
            dialogo.edtEtiqueta->setText(QString::number(escolhido.toLongLong()));
        dialogo.exec();
    } catch (...) {
        estacao->AbreLeitor();
        throw;
    }
    estacao->AbreLeitor();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnSegundaViaGarraoClick()
{
    TF_VerificaSenha senha(this);
    senha.exec();
    if (!senha.Conectou)
        return;
    if (!EtiquetasEstacao::PermiteSegundaVia(senha.Usuario->text().trimmed())) {
        ExibeMensagem(QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de "
                                     "funcionário!"),
                      27, true);
        return;
    }
    Indisponivel(QStringLiteral("2ª Via Etiq. Garrão"));
}

void TF_PesagemGancheiraDetalheCorteMenor::btnEstornoClick()
{
    if (!btnEstorno->isEnabled())
        return;
    EstadoEstacao& e = estado();
    lancador->AbreDireitosUsuarioEstorno();
    if (!EtiquetasEstacao::PermiteEstorno(*lancador->Q_DireitosUsuarioEstorno)) {
        MessageService::warning(QStringLiteral("ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de "
                                               "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."),
                                this);
        return;
    }
    e.Pesando = false;
    if (estacao->leitorSerial())
        estacao->FechaLeitor();
    // the reversal dialog's place
    Indisponivel(QStringLiteral("Estorno"));
    estacao->AbreLeitor();
    if (pesagemAberta() && !edtProduto->text().trimmed().isEmpty())
        e.Pesando = true;
    if (estacao->ComPortBalanca->ativo())
        estacao->ComPortBalanca->limparBuffers();
    AtualizaGradePallets();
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
    // what is recorded is the stable piece weight now shown, while the scale link still vouches for it
    const std::optional<double> pesoNaBalanca = estacao->PesoConfirmavel();
    if (!pesoNaBalanca) {
        Desarma();
        MostraAviso(QStringLiteral("Peso não confirmado pela Balança! Aguarde o peso estabilizar e confirme novamente."), 18);
        return;
    }
    e.peso_peca = *pesoNaBalanca;
    taraMudouNaConfirmacao_ = false;
    const auto recusa = [this] { Recusa(); };
    Query& parametros = *lancador->Q_Parametros;
    const auto parametro = [&parametros](const char* campo) {
        return parametros.isActive() && !parametros.isEmpty() ? parametros.fieldByName(QLatin1String(campo)).value() : QVariant();
    };

    e.erro = false;
    e.erro_codigo_barras = false;
    if (edtTara->Value() < 0) {
        MostraAviso(QStringLiteral("Valor Tara (%1) não pode ser menor que zero!").arg(EstacaoPesagem::FormataNumero(edtTara->Value(), 2)), 12);
        recusa();
    }
    e.valor_tara = edtTara->Value();
    const QString ordem = edtOrdemProducao->text().trimmed();
    if (!ordem.isEmpty()) {
        if (!ConfirmacaoCorteMenor::OrdemAtiva(estacao->abertura().codigoEmpresa, ordemDaCaixa())) {
            MostraAviso(QStringLiteral("Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!").arg(ordem), 12);
            edtProduto->setFocus();
            txtProduto->clear();
            recusa();
        }
    } else {
        MostraAviso(QStringLiteral("Não existe Ordem de Produção de Tendal ativa!"), 12);
        edtProduto->clear();
        edtProduto->setFocus();
        recusa();
    }
    const Query& linha = *lancador->Q_Linha;
    if (!linha.isActive() || linha.isEmpty() || lancador->Q_Linha->fieldByName(QStringLiteral("codigo_fabrica")).asString().trimmed().isEmpty()) {
        MostraAviso(QStringLiteral("É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!"), 14);
        recusa();
    }
    if (edtProduto->text().trimmed().isEmpty()) {
        MostraAviso(QStringLiteral("É necessário informar o Produto!"), 24);
        edtProduto->setFocus();
        txtProduto->clear();
        recusa();
    }
    // the movement types, the layout and the address, each refused with its message
    const double idCamara = e.erro ? 0 : ConfereParametrosEEndereco();
    if (!e.erro) {
        // the address's own warehouse: no carcass, so no owner's warehouse in its place
        const std::optional<double> almox = ConfirmacaoPesagem::AlmoxarifadoDoEndereco(e.id_endereco_almox, 0);
        if (!almox) {
            MostraAviso(QStringLiteral("Endereço do Almoxarifado Inválido!!"), 12);
            recusa();
        } else {
            e.codigo_almox = *almox;
        }
    }
    if (!e.erro && !lancador->F_ValidaEnderecamentoBloqueado(e.id_endereco_almox))
        e.erro = true;
    if (!e.erro && e.peso_peca <= 0) {
        ExibeMensagem(QStringLiteral("Peso Zerado(0)!\rPeso Inválido!!"), 24, true);
        recusa();
    }
    ValidaRastreabilidade();
    if (!e.erro) {
        const QString codigo = edtProduto->text().trimmed();
        if (!codigo.isEmpty() && !produtoAceito(codigo)) {
            e.produto_entrada.clear();
            edtProdutoExit();
        }
        if (!estacao->Q_Produto) {
            ExibeMensagem(QStringLiteral("Produto não Encontrado!!"), 26, true);
            recusa();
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
        MostraAviso(QStringLiteral("A Tara foi alterada durante a confirmação! Confirme novamente a pesagem."), 18);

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
            gravada = estacao->Grava(dados);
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
        try {
            Imprime_Etiquetas(0, 0, QVariant(gravada->idIdioma), QVariant(gravada->idLoteEntrada));
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& falha) {
            ExibeMensagem(QStringLiteral("A pesagem foi gravada, mas a etiqueta não foi impressa: ")
                              + GravacaoPesagem::MensagemFalha(falha, QString(kDataBase)),
                          12, true);
        }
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
    LimpaLeitura();
    AtualizaGradePallets();
}

// ---------------------------------------------------------------- keys and focus

bool TF_PesagemGancheiraDetalheCorteMenor::FormKeyDown(QKeyEvent* key)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    GuardedCall([&] {
        switch (key->key()) {
        case Qt::Key_F1:
            btnAbrirPesagem->click();
            break;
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
        case Qt::Key_F4:
            cbxEnderecamento->setFocus();
            break;
        case Qt::Key_F5:
            if (btnConfirma->isEnabled())
                btnConfirma->click();
            break;
        case Qt::Key_F6:
            btnGancheira->click();
            break;
        case Qt::Key_F8:
            edtTara->setFocus();
            break;
        case Qt::Key_F9:
            btnEtiquetaPalletClick();
            break;
        case Qt::Key_F10:
            btnSegundaViaGarrao->click();
            break;
        case Qt::Key_F11:
            btnSegundaVia->click();
            break;
        default:
            break;
        }
    });
    return TF_Single_Form5::FormKeyDown(key);
}

bool TF_PesagemGancheiraDetalheCorteMenor::eventFilter(QObject* watched, QEvent* event)
{
    const auto motivo = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
    const bool daJanela = (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)
        && (motivo() == Qt::ActiveWindowFocusReason || motivo() == Qt::PopupFocusReason);
    if (event->type() == QEvent::FocusOut && !daJanela && QApplication::focusWidget() != watched) {
        if (watched == edtProduto)
            GuardedCall([this] { edtProdutoExit(); });
        else if (watched == edtOrdemProducao)
            GuardedCall([this] { edtOrdemProducaoExit(); });
        else if (watched == edtTara)
            GuardedCall([this] { edtTaraExit(); });
        else if (watched == cbxEnderecamento)
            GuardedCall([this] { cbxEnderecamentoExit(); });
    } else if (event->type() == QEvent::FocusIn && !daJanela) {
        if (watched == edtProduto)
            GuardedCall([this] { edtProdutoEnter(); });
        else if (watched == edtOrdemProducao)
            GuardedCall([this] { edtOrdemProducaoEnter(); });
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the launcher's "&Pesagem"

void AbreEstacaoCorteMenor(TF_PesagemGancheira* lancador)
{
    TF_PesagemGancheiraDetalheCorteMenor estacao(lancador);
    estacao.exec();
}
