#pragma once
// The database checks of the hook station's product, tare and confirmation, without widgets: each
// returns what it found or the message the operator reads (MensagemEstacao), so the screen only shows
// them and the tests can call them directly.
#include "DataAccess.h"
#include "LeituraEtiquetaCarcaca.h"

#include <QString>

#include <optional>

namespace ConfirmacaoPesagem {

// The product accepted for the hook (Q_Produto): a raw material of the piece type's family, an item
// of the order, permitted for the species, not moved by "S".
struct Produto {
    qint64 sequencial = 0;
    qint64 codigo = 0;
    QString descricao;
    QString sexo;
    QString tipoClassificacao;
    int utilizaGancheira = 0;
    double taraGancheira = 0;
    double taraCarretilha = 0;
    int diasValidade = 0;
    double pesoBruto = 0;
    bool imprimeEtiqueta = false;
    // the smaller-cut station's product of the order also names its order item, the order's
    // operation and its sale order (null when none)
    qint64 idItemTabelaPcp = 0;
    QString operacao;
    QVariant idOrdemVenda;
};
std::optional<Produto> ProdutoDaOrdem(qint64 codigoProduto, qint64 idTabelaPcp, int tipoPeca, qint64 idEspecie);

// The product's packaging for 1 piece and 1 box (Q_Tara); nothing when the product is unknown.
struct Tara {
    double total = 0;
    double embalagemIndividual = 0;
    double embalagemColetiva = 0;
    double pesoEmbalagem = 0;
};
std::optional<Tara> TaraProduto(qint64 codigoProduto);

// The hook and trolley tares of a product: the product's own when set, else the parameters'.
struct TaraGancheira {
    double carretilha = 0;
    double gancheira = 0;
};
TaraGancheira TaraGancheiraProduto(const Produto& produto, double taraCarretilhaParametros, double taraGancheiraParametros);

// The order still runs: an open hour record in "A" of an order of the company with this origin
// ('T' for the hook station's orders, 'P' for the deboning lines').
bool OrdemAtiva(qint64 codigoEmpresa, qint64 idTabelaPcp, const QString& origem = QStringLiteral("T"));

// The warehouse of an active address; for a carcass slaughtered on behalf of another owner, the
// owner's warehouse. Nothing when the address is not active.
std::optional<double> AlmoxarifadoDoEndereco(double idEndereco, qint64 idRegistroAbate);

// The weight limits of the order's item for the product (when the stock control checks weights).
struct LimitesPeso {
    bool valida = false;
    double minimo = 0;
    double maximo = 0;
    // The refusal for a weight outside [minimo, maximo]; nothing when it fits or nothing is checked.
    std::optional<MensagemEstacao> Recusa(double peso) const;
};
LimitesPeso LimitesPesoItem(qint64 idTabelaPcp, qint64 sequencialProduto);

// Which pallets count as already at an address:
//  - Gancheira: allocated pallets with an unreversed hook weighing ('G') of an order item;
//  - CorteMenor: pallets still waiting there (not allocated), except those whose only trace at the
//    address is a reversed weighing of form 'Q' that lost its lot.
enum class ContagemEndereco { Gancheira, CorteMenor };

// Whether the pallet may go to the address: it exists and is active, a single address holds no
// other pallet and is not allocated, a collective one has a free position, and an address that
// does not mix products holds no pallet of another product. The refusal, or nothing.
std::optional<MensagemEstacao> ValidaEndereco(double idPallet, qint64 sequencialProduto, double idEndereco,
                                              ContagemEndereco contagem = ContagemEndereco::Gancheira);

// The product against the carcass read: the family of the piece type and the sex rule of the
// carcass's destination. The refusal, or nothing.
std::optional<MensagemEstacao> ValidaFamiliaSexo(const Produto& produto, int tipoPeca, qint64 idRegistroAbate, const QString& sexoCarcaca);

}  // namespace ConfirmacaoPesagem
