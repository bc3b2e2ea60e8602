/*
 * Runs SQL on PostgreSQL through Qt's QPSQL driver and keeps whole results in memory, where they
 * can be browsed, edited and bookmarked without further trips to the server. A query finds its
 * connection by name in a shared registry at run time, rewrites its :name parameters as $n, has
 * the statement prepared or run directly, and copies the rows before it announces itself open.
 * Connections belong to one thread; the registry's lock guards what openCopyOf takes from a
 * connection of another thread. Edits change the rows held here and send nothing to the database.
 * Closing a connection closes the queries registered on it first, then drops its prepared
 * statements, then the session.
 */
#include "DataAccess.h"

#include "BackgroundSession.h"

#include "Errors.h"
#include "Settings.h"
#include "SqlDialect.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <cmath>

namespace {

// Connections by lower-case name. The lock also guards what another thread reads of a
// connection to copy it (its parameters and the name of its session).
QHash<QString, Connection*>& registry()
{
    // Built on first use, so a Connection made during static initialisation still finds the
    // registry ready.
    static QHash<QString, Connection*> connections;
    return connections;
}
QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

// The server's own text as it comes; `context`, when given, is a text with %1 where it goes.
DatabaseError databaseError(const QSqlError& error, const QString& context = {})
{
    // Server text first, the driver's own text next, a fixed sentence last, so the message shown
    // is not blank even when the connection failed before the server could answer.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QCoreApplication::translate("DataAccess", "Erro de banco de dados.");
    if (!context.isEmpty())
        text = context.arg(text);
    return DatabaseError(text, error.nativeErrorCode());
}

// Sorts a Qt value type into the field types used here. What is not listed, Bool among them,
// becomes Variant, and Param::boundValue counts on that to pass booleans through unchanged.
FieldType typeOf(const QMetaType& t)
{
    switch (t.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::DateTime;
    default:
        return FieldType::Variant;
    }
}

// Gives libpq's session behind a Qt handle, or null when there is no driver or its handle is of
// another type. The type name is checked before the cast because the QVariant's data is
// reinterpreted as a pointer to PGconn*.
PGconn* pgConnection(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(handle.data());
    return nullptr;
}

// Characters that may form a parameter name in parseParams, which also bars '$' as the first one.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

}  // namespace

// ---------------------------------------------------------------- DataText

namespace {
QString& shortDateFormatSlot()
{
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}
}

QString DataText::shortDateFormat() { return shortDateFormatSlot(); }
void DataText::setShortDateFormat(const QString& format) { shortDateFormatSlot() = format; }

// Whole numbers below 1e15 print without a decimal point: 1500.0 gives "1500". Others get ten
// decimals and lose their trailing zeros: 12.5 becomes "12.5000000000", then "12.5". The point is
// a separate step because the loop stops at it: a whole 1e15 is cut to "1000000000000000." and
// then loses the point.
QString DataText::number(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Text for display and comparison: null gives an empty string, and dates follow the short date
// format set above.
QString DataText::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return number(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(shortDateFormat());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight counts as a plain date, so a date column read as a timestamp
        // shows "05/03/2024" and not "05/03/2024 00:00:00".
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(shortDateFormat());
        return dt.toString(shortDateFormat() + QStringLiteral(" HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const QString& name) : name_(name), thread_(QThread::currentThread())
{
    // Names are unique without regard to case. When the name is taken, the throw leaves the
    // earlier entry in place: the destructor, which removes by name, does not run for an object
    // whose constructor failed.
    QMutexLocker lock(&registryLock());
    if (registry().contains(name.toLower()))
        throw AppError(QCoreApplication::translate("DataAccess", "Conexão \"%1\" já existe.").arg(name));
    registry().insert(name.toLower(), this);
}

Connection::~Connection()
{
    // Done before the lock is taken: close() reaches setDatabase(), which locks the same mutex,
    // and a QMutex is not recursive.
    close();
    QMutexLocker lock(&registryLock());
    registry().remove(name_.toLower());
}

// Null when no connection has the name; named() turns that into an error.
Connection* Connection::find(const QString& name)
{
    QMutexLocker lock(&registryLock());
    return registry().value(name.toLower());
}

Connection& Connection::named(const QString& name)
{
    Connection* c = find(name);
    if (!c)
        throw AppError(QCoreApplication::translate("DataAccess", "Conexão \"%1\" não existe.").arg(name));
    return *c;
}

// Qt allows a database connection to be used only from the thread that created it, so a call from
// another thread is refused here before it reaches the driver.
void Connection::requireOwnThread() const
{
    if (QThread::currentThread() != thread_)
        throw AppError(QCoreApplication::translate("DataAccess", "A conexão \"%1\" pertence a outra linha de execução.").arg(name_));
}

void Connection::setDatabase(const QSqlDatabase& db)
{
    db_ = db;
    // The handle stays with the owning thread; its Qt name is what openCopyOf reads from
    // elsewhere, hence the lock around this part.
    QMutexLocker lock(&registryLock());
    driverConnection_ = db.isValid() ? db.connectionName() : QString();
}

// Takes over a session opened elsewhere. An own session is closed first, and statements prepared
// on the former handle are dropped, since they belong to that session.
void Connection::attach(const QSqlDatabase& handle)
{
    requireOwnThread();
    if (own_)
        close();
    statements_.clear();
    setDatabase(handle);
    attached_ = true;
}

// Lets the handle go without closing it: the session belongs to whoever attached it. The cached
// statements go first because they hold on to the handle.
void Connection::detach()
{
    if (!attached_)
        return;
    statements_.clear();
    setDatabase(QSqlDatabase());
    attached_ = false;
}

bool Connection::isOpen() const { return (attached_ || own_) && db_.isOpen(); }

// Opens an own session on first use when nothing is attached. own_ is already set when
// runOwnSetup() executes its queries, so their calls here return the new session instead of
// opening another.
QSqlDatabase Connection::database()
{
    requireOwnThread();
    if (!attached_ && !own_)
        openOwn();
    return db_;
}

void Connection::close()
{
    // The order matters: open queries are emptied, prepared statements released and db_ reset
    // before removeDatabase(), because Qt expects no handle or query to be using a connection that
    // is removed.
    closeDataSets();
    statements_.clear();
    if (attached_) {
        detach();
        return;
    }
    if (own_) {
        db_.close();
        setDatabase(QSqlDatabase());
        own_ = false;
        QSqlDatabase::removeDatabase(ownConnectionName_);
    }
}

void Connection::setParams(const QStringList& lines)
{
    // Refused while a handle is attached. On an own session the change is accepted, but the
    // company set by runOwnSetup() follows it at the next opening.
    if (attached_)
        throw AppError(QCoreApplication::translate("DataAccess", "Os parâmetros da conexão não podem mudar com a conexão ativa."));
    QMutexLocker lock(&registryLock());
    params_ = lines;
}

// Value of the first "NAME=value" line whose name matches without regard to case, or an empty
// string when there is none. For "DEFAULT COMPANY=2" the prefix is 16 characters long and the
// result is "2".
QString Connection::param(const QString& name) const
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : params_) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return {};
}

pg_conn* Connection::nativeSession() const { return isOpen() ? pgConnection(db_) : nullptr; }

// False when there is no open session at all, so a caller that needs a usable one must test
// isOpen() as well, as the background worker does. PQstatus gives the state libpq last noticed and
// does not ask the server.
bool Connection::sessionLost() const
{
    PGconn* pg = nativeSession();
    return pg && PQstatus(pg) == CONNECTION_BAD;
}

// Asks libpq rather than keeping a flag, so a transaction begun by plain SQL is seen too. Does not
// open a session: a closed connection has no transaction.
bool Connection::inTransaction()
{
    if (!isOpen())
        return false;
    PGconn* pg = pgConnection(db_);
    if (!pg)
        return false;
    PGTransactionStatusType s = PQtransactionStatus(pg);
    if (s == PQTRANS_ACTIVE) {
        // The driver reads a forward-only result row by row and leaves the end of the last one
        // unread until its next statement; every query here has fetched all its rows, so the
        // rest is read now and the session tells whether a transaction is open. The rest may not
        // have reached the client yet (the server sends the end of an answer after its rows), and
        // until it has, the session counts as busy: it is waited for, not taken for a transaction.
        while (PGresult* rest = PQgetResult(pg))
            PQclear(rest);
        s = PQtransactionStatus(pg);
    }
    // A transaction in error still counts: it stays open on the server until it is rolled back.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

// Like commit() and rollback(), goes through database(), which checks the thread and opens the
// session when needed; a refusal by the server is thrown with its own text.
void Connection::startTransaction()
{
    QSqlDatabase db = database();
    if (!db.transaction())
        throw databaseError(db.lastError());
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (!db.commit())
        throw databaseError(db.lastError());
}

void Connection::rollback()
{
    QSqlDatabase db = database();
    if (!db.rollback())
        throw databaseError(db.lastError());
}

void Connection::closeDataSets()
{
    // Works on a copy because Query::close() calls unregisterOpen(), which would change the set
    // while it is being walked.
    const auto queries = open_;
    for (Query* q : queries)
        q->close();
    open_.clear();
}

// Gives the cached statement for this exact text, preparing it on first use. The reference holds
// until the statement is dropped or the cache emptied, so it is for immediate use and not for
// keeping. A text that fails to prepare is not cached.
QSqlQuery& Connection::prepared(const QString& driverSql)
{
    auto found = statements_.find(driverSql);
    if (found != statements_.end())
        return *found->second;
    // a plant screen runs a few dozen distinct statements; past this the cache starts over
    constexpr size_t kMaxStatements = 256;
    // With 256 statements kept, the next new text empties the cache first, which also frees the
    // old statements.
    if (statements_.size() >= kMaxStatements)
        statements_.clear();
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(true);
    // Has numeric columns arrive as double instead of text, so that typeOf() classes them as
    // Float.
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q->prepare(driverSql))
        throw databaseError(q->lastError());
    return *statements_.emplace(driverSql, std::move(q)).first->second;
}

void Connection::dropPrepared(const QString& driverSql) { statements_.erase(driverSql); }

void Connection::registerOpen(Query* query) { open_.insert(query); }
void Connection::unregisterOpen(Query* query) { open_.remove(query); }

void Connection::openOwn() { openOwnFrom({}, params_); }

// A session of our own: a copy of the Qt connection `driverConnection` (same server, user and
// password) when one is named, else the server of the settings.
void Connection::openOwnFrom(const QString& driverConnection, const QStringList& sourceParams)
{
    // Qt's connection names are shared by the whole process, so a serial number keeps this one
    // distinct from earlier openings and from those on other threads.
    static QAtomicInteger<int> serial;
    const Settings& s = Settings::instance();
    ownConnectionName_ = QStringLiteral("pesagem_own_%1_%2").arg(name_).arg(serial.fetchAndAddRelaxed(1));
    {
        // The handle lives in a block of its own so that it is gone before removeDatabase() is
        // called on the failure path below.
        QSqlDatabase db;
        if (driverConnection.isEmpty()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ownConnectionName_);
            db.setHostName(s.value(QStringLiteral("database/host")));
            db.setPort(s.value(QStringLiteral("database/port")).toInt());
            db.setDatabaseName(s.value(QStringLiteral("database/name")));
            db.setUserName(s.value(QStringLiteral("database/user")));
            db.setPassword(s.value(QStringLiteral("database/password")));
        } else {
            // the overload by name is the one Qt allows from another thread
            db = QSqlDatabase::cloneDatabase(driverConnection, ownConnectionName_);
        }
        // Set for both branches and replaces the options a clone brings along; an unreachable
        // server then fails after about ten seconds instead of holding the thread for the system's
        // own time-out.
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (db.open()) {
            setDatabase(db);
            own_ = true;
        }
    }
    // Relies on own_ being false on entry, which database() tests and openCopyOf() ensures by
    // closing first. The error is copied out before the connection that holds it is removed.
    if (!own_) {
        const QSqlError error = QSqlDatabase::database(ownConnectionName_, false).lastError();
        QSqlDatabase::removeDatabase(ownConnectionName_);
        throw databaseError(error, QCoreApplication::translate("DataAccess", "Não foi possível conectar ao banco de dados: %1"));
    }
    {
        QMutexLocker lock(&registryLock());
        params_ = sourceParams;
    }
    // A session whose set-up failed is closed again, so later statements cannot run on it without
    // the role, formats and company. The first error is passed on.
    try {
        runOwnSetup();
    } catch (...) {
        close();
        throw;
    }
}

// Prepares a fresh own session: role, formats, company. The queries find this connection through
// the registry by its name. An attached handle does not pass through here.
void Connection::runOwnSetup()
{
    // The first statement takes the role name and its password as parameters; those after it run
    // as they are, in list order.
    const QStringList role = SqlDialect::enableRole();
    Query check(name_);
    check.setSql(role.at(0));
    check.paramByName(QStringLiteral("papel")).setAsString(QStringLiteral("ZELTA_USER"));
    check.paramByName(QStringLiteral("senha")).setAsString(Settings::instance().value(QStringLiteral("role/zelta_user_password")));
    check.execSql();
    for (int i = 1; i < role.size(); ++i) {
        Query set(name_);
        set.setSql(role.at(i));
        set.execSql();
    }

    Query nls(name_);
    nls.setSql(SqlDialect::call(QStringLiteral("zelta.set_nls_parameters")));
    nls.execSql();

    // A missing, empty or non-numeric "DEFAULT COMPANY" falls back to company 1.
    bool ok = false;
    double company = param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        company = 1;
    Query setCompany(name_);
    setCompany.setSql(SqlDialect::call(QStringLiteral("pkg_zelta.set_empresa"), {QStringLiteral(":empresa")}));
    setCompany.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    setCompany.execSql();
}

// Runs on the thread that owns this connection, while the source may belong to another. From the
// source it takes just the two values the lock guards, and it copies them. When the source has no
// session yet its driver name is empty, and the copy is opened from the settings with the source's
// parameters.
void Connection::openCopyOf(const QString& sourceName)
{
    requireOwnThread();
    QString driverConnection;
    QStringList sourceParams;
    {
        QMutexLocker lock(&registryLock());
        const Connection* source = registry().value(sourceName.toLower());
        if (!source)
            throw AppError(QCoreApplication::translate("DataAccess", "Conexão \"%1\" não existe.").arg(sourceName));
        driverConnection = source->driverConnection_;
        sourceParams = source->params_;
    }
    // After the lock is released, since close() takes it again, and after the source was found, so
    // an unknown name leaves the present session as it was.
    close();
    openOwnFrom(driverConnection, sourceParams);
}

// ---------------------------------------------------------------- Param

void Param::setAsFloat(double v)
{
    type_ = FieldType::Float;
    value_ = v;
    bound_ = true;
}

void Param::setAsInteger(qint64 v)
{
    type_ = FieldType::Integer;
    value_ = v;
    bound_ = true;
}

void Param::setAsString(const QString& v)
{
    type_ = FieldType::String;
    value_ = v;
    bound_ = true;
}

void Param::setAsDateTime(const QDateTime& v)
{
    type_ = FieldType::DateTime;
    value_ = v;
    bound_ = true;
}

void Param::setAsDate(const QDate& v)
{
    type_ = FieldType::DateTime;
    // An invalid date is kept as a bound null, which is sent as NULL; it is not the same as
    // leaving the parameter unbound.
    value_ = v.isValid() ? QVariant(v.startOfDay()) : QVariant();
    bound_ = true;
}

// Keeps the type an earlier typed setter chose: after setAsInteger, setValue("7.6") is still sent
// as an integer, 8. Without such a type the value's own type decides when it is bound.
void Param::setValue(const QVariant& v)
{
    if (type_ == FieldType::Unknown || type_ == FieldType::Variant)
        type_ = FieldType::Variant;
    value_ = v;
    bound_ = true;
}

// Back to unbound, so the next run is refused until a value is given. To send NULL, set a null
// value instead.
void Param::clear()
{
    value_ = QVariant();
    bound_ = false;
}

// Turns the value into what the driver is given. Null goes as a null string, and a value that does
// not fit its declared type throws with the parameter's name.
QVariant Param::boundValue() const
{
    QVariant v = value_;
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    FieldType t = type_;
    if (t == FieldType::Variant || t == FieldType::Unknown)
        t = typeOf(v.metaType());
    switch (t) {
    case FieldType::Float: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw AppError(QCoreApplication::translate("DataAccess", "Valor inválido para o parâmetro %1: %2").arg(name_, v.toString()));
        // shortest text that reads back as the same number, so 12.3 compares equal to 12.3
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Integer: {
        bool ok = false;
        // Text such as "7.6" is not read as an integer, so it is tried as a number and rounded,
        // halves away from zero: "7.6" gives 8 and "-2.5" gives -3.
        const qint64 i = v.toLongLong(&ok);
        if (!ok) {
            const double d = v.toDouble(&ok);
            if (!ok)
                throw AppError(QCoreApplication::translate("DataAccess", "Valor inválido para o parâmetro %1: %2").arg(name_, v.toString()));
            return qint64(std::llround(d));
        }
        return i;
    }
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        // A fixed year-first form, independent of the display format, with milliseconds and no
        // time zone. Dates set by setAsDate go as midnight.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    case FieldType::String: {
        // Other types given to a string parameter are written as they would be displayed, so a
        // date follows the short date format. An empty string is sent as NULL, so a comparison
        // with it in the SQL behaves as one with NULL.
        const QString s = v.metaType().id() == QMetaType::QString ? v.toString() : DataText::fromVariant(v);
        return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
    }
    default:
        // Types that typeOf() does not class end here: a boolean keeps its type, the rest go as
        // display text.
        if (v.metaType().id() == QMetaType::Bool)
            return v;
        return DataText::fromVariant(v);
    }
}

// ---------------------------------------------------------------- Field

QString Field::name() const { return query_->fieldNames().value(index_); }
QString Field::displayName() const { return query_->displayName(index_); }
void Field::setDisplayName(const QString& label) { query_->setDisplayName(index_, label); }
FieldType Field::dataType() const { return query_->fieldType(index_); }
// Reads the query at the time of the call, so a Field kept across next() follows the current row,
// and during an edit it shows the unsaved value.
QVariant Field::value() const { return query_->currentValue(index_); }

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

// Null reads as 0, so isNull() is needed to tell the two apart. Text is accepted when it holds a
// number and throws otherwise.
double Field::asFloat() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw AppError(QCoreApplication::translate("DataAccess", "\"%1\" não é um valor numérico válido.").arg(v.toString()));
    return d;
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    // Fractions are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (typeOf(v.metaType()) == FieldType::Float)
        return std::llround(v.toDouble());
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (!ok)
        throw AppError(QCoreApplication::translate("DataAccess", "\"%1\" não é um valor inteiro válido.").arg(v.toString()));
    return i;
}

QString Field::asString() const { return DataText::fromVariant(value()); }

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return {};
    // A plain date becomes the start of that day in local time.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// Throws unless the query is in edit or insert.
void Field::setValue(const QVariant& v) { query_->setCurrentValue(index_, v); }

// ---------------------------------------------------------------- Query

Query::Query(const QString& connectionName, QObject* parent) : QObject(parent), connectionName_(connectionName) {}

// The connection may already be gone, so it is looked up by name and not kept as a pointer. No
// closed() signal is sent from here.
Query::~Query()
{
    if (Connection* c = Connection::find(connectionName_))
        c->unregisterOpen(this);
}

void Query::setConnectionName(const QString& name)
{
    // Before the name changes, so that the query is taken off the list of its former connection.
    close();
    connectionName_ = name;
}

// Changing the text closes the query and marks it for parsing at the next use; like the line
// editing methods below, it leaves the parameter values in place for parseParams() to carry over.
void Query::setSql(const QString& text)
{
    close();
    lines_ = text.split(QLatin1Char('\n'));
    parsed_ = false;
}

void Query::clearSql()
{
    close();
    lines_.clear();
    parsed_ = false;
}

void Query::addLine(const QString& line)
{
    close();
    lines_.append(line);
    parsed_ = false;
}

void Query::insertLine(int index, const QString& line)
{
    close();
    // The position is brought into range, so an index past the end appends and a negative one
    // inserts at the top.
    lines_.insert(qBound(0, index, int(lines_.size())), line);
    parsed_ = false;
}

// An index outside the text changes no line, but the query is closed all the same; setLine()
// behaves alike.
void Query::deleteLine(int index)
{
    close();
    if (index >= 0 && index < lines_.size())
        lines_.removeAt(index);
    parsed_ = false;
}

void Query::setLine(int index, const QString& line)
{
    close();
    if (index >= 0 && index < lines_.size())
        lines_[index] = line;
    parsed_ = false;
}

// Finds the :name parameters outside quotes and comments (a "::" cast is not one) and writes the
// driver's text with one $n per distinct name, so a name used twice takes one value.
void Query::parseParams()
{
    if (parsed_)
        return;
    const QString sql = sqlText();
    // Kept aside so that values set before the text changed pass to the parameters of the same
    // name.
    QVector<Param> old = params_;
    params_.clear();
    paramIndex_.clear();
    QString out;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Quoted text and quoted identifiers are copied untouched. A doubled quote stays inside,
        // so in 'it''s :x' the :x is text and not a parameter. An unclosed quote runs to the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // comments are left out of the text sent: the driver would take a colon in them for a parameter
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            // A space takes the comment's place so that the words on either side do not run
            // together.
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // A comment left open swallows the rest of the text. Nested comments are not tracked:
            // the first end mark closes it.
            i = end < 0 ? n : end + 2;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // Both colons are taken at once; otherwise the second one in "x::date" would start a
            // parameter called date.
            out += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql.at(i + 1)) && sql.at(i + 1) != QLatin1Char('$')) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            const QString key = name.toLower();
            // Names match without regard to case and keep the spelling first met: "a = :x or b =
            // :y or c = :X" becomes "a = $1 or b = $2 or c = $1", with two parameters.
            int index = paramIndex_.value(key, -1);
            if (index < 0) {
                index = int(params_.size());
                Param p(name);
                for (const Param& o : old) {
                    if (o.name().compare(name, Qt::CaseInsensitive) == 0) {
                        p = o;
                        break;
                    }
                }
                params_.append(p);
                paramIndex_.insert(key, index);
            }
            // The driver counts from 1 and params_ from 0; execute() binds by position and depends
            // on this order.
            out += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    driverSql_ = out;
    parsed_ = true;
}

// Parses first when needed. The pointer goes into params_, which is rebuilt when the text is
// parsed again, so it should not be kept across a change of SQL.
Param* Query::findParam(const QString& name)
{
    parseParams();
    const int index = paramIndex_.value(name.toLower(), -1);
    return index < 0 ? nullptr : &params_[index];
}

Param& Query::paramByName(const QString& name)
{
    Param* p = findParam(name);
    if (!p)
        throw AppError(QCoreApplication::translate("DataAccess", "Parâmetro '%1' não encontrado.").arg(name));
    return *p;
}

int Query::paramCount() const
{
    // Parsing is put off until someone asks, so this const method may have to do it; what a caller
    // can observe does not change.
    const_cast<Query*>(this)->parseParams();
    return int(params_.size());
}

QStringList Query::paramNames() const
{
    const_cast<Query*>(this)->parseParams();
    QStringList names;
    for (const Param& p : params_)
        names << p.name();
    return names;
}


// Leaves the query active even when the command returns no columns, whereas execSql() leaves it
// inactive in that case.
void Query::open() { run(true); }

void Query::execSql() { run(false); }

// The values in $n order. An empty command or a parameter that was not set is refused here, before
// anything is sent.
QVector<QVariant> Query::boundValues()
{
    parseParams();
    if (driverSql_.trimmed().isEmpty())
        throw AppError(QCoreApplication::translate("DataAccess", "Comando SQL vazio."));
    QVector<QVariant> values;
    values.reserve(params_.size());
    for (const Param& p : std::as_const(params_)) {
        if (!p.isBound())
            throw AppError(QCoreApplication::translate("DataAccess", "Parâmetro '%1' sem valor.").arg(p.name()));
        values.append(p.boundValue());
    }
    return values;
}

// Uses nothing of a Query object, just its arguments, which lets openIn() run it on the worker
// thread while the query stays with the screen. The rows are copied out completely before it
// returns.
Query::Result Query::execute(Connection& connection, const QString& driverSql, const QVector<QVariant>& values, bool planPerRun)
{
    // Checks the thread and opens an own session when needed; an attached handle may still turn
    // out closed, hence the test that follows.
    QSqlDatabase db = connection.database();
    if (!db.isOpen())
        throw AppError(QCoreApplication::translate("DataAccess", "A conexão \"%1\" não está aberta.").arg(connection.name()));
    Result result;
    if (values.isEmpty()) {
        // no parameters: one round trip with the simple protocol
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.exec(driverSql))
            throw databaseError(q.lastError());
        fetchAll(q, result);
        result.rowsAffected = q.numRowsAffected();
        return result;
    }
    std::unique_ptr<QSqlQuery> own;
    // With planPerRun the statement is prepared for this run and freed after it. PostgreSQL may
    // settle on one general plan for a prepared statement used many times; a new one is planned
    // with the values at hand.
    if (planPerRun) {
        own = std::make_unique<QSqlQuery>(db);
        own->setForwardOnly(true);
        own->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!own->prepare(driverSql))
            throw databaseError(own->lastError());
    }
    QSqlQuery& q = own ? *own : connection.prepared(driverSql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        // Copied before the statement is dropped, because q refers to the cached object that
        // dropPrepared() destroys.
        const QSqlError error = q.lastError();
        // a failed run can leave the statement unusable (aborted transaction, lost session)
        if (!own)
            connection.dropPrepared(driverSql);
        throw databaseError(error);
    }
    fetchAll(q, result);
    result.rowsAffected = q.numRowsAffected();
    // Frees the result but keeps the statement prepared for its next run.
    q.finish();
    return result;
}

void Query::run(bool wantRows)
{
    // Closing first also makes the answer of an openIn() still on its way count as outdated. The
    // query stays closed when anything below throws.
    close();
    const QVector<QVariant> values = boundValues();
    Connection& connection = Connection::named(connectionName_);
    rowsAffected_ = 0;
    install(execute(connection, driverSql_, values, planPerRun_), wantRows);
}

// Runs the query on the background session while this one keeps its present rows. Parameters are
// read now, on the caller's thread, so a missing value throws here and later changes do not affect
// the run. When the job fails the old rows stay and done receives the error.
void Query::openIn(BackgroundSession& session, std::function<void(std::exception_ptr)> done)
{
    const QVector<QVariant> values = boundValues();
    // Numbers this request. A newer openIn(), a run or a close() raises the counter, and the late
    // answer is then recognised and dropped.
    const quint64 serial = ++runSerial_;
    auto result = std::make_shared<Result>();
    QPointer<Query> self(this);
    // The job captures copies and a shared result, not the query, which may change or be destroyed
    // while the worker is busy.
    session.post([result, name = session.connectionName(), sql = driverSql_, values, perRun = planPerRun_] {
        *result = execute(Connection::named(name), sql, values, perRun);
    }, [self, serial, result, done = std::move(done)](std::exception_ptr error) {
        // The query is gone or has moved on: its rows are left alone and done is not called.
        if (!self || self->runSerial_ != serial)
            return;
        if (!error) {
            // the rows replaced in one step: whoever shows them is told once, by opened()
            self->buffer_.clear();
            // Replaces the old rows without a closed() signal in between. An edit under way is
            // discarded along with its buffer.
            self->install(std::move(*result), true);
        }
        if (done)
            done(error);
    });
}

// Makes a fetched result the query's content, for both the direct and the background run. opened()
// comes last, when rows, position and flags are in place.
void Query::install(Result&& result, bool wantRows)
{
    fieldNames_ = std::move(result.fieldNames);
    fieldTypes_ = std::move(result.fieldTypes);
    displayNames_ = fieldNames_;
    fieldIndex_.clear();
    // When two columns share a name, as in a join of two tables with an ID, the name finds the
    // first one; the other can be reached by its index.
    for (int c = 0; c < fieldNames_.size(); ++c)
        if (!fieldIndex_.contains(fieldNames_.at(c).toLower()))
            fieldIndex_.insert(fieldNames_.at(c).toLower(), c);
    rows_ = std::move(result.rows);
    rowIds_.clear();
    rowIds_.reserve(rows_.size());
    // Numbering goes on from earlier results, so a bookmark taken before a reopen does not match
    // an unrelated new row.
    for (int r = 0; r < rows_.size(); ++r)
        rowIds_.append(nextRowId_++);
    rowsAffected_ = result.rowsAffected;

    // A command without columns, run by execSql(), leaves nothing to browse; rowsAffected_ is
    // already set.
    if (!wantRows && fieldNames_.isEmpty()) {
        state_ = State::Inactive;
        return;
    }
    state_ = State::Browse;
    // Registered under the query's own connection even when the rows came through a background
    // session, so closing that connection closes the query too.
    Connection::named(connectionName_).registerOpen(this);
    setCurrent(rows_.isEmpty() ? -1 : 0);
    // setCurrent() clears the flag when there are rows, so it is set again after it.
    bof_ = true;
    emit opened();
}

// Copies names, types and rows out of the driver. The statements are forward-only, so rows can be
// read once and in order. A command that returns no rows leaves the result empty.
void Query::fetchAll(QSqlQuery& q, Result& result)
{
    if (!q.isSelect())
        return;
    const QSqlRecord record = q.record();
    const int columns = record.count();
    for (int c = 0; c < columns; ++c) {
        const QSqlField f = record.field(c);
        result.fieldNames << f.name();
        result.fieldTypes << typeOf(f.metaType());
    }
    while (q.next()) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = q.value(c);
        result.rows.append(std::move(row));
    }
}

void Query::close()
{
    // Before the early return, because an already closed query may still have an openIn() on its
    // way, and closing must cancel its delivery.
    ++runSerial_;
    if (state_ == State::Inactive && fieldNames_.isEmpty())
        return;
    const bool wasActive = state_ != State::Inactive;
    state_ = State::Inactive;
    rows_.clear();
    rowIds_.clear();
    buffer_.clear();
    fieldNames_.clear();
    displayNames_.clear();
    fieldTypes_.clear();
    fieldIndex_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    if (Connection* c = Connection::find(connectionName_))
        c->unregisterOpen(this);
    // Sent once the query is fully empty, and not when it was already inactive.
    if (wasActive)
        emit closed();
}

void Query::requireActive(const char* what) const
{
    if (state_ == State::Inactive)
        throw AppError(QCoreApplication::translate("DataAccess", "Operação não permitida com a consulta fechada (%1).").arg(QLatin1String(what)));
}

// Sets both end flags from whether there are rows; first() and last() then raise their own flag
// afterwards. Row -1 means no current row.
void Query::setCurrent(int row)
{
    current_ = row;
    eof_ = rows_.isEmpty();
    bof_ = rows_.isEmpty();
    emit currentChanged(row);
}

void Query::first()
{
    requireActive("first");
    // Moving away from a row being edited posts it first, because the buffer belongs to the
    // current row. The other moves do the same.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    setCurrent(rows_.isEmpty() ? -1 : 0);
    bof_ = true;
}

void Query::next()
{
    requireActive("next");
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    bof_ = false;
    // At the last row the position stays and eof_ is raised. With three rows, calls go from 0 to 1
    // to 2, and the third keeps row 2 and sets eof_, so a loop until the end handles the last row
    // once. An empty result goes straight to eof_.
    if (current_ + 1 < rows_.size()) {
        ++current_;
        eof_ = false;
        emit currentChanged(current_);
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    requireActive("prior");
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    eof_ = false;
    // The mirror of next(): at the first row the position stays and bof_ is raised.
    if (current_ > 0) {
        --current_;
        bof_ = false;
        emit currentChanged(current_);
    } else {
        bof_ = true;
    }
}

void Query::last()
{
    requireActive("last");
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // Gives -1 for an empty result, which is the mark for no current row.
    setCurrent(int(rows_.size()) - 1);
    eof_ = true;
}

void Query::moveTo(int row)
{
    requireActive("moveTo");
    // Checked before the post, so a row out of range leaves a running edit open.
    if (row < 0 || row >= rows_.size())
        return;
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    setCurrent(row);
}

// Goes to the first matching row counted from the top, whatever the current position, and stays
// where it is when none matches. An unknown field throws.
bool Query::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    requireActive("locate");
    const int column = fieldIndex(fieldName);
    if (column < 0)
        throw AppError(QCoreApplication::translate("DataAccess", "Campo '%1' não encontrado.").arg(fieldName));
    // A numeric search compares as numbers, so 12 finds 12.0 and also the text "12". A null
    // searches for null, and other values are compared by their display text.
    const bool numeric = typeOf(value.metaType()) == FieldType::Float || typeOf(value.metaType()) == FieldType::Integer;
    for (int r = 0; r < rows_.size(); ++r) {
        const QVariant& v = rows_.at(r).at(column);
        bool match;
        if (value.isNull() || !value.isValid())
            match = v.isNull() || !v.isValid();
        else if (numeric)
            match = !v.isNull() && v.toDouble() == value.toDouble();
        else
            match = DataText::fromVariant(v).compare(DataText::fromVariant(value), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        if (match) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

// Gives -1 for an unknown name; fieldByName() turns that into an error.
int Query::fieldIndex(const QString& name) const { return fieldIndex_.value(name.toLower(), -1); }

Field Query::fieldByName(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(QCoreApplication::translate("DataAccess", "Campo '%1' não encontrado.").arg(name));
    return Field(this, index);
}

Field Query::field(int index)
{
    if (index < 0 || index >= fieldNames_.size())
        throw AppError(QCoreApplication::translate("DataAccess", "Campo de índice %1 não existe.").arg(index));
    return Field(this, index);
}

QString Query::displayName(int index) const { return displayNames_.value(index); }

void Query::setDisplayName(int index, const QString& label)
{
    if (index >= 0 && index < displayNames_.size())
        displayNames_[index] = label;
}

QVariant Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fieldNames_.size())
        return {};
    // The row being edited shows its unsaved buffer; other rows show what is stored.
    if (row == current_ && (state_ == State::Edit || state_ == State::Insert))
        return buffer_.value(column);
    return rows_.at(row).at(column);
}

// A lenient read: a closed query, an unknown field or a row out of range gives an empty value
// instead of an error. A negative row means the current one.
QVariant Query::valueOf(const QString& fieldName, int row) const
{
    const int column = fieldIndex(fieldName);
    if (!isActive() || column < 0)
        return {};
    const QVariant v = row < 0 ? currentValue(column) : valueAt(row, column);
    // Typed nulls from the driver become a plain invalid QVariant, so callers have one form of
    // empty to test.
    return v.isNull() ? QVariant() : v;
}

QVariant Query::currentValue(int column) const
{
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.value(column);
    if (current_ < 0 || current_ >= rows_.size())
        return {};
    return rows_.at(current_).value(column);
}

void Query::setCurrentValue(int column, const QVariant& v)
{
    if (state_ != State::Edit && state_ != State::Insert)
        throw AppError(QCoreApplication::translate("DataAccess", "A consulta não está em edição."));
    if (column < 0 || column >= buffer_.size())
        throw AppError(QCoreApplication::translate("DataAccess", "Campo de índice %1 não existe.").arg(column));
    buffer_[column] = v;
}

// Makes an active, empty query with the given columns and no SQL behind it; rows come from
// append(). It is not registered on a connection, so closing one does not empty it.
void Query::createInMemory(const QStringList& names)
{
    close();
    fieldNames_ = names;
    displayNames_ = names;
    fieldTypes_ = QVector<FieldType>(names.size(), FieldType::Variant);
    for (int c = 0; c < names.size(); ++c)
        fieldIndex_.insert(names.at(c).toLower(), c);
    state_ = State::Browse;
    setCurrent(-1);
    emit opened();
}

void Query::append()
{
    requireActive("append");
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // The blank row is placed in rows_ at once so that views can show it; its values stay in the
    // buffer until post(), and cancel() takes the row out again.
    buffer_ = QVector<QVariant>(fieldNames_.size());
    rows_.append(buffer_);
    rowIds_.append(nextRowId_++);
    state_ = State::Insert;
    // Sent before the position moves, so that a listener already knows the new row when it is told
    // to go there.
    emit rowsChanged();
    setCurrent(int(rows_.size()) - 1);
}

void Query::edit()
{
    requireActive("edit");
    // A second call keeps the values typed so far instead of reloading the buffer.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (current_ < 0)
        throw AppError(QCoreApplication::translate("DataAccess", "Não há registro para editar."));
    buffer_ = rows_.at(current_);
    state_ = State::Edit;
}

// Stores the buffer in the row held in memory; no statement is sent. Outside an edit it does
// nothing. The state returns to Browse before the signal, so listeners read the stored row.
void Query::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    rows_[current_] = buffer_;
    buffer_.clear();
    state_ = State::Browse;
    emit rowChanged(current_);
}

// Undoes an append by removing its row, and an edit by dropping the buffer, since the stored row
// was not touched. Outside both it does nothing.
void Query::cancel()
{
    if (state_ == State::Insert) {
        rows_.removeAt(current_);
        rowIds_.removeAt(current_);
        state_ = State::Browse;
        buffer_.clear();
        emit rowsChanged();
        // The appended row was the last, so the position falls back to the new last: with three
        // rows, a cancelled fourth at index 3 leads to 2, and with none left to -1.
        setCurrent(qMin(current_, int(rows_.size()) - 1));
        return;
    }
    if (state_ == State::Edit) {
        state_ = State::Browse;
        buffer_.clear();
        emit rowChanged(current_);
    }
}

void Query::deleteRow()
{
    requireActive("delete");
    // A row not yet posted is removed by cancelling its insertion.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // Ends an edit without storing it, as the row is about to go.
    state_ = State::Browse;
    if (current_ < 0)
        return;
    rows_.removeAt(current_);
    rowIds_.removeAt(current_);
    emit rowsChanged();
    // The following row moves up into the place; after deleting the last of three, index 2 becomes
    // 1, and an emptied result gives -1.
    setCurrent(qMin(current_, int(rows_.size()) - 1));
}

// The mark is the row's own number and not its position, so it still finds the row after others
// are deleted. It is 0 when there is no current row.
Bookmark Query::bookmark() const { return current_ >= 0 && current_ < rowIds_.size() ? rowIds_.at(current_) : 0; }

// False when the row no longer exists, with position and edit untouched. Otherwise moveTo() posts
// a running edit before it moves.
bool Query::gotoBookmark(Bookmark mark)
{
    const int row = int(rowIds_.indexOf(mark));
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}
