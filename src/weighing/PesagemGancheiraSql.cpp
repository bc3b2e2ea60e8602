/*
 * Builds the SQL text of the weighing launcher and its stations; nothing is executed here. Callers
 * bind the named parameters, while the session user, an SQL expression that SqlDialect supplies,
 * is spliced into the text through %1. The texts use PostgreSQL forms such as string_agg and the
 * :: cast. Optional settings come through outer joins with COALESCE defaults, so a missing setting
 * gives a null or a default instead of losing the row.
 */
#include "PesagemGancheiraSql.h"

#include "SqlDialect.h"

namespace PesagemGancheiraSql {

// A line comes back when it is active, of process type T or D, of a company the user may see, and
// assigned to the session user. The quoted alias keeps DIAS_LIMITE_DATA_ABATE in capitals, since
// PostgreSQL folds unquoted names to lower case.
QString linha()
{
    return QStringLiteral(
               "SELECT l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_fabrica, l.codigo_almoxarifado_producao,\n"
               "       l.id_endereco_almoxarifado, l.tipo_processo, l.desativar_controle_pc_produz, l.dias_limite_data_abate AS \"DIAS_LIMITE_DATA_ABATE\"\n"
               "  FROM zelta_pcp.linha_producao l\n"
               "  JOIN zelta_fis.empresa e ON e.codigo_empresa = l.codigo_empresa\n"
               "  JOIN zelta_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao\n"
               " WHERE l.ativa = 1\n"
               "   AND zelta.permissao_empresa(e.codigo_empresa) = 1\n"
               "   AND l.tipo_processo IN ('T', 'D')\n"
               "   AND u.usuario = TRIM(%1)\n"
               " ORDER BY l.descricao")
        .arg(SqlDialect::sessionUser());
}

// Filters by company, permission and process type, not by ativa or by the user's assignments as
// linha() does.
QString linhaPadrao()
{
    // ordered by id so the default line is the same on every run
    return QStringLiteral(
        "SELECT l.id_linha_producao\n"
        "  FROM zelta_pcp.linha_producao l\n"
        " WHERE zelta.permissao_empresa(l.codigo_empresa) = 1\n"
        "   AND l.codigo_empresa = :codigo_empresa\n"
        "   AND l.tipo_processo IN ('T', 'D')\n"
        " ORDER BY l.id_linha_producao");
}

QString parametros()
{
    // The outer joins keep the company's row when a movement type or layout is not set. Because
    // especie_mov_entrada falls back to 'PRD' even without an entry movement, its value can't show
    // that one is configured; TelaEstacao::ConfereParametrosEEndereco tests
    // tipo_mov_quarteio_entrada itself. Null limits read as 50 for the minimum weight and 5 for
    // the reversal time.
    return QStringLiteral(
        "SELECT t.tipo_mov_quarteio_entrada, COALESCE(te.especie_relacionada, 'PRD') AS especie_mov_entrada,\n"
        "       t.tipo_mov_quarteio_saida, t.tara_carretilha, t.tara_gancheira,\n"
        "       COALESCE(t.limite_peso_minimo_quarteio, 50) AS limite_peso_minimo_quarteio,\n"
        "       t.utiliza_bloq_mot_desclas_quart, t.imprime_etiq_estoque_quartos,\n"
        "       t.layout_quarteio, lq.ativo AS ativo_quarteio, t.layout_gancheira, lg.ativo AS ativo_gancheira,\n"
        "       t.desmontar_gancheira_automatic, t.imprimir_etq_gancheira_pallet,\n"
        "       t.validar_padrao_etq_rastreab, t.padrao_etq_rastreabilidade, t.bloqueia_quarteio_pesagem_conf,\n"
        "       COALESCE(t.limite_tempo_estorno_etiqueta, 5) AS limite_tempo_estorno_etiqueta\n"
        "  FROM zelta_pcp.parametros t\n"
        "  LEFT JOIN zelta_mat.tipo_movimentacao te ON te.id_tipo_movimentacao = t.tipo_mov_quarteio_entrada\n"
        "  LEFT JOIN zelta_ven.layout_exp lq ON lq.id_layout_exp = t.layout_quarteio\n"
        "  LEFT JOIN zelta_ven.layout_exp lg ON lg.id_layout_exp = t.layout_gancheira\n"
        " WHERE t.codigo_empresa = :codigo_empresa");
}

QString parametroBalanca()
{
    // A station with no scale item still gives a row: the outer join leaves PADRAO null, which
    // counts as 1, and the row carries item 0 and routine 'F'. A station whose items all have
    // PADRAO 0 gives no row, because the filter runs after the join.
    return QStringLiteral(
        "SELECT P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA,\n"
        "       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM\n"
        "  FROM zelta_pcp.parametro_balanca P\n"
        "  LEFT JOIN zelta_pcp.parametro_balanca_item PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"
        "  LEFT JOIN zelta_pcp.balanca B ON B.ID_BALANCA = PBI.ID_BALANCA\n"
        " WHERE COALESCE(PBI.PADRAO, 1) = 1\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND P.ESTACAO = :ESTACAO");
}

QString direitosEstorno()
{
    // The user comes from the database session and not from a parameter, so the caller binds the
    // company alone.
    return QStringLiteral(
               "SELECT codigo_empresa, tipo_permissao_estorno, forma_leitura, usuario\n"
               "  FROM zelta_pcp.parametro_usuario_estorno\n"
               " WHERE usuario = %1\n"
               "   AND codigo_empresa = :codigo_empresa")
        .arg(SqlDialect::sessionUser());
}

// A piece weighed on the 10th counts on the 10th while its pallet has no allocation date; once the
// pallet is allocated on the 12th, it moves to the 12th and leaves the 10th, so no piece is in
// both parts. A piece without an entry lot keeps its weight, with a null order and zero pieces.
// The closing ORDER BY sorts the whole union by the first part's column names.
QString quarteio()
{
    // Two grouped parts, kept apart (UNION ALL: equal sums of the two parts are two rows): pieces on
    // pallets allocated that day, found from the allocation date through the pallet's pieces; and
    // pieces weighed that day on pallets not allocated or on none, found through the line and date
    // of the weighing. The cost follows the day's pieces, not the history the tables keep.
    return QStringLiteral(
        "SELECT le.id_tabela_pcp AS op, p.codigo_produto, p.descricao,\n"
        "       SUM(COALESCE(le.quantidade, 0)) AS qtde_pecas,\n"
        "       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)) AS peso_bruto,\n"
        "       SUM(COALESCE(q.peso, 0)) AS peso_liquido\n"
        "  FROM zelta_pcp.pallet pa\n"
        "  JOIN zelta_pcp.quarteio q ON q.id_pallet = pa.id_pallet\n"
        "  JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
        "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado\n"
        "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
        " WHERE pa.data_alocacao >= :dia AND pa.data_alocacao < :dia_seguinte\n"
        "   AND q.data_estorno IS NULL\n"
        "   AND a.codigo_empresa = :codigo_empresa\n"
        "   AND q.id_linha_producao = :linha_producao\n"
        "   AND q.origem IN ('G', 'C')\n"
        " GROUP BY p.codigo_produto, p.descricao, le.id_tabela_pcp\n"
        "UNION ALL\n"
        "SELECT le.id_tabela_pcp, p.codigo_produto, p.descricao,\n"
        "       SUM(COALESCE(le.quantidade, 0)),\n"
        "       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)),\n"
        "       SUM(COALESCE(q.peso, 0))\n"
        "  FROM zelta_pcp.quarteio q\n"
        "  JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
        "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado\n"
        "  LEFT JOIN zelta_pcp.pallet pa ON pa.id_pallet = q.id_pallet\n"
        "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
        " WHERE pa.data_alocacao IS NULL\n"
        "   AND q.data_movimentacao >= :dia AND q.data_movimentacao < :dia_seguinte\n"
        "   AND q.data_estorno IS NULL\n"
        "   AND a.codigo_empresa = :codigo_empresa\n"
        "   AND q.id_linha_producao = :linha_producao\n"
        "   AND q.origem IN ('G', 'C')\n"
        " GROUP BY p.codigo_produto, p.descricao, le.id_tabela_pcp\n"
        " ORDER BY op, descricao");
}

QString ordensAtivas()
{
    // DISTINCT folds an order with several open history rows into one; PostgreSQL then accepts
    // only selected columns in ORDER BY, so prioridade must stay in the list. Binding 0 to
    // :id_tabela_pcp compares the order's id with itself and so takes every active order, while
    // another value takes that order alone. The bigint cast gives the parameter a type. The list
    // of groups is cut at 100 characters.
    return QStringLiteral(
        "SELECT DISTINCT h.id_tabela_pcp, t.prioridade, t.id_familia, f.descricao, f.codigo_familia,\n"
        "       (SELECT LEFT(string_agg(concat(g.codigo_grupo, ' - ', g.descricao), ',' ORDER BY g.codigo_grupo), 100)\n"
        "          FROM zelta_pcp.grupo g WHERE g.id_familia = f.id_familia) AS descricao_grupos\n"
        "  FROM zelta_pcp.historico_horas_tabela_pcp h\n"
        "  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp\n"
        "  JOIN zelta_pcp.familia f ON f.id_familia = t.id_familia\n"
        " WHERE t.origem = :origem\n"
        "   AND t.situacao <> 'C'\n"
        "   AND t.id_linha_producao = :id_linha_producao\n"
        "   AND h.situacao = 'A'\n"
        "   AND t.data_encerramento IS NULL\n"
        "   AND h.data_fim IS NULL\n"
        "   AND t.codigo_empresa = :codigo_empresa\n"
        "   AND t.id_tabela_pcp = CASE WHEN :id_tabela_pcp::bigint = 0 THEN t.id_tabela_pcp ELSE :id_tabela_pcp END\n"
        " ORDER BY t.prioridade");
}

QString enderecoBloqueado()
{
    // Both conditions on 'B' are needed: the history keeps old blocks, so without the address's
    // current situation a released address would still give one. The newest block comes first and
    // LIMIT keeps it alone, so no row means the address is not blocked now.
    return QStringLiteral(
        "SELECT mb.descricao, h.tipo, h.data, h.usuario, h.observacao\n"
        "  FROM zelta_mat.endereco_almoxarifado e\n"
        "  JOIN zelta_mat.historico_bloqueio_endereco h ON h.id_endereco_almoxarifado = e.id_endereco_almoxarifado\n"
        "  JOIN zelta_mat.motivo_bloqueio_endereco mb ON mb.id_motivo_bloqueio_endereco = h.id_motivo_bloqueio_endereco\n"
        " WHERE h.tipo = 'B'\n"
        "   AND e.situacao = 'B'\n"
        "   AND e.id_endereco_almoxarifado = :id_endereco_almoxarifado\n"
        " ORDER BY h.data DESC\n"
        " LIMIT 1");
}

}
