/*
 * Supplies the statements that find a weighing and its lot, judges whether the weighing may be
 * reversed, and writes the reversal. SqlUltimaPesagem or SqlEtiqueta yields an id_quarteio,
 * SqlPesagem and SqlVerificaEtiqueta describe the two rows that Verifica judges, and Estorna then
 * marks the weighing. The callers bind the parameters and open those queries; Estorna alone
 * executes a statement here. Estorna itself tests only that the weighing is still unreversed, so
 * RecusaDireito and Verifica have to be consulted before it.
 */
#include "EstornoPesagem.h"

#include "Errors.h"
#include "EtiquetasEstacao.h"
#include "GravacaoPesagem.h"
#include "SqlDialect.h"

namespace EstornoPesagem {

// The inner select applies the filters and takes the highest id_quarteio as the newest weighing;
// the outer one only fetches the box number for that id. Each CAST gives its parameter a definite
// type, and a value of 0 makes its OR true, which switches that filter off. The session user is
// put into the text through %1 as an SQL expression, so it is not a parameter to bind.
QString SqlUltimaPesagem()
{
    return QStringLiteral(
               "SELECT q.id_quarteio, le.numero_caixa\n"
               "  FROM zelta_pcp.quarteio q\n"
               "  JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
               " WHERE q.id_quarteio = (\n"
               "   SELECT max(qq.id_quarteio)\n"
               "     FROM zelta_pcp.quarteio qq\n"
               "     JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = qq.id_lote_entrada\n"
               "    WHERE qq.data_estorno IS NULL\n"
               "      AND qq.origem = :origem\n"
               "      AND (CAST(:id_tabela_pcp AS bigint) = 0 OR l.id_tabela_pcp = :id_tabela_pcp)\n"
               "      AND (CAST(:id_linha AS bigint) = 0 OR qq.id_linha_producao = :id_linha)\n"
               "      AND (CAST(:do_usuario AS integer) = 0 OR qq.usuario_criacao = %1))")
        .arg(SqlDialect::sessionUser());
}

// The lot stores the net weight, so the gross is rebuilt by adding the tare, a null tare counting
// as 0: 12.5 net with 0.5 tare gives 13.0. The join to material adds no column but drops a product
// without one, while the LEFT JOIN keeps a lot that has no parametro_lote and leaves its
// numero_lote null.
QString SqlEtiqueta()
{
    return QStringLiteral(
        "SELECT trim(to_char(p.codigo_produto, '00000')) AS codigo_produto, p.descricao, pl.numero_lote, l.data_producao,\n"
        "       l.quantidade, l.numero_caixa, l.peso + coalesce(l.tara_total, 0) AS peso_bruto, l.tara_total,\n"
        "       l.peso AS peso_liquido, l.usuario_criacao, l.id_lote_entrada,\n"
        "       (SELECT max(u.id_quarteio) FROM zelta_pcp.quarteio u WHERE u.id_lote_entrada = l.id_lote_entrada) AS id_quarteio\n"
        "  FROM zelta_pcp.lote_entrada l\n"
        "  JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        "  JOIN zelta_mat.material m ON m.codigo_material = p.codigo_material\n"
        "  LEFT JOIN zelta_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote\n"
        " WHERE l.numero_caixa = :numero_caixa\n"
        "   AND l.expedido = 0\n"
        "   AND l.id_gancheira IS NULL\n"
        "   AND l.id_item_pedido_lote IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
        "                WHERE q.id_lote_entrada = l.id_lote_entrada AND q.data_estorno IS NULL\n"
        "                  AND q.origem = :origem AND q.id_linha_producao = :id_linha)");
}

// Reversed weighings are returned too, since data_estorno is not filtered; the condition in
// Estorna's UPDATE is what keeps one from being marked twice.
QString SqlPesagem()
{
    return QStringLiteral(
        "SELECT q.id_quarteio, q.peso, q.origem, q.forma_pesagem, q.id_lote_entrada\n"
        "  FROM zelta_pcp.quarteio q\n"
        " WHERE q.id_quarteio = :id_quarteio");
}

// The lot's columns feed Verifica, which reads data_etiqueta, cancelado, id_tabela_pcp and
// data_producao by name, and agora is its clock when the caller passes none. The EXISTS looks at
// every weighing of the lot, not just at the chosen one, so the result is empty once no unreversed
// 'C' or 'G' weighing is left.
QString SqlVerificaEtiqueta()
{
    return QStringLiteral(
               "SELECT l.*, %1 AS agora\n"
               "  FROM zelta_pcp.lote_entrada l\n"
               " WHERE l.id_lote_entrada = :id_lote_entrada\n"
               "   AND EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
               "                WHERE q.id_lote_entrada = l.id_lote_entrada AND q.origem IN ('C', 'G') AND q.data_estorno IS NULL)")
        .arg(SqlDialect::serverClock());
}

MensagemEstacao SemPermissaoEtiquetas()
{
    return MensagemEstacao::atencao(QCoreApplication::translate("EstornoPesagem",
                                                                "ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar "
                                                                "Permissões no cadastro de Parâmetros Módulo Produção -> Aba Permissões -> "
                                                                "Aba Estorno Produção."));
}

// Without a label the decision is left to the rule for the last label. With one, the comparison is
// exact and case-sensitive, so an empty or null tipo_permissao_estorno is refused like any other
// value than "T". The query must already stand on the user's row.
std::optional<MensagemEstacao> RecusaDireito(Query& direitos, bool etiquetaInformada)
{
    if (!etiquetaInformada)
        return EtiquetasEstacao::RecusaDireitoUltimaEtiqueta(direitos);
    if (direitos.valueOf(QStringLiteral("tipo_permissao_estorno")).toString() != QLatin1String("T"))
        return SemPermissaoEtiquetas();
    return std::nullopt;
}

// The checks run in a fixed order and the first that fails gives the message: time limit, origin,
// cancelled, order. An empty recusa means that nothing here objects.
Verificacao Verifica(Query& pesagem, Query& lote, qint64 idTabelaPcp, bool ultimaPesagem, int limiteSegundos, const QDateTime& agora)
{
    Verificacao v;
    const auto campo = [&lote](const char* nome) { return lote.fieldByName(QLatin1String(nome)); };
    if (ultimaPesagem) {
        const QDateTime dataEtiqueta = campo("data_etiqueta").asDateTime();
        // Age of the label in whole seconds. The comparison below is strict: with a limit of 300,
        // a label 300 seconds old still passes and one of 301 is refused.
        const qint64 idade = dataEtiqueta.secsTo(agora.isValid() ? agora : campo("agora").asDateTime());
        if (limiteSegundos < idade) {
            v.recusa = EtiquetasEstacao::AvisoLimiteUltimaEtiqueta(limiteSegundos, dataEtiqueta);
            v.limiteExcedido = true;
            return v;
        }
    }
    // The origin comes from the weighing, while the later checks of this chain read the lot. It is
    // tested first so that the operator is sent to the department that must do the reversal, even
    // if the lot is also cancelled or of another order.
    const QString origem = pesagem.fieldByName(QStringLiteral("origem")).asString();
    if (origem == QLatin1String("E")) {
        v.recusa = MensagemEstacao::aviso(
            QCoreApplication::translate("EstornoPesagem", "Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!"), 20);
    } else if (origem == QLatin1String("R")) {
        v.recusa = MensagemEstacao::aviso(
            QCoreApplication::translate("EstornoPesagem", "Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!"), 14);
    } else if (campo("cancelado").asInteger() == 1) {
        v.recusa = MensagemEstacao::aviso(QCoreApplication::translate("EstornoPesagem", "Esta etiqueta está cancelada no sistema!"), 24);
    } else if (campo("id_tabela_pcp").isNull() || campo("id_tabela_pcp").asInteger() != idTabelaPcp) {
        // A lot without an order lands here as well, even when idTabelaPcp is 0. The production
        // date is only for the message and becomes empty text when invalid.
        const QDate producao = campo("data_producao").asDateTime().date();
        MensagemEstacao m;
        m.forma = MensagemEstacao::Forma::AvisoLinhas;
        m.tamanho = 12;
        m.tamanhoTexto = 18;
        // The three values go into one arg call, which fills all markers in a single pass, so a
        // percent sign inside a value is not taken for a marker.
        m.texto = QCoreApplication::translate("EstornoPesagem",
                                              "Não foi possível estornar! Etiqueta não foi produzida na OP %1, \rpertence a OP %2 do dia %3")
                      .arg(QString::number(idTabelaPcp), campo("id_tabela_pcp").asString(),
                           producao.isValid() ? producao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        v.recusa = m;
    }
    return v;
}

// Checks that the connection is idle, then updates the row inside its own transaction and decides
// the result by the number of rows changed.
Resultado Estorna(qint64 idQuarteio, const QString& conexao)
{
    Connection& conn = Connection::named(conexao);
    // the reversal's commit must not take along work the host or the station left pending
    if (conn.inTransaction())
        throw AppError(QCoreApplication::translate("EstornoPesagem",
                                                   "Estorno não realizado: existe outra gravação em andamento nesta conexão. Tente novamente."));
    Query q(conexao);
    q.setSql(QStringLiteral("UPDATE zelta_pcp.quarteio SET data_estorno = %1, usuario_estorno = %2\n"
                            " WHERE id_quarteio = :id_quarteio AND data_estorno IS NULL")
                 .arg(SqlDialect::serverClock(), SqlDialect::sessionUser()));
    q.paramByName(QStringLiteral("id_quarteio")).setAsInteger(idQuarteio);
    // Starting the transaction is inside the try as well, so a connection that fails at that point
    // also reaches the operator as an AppError.
    try {
        conn.startTransaction();
        // a weighing reversed meanwhile by another workstation is not written again: the row lock
        // makes this one wait for the other's commit and then find it reversed
        q.execSql();
        // One row means this call did the reversal. Zero means the id is gone or data_estorno was
        // already filled; the rollback then just ends the transaction, so the connection is left
        // without one either way.
        const bool estornou = q.rowsAffected() == 1;
        if (estornou)
            conn.commit();
        else
            conn.rollback();
        return estornou ? Resultado::Estornado : Resultado::NaoEncontrado;
    } catch (const std::exception& e) {
        // The rollback has its own try so that a failure in it cannot replace the error that
        // caused it; that first error is the one turned into the message below.
        try {
            if (conn.inTransaction())
                conn.rollback();
        } catch (...) {
            // a lost session has nothing left to roll back
        }
        throw AppError(GravacaoPesagem::MensagemFalha(e, conexao));
    }
}

}  // namespace EstornoPesagem
