/*
 * Records one weighed carcass piece as a weighing, a stock lot and, when asked, a pallet row, and
 * turns refusals and errors into text for the operator. Grava binds the station state to one long
 * SQL statement, runs it in a transaction, copies the returned row into a ResultadoGravacao and
 * commits. The rear-quarter rule is a single SQL text used both by the stand-alone check and
 * inside the recording, so the two apply the same conditions. The prepared statement is kept for
 * each thread and connection and reused from piece to piece. Grava leaves the station state
 * untouched; the caller takes a successful result into it with Aplica.
 */
#include "GravacaoPesagem.h"

#include "Errors.h"
#include "SqlDialect.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace GravacaoPesagem {

namespace {

// The operator's texts, translated when they are shown (context "GravacaoPesagem").
constexpr auto kConexaoPerdida = QT_TRANSLATE_NOOP("GravacaoPesagem", "Conexão com o banco de dados perdida!");
// Shown for code 1 of kRegraTraseiro.
constexpr auto kTraseiroProduzido = QT_TRANSLATE_NOOP(
    "GravacaoPesagem", "Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.");
// Shown for code 2 of kRegraTraseiro.
constexpr auto kPontaAgulhaBaixada =
    QT_TRANSLATE_NOOP("GravacaoPesagem",
                      "Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada");

// The context here must stay equal to the one in the QT_TRANSLATE_NOOP marks, or the lookup finds
// no translation and Qt returns the Portuguese source text.
QString traduz(const char* texto) { return QCoreApplication::translate("GravacaoPesagem", texto); }

// Serves both IdiomaLayout and, as a scalar subquery, the recording statement. Its coalesce covers
// only a layout whose language is null; a layout that does not exist gives no row, which each user
// handles for itself.
const QString kIdiomaLayout = QStringLiteral(
    "SELECT coalesce(le.id_idioma, 0) AS id_idioma FROM zelta_ven.layout_exp le WHERE le.id_layout_exp = CAST(:id_layout_exp AS bigint)");

// The rear-quarter rule for the carcass side of :id_registro_abate and :banda: 0 the piece may be
// recorded, 1 a pointed-brisket piece whose side's hind quarter was produced, 2 a hind quarter whose
// side's brisket label was consumed. Reversed weighings count: what was produced keeps the side used.
// No carcass (a null record): 0.
const QString kRegraTraseiro = QStringLiteral(
    "SELECT CASE\n"
    "  WHEN CAST(:id_registro_abate AS bigint) IS NULL THEN 0\n"
    "  WHEN CAST(:tipo_peca AS integer) IN (2, 9) THEN\n"
    "    CASE WHEN EXISTS (SELECT 1 FROM zelta_pcp.quarteio q JOIN zelta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
    "                      WHERE q.id_registro_abate = CAST(:id_registro_abate AS bigint) AND q.banda = CAST(:banda AS integer)\n"
    "                        AND p.quarto_traseiro = 1) THEN 1 ELSE 0 END\n"
    "  WHEN coalesce((SELECT p.quarto_traseiro FROM zelta_ven.produto p\n"
    "                 WHERE p.sequencial_produto = CAST(:sequencial_produto AS bigint)), 0) <> 1 THEN 0\n"
    "  WHEN EXISTS (SELECT 1 FROM zelta_pcp.quarteio q\n"
    "               WHERE q.id_registro_abate = CAST(:id_registro_abate AS bigint) AND q.banda = CAST(:banda AS integer)\n"
    "                 AND q.tipo_peca IN (2, 9)) THEN 2\n"
    "  ELSE 0 END AS recusa");

// Turns the rule's code into the station's message: 0 gives no refusal, 1 the produced hind
// quarter, and any other value the consumed brisket label. A new code in kRegraTraseiro therefore
// needs its own text here.
std::optional<MensagemEstacao> RecusaTraseiro(qint64 codigo)
{
    if (codigo == 0)
        return std::nullopt;
    return MensagemEstacao{MensagemEstacao::Forma::Exibe, traduz(codigo == 1 ? kTraseiroProduzido : kPontaAgulhaBaixada), 15, 0, true};
}

// The text of the number, zero-padded to at least `digitos` digits (a longer number keeps its digits).
QString Preenchido(const QString& expressao, const QString& digitos)
{
    // lpad cuts a text longer than the requested width, so the width is raised to the text's own
    // length. With 3 digits, 7 becomes 007 and 12345 stays 12345, where a plain lpad would give
    // 123. A null expression stays null.
    return QStringLiteral("lpad(CAST(%1 AS text), greatest(%2, length(CAST(%1 AS text))), '0')").arg(expressao, digitos);
}

// The recording statement, written once: the numbering (label number drawn only when the station
// prints), the ids and clock, then the pallet row (only when asked), the weighing already linked to
// its lot, and the lot. Foreign keys between them are checked at the end of the statement.
QString TextoGravacao()
{
    // digits of the number format: its zeros, 8 when there is no format
    const QString digitos = QStringLiteral(
        "coalesce(nullif(length(pn.formato_numero_caixa) - length(replace(pn.formato_numero_caixa, '0', '')), 0), 8)");
    // Sequencia and ids read from regra only when recusa is 0, so a refused piece draws no
    // sequence number and the inserts find no source row. MATERIALIZED evaluates each nextval
    // once, giving the three inserts the same ids. The final SELECT starts at regra with left
    // joins, so a refusal still returns its row. For a printed label, format 000000 has six zeros:
    // number 1234 becomes 001234, and factory code 7 with imprime_empresa 1 makes it 001234007.
    // The markers are replaced in a single pass, and %10 means the tenth argument.
    return QStringLiteral(
               "WITH regra AS MATERIALIZED (\n"
               "  %10\n"
               "), sequencia AS MATERIALIZED (\n"
               "  SELECT CASE WHEN CAST(:processo_etiqueta AS integer) = 1 THEN %1 END AS n FROM regra WHERE regra.recusa = 0\n"
               "), numeracao AS MATERIALIZED (\n"
               "  SELECT l.codigo_fabrica, e.sif,\n"
               "         CASE WHEN CAST(:processo_etiqueta AS integer) = 1\n"
               "              THEN concat(%9, CASE WHEN pn.imprime_empresa = 1 THEN %2 END)\n"
               "              ELSE CAST(:cod_barra AS varchar) END AS numero_caixa\n"
               "  FROM sequencia\n"
               "  LEFT JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = CAST(:id_linha_producao AS bigint)\n"
               "  LEFT JOIN zelta_pcp.parametro_numero_etiqueta pn ON pn.codigo_empresa = l.codigo_empresa\n"
               "  LEFT JOIN zelta_fis.empresa e ON e.codigo_empresa = l.codigo_empresa\n"
               "), ids AS MATERIALIZED (\n"
               "  SELECT %3 AS id_quarteio, %4 AS id_lote_entrada,\n"
               "         coalesce(CAST(:id_pallet AS bigint), %5) AS id_pallet,\n"
               "         coalesce(CAST(:data_movimentacao AS timestamp), %6) AS data,\n"
               "         trim(%7) AS usuario,\n"
               "         coalesce((%8), 0) AS id_idioma,\n"
               "         it.id_parametro_lote, it.id_item_tabela_pcp\n"
               "  FROM regra\n"
               "  LEFT JOIN LATERAL (SELECT i.id_parametro_lote, i.id_item_tabela_pcp FROM zelta_pcp.item_tabela_pcp i\n"
               "                     WHERE i.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)\n"
               "                       AND i.sequencial_produto = CAST(:sequencial_produto AS bigint)\n"
               "                     ORDER BY i.id_item_tabela_pcp LIMIT 1) it ON true\n"
               "  WHERE regra.recusa = 0\n"
               "), pallet AS (\n"
               "  INSERT INTO zelta_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura,\n"
               "         data_encerramento, usuario_abertura, usuario_encerramento, destino, situacao, codigo_almoxarifado, codigo_cliente,\n"
               "         id_contrato, peso, data_alocacao, usuario_alocacao, id_ordem_venda, id_destino_abate, desmontar_automatico, tipo,\n"
               "         nome_terminal)\n"
               "  SELECT ids.id_pallet, NULL, CAST(:id_endereco_almox AS bigint), CAST(:id_camara_pallet AS bigint), ids.data,\n"
               "         ids.data, ids.usuario, ids.usuario, 'PRD', CAST(:situacao_pallet AS varchar), CAST(:codigo_almox AS bigint), NULL,\n"
               "         NULL, NULL, NULL, NULL, NULL, NULL, CAST(:desmontar_automatico AS integer), 'M',\n"
               "         CAST(:nome_terminal AS varchar)\n"
               "  FROM ids WHERE CAST(:inseri_pallet AS integer) = 1\n"
               "  RETURNING 1\n"
               "), quarteio AS (\n"
               "  INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,\n"
               "         id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca,\n"
               "         id_lote_entrada_saida, id_registro_abate, banda, origem, historico_estoque, id_pallet, nome_terminal, id_tabela_pcp,\n"
               "         id_lote_entrada, id_lote_anterior)\n"
               "  SELECT ids.id_quarteio, CAST(:codigo_almox AS bigint), CAST(:id_endereco_almox AS bigint), CAST(:sequencial_produto AS bigint),\n"
               "         CAST(:id_carcaca_pesagem AS bigint), ids.data, CAST(:peso AS numeric), CAST(:tara AS numeric), ids.usuario,\n"
               "         CAST(:id_linha_producao AS bigint), 'Q', CAST(:tipo_peca AS integer),\n"
               "         NULL, CAST(:id_registro_abate AS bigint), CAST(:banda AS integer), CAST(:origem AS varchar), NULL, ids.id_pallet,\n"
               "         CAST(:nome_terminal AS varchar), CAST(:id_tabela_pcp_quarteio AS bigint),\n"
               "         ids.id_lote_entrada, NULL\n"
               "  FROM ids\n"
               "  RETURNING 1\n"
               "), lote AS (\n"
               "  INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,\n"
               "         especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento,\n"
               "         tara_embalagem, tara_caixa, id_idioma, data_impressa, data_abate, codigo_sif, codigo_almoxarifado,\n"
               "         id_endereco_almoxarifado, id_camara, quarteio, id_lote_anterior, id_item_recepcao_produto, id_tabela_pcp, corte_menor,\n"
               "         quarteio_sem_corte_menor, id_gancheira, quantidade_gancheira, id_pallet, nome_terminal, id_linha_producao,\n"
               "         id_parametro_lote, id_item_tabela_pcp)\n"
               "  SELECT ids.id_lote_entrada, numeracao.numero_caixa, CAST(ids.data AS date), CAST(:sequencial_produto AS bigint),\n"
               "         CAST(:peso AS numeric), CAST(:tipo_movimento AS bigint),\n"
               "         CAST(:especie_movimento AS varchar), CAST(:data_validade AS date), 1, 1, CAST(:tara_produto AS numeric), 0, 1, 0,\n"
               "         CAST(:tara_embalagem AS numeric), CAST(:tara_caixa AS numeric), nullif(ids.id_idioma, 0), CAST(:data_abate AS date),\n"
               "         CAST(:data_abate AS date), numeracao.sif, CAST(:codigo_almox AS bigint),\n"
               "         CAST(:id_endereco_almox AS bigint), CAST(:id_camara AS bigint), 1, NULL, NULL, CAST(:id_tabela_pcp AS bigint), 0,\n"
               "         1, NULL, NULL, ids.id_pallet, CAST(:nome_terminal AS varchar), CAST(:id_linha_producao AS bigint),\n"
               "         ids.id_parametro_lote, ids.id_item_tabela_pcp\n"
               "  FROM ids, numeracao\n"
               "  RETURNING 1\n"
               ")\n"
               "SELECT regra.recusa, ids.id_quarteio, ids.id_lote_entrada, ids.id_pallet, ids.data, ids.id_idioma,\n"
               "       coalesce(ids.id_parametro_lote, 0) AS id_parametro_lote, coalesce(ids.id_item_tabela_pcp, 0) AS id_item_tabela_pcp,\n"
               "       numeracao.numero_caixa, numeracao.codigo_fabrica,\n"
               "       (SELECT count(*) FROM pallet) AS pallets, (SELECT count(*) FROM quarteio) AS pesagens, (SELECT count(*) FROM lote) AS lotes\n"
               "FROM regra LEFT JOIN ids ON true LEFT JOIN numeracao ON true")
        .arg(SqlDialect::nextValue(QStringLiteral("zelta_pcp.sq_numero_caixa")),
             Preenchido(QStringLiteral("l.codigo_fabrica"), QStringLiteral("3")),
             SqlDialect::nextValue(QStringLiteral("zelta_pcp.sq_quarteio")),
             SqlDialect::nextValue(QStringLiteral("zelta_pcp.sq_lote_entrada")),
             SqlDialect::nextValue(QStringLiteral("zelta_pcp.sq_pallet")), SqlDialect::serverClock(), SqlDialect::sessionUser(),
             kIdiomaLayout, Preenchido(QStringLiteral("sequencia.n"), digitos), kRegraTraseiro);
}

// The recording's query of each connection, parsed once: the statement is long and its text the same
// at every piece (a connection belongs to one thread, and so do these).
Query& QueryGravacao(const QString& conexao)
{
    // Built on the first call and then shared by the threads, which only read it; C++ guarantees
    // that this initialisation runs once.
    static const QString texto = TextoGravacao();
    // One map for each thread, so a Query is never shared between threads and needs no lock. The
    // entries live until the thread ends.
    thread_local std::map<QString, std::unique_ptr<Query>> porConexao;
    // The lower-case key makes spellings such as Data_Base and data_base share one entry. An
    // unknown name inserts an empty pointer, which the next test fills.
    std::unique_ptr<Query>& q = porConexao[conexao.toLower()];
    if (!q) {
        q = std::make_unique<Query>(conexao);
        // The text is set only on creation. Parameter values survive from one piece to the next,
        // so Grava must bind every parameter each time; one left out would carry the previous
        // piece's value.
        q->setSql(texto);
    }
    return *q;
}

// The state uses 0 for no id, while the statement relies on null: a null id_pallet makes its
// coalesce draw a new pallet id, and a null carcass record makes the rule answer 0.
QVariant NuloSeZero(qint64 v) { return v != 0 ? QVariant(v) : QVariant(); }
// For ids that the state holds as doubles; the cast binds them as whole numbers.
QVariant NuloSeZero(double v) { return v != 0 ? QVariant(qint64(v)) : QVariant(); }

// The piece type in the confirmation line: " - " and its name, or nothing for a type without one.
QString TextoTipo(int tipoPeca)
{
    // The literals are only marked for translation here; traduz looks them up at the end. The
    // default case returns early, so nome is set whenever that point is reached. Type 9 gives " -
    // Traseiro Capote" and type 4 gives an empty text.
    const char* nome = nullptr;
    switch (tipoPeca) {
    case 1: nome = QT_TRANSLATE_NOOP("GravacaoPesagem", "Traseiro"); break;
    case 2: nome = QT_TRANSLATE_NOOP("GravacaoPesagem", "PA"); break;
    case 3: nome = QT_TRANSLATE_NOOP("GravacaoPesagem", "Dianteiro"); break;
    case 9: nome = QT_TRANSLATE_NOOP("GravacaoPesagem", "Traseiro Capote"); break;
    default: return {};
    }
    return QStringLiteral(" - ") + traduz(nome);
}

// Called while another error is being handled, so nothing may escape from it: a rollback failure
// would replace the error the operator has to see. The inTransaction test covers a failure that
// came before the transaction began.
void DesfazSemFalhar(const QString& conexao)
{
    try {
        Connection& c = Connection::named(conexao);
        if (c.inTransaction())
            c.rollback();
    } catch (...) {
        // a lost session has nothing left to roll back
    }
}

}  // namespace

// Lets a station ask about a piece before recording it. The answer reserves nothing, since another
// station may record the same side afterwards; for that reason Grava evaluates the rule again
// inside its own statement.
std::optional<MensagemEstacao> ValidaQuartoTraseiro(int tipoPeca, int banda, qint64 sequencialProduto, qint64 idRegistroAbate,
                                                    const QString& conexao)
{
    Query q(conexao);
    q.setSql(kRegraTraseiro);
    q.paramByName(QStringLiteral("tipo_peca")).setAsInteger(tipoPeca);
    q.paramByName(QStringLiteral("banda")).setAsInteger(banda);
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    q.open();
    // No empty check is needed: the rule is a SELECT of one expression without FROM, so it returns
    // exactly one row.
    return RecusaTraseiro(q.fieldByName(QStringLiteral("recusa")).asInteger());
}

// Gives the same answer as the recording statement: an unknown layout and a layout with a null
// language both end as 0.
qint64 IdiomaLayout(double idLayout, const QString& conexao)
{
    Query q(conexao);
    q.setSql(kIdiomaLayout);
    q.paramByName(QStringLiteral("id_layout_exp")).setAsInteger(qint64(idLayout));
    q.open();
    return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("id_idioma")).asInteger();
}

// Chooses the text by the kind of error: an AppError that is not a DatabaseError keeps its
// message, and anything else is sent to the server for translation. That needs a usable session,
// so a failed transaction must be rolled back before the call.
QString MensagemFalha(const std::exception& erro, const QString& conexao)
{
    // The pointer form of dynamic_cast yields null for another exception type instead of throwing;
    // the text then comes from what(), read as UTF-8.
    const auto* app = dynamic_cast<const AppError*>(&erro);
    const QString bruta = app ? app->message() : QString::fromUtf8(erro.what());
    if (app && !dynamic_cast<const DatabaseError*>(&erro))
        return bruta;  // already the operator's words
    try {
        Query q(conexao);
        q.setSql(QStringLiteral("SELECT pkg_erro.mensagem_erro(:mensagem) AS mensagem"));
        q.paramByName(QStringLiteral("mensagem")).setAsString(bruta);
        q.open();
        const QString traduzida = q.fieldByName(QStringLiteral("mensagem")).asString().trimmed();
        // A blank translation falls back to the raw error, so the operator does not get an empty
        // message.
        return traduzida.isEmpty() ? bruta : traduzida;
    } catch (...) {
        // the session that failed cannot translate its own failure any more
        return traduz(kConexaoPerdida);
    }
}

// Binds the state, runs the statement, then either returns the refusal or checks the row counts,
// fills the result, calls antesDoCommit and commits. Callers must test recusa first: in a refused
// result the ids are still 0 and the label number is empty.
ResultadoGravacao Grava(const EstadoEstacao& estado, const DadosGravacao& dados, const QString& conexao,
                        const std::function<void(const ResultadoGravacao&)>& antesDoCommit)
{
    ResultadoGravacao r;
    const bool corteMenor = dados.origem == DadosGravacao::Origem::CorteMenor;
    // The first valid date wins: slaughter date, then the caller's base day, then the day in
    // data_servidor.
    const QDate base = estado.data_abate.isValid() ? estado.data_abate
                       : dados.dataBaseValidade.isValid() ? dados.dataBaseValidade
                                                          : estado.data_servidor.date();
    // A negative shelf life counts as 0, so the expiry never falls before the base day. Slaughter
    // on 10 March with 30 days gives 9 April; with -1 it stays 10 March.
    r.dataValidade = base.addDays(std::max(estado.dias_validade, 0));

    Query& q = QueryGravacao(conexao);
    const auto valor = [&](const char* nome, const QVariant& v) { q.paramByName(QLatin1String(nome)).setValue(v); };
    // With 1 the statement draws a new label number; otherwise the lot keeps the code bound next
    // as cod_barra.
    valor("processo_etiqueta", int(estado.ProcessoEtiqueta));
    valor("cod_barra", estado.CodBarra);
    valor("id_linha_producao", NuloSeZero(estado.id_linha_producao));
    valor("id_pallet", NuloSeZero(estado.id_pallet));
    // Null makes the statement take the server clock. The resulting timestamp serves the pallet
    // and the weighing, and its date becomes the lot's production date.
    valor("data_movimentacao", dados.dataMovimentacao.isValid() ? QVariant(dados.dataMovimentacao) : QVariant());
    valor("id_layout_exp", qint64(estado.id_layout));
    valor("id_tabela_pcp", NuloSeZero(dados.idTabelaPcp));
    // A smaller-cut weighing is written without its order, but the lot and the order item lookup
    // still use it through id_tabela_pcp.
    valor("id_tabela_pcp_quarteio", corteMenor ? QVariant() : NuloSeZero(dados.idTabelaPcp));
    valor("sequencial_produto", dados.sequencialProduto);
    valor("id_endereco_almox", NuloSeZero(estado.id_endereco_almox));
    valor("codigo_almox", NuloSeZero(estado.codigo_almox));
    valor("id_camara", NuloSeZero(dados.idCamara));
    // the smaller-cut station's pallet has no chamber, waits to be assembled ('E') and comes apart by itself
    valor("id_camara_pallet", corteMenor ? QVariant() : NuloSeZero(dados.idCamara));
    valor("situacao_pallet", QLatin1String(corteMenor ? "E" : "C"));
    valor("desmontar_automatico", corteMenor ? 1 : int(estado.desmontar_automatico));
    valor("nome_terminal", estado.nome_Terminal);
    // Decides only whether the pallet row is inserted. The id is settled separately: the one in
    // the state, or a new one when that is 0.
    valor("inseri_pallet", int(estado.IniciandoNovoPallet));
    valor("id_carcaca_pesagem", NuloSeZero(estado.id_carcaca_pesagem));
    valor("peso", estado.peso_peca);
    valor("tara", estado.valor_tara);
    // Type 9 is stored as 2. The rule treats both alike, so its answer does not change, and the
    // confirmation line still names type 9 because it reads the state.
    valor("tipo_peca", NuloSeZero(qint64(estado.tipo_peca == 9 ? 2 : estado.tipo_peca)));
    valor("id_registro_abate", NuloSeZero(estado.id_registro_abate));
    valor("banda", NuloSeZero(qint64(estado.banda)));
    valor("origem", QLatin1String(corteMenor ? "C" : "G"));
    valor("tipo_movimento", NuloSeZero(estado.tipo_movimento_entrada));
    valor("especie_movimento", estado.especie_movimento);
    valor("data_validade", r.dataValidade);
    valor("tara_produto", estado.tara_produto);
    valor("tara_embalagem", estado.tara_embalagem);
    valor("tara_caixa", estado.tara_caixa);
    // Without a slaughter date the column stays null, even though the expiry was then counted from
    // one of the fallback days.
    valor("data_abate", estado.data_abate.isValid() ? QVariant(estado.data_abate) : QVariant());

    Connection& conn = Connection::named(conexao);
    try {
        // Always an explicit transaction: the rows of the statement come back before an implicit
        // commit has run, so a session lost in between would look like a recording; the piece
        // counts as recorded only once the server has answered the COMMIT.
        const bool pendente = conn.inTransaction();
        // An already open transaction is joined instead of starting a second one. pendente is kept
        // because a refusal may undo only a transaction begun here.
        if (!pendente)
            conn.startTransaction();
        // This executes the inserts as well as reading the row: PostgreSQL runs data-modifying
        // WITH clauses to completion as part of the statement.
        q.open();
        // the rear-quarter rule is checked by the same statement, which then writes nothing
        r.recusa = RecusaTraseiro(q.fieldByName(QStringLiteral("recusa")).asInteger());
        if (r.recusa) {
            q.close();
            // Nothing was written, so a transaction the caller had open is left as it was, with
            // its earlier work still pending.
            if (!pendente)
                conn.rollback();
            return r;
        }
        // Exactly one weighing and one lot must exist. Zero means an insert found no source row;
        // two lots could come from a join in numeracao matching twice. The AppError lands in the
        // catch below, which rolls back and passes its text on unchanged.
        if (q.fieldByName(QStringLiteral("pesagens")).asInteger() != 1 || q.fieldByName(QStringLiteral("lotes")).asInteger() != 1)
            throw AppError(QCoreApplication::translate("GravacaoPesagem", "A pesagem não foi gravada."));
        r.idQuarteio = q.fieldByName(QStringLiteral("id_quarteio")).asInteger();
        r.idLoteEntrada = q.fieldByName(QStringLiteral("id_lote_entrada")).asInteger();
        r.idPallet = double(q.fieldByName(QStringLiteral("id_pallet")).asInteger());
        // The count is 0 when the piece joins a pallet already started, so only the piece that
        // wrote the row can owe a pallet label.
        r.palletGravado = q.fieldByName(QStringLiteral("pallets")).asInteger() == 1;
        r.etiquetaPalletDevida = r.palletGravado && !corteMenor && dados.imprimirEtiquetaPallet;
        r.numeroCaixa = q.fieldByName(QStringLiteral("numero_caixa")).asString();
        r.codigoFabrica = q.fieldByName(QStringLiteral("codigo_fabrica")).asString();
        r.idIdioma = q.fieldByName(QStringLiteral("id_idioma")).asInteger();
        r.idParametroLote = q.fieldByName(QStringLiteral("id_parametro_lote")).asInteger();
        r.idItemTabelaPcp = q.fieldByName(QStringLiteral("id_item_tabela_pcp")).asInteger();
        r.dataMovimentacao = q.fieldByName(QStringLiteral("data")).asDateTime();
        // The values are copied out by now; the shared query is closed before antesDoCommit and
        // the commit use the connection, and is ready for the next piece.
        q.close();

        // A smaller-cut piece always prints. A hook piece prints when the station numbers labels
        // itself, or when both the station's product-label setting and the product ask for it.
        r.imprimeEtiquetas = corteMenor || estado.ProcessoEtiqueta || (estado.ProcessoEtiquetaProduto && estado.produtoImprimeEtiqueta);
        if (!r.imprimeEtiquetas) {
            const QString caixa = dados.etiqueta.trimmed();
            // Keeps the operator's own text when it starts with R and differs from the recorded
            // number: with R123 in the box and 123 recorded, the line shows R123. In other cases
            // it shows the recorded number.
            const QString mostrado = r.numeroCaixa != caixa && dados.etiqueta.startsWith(QLatin1Char('R')) ? dados.etiqueta : r.numeroCaixa;
            // Band 1 reads A and any other value B. Label 123, band 1, type 2 and 45.5 give
            // "Etiqueta : 123. Banda: A - PA. Peso Liquido: 45.50, Gravada com Sucesso" in
            // Portuguese.
            r.linhaConfirmacao =
                QCoreApplication::translate("GravacaoPesagem", "Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso")
                    .arg(mostrado, QLatin1String(estado.banda == 1 ? "A" : "B"), TextoTipo(estado.tipo_peca),
                         QString::number(estado.peso_peca, 'f', 2));
        }
        // The callback sees the complete result, ids and confirmation line included, while the
        // rows can still be undone.
        if (antesDoCommit)
            antesDoCommit(r);
        // Commits a joined transaction too, so the caller's earlier work becomes permanent
        // together with the piece.
        conn.commit();
    } catch (const std::exception& e) {
        q.close();
        // The rollback must precede MensagemFalha: PostgreSQL rejects further queries in a failed
        // transaction, so the translation query would fail and a plain database error would be
        // reported as a lost connection. In a joined transaction it also undoes the caller's
        // earlier work.
        DesfazSemFalhar(conexao);
        throw AppError(MensagemFalha(e, conexao));
    }
    return r;
}

}  // namespace GravacaoPesagem

// Call it only on a result without recusa; a refused one would reset the pallet to 0 and blank the
// label number. Afterwards the next piece binds this pallet id with inseri_pallet 0, so it joins
// the same pallet without a second row.
void ResultadoGravacao::Aplica(EstadoEstacao& estado) const
{
    estado.id_pallet = idPallet;
    estado.IniciandoNovoPallet = false;
    estado.numero_caixa = numeroCaixa;
    estado.codigo_fabrica = codigoFabrica;
}
