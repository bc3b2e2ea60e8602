/*
 * Keeps one process-wide handler and passes uncaught errors to it, writing them to the log when
 * none is set or the handler itself throws.
 */
#include "Errors.h"

#include <QDebug>

namespace {
UncaughtErrorHandler& handlerSlot()
{
    // Built on first use, so it can be set before other globals exist.
    static UncaughtErrorHandler handler;
    return handler;
}
}

void SetUncaughtErrorHandler(UncaughtErrorHandler handler) { handlerSlot() = std::move(handler); }

void HandleUncaughtError(const std::exception& error)
{
    auto& handler = handlerSlot();
    if (handler) {
        try {
            handler(error);
            return;
        } catch (const std::exception& again) {
            qWarning("error handler failed: %s", again.what());
        } catch (...) {
            qWarning("error handler failed");
        }
    }
    qWarning("uncaught error: %s", error.what());
}
