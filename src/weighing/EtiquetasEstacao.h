#pragma once
// The hook station's labels, without widgets: the stock label of a recorded piece, the hook's pallet
// label and the last label again, each built as a TEtiqueta and handed to the production label
// generator; piece traceability and piece control for the station's box, and the shank-label
// second-copy right.
//
// Printing never blocks the station: CriarEtq returns at once and a printer that is off is
// reported by the generator, while the piece stays recorded. What these functions return is the
// station's own refusal (missing or inactive layout, last label too old), for the screen to show.
#include "DataAccess.h"
#include "GravacaoPesagem.h"
#include "LeituraEtiquetaCarcaca.h"
#include "U_GeraEtiquetaProducao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace EtiquetasEstacao {

// What the labels take from the production parameters of the line's company (the launcher's
// Q_Parametros, its current row; an empty or closed dataset gives no layouts).
struct ParametrosEtiquetas {
    QVariant layoutQuarteio;     // null: none configured
    int ativoQuarteio = 0;
    QVariant layoutGancheira;
    int ativoGancheira = 0;
    int limiteTempoEstorno = 0;  // seconds within which the last label may be printed again
    static ParametrosEtiquetas De(Query& parametros);
};

// Where and for whom the station prints.
struct DestinoEtiquetas {
    QString portaImpressora;  // the text of the printer-port list
    QString nomeTerminal;
    QVariant codigoEmpresa;   // the line's company
};

// A second copy of a stock label: its box number (the station's label row of the lot) and reason.
struct SegundaVia {
    QString numeroCaixa;
    QVariant idMotivo;
};

// A request ready for the generator, or the station's reason for printing nothing.
struct PedidoEtiqueta {
    std::optional<MensagemEstacao> recusa;
    TEtiqueta etiqueta;
};

// The stock label of a lot: the layout's checks, then the request (one label, print only).
// limpaBuffersBalanca: clears what the scale sent meanwhile (when the station has its scale port
// open); called once a layout is configured, before the check that it is active.
PedidoEtiqueta EtiquetaEstoque(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino, const QVariant& idIdioma,
                               const QVariant& idLoteEntrada, const std::optional<SegundaVia>& segundaVia = {},
                               const std::function<void()>& limpaBuffersBalanca = {});
// The pallet label of a hook, for the company given (the session's company at the station).
PedidoEtiqueta EtiquetaPallet(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino, const QVariant& codigoEmpresa,
                              double idPallet);

// Hands the request to the generator unless refused; the refusal, if any.
std::optional<MensagemEstacao> Imprime(const PedidoEtiqueta& pedido);

// Imprime_Etiquetas and ImprimeEtiquetaPallet.
std::optional<MensagemEstacao> Imprime_Etiquetas(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                 const QVariant& idIdioma, const QVariant& idLoteEntrada,
                                                 const std::optional<SegundaVia>& segundaVia = {},
                                                 const std::function<void()>& limpaBuffersBalanca = {});
std::optional<MensagemEstacao> ImprimeEtiquetaPallet(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                     double idPallet, const QString& conexao = QString(kDataBase));

// The labels a recording asks for: the hook's pallet label when it is due, then the piece's stock
// label when it prints one (clearing the scale's buffers with limpaBuffersBalanca, as
// Imprime_Etiquetas does). The refusals, in that order.
QList<MensagemEstacao> ImprimeGravacao(const ResultadoGravacao& gravacao, const ParametrosEtiquetas& parametros,
                                       const DestinoEtiquetas& destino, const std::function<void()>& limpaBuffersBalanca = {},
                                       const QString& conexao = QString(kDataBase));

// --- the last label again

// The user's last stock label on the line and day, with the server's clock when it was read.
struct UltimaEtiqueta {
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    QVariant idIdioma;
    QDateTime dataEtiqueta;
    QDateTime agora;
};
// soProdutosQueImprimem: only lots of products marked to print a stock label.
std::optional<UltimaEtiqueta> BuscaUltimaEtiqueta(const QString& usuario, bool soProdutosQueImprimem, const QDate& dia,
                                                  double idLinhaProducao, const QString& conexao = QString(kDataBase));

// The user has a reversal right (TIPO_PERMISSAO_ESTORNO) in the launcher's Q_DireitosUsuarioEstorno, opened.
bool PermiteEstorno(Query& direitosEstorno);

// The right to print the last label again: the user's reversal right of the line's company (the
// launcher's Q_DireitosUsuarioEstorno, opened). The warning when there is none.
std::optional<MensagemEstacao> RecusaDireitoUltimaEtiqueta(Query& direitosEstorno);

// Prints the last label again when it is not older than the limit. agora: the clock to measure its
// age by; invalid takes the server's. The message to show: no label, older than the limit, a
// layout refused, or an error while handing the label over ("Erro ao Imprimir a Última
// Etiqueta : <box>. Tente Novamente!"), after which `*limpaLeitura` is set: the station then
// clears its label reading (LimpaLeitura with refresh).
std::optional<MensagemEstacao> ImprimeUltimaEtiqueta(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                     const QString& usuario, bool soProdutosQueImprimem, const QDate& dia,
                                                     double idLinhaProducao, const QDateTime& agora = {},
                                                     const QString& conexao = QString(kDataBase),
                                                     const std::function<void()>& limpaBuffersBalanca = {},
                                                     bool* limpaLeitura = nullptr);
// The smaller-cut station's last label: the user's highest label number of the order, over all days
// and lines; printed again as ImprimeUltimaEtiqueta does.
std::optional<MensagemEstacao> ImprimeUltimaEtiquetaDaOrdem(const ParametrosEtiquetas& parametros, const DestinoEtiquetas& destino,
                                                            const QString& usuario, qint64 idTabelaPcp, const QDateTime& agora = {},
                                                            const QString& conexao = QString(kDataBase),
                                                            const std::function<void()>& limpaBuffersBalanca = {},
                                                            bool* limpaLeitura = nullptr);
MensagemEstacao AvisoLimiteUltimaEtiqueta(int limiteSegundos, const QDateTime& dataEtiqueta);
// the Portuguese text, shown translated in context "EtiquetasEstacao"
inline constexpr auto kEtiquetaInexistente = QT_TRANSLATE_NOOP("EtiquetasEstacao", "Etiqueta Inexistente !");

// --- piece traceability

// Piece traceability of an order item and product (Q_Rastreabilidade): one row with
// QUANTIDADE_PC_SAIDA_PRODUTO, QUANTIDADE_PC_SAIDA_GRUPO, QUANTIDADE_PC_COMPOSICAO,
// QUANTIDADE_CABECA_ENTRADA, QUANTIDADE_PC_ENTRADA_CONV and QUANTIDADE_PC_RESTANTE.
QString SqlRastreabilidade();  // :ID_ITEM_TABELA_PCP, :CODIGO_PRODUTO
// AtualizaRastreabilidade: reopens the dataset for them; a failure leaves it closed.
void AtualizaRastreabilidade(Query& qRastreabilidade, qint64 codigoProduto, qint64 idItemTabelaPcp);

// Piece control of an order of operation "P": the destination of its sale order (without one, the
// first domestic destination) uses piece control and the line does not switch it off. A database
// error gives false.
bool UtilizaControlePC(const QVariant& idOrdemVenda, bool linhaDesativaControle, const QString& conexao = QString(kDataBase));

// PermiteSegundaVia: the employee of that database user may print shank-label second copies.
// An unknown user may not.
bool PermiteSegundaVia(const QString& usuario, const QString& conexao = QString(kDataBase));

}  // namespace EtiquetasEstacao
