#pragma once
// The few spellings that differ between database servers, in one place. Statements elsewhere are
// standard SQL; a call of a server routine, the next value of a sequence, the server clock, the
// database user and the role set-up of a new session are written here.
#include <QString>
#include <QStringList>

namespace SqlDialect {
// A select that returns the next value of the sequence bound to :sequencia, as column SEQUENCIAL.
QString nextValueSelect();
// An expression that draws the next value of a sequence (a plain, possibly qualified, name).
QString nextValue(const QString& sequence);
// An expression of the server's date and time, to the second, without time zone.
QString serverClock();
// An expression of the database user the session logged in with.
QString sessionUser();
// A statement that calls a server routine with the given argument expressions ("SELECT r(a, b)").
QString call(const QString& routine, const QStringList& arguments = {});
// Statements that enable the role :papel with the password :senha on the current session.
QStringList enableRole();
// A statement that bounds every lock wait until the end of the current transaction to :espera
// milliseconds (bound as text).
QString lockWaitForTransaction();
// The error state of a statement that gave up waiting for a lock.
bool isLockTimeout(const QString& sqlState);
}
