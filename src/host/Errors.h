#pragma once
// The exceptions of the library and the one place an uncaught error goes.
#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>
#include <string>

// An error with a message for the operator (in the operator's language).
class AppError : public std::exception {
public:
    explicit AppError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A statement the database refused or could not run. message() holds the raw text as the
// driver reports it; sqlState() the five-character SQLSTATE when there is one.
class DatabaseError : public AppError {
public:
    DatabaseError(QString message, QString sqlState = {}) : AppError(std::move(message)), sqlState_(std::move(sqlState)) {}
    const QString& sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};

// Stops an event handler without a message: the operator has already been told.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// The handler of every error that escapes an event handler. The error screen installs itself
// here when the host hands over its connection; until then errors are only logged.
using UncaughtErrorHandler = std::function<void(const std::exception&)>;
void SetUncaughtErrorHandler(UncaughtErrorHandler handler);
void HandleUncaughtError(const std::exception& error);

// Runs one event handler: a silent abort ends it quietly, any other error goes to the handler.
// Nothing escapes into the Qt event loop.
template <class Handler>
void GuardedCall(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        HandleUncaughtError(e);
    } catch (...) {
        HandleUncaughtError(AppError(QCoreApplication::translate("Errors", "Erro desconhecido.")));
    }
}
