#pragma once
// The database side of the smaller-cut station's order box, product and confirmation, without
// widgets: the order chosen at the station (its lookup and its checks), the product of the order,
// the piece-traceability check and the address rule with this station's count of pallets. Each
// returns what it found or the message the operator reads, so the screen only shows them.
#include "ConfirmacaoPesagem.h"
#include "DataAccess.h"
#include "LeituraEtiquetaCarcaca.h"

#include <QString>

#include <optional>

namespace ConfirmacaoCorteMenor {

// --- the order box
// The lookup of the line's running orders of origin 'P' (distinct order, description, programming
// date; word search), with the line bound.
LeituraEtiquetaCarcaca::PesquisaProduto PesquisaOrdens(qint64 idLinhaProducao);

// The order typed, on leaving the box: of this line, origin 'P', not cancelled, with an open hour
// record. Ativa when that record's situation is "A".
enum class SituacaoOrdem { Ativa, Inativa, NaoLocalizada };
SituacaoOrdem LeOrdem(qint64 idTabelaPcp, qint64 idLinhaProducao);
// "ATENÇÃO! A Ordem de Produção <texto> não está ativa no controle de produção. Por favor verifique."
QString TextoOrdemInativa(const QString& textoDaCaixa);
// "ATENÇÃO! Ordem de Produção não localizada para a linha de produção <linha>. Por favor verifique."
QString TextoOrdemNaoLocalizada(qint64 idLinhaProducao);

// At confirmation: an active order of origin 'P' of the company (an open hour record in "A").
bool OrdemAtiva(qint64 codigoEmpresa, qint64 idTabelaPcp);

// --- the product of the order (the station's Q_Produto): any product that is an item of the order
// and not moved by "S"; the order item, its operation and sale order come with it.
std::optional<ConfirmacaoPesagem::Produto> ProdutoDaOrdem(qint64 codigoProduto, qint64 idTabelaPcp);
// The product lookup of the order (code "Código" and description "Descrição"), with the order bound.
LeituraEtiquetaCarcaca::PesquisaProduto PesquisaProdutos(qint64 idTabelaPcp);

// --- piece traceability: the remaining pieces of the order item for the product (the traceability
// computation's QUANTIDADE_PC_RESTANTE alone); nothing when it cannot be computed.
std::optional<double> PecasRestantes(qint64 idItemTabelaPcp, qint64 codigoProduto);
// The refusal when no piece remains (0 or below): "Rastreabilidade Ativada para esta OP!\r\r..." with
// the pieces produced and the remaining value; nothing otherwise.
std::optional<MensagemEstacao> RecusaRastreabilidade(double pecasProduzidas, double restante);

}  // namespace ConfirmacaoCorteMenor
