#include "BackgroundSession.h"

#include "DataAccess.h"
#include "Errors.h"

#include <QAtomicInteger>
#include <QEventLoop>
#include <QMutex>
#include <QThread>

#include <libpq-fe.h>

struct BackgroundSession::Worker {
    QString source;
    QString name;
    QThread thread;
    // Lives on the thread: jobs are queued to it.
    QObject* context = nullptr;
    // Created, used and destroyed on the thread.
    std::unique_ptr<Connection> connection;
    QMutex cancelLock;
    PGcancel* cancelHandle = nullptr;
    bool running = false;
    // Set by the destructor: jobs still queued are not started.
    std::atomic<bool> stopping{false};

    // On the thread: the session open and usable, opened again when it was lost.
    void ensureOpen()
    {
        if (!connection)
            connection = std::make_unique<Connection>(name);
        if (connection->isOpen() && !connection->sessionLost())
            return;
        closeSession();
        connection->openCopyOf(source);
        QMutexLocker lock(&cancelLock);
        cancelHandle = PQgetCancel(connection->nativeSession());
    }

    void closeSession()
    {
        {
            QMutexLocker lock(&cancelLock);
            if (cancelHandle)
                PQfreeCancel(cancelHandle);
            cancelHandle = nullptr;
        }
        if (connection)
            connection->close();
    }
};

BackgroundSession::BackgroundSession(const QString& sourceConnection, QObject* parent)
    : QObject(parent), worker_(std::make_unique<Worker>())
{
    static QAtomicInteger<int> serial;
    connectionName_ = QStringLiteral("%1_segundo_plano_%2").arg(sourceConnection).arg(serial.fetchAndAddRelaxed(1));
    worker_->source = sourceConnection;
    worker_->name = connectionName_;
    worker_->context = new QObject;
    worker_->context->moveToThread(&worker_->thread);
    Worker* w = worker_.get();
    // the last thing the thread does: the session closed where it was opened
    connect(&worker_->thread, &QThread::finished, worker_->context, [w] {
        w->closeSession();
        w->connection.reset();
        delete w->context;
        w->context = nullptr;
    }, Qt::DirectConnection);
    worker_->thread.start();
}

BackgroundSession::~BackgroundSession()
{
    worker_->stopping = true;
    cancel();
    worker_->thread.quit();
    worker_->thread.wait();
}

void BackgroundSession::post(std::function<void()> job, std::function<void(std::exception_ptr)> done)
{
    ++pending_;
    Worker* w = worker_.get();
    QMetaObject::invokeMethod(w->context, [this, w, job = std::move(job), done = std::move(done)]() mutable {
        if (w->stopping)
            return;
        std::exception_ptr error;
        try {
            w->ensureOpen();
            {
                QMutexLocker lock(&w->cancelLock);
                w->running = true;
            }
            job();
        } catch (...) {
            error = std::current_exception();
        }
        {
            QMutexLocker lock(&w->cancelLock);
            w->running = false;
        }
        // the destructor waits for this job, so `this` is alive here; the delivery is dropped with it
        QMetaObject::invokeMethod(this, [this, done = std::move(done), error] {
            --pending_;
            if (done)
                done(error);
            if (pending_ == 0)
                emit idle();
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void BackgroundSession::runAndWait(std::function<void()> job)
{
    struct Espera {
        bool ended = false;
        std::exception_ptr error;
        QEventLoop* loop = nullptr;
    };
    auto espera = std::make_shared<Espera>();
    post(std::move(job), [espera](std::exception_ptr e) {
        espera->error = e;
        espera->ended = true;
        if (espera->loop)
            espera->loop->quit();
    });
    if (!espera->ended) {
        QEventLoop loop;
        espera->loop = &loop;
        loop.exec();
        espera->loop = nullptr;
    }
    // the loop ends early only when the whole application is leaving: the job's end is unknown
    if (!espera->ended)
        throw AppError(QStringLiteral("O programa foi encerrado antes do fim da gravação: confira a última pesagem."));
    if (espera->error)
        std::rethrow_exception(espera->error);
}

void BackgroundSession::cancel()
{
    QMutexLocker lock(&worker_->cancelLock);
    if (!worker_->running || !worker_->cancelHandle)
        return;
    char erro[256];
    PQcancel(worker_->cancelHandle, erro, sizeof erro);
}
