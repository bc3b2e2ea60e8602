/*
 * Supplies the smaller-cut station with its order and product lookups, its checks on the typed
 * order and product, and the texts that refuse them. The lookups are returned as statements with
 * their parameters for the caller to run, while the checks run their own query and return a state,
 * a product or nothing. No state is kept between calls: the order, line and item identifiers
 * travel as arguments. ProdutoDaOrdem supplies the order item that PecasRestantes needs, and that
 * result in turn feeds RecusaRastreabilidade. The company's active-order check is delegated to
 * ConfirmacaoPesagem.
 */
#include "ConfirmacaoCorteMenor.h"

#include "EstacaoPesagem.h"
#include "EtiquetasEstacao.h"
#include "MarcadoresSql.h"

#include <QCoreApplication>

namespace ConfirmacaoCorteMenor {

namespace {

// The line's running orders: origin 'P', not cancelled, an open hour record in "A".
const QString kSqlPesquisaOrdens = QStringLiteral(
    "SELECT DISTINCT h.id_tabela_pcp AS %1, t.descricao AS %2, t.data_programacao AS %3\n"
    "  FROM zelta_pcp.historico_horas_tabela_pcp h\n"
    "  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp\n"
    " WHERE t.origem = 'P' AND h.situacao = 'A' AND t.id_linha_producao = :id_linha_producao\n"
    "   AND t.situacao <> 'C' AND h.data_fim IS NULL\n"
    " ORDER BY 1");

// The order typed in the box, on its line: whether one of its open hour records is in "A" (null when
// the order has none: not an order of the line).
const QString kSqlLeOrdem = QStringLiteral(
    "SELECT bool_or(h.situacao = 'A') AS ativa\n"
    "  FROM zelta_pcp.historico_horas_tabela_pcp h\n"
    "  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp\n"
    " WHERE t.origem = 'P' AND t.id_linha_producao = :id_linha_producao AND t.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND t.situacao <> 'C' AND h.data_fim IS NULL");

// Any product that is an item of the order and not moved by "S", with the item, the order's
// operation and the sale order (the order's own, else the item's). A product on two items of the
// order takes the first item.
const QString kSqlProduto = QStringLiteral(
    "SELECT p.sequencial_produto, p.codigo_produto, p.descricao, p.sexo, p.tipo_classificacao, p.utiliza_gancheira,\n"
    "       p.tara_gancheira, p.tara_carretilha, coalesce(p.dias_validade, 0) AS dias_validade,\n"
    "       coalesce(zelta_ven.peso_bruto_produto(p.sequencial_produto, p.peso_liquido), 0) AS peso_bruto,\n"
    "       p.imprime_etiqueta_quarteio, ip.id_item_tabela_pcp, t.operacao,\n"
    "       coalesce(t.id_ordem_venda, ip.id_ordem_venda) AS id_ordem_venda\n"
    "  FROM zelta_ven.produto p\n"
    "  JOIN zelta_pcp.item_tabela_pcp ip ON ip.sequencial_produto = p.sequencial_produto\n"
    "  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = ip.id_tabela_pcp\n"
    " WHERE coalesce(p.forma_movimentacao, 'X') <> 'S'\n"
    "   AND t.id_tabela_pcp = :id_tabela_pcp AND p.codigo_produto = :codigo_produto\n"
    " ORDER BY ip.id_item_tabela_pcp\n"
    " LIMIT 1");

// %1 and %2 receive the translated column titles as quoted aliases. ORDER BY 1 sorts by position,
// so the order does not depend on the language. DISTINCT lists a product once even when several
// items of the order have it.
const QString kSqlPesquisaProdutos = QStringLiteral(
    "SELECT DISTINCT p.codigo_produto AS %1, p.descricao AS %2\n"
    "  FROM zelta_ven.produto p\n"
    "  JOIN zelta_pcp.item_tabela_pcp ip ON ip.sequencial_produto = p.sequencial_produto\n"
    " WHERE coalesce(p.forma_movimentacao, 'X') <> 'S' AND ip.id_tabela_pcp = :id_tabela_pcp\n"
    " ORDER BY 1");

// The remaining pieces alone, out of the station's piece-traceability computation.
const QString& sqlPecasRestantes()
{
    // Built on the first call and kept, so the other module's statement is not needed during
    // static initialisation. The column is quoted because PostgreSQL would otherwise fold the name
    // to lower case and not find it.
    static const QString sql = QStringLiteral("SELECT r.\"QUANTIDADE_PC_RESTANTE\" FROM (\n") + EtiquetasEstacao::SqlRastreabilidade()
                               + QStringLiteral("\n) r");
    return sql;
}

// A lookup's column title in the operator's language, as the statement's alias.
QString Titulo(const char* texto)
{
    // As a quoted identifier the title can keep its spaces, capitals and accents, as in "Data
    // Programação".
    return IdentificadorEntreAspas(QCoreApplication::translate("ConfirmacaoCorteMenor", texto));
}

}  // namespace

LeituraEtiquetaCarcaca::PesquisaProduto PesquisaOrdens(qint64 idLinhaProducao)
{
    LeituraEtiquetaCarcaca::PesquisaProduto p;
    // The same translated text serves as p.ordem and as the alias of the first column. Both must
    // come from this one value, or the ordering name would not match a column of the result.
    p.ordem = QCoreApplication::translate("ConfirmacaoCorteMenor", "Ordem Produção");
    p.sql = kSqlPesquisaOrdens.arg(IdentificadorEntreAspas(p.ordem), Titulo(QT_TRANSLATE_NOOP("ConfirmacaoCorteMenor", "Descrição")),
                                   Titulo(QT_TRANSLATE_NOOP("ConfirmacaoCorteMenor", "Data Programação")));
    // The parameter name must be the one written after the colon in the statement. The same holds
    // for the product lookup further down.
    p.parametros.append({QStringLiteral("id_linha_producao"), idLinhaProducao});
    return p;
}

// One aggregate separates three cases. If one open record is in "A" and another is not, bool_or
// gives true and the order is Ativa. If none is in "A", it gives false and the order is Inativa.
// With no open record on this line it gives null, which is NaoLocalizada.
SituacaoOrdem LeOrdem(qint64 idTabelaPcp, qint64 idLinhaProducao)
{
    Query q;
    q.setSql(kSqlLeOrdem);
    q.paramByName(QStringLiteral("id_linha_producao")).setAsInteger(idLinhaProducao);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.open();
    const QVariant ativa = q.valueOf(QStringLiteral("ativa"));
    // An aggregate without GROUP BY returns one row even when nothing matched, so the null value
    // is what really tells that the order was not found.
    if (q.isEmpty() || ativa.isNull())
        return SituacaoOrdem::NaoLocalizada;
    return ativa.toBool() ? SituacaoOrdem::Ativa : SituacaoOrdem::Inativa;
}

// Takes the text of the box rather than a number, so the operator reads back exactly what was
// typed.
QString TextoOrdemInativa(const QString& textoDaCaixa)
{
    return QCoreApplication::translate("ConfirmacaoCorteMenor",
                                       "ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor verifique.")
        .arg(textoDaCaixa);
}

QString TextoOrdemNaoLocalizada(qint64 idLinhaProducao)
{
    return QCoreApplication::translate("ConfirmacaoCorteMenor",
                                       "ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor verifique.")
        .arg(idLinhaProducao);
}

// Fixes the origin at 'P' for the shared check. This one looks at the company, while LeOrdem looks
// at the production line.
bool OrdemAtiva(qint64 codigoEmpresa, qint64 idTabelaPcp)
{
    return ConfirmacaoPesagem::OrdemAtiva(codigoEmpresa, idTabelaPcp, QStringLiteral("P"));
}

// Unlike the product query in ConfirmacaoPesagem, this one asks for no piece type or cattle
// species, and it also fills the order item, the operation and the sale order.
std::optional<ConfirmacaoPesagem::Produto> ProdutoDaOrdem(qint64 codigoProduto, qint64 idTabelaPcp)
{
    Query q;
    q.setSql(kSqlProduto);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.paramByName(QStringLiteral("codigo_produto")).setAsInteger(codigoProduto);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const auto campo = [&q](const char* nome) { return q.fieldByName(QLatin1String(nome)); };
    ConfirmacaoPesagem::Produto p;
    p.sequencial = campo("sequencial_produto").asInteger();
    p.codigo = campo("codigo_produto").asInteger();
    p.descricao = campo("descricao").asString();
    p.sexo = campo("sexo").asString();
    p.tipoClassificacao = campo("tipo_classificacao").asString();
    p.utilizaGancheira = int(campo("utiliza_gancheira").asInteger());
    p.taraGancheira = campo("tara_gancheira").asFloat();
    p.taraCarretilha = campo("tara_carretilha").asFloat();
    p.diasValidade = int(campo("dias_validade").asInteger());
    p.pesoBruto = campo("peso_bruto").asFloat();
    // Only the value 1 turns the label on.
    p.imprimeEtiqueta = campo("imprime_etiqueta_quarteio").asInteger() == 1;
    p.idItemTabelaPcp = campo("id_item_tabela_pcp").asInteger();
    p.operacao = campo("operacao").asString();
    // Read as a QVariant so that a missing sale order stays null instead of turning into a number.
    // The statement has already chosen: an order with 700 and an item with 800 gives 700, an order
    // without one gives 800, and null remains only when neither has it.
    const QVariant ordemVenda = q.valueOf(QStringLiteral("id_ordem_venda"));
    p.idOrdemVenda = ordemVenda.isNull() ? QVariant() : QVariant(ordemVenda.toLongLong());
    return p;
}

// Built the same way as PesquisaOrdens, with the code column as the ordering name and the order's
// identifier bound.
LeituraEtiquetaCarcaca::PesquisaProduto PesquisaProdutos(qint64 idTabelaPcp)
{
    LeituraEtiquetaCarcaca::PesquisaProduto p;
    p.ordem = QCoreApplication::translate("ConfirmacaoCorteMenor", "Código");
    p.sql = kSqlPesquisaProdutos.arg(IdentificadorEntreAspas(p.ordem), Titulo(QT_TRANSLATE_NOOP("ConfirmacaoCorteMenor", "Descrição")));
    p.parametros.append({QStringLiteral("id_tabela_pcp"), idTabelaPcp});
    return p;
}

// Nothing is returned in three cases: the statement fails, it finds no row, or the remaining
// quantity is null. The caller cannot tell them apart, and none of them raises an error. A value
// of 0 is a real result and is returned as such.
std::optional<double> PecasRestantes(qint64 idItemTabelaPcp, qint64 codigoProduto)
{
    try {
        Query q;
        q.setSql(sqlPecasRestantes());
        // These parameters belong to the inner traceability statement, which is why they are
        // written in capitals, unlike the ones in this module's own statements.
        q.paramByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setAsInteger(idItemTabelaPcp);
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsInteger(codigoProduto);
        q.open();
        const QVariant restante = q.valueOf(QStringLiteral("QUANTIDADE_PC_RESTANTE"));
        if (q.isEmpty() || restante.isNull())
            return std::nullopt;
        return restante.toDouble();
    } catch (const std::exception&) {
        // Standard exceptions from any of the steps above, from building the statement to reading
        // the value, end here as "not computed".
        return std::nullopt;
    }
}

// Only restante decides: 1 lets the weighing through, while 0 and -2 refuse it. pecasProduzidas is
// not compared with it and only appears in the text. The caller must first deal with an empty
// result of PecasRestantes, since a plain number is expected here.
std::optional<MensagemEstacao> RecusaRastreabilidade(double pecasProduzidas, double restante)
{
    // Below zero refuses too: the pieces already exceed what the raw material allows.
    if (restante > 0)
        return std::nullopt;
    return MensagemEstacao::exibe(QCoreApplication::translate("ConfirmacaoCorteMenor",
                                                              "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (%1) "
                                                              "ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima "
                                                              "que Entrou na Produção!")
                                      .arg(EstacaoPesagem::FormataNumero(pecasProduzidas, 2), EstacaoPesagem::FormataNumero(restante, 2)),
                                  24);
}

}  // namespace ConfirmacaoCorteMenor
