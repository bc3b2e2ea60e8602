/*
 * Builds the label print requests of the weighing stations and hands the accepted ones to
 * TGeraEtiquetaTesteira::CriarEtq. A request is a PedidoEtiqueta holding either a refusal or a
 * filled TEtiqueta: the builders check the layout first, and Imprime prints or passes the refusal
 * back, so an empty result means the label was handed over. The reprint path looks up the user's
 * last lot, compares its age with the configured limit and then goes through the same builder. The
 * rest answers questions around the label: the user's rights, the piece balance of an order's
 * item, and whether piece control applies.
 */
#include "EtiquetasEstacao.h"

#include "FuncoesBanco.h"

namespace EtiquetasEstacao {

namespace {

// The user's newest stock lot of a piece weighed at a hook station on the line and day, unreversed.
const QString kSqlUltimaEtiqueta = QStringLiteral(
    "SELECT l.id_lote_entrada, coalesce(l.numero_caixa, '0') AS ultima_etiqueta, l.id_idioma, l.data_etiqueta,\n"
    "       localtimestamp(0) AS agora\n"
    "  FROM zelta_pcp.lote_entrada l\n"
    " WHERE l.id_lote_entrada = (\n"
    "   SELECT max(u.id_lote_entrada)\n"
    "     FROM zelta_pcp.lote_entrada u\n"
    "     JOIN zelta_ven.produto p ON p.sequencial_produto = u.sequencial_produto\n"
    "    WHERE u.producao = 1\n"
    "      AND u.usuario_criacao = :username\n"
    "      AND (CAST(:imprime_etiqueta AS integer) = 0 OR p.imprime_etiqueta_quarteio = 1)\n"
    "      AND EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
    "                   WHERE q.id_lote_entrada = u.id_lote_entrada\n"
    "                     AND q.origem = 'G' AND q.data_estorno IS NULL\n"
    "                     AND q.data_movimentacao >= :dia AND q.data_movimentacao < :dia_seguinte\n"
    "                     AND q.id_linha_producao = :id_linha_producao))");

// The smaller-cut station's: the user's highest label number of the order, over all days and lines.
const QString kSqlUltimaEtiquetaDaOrdem = QStringLiteral(
    "SELECT l.id_lote_entrada, coalesce(l.numero_caixa, '0') AS ultima_etiqueta, l.id_idioma, l.data_etiqueta,\n"
    "       localtimestamp(0) AS agora\n"
    "  FROM zelta_pcp.lote_entrada l\n"
    " WHERE l.id_lote_entrada = (\n"
    "   SELECT u.id_lote_entrada\n"
    "     FROM zelta_pcp.lote_entrada u\n"
    "    WHERE u.producao = 1\n"
    "      AND u.id_tabela_pcp = :id_tabela_pcp\n"
    "      AND u.usuario_criacao = :username\n"
    "      AND EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
    "                   WHERE q.id_lote_entrada = u.id_lote_entrada AND q.origem = 'C' AND q.data_estorno IS NULL)\n"
    "    ORDER BY coalesce(u.numero_caixa, '0') DESC, u.id_lote_entrada DESC\n"
    "    LIMIT 1)");

// PermiteSegundaVia reads this; a user without a row and a null flag both count as no permission.
const QString kSqlPermiteSegundaVia = QStringLiteral(
    "SELECT permite_impressao_2_via FROM zelta_rh.funcionario WHERE username = :usuario");


// What every station request has: print only, one label, no fixed statement, no screen controls.
TEtiqueta pedidoBase(const DestinoEtiquetas& destino, const QVariant& layout)
{
    // The common part must be complete before a builder adds its own fields, because the builders
    // assign this result over the whole label.
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.qtdEtiquetas = 1;
    e.portaImpressora = destino.portaImpressora;
    // The builders call verificaLayout before this, since a null layout would silently convert to
    // 0 here.
    e.idLayoutImpressao = layout.toDouble();
    // Remains on ordinary stock labels, pallet labels and last-label reprints; EtiquetaEstoque
    // replaces it with the real box number for a second copy.
    e.numeroCaixa = QStringLiteral("ISENTO");
    return e;
}

// The layout's checks: configured, then active. `entre` runs between the two; inativo holds %1 for
// the layout.
std::optional<MensagemEstacao> verificaLayout(const QVariant& layout, int ativo, const QString& semLayout, const QString& inativo,
                                              const std::function<void()>& entre = {})
{
    // Null and empty text both mean that no layout was configured. A stored 0 is not empty, so it
    // passes this test and goes on to the active flag.
    if (layout.isNull() || layout.toString().isEmpty())
        return MensagemEstacao::aviso(semLayout, 15);
    // An empty std::function tests false, which is how the pallet label skips this step. The step
    // runs before the active check, so an inactive layout still gets the scale buffers cleared,
    // while an unconfigured one does not.
    if (entre)
        entre();
    // Only 0 refuses. A null flag also lands here, because ParametrosEtiquetas::De converts it to
    // 0 with toInt.
    if (ativo == 0)
        return MensagemEstacao::aviso(inativo.arg(layout.toString()), 15);
    // No refusal: the caller may fill the label.
    return std::nullopt;
}


}  // namespace

// Copies the parameters out of a query that the caller has already opened; nothing here opens or
// moves it. The layouts stay QVariant so that verificaLayout can still tell a null from a number,
// while the flags and the limit become plain integers with null read as 0.
ParametrosEtiquetas ParametrosEtiquetas::De(Query& p)
{
    ParametrosEtiquetas r;
    r.layoutQuarteio = p.valueOf(QStringLiteral("layout_quarteio"));
    r.ativoQuarteio = p.valueOf(QStringLiteral("ativo_quarteio")).toInt();
    r.layoutGancheira = p.valueOf(QStringLiteral("layout_gancheira"));
    r.ativoGancheira = p.valueOf(QStringLiteral("ativo_gancheira")).toInt();
    // In seconds, as ImprimeSeRecente compares it. A null becomes 0, and then a label is reprinted
    // only within the very second of its date.
    r.limiteTempoEstorno = p.valueOf(QStringLiteral("limite_tempo_estorno_etiqueta")).toInt();
    return r;
}

// Request for the label of a stock lot that already exists. On a refusal the label part is left at
// its defaults, so recusa has to be tested before etiqueta is used. limpaBuffersBalanca may be
// empty; when given, it runs once the layout is known to be configured.
PedidoEtiqueta EtiquetaEstoque(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino, const QVariant& idIdioma,
                               const QVariant& idLoteEntrada, const std::optional<SegundaVia>& segundaVia,
                               const std::function<void()>& limpaBuffersBalanca)
{
    PedidoEtiqueta r;
    r.recusa = verificaLayout(parametros.layoutQuarteio, parametros.ativoQuarteio,
                              QCoreApplication::translate("EtiquetasEstacao", "É necessário configurar o Layout de Etiqueta do Quarteio "
                                                                              "no Cadastro de Parâmetros de Produção!!!"),
                              QCoreApplication::translate("EtiquetasEstacao", "O Layout (%1) encontra-se inativo! Por favor, verifique! "),
                              limpaBuffersBalanca);
    if (r.recusa)
        return r;
    // A reference into the result: what is written to e is what r returns. The assignment of
    // pedidoBase overwrites every field, so it has to come before the individual ones.
    TEtiqueta& e = r.etiqueta;
    e = pedidoBase(destino, parametros.layoutQuarteio);
    e.nomeTerminal = destino.nomeTerminal;
    e.idLoteEntrada = idLoteEntrada;
    e.idIdioma = idIdioma;
    e.idLinhaProducao = 0;
    e.codigoEmpresa = destino.codigoEmpresa;
    // A second copy carries the box number of the label it repeats, the mark that it is a copy and
    // the reason given. Without segundaVia the label keeps the base box text and no reason is set.
    if (segundaVia) {
        e.numeroCaixa = segundaVia->numeroCaixa;
        e.seta2ViaImpressa = true;
        e.idMotivoSegundaVia = segundaVia->idMotivo;
    }
    return r;
}

// Request for a pallet label, checked against the hook layout and not the quartering one. The
// company comes as its own argument instead of from destino, and no scale buffers are cleared on
// this path.
PedidoEtiqueta EtiquetaPallet(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino, const QVariant& codigoEmpresa,
                              double idPallet)
{
    PedidoEtiqueta r;
    r.recusa = verificaLayout(parametros.layoutGancheira, parametros.ativoGancheira,
                              QCoreApplication::translate("EtiquetasEstacao", "É necessário configurar o Layout de Etiqueta da Gancheira!!!"),
                              QCoreApplication::translate("EtiquetasEstacao", " O Layout (%1) encontra-se inativo! Por favor, verifique! "));
    if (r.recusa)
        return r;
    r.etiqueta = pedidoBase(destino, parametros.layoutGancheira);
    r.etiqueta.idPallet = idPallet;
    r.etiqueta.codigoEmpresa = codigoEmpresa;
    return r;
}

// Prints when the request was accepted and returns the refusal otherwise. Only layout refusals
// come back as a message; an exception thrown while printing goes through to the caller, and
// ImprimeSeRecente depends on that to build its own error text.
std::optional<MensagemEstacao> Imprime(const PedidoEtiqueta& pedido)
{
    if (!pedido.recusa)
        TGeraEtiquetaTesteira::CriarEtq(pedido.etiqueta);
    return pedido.recusa;
}

// Builds and prints in one step; the callback runs during the build, so the scale buffers are
// cleared before anything is printed.
std::optional<MensagemEstacao> Imprime_Etiquetas(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                 const QVariant& idIdioma, const QVariant& idLoteEntrada,
                                                 const std::optional<SegundaVia>& segundaVia,
                                                 const std::function<void()>& limpaBuffersBalanca)
{
    return Imprime(EtiquetaEstoque(parametros, destino, idIdioma, idLoteEntrada, segundaVia, limpaBuffersBalanca));
}

// EmpresaAtual is evaluated as an argument, so the current company is looked up even when the
// layout is then refused.
std::optional<MensagemEstacao> ImprimeEtiquetaPallet(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                     double idPallet, const QString& conexao)
{
    return Imprime(EtiquetaPallet(parametros, destino, EmpresaAtual(conexao), idPallet));
}

// Prints what a saved weighing owes, the pallet label before the piece label. The two are
// independent: a refused pallet layout is noted and the piece label is still tried, so the list
// can hold zero, one or two messages in that order. An exception from the first label, however,
// leaves the second unprinted.
QList<MensagemEstacao> ImprimeGravacao(const ResultadoGravacao& g, const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                       const std::function<void()>& limpaBuffersBalanca, const QString& conexao)
{
    QList<MensagemEstacao> recusas;
    if (g.etiquetaPalletDevida) {
        if (auto r = ImprimeEtiquetaPallet(parametros, destino, g.idPallet, conexao))
            recusas << *r;
    }
    if (g.imprimeEtiquetas) {
        // a lot without a language takes the layout's own
        const QVariant idioma = g.idIdioma != 0 ? QVariant(g.idIdioma) : QVariant();
        // The empty braces mean no second copy, so this label goes out with the base box text and
        // without a reason.
        if (auto r = Imprime_Etiquetas(parametros, destino, idioma, QVariant(g.idLoteEntrada), {}, limpaBuffersBalanca))
            recusas << *r;
    }
    return recusas;
}

namespace {
// Opens a query whose text and parameters are already set and reads its single row. Both
// last-label statements return the same column names, which this reader relies on; a column
// renamed in one must be renamed in the other.
std::optional<UltimaEtiqueta> LeUltimaEtiqueta(Query& q)
{
    q.open();
    // No matching lot is a normal outcome, reported to the operator by ImprimeSeRecente as a
    // missing label.
    if (q.isEmpty())
        return std::nullopt;
    UltimaEtiqueta u;
    u.idLoteEntrada = q.fieldByName(QStringLiteral("id_lote_entrada")).asInteger();
    u.numeroCaixa = q.fieldByName(QStringLiteral("ultima_etiqueta")).asString();
    // Read as a variant so that a null language reaches the label as null, as it does in
    // ImprimeGravacao, and not as 0.
    u.idIdioma = q.valueOf(QStringLiteral("id_idioma"));
    u.dataEtiqueta = q.fieldByName(QStringLiteral("data_etiqueta")).asDateTime();
    // The database's clock, read in the same statement as the label's date; it serves as the
    // present time when the caller passes none.
    u.agora = q.fieldByName(QStringLiteral("agora")).asDateTime();
    return u;
}

// The last label printed again when it is not older than the limit (see ImprimeUltimaEtiqueta).
std::optional<MensagemEstacao> ImprimeSeRecente(const std::optional<UltimaEtiqueta>& u, const ParametrosEtiquetas& parametros,
                                                const DestinoEtiquetas& destino, const QDateTime& agora,
                                                const std::function<void()>& limpaBuffersBalanca, bool* limpaLeitura)
{
    // Cleared before any return, so the caller reads true only after a printing error. The pointer
    // is optional, hence the test at each use.
    if (limpaLeitura)
        *limpaLeitura = false;
    if (!u)
        return MensagemEstacao::aviso(QCoreApplication::translate("EtiquetasEstacao", kEtiquetaInexistente), 24);
    // Age in whole seconds, from the caller's time when valid and else from the database's. With a
    // limit of 300, a label dated 10:00:00 is still printed at 10:05:00 (300) and refused at
    // 10:05:01 (301). A date ahead of the present time gives a negative age and passes.
    const qint64 idade = u->dataEtiqueta.secsTo(agora.isValid() ? agora : u->agora);
    if (idade > parametros.limiteTempoEstorno)
        return AvisoLimiteUltimaEtiqueta(parametros.limiteTempoEstorno, u->dataEtiqueta);
    // Covers the build as well as the printing, so a failure in the scale callback is reported
    // here too. A layout refusal is not an exception: it is returned normally and leaves
    // limpaLeitura false.
    try {
        PedidoEtiqueta pedido = EtiquetaEstoque(parametros, destino, u->idIdioma, QVariant(u->idLoteEntrada), {}, limpaBuffersBalanca);
        // what the last-label panel calls it
        pedido.etiqueta.descricaoEnvio = QCoreApplication::translate("EtiquetasEstacao", "Última etiqueta (reimpressão)");
        return Imprime(pedido);
    } catch (const std::exception&) {
        // Tells the station to clear its reading; the other outcomes leave the reading alone.
        if (limpaLeitura)
            *limpaLeitura = true;
        return MensagemEstacao::aviso(
            QCoreApplication::translate("EtiquetasEstacao", "Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!").arg(u->numeroCaixa),
            20);
    }
}
}  // namespace

// Finds the newest lot by the highest id_lote_entrada among the user's pieces on this line and
// day. The day is that of the piece's movement in quarteio, not the label's own date.
std::optional<UltimaEtiqueta> BuscaUltimaEtiqueta(const QString& usuario, bool soProdutosQueImprimem, const QDate& dia,
                                                  double idLinhaProducao, const QString& conexao)
{
    Query q(conexao);
    q.setSql(kSqlUltimaEtiqueta);
    q.paramByName(QStringLiteral("username")).setAsString(usuario);
    // 1 keeps only the products marked to print at quartering; 0 makes that condition true for
    // every product.
    q.paramByName(QStringLiteral("imprime_etiqueta")).setAsInteger(soProdutosQueImprimem ? 1 : 0);
    q.paramByName(QStringLiteral("dia")).setAsDate(dia);
    // Upper bound of a half-open range: for 10 March it takes movements from 10 March 00:00 up to,
    // but not including, 11 March 00:00, whatever their time of day.
    q.paramByName(QStringLiteral("dia_seguinte")).setAsDate(dia.addDays(1));
    q.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
    return LeUltimaEtiqueta(q);
}

// Here the last label is the one with the highest box number in the order, the higher lot id
// deciding between equals. No day or line restricts the search, so a label from an earlier day can
// be found; ImprimeSeRecente then judges its age.
std::optional<UltimaEtiqueta> BuscaUltimaEtiquetaDaOrdem(const QString& usuario, qint64 idTabelaPcp, const QString& conexao)
{
    Query q(conexao);
    q.setSql(kSqlUltimaEtiquetaDaOrdem);
    q.paramByName(QStringLiteral("username")).setAsString(usuario);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    return LeUltimaEtiqueta(q);
}

// Any non-empty permission type grants the right; which type it is makes no difference here. A
// null reads as empty text and denies it.
bool PermiteEstorno(Query& direitos) { return !direitos.valueOf(QStringLiteral("tipo_permissao_estorno")).toString().isEmpty(); }

// Returns nothing when the user has the right. The reprint functions do not consult it, so a
// caller that wants the right enforced asks here first.
std::optional<MensagemEstacao> RecusaDireitoUltimaEtiqueta(Query& direitos)
{
    if (PermiteEstorno(direitos))
        return std::nullopt;
    return MensagemEstacao::atencao(QCoreApplication::translate("EtiquetasEstacao",
                                                                "ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar "
                                                                "Permissões no cadastro de Parâmetros Módulo Produção -> Aba Permissões -> "
                                                                "Aba Estorno Produção."));
}

// The two-argument arg fills both places in one pass, so text put in for %1 is not searched again
// for markers. The Portuguese text is also the key of the translation lookup: changing it requires
// the same change in the translations. Hours are written from 00 to 23.
MensagemEstacao AvisoLimiteUltimaEtiqueta(int limiteSegundos, const QDateTime& dataEtiqueta)
{
    return MensagemEstacao::atencao(QCoreApplication::translate("EtiquetasEstacao",
                                                                "ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma "
                                                                "ultrapassou o limite de %1 segundos parametrizados. Data Produção "
                                                                "Etiqueta: %2!")
                                        .arg(QString::number(limiteSegundos), dataEtiqueta.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
}

// The search runs before ImprimeSeRecente is entered, hence outside its try block: a database
// error there reaches the caller as an exception and limpaLeitura is not written. An invalid agora
// makes the age count from the database's clock.
std::optional<MensagemEstacao> ImprimeUltimaEtiqueta(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                     const QString& usuario, bool soProdutosQueImprimem, const QDate& dia,
                                                     double idLinhaProducao, const QDateTime& agora, const QString& conexao,
                                                     const std::function<void()>& limpaBuffersBalanca, bool* limpaLeitura)
{
    return ImprimeSeRecente(BuscaUltimaEtiqueta(usuario, soProdutosQueImprimem, dia, idLinhaProducao, conexao), parametros, destino, agora,
                            limpaBuffersBalanca, limpaLeitura);
}

// Same age limit and error handling as ImprimeUltimaEtiqueta; only the search differs, by order
// instead of by day, line and product.
std::optional<MensagemEstacao> ImprimeUltimaEtiquetaDaOrdem(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                            const QString& usuario, qint64 idTabelaPcp, const QDateTime& agora,
                                                            const QString& conexao, const std::function<void()>& limpaBuffersBalanca,
                                                            bool* limpaLeitura)
{
    return ImprimeSeRecente(BuscaUltimaEtiquetaDaOrdem(usuario, idTabelaPcp, conexao), parametros, destino, agora, limpaBuffersBalanca,
                            limpaLeitura);
}

// The balance is heads times the item's factor, minus pieces already produced. Same-group products
// are converted through heads: with f = 2, 8 pieces of a product with factor 4 are 2 heads, so 4
// pieces. A missing factor counts as 1 and a factor of 0 leaves the quantity undivided.
// Composition takes the largest product total among the component groups, plus lots of products
// composed from this group. With 10 heads, f = 2, product 5, group 4 and composition 3, the
// remainder is 20 - 12 = 8. No row results when product code and item do not match.
QString SqlRastreabilidade()
{
    // i: the item with its order t and product pr; f: its factor; lotes: the order's lots with their
    // product's group and their own item's factor.
    return QStringLiteral(
        "WITH i AS (\n"
        "  SELECT it.id_item_tabela_pcp, it.id_tabela_pcp, it.id_ordem_venda, coalesce(it.fator_rastreabilidade_desossa, 1) AS f,\n"
        "         pr.sequencial_produto, pr.id_grupo, t.data_programacao, t.codigo_empresa\n"
        "    FROM zelta_pcp.item_tabela_pcp it\n"
        "    JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = it.id_tabela_pcp\n"
        "    JOIN zelta_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto\n"
        "   WHERE it.id_item_tabela_pcp = :ID_ITEM_TABELA_PCP AND pr.codigo_produto = :CODIGO_PRODUTO\n"
        "), lotes AS (\n"
        "  SELECT l.sequencial_produto, p.id_grupo, coalesce(l.quantidade, 0) AS quantidade,\n"
        "         coalesce(io.fator_rastreabilidade_desossa, 1) AS fator\n"
        "    FROM i\n"
        "    JOIN zelta_pcp.lote_entrada l ON l.id_tabela_pcp = i.id_tabela_pcp\n"
        "    JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        "    LEFT JOIN zelta_pcp.item_tabela_pcp io ON io.id_tabela_pcp = i.id_tabela_pcp AND io.sequencial_produto = l.sequencial_produto\n"
        "), contas AS (\n"
        "  SELECT i.f,\n"
        "    (SELECT coalesce(sum(quantidade), 0) FROM lotes WHERE sequencial_produto = i.sequencial_produto) AS produto,\n"
        "    round((SELECT coalesce(sum(CASE WHEN fator = 0 THEN quantidade ELSE quantidade / fator END), 0) FROM lotes\n"
        "            WHERE id_grupo = i.id_grupo AND sequencial_produto <> i.sequencial_produto) * i.f, 2) AS grupo,\n"
        "    (SELECT coalesce(max(soma), 0) FROM (SELECT sum(quantidade) AS soma FROM lotes\n"
        "       WHERE id_grupo IN (SELECT c.id_grupo FROM zelta_pcp.familia_composicao_produto c WHERE c.sequencial_produto = i.sequencial_produto)\n"
        "       GROUP BY sequencial_produto) s)\n"
        "    + (SELECT coalesce(sum(quantidade), 0) FROM lotes\n"
        "       WHERE sequencial_produto IN (SELECT c.sequencial_produto FROM zelta_pcp.familia_composicao_produto c WHERE c.id_grupo = i.id_grupo))\n"
        "      AS composicao,\n"
        "    (SELECT count(*) FROM zelta_pec.pesagem_desossa d\n"
        "       JOIN zelta_pcp.linha_producao ld ON ld.id_linha_producao = d.id_linha_producao AND ld.tipo_processo = 'D'\n"
        "      WHERE d.id_tabela_pcp = i.id_tabela_pcp)\n"
        // the hot-weighed carcasses of the order's slaughter day and company; a carcass's destination
        // is its final one, else its slaughter lot's (slaughter lines are not production lines here)
        "    + (SELECT count(*) FROM zelta_pec.registro_abate r\n"
        "       JOIN zelta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
        "       JOIN zelta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
        "       JOIN zelta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
        "       JOIN zelta_pec.destino_abate da ON da.id_destino_abate = coalesce(r.procedencia_final, la.id_destino_abate)\n"
        "      WHERE o.data_abate = i.data_programacao AND o.codigo_empresa = i.codigo_empresa\n"
        "        AND CASE WHEN i.id_ordem_venda IS NULL THEN da.mercado_interno = 1 AND da.tipo_destino = 'D'\n"
        "                 ELSE da.id_destino_abate = (SELECT ov.id_destino_abate FROM zelta_ven.ordem_venda ov\n"
        "                                              WHERE ov.id_ordem_venda = i.id_ordem_venda)\n"
        "                      AND ((da.modelo_rastreabilidade = 'N' AND da.classificacao IN ('EX', 'NR'))\n"
        "                           OR (da.modelo_rastreabilidade IN ('S', 'B') AND da.classificacao = 'EX')) END)\n"
        "      AS cabecas\n"
        "    FROM i\n"
        ")\n"
        "SELECT produto AS \"QUANTIDADE_PC_SAIDA_PRODUTO\", grupo AS \"QUANTIDADE_PC_SAIDA_GRUPO\",\n"
        "       composicao AS \"QUANTIDADE_PC_COMPOSICAO\", cabecas AS \"QUANTIDADE_CABECA_ENTRADA\",\n"
        "       round(cabecas * f, 2) AS \"QUANTIDADE_PC_ENTRADA_CONV\",\n"
        "       round(cabecas * f - (produto + grupo + composicao), 2) AS \"QUANTIDADE_PC_RESTANTE\"\n"
        "  FROM contas");
}

// Refreshes the balance in a query the caller owns and keeps. It is closed first, and on success
// left open on the new figures for the caller to read.
void AtualizaRastreabilidade(Query& q, qint64 codigoProduto, qint64 idItemTabelaPcp)
{
    q.close();
    // The text is set only on first use, so later refreshes just change the parameters. A query
    // arriving with its own text keeps it and must have these same two parameters.
    if (q.sqlText().isEmpty())
        q.setSql(SqlRastreabilidade());
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsInteger(codigoProduto);
    q.paramByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setAsInteger(idItemTabelaPcp);
    try {
        q.open();
    } catch (const std::exception&) {
        // A failed refresh raises nothing: the query is left closed, so the caller has no figures
        // to read rather than those of the previous item.
        q.close();
    }
}

// Decides by the slaughter destination: the sales order's when there is one, else the domestic
// one. The flag of the line has the last word and can only switch the control off, never on.
bool UtilizaControlePC(const QVariant& idOrdemVenda, bool linhaDesativaControle, const QString& conexao)
{
    Query q(conexao);
    if (idOrdemVenda.isNull() || !idOrdemVenda.isValid()) {
        // Without a sales order the domestic destination of type D is used, the same condition
        // SqlRastreabilidade applies to such orders. Ordering by id makes the choice repeatable
        // when several match.
        q.setSql(QStringLiteral("SELECT utiliza_controle_peca, data_producao_data_abate FROM zelta_pec.destino_abate\n"
                                " WHERE mercado_interno = 1 AND tipo_destino = 'D'\n"
                                " ORDER BY id_destino_abate LIMIT 1"));
    } else {
        q.setSql(QStringLiteral("SELECT d.utiliza_controle_peca, d.data_producao_data_abate\n"
                                "  FROM zelta_ven.ordem_venda ov JOIN zelta_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate\n"
                                " WHERE ov.id_ordem_venda = :id_ordem_venda"));
        q.paramByName(QStringLiteral("id_ordem_venda")).setValue(idOrdemVenda);
    }
    try {
        q.open();
    } catch (const std::exception&) {
        // A failed lookup counts as no piece control instead of stopping the station.
        return false;
    }
    // An order whose destination is not found gives no row, and so no control.
    return !q.isEmpty() && q.valueOf(QStringLiteral("utiliza_controle_peca")).toInt() == 1 && !linhaDesativaControle;
}

// Unlike UtilizaControlePC, this does not catch errors: a failed query reaches the caller as an
// exception, not as a denied permission.
bool PermiteSegundaVia(const QString& usuario, const QString& conexao)
{
    Query q(conexao);
    q.setSql(kSqlPermiteSegundaVia);
    q.paramByName(QStringLiteral("usuario")).setAsString(usuario);
    q.open();
    // The right exists only for a stored 1. The emptiness test comes first because the fields are
    // read only when there is a row.
    return !q.isEmpty() && !q.fieldByName(QStringLiteral("permite_impressao_2_via")).isNull()
           && q.fieldByName(QStringLiteral("permite_impressao_2_via")).asInteger() == 1;
}

}  // namespace EtiquetasEstacao
