#pragma once
// A database session of its own on a worker thread: a copy of a connection of the screen thread
// (same server, user and session set-up, see Connection::openCopyOf), for database work that must
// not hold the screen while it runs or waits for a row another session has locked.
//
// Jobs run one after another in the order they were posted, each on the session's connection (its
// name is connectionName()); what a job throws comes back to the thread that posted it. The session
// is opened by the first job and opened again for the next job after it was lost. cancel() asks the
// server to interrupt the statement running now: the job then fails as the statement does.
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>

class BackgroundSession : public QObject {
    Q_OBJECT
public:
    explicit BackgroundSession(const QString& sourceConnection, QObject* parent = nullptr);
    // Waits for the running job; jobs not started are dropped and their results never delivered.
    ~BackgroundSession() override;

    const QString& connectionName() const { return connectionName_; }

    // Runs `job` on the worker, then `done` on this object's thread with what the job threw (null
    // when it ended normally). `done` is not called once this object is gone.
    void post(std::function<void()> job, std::function<void(std::exception_ptr)> done = {});

    // Runs `job` on the worker and returns once it ended, rethrowing what it threw. Meanwhile this
    // thread's events go on (a local event loop): the caller must keep its screen from starting
    // work that conflicts with the waiting one.
    void runAndWait(std::function<void()> job);

    // Jobs posted and not yet delivered back.
    int pending() const { return pending_; }

    // Interrupts the statement the running job is waiting on (nothing when none runs).
    void cancel();

signals:
    // Every job posted has been delivered back.
    void idle();

private:
    // Hands the ends of the jobs the thread finished to their `done`, in order (this thread).
    Q_INVOKABLE void entregaTerminados();

    struct Worker;
    QString connectionName_;
    std::unique_ptr<Worker> worker_;
    int pending_ = 0;
    quint64 ultimoJob_ = 0;
    std::map<quint64, std::function<void(std::exception_ptr)>> aoTerminar_;
};
