#pragma once
// The library's data-access layer over Qt SQL: named connections that borrow the host's open
// QSqlDatabase, and queries bound to a connection by name, with SQL built from lines, typed
// :name parameters, a client-side row set (navigation, locate, in-memory edits, bookmarks).
//
// Oracle habits the plant's statements rely on are carried here: an empty text is bound as NULL,
// a NULL read as text is empty, fields are found by name without regard to case, and numbers
// come back as numbers.
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class BackgroundSession;
class QThread;
struct pg_conn;

#include <exception>
#include <functional>
#include <map>
#include <memory>

class Query;

// Name of the connection every screen and routine of the library uses.
// (constant-initialised: the plug-in's load code may run before other globals are built)
inline constexpr QLatin1String kDataBase("Data_Base");

enum class FieldType { Unknown, Float, Integer, String, DateTime, Variant };

// A named connection. Normally attached to the host's open database (borrowed: never closed by
// us); when a statement runs before anything is attached, it opens a connection of its own
// from the settings and runs the session set-up on it.
//
// Threads: the registry of names may be used from any thread. A connection itself belongs to
// the thread that created it (a database session serves one thread at a time); running a
// statement on it from another thread is refused. A worker thread opens a connection of its
// own with openCopyOf().
class Connection {
public:
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Registry by name, without regard to case; a name is taken by one connection at a time
    // (the constructor throws when it is in use). named() throws when there is none.
    static Connection* find(const QString& name);
    static Connection& named(const QString& name);

    const QString& name() const { return name_; }

    void attach(const QSqlDatabase& handle);
    void detach();
    bool isAttached() const { return attached_; }
    // Open means a usable database: attached, or an own connection that is open.
    bool isOpen() const;

    // The database session, opening an own connection first when nothing is attached.
    QSqlDatabase database();
    // Closes an own connection (an attached one is only let go) and every open query on it.
    void close();

    // The parameter list (name=value lines). It cannot change while attached.
    QStringList params() const { return params_; }
    void setParams(const QStringList& lines);
    QString param(const QString& name) const;

    bool inTransaction();
    void startTransaction();
    void commit();
    void rollback();

    // Queries currently open on this connection (closed by close() and by DBSync).
    void closeDataSets();
    void registerOpen(Query* query);
    void unregisterOpen(Query* query);

    // The prepared statement of this text on this connection, prepared on first use and kept for
    // every query that runs the same text (a routine's query is new at each call). Dropped when a
    // run of it fails and when the connection closes.
    QSqlQuery& prepared(const QString& driverSql);
    void dropPrepared(const QString& driverSql);

    // Opens this connection, in the calling thread, as a new session on the server of the
    // connection `sourceName`, as the same user, with the same session set-up (role, formats,
    // company from its parameters). For worker threads (label printing): create the connection
    // inside the thread, call this, run queries on it by name, and let it go before the thread ends.
    void openCopyOf(const QString& sourceName);

    // Throws unless called from the thread the connection belongs to.
    void requireOwnThread() const;

    // The libpq session under this connection; null while none is open.
    pg_conn* nativeSession() const;
    // The session is open but the server is gone (killed, restarted, the network lost).
    bool sessionLost() const;

private:
    void openOwn();
    void openOwnFrom(const QString& driverConnection, const QStringList& sourceParams);
    void runOwnSetup();
    void setDatabase(const QSqlDatabase& db);

    QString name_;
    QThread* thread_;
    // What another thread may read to copy this connection (guarded by the registry's lock):
    // the Qt connection name of the session in use, empty when none.
    QString driverConnection_;
    QSqlDatabase db_;
    bool attached_ = false;
    bool own_ = false;
    QString ownConnectionName_;
    QStringList params_;
    QSet<Query*> open_;
    std::map<QString, std::unique_ptr<QSqlQuery>> statements_;
};

class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsString(const QString& v);
    void setAsDateTime(const QDateTime& v);
    void setAsDate(const QDate& v);
    // Type from the variant: numbers, texts, dates; an invalid variant binds NULL.
    void setValue(const QVariant& v);
    void setDataType(FieldType t) { type_ = t; }
    void clear();

    FieldType dataType() const { return type_; }
    const QVariant& value() const { return value_; }
    bool isBound() const { return bound_; }
    // The value as handed to the driver (empty text as NULL, dates as ISO text).
    QVariant boundValue() const;

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

// A column of the current row of a query.
class Field {
public:
    Field(Query* query, int index) : query_(query), index_(index) {}
    int index() const { return index_; }
    QString name() const;
    QString displayName() const;
    void setDisplayName(const QString& label);
    FieldType dataType() const;

    QVariant value() const;
    bool isNull() const;
    double asFloat() const;
    qint64 asInteger() const;
    QString asString() const;
    QDateTime asDateTime() const;
    // Writes the value into the row being edited or appended (in memory only).
    void setValue(const QVariant& v);

private:
    Query* query_;
    int index_;
};

using Bookmark = qint64;

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Query(const QString& connectionName = kDataBase, QObject* parent = nullptr);
    ~Query() override;

    const QString& connectionName() const { return connectionName_; }
    void setConnectionName(const QString& name);

    // --- SQL text, whole or line by line
    void setSql(const QString& text);
    void clearSql();
    void addLine(const QString& line);
    void insertLine(int index, const QString& line);
    void deleteLine(int index);
    void setLine(int index, const QString& line);
    QString line(int index) const { return lines_.value(index); }
    int lineCount() const { return int(lines_.size()); }
    const QStringList& lines() const { return lines_; }
    QString sqlText() const { return lines_.join(QLatin1Char('\n')); }

    // --- parameters, by name without regard to case; a name used twice is one parameter
    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);
    int paramCount() const;
    QStringList paramNames() const;

    // --- running
    // Plans the statement anew at every run instead of sharing the connection's prepared one.
    // For statements whose best plan depends on the values bound (a day's range over years of
    // rows): a shared statement may fall back to one plan for all values.
    void setPlanPerRun(bool perRun) { planPerRun_ = perRun; }
    void open();      // a statement that returns rows
    void execSql();   // anything else; rowsAffected() tells how many rows it touched
    void close();
    // open() run on a background session (its worker thread): the rows shown meanwhile stay, and the
    // new ones are taken in on this thread when they arrive; then `done` runs with what the run threw
    // (null when it ended normally). A close(), open() or later openIn() before the rows arrive
    // supersedes the run: its rows are dropped and `done` is not called.
    void openIn(BackgroundSession& session, std::function<void(std::exception_ptr)> done = {});
    bool isActive() const { return state_ != State::Inactive; }
    int rowsAffected() const { return rowsAffected_; }

    // --- navigation over the fetched rows
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    int recordCount() const { return int(rows_.size()); }
    int recNo() const { return current_; }  // 0-based; -1 when empty
    void moveTo(int row);
    // Moves to the first row whose field equals the value (texts without regard to case when asked).
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false);

    // --- fields
    Field fieldByName(const QString& name);
    int fieldIndex(const QString& name) const;  // -1 when missing
    Field field(int index);
    int fieldCount() const { return int(fieldNames_.size()); }
    QStringList fieldNames() const { return fieldNames_; }
    QString displayName(int index) const;
    void setDisplayName(int index, const QString& label);
    FieldType fieldType(int index) const { return fieldTypes_.value(index, FieldType::Unknown); }
    // Value of any row, for grid models.
    QVariant valueAt(int row, int column) const;
    // A field's value in a row (the current one when row is -1) without moving; invalid when the
    // query is closed, the row or the field is missing, or the value is null.
    QVariant valueOf(const QString& fieldName, int row = -1) const;

    // --- in-memory rows (never written to the database)
    // Starts an empty in-memory row set with these fields, without any statement.
    void createInMemory(const QStringList& fieldNames);
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRow();
    State state() const { return state_; }

    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark mark);

    // Internal: used by Field.
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& v);

signals:
    void opened();
    void closed();
    void rowsChanged();
    void rowChanged(int row);
    void currentChanged(int row);

private:
    void parseParams();

    // What one run of the statement gave, fetched on the thread that ran it.
    struct Result {
        QStringList fieldNames;
        QVector<FieldType> fieldTypes;
        QVector<QVector<QVariant>> rows;
        int rowsAffected = 0;
    };
    // The statement's text and bound values, ready to run (throws for an empty text or a parameter
    // without a value).
    QVector<QVariant> boundValues();
    static Result execute(Connection& connection, const QString& driverSql, const QVector<QVariant>& values, bool planPerRun);
    static void fetchAll(QSqlQuery& q, Result& result);
    void install(Result&& result, bool wantRows);
    void run(bool wantRows);
    void setCurrent(int row);
    void requireActive(const char* what) const;

    QString connectionName_;
    QStringList lines_;
    bool parsed_ = false;
    QString driverSql_;                 // the text sent, with $n placeholders
    QVector<Param> params_;
    QHash<QString, int> paramIndex_;    // lower-case name -> index

    QStringList fieldNames_;
    QStringList displayNames_;
    QVector<FieldType> fieldTypes_;
    QHash<QString, int> fieldIndex_;    // lower-case name -> index
    QVector<QVector<QVariant>> rows_;
    QVector<Bookmark> rowIds_;
    Bookmark nextRowId_ = 1;
    QVector<QVariant> buffer_;          // the row being edited or appended
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    int rowsAffected_ = 0;
    bool planPerRun_ = false;
    // Counts runs: a background run whose number is no longer the last is superseded.
    quint64 runSerial_ = 0;
};

// Texts and numbers in the forms the plant's statements expect.
namespace DataText {
// The short date format every date turned into text takes ("dd/MM/yyyy" once the library is loaded).
QString shortDateFormat();
void setShortDateFormat(const QString& format);
// A number in plain decimal text: 12 for 12.0, 12.5, no exponent.
QString number(double v);
// Any variant in the text form a query parameter bound as text takes.
QString fromVariant(const QVariant& v);
}
