/*
 * Turns a stored label layout into ZPL and delivers it to a printer port. ImprimeLayout reads the
 * layout row, checks it, picks the template for the resolution code, binds the parameter list to
 * the data query and, for each row, fills a copy of the template, sends it and then marks the
 * layout as used. The checks come before the data query is opened, so a layout that fails them
 * prints nothing. Failures found here travel as AppError, and no state outlives a call apart from
 * the entries the list owns.
 */
#include "U_EtiquetaZPL.h"

#include "Errors.h"
#include "FuncoesBanco.h"
#include "PortaImpressora.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcEtiqueta, "pesagem.etiqueta")

QString textoChave(double idLayout) { return DataText::number(idLayout); }

// A value nobody set: empty, a null date or an empty text. Bound as NULL.
bool semValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return true;
    // In Qt 6 QVariant::isNull() does not look inside the held type, so an invalid date or an
    // empty text gets past the test above. Numbers fall to the default: 0 is a value and is bound
    // as 0.
    switch (valor.metaType().id()) {
    case QMetaType::QDateTime:
        return !valor.toDateTime().isValid();
    case QMetaType::QDate:
        return !valor.toDate().isValid();
    case QMetaType::QString:
        return valor.toString().isEmpty();
    default:
        return false;
    }
}

// The value converted to the entry's type; false when it cannot be.
bool converte(const QVariant& valor, FieldType tipo, QVariant& convertido)
{
    // NULL suits whatever type the entry has. Without this early return the numeric and date
    // conversions below would report an empty value as a failure.
    if (semValor(valor)) {
        convertido = QVariant();
        return true;
    }
    bool ok = true;
    switch (tipo) {
    case FieldType::String:
        convertido = DataText::fromVariant(valor);
        break;
    case FieldType::Integer:
        convertido = valor.toLongLong(&ok);
        break;
    case FieldType::Float:
        // Text is read with a decimal point whatever the locale: "12.5" converts, "12,5" leaves ok
        // false and bind() raises.
        convertido = valor.toDouble(&ok);
        break;
    case FieldType::DateTime: {
        // Qt converts text to a date by the ISO form; text it cannot read that way gets a second
        // try with the short date format before the value is refused.
        QDateTime data = valor.toDateTime();
        if (!data.isValid() && valor.metaType().id() == QMetaType::QString)
            data = QDateTime::fromString(valor.toString(), DataText::shortDateFormat());
        ok = data.isValid();
        convertido = data;
        break;
    }
    case FieldType::Unknown:
    case FieldType::Variant:
        convertido = valor;
        break;
    }
    return ok;
}
} // namespace

// ---------------------------------------------------------------- parameter list

int TParametrosEtiquetaList::Add(PParametrosEtiqueta parametro)
{
    // A repeated name is accepted and gets its own index, but GetParam stops at the first match,
    // so bind() uses the earlier value.
    itens_.emplace_back(parametro);
    return int(itens_.size()) - 1;
}

int TParametrosEtiquetaList::Add(const QString& nome, const QVariant& valor, FieldType tipoDados)
{
    return Add(new TParametrosEtiqueta{nome, valor, tipoDados});
}

// The pointer is a view: the entry stays owned by the list and dies with it. With three entries
// the valid indices are 0 to 2, and an empty list refuses any index.
PParametrosEtiqueta TParametrosEtiquetaList::Get(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw AppError(QCoreApplication::translate("U_EtiquetaZPL", "Índice de parâmetro de etiqueta fora da lista (%1).").arg(indice));
    return itens_[size_t(indice)].get();
}

PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const QString& nome) const
{
    const QString procurado = nome.toUpper();
    for (const auto& item : itens_) {
        if (item->nome.toUpper() == procurado)
            return item.get();
    }
    return nullptr;
}

// Walks the names the query asks for, not the list: entries the query does not mention are
// ignored, while a name missing from the list raises. It must run after setSql and before open.
void TParametrosEtiquetaList::bind(Query& dados, double idLayout) const
{
    for (const QString& nome : dados.paramNames()) {
        const PParametrosEtiqueta entrada = GetParam(nome);
        if (!entrada)
            throw AppError(QCoreApplication::translate("U_EtiquetaZPL", "Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão")
                               .arg(nome, textoChave(idLayout)));
        QVariant valor;
        if (!converte(entrada->valor, entrada->tipoDados, valor))
            throw AppError(QCoreApplication::translate("U_EtiquetaZPL", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                               .arg(nome, DataText::fromVariant(entrada->valor))
                               .arg(int(entrada->tipoDados)));
        Param& parametro = dados.paramByName(nome);
        // The type is set for NULL values too, so the parameter still carries the entry's type
        // when it has no value.
        parametro.setDataType(entrada->tipoDados);
        parametro.setValue(valor);
    }
}

bool TParametrosEtiquetaList::ImprimeLayout(const QString& porta, const QString& sqlSubstituto, const QString& resolucao,
                                            double idLayout, const QString& conexao) const
{
    const QString codigo = resolucao.isEmpty() ? ResolucaoImpressoraEstacao(conexao) : resolucao;

    Query layout(conexao);
    // The NOVO_LAYOUT condition makes an old-style layout look the same as a missing one: both end
    // in the "não localizado" error.
    layout.setSql(QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi "
                                 "FROM ZELTA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1"));
    layout.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayout);
    layout.open();

    const QString chave = textoChave(idLayout);
    // Reads the current row of the layout query, so it is valid between open() and close(). Text
    // made of blanks counts as empty.
    const auto vazio = [&](const char* campo) {
        return layout.fieldByName(QLatin1String(campo)).asString().trimmed().isEmpty();
    };
    const auto campoVazio = [&](const QString& dpi) {
        return AppError(QCoreApplication::translate("U_EtiquetaZPL", "O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.").arg(dpi, chave));
    };
    if (layout.isEmpty())
        throw AppError(QCoreApplication::translate("U_EtiquetaZPL", "Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(chave));
    // Checked even when sqlSubstituto will replace the query, so a layout with a blank SQL is
    // refused either way.
    if (vazio("SQL"))
        throw AppError(QCoreApplication::translate("U_EtiquetaZPL", "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(chave));
    // Just the template for the printer's own code has to be filled: with code "2" an empty 203
    // dpi template is no obstacle.
    if (codigo == QLatin1String("1") && vazio("LAYOUT_ETIQUETA"))
        throw campoVazio(QStringLiteral("203"));
    if (codigo == QLatin1String("2") && vazio("LAYOUT_ETIQUETA_300dpi"))
        throw campoVazio(QStringLiteral("300"));
    if (codigo == QLatin1String("3") && vazio("LAYOUT_ETIQUETA_600dpi"))
        throw campoVazio(QStringLiteral("600"));

    QString modelo;
    if (codigo == QLatin1String("1"))
        modelo = layout.fieldByName(QStringLiteral("LAYOUT_ETIQUETA")).asString();
    else if (codigo == QLatin1String("2"))
        modelo = layout.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_300dpi")).asString();
    else if (codigo == QLatin1String("3"))
        modelo = layout.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_600dpi")).asString();
    else
        // no template: every label would go out empty and count as printed
        throw AppError(QCoreApplication::translate("U_EtiquetaZPL",
                                                   "Resolução de impressora inválida (%1) para o Layout Etiqueta (%2): use 1 (203 dpi), "
                                                   "2 (300 dpi) ou 3 (600 dpi) nos parâmetros da balança desta estação.")
                           .arg(codigo, chave));

    Query dados(conexao);
    // The query text is taken before the layout is closed on the next line; the template was
    // already copied into modelo.
    dados.setSql(sqlSubstituto.isEmpty() ? layout.fieldByName(QStringLiteral("SQL")).asString() : sqlSubstituto);
    layout.close();
    bind(dados, idLayout);
    dados.open();

    QStringList colunas;
    for (const QString& nome : dados.fieldNames())
        colunas << NomeColunaLayout(nome);
    // With no rows the loop body does not run and the result is still true.
    for (dados.first(); !dados.eof(); dados.next()) {
        QStringList valores;
        for (int c = 0; c < dados.fieldCount(); ++c)
            valores << dados.field(c).asString();
        // Sending comes first because it raises on failure: the use mark is then written just for
        // documents that went out.
        EnviaZPLImpressora(PreencheLayout(modelo, colunas, valores), porta);
        MarcaUsoLayout(conexao, idLayout);
    }
    return true;
}

// ---------------------------------------------------------------- filling

QString ResolucaoImpressoraEstacao(const QString& conexao)
{
    Query q(conexao);
    q.setSql(QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM ZELTA_PCP.PARAMETRO_BALANCA "
                            "WHERE CODIGO_EMPRESA = pkg_zelta.get_empresa() AND ESTACAO = :ESTACAO"));
    q.paramByName(QStringLiteral("ESTACAO")).setAsString(NomeTerminal());
    q.open();
    // a station whose row leaves the resolution blank prints at 203 dpi, as one without a row does
    // (a blank code would pick no template, and the label would silently not print)
    const QString codigo = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).asString().trimmed();
    // An unknown code such as "4" passes through unchanged; ImprimeLayout is where it is refused.
    return codigo.isEmpty() ? QStringLiteral("1") : codigo;
}

// Lets one template serve both databases: "numero_caixa" becomes "NUMERO_CAIXA", while
// "PesoLiquido", which is not wholly lower case, is kept as written.
QString NomeColunaLayout(const QString& nomeRetornado)
{
    // PostgreSQL folds a plain name to lower case where Oracle folds it to upper case.
    return nomeRetornado == nomeRetornado.toLower() ? nomeRetornado.toUpper() : nomeRetornado;
}

QString PreencheLayout(const QString& modelo, const QStringList& colunas, const QStringList& valores)
{
    QString documento = modelo;
    // Column order matters, since the search runs on the text already filled: a placeholder
    // brought in by one column's value is replaced if its column comes later.
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        // value() yields an empty text when the row has fewer values than there are columns, where
        // operator[] would go out of range.
        const QString valor = valores.value(c);
        const QString marca = QStringLiteral("<<") + colunas[c] + QStringLiteral(">>");
        // For column PESO with value 7, "<<PESO>> <<peso>>" becomes "7 7", but a template holding
        // just "<<peso>>" stays untouched, because the first test is case-sensitive.
        if (documento.contains(marca, Qt::CaseSensitive))
            documento.replace(marca, valor, Qt::CaseInsensitive);
        const QString marcaUnicode = QStringLiteral("<<UNICODE ") + colunas[c] + QStringLiteral(">>");
        if (documento.contains(marcaUnicode, Qt::CaseSensitive))
            documento.replace(marcaUnicode, HexParaTexto(valor), Qt::CaseInsensitive);
    }
    return documento;
}

// ---------------------------------------------------------------- sending

void EnviaZPLImpressora(const QString& documento, const QString& porta)
{
    if (documento.trimmed().isEmpty())
        return;
    // Worked out before the try block because the handler below also needs it to choose the
    // message.
    const PortaImpressora::Tipo tipo = PortaImpressora::tipoDe(porta);
    try {
        // The spooler and the plain-text port get the document's bytes as they are; the remaining
        // port kinds get a closing line break added.
        if (tipo == PortaImpressora::Tipo::Spooler)
            PortaSpooler(QStringLiteral("Generic")).envia(documento.toUtf8());
        else if (tipo == PortaImpressora::Tipo::TextoSimples)
            PortaTextoSimples().envia(documento.toUtf8());
        else
            PortaImpressora::abre(porta)->envia(documento.toUtf8() + "\r\n");
    } catch (const AppError& e) {
        QString mensagem;
        // why, when it is the printer's side: a network printer that does not answer is told apart
        // from one that refuses, a device that stopped taking data from one that is missing, and the
        // spooler says what it lacks
        const auto* erroPorta = dynamic_cast<const ErroPorta*>(&e);
        if (tipo == PortaImpressora::Tipo::Rede || tipo == PortaImpressora::Tipo::Spooler || (erroPorta && erroPorta->semResposta())) {
            mensagem = QCoreApplication::translate("U_EtiquetaZPL", "Problemas ao abrir conexão com a porta %1 da impressora !\n%2")
                           .arg(porta, e.message());
        } else {
            mensagem = QCoreApplication::translate("U_EtiquetaZPL", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta);
            // The user's message carries no reason in this case, so the reason is kept in the log.
            qCWarning(lcEtiqueta).noquote() << e.message();
        }
        throw AppError(mensagem);
    }
}
