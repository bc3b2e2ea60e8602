#include "BackgroundSession.h"

#include <QCoreApplication>

#include "DataAccess.h"
#include "Errors.h"

#include <QAtomicInteger>
#include <QEventLoop>
#include <QThread>

#include <libpq-fe.h>

#include <condition_variable>
#include <deque>
#include <mutex>

// The jobs go to the thread and their ends come back through queues of our own under one mutex
// (not through captures of queued Qt calls), so every hand-over between the two threads is one a
// thread checker sees.
struct BackgroundSession::Worker {
    QString source;
    QString name;
    std::unique_ptr<QThread> thread;

    std::mutex lock;
    std::condition_variable acorda;
    std::deque<std::pair<quint64, std::function<void()>>> jobs;
    std::deque<std::pair<quint64, std::exception_ptr>> ended;
    bool stopping = false;
    bool running = false;
    PGcancel* cancelHandle = nullptr;

    // Used on the thread only.
    std::unique_ptr<Connection> connection;

    // On the thread: the session open and usable, opened again when it was lost.
    void ensureOpen()
    {
        if (!connection)
            connection = std::make_unique<Connection>(name);
        if (connection->isOpen() && !connection->sessionLost())
            return;
        closeSession();
        connection->openCopyOf(source);
        std::lock_guard<std::mutex> l(lock);
        cancelHandle = PQgetCancel(connection->nativeSession());
    }

    void closeSession()
    {
        {
            std::lock_guard<std::mutex> l(lock);
            if (cancelHandle)
                PQfreeCancel(cancelHandle);
            cancelHandle = nullptr;
        }
        if (connection)
            connection->close();
    }

    // The thread's loop: a job at a time until stopped; the session closed where it was opened.
    void run(BackgroundSession* owner)
    {
        for (;;) {
            quint64 id = 0;
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> l(lock);
                acorda.wait(l, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    break;
                id = jobs.front().first;
                job = std::move(jobs.front().second);
                jobs.pop_front();
                running = true;
            }
            std::exception_ptr error;
            try {
                ensureOpen();
                job();
            } catch (...) {
                error = std::current_exception();
            }
            job = nullptr;  // what it holds goes on this thread
            {
                std::lock_guard<std::mutex> l(lock);
                running = false;
                ended.emplace_back(id, error);
            }
            // the owner waits for this thread before it goes, so it is there to be told
            QMetaObject::invokeMethod(owner, "entregaTerminados", Qt::QueuedConnection);
        }
        closeSession();
        connection.reset();
    }
};

BackgroundSession::BackgroundSession(const QString& sourceConnection, QObject* parent)
    : QObject(parent), worker_(std::make_unique<Worker>())
{
    static QAtomicInteger<int> serial;
    connectionName_ = QStringLiteral("%1_segundo_plano_%2").arg(sourceConnection).arg(serial.fetchAndAddRelaxed(1));
    worker_->source = sourceConnection;
    worker_->name = connectionName_;
    Worker* w = worker_.get();
    worker_->thread.reset(QThread::create([w, this] { w->run(this); }));
    worker_->thread->start();
}

BackgroundSession::~BackgroundSession()
{
    cancel();
    {
        std::lock_guard<std::mutex> l(worker_->lock);
        worker_->stopping = true;
    }
    worker_->acorda.notify_all();
    worker_->thread->wait();
}

void BackgroundSession::post(std::function<void()> job, std::function<void(std::exception_ptr)> done)
{
    const quint64 id = ++ultimoJob_;
    aoTerminar_.emplace(id, std::move(done));
    ++pending_;
    {
        std::lock_guard<std::mutex> l(worker_->lock);
        worker_->jobs.emplace_back(id, std::move(job));
    }
    worker_->acorda.notify_one();
}

void BackgroundSession::entregaTerminados()
{
    std::deque<std::pair<quint64, std::exception_ptr>> ended;
    {
        std::lock_guard<std::mutex> l(worker_->lock);
        ended.swap(worker_->ended);
    }
    for (auto& [id, error] : ended) {
        auto it = aoTerminar_.find(id);
        std::function<void(std::exception_ptr)> done = it != aoTerminar_.end() ? std::move(it->second) : nullptr;
        if (it != aoTerminar_.end())
            aoTerminar_.erase(it);
        --pending_;
        if (done)
            done(error);
    }
    if (pending_ == 0 && !ended.empty())
        emit idle();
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
        throw AppError(QCoreApplication::translate("BackgroundSession",
                                                   "O programa foi encerrado antes do fim da gravação: confira a última pesagem."));
    if (espera->error)
        std::rethrow_exception(espera->error);
}

void BackgroundSession::cancel()
{
    std::lock_guard<std::mutex> l(worker_->lock);
    if (!worker_->running || !worker_->cancelHandle)
        return;
    char erro[256];
    PQcancel(worker_->cancelHandle, erro, sizeof erro);
}
