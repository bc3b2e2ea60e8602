#pragma once
// The carcass label read again when a piece is confirmed: the label decoded, the slaughter record
// and its species, the product's slaughter lines and species, the consumed-label flags, the days
// since slaughter, the composition, the carcass weighing and its downgrade reasons, and the
// weighings already made of that quarter. Plain code over "Data_Base": the outcome names the
// messages to show and what to do with the boxes; the station state takes the carcass read.
#include "EstadoEstacao.h"
#include "EtiquetaCarcaca.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// One message of the weighing floor, as the station shows it.
struct MensagemEstacao {
    enum class Forma {
        Aviso,        // the large message screen, text in its main panel at `tamanho`
        AvisoLinhas,  // the same screen, panel at `tamanho`, multi-line text at `tamanhoTexto`
        Exibe,        // the standard message box at `tamanho`, with the error sound when asked
        ExibeLinhas,  // the large message screen's multi-line text at `tamanho`
        Erro,         // a standard error box
        Atencao       // a warning box titled "Atenção"
    };
    Forma forma = Forma::Aviso;
    QString texto;
    int tamanho = 0;
    int tamanhoTexto = 0;
    bool somErro = false;

    static MensagemEstacao aviso(const QString& texto, int tamanho) { return {Forma::Aviso, texto, tamanho, 0, false}; }
    static MensagemEstacao exibe(const QString& texto, int tamanho, bool somErro = true) { return {Forma::Exibe, texto, tamanho, 0, somErro}; }
    static MensagemEstacao erro(const QString& texto) { return {Forma::Erro, texto, 0, 0, false}; }
    static MensagemEstacao atencao(const QString& texto) { return {Forma::Atencao, texto, 0, 0, false}; }
};

// The carcass of a label as the station shows it (its label group) and checks it.
struct DadosEtiqueta {
    QDate DATA_ABATE;
    qint64 ID_ESPECIE = 0;
    QString DESCRICAO_ESPECIE;
    qint64 ID_LOTE_ABATE = 0;
    qint64 SEQUENCIA_ABATE = 0;
    int BANDA = 0;
    QString DESCRICAO_TIPO;
    qint64 SEQUENCIAL_PRODUTO = 0;           // the species' raw-material product
    qint64 CODIGO_PRODUTO = 0;
    QString DESCRICAO_PRODUTO;
    QString DESCRICAO_PRODUTO_ESTOQUE;       // the side product, "code - description"
    qint64 SEQUENCIAL_PRODUTO_CARCACA = 0;   // the side product; 0 when the carcass has none
    QString DESCRICAO_GRUPO;
    int TIPO = 0;
    QString SEXO;
    qint64 ID_REGISTRO_ABATE = 0;
};

class LeituraEtiquetaCarcaca {
    Q_DECLARE_TR_FUNCTIONS(LeituraEtiquetaCarcaca)
public:
    // What the reading needs from the screen and the launcher.
    struct Entrada {
        QString etiqueta;              // the label box
        bool manual = false;           // "<F7>&Manual ID" checked
        qint64 sequencialProduto = 0;  // the product of the product box; 0 when empty
        qint64 codigoProduto = 0;
        QVariant diasLimiteDataAbate;  // the line's limit; null counts as 0
        int utilizaBloqueioMotivo = 0; // utiliza_bloq_mot_desclas_quart of the parameters
        bool pesagemAberta = false;    // the weighing is open ("F1-E&ncerrar Pesagem")
    };
    struct Resultado {
        QString etiqueta;              // what the label box shows after the padding
        QList<MensagemEstacao> mensagens;
        bool limpaEtiqueta = false;    // empty the label box
        bool limpaProduto = false;     // empty the product box
        bool focoEtiqueta = false;     // focus the label box
    };

    // What the check on leaving the label box needs from the parameters, the launcher and the product box.
    struct EntradaValidacao {
        QString etiqueta;
        int validarPadraoEtiqueta = 0;       // validar_padrao_etq_rastreab
        QString padraoEtiqueta;              // padrao_etq_rastreabilidade, "N" or "A"
        int bloqueiaPesagemConferencia = 0;  // bloqueia_quarteio_pesagem_conf
        qint64 codigoEmpresa = 0;
        qint64 idTabelaPcp = 0;
        qint64 idFamilia = 0;
        QString codigoFamilia, descricaoFamilia;
        qint64 sequencialProduto = 0;        // the product box; 0 when empty
        qint64 codigoProduto = 0;
        QString descricaoProduto;
    };
    struct ResultadoValidacao {
        QString etiqueta;                    // what the label box shows (side written as the plant asks)
        std::optional<EtiquetaCarcaca::Aviso> recusa;
        std::optional<DadosEtiqueta> dados;
        qint64 produtoUnico = 0;             // the one product the side product allows, for an empty product box
        bool saidaProduto = false;           // run the product box's exit (when the label box triggered the check)
    };

    explicit LeituraEtiquetaCarcaca(EstadoEstacao& estado) : estado_(estado) {}

    // QTD_DIGITOS of the first barcode parameter of the column and key (0 when none).
    static int LocalizaParametros(const QString& colunaRelacionada, double campoChave);
    // One barcode parameter item: where its column starts in the code (from 1) and its length.
    struct ItemCodigoBarras {
        int posicao = 0;
        int qtdDigitos = 0;
    };
    // The first item of the column for codes of the key's length; an empty column takes any item.
    static std::optional<ItemCodigoBarras> ItemParametro(const QString& colunaRelacionada, double campoChave);
    // The box label number inside a code read: the NUMERO_CAIXA item's characters, with the factory
    // code that follows them when the company prints it (imprime_empresa 1). Nothing when codes of
    // that length carry no box number; a number shorter than `digitos` when the code is too short.
    struct NumeroCaixaLido {
        QString numero;
        int digitos = 0;
        bool completo() const { return numero.size() == digitos; }
    };
    static std::optional<NumeroCaixaLido> NumeroCaixaDoCodigo(const QString& codigo, const QVariant& codigoEmpresa);

    // The conference-weighing rule of the parameters (bloqueia_quarteio_pesagem_conf) for a
    // carcass side: 2, every carcass of the side's latest chamber opening that needs a
    // conference weighing has a released one; 1, the side has a conference weighing and a
    // released one; other values, no rule. The refusal, or nothing.
    static std::optional<EtiquetaCarcaca::Aviso> VerificaPesagemConferencia(int regra, qint64 idRegistroAbate, int banda,
                                                                           qint64 codigoEmpresa);

    // The carcass of a record for a side and a piece type; nothing when the record has no hot
    // weighing, or the side product of that side is missing while the other side has one.
    static std::optional<DadosEtiqueta> AbreDadosEtiqueta(qint64 idRegistroAbate, int banda, int tipo);
    // The piece type as the label group shows it: 1 hind quarter, 2 pointed brisket, any other fore quarter.
    static QString DescricaoTipo(int tipo);

    // The label's raw material against the production order (a row for it, and its slaughter date
    // when the order names one), then, when a product is given (sequencialProduto not 0), the
    // product as an item of the order. The refusal, or nothing.
    static std::optional<EtiquetaCarcaca::Aviso> VerificaOrdem(const DadosEtiqueta& dados, qint64 idTabelaPcp,
                                                               qint64 sequencialProduto, const QString& descricaoProduto);

    // Codes of the products a side product may become on this order: products of the family's
    // groups that are raw-material groups of the side product (whose material is of the family),
    // items of the order, of the product box's code when given (not 0), and, for a piece type
    // given (not 0), whose order product's piece type is among TiposPecaPermitidos of it.
    static QList<qint64> ProdutosMateriaPrima(qint64 sequencialProdutoCarcaca, qint64 idFamilia, qint64 idTabelaPcp,
                                              qint64 codigoProduto, int tipoPeca);
    // The product lookup of the product box: the order's products, of the piece types the label
    // permits (position 16, when the label is longer than 15) and, for a carcass with a side
    // product (not 0), of the family's raw-material groups of it. Every value is bound.
    // A lookup's statement, its parameters and the column it opens sorted by. Its columns are titled
    // in the operator's language (the statement's aliases), so the sort column is named the same way.
    struct PesquisaProduto {
        QString sql;
        QList<QPair<QString, QVariant>> parametros;
        QString ordem;
    };
    static PesquisaProduto PesquisaProdutos(qint64 idTabelaPcp, const QString& etiqueta, qint64 sequencialProdutoCarcaca,
                                            qint64 idFamilia);
    // The product allows the species (a row of its species parameters).
    static bool EspeciePermitida(qint64 sequencialProduto, qint64 idEspecie);
    // The label's sex matches the product's, unless the product ignores sex.
    static bool SexoConfere(qint64 sequencialProduto, const QString& sexoEtiqueta);

    // The checks when the label box is left: format, side pattern, conference weighing, carcass
    // data, order, side product, species and sex. Sets erro (and Pesando for most refusals).
    ResultadoValidacao ValidaEtiquetaCarcaca(const EntradaValidacao& entrada);

    // The checks at confirmation; sets erro, Pesando and the carcass read in the state.
    Resultado LerEtiqueta(const Entrada& entrada);

private:
    void recusa(Resultado& r, MensagemEstacao mensagem, bool limpaProduto, bool pararPesagem = true);
    // The slaughter record has the consumed flag of that column set.
    bool flagConsumida(const QString& campo) const;

    EstadoEstacao& estado_;
};
