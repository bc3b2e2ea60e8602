/*
 * Runs two threads against PostgreSQL, each with its own named connection: one repeats short
 * statements with a second's pause between turns, the other waits, locks a single row, holds it
 * and ends. Both append their timed outcomes to one list; that list and the queue of closed
 * pallets share one mutex, while an atomic flag asks both threads to stop. The start instant is
 * set before the threads exist, since the records count their times from it.
 */
#include "ErpSimulado.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>

namespace {
// A session as the ERP opens one: its user, the application role, the company; a statement may wait
// a minute at most.
QSqlDatabase abreSessao(const ErpSimulado::Configuracao& c, const QString& nome, QString* erro)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(c.host);
    db.setPort(c.porta);
    db.setDatabaseName(c.banco);
    db.setUserName(c.usuario);
    db.setPassword(c.senha);
    db.setConnectOptions(QStringLiteral("application_name=erp_simulado"));
    if (!db.open()) {
        *erro = db.lastError().text();
        return db;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT zelta.habilitar_papel('ZELTA_USER', ?)"));
    q.addBindValue(c.senhaPapel);
    // The chain stops at the first step that fails, so the text kept is that step's. The role and
    // the timeout are session settings and hold for whatever the connection runs later.
    if (!q.exec() || !q.exec(QStringLiteral("SET ROLE \"ZELTA_USER\"")) || !q.exec(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"))
        || !q.exec(QStringLiteral("SET statement_timeout = '60s'")))
        *erro = q.lastError().text();
    return db;
}

void dorme(int ms, const std::atomic<bool>& parar)
{
    // Sleeps in steps of 10 ms so that a stop is noticed within about one step: 1000 gives 100
    // steps, and anything under 10 returns at once.
    for (int i = 0; i < ms / 10 && !parar; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
}  // namespace

ErpSimulado::ErpSimulado(Configuracao configuracao) : cfg_(std::move(configuracao)) {}

ErpSimulado::~ErpSimulado() { para(); }

double ErpSimulado::agoraMs() const { return double(QDateTime::currentMSecsSinceEpoch() - inicio_); }

// To be called once: assigning a new thread over one that is still joinable terminates the
// program.
void ErpSimulado::inicia()
{
    inicio_ = QDateTime::currentMSecsSinceEpoch();
    rotina_ = std::thread([this] { rotina(); });
    segura_ = std::thread([this] { seguraOrdem(); });
}

void ErpSimulado::palletFechado(qint64 idPallet)
{
    std::lock_guard<std::mutex> trava(mutex_);
    palletsFechados_.push_back(idPallet);
}

void ErpSimulado::para()
{
    // The flag goes up before the joins, or the loop would never end. The call waits for the
    // statement in progress, and for the rest of the hold if the order's row is already locked. A
    // second call, as from the destructor, finds nothing joinable and returns.
    parar_ = true;
    if (rotina_.joinable())
        rotina_.join();
    if (segura_.joinable())
        segura_.join();
}

// Gives a copy taken under the lock, so it can be asked for while the threads run. Records stand
// in order of completion, not of start.
QList<ErpSimulado::Registro> ErpSimulado::registros() const
{
    std::lock_guard<std::mutex> trava(mutex_);
    return registros_;
}

void ErpSimulado::registra(const Registro& r)
{
    std::lock_guard<std::mutex> trava(mutex_);
    registros_ << r;
}

void ErpSimulado::rotina()
{
    const QString nome = QStringLiteral("erp_rotina");
    {
        QString erro;
        QSqlDatabase db = abreSessao(cfg_, nome, &erro);
        if (!erro.isEmpty()) {
            // Without a session the thread leaves this one failed record and ends without a turn.
            registra({QStringLiteral("sessao"), agoraMs(), 0, false, erro});
        } else {
            // one statement, timed; its failure kept with the server's text
            const auto executa = [&](const QString& tipo, const QString& sql, const QVariantList& binds) {
                Registro r{tipo, agoraMs(), 0, true, {}};
                QElapsedTimer t;
                t.start();
                QSqlQuery q(db);
                bool ok = q.prepare(sql);
                for (int i = 0; ok && i < binds.size(); ++i)
                    q.bindValue(i, binds.at(i));
                ok = ok && q.exec();
                while (ok && q.next()) {
                }
                r.duracaoMs = t.nsecsElapsed() / 1e6;
                r.ok = ok;
                if (!ok)
                    r.erro = q.lastError().text();
                registra(r);
            };
            int volta = 0;
            double ultimoRelatorio = agoraMs();
            while (!parar_) {
                // a quantity written again on the newest lot of a station (the row the station just wrote)
                if (!cfg_.terminais.isEmpty()) {
                    const QString terminal = cfg_.terminais.at(volta % cfg_.terminais.size());
                    // Setting the quantity to itself keeps the value but still locks and rewrites
                    // the row. A terminal without lots gives a null max, so no row matches and the
                    // statement still succeeds.
                    executa(QStringLiteral("lote"),
                            QStringLiteral("UPDATE zelta_pcp.lote_entrada SET quantidade = quantidade "
                                           "WHERE id_lote_entrada = (SELECT max(id_lote_entrada) FROM zelta_pcp.lote_entrada WHERE nome_terminal = ?)"),
                            {terminal});
                }
                // a closed hook's pallet allocated to the shared address
                qint64 pallet = 0;
                {
                    // Locked for the removal alone, so palletFechado never waits for SQL. One
                    // pallet leaves per turn, before its allocation runs, so a failed allocation
                    // is recorded but not tried again.
                    std::lock_guard<std::mutex> trava(mutex_);
                    if (!palletsFechados_.empty()) {
                        pallet = palletsFechados_.front();
                        palletsFechados_.erase(palletsFechados_.begin());
                    }
                }
                if (pallet > 0)
                    executa(QStringLiteral("alocacao"), QStringLiteral("SELECT pkg_pallet.alocar_pallet(?, ?, ?)"),
                            {double(pallet), cfg_.enderecoAlocacao, cfg_.camaraAlocacao});
                // the day's production by order, product and workstation, read over and over as a long report does
                if (agoraMs() - ultimoRelatorio >= cfg_.relatorioACadaMs) {
                    ultimoRelatorio = agoraMs();
                    executa(QStringLiteral("relatorio"),
                            QStringLiteral("SELECT l.id_tabela_pcp, p.descricao, q.nome_terminal, count(*), sum(q.peso), sum(l.quantidade) "
                                           "FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada "
                                           "JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto "
                                           "CROSS JOIN generate_series(1, 300) g "
                                           "WHERE q.data_estorno IS NULL GROUP BY 1, 2, 3"),
                            {});
                }
                ++volta;
                dorme(1000, parar_);
            }
        }
        db.close();
    }
    // A connection may be removed only once no QSqlDatabase or QSqlQuery object still uses it; the
    // inner block ends their lives first.
    QSqlDatabase::removeDatabase(nome);
}

void ErpSimulado::seguraOrdem()
{
    dorme(cfg_.seguraAposMs, parar_);
    if (parar_)
        return;
    const QString nome = QStringLiteral("erp_segura");
    {
        QString erro;
        QSqlDatabase db = abreSessao(cfg_, nome, &erro);
        Registro r{QStringLiteral("segura_ordem"), agoraMs(), 0, erro.isEmpty(), erro};
        if (erro.isEmpty()) {
            QElapsedTimer t;
            t.start();
            QSqlQuery q(db);
            bool ok = db.transaction();
            // FOR UPDATE conflicts with the key-share lock that a foreign key check takes, which
            // is what makes the inserts wait. A missing row counts as a failure, since nothing
            // would be held.
            ok = ok && q.exec(QStringLiteral("SELECT id_tabela_pcp FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 7002 FOR UPDATE")) && q.next();
            if (ok) {
                // held without a statement running, as an ERP screen holds a record it edits
                std::atomic<bool> nunca{false};
                // A flag that stays false keeps para from cutting the hold short. The statement
                // timeout does not run between statements, so it does not end the hold either.
                dorme(cfg_.seguraPorMs, nunca);
                ok = db.commit();
            }
            r.duracaoMs = t.nsecsElapsed() / 1e6;
            r.ok = ok;
            if (!ok) {
                r.erro = q.lastError().text() + QLatin1Char(' ') + db.lastError().text();
                db.rollback();
            }
        }
        registra(r);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}
