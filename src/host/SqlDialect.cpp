/*
 * Builds PostgreSQL statement text and runs nothing; callers bind the named placeholders.
 * nextValue and call insert their arguments as they stand, so these must already be valid SQL.
 */
#include "SqlDialect.h"

namespace SqlDialect {

QString nextValueSelect() { return QStringLiteral("SELECT nextval(:sequencia::regclass) AS SEQUENCIAL"); }

QString nextValue(const QString& sequence) { return QStringLiteral("nextval('%1')").arg(sequence); }

QString serverClock() { return QStringLiteral("date_trunc('second', clock_timestamp())::timestamp"); }

// Unlike current_user, this still gives the login user after SET ROLE.
QString sessionUser() { return QStringLiteral("session_user"); }

QString call(const QString& routine, const QStringList& arguments)
{
    return QStringLiteral("SELECT %1(%2)").arg(routine, arguments.join(QStringLiteral(", ")));
}

QStringList enableRole()
{
    // PostgreSQL has no role password: the server checks it first, then the role is set.
    return {QStringLiteral("SELECT zelta.habilitar_papel(:papel, :senha)"),
            QStringLiteral("SET ROLE \"ZELTA_USER\"")};
}

// The final true limits the setting to the current transaction, so it must run inside one.
QString lockWaitForTransaction() { return QStringLiteral("SELECT set_config('lock_timeout', :espera, true)"); }

bool isLockTimeout(const QString& sqlState) { return sqlState == QLatin1String("55P03"); }  // lock_not_available

}
