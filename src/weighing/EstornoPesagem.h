#pragma once
// The reversal of a recorded weighing, without widgets: the statements the reversal dialog reads
// (the station's last weighing, a label, the weighing chosen and its lot), the rights, and the
// reversal itself. A reversal marks the weighing row only (time and user of the reversal); the lot,
// its pallet and its printed label stay as they are, and every list of weighings leaves it out.
#include "DataAccess.h"
#include "LeituraEtiquetaCarcaca.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace EstornoPesagem {

// The station's last weighing (Q_UltimaPesagem): id_quarteio and numero_caixa of the newest
// unreversed weighing of :origem on the line :id_linha (any line when 0) whose lot belongs to the
// order :id_tabela_pcp (any order when 0); with :do_usuario 1 only the session user's own
// weighings count (the smaller-cut station).
QString SqlUltimaPesagem();
// A label of the line (Q_Etiqueta): its details for the dialog, while it is neither shipped nor
// assembled into a hook or tied to an order item and has an unreversed weighing of :origem on the
// line :id_linha; id_quarteio is the lot's newest weighing of any origin, reversed or not.
// :numero_caixa, :origem, :id_linha.
QString SqlEtiqueta();
// The weighing to reverse (Q_UltimoPeso), by :id_quarteio: id_quarteio, peso, origem, forma_pesagem,
// id_lote_entrada. The line was checked when the weighing was chosen.
QString SqlPesagem();
// The lot of that weighing while it has an unreversed weighing of a station (Q_VerificaEtiqueta):
// every column of the lot and the server's clock (agora). :id_lote_entrada.
QString SqlVerificaEtiqueta();

// The right to reverse (the launcher's Q_DireitosUsuarioEstorno, opened): any right reverses the
// last weighing; only "T" a label chosen by its number. The warning when the user may not.
std::optional<MensagemEstacao> RecusaDireito(Query& direitosEstorno, bool etiquetaInformada);
// The warning of a user without any reversal right.
MensagemEstacao SemPermissaoEtiquetas();

// What the checks of a chosen weighing found, before anything is written.
struct Verificacao {
    std::optional<MensagemEstacao> recusa;  // the reversal is refused with this
    bool limiteExcedido = false;            // the refusal is the time limit (the dialog stays open)
};
// The checks of the weighing chosen (its origin from SqlPesagem, its lot from SqlVerificaEtiqueta)
// for the order idTabelaPcp: the time limit (only for the last weighing: its label older than
// limiteSegundos at `agora`, the server's clock when invalid), expedition and reception origins, a
// cancelled lot, a lot of another order.
Verificacao Verifica(Query& pesagem, Query& lote, qint64 idTabelaPcp, bool ultimaPesagem, int limiteSegundos,
                     const QDateTime& agora = {});

enum class Resultado { Estornado, NaoEncontrado };
// Marks the weighing reversed (server time, session user) in a transaction of its own on the
// connection, committed before returning. A weighing already reversed (by another workstation
// meanwhile) or gone is left as it is: NaoEncontrado. The connection must have no transaction open
// (the commit would take its work along): then nothing is written and an AppError tells so. Any
// failure rolls back and raises an AppError with the operator's message.
Resultado Estorna(qint64 idQuarteio, const QString& conexao = QString(kDataBase));

// the Portuguese text, shown translated in context "EstornoPesagem"
inline constexpr auto kEtiquetaInexistente = QT_TRANSLATE_NOOP("EstornoPesagem", "Número de Etiqueta inexistente ou já expedida!");

}  // namespace EstornoPesagem
