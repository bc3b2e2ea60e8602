/*
 * Gives a test process its own PostgreSQL database cloned from a template, unless the environment
 * names one to share, and answers the library's messages in place of a display. The TestDatabase
 * constructor writes the database's name into the shared Settings, so it has to run before the
 * code under test reads them. Connections opened through the object are closed in its destructor,
 * ahead of the drop. A failed fixture statement ends the whole process through qFatal, not just
 * one test case.
 */
#include "TestSupport.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

namespace {
QString setting(const char* key, const char* fallback = "")
{
    return Settings::instance().value(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// Without binds the text goes straight to exec, so CREATE DATABASE and the like, which PREPARE
// does not take, work too. With binds, list position 0 fills $1 and position 1 fills $2; a failed
// prepare skips the rest, leaving its own error for the report.
void mustExec(QSqlQuery& q, const QString& sql, const QVariantList& binds)
{
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (int i = 0; ok && i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        ok = ok && q.exec();
    }
    if (!ok)
        qFatal("test fixture failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
}
}

namespace {
// Runs one statement as the cluster's superuser on its maintenance database.
void clusterAdmin(const QString& sql, bool mustSucceed)
{
    const QString name = QStringLiteral("test_cluster_admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(setting("database/host"));
        db.setPort(setting("database/port").toInt());
        // The server refuses to drop the database a session is connected to, so this session sits
        // on another one.
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(setting("admin/superuser", "postgres"));
        // Silences the notice that DROP DATABASE IF EXISTS gives when there is nothing to drop.
        db.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
        if (db.open()) {
            QSqlQuery q(db);
            if (mustSucceed)
                mustExec(q, sql, {});
            else
                q.exec(sql);
        } else if (mustSucceed) {
            qFatal("no private database server (run db/load.sh): %s", qPrintable(db.lastError().text()));
        }
    }
    // Only after the block above has destroyed db and q: removing a connection that is still
    // referenced makes Qt warn and breaks those objects.
    QSqlDatabase::removeDatabase(name);
}
}

TestDatabase::TestDatabase()
{
    name_ = qEnvironmentVariable("PESAGEM_TEST_DATABASE");
    owner_ = name_.isEmpty();
    if (owner_) {
        // The name goes unquoted into the SQL, where the server folds it to lower case and a
        // hyphen would be a syntax error. Test-Abc running as process 4321 gives t_test_abc_4321.
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
        name_ = QStringLiteral("t_%1_%2").arg(exe).arg(QCoreApplication::applicationPid());
        // Process ids come round again, so an earlier run may have left a database of this name.
        clusterAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_), true);
        clusterAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, setting("admin/template", "pesagem_template")), true);
    }
    Settings::instance().set(QStringLiteral("database/name"), name_);
}

TestDatabase::~TestDatabase()
{
    for (const QString& c : std::as_const(connections_)) {
        // The false keeps a closed connection from being reopened just to be closed.
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
    // A failed drop is ignored here, so teardown cannot abort a finished test run.
    if (owner_)
        clusterAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_), false);
}

QSqlDatabase TestDatabase::host(const QString& connectionName, const QString& user, const QString& password, int company)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(setting("database/host"));
    db.setPort(setting("database/port").toInt());
    db.setDatabaseName(name_);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        qFatal("host connection failed: %s", qPrintable(db.lastError().text()));
    // The role comes first, so the two session calls below already run under it.
    EnableApplicationRole(db);
    QSqlQuery q(db);
    mustExec(q, QStringLiteral("SELECT pkg_zelta.set_empresa($1)"), {company});
    mustExec(q, QStringLiteral("SELECT zelta.set_nls_parameters()"), {});
    // addDatabase replaces a connection of the same name, so a repeated call must not list it
    // twice.
    if (!connections_.contains(connectionName))
        connections_ << connectionName;
    return db;
}

QSqlDatabase TestDatabase::adminConnection()
{
    const QString name = QStringLiteral("test_admin_") + name_;
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(setting("database/host"));
    db.setPort(setting("database/port").toInt());
    db.setDatabaseName(name_);
    db.setUserName(setting("admin/superuser", "postgres"));
    if (!db.open())
        qFatal("admin connection failed: %s", qPrintable(db.lastError().text()));
    connections_ << name;
    return db;
}

void TestDatabase::admin(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(adminConnection());
    mustExec(q, sql, binds);
}

// First column of the first row; an invalid QVariant when the statement returns no row.
QVariant TestDatabase::adminValue(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(adminConnection());
    mustExec(q, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

void TestDatabase::useForOwnConnections(const QString& user, const QString& password)
{
    Settings& s = Settings::instance();
    s.set(QStringLiteral("database/name"), name_);
    s.set(QStringLiteral("database/user"), user);
    s.set(QStringLiteral("database/password"), password);
}

void EnableApplicationRole(QSqlDatabase& db)
{
    QSqlQuery q(db);
    mustExec(q, QStringLiteral("SELECT zelta.habilitar_papel('ZELTA_USER', $1)"), {setting("role/zelta_user_password")});
    // The quotes keep the upper case of the role name, which the server would otherwise fold to
    // lower case.
    mustExec(q, QStringLiteral("SET ROLE \"ZELTA_USER\""), {});
}

MessageRecorder::MessageRecorder()
{
    // The presenter holds this object's address, so the destructor must put the previous one back;
    // nested recorders have to go in reverse order of creation.
    previous_ = MessageService::setPresenter([this](const Message& m) {
        messages.append(m);
        return answers.isEmpty() ? 0 : answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder() { MessageService::setPresenter(std::move(previous_)); }

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

QString SaveScreen(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(PESAGEM_SCREENS_DIR));
    const QString file = QDir(QStringLiteral(PESAGEM_SCREENS_DIR)).filePath(name + QStringLiteral(".png"));
    widget->grab().save(file);
    return file;
}
