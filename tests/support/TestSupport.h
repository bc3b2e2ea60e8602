#pragma once
// What the test executables share: a private copy of the plant database, host-like connections
// to it, a recorder that answers the library's messages, and screen pictures.
#include "MessageService.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

// A copy of the template database for this test executable, dropped when the object goes. A test
// that runs itself again as other processes hands its copy to them in PESAGEM_TEST_DATABASE: a
// process started so works on that copy and leaves it to the process that made it.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }

    // A connection as the ERP opens it: an ERP user with password and the company set.
    // The connection stays registered under connectionName until the TestDatabase goes.
    QSqlDatabase host(const QString& connectionName = QStringLiteral("host"), const QString& user = QStringLiteral("ZELTA"),
                      const QString& password = QStringLiteral("zelta"), int company = 1);
    // Runs statements as the superuser on the copy (fixtures); fails the test on error.
    void admin(const QString& sql, const QVariantList& binds = {});
    QVariant adminValue(const QString& sql, const QVariantList& binds = {});
    // Points the settings the library reads at this copy (own connections, password checks).
    void useForOwnConnections(const QString& user = QStringLiteral("ZELTA"), const QString& password = QStringLiteral("zelta"));

private:
    QSqlDatabase adminConnection();
    QString name_;
    bool owner_ = true;
    QStringList connections_;
};

// Sets the application role on an ERP user's session, as the ERP does right after logging in
// (its users have no rights on the plant without it); fails the test on error.
void EnableApplicationRole(QSqlDatabase& db);

// Answers every message of the library without a display and keeps what was asked.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QList<Message> messages;
    // Answers given in order; when they run out, the first button (0).
    QList<int> answers;
    QStringList texts() const;
    void clear() { messages.clear(); }

private:
    MessageService::Presenter previous_;
};

// Saves a picture of the widget as build/screens/<name>.png.
QString SaveScreen(QWidget* widget, const QString& name);
