/*
 * Decides whether a carcass label may be weighed for the product and production order chosen at
 * the station. ValidaEtiquetaCarcaca checks conference, order, raw material, species and sex and
 * returns at the first refusal. LerEtiqueta decodes the label, loads its carcass and gathers
 * messages, going on after some refusals so that several can be shown. Both write to the shared
 * estado_, where erro marks a refusal and Pesando the running weighing; LerEtiqueta clears erro
 * when it starts, ValidaEtiquetaCarcaca does not. The statements only read from the database.
 */
#include "LeituraEtiquetaCarcaca.h"

#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "MarcadoresSql.h"

using namespace EtiquetaCarcaca;

namespace {

MensagemEstacao avisoLinhas(const Aviso& a)
{
    return {MensagemEstacao::Forma::AvisoLinhas, a.texto, a.tamanhoPainel, a.tamanhoTexto, false};
}

// True when the product has rows in the table and none of them has the value in the column.
bool produtoNaoPermite(const QString& tabela, const QString& coluna, qint64 sequencialProduto, qint64 valor)
{
    Query q;
    // The CASE has no ELSE, so a row with another value gives null and the second count skips it.
    // Three rows with one match give 3 and 1, which permits; 3 and 0 refuses; 0 and 0 means the
    // product is not restricted. Table and column are pasted because identifiers cannot be bound,
    // so callers must pass fixed names.
    q.setSql(QStringLiteral("SELECT count(*) AS total, count(CASE WHEN %2 = :valor THEN 1 END) AS permitidos "
                            "FROM %1 WHERE sequencial_produto = :sequencial_produto")
                 .arg(tabela, coluna));
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.paramByName(QStringLiteral("valor")).setAsInteger(valor);
    q.open();
    return q.fieldByName(QStringLiteral("total")).asInteger() > 0 && q.fieldByName(QStringLiteral("permitidos")).asInteger() == 0;
}

// The order product P's piece type is among the bound list :tipos ("2, 4, 6"); a null list allows any.
// The types come from a fixed table and are bound, never pasted into the statement.
constexpr auto kTipoPecaPermitido =
    "(CAST(:tipos AS varchar) IS NULL OR position(concat(',', P.TIPO_PECA, ',') IN concat(',', replace(CAST(:tipos AS varchar), ' ', ''), ',')) > 0)";

// The product P belongs to a group of the family :id_familia that is a raw-material group of the side
// product :sequencial_produto_carcaca, whose material is of that family.
constexpr auto kProdutoDeGrupoMateriaPrima =
    "P.CODIGO_PRODUTO IN (SELECT pr.codigo_produto\n"
    "                       FROM zelta_ven.produto pr\n"
    "                       JOIN zelta_pcp.grupo g ON g.id_grupo = pr.id_grupo\n"
    "                       JOIN zelta_pcp.grupo_materia_prima gm ON gm.id_grupo = g.id_grupo\n"
    "                       JOIN zelta_ven.produto mp ON mp.sequencial_produto = gm.sequencial_produto\n"
    "                       JOIN zelta_pcp.familia_materia_prima fmp ON fmp.codigo_material = mp.codigo_material AND fmp.id_familia = g.id_familia\n"
    "                      WHERE g.id_familia = :id_familia AND gm.sequencial_produto = :sequencial_produto_carcaca)";

// The :tipos value for a label's piece type: a type without permitted types allows none.
QString tiposPermitidos(int tipoPeca)
{
    // The list is searched with a comma on both sides of the type: "2, 4, 6" becomes ",2,4,6," and
    // type 4 is sought as ",4,", so 14 cannot pass for 4. The dash stands for an empty list
    // because a null would permit any type, and no numeric type matches ",-,".
    const QString tipos = TiposPecaPermitidos(tipoPeca);
    return tipos.isEmpty() ? QStringLiteral("-") : tipos;
}

// Reads the downgrade reasons the product accepts, from one table when the mode is 1 and from
// another otherwise; the join drops those missing from the reason table. LerEtiqueta reads an
// empty list in two ways: in mode 0 it restricts nothing, in mode 1 it permits no reason.
QStringList siglasPermitidas(int utilizaBloqueioMotivo, qint64 sequencialProduto)
{
    Query q;
    if (utilizaBloqueioMotivo == 1)
        q.setSql(QStringLiteral("SELECT m.sigla, m.descricao FROM zelta_pec.motivo_desclass_quarteio p, zelta_pec.motivo_desclassificacao m\n"
                                "WHERE p.sigla_motivo_desclassificacao = m.sigla AND p.sequencial_produto = :sequencial_produto"));
    else
        q.setSql(QStringLiteral("SELECT p.sigla, m.descricao FROM zelta_pcp.parametro_quarteio_motivo p, zelta_pec.motivo_desclassificacao m\n"
                                "WHERE p.sigla = m.sigla AND p.sequencial_produto = :sequencial_produto"));
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.open();
    QStringList siglas;
    for (q.first(); !q.eof(); q.next())
        siglas << q.fieldByName(QStringLiteral("sigla")).asString();
    return siglas;
}

}  // namespace

// Zero stands both for an item that is not configured and for one configured with zero digits; a
// caller that must tell them apart has to use ItemParametro.
int LeituraEtiquetaCarcaca::LocalizaParametros(const QString& colunaRelacionada, double campoChave)
{
    const std::optional<ItemCodigoBarras> item = ItemParametro(colunaRelacionada, campoChave);
    return item ? item->qtdDigitos : 0;
}

// Finds where a field sits within a barcode. The calls here pass the length of the code as
// campoChave, so codes of different lengths can have different layouts. When several items fit,
// the one with the lowest id wins, since only the first row is read.
std::optional<LeituraEtiquetaCarcaca::ItemCodigoBarras> LeituraEtiquetaCarcaca::ItemParametro(const QString& colunaRelacionada,
                                                                                              double campoChave)
{
    Query q;
    q.setSql(QStringLiteral("SELECT i.*, p.campo_chave FROM zelta_pcp.item_parametro_codigo_barras i, zelta_pcp.parametro_codigo_barras p\n"
                            "WHERE i.id_parametro_codigo_barras = p.id_parametro_codigo_barras AND p.campo_chave = :campo_chave\n"
                            "  AND i.coluna_relacionada = coalesce(nullif(:coluna_relacionada, ''), i.coluna_relacionada)\n"
                            "ORDER BY i.id_item_parametro_codigo_barras"));
    q.paramByName(QStringLiteral("campo_chave")).setAsFloat(campoChave);
    q.paramByName(QStringLiteral("coluna_relacionada")).setAsString(colunaRelacionada);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return ItemCodigoBarras{int(q.fieldByName(QStringLiteral("POSICAO")).asInteger()), int(q.fieldByName(QStringLiteral("QTD_DIGITOS")).asInteger())};
}

std::optional<LeituraEtiquetaCarcaca::NumeroCaixaLido> LeituraEtiquetaCarcaca::NumeroCaixaDoCodigo(const QString& codigo,
                                                                                                  const QVariant& codigoEmpresa)
{
    const QString texto = codigo.trimmed();
    const std::optional<ItemCodigoBarras> numero = ItemParametro(QStringLiteral("NUMERO_CAIXA"), double(texto.size()));
    // Positions are counted from one, so a position or a digit count below one cannot locate the
    // number and is treated like a missing item.
    if (!numero || numero->posicao < 1 || numero->qtdDigitos < 1)
        return std::nullopt;
    int digitos = numero->qtdDigitos;
    if (BuscaValor(QStringLiteral("zelta_pcp.parametro_numero_etiqueta"), QStringLiteral("imprime_empresa"), QStringLiteral("codigo_empresa"),
                   codigoEmpresa)
            .toInt()
        == 1) {
        // A company that prints its code on the label has a wider number: the digits of the
        // factory item are added to those of the box. Without such an item, or with a negative
        // count, the width stays as it was.
        if (const std::optional<ItemCodigoBarras> fabrica = ItemParametro(QStringLiteral("CODIGO_FABRICA"), double(texto.size())))
            digitos += qMax(fabrica->qtdDigitos, 0);
    }
    // mid counts from zero, hence the minus one: position 3 with 8 digits and 2 more for the
    // factory takes 10 characters from index 2. If the code ends sooner, the text is shorter than
    // the width returned beside it.
    return NumeroCaixaLido{texto.mid(numero->posicao - 1, digitos), digitos};
}

// Rule 2 looks at the side's latest chamber opening, rule 1 at its latest conference weighing, and
// another value checks nothing. In both a conference row in situation 'L' is what releases the
// side. No value returned means that the reading may go on.
std::optional<Aviso> LeituraEtiquetaCarcaca::VerificaPesagemConferencia(int regra, qint64 idRegistroAbate, int banda,
                                                                      qint64 codigoEmpresa)
{
    Query q;
    if (regra == 2) {
        // A conference weighing without side stands for the side being read.
        q.setSql(QStringLiteral(
            "SELECT r.sequencia_abate\n"
            "FROM zelta_pec.historico_abertura_camara_item hi\n"
            "JOIN zelta_pec.registro_abate r ON r.id_registro_abate = hi.id_registro_abate\n"
            "WHERE hi.id_historico_abertura_camara = (SELECT max(i.id_historico_abertura_camara)\n"
            "                                         FROM zelta_pec.historico_abertura_camara_item i\n"
            "                                         WHERE i.id_registro_abate = :id_registro_abate AND i.banda = :banda)\n"
            "  AND r.codigo_empresa = :codigo_empresa AND hi.conferir_pesagem = 1\n"
            "  AND NOT EXISTS (SELECT 1 FROM zelta_pec.carcaca_pesagem_conferencia c\n"
            "                  WHERE c.id_registro_abate = hi.id_registro_abate AND c.situacao = 'L'\n"
            "                    AND coalesce(c.banda, :banda) = hi.banda)\n"
            "ORDER BY r.sequencia_abate"));
        q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    } else if (regra == 1) {
        // Only the newest conference row is fetched, but liberadas counts over all the rows of the
        // side, so an older release still accepts it when the newest row has none. Side 1 takes
        // its hot weight from peso1 and another side from peso2; a conference without side again
        // counts for the side read.
        q.setSql(QStringLiteral(
            "SELECT c.peso_conferencia, CASE WHEN :banda = 1 THEN cp.peso1 ELSE cp.peso2 END AS peso_quente,\n"
            "       (SELECT count(*) FROM zelta_pec.carcaca_pesagem_conferencia l\n"
            "        WHERE l.id_registro_abate = c.id_registro_abate AND l.situacao = 'L'\n"
            "          AND coalesce(l.banda, :banda) = :banda) AS liberadas\n"
            "FROM zelta_pec.carcaca_pesagem_conferencia c\n"
            "JOIN zelta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
            "WHERE c.id_registro_abate = :id_registro_abate AND coalesce(c.banda, :banda) = :banda\n"
            "ORDER BY c.data_conferencia DESC, c.id_carcaca_pesagem_conferencia DESC\n"
            "LIMIT 1"));
    } else {
        return std::nullopt;
    }
    q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    q.paramByName(QStringLiteral("banda")).setAsInteger(banda);
    q.open();
    if (regra == 2) {
        QStringList sequencias;
        for (q.first(); !q.eof(); q.next())
            sequencias << q.fieldByName(QStringLiteral("sequencia_abate")).asString();
        // The notice gets at most 100 characters of the list. With sequences of five digits,
        // sixteen fit whole with their commas (96 characters), followed by four digits of the
        // seventeenth.
        const QString texto = sequencias.join(QLatin1Char(',')).left(100);
        return texto.isEmpty() ? std::nullopt : std::optional<Aviso>(AvisoCamara(texto));
    }
    // Under rule 1 the absence of rows is itself a refusal, whereas under rule 2 it means that
    // nothing is pending.
    if (q.isEmpty())
        return AvisoSemConferencia();
    // The missing release is what decides here; the two weights are not compared, they only fill
    // in the notice.
    if (q.fieldByName(QStringLiteral("liberadas")).asInteger() == 0)
        return AvisoFrioMaiorQueQuente(q.fieldByName(QStringLiteral("peso_conferencia")).asFloat(),
                                       q.fieldByName(QStringLiteral("peso_quente")).asFloat());
    return std::nullopt;
}

QString LeituraEtiquetaCarcaca::DescricaoTipo(int tipo)
{
    // The default takes in every number other than 1 and 2, so a type unknown to this switch is
    // described like a forequarter and never comes out blank.
    switch (tipo) {
    case 1: return tr("Traseiro");
    case 2: return tr("Ponta de Agulha");
    default: return tr("Dianteiro");
    }
}

// Loads the carcass data for one side and piece type. The weighing is an inner join, so an
// unweighed carcass gives no value. The same happens when only the other side has a product: with
// one on side 1 alone and side 2 read, the first select needs both empty, the second needs side 1
// and the third finds no product to join.
std::optional<DadosEtiqueta> LeituraEtiquetaCarcaca::AbreDadosEtiqueta(qint64 idRegistroAbate, int banda, int tipo)
{
    // One select per case: a carcass without side products shows the species' product; a
    // carcass with them shows the product of the side read.
    const QString comum = QStringLiteral(
        "SELECT R.DATA_ABATE, R.ID_ESPECIE, E.DESCRICAO AS DESCRICAO_ESPECIE, R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE,\n"
        "       CAST(:BANDA AS integer) AS BANDA,\n"
        "       E.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, %1,\n"
        "       CAST(:TIPO AS integer) AS TIPO, E.SEXO, R.ID_REGISTRO_ABATE\n"
        "FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
        "%2\n"
        "WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND %3\n");
    // Builds the select of one side. The condition on the bound side leaves the other select
    // without rows. The column name is filled into each fragment before it goes into the common
    // text, because the outer arg does not look for markers inside the texts it inserts. The name
    // is a literal, never input.
    const auto lado = [&](const char* coluna, int numero) {
        return comum.arg(QStringLiteral("substr(concat(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO), 1, 80) AS DESCRICAO_PRODUTO_ESTOQUE, "
                                        "CP.%1 AS SEQUENCIAL_PRODUTO_CARCACA, concat_ws(' - ', G.CODIGO_GRUPO, G.DESCRICAO) AS DESCRICAO_GRUPO")
                             .arg(QLatin1String(coluna)),
                         QStringLiteral("JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CP.%1\n"
                                        "LEFT JOIN ZELTA_PCP.GRUPO G ON G.ID_GRUPO = P.ID_GRUPO")
                             .arg(QLatin1String(coluna)),
                         QStringLiteral("CAST(:BANDA AS integer) = %1").arg(numero));
    };
    Query q;
    // The three selects cannot overlap: the first needs both side products null, the others join
    // on one that is not null and on different sides. UNION ALL matches columns by position, so a
    // column added to one fragment needs its counterpart, in the same place, in the others.
    q.setSql(comum.arg(QStringLiteral("'' AS DESCRICAO_PRODUTO_ESTOQUE, 0 AS SEQUENCIAL_PRODUTO_CARCACA, '' AS DESCRICAO_GRUPO"),
                       QStringLiteral("LEFT JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"),
                       QStringLiteral("CP.SEQUENCIAL_PRODUTO_CARCACA_1 IS NULL AND CP.SEQUENCIAL_PRODUTO_CARCACA_2 IS NULL"))
             + QStringLiteral("UNION ALL\n") + lado("SEQUENCIAL_PRODUTO_CARCACA_1", 1)
             + QStringLiteral("UNION ALL\n") + lado("SEQUENCIAL_PRODUTO_CARCACA_2", 2));
    q.paramByName(QStringLiteral("ID_REGISTRO_ABATE")).setAsInteger(idRegistroAbate);
    q.paramByName(QStringLiteral("BANDA")).setAsInteger(banda);
    q.paramByName(QStringLiteral("TIPO")).setAsInteger(tipo);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const auto texto = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    const auto numero = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asInteger(); };
    DadosEtiqueta d;
    d.DATA_ABATE = q.fieldByName(QStringLiteral("DATA_ABATE")).asDateTime().date();
    d.ID_ESPECIE = numero("ID_ESPECIE");
    d.DESCRICAO_ESPECIE = texto("DESCRICAO_ESPECIE");
    d.ID_LOTE_ABATE = numero("ID_LOTE_ABATE");
    d.SEQUENCIA_ABATE = numero("SEQUENCIA_ABATE");
    // The side and, further down, the type are the bound arguments coming back through the select;
    // they are not read from the carcass record.
    d.BANDA = int(numero("BANDA"));
    d.DESCRICAO_TIPO = DescricaoTipo(tipo);
    // This remains the species' product in all three selects, while the code and description
    // beside it belong to the side's product when there is one. VerificaOrdem searches the order
    // by this field, so the two must not be exchanged.
    d.SEQUENCIAL_PRODUTO = numero("SEQUENCIAL_PRODUTO");
    d.CODIGO_PRODUTO = numero("CODIGO_PRODUTO");
    d.DESCRICAO_PRODUTO = texto("DESCRICAO_PRODUTO");
    d.DESCRICAO_PRODUTO_ESTOQUE = texto("DESCRICAO_PRODUTO_ESTOQUE");
    d.SEQUENCIAL_PRODUTO_CARCACA = numero("SEQUENCIAL_PRODUTO_CARCACA");
    d.DESCRICAO_GRUPO = texto("DESCRICAO_GRUPO");
    d.TIPO = int(numero("TIPO"));
    d.SEXO = texto("SEXO");
    d.ID_REGISTRO_ABATE = numero("ID_REGISTRO_ABATE");
    return d;
}

// Asks three things in turn and returns the first refusal: whether the order is for the label's
// species product, whether its slaughter date agrees, and whether the station's product is an item
// of it.
std::optional<Aviso> LeituraEtiquetaCarcaca::VerificaOrdem(const DadosEtiqueta& dados, qint64 idTabelaPcp,
                                                         qint64 sequencialProduto, const QString& descricaoProduto)
{
    const QString ordem = QString::number(idTabelaPcp);
    Query op;
    op.setSql(QStringLiteral("SELECT op.data_abate FROM zelta_pcp.ordem_producao op\n"
                             "WHERE op.sequencial_produto = :sequencial_produto AND op.id_tabela_pcp = :id_tabela_pcp"));
    op.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(dados.SEQUENCIAL_PRODUTO);
    op.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    op.open();
    if (op.isEmpty())
        return AvisoMateriaPrimaForaOrdem(dados.DESCRICAO_PRODUTO, ordem);
    const Field dataOrdem = op.fieldByName(QStringLiteral("data_abate"));
    // An order without a slaughter date accepts carcasses of any day. With one, only the calendar
    // day counts, as the time is dropped before comparing.
    if (!dataOrdem.isNull() && dataOrdem.asDateTime().date() != dados.DATA_ABATE)
        return AvisoDataAbateForaOrdem(dados.DATA_ABATE.toString(DataText::shortDateFormat()), ordem, dados.DESCRICAO_PRODUTO);
    // Zero means that no product has been chosen yet, so there is no item to look for and the
    // order checks end here.
    if (sequencialProduto == 0)
        return std::nullopt;
    Query item;
    item.setSql(QStringLiteral("SELECT 1 FROM ZELTA_PCP.ITEM_TABELA_PCP\n"
                               "WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ID_TABELA_PCP = :id_tabela_pcp"));
    item.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    item.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    item.open();
    if (item.isEmpty())
        return AvisoProdutoForaOrdem(descricaoProduto, ordem);
    return std::nullopt;
}

QList<qint64> LeituraEtiquetaCarcaca::ProdutosMateriaPrima(qint64 sequencialProdutoCarcaca, qint64 idFamilia, qint64 idTabelaPcp,
                                                          qint64 codigoProduto, int tipoPeca)
{
    Query q;
    // DISTINCT matters to the caller: an order may list the same product in several items, and
    // ValidaEtiquetaCarcaca takes a list of size one to mean a single possible product.
    q.setSql(QStringLiteral("SELECT DISTINCT P.CODIGO_PRODUTO\n"
                            "FROM ZELTA_PCP.ITEM_TABELA_PCP IP\n"
                            "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                            "WHERE IP.ID_TABELA_PCP = :id_tabela_pcp\n"
                            "  AND P.CODIGO_PRODUTO = coalesce(:codigo_produto, P.CODIGO_PRODUTO)\n"
                            "  AND ")
             + QLatin1String(kTipoPecaPermitido) + QStringLiteral("\n  AND ") + QLatin1String(kProdutoDeGrupoMateriaPrima)
             + QStringLiteral("\nORDER BY P.CODIGO_PRODUTO"));
    q.paramByName(QStringLiteral("id_familia")).setAsInteger(idFamilia);
    q.paramByName(QStringLiteral("sequencial_produto_carcaca")).setAsInteger(sequencialProdutoCarcaca);
    // A null code makes coalesce compare the column with itself, which keeps every product;
    // binding the zero instead would look for a product with code 0 and narrow the list to it.
    if (codigoProduto != 0)
        q.paramByName(QStringLiteral("codigo_produto")).setAsInteger(codigoProduto);
    else
        q.paramByName(QStringLiteral("codigo_produto")).setValue(QVariant());
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    // Type zero is bound as null and lifts the filter, whereas a type for which nothing is
    // permitted is bound as a dash and leaves no product. The two cases must stay apart.
    q.paramByName(QStringLiteral("tipos")).setValue(tipoPeca != 0 ? QVariant(tiposPermitidos(tipoPeca)) : QVariant());
    q.open();
    QList<qint64> codigos;
    for (q.first(); !q.eof(); q.next())
        codigos << q.fieldByName(QStringLiteral("codigo_produto")).asInteger();
    return codigos;
}

// Only composes the search; running it is up to the caller, who must bind every entry of
// parametros. Each optional condition is appended together with its parameters, so the statement
// never names one that is absent from the list.
LeituraEtiquetaCarcaca::PesquisaProduto LeituraEtiquetaCarcaca::PesquisaProdutos(qint64 idTabelaPcp, const QString& etiqueta,
                                                                                qint64 sequencialProdutoCarcaca, qint64 idFamilia)
{
    PesquisaProduto p;
    p.ordem = tr("Código");
    // The column titles are translated texts used as aliases, so they are quoted as identifiers;
    // the ordering title is kept in ordem because it has to be the same text as the alias.
    p.sql = QStringLiteral("SELECT DISTINCT P.CODIGO_PRODUTO %1, P.DESCRICAO %2\n"
                           "  FROM ZELTA_PCP.ITEM_TABELA_PCP IP\n"
                           "  LEFT JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                           " WHERE IP.ID_TABELA_PCP = :id_tabela_pcp")
                .arg(IdentificadorEntreAspas(p.ordem), IdentificadorEntreAspas(tr("Descrição")));
    p.parametros.append({QStringLiteral("id_tabela_pcp"), idTabelaPcp});
    const QString etiquetaLida = etiqueta.trimmed();
    // The piece type is the sixteenth character, index 15, so a label of up to 15 characters has
    // none and the search is left unfiltered by type. A '4' there gives type 4; a character that
    // is not a digit goes on as -1.
    if (etiquetaLida.size() > 15) {
        p.sql += QStringLiteral("\n   AND ") + QLatin1String(kTipoPecaPermitido);
        const QChar tipo = etiquetaLida.at(15);
        p.parametros.append({QStringLiteral("tipos"), tiposPermitidos(tipo.isDigit() ? tipo.digitValue() : -1)});
    }
    // Without a side product there is no raw material to relate to, so the family is neither
    // filtered nor bound.
    if (sequencialProdutoCarcaca != 0) {
        p.sql += QStringLiteral("\n   AND ") + QLatin1String(kProdutoDeGrupoMateriaPrima);
        p.parametros.append({QStringLiteral("id_familia"), idFamilia});
        p.parametros.append({QStringLiteral("sequencial_produto_carcaca"), sequencialProdutoCarcaca});
    }
    return p;
}

// Here a product without rows in the table accepts no species. produtoNaoPermite, which
// LerEtiqueta applies to the same table, takes the lack of rows as no restriction, so the two are
// not interchangeable.
bool LeituraEtiquetaCarcaca::EspeciePermitida(qint64 sequencialProduto, qint64 idEspecie)
{
    Query q;
    q.setSql(QStringLiteral("SELECT 1 FROM ZELTA_PCP.PARAMETRO_QUARTEIO_ESPECIE\n"
                            "WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ID_ESPECIE_GADO = :id_especie_gado"));
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.paramByName(QStringLiteral("id_especie_gado")).setAsInteger(idEspecie);
    q.open();
    return !q.isEmpty();
}

bool LeituraEtiquetaCarcaca::SexoConfere(qint64 sequencialProduto, const QString& sexoEtiqueta)
{
    Query q;
    q.setSql(QStringLiteral("SELECT IGNORAR_SEXO, SEXO FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :sequencial_produto"));
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.open();
    // The ignore flag settles the matter before the sexes are compared. Otherwise the texts must
    // be identical, letter case and spaces included.
    if (q.fieldByName(QStringLiteral("IGNORAR_SEXO")).asInteger() == 1)
        return true;
    return q.fieldByName(QStringLiteral("SEXO")).asString() == sexoEtiqueta;
}

LeituraEtiquetaCarcaca::ResultadoValidacao LeituraEtiquetaCarcaca::ValidaEtiquetaCarcaca(const EntradaValidacao& entrada)
{
    ResultadoValidacao r;
    r.etiqueta = Normaliza(entrada.etiqueta);
    // An empty label is not a refusal: it returns without a notice and leaves estado_ untouched.
    if (r.etiqueta.isEmpty())
        return r;
    // Common exit of the refusals: the result keeps the label and the data found so far, erro is
    // set, and the weighing stops unless the caller asks to keep it.
    const auto recusa = [&](Aviso aviso, bool pararPesagem = true) {
        r.recusa = std::move(aviso);
        estado_.erro = true;
        if (pararPesagem)
            estado_.Pesando = false;
        return r;
    };
    if (auto aviso = VerificaFormato(r.etiqueta))
        return recusa(*aviso);
    // The side is normalised before decoding, because the side number taken from the label then
    // selects the conference rows and the side's product.
    if (entrada.validarPadraoEtiqueta == 1)
        r.etiqueta = NormalizaBanda(r.etiqueta, entrada.padraoEtiqueta);
    // The dereference relies on VerificaFormato having accepted the label, so the format check has
    // to stay ahead of it.
    const Etiqueta lida = *Decodifica(r.etiqueta);
    if (auto aviso = VerificaPesagemConferencia(entrada.bloqueiaPesagemConferencia, lida.id_registro_abate, lida.banda, entrada.codigoEmpresa))
        return recusa(*aviso);
    r.dados = AbreDadosEtiqueta(lida.id_registro_abate, lida.banda, lida.tipo_peca);
    // When the carcass is not found the checks go on with default data, while r.dados stays empty
    // and lets the caller tell the difference.
    const DadosEtiqueta dados = r.dados.value_or(DadosEtiqueta{});
    const bool comProduto = entrada.sequencialProduto != 0;
    if (auto aviso = VerificaOrdem(dados, entrada.idTabelaPcp, entrada.sequencialProduto, entrada.descricaoProduto))
        return recusa(*aviso);
    if (dados.SEQUENCIAL_PRODUTO_CARCACA != 0) {
        const QList<qint64> codigos = ProdutosMateriaPrima(dados.SEQUENCIAL_PRODUTO_CARCACA, entrada.idFamilia, entrada.idTabelaPcp,
                                                           entrada.codigoProduto, lida.tipo_peca);
        // An empty list refuses only when a product was chosen, and it is the one refusal of this
        // method that leaves Pesando as it was.
        if (codigos.isEmpty() && comProduto)
            return recusa(AvisoNaoMateriaPrimaFamilia(dados.DESCRICAO_PRODUTO_ESTOQUE, entrada.codigoFamilia, entrada.descricaoFamilia), false);
        // With no product chosen, a single candidate is handed back for the station to adopt; with
        // two or more, produtoUnico stays as it was and the choice remains open.
        if (codigos.size() == 1 && !comProduto)
            r.produtoUnico = codigos.first();
    }
    if (comProduto && !EspeciePermitida(entrada.sequencialProduto, dados.ID_ESPECIE))
        return recusa(AvisoEspecie());
    if (comProduto && !SexoConfere(entrada.sequencialProduto, dados.SEXO))
        return recusa(AvisoSexo());
    // erro is not cleared in this method, so one left in estado_ by an earlier reading also holds
    // saidaProduto back.
    r.saidaProduto = comProduto && !estado_.erro;
    return r;
}

// Records a refusal without ending the reading; the caller decides whether to return. Messages add
// up, and limpaProduto, once true, is not undone by a later refusal that passes false.
void LeituraEtiquetaCarcaca::recusa(Resultado& r, MensagemEstacao mensagem, bool limpaProduto, bool pararPesagem)
{
    r.mensagens << std::move(mensagem);
    r.limpaEtiqueta = true;
    r.limpaProduto = r.limpaProduto || limpaProduto;
    estado_.erro_codigo_barras = true;
    estado_.erro = true;
    if (pararPesagem)
        estado_.Pesando = false;
}

// Looks at the carcass in estado_.id_registro_abate, so LerEtiqueta must store the id before the
// first call. The flag counts as consumed only when it equals 1; a null or a missing record gives
// false.
bool LeituraEtiquetaCarcaca::flagConsumida(const QString& campo) const
{
    // campo comes from the fixed list of flag columns, never from the label itself.
    Query q;
    q.setSql(QStringLiteral("SELECT r.data_abate FROM zelta_pec.registro_abate r\n"
                            "WHERE r.id_registro_abate = :id_registro_abate AND r.%1 = 1")
                 .arg(campo.toLower()));
    q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(estado_.id_registro_abate);
    q.open();
    return !q.isEmpty();
}

// Some refusals return at once, because the later steps need what was not found; others let the
// checks go on and add their own messages. erro is what carries them to the end, where it keeps
// the label from being taken as read.
LeituraEtiquetaCarcaca::Resultado LeituraEtiquetaCarcaca::LerEtiqueta(const Entrada& entrada)
{
    Resultado r;
    estado_.erro = false;
    r.etiqueta = Normaliza(entrada.etiqueta);
    if (r.etiqueta.isEmpty())
        return r;
    // Only typed labels are completed; a scanned one that comes short goes to the validation as it
    // is. From here on the completed text is used, and it is also the one stored in CodBarra.
    if (entrada.manual && r.etiqueta.size() < kTamanho)
        r.etiqueta = CompletaManual(r.etiqueta).etiqueta;
    estado_.CodBarra = r.etiqueta;

    // Refuses a label that cannot be interpreted. Unlike the member recusa, it leaves
    // erro_codigo_barras as it was and asks for the focus to return to the label.
    const auto refusaInvalida = [&](MensagemEstacao m) {
        r.mensagens << std::move(m);
        r.limpaEtiqueta = r.focoEtiqueta = true;
        estado_.erro = true;
        estado_.Pesando = false;
        return r;
    };
    // The expected number of digits belongs to the layout configured for a label of exactly this
    // length, and is zero when there is none.
    if (!ValidaNaConfirmacao(r.etiqueta, LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), r.etiqueta.size())))
        return refusaInvalida(MensagemEstacao::aviso(Texto(kCodigoInvalido), 24));
    // Beyond the length rule the label must be readable as numbers and name a consumed-label flag.
    const std::optional<Etiqueta> lida = Decodifica(r.etiqueta);
    // The side and the last character together choose the flag column. The name is later pasted
    // into a statement by flagConsumida, so an empty one must be refused before getting there.
    const QString campo = lida ? CampoRegistroAbate(lida->banda, r.etiqueta.right(1)) : QString();
    if (campo.isEmpty())
        return refusaInvalida(avisoLinhas(AvisoNaoRastreabilidade(r.etiqueta)));

    estado_.id_registro_abate = lida->id_registro_abate;
    estado_.banda = lida->banda;

    Query registro;
    // The second side may have a slaughter line of its own; without one, coalesce gives it the
    // line of the first, both in id and in description. The outer joins keep a carcass whose line
    // or species is not registered.
    registro.setSql(QStringLiteral(
        "SELECT R.ID_ESPECIE, R.DATA_ABATE, R.ID_LINHA_ABATE, L.DESCRICAO AS DESCRICAO_LINHA,\n"
        "       coalesce(LB.DESCRICAO, L.DESCRICAO) AS DESCRICAO_LINHA_B, coalesce(R.ID_LINHA_ABATE_B, R.ID_LINHA_ABATE) AS ID_LINHA_ABATE_B,\n"
        "       concat(E.ID_ESPECIE_GADO, ' - ', E.DESCRICAO) AS DESCRICAO_ESPECIE\n"
        "FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "LEFT JOIN ZELTA_PEC.LINHA_ABATE L ON L.ID_LINHA_ABATE = R.ID_LINHA_ABATE\n"
        "LEFT JOIN ZELTA_PEC.LINHA_ABATE LB ON LB.ID_LINHA_ABATE = R.ID_LINHA_ABATE_B\n"
        "LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "WHERE R.ID_REGISTRO_ABATE = :id_registro_abate"));
    registro.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(estado_.id_registro_abate);
    registro.open();
    if (registro.isEmpty()) {
        // No such carcass: nothing of it can be weighed.
        estado_.historico_estoque = QStringLiteral("( X )");
        recusa(r, MensagemEstacao::aviso(Texto(kSemPesagemCarcaca), 18), false);
        return r;
    }
    estado_.id_especie = registro.fieldByName(QStringLiteral("ID_ESPECIE")).asInteger();
    estado_.data_abate = registro.fieldByName(QStringLiteral("DATA_ABATE")).asDateTime().date();
    const bool ladoA = estado_.banda == 1;
    estado_.id_linha_abate = registro.fieldByName(QLatin1String(ladoA ? "ID_LINHA_ABATE" : "ID_LINHA_ABATE_B")).asInteger();
    estado_.descricao_linha = registro.fieldByName(QLatin1String(ladoA ? "DESCRICAO_LINHA" : "DESCRICAO_LINHA_B")).asString();
    estado_.descricao_especie = registro.fieldByName(QStringLiteral("DESCRICAO_ESPECIE")).asString();

    // A carcass without a line skips this check. The refusal returns at once, asking for the focus
    // but neither clearing the label nor changing Pesando.
    if (estado_.id_linha_abate != 0
        && produtoNaoPermite(QStringLiteral("zelta_pcp.parametro_quarteio_linha"), QStringLiteral("id_linha_abate"),
                             entrada.sequencialProduto, estado_.id_linha_abate)) {
        r.mensagens << avisoLinhas(AvisoLinhaAbate(estado_.descricao_linha));
        r.focoEtiqueta = true;
        estado_.erro = true;
        return r;
    }
    if (produtoNaoPermite(QStringLiteral("zelta_pcp.parametro_quarteio_especie"), QStringLiteral("id_especie_gado"),
                          entrada.sequencialProduto, estado_.id_especie)) {
        // The checks go on after this one.
        r.mensagens << avisoLinhas(AvisoEspecieCarcaca(estado_.descricao_especie));
        r.focoEtiqueta = true;
        estado_.erro = true;
        estado_.Pesando = false;
    }

    const QString tipo = r.etiqueta.right(1);
    // A label not yet consumed still has to pass the age and composition checks; a consumed one is
    // refused directly. Neither the composition refusal nor that one returns, so the carcass
    // checks below still run.
    if (!flagConsumida(campo)) {
        // The age is counted against the server's date, so a wrong clock at the workstation does
        // not change the outcome.
        const QDate hoje = DataHoraServidor().date();
        // A record without a date counts from day zero of the calendar, so it is always too old.
        const QDate abate = estado_.data_abate.isValid() ? estado_.data_abate : QDate(1899, 12, 30);
        const qint64 dias = abate.daysTo(hoje);
        const qint64 limite = entrada.diasLimiteDataAbate.isNull() ? 0 : entrada.diasLimiteDataAbate.toLongLong();
        // The limit itself is accepted: with a limit of 3, three days pass and four are refused. A
        // null limit counts as 0 and lets through only carcasses slaughtered today, or dated
        // later, whose difference is negative.
        if (dias > limite) {
            recusa(r, MensagemEstacao::exibe(TextoDiasAbate(dias, limite), 18, false), true);
            return r;
        }
        Query composicao;
        // Lists the families of the materials that make up the product, leaving out the one whose
        // reference is the label's own last digit. A product can take in several parts of the
        // side, and each of those may have been consumed through another label.
        composicao.setSql(QStringLiteral(
            "SELECT prf.sequencial_produto, f.referencia_rastreabilidade\n"
            "FROM zelta_ven.produto prp\n"
            "JOIN zelta_ven.composicao_rastreabilidade cr ON cr.sequencial_produto = prp.sequencial_produto\n"
            "JOIN zelta_ven.produto prf ON prf.sequencial_produto = cr.sequencial_produto_composicao\n"
            "JOIN zelta_mat.material m ON m.codigo_material = prf.codigo_material\n"
            "JOIN zelta_pcp.familia_materia_prima fmp ON fmp.codigo_material = m.codigo_material\n"
            "JOIN zelta_pcp.familia f ON f.id_familia = fmp.id_familia\n"
            "WHERE prp.codigo_produto = :codigo_produto AND f.referencia_rastreabilidade <> :referencia"));
        composicao.paramByName(QStringLiteral("codigo_produto")).setAsInteger(entrada.codigoProduto);
        composicao.paramByName(QStringLiteral("referencia")).setAsInteger(tipo.toInt());
        composicao.open();
        for (composicao.first(); !composicao.eof(); composicao.next()) {
            const QString outro = CampoRegistroAbate(estado_.banda, composicao.fieldByName(QStringLiteral("referencia_rastreabilidade")).asString());
            // A reference without a flag column is passed over, which also keeps an empty name out
            // of the statement. The loop does not stop at a hit, so two consumed parts add two
            // messages.
            if (!outro.isEmpty() && flagConsumida(outro))
                recusa(r, MensagemEstacao::aviso(Texto(kJaLida), 28), true);
        }
    } else {
        recusa(r, MensagemEstacao::aviso(Texto(kJaLida), 28), true);
    }

    estado_.tipo_peca = lida->tipo_peca;
    Query carcaca;
    // The outer join gives one row for each anomaly, and a single row with a null reason when
    // there is none. No rows at all therefore means that the carcass has no weighing, not that it
    // has no anomalies.
    carcaca.setSql(QStringLiteral(
        "SELECT P.id_carcaca_pesagem, R.sexo, R.data_abate, h.motivo_desclassificacao\n"
        "FROM zelta_pec.registro_abate R\n"
        "JOIN zelta_pec.carcaca_pesagem P ON P.id_carcaca_pesagem = R.id_carcaca_pesagem\n"
        "LEFT JOIN zelta_pec.historico_anomalia h ON h.id_registro_abate = R.id_registro_abate\n"
        "WHERE R.id_registro_abate = :id_registro_abate\n"
        "ORDER BY h.id_historico_anomalia"));
    carcaca.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(estado_.id_registro_abate);
    carcaca.open();
    if (carcaca.isEmpty()) {
        estado_.historico_estoque = QStringLiteral("( X )");
        recusa(r, MensagemEstacao::aviso(Texto(kSemPesagemCarcaca), 18), false);
        return r;
    }

    const QStringList siglas = siglasPermitidas(entrada.utilizaBloqueioMotivo, entrada.sequencialProduto);
    // Reads the reason of the row the cursor is on, so its value changes with each next() and the
    // cursor must be placed first.
    const auto motivo = [&] { return carcaca.fieldByName(QStringLiteral("motivo_desclassificacao")).asString(); };
    if (!siglas.isEmpty() && entrada.utilizaBloqueioMotivo == 0) {
        // Mode 0 is the strict one: the first reason outside the list refuses, even if the others
        // are permitted. This refusal keeps the product and leaves Pesando as it is, but erro
        // still prevents acceptance.
        for (carcaca.first(); !carcaca.eof(); carcaca.next()) {
            if (!motivo().isEmpty() && !siglas.contains(motivo())) {
                recusa(r, MensagemEstacao::exibe(TextoMotivoNaoPermitido(motivo()), 24, true), false, false);
                break;
            }
        }
    } else if (carcaca.first(); entrada.utilizaBloqueioMotivo == 1 && !motivo().isEmpty()) {
        // In mode 1 one permitted reason is enough. With reasons A and B and only B permitted, A
        // is noted, B ends the loop and the label passes, whereas mode 0 would refuse it for A.
        // When none is permitted, the message shows all the reasons gathered.
        QStringList motivos;
        bool permitido = false;
        for (carcaca.first(); !carcaca.eof() && !permitido; carcaca.next()) {
            motivos << motivo();
            permitido = siglas.contains(motivo());
        }
        if (!permitido)
            recusa(r, MensagemEstacao::exibe(TextoMotivosDesclassificacao(motivos.join(QStringLiteral(", "))), 16, true), false);
    }

    Query pesada;
    // The piece is identified by carcass, type and side together, so the other pieces of the same
    // carcass do not count. A weighing with a reversal date is ignored, and its label can be read
    // again.
    pesada.setSql(QStringLiteral("SELECT Q.* FROM ZELTA_PCP.QUARTEIO Q\n"
                                 "WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.TIPO_PECA = :TIPO_PECA\n"
                                 "  AND Q.BANDA = :BANDA AND Q.DATA_ESTORNO IS NULL"));
    pesada.paramByName(QStringLiteral("ID_REGISTRO_ABATE")).setAsInteger(estado_.id_registro_abate);
    pesada.paramByName(QStringLiteral("TIPO_PECA")).setAsInteger(estado_.tipo_peca);
    pesada.paramByName(QStringLiteral("BANDA")).setAsInteger(estado_.banda);
    pesada.open();
    if (!pesada.isEmpty()) {
        recusa(r, MensagemEstacao::aviso(Texto(kJaLida), 28), true);
        return r;
    }
    // The loops above may have left the cursor past the last row, so it goes back before the
    // fields are read. The first row will do, since the rows differ only in the anomaly.
    carcaca.first();
    estado_.id_carcaca_pesagem = carcaca.fieldByName(QStringLiteral("id_carcaca_pesagem")).asInteger();
    estado_.sexo_carcaca = carcaca.fieldByName(QStringLiteral("sexo")).asString();
    estado_.data_abate = carcaca.fieldByName(QStringLiteral("data_abate")).asDateTime().date();
    // A label refused by an earlier check is never taken as read.
    if (!estado_.erro) {
        estado_.etiqueta_lida = true;
        // With no weighing open the label is still taken as read, but Pesando is left unchanged.
        if (entrada.pesagemAberta)
            estado_.Pesando = true;
    }
    return r;
}
