/*
 * Holds the database checks behind confirming a weighing: the product of an order, its tares, the
 * active order, the weight limits, the warehouse, the pallet address, and the product's family and
 * sex. Each function runs its own statements and keeps nothing between calls. Lookups return a
 * value, or nothing when there is no row. The Valida functions and LimitesPeso::Recusa work the
 * other way round: nothing means accepted, and a MensagemEstacao is the refusal to show. Produto
 * links the steps, as it carries the tares, sex and identifier that later checks read.
 */
#include "ConfirmacaoPesagem.h"

#include "EstacaoPesagem.h"

#include <QCoreApplication>

namespace ConfirmacaoPesagem {

namespace {


// Short readers for the current row, so the functions below can name columns as plain literals.
double real(Query& q, const char* campo) { return q.fieldByName(QLatin1String(campo)).asFloat(); }
qint64 inteiro(Query& q, const char* campo) { return q.fieldByName(QLatin1String(campo)).asInteger(); }
QString texto(Query& q, const char* campo) { return q.fieldByName(QLatin1String(campo)).asString(); }

// The inner joins act as conditions: the product's material must be in a family of the given piece
// type, the product must be an item of the order, and it must have a parameter for the species.
// DISTINCT removes the repeats these joins can cause. The coalesce keeps products whose
// forma_movimentacao is null, because comparing null with 'S' would drop them.
const QString kSqlProduto = QStringLiteral(
    "SELECT DISTINCT P.sequencial_produto, P.codigo_produto, P.descricao, P.sexo, P.tipo_classificacao, P.utiliza_gancheira,\n"
    "       P.tara_gancheira, P.tara_carretilha, coalesce(P.dias_validade, 0) AS dias_validade,\n"
    "       coalesce(zelta_ven.peso_bruto_produto(P.sequencial_produto, P.peso_liquido), 0) AS peso_bruto,\n"
    "       P.imprime_etiqueta_quarteio\n"
    "  FROM zelta_ven.produto P\n"
    "  JOIN zelta_pcp.familia_materia_prima FP ON FP.codigo_material = P.codigo_material\n"
    "  JOIN zelta_pcp.familia F ON F.id_familia = FP.id_familia AND F.referencia_rastreabilidade = :tipo\n"
    "  JOIN zelta_pcp.item_tabela_pcp IP ON IP.sequencial_produto = P.sequencial_produto AND IP.id_tabela_pcp = :id_tabela_pcp\n"
    "  JOIN zelta_pcp.parametro_quarteio_especie PQ ON PQ.sequencial_produto = P.sequencial_produto AND PQ.id_especie_gado = :id_especie_gado\n"
    " WHERE coalesce(P.forma_movimentacao, 'X') <> 'S'\n"
    "   AND P.codigo_produto = :codigo_produto");

// tara_total calls the same function as the product query's peso_bruto, but with 0 where that one
// passes the net weight, and with quantities of pieces and boxes. The LEFT JOIN keeps a product
// without a packaging record, whose peso_embalagem is then 0.
const QString kSqlTara = QStringLiteral(
    "SELECT coalesce(P.embalagem_individual, 0) AS embalagem_individual, coalesce(P.embalagem_coletiva, 0) AS embalagem_coletiva,\n"
    "       zelta_ven.peso_bruto_produto(P.sequencial_produto, 0, :p_qtd_pc, :p_qtd_cx) AS tara_total,\n"
    "       coalesce(E.peso, 0) AS peso_embalagem\n"
    "  FROM zelta_ven.produto P\n"
    "  LEFT JOIN zelta_ven.embalagem E ON E.id_embalagem = P.id_embalagem\n"
    " WHERE P.codigo_produto = :p_codigo_produto");

// Only the existence of a row matters, hence the constant. Several open records of the same order
// give several rows, which changes nothing for the caller.
const QString kSqlOrdemAtiva = QStringLiteral(
    "SELECT 1\n"
    "  FROM zelta_pcp.historico_horas_tabela_pcp h, zelta_pcp.tabela_pcp t\n"
    " WHERE t.id_tabela_pcp = h.id_tabela_pcp AND t.origem = :origem AND h.situacao = 'A'\n"
    "   AND t.codigo_empresa = :codigo_empresa AND h.data_fim IS NULL AND h.id_tabela_pcp = :id_tabela_pcp");

// An inactive address gives no row, the same as an address that does not exist.
const QString kSqlAlmoxarifadoEndereco = QStringLiteral(
    "SELECT E.codigo_almoxarifado\n"
    "  FROM zelta_mat.almoxarifado A, zelta_mat.endereco_almoxarifado E\n"
    " WHERE A.codigo_almoxarifado = E.codigo_almoxarifado AND E.ativo = 1 AND E.id_endereco_almoxarifado = :id_endereco");

// Goes from the slaughter record through its lot to the cattle purchase order, and from that
// order's owner to the warehouse related to the owner. Orders of a tipo_abate other than 'T' give
// no row, so the address's own warehouse then stands.
const QString kSqlAlmoxarifadoProprietario = QStringLiteral(
    "SELECT a.codigo_almoxarifado\n"
    "  FROM zelta_pec.registro_abate r, zelta_pec.lote_abate l, zelta_pec.ordem_compra_gado o, zelta_mat.almoxarifado a\n"
    " WHERE r.id_lote_abate = l.id_lote_abate AND o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "   AND a.id_entidade_relacionada = o.id_entidade_proprietario AND o.tipo_abate = 'T'\n"
    "   AND r.id_registro_abate = :id_registro_abate");

// Brings both pairs of limits and the two switches that turn the check on in a single row. The
// join with parametro_lote is an inner one, so an item without a lot parameter gives no row and
// its weight is not checked.
const QString kSqlLimites = QStringLiteral(
    "SELECT I.id_parametro_lote, I.id_item_tabela_pcp, I.limite_minimo_peso AS pcp_peso_min, I.limite_maximo_peso AS pcp_peso_max,\n"
    "       P.limite_peso_minimo AS prd_peso_min, P.limite_peso_maximo AS prd_peso_max, L.valida_peso, C.versao_controle_estoque\n"
    "  FROM zelta_pcp.item_tabela_pcp I\n"
    "  JOIN zelta_ven.produto P ON P.sequencial_produto = I.sequencial_produto\n"
    "  JOIN zelta_pcp.parametro_lote L ON L.id_parametro_lote = I.id_parametro_lote\n"
    "  CROSS JOIN zelta.config_zelta C\n"
    " WHERE I.id_tabela_pcp = :id_tabela_pcp AND I.sequencial_produto = :sequencial_produto");

// The address and how many pallets are at it besides this one; %1 is the count (below).
const QString kSqlEndereco = QStringLiteral(
    "SELECT E.id_camara, E.descricao, E.busca || ' - ' || E.descricao AS endereco, E.alocado, E.tipo_endereco,\n"
    "       E.codigo_almoxarifado, coalesce(E.numero_posicoes, 0) AS numero_posicoes,\n"
    "       coalesce(E.modo_armazenagem, 'C') AS modo_armazenagem, coalesce(E.permite_misturar_produtos, 1) AS permite_misturar_produtos,\n"
    "       (SELECT count(*) FROM zelta_pcp.pallet pa\n"
    "         WHERE pa.id_endereco_almoxarifado = E.id_endereco_almoxarifado AND pa.id_pallet <> :id_pallet\n"
    "           AND %1) AS quantidade_enderecada\n"
    "  FROM zelta_mat.endereco_almoxarifado E\n"
    "  JOIN zelta_mat.almoxarifado A ON A.codigo_almoxarifado = E.codigo_almoxarifado\n"
    " WHERE E.ativo = 1 AND E.id_endereco_almoxarifado = :id_endereco");

// Hook station: allocated pallets holding an unreversed hook weighing of an order item.
const QString kContagemGancheira = QStringLiteral(
    "pa.data_alocacao IS NOT NULL\n"
    "           AND EXISTS (SELECT 1 FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    "                        WHERE le.id_pallet = pa.id_pallet AND q.origem = 'G' AND q.data_estorno IS NULL\n"
    "                          AND le.id_item_tabela_pcp IS NOT NULL)");

// Smaller-cut station: pallets waiting at the address, less those with a reversed weighing of form
// 'Q' there that has no lot any more.
const QString kContagemCorteMenor = QStringLiteral(
    "pa.data_alocacao IS NULL\n"
    "           AND NOT EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
    "                            WHERE q.id_pallet = pa.id_pallet AND q.id_endereco_almoxarifado = pa.id_endereco_almoxarifado\n"
    "                              AND q.forma_pesagem = 'Q' AND q.data_estorno IS NOT NULL AND q.id_lote_entrada IS NULL)");

// Puts one of the two counting conditions in place of %1. Both statements are built on the first
// call and then reused. They differ only in which pallets count as being at the address, so
// ValidaEndereco treats the result the same way for both stations.
const QString& sqlEndereco(ContagemEndereco contagem)
{
    static const QString gancheira = kSqlEndereco.arg(kContagemGancheira);
    static const QString corteMenor = kSqlEndereco.arg(kContagemCorteMenor);
    return contagem == ContagemEndereco::CorteMenor ? corteMenor : gancheira;
}

// Products of other pallets at the address (pieces in stock, of order items), with their pallet count.
const QString kSqlMistura = QStringLiteral(
    "SELECT pr.codigo_produto, pr.descricao, count(DISTINCT le.id_pallet) AS pallets\n"
    "  FROM zelta_pcp.pallet pa\n"
    "  JOIN zelta_pcp.lote_entrada le ON le.id_pallet = pa.id_pallet\n"
    "  JOIN zelta_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada\n"
    "  JOIN zelta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto\n"
    " WHERE pa.id_endereco_almoxarifado = :id_endereco AND pa.id_pallet <> :id_pallet\n"
    "   AND q.forma_pesagem = 'Q' AND q.data_estorno IS NULL\n"
    "   AND le.cancelado = 0 AND le.liberado = 0 AND le.expedido = 0 AND le.id_item_tabela_pcp IS NOT NULL\n"
    "   AND le.sequencial_produto <> :sequencial_produto\n"
    " GROUP BY pr.codigo_produto, pr.descricao\n"
    " ORDER BY pr.codigo_produto");

// Piece type 9 is looked up as family 2, and other types under their own number. ValidaFamiliaSexo
// names 2 and 9 alike in its message, so the two places must be changed together.
const QString kSqlFamilia = QStringLiteral(
    "SELECT m.*\n"
    "  FROM zelta_pcp.familia_materia_prima m\n"
    "  JOIN zelta_pcp.familia f ON f.id_familia = m.id_familia\n"
    "  JOIN zelta_ven.produto p ON p.codigo_material = m.codigo_material\n"
    " WHERE f.referencia_rastreabilidade = CASE WHEN :tipo_peca = 9 THEN 2 ELSE :tipo_peca END\n"
    "   AND p.sequencial_produto = :sequencial_produto");

// The record's own procedencia_final chooses the destination, and the lot's destination is used
// only when it is null.
const QString kSqlValidaSexo = QStringLiteral(
    "SELECT d.validar_sexo_carcaca_quarteio\n"
    "  FROM zelta_pec.registro_abate r\n"
    "  JOIN zelta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "  JOIN zelta_pec.destino_abate d ON d.id_destino_abate = coalesce(r.procedencia_final, la.id_destino_abate)\n"
    " WHERE r.id_registro_abate = :id_registro_abate");

}  // namespace

// All four arguments narrow the search, so an empty result does not tell which condition failed.
// idItemTabelaPcp, operacao and idOrdemVenda are not filled here, since the statement does not
// select them.
std::optional<Produto> ProdutoDaOrdem(qint64 codigoProduto, qint64 idTabelaPcp, int tipoPeca, qint64 idEspecie)
{
    Query q;
    q.setSql(kSqlProduto);
    q.paramByName(QStringLiteral("tipo")).setAsInteger(tipoPeca);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.paramByName(QStringLiteral("id_especie_gado")).setAsInteger(idEspecie);
    q.paramByName(QStringLiteral("codigo_produto")).setAsInteger(codigoProduto);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    Produto p;
    p.sequencial = inteiro(q, "sequencial_produto");
    p.codigo = inteiro(q, "codigo_produto");
    p.descricao = texto(q, "descricao");
    p.sexo = texto(q, "sexo");
    p.tipoClassificacao = texto(q, "tipo_classificacao");
    p.utilizaGancheira = int(inteiro(q, "utiliza_gancheira"));
    p.taraGancheira = real(q, "tara_gancheira");
    p.taraCarretilha = real(q, "tara_carretilha");
    p.diasValidade = int(inteiro(q, "dias_validade"));
    p.pesoBruto = real(q, "peso_bruto");
    p.imprimeEtiqueta = inteiro(q, "imprime_etiqueta_quarteio") == 1;
    return p;
}

// Nothing is returned only when the product code does not exist.
std::optional<Tara> TaraProduto(qint64 codigoProduto)
{
    Query q;
    q.setSql(kSqlTara);
    q.paramByName(QStringLiteral("p_codigo_produto")).setAsInteger(codigoProduto);
    // Asks for the tare of exactly one piece in one box.
    q.paramByName(QStringLiteral("p_qtd_pc")).setAsInteger(1);
    q.paramByName(QStringLiteral("p_qtd_cx")).setAsInteger(1);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Positional initialisation: the values must stay in the order of Tara's fields, which are all
    // numbers, so a swap would compile without notice.
    return Tara{real(q, "tara_total"), real(q, "embalagem_individual"), real(q, "embalagem_coletiva"), real(q, "peso_embalagem")};
}

// Works only on its arguments, without the database. The product's own tare wins when it is above
// zero, otherwise the station's parameter is used. For example, a product with 0 and a parameter
// of 3.2 gives 3.2, while a product with 4 gives 4.
TaraGancheira TaraGancheiraProduto(const Produto& produto, double taraCarretilhaParametros, double taraGancheiraParametros)
{
    TaraGancheira t;
    // Products of another classification get the untouched default TaraGancheira, whatever tares
    // they have registered.
    if (produto.tipoClassificacao != QLatin1String("CCO"))
        return t;
    t.carretilha = produto.taraCarretilha > 0 ? produto.taraCarretilha : taraCarretilhaParametros;
    // The hook tare depends on one more condition than the trolley tare: a product that does not
    // use the hook still gets its trolley tare.
    if (produto.utilizaGancheira == 1)
        t.gancheira = produto.taraGancheira > 0 ? produto.taraGancheira : taraGancheiraParametros;
    return t;
}

// The origin is a parameter because more than one station uses this check; the smaller-cut station
// passes 'P'. The order must have an hour record that is both open and in situation "A".
bool OrdemAtiva(qint64 codigoEmpresa, qint64 idTabelaPcp, const QString& origem)
{
    Query q;
    q.setSql(kSqlOrdemAtiva);
    q.paramByName(QStringLiteral("origem")).setAsString(origem);
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.open();
    return !q.isEmpty();
}

// The address is tested first, so one that is not available gives nothing even when the owner has
// a warehouse. Otherwise the owner's warehouse takes precedence: an address in warehouse 10 with
// an owner related to 45 gives 45.
std::optional<double> AlmoxarifadoDoEndereco(double idEndereco, qint64 idRegistroAbate)
{
    Query q;
    q.setSql(kSqlAlmoxarifadoEndereco);
    q.paramByName(QStringLiteral("id_endereco")).setAsFloat(idEndereco);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    double almox = real(q, "codigo_almoxarifado");
    Query dono;
    dono.setSql(kSqlAlmoxarifadoProprietario);
    dono.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    dono.open();
    if (!dono.isEmpty())
        almox = real(dono, "codigo_almoxarifado");
    return almox;
}

// The limits themselves are accepted: with 10 and 20, the weights 10 and 20 pass and 9.999 is
// refused. When valida is false, any weight passes and the limits are not looked at.
std::optional<MensagemEstacao> LimitesPeso::Recusa(double peso) const
{
    if (!valida || (peso >= minimo && peso <= maximo))
        return std::nullopt;
    return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoPesagem", "Peso Inválido!!\rO peso deve estar entre %1 Kg e %2 Kg.")
                                      .arg(EstacaoPesagem::FormataNumero(minimo, 3), EstacaoPesagem::FormataNumero(maximo, 3)),
                                  24);
}

// Returns a default LimitesPeso when the check does not apply, so the caller can call Recusa
// without testing anything first.
LimitesPeso LimitesPesoItem(qint64 idTabelaPcp, qint64 sequencialProduto)
{
    Query q;
    q.setSql(kSqlLimites);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.open();
    LimitesPeso l;
    // The check needs both switches: stock control version 2 in the configuration and valida_peso
    // equal to 1 in the item's lot parameter. The test for an empty result must come first, as the
    // other two read from the row.
    if (q.isEmpty() || inteiro(q, "versao_controle_estoque") != 2 || inteiro(q, "valida_peso") != 1)
        return l;
    // The minimum and the maximum are chosen separately, the order item's before the product's,
    // and only values above zero count. An item with 0 and 25 and a product with 8 and 30 give the
    // range 8 to 25. The result is 0 when neither has a value.
    const auto limite = [&q](const char* pcp, const char* prd) {
        const double a = real(q, pcp);
        const double b = real(q, prd);
        return a > 0 ? a : b > 0 ? b : 0.0;
    };
    l.valida = true;
    l.minimo = limite("pcp_peso_min", "prd_peso_min");
    l.maximo = limite("pcp_peso_max", "prd_peso_max");
    return l;
}

// The rules run from the address itself to its contents, and the first one broken gives the
// message. The pallet being placed is left out of the counts, so checking it again at an address
// it already occupies does not count it against itself. Nothing is written here: the result only
// describes the moment of the query.
std::optional<MensagemEstacao> ValidaEndereco(double idPallet, qint64 sequencialProduto, double idEndereco, ContagemEndereco contagem)
{
    Query q;
    q.setSql(sqlEndereco(contagem));
    q.paramByName(QStringLiteral("id_pallet")).setAsFloat(idPallet);
    q.paramByName(QStringLiteral("id_endereco")).setAsFloat(idEndereco);
    q.open();
    if (q.isEmpty())
        return MensagemEstacao::exibe(
            QCoreApplication::translate("ConfirmacaoPesagem", "Operação não permitida! Endereço não localizado ou não disponível!"), 15);
    const QString endereco = texto(q, "endereco");
    const QString tipo = texto(q, "tipo_endereco");
    const qint64 posicoes = inteiro(q, "numero_posicoes");
    const qint64 enderecadas = inteiro(q, "quantidade_enderecada");
    // Type "U" holds a single pallet, so one other counted pallet is enough to refuse.
    if (tipo == QLatin1String("U") && enderecadas >= 1)
        return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoPesagem",
                                                                  "Operação não permitida! O Endereço \"%1\" é do tipo Único e já existe um "
                                                                  "Pallet endereçado!")
                                          .arg(endereco),
                                      15);
    // Also for type "U", but based on the address's own flag. It catches an address marked as
    // allocated although the count above found no pallet there.
    if (inteiro(q, "alocado") == 1 && tipo == QLatin1String("U"))
        return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoPesagem", "Operação não permitida! Endereço já alocado!"), 15);
    // Type "C" is limited by its positions. With 5 positions, 4 counted pallets leave one place
    // and pass, while 5 leave none and are refused. A null number of positions was read as 0, so
    // such an address has no place to offer.
    if (tipo == QLatin1String("C") && posicoes - enderecadas < 1)
        return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoPesagem",
                                                                  "Operação não permitida! O Endereço \"%1\" é do tipo Coletivo com Capacidade "
                                                                  "para %2 Pallets, e já existem %3 Pallets endereçadas!")
                                          .arg(endereco, QString::number(posicoes), QString::number(enderecadas)),
                                      15);
    // This rule applies to every address type. The statement turns null into 1, so mixing is
    // forbidden only where 0 is registered.
    if (inteiro(q, "permite_misturar_produtos") == 0) {
        Query m;
        m.setSql(kSqlMistura);
        m.paramByName(QStringLiteral("id_endereco")).setAsFloat(idEndereco);
        m.paramByName(QStringLiteral("id_pallet")).setAsFloat(idPallet);
        m.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
        m.open();
        // A row here means that another pallet at the address holds a different product. The
        // message names only the first row, which is the lowest product code. The description is
        // put in last, so a % sign inside it cannot be taken for one of the other markers.
        if (!m.isEmpty())
            return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoPesagem",
                                                                      "Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, e "
                                                                      "não é permitido misturar Produtos! Por favor, verifique!")
                                              .arg(inteiro(m, "pallets"))
                                              .arg(inteiro(m, "codigo_produto"))
                                              .arg(texto(m, "descricao")),
                                          15);
    }
    return std::nullopt;
}

// Checks the family first and the sex second, so a product wrong in both respects is refused for
// its family. From produto it reads only the identifier and the sex.
std::optional<MensagemEstacao> ValidaFamiliaSexo(const Produto& produto, int tipoPeca, qint64 idRegistroAbate, const QString& sexoCarcaca)
{
    Query familia;
    familia.setSql(kSqlFamilia);
    familia.paramByName(QStringLiteral("tipo_peca")).setAsInteger(tipoPeca);
    familia.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(produto.sequencial);
    familia.open();
    // No row means that the product's material is not registered in the family of this piece type.
    // What follows only chooses the wording, because every path in this block refuses.
    if (familia.isEmpty()) {
        const char* parte = nullptr;
        // The names are only marked for translation here and are translated when the message is
        // put together, so parte must be set by every case that leaves the switch with break.
        switch (tipoPeca) {
        case 1:
            parte = QT_TRANSLATE_NOOP("ConfirmacaoPesagem", "Traseiro");
            break;
        case 2:
        case 9:
            //: the "ponta de agulha" (plate) piece
            parte = QT_TRANSLATE_NOOP("ConfirmacaoPesagem", "PA");
            break;
        case 3:
            parte = QT_TRANSLATE_NOOP("ConfirmacaoPesagem", "Dianteiro");
            break;
        default:
            // no family for this piece type: refused all the same
            return MensagemEstacao::aviso(QCoreApplication::translate("ConfirmacaoPesagem",
                                                                      "Produto não pertence a família da peça!. Verifique no Parâmetros de "
                                                                      "Rendimento!!"),
                                          13);
        }
        return MensagemEstacao::aviso(QCoreApplication::translate("ConfirmacaoPesagem",
                                                                  "Produto não pertence a família do %1!. Verifique no Parâmetros de Rendimento!!")
                                          .arg(QCoreApplication::translate("ConfirmacaoPesagem", parte)),
                                      13);
    }
    Query sexo;
    sexo.setSql(kSqlValidaSexo);
    sexo.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    sexo.open();
    // The sex rule is on unless the slaughter destination turns it off: a record without a
    // destination row counts as on, and a row counts as on only with the value 1.
    const bool regra = sexo.isEmpty() || sexo.fieldByName(QStringLiteral("validar_sexo_carcaca_quarteio")).asInteger() == 1;
    // An empty carcass sex cannot be compared, so the product passes. Otherwise the two texts must
    // be identical.
    if (regra && !sexoCarcaca.isEmpty() && sexoCarcaca != produto.sexo)
        return MensagemEstacao::aviso(
            QCoreApplication::translate("ConfirmacaoPesagem", "O Sexo do produto informado não confere com o sexo da carcaça!"), 15);
    return std::nullopt;
}

}  // namespace ConfirmacaoPesagem
