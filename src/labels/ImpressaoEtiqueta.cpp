/*
 * Turns the fields of an old-style layout into a select over the label's data query, turns the
 * rows back into text lines, and carries print files to a printer. LeCamposLayout reads the
 * fields, MontaSelecaoLayout has MontaCampoLayout write each one, ConsultaFinalLayout wraps the
 * data query, and LinhasLayout reads the opened result. The column aliases tie these steps
 * together: they carry the record number through the server so the lines can be told apart again.
 * The sending functions stand on their own: they report port errors by their result and a message
 * to the operator, not by an exception.
 */
#include "ImpressaoEtiqueta.h"

#include "Errors.h"
#include "FuncoesBanco.h"
#include "PortaImpressora.h"
#include "U_EtiquetaZPL.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// The argument that makes TO_CHAR write numbers with the decimal comma and the group period.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
}

// Doubles each inner quote, so a"b becomes "a""b". A quoted identifier is case-sensitive on the
// server, so the name has to be spelt as the server returned it.
QString IdentificadorSql(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }

// Doubles each inner apostrophe, so D'Or becomes 'D''Or' and the text cannot end the literal
// early.
QString LiteralSql(const QString& texto) { return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

std::optional<ExpressaoCampo> MontaCampoLayout(const CampoLayoutExp& campo, const QStringList& colunas, const QVector<FieldType>& tipos,
                                               const RegrasCampoLayout& regras)
{
    const bool unicode = regras.campoUnicode && campo.tipo == QLatin1String("U");
    // With campoUnicode off, a "U" field is not a column and its content is written as constant
    // text.
    const bool ehColuna = campo.tipo == QLatin1String("V") || unicode;
    // A missing width is written as the word NULL; RPAD with a null width gives null, not the
    // unpadded value.
    const QString tamanho = campo.tamanho.isNull() || !campo.tamanho.isValid() ? QStringLiteral("NULL")
                                                                                : QString::number(campo.tamanho.toLongLong());
    const bool fixo = regras.sempreLarguraFixa || campo.fixo;
    // Trimming is asked before padding, so a field with both settings in a fixed-width record is
    // trimmed. sempreLarguraFixa turns trimming off and padding on for every field.
    const bool apara = !regras.sempreLarguraFixa && campo.eliminaEspacoVazio;
    // Takes the value twice because a number has to lose its leading blanks before it is padded,
    // while the other kinds pass the same text for both.
    const auto ajusta = [&](const QString& valor, const QString& paraRpad) {
        // trimmed, or padded in a fixed-width record, or as it is
        if (apara)
            return QStringLiteral("TRIM(%1)").arg(valor);
        if (fixo)
            return QStringLiteral("RPAD(%1, %2)").arg(paraRpad, tamanho);
        return valor;
    };

    QString expressao;
    if (!ehColuna) {
        const QString constante = LiteralSql(campo.conteudo);
        expressao = ajusta(constante, constante);
    } else {
        // the data query's column of that name, in the letter case the server gave it
        qsizetype indice = -1;
        // Stops at the first column that matches without regard to case.
        for (qsizetype c = 0; c < colunas.size() && indice < 0; ++c) {
            if (colunas[c].compare(campo.conteudo, Qt::CaseInsensitive) == 0)
                indice = c;
        }
        // a field of a column the query lacks (a misspelt name) would print a label without it
        if (indice < 0)
            throw AppError(QCoreApplication::translate("ImpressaoEtiqueta", "O campo %1 do layout não existe na consulta de dados do layout.").arg(campo.conteudo));
        const QString col = IdentificadorSql(colunas[indice]);
        const QString fmt = LiteralSql(campo.formato);
        // A type list shorter than the column list counts as Unknown, so the field is left out.
        switch (tipos.value(indice, FieldType::Unknown)) {
        case FieldType::Integer:
        case FieldType::Float: {
            const QString numero = QStringLiteral("TO_CHAR(%1, %2, %3)").arg(col, fmt, kNls);
            // TO_CHAR keeps a place for the sign and blanks for unused digits: 12.5 with the mask
            // 990D00 comes as "  12,50". Trimmed first and padded to 8, it starts at the left edge
            // as "12,50" and three blanks.
            expressao = ajusta(numero, QStringLiteral("TRIM(%1)").arg(numero));
            break;
        }
        case FieldType::DateTime: {
            const QString data = QStringLiteral("TO_CHAR(%1, %2)").arg(col, fmt);
            expressao = ajusta(data, data);
            break;
        }
        case FieldType::String:
            expressao = ajusta(col, col);
            break;
        case FieldType::Unknown:
        case FieldType::Variant:
            // No expression, and no error either: MontaSelecaoLayout skips the field and the label
            // goes on without it.
            return std::nullopt;
        }
    }
    QString alias = QStringLiteral("X%1").arg(campo.ordemRegistro);
    // The ending makes this a key of its own in LinhasLayout, so a "U" field does not share a line
    // with the plain fields of its record.
    if (unicode)
        alias += QStringLiteral("UNICODE");
    return ExpressaoCampo{expressao, alias};
}

QList<CampoLayoutExp> LeCamposLayout(double idLayoutExp, const QString& conexao)
{
    Query q(conexao);
    q.setSql(QStringLiteral(
        "SELECT r.ordem AS ordem_registro, r.fixo, l.tipo, l.formato, l.tamanho, l.conteudo, l.elimina_espaco_vazio "
        "FROM ZELTA_VEN.LAYOUT_EXP_CAMPO l JOIN zelta_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro "
        "WHERE r.id_layout_exp = :id_layout_exp ORDER BY r.ordem, l.ordem"));
    q.paramByName(QStringLiteral("id_layout_exp")).setAsFloat(idLayoutExp);
    q.open();
    QList<CampoLayoutExp> campos;
    for (q.first(); !q.eof(); q.next()) {
        CampoLayoutExp campo;
        campo.ordemRegistro = int(q.fieldByName(QStringLiteral("ordem_registro")).asInteger());
        // Only the value 1 switches the flag on, here and for elimina_espaco_vazio.
        campo.fixo = q.fieldByName(QStringLiteral("fixo")).asInteger() == 1;
        campo.tipo = q.fieldByName(QStringLiteral("tipo")).asString();
        campo.formato = q.fieldByName(QStringLiteral("formato")).asString();
        // Kept as a variant so that a null width stays distinct from a width of 0.
        campo.tamanho = q.fieldByName(QStringLiteral("tamanho")).value();
        campo.conteudo = q.fieldByName(QStringLiteral("conteudo")).asString();
        campo.eliminaEspacoVazio = q.fieldByName(QStringLiteral("elimina_espaco_vazio")).asInteger() == 1;
        campos << campo;
    }
    return campos;
}

QString MontaSelecaoLayout(const QList<CampoLayoutExp>& campos, const QStringList& colunas, const QVector<FieldType>& tipos,
                           const RegrasCampoLayout& regras)
{
    QStringList selecao;
    QHash<QString, int> repeticoes;
    for (const CampoLayoutExp& campo : campos) {
        const std::optional<ExpressaoCampo> expressao = MontaCampoLayout(campo, colunas, tipos, regras);
        if (!expressao)
            continue;
        // Counted only for fields that gave an expression, so a skipped one leaves no gap. Two
        // fields of record 1 and one of record 2 become X1, X1_1 and X2.
        const int vez = repeticoes[expressao->alias]++;
        const QString alias = vez == 0 ? expressao->alias : QStringLiteral("%1_%2").arg(expressao->alias).arg(vez);
        selecao << expressao->expressao + QStringLiteral(" ") + alias;
    }
    return selecao.isEmpty() ? QString() : QStringLiteral("SELECT ") + selecao.join(QStringLiteral(", \r"));
}

QString ConsultaFinalLayout(const QString& selecao, const QString& consulta)
{
    // the data query on lines of its own: a comment on its last line ends there
    const QString deDados = QStringLiteral("   FROM (\n") + consulta + QStringLiteral("\n) DADOS");
    // Without any field the query still returns one row, with a null column, for each row of the
    // data query.
    return (selecao.isEmpty() ? QStringLiteral("SELECT NULL LINHA") : selecao) + deDados;
}

QStringList LinhasLayout(Query& final)
{
    // a column's record: its name up to "_"
    const auto chave = [](const QString& nome) {
        // X1 and X1_1 both give X1. Upper case makes the key independent of the letter case in
        // which the server returns aliases.
        const qsizetype sublinhado = nome.indexOf(QLatin1Char('_'));
        return (sublinhado < 0 ? nome : nome.left(sublinhado)).toUpper();
    };
    const QStringList nomes = final.fieldNames();
    QStringList linhas;
    for (final.first(); !final.eof(); final.next()) {
        QString linha;
        for (int c = 0; c < final.fieldCount(); ++c) {
            // A change of key closes the line. Columns X1, X1_1, X2 holding "A ", "B", " C" give
            // the lines "AB"-like joined text "A B" and then "C": the trim comes after the join,
            // so blanks between fields stay and those at the ends go.
            if (c > 0 && chave(nomes[c]) != chave(nomes[c - 1])) {
                linhas << linha.trimmed();
                linha.clear();
            }
            linha += final.field(c).asString();
        }
        // The last record of a row has no following column to close it, so it is closed here.
        linhas << linha.trimmed();
    }
    return linhas;
}

QString PastaArquivosImpressao()
{
    // PastaTemporaria ends with the separator
    return PastaTemporaria() + QStringLiteral("ZELTA") + QDir::separator();
}

QString NomeArquivoImpressao(const QString& pasta, const QString& numeroCaixa)
{
    QDir().mkpath(pasta);
    // a box number may come from a typed label: it names a file in the folder and nothing else
    static const QRegularExpression foraDoNome(QStringLiteral("[^A-Za-z0-9_-]"));
    // Box "12/34.A" gives etiqueta_12_34_A, so a separator or a dot cannot lead out of the folder.
    const QString base = pasta + QStringLiteral("etiqueta_") + QString(numeroCaixa).replace(foraDoNome, QStringLiteral("_"));
    QString nome = base;
    int tentativas = 0;
    while (QFileInfo::exists(nome)) {
        // Each try starts again from the base name, so times do not pile up. Ten names with the
        // time are tried without a pause; when the tenth is taken too, the empty result tells the
        // caller there is no name. The file itself is not created here.
        if (++tentativas > 10)
            return {};
        nome = base + HoraLocal().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    return nome;
}

bool EnviaArquivoImpressora(const QString& arquivo, const QString& porta, const AvisoOperador& aviso)
{
    QFile entrada(arquivo);
    // Fails without a message, unlike the failures further down. Note the sense of the result:
    // true means failure.
    if (!entrada.exists())
        return true;
    const auto avisa = [&](const QString& texto) { aviso(texto, 9, true); };
    QString conteudo;
    if (!entrada.open(QIODevice::ReadOnly | QIODevice::Text)) {
        avisa(QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    QTextStream linhas(&entrada);
    // readLine drops the line ends, so the file's lines run together with nothing between them.
    while (!linhas.atEnd())
        conteudo += linhas.readLine();
    // Checked after the loop, because a read error also ends it and would otherwise send a label
    // cut short.
    if (linhas.status() != QTextStream::Ok || entrada.error() != QFileDevice::NoError) {
        avisa(QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    entrada.close();
    // An empty file counts as printed: no port is opened.
    if (conteudo.isEmpty())
        return false;

    const QByteArray dados = conteudo.toUtf8() + "\r\n";
    try {
        // GENERIC matches in any letter case and is sent without the closing line break; TSPRN and
        // PRN match only in capitals. Any other name is opened as a port.
        if (porta.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0) {
            // a spooler without such a printer fails the label like any port that cannot take it
            PortaSpooler(porta).envia(conteudo.toUtf8());
        } else if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN")) {
            PortaTextoSimples().envia(dados);
        } else {
            PortaImpressora::abre(porta)->envia(dados);
        }
    } catch (const ErroPorta& e) {
        QString texto;
        switch (e.etapa()) {
        case ErroPorta::Etapa::Escrita:
            texto = QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao enviar dados para a impressora !\r%1").arg(e.message());
            break;
        case ErroPorta::Etapa::Fechamento:
            texto = QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao fechar a conexão com a impressora !\r%1").arg(e.message());
            break;
        default:
            texto = QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao abrir a porta %1 da impressora !\r%2").arg(porta, e.message());
            break;
        }
        avisa(texto);
        return true;
    } catch (const std::exception& e) {
        avisa(QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao abrir conexão com a porta %1 da impressora !\r%2").arg(porta, QString::fromUtf8(e.what())));
        return true;
    }
    return false;
}

int EnviaArquivoSpooler(const QString& arquivo, const QString& impressora, const AvisoOperador& aviso)
{
    // The bytes go to the spooler exactly as they are in the file; no lines are joined here.
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        aviso(QCoreApplication::translate("ImpressaoEtiqueta", "Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => %1")
                  .arg(int(entrada.error())),
              9, true);
        return int(entrada.error());
    }
    const QByteArray dados = entrada.readAll();
    entrada.close();
    try {
        PortaSpooler(impressora).envia(dados);
    } catch (const ErroPorta& e) {
        // 0 means success to the caller, so an error without a code of its own is returned as 1.
        const int codigo = e.codigo() != 0 ? e.codigo() : 1;
        // the technical code goes in the same text, after the problem
        const char* texto = nullptr;
        switch (e.etapa()) {
        // Returns at once, since this text has no place for the technical code that the others get
        // below.
        case ErroPorta::Etapa::Impressora:
            aviso(QCoreApplication::translate("ImpressaoEtiqueta", "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
                                                     "impressão diretamente para porta da Impressora selecionando por exemplo "
                                                     "a porta \"LPT1\"!"),
                  9, true);
            return codigo;
        case ErroPorta::Etapa::Trabalho:
            texto = QT_TRANSLATE_NOOP("ImpressaoEtiqueta", "Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => %1");
            break;
        case ErroPorta::Etapa::Escalonamento:
            texto = QT_TRANSLATE_NOOP("ImpressaoEtiqueta", "Problemas ao escalonar impressão na fila de Impressão!\r\rCódigo Técnico do Erro => %1");
            break;
        default:
            texto = QT_TRANSLATE_NOOP("ImpressaoEtiqueta",
                                      "Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => %1");
            break;
        }
        // The texts above are only marked for translation; they are looked up here, in the
        // language active now.
        aviso(QCoreApplication::translate("ImpressaoEtiqueta", texto).arg(codigo), 9, true);
        return codigo;
    }
    return 0;
}
