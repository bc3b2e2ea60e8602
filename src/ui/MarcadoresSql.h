#pragma once
// Queries that list rows for the operator are built with two marker lines,
//   /* Clausula WHERE */      a search condition goes right after it
//   /* Clausula ORDER BY */   everything from here on is the ordering
// so that a search or a click on a column title can change one clause and keep the other.
#include <QString>

class Query;

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line holding the text; -1 when none does.
int UltimaLinhaCom(const Query& query, const QString& texto);

// The name as a quoted identifier ("a""b" for a"b).
QString IdentificadorEntreAspas(const QString& nome);

// Orders the query by one of its result columns: drops the ordering marker and what follows it
// (a marker on the first line does not count), adds the WHERE marker when there was no ordering
// marker, then the ordering marker and "ORDER BY" the column. Reopens the query.
void OrdenaPorCampo(Query& query, const QString& campo);

// Replaces the search condition after the WHERE marker with "WHERE <condicao>" (the old condition
// and the marker line go, a new marker and the condition come in their place). Does not reopen.
void TrocaCondicao(Query& query, const QString& condicao);
