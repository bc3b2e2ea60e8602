/*
 * Runs a weighing station: it turns the strings sent by a scale into the weight of one piece at a
 * time, decides when that weight may be confirmed, records the piece and rereads the day's
 * weighings. Configura comes first, since the peripherals and grids use the terminal, line and
 * opening data it stores; CarregaPerifericos follows, and then the ports are opened. Scale strings
 * go out through stringBalanca, LeituraGenerica interprets them, and Grava commits the piece and
 * moves the hook's reference weight. These steps share `estado` and the armed weight, while
 * recordings and background reads share one second database session.
 */
#include "EstacaoPesagem.h"

#include "Errors.h"
#include "EtiquetasEstacao.h"

#include "FuncoesBanco.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>

using namespace EtiquetaCarcaca;

namespace {

// The inner join to the chamber drops addresses that have none, and the 'P' condition narrows the
// list further. The smaller-cut query lifts both limits but returns the same four columns, so
// Q_Enderecamento can switch between them.
const QString kSqlEnderecamento = QStringLiteral(
    "SELECT ea.id_endereco_almoxarifado, ea.descricao, ea.codigo_almoxarifado, c.id_camara\n"
    "  FROM zelta_mat.endereco_almoxarifado ea, zelta_mat.camara c\n"
    " WHERE ea.codigo_almoxarifado = :codigo_almoxarifado\n"
    "   AND ea.id_camara = c.id_camara\n"
    "   AND c.tipo_camara = 'P'\n"
    "   AND ea.ativo = 1\n"
    " ORDER BY ea.busca");

// Returns no row for an inactive address as well as for an unknown one; Configura reports both as
// an invalid address.
const QString kSqlEnderecoLinha = QStringLiteral(
    "SELECT E.codigo_almoxarifado, E.id_endereco_almoxarifado\n"
    "  FROM zelta_mat.almoxarifado A, zelta_mat.endereco_almoxarifado E\n"
    " WHERE A.codigo_almoxarifado = E.codigo_almoxarifado\n"
    "   AND E.ativo = 1\n"
    "   AND E.id_endereco_almoxarifado = :id_endereco_almoxarifado");

// Takes the whole parameter row plus the company's sif. A company without a parameter row gives an
// empty result because the join is an inner one.
const QString kSqlParametroNumeroEtiqueta = QStringLiteral(
    "SELECT p.*, e.sif\n"
    "  FROM zelta_pcp.parametro_numero_etiqueta p, zelta_fis.empresa e\n"
    " WHERE p.codigo_empresa = e.codigo_empresa\n"
    "   AND e.codigo_empresa = :codigo_empresa");

// The station's unreversed weighings of the day: pieces on hooks allocated that day, and pieces
// weighed that day on hooks not allocated (or on none). juncoes: further tables joined.
QString pesagensDoDia(const QString& juncoes = {})
{
    // A weighing without a terminal name matches whichever terminal asks, through the coalesce.
    // The lot's hook and product win over those on the weighing itself, and the left joins keep
    // pieces that have no lot. The day runs from :dia inclusive to :dia_seguinte exclusive, so a
    // time of day on the column loses nothing.
    return QStringLiteral(
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado AND a.codigo_empresa = :codigo_empresa\n"
    "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    "  LEFT JOIN zelta_pcp.pallet p ON p.id_pallet = coalesce(le.id_pallet, q.id_pallet)\n"
    "  LEFT JOIN zelta_ven.produto pr ON pr.sequencial_produto = coalesce(le.sequencial_produto, q.sequencial_produto)\n")
    + juncoes + QStringLiteral(
    " WHERE q.origem = 'G' AND q.data_estorno IS NULL\n"
    "   AND q.id_linha_producao = :linha_producao\n"
    "   AND coalesce(q.nome_terminal, :nome_terminal) = :nome_terminal\n"
    "   AND ((p.data_alocacao >= :dia AND p.data_alocacao < :dia_seguinte)\n"
    "        OR (p.data_alocacao IS NULL AND q.data_movimentacao >= :dia AND q.data_movimentacao < :dia_seguinte))\n");
}

// One row per hook, highest id first. Weighings with no hook fall into a single group with a null
// id, which NULLS LAST puts at the end.
const QString kSqlPallet = QStringLiteral(
    "SELECT coalesce(le.id_pallet, q.id_pallet) AS \"ID_PALLET\",\n"
    "       sum(coalesce(q.peso, 0) + coalesce(q.tara, 0)) AS peso_bruto,\n"
    "       sum(coalesce(le.quantidade, 0)) AS qtd_pecas,\n"
    "       sum(coalesce(q.peso, 0)) AS peso_liquido\n")
    + pesagensDoDia() + QStringLiteral(" GROUP BY coalesce(le.id_pallet, q.id_pallet)\n ORDER BY 1 DESC NULLS LAST");

// ORDER BY 6 means the sixth selected column, PALLET, so a column inserted before it would change
// the sort. The order matters beyond display: ControlePecasDaUltimaEtiqueta takes row 0 as the
// newest label.
const QString kSqlPesagemGancheira = QStringLiteral(
    "SELECT to_char(q.data_movimentacao, 'HH12:MI:SS') AS \"HORA\", le.numero_caixa AS \"ETIQUETA\",\n"
    "       coalesce(q.peso, 0) AS \"PESO\", coalesce(le.quantidade, 0) AS \"PECAS\",\n"
    "       CAST(q.data_movimentacao AS date) AS \"DATA_IMPRESSAO\", coalesce(le.id_pallet, q.id_pallet) AS \"PALLET\",\n"
    "       le.id_lote_entrada, pr.codigo_produto, pr.descricao, q.id_quarteio, le.id_pallet,\n"
    "       le.id_item_tabela_pcp AS \"ID_ITEM_TABELA_PCP\", coalesce(t.id_ordem_venda, i.id_ordem_venda) AS \"ID_ORDEM_VENDA\",\n"
    "       t.operacao AS \"OPERACAO\"\n")
    + pesagensDoDia(QStringLiteral("  LEFT JOIN zelta_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
                                   "  LEFT JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp\n"))
    + QStringLiteral(" ORDER BY 6 DESC NULLS LAST, q.data_movimentacao DESC, q.id_quarteio DESC");

// The smaller-cut station: the addresses of the production warehouse whatever their chamber, and its
// weighings (origin 'C') of the day, line and order, with no terminal condition.
const QString kSqlEnderecamentoCorteMenor = QStringLiteral(
    "SELECT ea.id_endereco_almoxarifado, ea.descricao, ea.codigo_almoxarifado, ea.id_camara\n"
    "  FROM zelta_mat.endereco_almoxarifado ea\n"
    " WHERE ea.codigo_almoxarifado = :codigo_almoxarifado\n"
    "   AND ea.ativo = 1\n"
    " ORDER BY ea.busca");

// The condition on le.id_tabela_pcp discards weighings without a lot even though the lot is left
// joined. That is why the product can be taken from the lot alone here, without the fallback used
// for the hook station.
const QString kPesagensCorteMenorDoDia = QStringLiteral(
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado AND a.codigo_empresa = :codigo_empresa\n"
    "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    "  LEFT JOIN zelta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto\n"
    "  LEFT JOIN zelta_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
    "  LEFT JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp\n"
    " WHERE q.origem = 'C' AND q.data_estorno IS NULL\n"
    "   AND q.id_linha_producao = :linha_producao\n"
    "   AND le.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND q.data_movimentacao >= :dia AND q.data_movimentacao < :dia_seguinte\n");

// Keeps the column names of kSqlPallet, so whoever reads Q_Pallet, including the search by
// ID_PALLET, works with either text.
const QString kSqlPalletCorteMenor = QStringLiteral(
    "SELECT coalesce(le.id_pallet, q.id_pallet) AS \"ID_PALLET\",\n"
    "       sum(coalesce(q.peso, 0) + coalesce(q.tara, 0)) AS peso_bruto,\n"
    "       sum(coalesce(le.quantidade, 0)) AS qtd_pecas,\n"
    "       sum(coalesce(q.peso, 0)) AS peso_liquido\n")
    + kPesagensCorteMenorDoDia + QStringLiteral(" GROUP BY coalesce(le.id_pallet, q.id_pallet)\n ORDER BY 1 DESC NULLS LAST");

// Offers the aliases piece control and the grid rely on, but selects neither id_quarteio nor a
// separate id_pallet. Code reading Q_PesagemGancheira can't count on those two columns at a
// smaller-cut station.
const QString kSqlPesagemGancheiraCorteMenor = QStringLiteral(
    "SELECT to_char(q.data_movimentacao, 'HH12:MI:SS') AS \"HORA\", le.numero_caixa AS \"ETIQUETA\",\n"
    "       coalesce(q.peso, 0) AS \"PESO\", coalesce(le.quantidade, 0) AS \"PECAS\",\n"
    "       CAST(q.data_movimentacao AS date) AS \"DATA_IMPRESSAO\", coalesce(le.id_pallet, q.id_pallet) AS \"PALLET\",\n"
    "       le.id_lote_entrada, pr.codigo_produto, pr.descricao,\n"
    "       le.id_item_tabela_pcp AS \"ID_ITEM_TABELA_PCP\", coalesce(t.id_ordem_venda, i.id_ordem_venda) AS \"ID_ORDEM_VENDA\",\n"
    "       t.operacao AS \"OPERACAO\"\n")
    + kPesagensCorteMenorDoDia + QStringLiteral(" ORDER BY le.id_pallet DESC NULLS LAST, q.id_quarteio DESC");

// Every unreversed weighing of the line, day and order (the smaller-cut station's second copies).
const QString kSqlPesagemQuarteio = QStringLiteral(
    "SELECT q.id_quarteio, q.sequencial_produto, q.peso, q.tara, q.data_movimentacao, q.usuario_criacao,\n"
    "       q.peso - q.tara AS peso_liquido, q.forma_pesagem, p.codigo_produto, p.descricao AS descricao_produto,\n"
    "       l.numero_caixa, l.quantidade AS qtd_pecas, q.id_lote_entrada, q.origem,\n"
    "       CASE q.origem WHEN 'Q' THEN 'Quarteio' WHEN 'E' THEN 'Expedição' END AS desc_origem,\n"
    "       CASE q.forma_pesagem WHEN 'Q' THEN 'Quarteio' WHEN 'C' THEN 'Cortes Menores' WHEN 'P' THEN 'Produção Tendal'\n"
    "            WHEN 'G' THEN 'Gancheira' WHEN 'R' THEN 'Reprocesso' END AS desc_pesagem,\n"
    "       e.descricao AS desc_endereco, l.id_gancheira\n"
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
    "  JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
    "  JOIN zelta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = q.id_endereco_almoxarifado\n"
    " WHERE q.data_estorno IS NULL\n"
    "   AND q.data_movimentacao >= :dia AND q.data_movimentacao < :dia_seguinte\n"
    "   AND q.id_linha_producao = :linha_producao\n"
    "   AND l.id_tabela_pcp = :id_tabela_pcp\n"
    " ORDER BY q.id_quarteio DESC");

}  // namespace

// Gathers the opening data from three rows. Values that Configura must tell apart from zero stay
// as variants, so a null survives; those converted here turn null into 0. A null
// limite_peso_minimo_quarteio, for instance, becomes 0 and is later reported as too low.
// corteMenor and detectaPortaBalanca are not filled from these rows.
AberturaEstacao AberturaEstacao::De(Query& linha, Query& parametros, Query& parametroBalanca)
{
    AberturaEstacao a;
    a.codigoEmpresa = linha.valueOf(QStringLiteral("codigo_empresa")).toLongLong();
    a.idLinhaProducao = linha.valueOf(QStringLiteral("id_linha_producao")).toLongLong();
    a.codigoAlmoxarifadoProducao = linha.valueOf(QStringLiteral("codigo_almoxarifado_producao"));
    a.idEnderecoAlmoxarifado = linha.valueOf(QStringLiteral("id_endereco_almoxarifado"));
    a.diasLimiteDataAbate = linha.valueOf(QStringLiteral("DIAS_LIMITE_DATA_ABATE"));
    a.imprimeEtiqEstoqueQuartos = parametros.valueOf(QStringLiteral("imprime_etiq_estoque_quartos")).toInt();
    a.desmontarGancheiraAutomatic = parametros.valueOf(QStringLiteral("desmontar_gancheira_automatic")).toDouble();
    a.limitePesoMinimoQuarteio = parametros.valueOf(QStringLiteral("limite_peso_minimo_quarteio")).toDouble();
    a.tipoMovQuarteioEntrada = parametros.valueOf(QStringLiteral("tipo_mov_quarteio_entrada"));
    a.especieMovEntrada = parametros.valueOf(QStringLiteral("especie_mov_entrada")).toString();
    a.tipoMovQuarteioSaida = parametros.valueOf(QStringLiteral("tipo_mov_quarteio_saida"));
    a.layoutGancheira = parametros.valueOf(QStringLiteral("layout_gancheira"));
    a.ativoGancheira = parametros.valueOf(QStringLiteral("ativo_gancheira")).toInt();
    // Just the value 1 turns piece control off; null and other numbers leave it available.
    a.desativaControlePC = linha.valueOf(QStringLiteral("desativar_controle_pc_produz")).toInt() == 1;
    a.idParametroBalancaItem = parametroBalanca.valueOf(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toLongLong();
    return a;
}

// Builds the devices and queries as children of the station, so Qt deletes them with it, and opens
// none of them. The scale link is not created here because its transport is known once the
// peripheral parameters are loaded.
EstacaoPesagem::EstacaoPesagem(QObject* parent) : QObject(parent)
{
    ComPortBalanca = new PortaSerial(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400, this);
    ComDataPacketBalanca = new EnquadradorPacotes(this);
    ComDataPacketBalanca->setIncluirStrings(true);
    ssClientBalanca = new ClienteTcp(this);
    leitorEtiquetas = new LeitorEtiquetas(QStringLiteral("ComPortLeitor"), this);
    ComPortLeitor = leitorEtiquetas->porta;
    ComDataPacketLeitor = leitorEtiquetas->enquadrador;
    ligacaoLeitor = new LigacaoLeitor(ComPortLeitor, ComDataPacketLeitor, this);

    // The queries made here run on the station's own connection. A read handed to openIn goes
    // through the background session instead.
    const auto nova = [this](const char* nome, const QString& sql) {
        auto* q = new Query(kDataBase, this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(sql);
        return q;
    };
    // These start with the hook station's texts; Configura replaces the addressing, hook and
    // weighing ones when the station cuts smaller pieces.
    Q_Enderecamento = nova("Q_Enderecamento", kSqlEnderecamento);
    Q_ParametroNumeroEtiqueta = nova("Q_ParametroNumeroEtiqueta", kSqlParametroNumeroEtiqueta);
    Q_Pallet = nova("Q_Pallet", kSqlPallet);
    Q_PesagemGancheira = nova("Q_PesagemGancheira", kSqlPesagemGancheira);
    Q_Rastreabilidade = nova("Q_Rastreabilidade", EtiquetasEstacao::SqlRastreabilidade());
    Q_PesagemQuarteio = nova("Q_PesagemQuarteio", kSqlPesagemQuarteio);

    connect(leitorEtiquetas, &LeitorEtiquetas::codigoLido, this, &EstacaoPesagem::aoCodigoLido);
    connect(ComDataPacketBalanca, &EnquadradorPacotes::pacoteRecebido, this, &EstacaoPesagem::aoPacoteBalanca);
}

EstacaoPesagem::~EstacaoPesagem()
{
    // the links go before the ports they follow
    ligacaoBalanca_.reset();
    // The reader's link is a child object that outlives this body, so it is stopped here instead
    // of being left following a port during the deletion of the children.
    ligacaoLeitor->parar();
}

QString EstacaoPesagem::descricaoEstadoBalanca() const
{
    // Until AbreBalanca has found a configured scale there is no link to ask, and the station is
    // shown as stopped.
    return ligacaoBalanca_ ? ligacaoBalanca_->descricaoEstado() : tr("Parada");
}

// Copies the opening data into `estado` and collects the problems found, going on after each one
// so the operator sees them together. A field whose source is null is left as it was in `estado`.
// Must run before CarregaPerifericos, ParametrosGrid and AbreParametroNumeroEtiqueta, which read
// what it stores.
QList<MensagemEstacao> EstacaoPesagem::Configura(const AberturaEstacao& a)
{
    abertura_ = a;
    QList<MensagemEstacao> mensagens;
    EstadoEstacao& e = estado;
    e.utilizaControlePC = false;
    // the smaller-cut station always prints its stock labels and reads its own datasets
    e.ProcessoEtiqueta = a.corteMenor || a.imprimeEtiqEstoqueQuartos == 1;
    // The two label processes exclude each other: a parameter of 2 gives product labels at a hook
    // station, yet at a smaller-cut station the same 2 gives stock labels.
    e.ProcessoEtiquetaProduto = !a.corteMenor && a.imprimeEtiqEstoqueQuartos == 2;
    // The texts chosen here decide which parameters exist: the smaller-cut ones have
    // :id_tabela_pcp, the others :nome_terminal. ParametrosGrid makes the same choice from
    // corteMenor, and the two must stay in step.
    Q_Enderecamento->setSql(a.corteMenor ? kSqlEnderecamentoCorteMenor : kSqlEnderecamento);
    Q_Pallet->setSql(a.corteMenor ? kSqlPalletCorteMenor : kSqlPallet);
    Q_PesagemGancheira->setSql(a.corteMenor ? kSqlPesagemGancheiraCorteMenor : kSqlPesagemGancheira);
    e.desmontar_automatico = a.desmontarGancheiraAutomatic;

    if (a.codigoAlmoxarifadoProducao.isNull()) {
        mensagens << MensagemEstacao::erro(tr("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! "));
    } else {
        // The address list is opened only with a warehouse to filter by; otherwise the query stays
        // as it was and the message explains why.
        Q_Enderecamento->paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(a.codigoAlmoxarifadoProducao.toDouble());
        Q_Enderecamento->open();
    }

    e.nome_Terminal = NomeTerminal();

    if (a.idEnderecoAlmoxarifado.isNull()) {
        mensagens << MensagemEstacao::erro(tr("É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! "));
    } else {
        e.id_endereco_almox = a.idEnderecoAlmoxarifado.toDouble();
        Query endereco;
        endereco.setSql(kSqlEnderecoLinha);
        endereco.paramByName(QStringLiteral("id_endereco_almoxarifado")).setAsFloat(e.id_endereco_almox);
        endereco.open();
        // An id that is filled in may still point to an inactive or missing address.
        // id_endereco_almox is already set at this point, whereas codigo_almox changes only when
        // the row is found.
        if (endereco.isEmpty())
            mensagens << MensagemEstacao::erro(tr("Endereço do Almoxarifado Inválido"));
        else
            e.codigo_almox = endereco.fieldByName(QStringLiteral("codigo_almoxarifado")).asFloat();
    }

    e.id_linha_producao = double(a.idLinhaProducao);
    e.data_servidor = DataHoraServidor();

    if (a.limitePesoMinimoQuarteio <= 0) {
        mensagens << MensagemEstacao{MensagemEstacao::Forma::ExibeLinhas,
                                     tr("Limite de Peso Mínimo muito baixo (%1 %) informado nos Parâmetros de Produção(Pesagem Quarteio)!\r"
                                        "A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.")
                                         .arg(QString::number(a.limitePesoMinimoQuarteio, 'f', 2)),
                                     18, 0, false};
        // This is more than a notice: `erro` keeps LeituraGenerica from arming a confirmation, and
        // with Pesando false it ignores scale strings altogether.
        e.erro = true;
        e.Pesando = false;
    }

    if (a.tipoMovQuarteioEntrada.isNull()) {
        mensagens << MensagemEstacao::erro(tr("É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! "));
    } else {
        e.tipo_movimento_entrada = a.tipoMovQuarteioEntrada.toDouble();
        e.especie_movimento = a.especieMovEntrada;
    }

    if (a.tipoMovQuarteioSaida.isNull())
        mensagens << MensagemEstacao::erro(tr("É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! "));
    else
        e.tipo_movimento_saida = a.tipoMovQuarteioSaida.toDouble();

    // A missing layout is told once; only a layout that exists can be inactive.
    if (a.layoutGancheira.isNull())
        mensagens << MensagemEstacao::erro(tr("É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! "));
    else if (a.ativoGancheira != 0)
        e.id_layout = a.layoutGancheira.toDouble();
    else
        mensagens << MensagemEstacao::erro(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(a.layoutGancheira.toLongLong()));
    return mensagens;
}

// Loads the peripheral parameters for this company, terminal and scale item, then hands them to
// the weight reader and the framer. It opens no port, so it belongs between Configura and
// AbreBalanca.
void EstacaoPesagem::CarregaPerifericos()
{
    estado.parametroPeriferico = CarregaParametrizacaoPeriferico(abertura_.codigoEmpresa, estado.nome_Terminal, abertura_.idParametroBalancaItem);
    ConfiguraBalanca();
    const TParametrizacaoPeriferico& p = estado.parametroPeriferico;
    // A code of 0 gives an empty string instead of a string holding a NUL character; a code of 2,
    // for example, gives the one-character string with that code.
    ComDataPacketBalanca->setStringInicio(p.CaracterInicio ? QString(QChar(p.CaracterInicio)) : QString());
    ComDataPacketBalanca->setStringFim(p.CaracterFim ? QString(QChar(p.CaracterFim)) : QString());
}

// Tells objBalanca where the weight and the stability character sit in a scale string. It copies
// the values, so a later change to parametroPeriferico has no effect until this runs again.
void EstacaoPesagem::ConfiguraBalanca()
{
    const TParametrizacaoPeriferico& p = estado.parametroPeriferico;
    objBalanca.PosicaoCaracterEstabilizacao = qint16(p.PosicoesInicioEstab);
    objBalanca.CaracterPesoEstavel = p.CaracterEstab;
    objBalanca.PosicaoInicioPeso = qint16(p.PosicoesInicioPeso);
    objBalanca.TamanhoPeso = qint16(p.TamanhoString);
    objBalanca.CasasDecimaisPeso = qint16(p.NumeroDecimais);
    objBalanca.UtilizaEstabilizacaoBalanca = qint16(p.UtilizaEstabilizacaoBalanca);
    objBalanca.QuantidadeVerificacoesPeso = qint16(p.QuantidadeVerificacaoPeso);
}

// Chooses the transport from balancaComunicacao: "S" uses the serial port and "I" the TCP client.
// With another value it returns with no new link and no signal. The framer is bound to the
// transport before the port opens, so the first strings already reach it.
void EstacaoPesagem::AbreBalanca()
{
    const TParametrizacaoPeriferico& p = estado.parametroPeriferico;
    TransporteDispositivo* transporte = nullptr;
    if (p.balancaComunicacao == QLatin1String("S")) {
        transporte = ComPortBalanca;
        ComDataPacketBalanca->vincular(ComPortBalanca);
        AbrePortaBalanca(ComPortBalanca, p);
        // Searching for the port makes sense for a serial scale alone; the TCP branch checks its
        // connection instead.
        if (abertura_.detectaPortaBalanca)
            DetectaPortaBalanca(p, *ComPortBalanca);
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        transporte = ssClientBalanca;
        ComDataPacketBalanca->vincular(ssClientBalanca);
        AbrePortaBalanca(ssClientBalanca, p);
        VerificaConexaoBalanca(*ssClientBalanca);
    } else {
        return;
    }
    // A second call replaces the previous link, which is destroyed by this assignment.
    ligacaoBalanca_ = std::make_unique<LigacaoBalanca>(transporte, ComDataPacketBalanca);
    // the link takes each string's time before the station reads it, so the string being read is
    // the link's current reading when its stability is asked
    disconnect(ComDataPacketBalanca, &EnquadradorPacotes::pacoteRecebido, this, &EstacaoPesagem::aoPacoteBalanca);
    // Qt calls slots in the order they were connected, so removing the connection made in the
    // constructor and adding it again moves the station behind the link.
    connect(ComDataPacketBalanca, &EnquadradorPacotes::pacoteRecebido, this, &EstacaoPesagem::aoPacoteBalanca);
    connect(ligacaoBalanca_.get(), &LigacaoDispositivo::estadoAlterado, this, &EstacaoPesagem::aoEstadoBalanca);
    ligacaoBalanca_->acompanhar();
    // Sent explicitly so listeners learn the starting state even if following the device caused no
    // change.
    emit estadoBalancaAlterado(ligacaoBalanca_->estado());
}

// Does nothing without a serial reader or while the link is in a state other than Parada. The port
// is opened first and followed afterwards.
void EstacaoPesagem::AbreLeitor()
{
    // a reader already followed reopens by itself: opening it again would only repeat its warnings
    if (!leitorSerial() || ligacaoLeitor->estado() != LigacaoDispositivo::Estado::Parada)
        return;
    AbrePortaLeitor(ComPortLeitor, *ComDataPacketLeitor, estado.parametroPeriferico);
    ligacaoLeitor->acompanhar();
}

// The link stops before the port closes; in the other order it could take the closing for a lost
// device and try to reopen it.
void EstacaoPesagem::FechaLeitor()
{
    ligacaoLeitor->parar();
    FechaPorta(ComPortLeitor);
}

// Concerns the serial port alone, and only when it is active on a workstation that has one.
void EstacaoPesagem::LimpaBuffersBalanca()
{
    if (estado.parametroPeriferico.TerminalSemPortaSerial == 0 && ComPortBalanca->ativo())
        ComPortBalanca->limparBuffers();
}

// Pesando goes false first, so a string that still arrives during the closing is ignored by
// LeituraGenerica. As with the reader, the scale's link stops before its port. The link object is
// kept, and AbreBalanca replaces it on the next opening.
void EstacaoPesagem::FechaPortas()
{
    estado.Pesando = false;
    const TParametrizacaoPeriferico& p = estado.parametroPeriferico;
    if (ligacaoBalanca_)
        ligacaoBalanca_->parar();
    if (p.TerminalSemPortaSerial == 0)
        FechaPorta(ComPortBalanca);
    if (p.balancaComunicacao == QLatin1String("I"))
        FechaPorta(ssClientBalanca);
    if (leitorSerial())
        FechaLeitor();
}

void EstacaoPesagem::AbreParametroNumeroEtiqueta()
{
    Q_ParametroNumeroEtiqueta->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(double(abertura_.codigoEmpresa));
    Q_ParametroNumeroEtiqueta->open();
}

// Created on first use and then kept. The out-of-screen reads and the recording of pieces use this
// same session, so CancelaGravacao acts on the object the reads also go through.
BackgroundSession& EstacaoPesagem::sessao()
{
    if (!sessao_)
        sessao_ = std::make_unique<BackgroundSession>(QString(kDataBase));
    return *sessao_;
}

// Binds both grid queries alike, so hook totals and weighings describe the same day and line. For
// 10 March the bounds are 10 and 11 March: a weighing at 23:59:59 is in, one at midnight of the
// 11th is out. An invalid date is passed on for both bounds.
void EstacaoPesagem::ParametrosGrid(const QDate& dataMovimento, qint64 idTabelaPcp)
{
    for (Query* q : {Q_Pallet, Q_PesagemGancheira}) {
        q->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(double(abertura_.codigoEmpresa));
        q->paramByName(QStringLiteral("linha_producao")).setAsFloat(estado.id_linha_producao);
        if (abertura_.corteMenor)
            q->paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
        else
            q->paramByName(QStringLiteral("nome_terminal")).setAsString(estado.nome_Terminal);
        q->paramByName(QStringLiteral("dia")).setAsDate(dataMovimento);
        q->paramByName(QStringLiteral("dia_seguinte")).setAsDate(dataMovimento.isValid() ? dataMovimento.addDays(1) : dataMovimento);
    }
}

void EstacaoPesagem::AtualizaGrid(const QDate& dataMovimento, qint64 idTabelaPcp)
{
    ParametrosGrid(dataMovimento, idTabelaPcp);
    Q_PesagemGancheira->close();
    Q_PesagemGancheira->open();
    // The selected hook is noted before the close, which loses the row, and found again afterwards
    // so the refresh doesn't move the operator's selection.
    const QVariant palletAtual = Q_Pallet->valueOf(QStringLiteral("ID_PALLET"));
    Q_Pallet->close();
    Q_Pallet->open();
    if (palletAtual.isValid())
        Q_Pallet->locate(QStringLiteral("ID_PALLET"), palletAtual);
    // Comes after the reopening because it reads the first row of Q_PesagemGancheira.
    ControlePecasDaUltimaEtiqueta();
}

// Same refresh as AtualizaGrid, but it returns at once and reports through `pronto`, which gets a
// null pointer on success or the first failure. The station must outlive the reads, as the
// callbacks use it.
void EstacaoPesagem::AtualizaGridForaDaTela(const QDate& dataMovimento, qint64 idTabelaPcp, std::function<void(std::exception_ptr)> pronto)
{
    ParametrosGrid(dataMovimento, idTabelaPcp);
    // both reads answered: piece control from the newest label, then `pronto`
    struct Espera {
        // Must equal the number of openIn calls below. With 2, the first answer brings it to 1 and
        // returns; the second reaches 0 and finishes. It has no lock, so it relies on the
        // callbacks arriving on one thread.
        int faltam = 2;
        std::exception_ptr falha;
    };
    // Shared ownership is needed because `lida` is copied into two callbacks that outlive this
    // method, and both copies must count on the same object.
    auto espera = std::make_shared<Espera>();
    const auto lida = [this, espera, pronto = std::move(pronto)](std::exception_ptr falha) {
        if (falha && !espera->falha)
            espera->falha = falha;
        if (--espera->faltam > 0)
            return;
        if (!espera->falha) {
            try {
                // Piece control may query the database and throw; the exception is caught and
                // delivered to `pronto` like a failed read, not thrown into whoever runs the
                // callback.
                ControlePecasDaUltimaEtiqueta();
            } catch (...) {
                espera->falha = std::current_exception();
            }
        }
        if (pronto)
            pronto(espera->falha);
    };
    Q_PesagemGancheira->openIn(sessao(), lida);
    const QVariant palletAtual = Q_Pallet->valueOf(QStringLiteral("ID_PALLET"));
    Q_Pallet->openIn(sessao(), [this, palletAtual, lida](std::exception_ptr falha) {
        if (!falha && palletAtual.isValid())
            Q_Pallet->locate(QStringLiteral("ID_PALLET"), palletAtual);
        // Counted after the hook is found again, so when `pronto` runs the selection is already
        // restored.
        lida(falha);
    });
}

void EstacaoPesagem::ControlePecasDaUltimaEtiqueta()
{
    // the smaller-cut station reads piece control from its accepted product (AtualizaControlePecas)
    if (abertura_.corteMenor)
        return;
    // piece control follows the order of the newest label
    const auto ultima = [this](const char* campo) { return Q_PesagemGancheira->valueOf(QLatin1String(campo), 0); };
    // The flag is evaluated again only for an operation "P"; for another one it keeps its earlier
    // value, and that value decides whether the traceability query is refreshed.
    if (ultima("OPERACAO").toString() == QLatin1String("P"))
        estado.utilizaControlePC = EtiquetasEstacao::UtilizaControlePC(ultima("ID_ORDEM_VENDA"), abertura_.desativaControlePC);
    if (estado.utilizaControlePC)
        EtiquetasEstacao::AtualizaRastreabilidade(*Q_Rastreabilidade, ultima("codigo_produto").toLongLong(),
                                                  ultima("ID_ITEM_TABELA_PCP").toLongLong());
}

void EstacaoPesagem::aoEstadoBalanca(LigacaoDispositivo::Estado estadoLigacao)
{
    // silent, lost or back without a new frame: what was armed is no longer known to be on the scale
    if (estadoLigacao != LigacaoDispositivo::Estado::Ligada && armada_) {
        // Cleared before the signal goes out, so a listener that asks PesoConfirmavel in response
        // already gets no weight.
        armada_ = false;
        emit confirmacaoDesarmada();
    }
    emit estadoBalancaAlterado(estadoLigacao);
}

// The smallest step the scale shows: 2 decimals give 0.01, 0 decimals give 1, and a negative
// setting counts as 0. LeituraGenerica tolerates just over one step around the armed weight: with
// 2 decimals a change of 0.01 keeps it armed and 0.02 disarms it. The extra 0.001 of a step
// absorbs floating-point error.
double EstacaoPesagem::resolucaoBalanca() const { return std::pow(10.0, -std::max<int>(objBalanca.CasasDecimaisPeso, 0)); }

// Arming alone is not enough, because the link may have stopped trusting its reading since then.
// Without a link the armed flag decides by itself. The value is the latest piece weight, which may
// differ from the armed one by a single scale step.
std::optional<double> EstacaoPesagem::PesoConfirmavel() const
{
    if (!armada_ || (ligacaoBalanca_ && !ligacaoBalanca_->leituraConfiavel()))
        return std::nullopt;
    return estado.peso_peca;
}

// Shared by the direct and background reads so they select the same day, line and order; the end
// of the day is exclusive here too.
void EstacaoPesagem::ParametrosPesagemQuarteio(const QDate& dataMovimento, qint64 idTabelaPcp)
{
    Q_PesagemQuarteio->paramByName(QStringLiteral("linha_producao")).setAsFloat(estado.id_linha_producao);
    Q_PesagemQuarteio->paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    Q_PesagemQuarteio->paramByName(QStringLiteral("dia")).setAsDate(dataMovimento);
    Q_PesagemQuarteio->paramByName(QStringLiteral("dia_seguinte")).setAsDate(dataMovimento.isValid() ? dataMovimento.addDays(1) : dataMovimento);
}

void EstacaoPesagem::AtualizaPesagemQuarteio(const QDate& dataMovimento, qint64 idTabelaPcp)
{
    Q_PesagemQuarteio->close();
    ParametrosPesagemQuarteio(dataMovimento, idTabelaPcp);
    Q_PesagemQuarteio->open();
}

void EstacaoPesagem::AtualizaPesagemQuarteioForaDaTela(const QDate& dataMovimento, qint64 idTabelaPcp,
                                                       std::function<void(std::exception_ptr)> pronto)
{
    ParametrosPesagemQuarteio(dataMovimento, idTabelaPcp);
    // Here `pronto` goes straight to the query, since a single read has nothing to wait for and no
    // piece control to update.
    Q_PesagemQuarteio->openIn(sessao(), std::move(pronto));
}

// Smaller-cut counterpart of ControlePecasDaUltimaEtiqueta, fed by the accepted product instead of
// the newest label. Without a product it changes nothing.
void EstacaoPesagem::AtualizaControlePecas()
{
    if (!Q_Produto)
        return;
    if (Q_Produto->operacao == QLatin1String("P"))
        estado.utilizaControlePC = EtiquetasEstacao::UtilizaControlePC(Q_Produto->idOrdemVenda, abertura_.desativaControlePC);
    if (estado.utilizaControlePC)
        EtiquetasEstacao::AtualizaRastreabilidade(*Q_Rastreabilidade, Q_Produto->codigo, Q_Produto->idItemTabelaPcp);
}

void EstacaoPesagem::aoPacoteBalanca(const QString& pacote)
{
    // a workstation without a serial scale port takes no serial scale strings
    if (ComDataPacketBalanca->dispositivo() == ComPortBalanca && estado.parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    // The string is only passed on: weighing it also needs the tare and label state that
    // LeituraGenerica receives in EntradaCaptura.
    emit stringBalanca(pacote);
}

// Completes a label typed by hand. Text from a reader, empty text and text already of full length
// return merely normalised.
EstacaoPesagem::EtiquetaDigitada EstacaoPesagem::PreparaEtiqueta(const QString& texto, bool manual)
{
    EtiquetaDigitada r{Normaliza(texto), false};
    if (!manual || r.etiqueta.isEmpty() || r.etiqueta.size() >= kTamanho)
        return r;
    // When another label type has a caixa number of exactly this length, the typed text may
    // already be complete. It is returned as typed and flagged, because filling it up would turn
    // it into a different label.
    if (LeituraEtiquetaCarcaca::LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), r.etiqueta.size()) == r.etiqueta.size()) {
        r.completaOutroTipo = true;
        return r;
    }
    const Preenchida p = CompletaManual(r.etiqueta);
    estado.qtd_dig = p.qtd_dig;
    r.etiqueta = p.etiqueta;
    return r;
}

QString EstacaoPesagem::ArquivoPortaImpressora()
{
    const QString padrao = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("pesagem/PORTIMPRESSORA.INI"));
    // The path in the settings wins; the default lies under the user's generic configuration
    // folder.
    return Settings::instance().value(QStringLiteral("station/printer_port_file"), padrao);
}

QString EstacaoPesagem::LePortaImpressora(const QString& secao, const QString& padrao)
{
    QSettings ini(ArquivoPortaImpressora(), QSettings::IniFormat);
    return ini.value(secao + QStringLiteral("/PORTIMPRESSORA"), padrao).toString();
}

bool EstacaoPesagem::GravaPortaImpressora(const QString& secao, const QString& porta)
{
    const QString arquivo = ArquivoPortaImpressora();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(secao + QStringLiteral("/PORTIMPRESSORA"), porta);
    // QSettings otherwise writes later, so without this the status returned below could not reveal
    // a failed write.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

// Qt's C locale leaves out group separators, and restoring the default options brings them back.
// The result doesn't depend on the machine's regional settings: 1234.5 with 2 decimals is
// "1,234.50".
QLocale EstacaoPesagem::FormatoNumeros()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c;
}

QString EstacaoPesagem::FormataNumero(double valor, int casas) { return FormatoNumeros().toString(valor, 'f', casas); }

// ---------------------------------------------------------------- weight capture

EstacaoPesagem::ResultadoCaptura EstacaoPesagem::LeituraGenerica(const QString& vString, const EntradaCaptura& entrada)
{
    // Interprets one scale string and answers whether the confirmation is to be armed or disarmed.
    // It works by difference, so several pieces can hang on one hook: the piece is what the gross
    // weight gained over the last reference. The order matters: unstable readings leave early,
    // then a finished reversal or hook change moves the reference, and only then is the increase
    // judged.
    EstadoEstacao& e = estado;
    ResultadoCaptura r;
    if (!e.Pesando)
        return r;
    r.processada = true;
    objBalanca.processarString(vString);
    const double bruto = objBalanca.Peso();
    // The piece is the rise over the hook's last gross weight, or over the tare on an empty new hook:
    // the empty hook itself is no piece and arms nothing.
    const auto pecaSobreAGancheira = [&] { return e.pesoGancheiraOLD != 0 ? bruto - e.pesoGancheiraOLD : bruto - entrada.taraCaixa; };
    // With a reference of 250.0 and a gross of 285.5 the piece is 35.5. On a new hook with a tare
    // of 12.0, a gross of 47.5 gives 35.5 as well, and the empty hook gives 0.
    e.peso_peca = pecaSobreAGancheira();
    r.bruto = bruto;
    r.tara = entrada.taraCaixa;
    r.peca = e.peso_peca;
    r.modoEstorno = e.Estorno;
    // a stable weight is one the link trusts: read now, after the last drop, from a readable frame
    r.estavel = ligacaoBalanca_ ? ligacaoBalanca_->PesoEstavel(objBalanca) : objBalanca.PesoEstavel();

    const double aumento = e.peso_peca;
    // Result and member change together, so what the caller is told and what PesoConfirmavel
    // answers can't drift apart.
    const auto desarma = [&] {
        r.confirmacao = Confirmacao::Desarma;
        armada_ = false;
    };
    // An unstable reading arms nothing, but a drop below the minimum increase still counts as the
    // end of the previous load and opens the next weighing.
    if (!r.estavel) {
        if (!e.Nova_Pesagem && aumento < e.PesoMinimoNovaPesagem)
            e.Nova_Pesagem = true;
        desarma();
        return r;
    }
    // the reversed piece, or the load of a hook that was continued, left the scale
    if (e.Estorno && e.pesoGancheiraOLD != 0 && e.pesoGancheiraOLD - e.PesoMinimoNovaPesagem >= bruto) {
        // With a reference of 285.5 and a minimum of 5.0, the reversal ends once the gross is
        // 280.5 or less. The gross read at that moment becomes the new reference, so the remaining
        // load isn't taken for a piece.
        e.Estorno = false;
        e.pesoGancheiraOLD = bruto;
    }
    // with nothing recorded on the hook (loose pieces, each taken off on its own, or a new empty hook)
    // the reversed piece is off once no piece stands over the tare
    if (e.Estorno && e.pesoGancheiraOLD == 0 && bruto - entrada.taraCaixa < e.PesoMinimoNovaPesagem)
        e.Estorno = false;
    // The same drop test for a change of hook: until the old load has left, the reference stays
    // where it was.
    if (e.pesandoNovoPallet && e.pesoGancheiraOLD - e.PesoMinimoNovaPesagem >= bruto) {
        e.pesandoNovoPallet = false;
        e.pesoGancheiraOLD = bruto;
    }
    // the reference weight may have moved: the increase is taken again
    const double inc = pecaSobreAGancheira();
    // a piece taken off, or another one added, since the lamp lit: the armed weight left the scale
    if (armada_ && std::abs(inc - pesoArmado_) > resolucaoBalanca() * 1.001)
        desarma();
    // While Nova_Pesagem is false, a labelled increase of 35.5 over a minimum of 5.0 skips this
    // block, and the final test disarms it: the same load can't open a weighing. Once the increase
    // is down to 5.0 or less, or no label is in the box, the next weighing opens here.
    if (!(entrada.etiquetaNaCaixa && (e.Nova_Pesagem || (inc != 0 && inc > e.PesoMinimoNovaPesagem)))) {
        e.Nova_Pesagem = true;
        desarma();
    }
    // A reference moved above leaves no positive increase, so such a reading ends here. Past this
    // point the increase equals peso_peca, which is why that field can be stored as the armed
    // weight.
    if (inc <= 0)
        return r;
    // the smaller-cut station reads no carcass label: its product box takes the label box's place
    const bool etiquetaValida = (abertura_.corteMenor || Q_DadosEtiqueta.has_value()) && !e.erro;
    // An increase exactly equal to the minimum is accepted. An `erro` set by Configura blocks
    // arming whatever the weight.
    if (e.Nova_Pesagem && inc >= e.PesoMinimoNovaPesagem && entrada.etiquetaNaCaixa && etiquetaValida) {
        r.confirmacao = Confirmacao::Arma;
        armada_ = true;
        // Stored again on each arming reading, so the comparison is with the last accepted weight
        // and not with the first one.
        pesoArmado_ = e.peso_peca;
        // Automatic confirmation needs a known product besides the label; the smaller-cut station
        // is exempt from this check.
        r.confirmaAutomatico = entrada.automatico && (abertura_.corteMenor || Q_Produto.has_value());
    } else {
        desarma();
    }
    return r;
}

void EstacaoPesagem::AdicionaPecaNaGancheira()
{
    EstadoEstacao& e = estado;
    e.pesoGancheiraOLD = e.pesoGancheiraOLD != 0 ? e.pesoGancheiraOLD + e.peso_peca : e.peso_peca + e.valor_tara;
}

EstacaoPesagem::ResultadoTara EstacaoPesagem::CalculaTara(qint64 codigoProduto, double taraCarretilhaParametros, double taraGancheiraParametros)
{
    EstadoEstacao& e = estado;
    ResultadoTara r;
    const std::optional<ConfirmacaoPesagem::Tara> t = ConfirmacaoPesagem::TaraProduto(codigoProduto);
    const double total = t ? t->total : 0;
    // A negative tare returns before `estado` is touched, so the previous product's tares remain.
    // A product with no tare found is different: it counts as 0 and goes on.
    if (total < 0) {
        r.aviso = tr("ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as "
                     "embalagens cadastradas, embalagem individual e coletiva");
        return r;
    }
    e.valor_tara = total;
    e.tara_produto = total;
    e.tara_caixa = t ? t->pesoEmbalagem : 0;
    e.tara_embalagem = t ? t->embalagemIndividual + t->embalagemColetiva : 0;
    // Reset first, so that without an accepted product the trolley and hook weights of the
    // previous one don't linger.
    e.p_pesoCarretilha = 0;
    e.p_pesoGancheira = 0;
    if (Q_Produto) {
        const ConfirmacaoPesagem::TaraGancheira g = ConfirmacaoPesagem::TaraGancheiraProduto(*Q_Produto, taraCarretilhaParametros, taraGancheiraParametros);
        e.p_pesoCarretilha = g.carretilha;
        e.p_pesoGancheira = g.gancheira;
    }
    // The caller's tare includes trolley and hook, whereas valor_tara holds the packaging alone.
    // With 1.2 of packaging, 3.0 of trolley and 8.0 of hook, the result is 12.2 and valor_tara
    // stays 1.2.
    r.caixa = e.valor_tara + e.p_pesoCarretilha + e.p_pesoGancheira;
    return r;
}

void EstacaoPesagem::aoCodigoLido(const QString& codigo)
{
    // a label read while a piece is being recorded belongs to the next piece: it waits for the end
    // of the recording, as it did when the recording held the screen
    if (gravando_)
        codigosRetidos_ << codigo;
    else
        emit codigoLido(codigo);
}

void EstacaoPesagem::CancelaGravacao()
{
    if (!gravando_ || !sessao_)
        return;
    // Set before the cancel, so that when the recording fails GravaNaSessaoPropria can tell a
    // requested stop from another error. Nothing happens unless a recording is running on the
    // background session.
    gravacaoCancelada_ = true;
    sessao_->cancel();
}

// Records the piece without changing `estado`, which is left to Grava. When the station's
// connection has an open transaction, the recording runs there directly: labels are not held back,
// the slow warning is not started and CancelaGravacao has no effect.
ResultadoGravacao EstacaoPesagem::GravaNaSessaoPropria(const DadosGravacao& dados)
{
    // work pending on the station's connection is committed with the piece, on that connection
    if (Connection::named(kDataBase).inTransaction())
        return GravacaoPesagem::Grava(estado, dados, QString(kDataBase), entregaEtiquetas);
    BackgroundSession& sessao = this->sessao();
    gravando_ = true;
    // Cleared for each recording; a leftover cancellation would give a later, unrelated failure
    // the wrong message.
    gravacaoCancelada_ = false;
    // A local timer: leaving the method destroys it, so a recording that ends in time gives no
    // warning, and a slow one gives a single warning.
    QTimer aviso;
    aviso.setSingleShot(true);
    connect(&aviso, &QTimer::timeout, this, &EstacaoPesagem::gravacaoDemorada);
    aviso.start(kAvisoGravacaoLentaMs);
    // Its destructor runs on return and on exception alike, so a failed recording also releases
    // the held labels and the flag.
    struct Fim {
        EstacaoPesagem* e;
        ~Fim()
        {
            e->gravando_ = false;
            if (!e->codigosRetidos_.isEmpty())
                QTimer::singleShot(0, e, [estacao = e, codigos = std::exchange(e->codigosRetidos_, {})] {
                    // Emitted in reading order on a later turn of the event loop, after Grava has
                    // updated the state, so the codes meet the station ready for the next piece.
                    // The station is the timer's context, so nothing is emitted if it is gone by
                    // then.
                    for (const QString& c : codigos)
                        emit estacao->codigoLido(c);
                });
        }
    } fim{this};

    // the worker reads its own copies: the screen thread goes on while it runs
    const EstadoEstacao copia = estado;
    const QString conexao = sessao.connectionName();
    const auto antesDoCommit = entregaEtiquetas;
    ResultadoGravacao r;
    try {
        // The references to `r`, `copia` and `dados` hold because this call waits for the work to
        // finish before the locals go away.
        sessao.runAndWait([&r, &copia, &dados, conexao, antesDoCommit] {
            r = GravacaoPesagem::Grava(copia, dados, conexao, antesDoCommit);
        });
    } catch (const AppError&) {
        // Only a failure after a requested cancel is reworded; if the commit got through first, no
        // exception comes and the piece counts as recorded.
        if (gravacaoCancelada_)
            throw AppError(tr("Gravação cancelada: a peça não foi gravada."));
        throw;
    }
    return r;
}

// Confirms a piece from start to end. If the recording throws, or is refused, neither the state
// nor the armed weight changes.
ResultadoGravacao EstacaoPesagem::Grava(const DadosGravacao& dados)
{
    const ResultadoGravacao r = GravaNaSessaoPropria(dados);
    if (r.recusa)
        return r;
    // the state follows the commit before anything else can fail: the piece is part of the hook and
    // the same load is never armed again
    r.Aplica(estado);
    armada_ = false;
    if (dados.pecaNaGancheira)
        AdicionaPecaNaGancheira();
    // Sent last, so listeners find the state, the disarmed confirmation and the hook's reference
    // already up to date.
    emit pecaGravada(r);
    return r;
}
