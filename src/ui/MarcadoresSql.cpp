/*
 * Rewrites one clause of a query's statement by adding and deleting whole lines around the marker
 * lines. The last occurrence of a marker is the one used, so earlier ones are left alone.
 * OrdenaPorCampo opens the query itself; after TrocaCondicao the caller must.
 */
#include "MarcadoresSql.h"

#include "DataAccess.h"

#include "C_Form5.h"

int UltimaLinhaCom(const Query& query, const QString& texto)
{
    const QStringList& linhas = query.lines();
    for (int i = int(linhas.size()) - 1; i >= 0; --i) {
        if (linhas.at(i).contains(texto))
            return i;
    }
    return -1;
}

QString IdentificadorEntreAspas(const QString& nome)
{
    QString dobrado = nome;
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

void OrdenaPorCampo(Query& query, const QString& campo)
{
    CursorEspera espera;
    const int marcador = UltimaLinhaCom(query, kMarcadorOrderBy);
    if (marcador > 0) {
        while (query.lineCount() > marcador)
            query.deleteLine(query.lineCount() - 1);
    } else {
        query.addLine(kMarcadorWhere);
    }
    query.addLine(kMarcadorOrderBy);
    query.addLine(QStringLiteral("ORDER BY ") + IdentificadorEntreAspas(campo));
    query.open();
}

void TrocaCondicao(Query& query, const QString& condicao)
{
    int where = UltimaLinhaCom(query, kMarcadorWhere);
    const int orderBy = UltimaLinhaCom(query, kMarcadorOrderBy);
    if (where < 0)
        where = orderBy < 0 ? query.lineCount() : orderBy;
    else if (orderBy > where)
        for (int i = 0; i < orderBy - where; ++i)
            query.deleteLine(where);
    query.insertLine(where, kMarcadorWhere);
    query.insertLine(where + 1, QStringLiteral("WHERE ") + condicao);
}
