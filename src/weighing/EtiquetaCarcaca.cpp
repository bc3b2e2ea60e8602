/*
 * Completes, checks and takes apart the text of carcass labels, and words the refusals shown to
 * the operator. A label is the letter R, thirteen digits of the record, one character for the side
 * and one digit for the type, at positions 0, 1 to 13, 14 and 15. CompletaManual pads typed text
 * to that length, VerificaFormato tells what is wrong with a label, and Decodifica extracts its
 * numbers or gives nothing. Nothing here reads the database or keeps state between calls, so an
 * Aviso function only words a decision its caller has taken.
 */
#include "EtiquetaCarcaca.h"

#include "DataAccess.h"

namespace EtiquetaCarcaca {
namespace {

// Accepts ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Empty text is not a number. CodigoProduto relies on this when a code is too short to hold any
// digits.
bool soDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!digito(c))
            return false;
    return true;
}

}  // namespace

// The comparisons in this file are against capital letters, so lower-case input has to pass
// through here first. Decodifica does not call it: it tolerates a small r, but not a small a or b
// as the side.
QString Normaliza(const QString& texto) { return texto.trimmed().toUpper(); }

// Both notations of a side give the same number, 1 or A and 2 or B; 0 means that the character
// names no side.
int BandaNumerica(QChar lado)
{
    if (lado == QLatin1Char('1') || lado == QLatin1Char('A'))
        return 1;
    if (lado == QLatin1Char('2') || lado == QLatin1Char('B'))
        return 2;
    return 0;
}

// Example: "R0000000012345A2" gives record 12345, side 1 and type 2. Any digit is accepted as the
// type here, whereas VerificaFormato insists on 2.
std::optional<Etiqueta> Decodifica(const QString& etiqueta)
{
    if (etiqueta.size() != kTamanho || etiqueta.at(0).toUpper() != QLatin1Char('R'))
        return std::nullopt;
    // The length test above keeps positions 14 and 15 within the text, and thirteen digits always
    // fit in a qint64.
    const QStringView registro = QStringView(etiqueta).mid(1, 13);
    const int banda = BandaNumerica(etiqueta.at(14));
    if (!soDigitos(registro) || banda == 0 || !digito(etiqueta.at(15)))
        return std::nullopt;
    return Etiqueta{registro.toLongLong(), banda, etiqueta.at(15).digitValue()};
}

// No value means no refusal, and that includes empty text, so a caller that needs a label must
// test for emptiness itself. The general refusal comes first and covers the length, which the two
// later position checks depend on. For example, "R0000000012345C2" gets the side warning and
// "R0000000012345A1" the type warning.
std::optional<Aviso> VerificaFormato(const QString& texto)
{
    const QString etiqueta = Normaliza(texto);
    if (etiqueta.isEmpty())
        return std::nullopt;
    // Not this kind of label at all: another letter, another length, or a record that is not a number.
    if (etiqueta.at(0) != QLatin1Char('R') || etiqueta.size() != kTamanho || !soDigitos(QStringView(etiqueta).mid(1, 13)))
        return AvisoNaoRastreabilidade(etiqueta);
    if (BandaNumerica(etiqueta.at(14)) == 0)
        return AvisoBanda();
    if (etiqueta.at(15) != QLatin1Char('2'))
        return AvisoTipo();
    return std::nullopt;
}

Preenchida CompletaManual(const QString& digitado)
{
    const QString texto = Normaliza(digitado);
    // Text that is already long enough is not cut, so an overlong entry remains for
    // VerificaFormato to refuse.
    if (texto.size() >= kTamanho || texto.isEmpty())
        return {texto, 0};
    const int zeros = kTamanho - int(texto.size());
    const QChar letra = texto.at(0);
    // The zeros go between the letter and the rest, keeping side and type at the end: "R12345A2"
    // has 8 characters and receives 8 zeros, giving "R0000000012345A2". An entry starting with A
    // keeps its letter.
    if (letra == QLatin1Char('R') || letra == QLatin1Char('A'))
        return {letra + QString(zeros, QLatin1Char('0')) + texto.mid(1), zeros};
    // Without a letter, the R takes one of the missing places: "12345A2" lacks 9 characters and
    // gets R plus 8 zeros. The count returned is still 9, so it includes the R.
    return {QLatin1Char('R') + QString(zeros - 1, QLatin1Char('0')) + texto, zeros};
}

// Rewrites only the side character: "N" turns A and B into 1 and 2, "A" does the opposite, and any
// other padrao changes nothing. A label of another length, or a side outside the pair being
// converted, comes back as it was.
QString NormalizaBanda(const QString& etiqueta, const QString& padrao)
{
    if (etiqueta.size() != kTamanho)
        return etiqueta;
    const QChar lado = etiqueta.at(14);
    QChar novo = lado;
    if (padrao == QLatin1String("N")) {
        if (lado == QLatin1Char('A'))
            novo = QLatin1Char('1');
        else if (lado == QLatin1Char('B'))
            novo = QLatin1Char('2');
    } else if (padrao == QLatin1String("A")) {
        if (lado == QLatin1Char('1'))
            novo = QLatin1Char('A');
        else if (lado == QLatin1Char('2'))
            novo = QLatin1Char('B');
    }
    QString resultado = etiqueta;
    resultado[14] = novo;
    return resultado;
}

// The list is ready-made text, not numbers, and a type outside 1 to 3 gives an empty string, which
// the caller has to handle before using it as a list.
QString TiposPecaPermitidos(int tipoPeca)
{
    switch (tipoPeca) {
    case 1: return QStringLiteral("1, 4, 6");
    case 2: return QStringLiteral("2, 4, 6");
    case 3: return QStringLiteral("3, 6");
    default: return {};
    }
}

// Side 2 with type " 3 " gives "B3", while type "4" gives an empty string. The result can only be
// one of the six fixed names, whatever text arrives in tipo.
QString CampoRegistroAbate(int banda, const QString& tipo)
{
    static const QStringList kCampos = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                        QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
    // Must precede the choice of letter below, which would turn every side other than 1 into B.
    if (banda != 1 && banda != 2)
        return {};
    const QString campo = QLatin1Char(banda == 1 ? 'A' : 'B') + tipo.trimmed();
    return kCampos.contains(campo) ? campo : QString();
}

// A leading P marks a product code unless an A follows it. The test is case-sensitive, and a lone
// "P" passes here although CodigoProduto finds no number in it.
bool EhCodigoProduto(const QString& codigo)
{
    const QString texto = codigo.trimmed();
    return texto.startsWith(QLatin1Char('P')) && !(texto.size() > 1 && texto.at(1) == QLatin1Char('A'));
}

// Skips the P and the character after it and reads up to ten digits: "P10000001234" gives 1234.
// Anything after the twelfth character is ignored, and fewer than ten digits are enough as long as
// there is one.
std::optional<qint64> CodigoProduto(const QString& codigo)
{
    if (!EhCodigoProduto(codigo))
        return std::nullopt;
    const QString texto = codigo.trimmed();
    const QStringView digitos = QStringView(texto).mid(2, 10);
    if (!soDigitos(digitos))
        return std::nullopt;
    return digitos.toLongLong();
}

// Once the length is right, the label fails only if three things hold together: it does not start
// with R, its last character is not 1, 2 or 3, and qtdDigitos differs from the length. So a label
// starting with A and ending in 2 passes, while the same one ending in 9 fails with qtdDigitos 0.
bool ValidaNaConfirmacao(const QString& etiqueta, int qtdDigitos)
{
    if (etiqueta.size() != kTamanho)
        return false;
    const QChar tipo = etiqueta.at(15);
    const bool tipoConhecido = tipo == QLatin1Char('1') || tipo == QLatin1Char('2') || tipo == QLatin1Char('3');
    return !(!etiqueta.startsWith(QLatin1Char('R')) && !tipoConhecido && qtdDigitos != etiqueta.size());
}

// The refusals are the operator's texts: in the language the host chose.

Aviso AvisoNaoRastreabilidade(const QString& etiqueta)
{
    return {QCoreApplication::translate(
                "EtiquetaCarcaca", "Operação não permitida! A Etiqueta Lida \"%1\" não é uma etiqueta de Rastreabilidade válida!")
                .arg(etiqueta),
            18, 18};
}

Aviso AvisoBanda()
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rOperação não permitida! O código da Banda da carcaça informada está errado! São aceitos "
                                        "somente os valores: 1 ou 2 ou A ou B"),
            12, 18};
}

Aviso AvisoTipo()
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rOperação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: "
                                        "2 (Ponta de Agulha)!"),
            12, 18};
}

Aviso AvisoCamara(const QString& sequencias)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rAs carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não permitido "
                                        "o quarteio das carcaças dessa câmara!Verifique!")
                .arg(sequencias),
            12, 18};
}

// Compares nothing itself; the order of the arguments matters, cold weight first, because both are
// plain doubles.
Aviso AvisoFrioMaiorQueQuente(double frio, double quente)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rAtenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o Peso "
                                        "Quente(%2)!")
                .arg(DataText::number(frio), DataText::number(quente)),
            12, 18};
}

Aviso AvisoSemConferencia()
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rAtenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência para a "
                                        "mesma!"),
            12, 18};
}

Aviso AvisoDataAbateForaOrdem(const QString& dataEtiqueta, const QString& ordem, const QString& materiaPrima)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "Operação não permitida! A etiqueta lida pertence a data de abate %1\rnão cadastrada na OP %2 "
                                        "para o produto %3")
                .arg(dataEtiqueta, ordem, materiaPrima),
            18, 18};
}

Aviso AvisoMateriaPrimaForaOrdem(const QString& materiaPrima, const QString& ordem)
{
    return {QCoreApplication::translate("EtiquetaCarcaca", "Operação não permitida! A matéria-prima %1\r não está cadastra na OP %2!")
                .arg(materiaPrima, ordem),
            18, 18};
}

Aviso AvisoProdutoForaOrdem(const QString& produto, const QString& ordem)
{
    return {QCoreApplication::translate("EtiquetaCarcaca", "\rOperação não permitida! O produto %1 não está cadastrado na \rOP %2!")
                .arg(produto, ordem),
            12, 18};
}

// Descriptions are free text, so all three values go into a single arg call; chained calls could
// mistake a percent marker inside one of them for the next place to fill.
Aviso AvisoNaoMateriaPrimaFamilia(const QString& produtoEstoque, const QString& codigoFamilia, const QString& descricaoFamilia)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rAtenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 da "
                                        "carcaça lida")
                .arg(produtoEstoque, codigoFamilia, descricaoFamilia),
            12, 18};
}

Aviso AvisoEspecie()
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rOperação não permitida! A espécie da matéria prima não esta cadastrada como espécie de gado "
                                        "permitida nos Parâmetros do Quarteio do Produto."),
            12, 18};
}

Aviso AvisoSexo()
{
    return {QCoreApplication::translate("EtiquetaCarcaca", "\rO sexo do produto não é o mesmo da espécie de gado da matéria-prima!"), 12,
            18};
}

Aviso AvisoLinhaAbate(const QString& descricaoLinha)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rOperação não permitida! \rA carcaça lida pertence a linha  \"%1\",  que não é permitida para "
                                        "esse produto.")
                .arg(descricaoLinha),
            12, 0};
}

Aviso AvisoEspecieCarcaca(const QString& descricaoEspecie)
{
    return {QCoreApplication::translate("EtiquetaCarcaca",
                                        "\rOperação não permitida! \rA carcaça lida é da espécie \"%1\" que não é permitida para esse "
                                        "produto.")
                .arg(descricaoEspecie),
            12, 0};
}

// Returns plain text instead of an Aviso, like the two functions after it, so the caller chooses
// how to show it. Chaining arg works here because a formatted number contains no percent marker.
QString TextoDiasAbate(qint64 dias, qint64 limite)
{
    return QCoreApplication::translate("EtiquetaCarcaca",
                                       "Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com mais de (%2 ) dias "
                                       "de abate!")
        .arg(dias)
        .arg(limite);
}

QString TextoMotivoNaoPermitido(const QString& motivo)
{
    return QCoreApplication::translate("EtiquetaCarcaca",
                                       "Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo Desclassificação "
                                       "não permitido para este Produto, verifique os Parâmetros do Quarteio.")
        .arg(motivo);
}

QString TextoMotivosDesclassificacao(const QString& motivos)
{
    return QCoreApplication::translate("EtiquetaCarcaca",
                                       "Operação não Permitida! Etiqueta lida Desclassificada com o Motivo: %1. Verifique o Cadastro "
                                       "de Motivo Desclassificação")
        .arg(motivos);
}

// Looks up a text known only at run time. It must match the source text in the translation
// catalogue exactly, and the translation tools cannot collect it from this call, so the literal
// has to be marked where it is written. Without a translation the Portuguese text comes back
// unchanged.
QString Texto(const QString& portugues)
{
    const QByteArray fonte = portugues.toUtf8();
    return QCoreApplication::translate("EtiquetaCarcaca", fonte.constData());
}

}  // namespace EtiquetaCarcaca
