#pragma once
// The carcass traceability label the slaughter line prints for one side of one carcass, and the
// checks that need no database: decoding, the zero padding of a typed label, the side letters,
// the piece types a product may take, and the messages of each refusal.
//
// Label, 16 characters: "R", the slaughter record in 13 digits, the side ("1"/"A" or "2"/"B")
// and the piece type ("1" hind quarter, "2" pointed brisket, "3" fore quarter).
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace EtiquetaCarcaca {

inline constexpr int kTamanho = 16;

// A message of the large message screen: its main panel at one font size and the multi-line
// text at another (0: the screen's default size).
struct Aviso {
    QString texto;
    int tamanhoPainel = 0;
    int tamanhoTexto = 0;
    bool operator==(const Aviso&) const = default;
};

struct Etiqueta {
    qint64 id_registro_abate = 0;
    int banda = 0;       // 1 or 2
    int tipo_peca = 0;   // the digit of position 16
    bool operator==(const Etiqueta&) const = default;
};

// The text as the label box holds it: trimmed and in capitals.
QString Normaliza(const QString& texto);

// 1 for "1"/"A", 2 for "2"/"B", 0 for anything else.
int BandaNumerica(QChar lado);

// The whole label decoded; nothing when any position cannot be read (length, a non-digit where
// digits belong, a side or a piece type that is not a digit after the letter mapping).
std::optional<Etiqueta> Decodifica(const QString& etiqueta);

// The format checks made when the label box is left, in their order; the refusal, or nothing
// when the label may go on to the database checks (also for an empty text).
std::optional<Aviso> VerificaFormato(const QString& etiqueta);

// A label typed shorter than 16 characters padded with zeros after its letter ("R" assumed when
// it starts with neither "R" nor "A"); zeros = the number of zeros the padding counts with
// (16 - length). A text of 16 or more is returned as it is.
struct Preenchida {
    QString etiqueta;
    int qtd_dig = 0;
};
Preenchida CompletaManual(const QString& digitado);

// The side written as the plant's pattern asks: "N" numeric (A→1, B→2), "A" letters (1→A, 2→B);
// other patterns and labels that are not 16 long are returned unchanged.
QString NormalizaBanda(const QString& etiqueta, const QString& padrao);

// Piece types of the products a piece of this type may become: 1 → "1, 4, 6", 2 → "2, 4, 6",
// 3 → "3, 6", others empty.
QString TiposPecaPermitidos(int tipoPeca);

// The consumed-label flag column of the slaughter record for a side and a piece type ("A1" to
// "B3"); empty when the pair names no such column. Only names from this fixed list ever reach
// a statement's text.
QString CampoRegistroAbate(int banda, const QString& tipo);

// Reader codes: a code starting with "P" and not "PA" is a product code; its characters 3 to 12
// are the code with leading zeros. The product code read, or nothing when it is not one (or its
// digits cannot be read).
bool EhCodigoProduto(const QString& codigo);
std::optional<qint64> CodigoProduto(const QString& codigo);

// The validity rule applied at confirmation: invalid when not 16 long, or when it does not start
// with "R", its position 16 is not "1", "2" or "3" and the configured length for its size
// (qtdDigitos, 0 when none) differs from its length.
bool ValidaNaConfirmacao(const QString& etiqueta, int qtdDigitos);

// --- the refusals of the label checks
Aviso AvisoNaoRastreabilidade(const QString& etiqueta);
Aviso AvisoBanda();
Aviso AvisoTipo();
Aviso AvisoCamara(const QString& sequencias);
Aviso AvisoFrioMaiorQueQuente(double frio, double quente);
Aviso AvisoSemConferencia();
Aviso AvisoDataAbateForaOrdem(const QString& dataEtiqueta, const QString& ordem, const QString& materiaPrima);
Aviso AvisoMateriaPrimaForaOrdem(const QString& materiaPrima, const QString& ordem);
Aviso AvisoProdutoForaOrdem(const QString& produto, const QString& ordem);
Aviso AvisoNaoMateriaPrimaFamilia(const QString& produtoEstoque, const QString& codigoFamilia, const QString& descricaoFamilia);
Aviso AvisoEspecie();
Aviso AvisoSexo();

// --- the refusals at confirmation: the Portuguese texts, shown through Texto
inline const QString kCodigoInvalido = QStringLiteral(QT_TRANSLATE_NOOP("EtiquetaCarcaca", "Código de Barras Inválido!"));
inline const QString kJaLida = QStringLiteral(QT_TRANSLATE_NOOP("EtiquetaCarcaca", "Esta Etiqueta já foi lida!"));
inline const QString kSemPesagemCarcaca =
    QStringLiteral(QT_TRANSLATE_NOOP("EtiquetaCarcaca", "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"));
// One of the texts above in the operator's language.
QString Texto(const QString& portugues);
Aviso AvisoLinhaAbate(const QString& descricaoLinha);
Aviso AvisoEspecieCarcaca(const QString& descricaoEspecie);
QString TextoDiasAbate(qint64 dias, qint64 limite);
QString TextoMotivoNaoPermitido(const QString& motivo);
QString TextoMotivosDesclassificacao(const QString& motivos);

}  // namespace EtiquetaCarcaca
