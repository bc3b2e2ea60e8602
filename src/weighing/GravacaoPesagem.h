#pragma once
// The recording of a confirmed piece, shared by the hook and smaller-cut stations: the label number,
// the rear-quarter rule, the order item, and the rows written in one transaction (the hook's pallet row
// for its first piece, the weighing, the stock lot and their link). Plain code over a named connection.
//
// The writes are one statement with data-modifying WITH clauses: the rear-quarter rule, the sequences,
// the server clock, the numbering parameters, the order item and the layout's language are read by
// that same statement, so either every row is written or none is; the statement runs between an
// explicit BEGIN and COMMIT, and only the COMMIT's answer makes it a recording.
#include "DataAccess.h"
#include "EstadoEstacao.h"
#include "LeituraEtiquetaCarcaca.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What the confirmation hands over besides the station state.
struct DadosGravacao {
    enum class Origem { Gancheira, CorteMenor };
    Origem origem = Origem::Gancheira;
    qint64 sequencialProduto = 0;
    qint64 idTabelaPcp = 0;            // the order; 0 when none
    double idCamara = 0;               // chamber of the selected address; 0 when none
    QString etiqueta;                  // the label box as the operator sees it (confirmation line)
    bool imprimirEtiquetaPallet = false;  // IMPRIMIR_ETQ_GANCHEIRA_PALLET = 1 of the parameters
    // The weighing's date-time; invalid: the server clock at the recording (hook station). The
    // smaller-cut station passes its movement day with the workstation's time of day.
    QDateTime dataMovimentacao;
    // The piece stays on the scale as part of the hook (its gross weight is the next piece's base);
    // false for the smaller-cut station's loose pieces, each taken off on its own.
    bool pecaNaGancheira = true;
    // Shelf life counts from the slaughter date; without one, from this day (the hook station: the day
    // it was shown, data_servidor, used when this is invalid; the smaller cut: its movement day).
    QDate dataBaseValidade;
};

// What the station needs after a recording.
struct ResultadoGravacao {
    // The rear-quarter rule refused the piece: nothing was written; the station shows this and stops
    // the confirmation where it is (label and armed button kept).
    std::optional<MensagemEstacao> recusa;

    qint64 idQuarteio = 0;
    qint64 idLoteEntrada = 0;
    double idPallet = 0;               // the hook's pallet (drawn here when the state had none)
    bool palletGravado = false;        // this recording wrote the pallet row
    bool etiquetaPalletDevida = false; // print the pallet label (first piece, when the parameters ask)
    QString numeroCaixa;
    QString codigoFabrica;             // the line's factory code
    qint64 idIdioma = 0;               // IdiomaLayout of the station's layout
    qint64 idParametroLote = 0;        // the order's item for the product; 0 when none
    qint64 idItemTabelaPcp = 0;
    QDateTime dataMovimentacao;
    QDate dataValidade;
    // Stock labels are printed for this piece; otherwise the message bar shows linhaConfirmacao.
    bool imprimeEtiquetas = false;
    QString linhaConfirmacao;

    // Takes the recording into the station state: the pallet, the pallet start cleared, the label
    // number and factory code. Only a recorded piece does this, so a first piece that failed leaves
    // IniciandoNovoPallet set and the next recording of that hook writes the pallet row; the piece
    // counter likewise moves only for a recorded piece.
    void Aplica(EstadoEstacao& estado) const;
};

namespace GravacaoPesagem {

// The recording. Runs on the connection named (the station's "Data_Base", or a worker's own), in a
// transaction that is committed at the end (when one was already open, work the connection had
// pending is committed with the piece); it returns only once the server has answered the COMMIT.
// antesDoCommit runs inside that transaction: an error it raises rolls the piece back.
// Any failure: the transaction is rolled back and an AppError with the operator's message is raised.
ResultadoGravacao Grava(const EstadoEstacao& estado, const DadosGravacao& dados, const QString& conexao = QString(kDataBase),
                        const std::function<void(const ResultadoGravacao&)>& antesDoCommit = {});

// The rear-quarter rule for a carcass side: the refusal, or nothing when the piece may be recorded.
std::optional<MensagemEstacao> ValidaQuartoTraseiro(int tipoPeca, int banda, qint64 sequencialProduto, qint64 idRegistroAbate,
                                                    const QString& conexao = QString(kDataBase));

// Language of a label layout; 0 when there is no such layout.
qint64 IdiomaLayout(double idLayout, const QString& conexao = QString(kDataBase));

// The operator's text for an error of a recording on that connection: the server's translation, or
// the lost-connection text when the session can no longer answer.
QString MensagemFalha(const std::exception& erro, const QString& conexao);

}  // namespace GravacaoPesagem
