// The recording under faults: the database session killed at chosen and at random points of 100
// recordings (never a partial recording, the operator's message each time, recording again once the
// host has its connection back), and four stations recording 2,500 pieces each at once.
#include "DataAccess.h"
#include "Errors.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

const QString kConexaoPerdida = QStringLiteral("Conexão com o banco de dados perdida!");

// Where the session dies. The points inside the statement and at its commit are server-side
// triggers of this copy of the database that end their own session when the point is armed. The
// commit point is a plain recording (no labels handed over): its rows have already come back when
// the session dies at the commit, which must still count as a failure.
enum Ponto { Ocioso, Pallet, Pesagem, Lote, FimDoComando, EntregaEtiquetas, Commit, Aleatorio, kPontos };
const char* const kNomes[] = {"ocioso", "pallet", "pesagem", "lote", "fim", "entrega", "commit", "aleatorio"};

// A superuser session of its own, in the thread that calls it, to end another session.
class Carrasco {
public:
    explicit Carrasco(const QString& base) : nome_(QStringLiteral("carrasco_%1").arg(quintptr(QThread::currentThreadId())))
    {
        const Settings& s = Settings::instance();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome_);
        db.setHostName(s.value(QStringLiteral("database/host")));
        db.setPort(s.value(QStringLiteral("database/port")).toInt());
        db.setDatabaseName(base);
        db.setUserName(s.value(QStringLiteral("admin/superuser"), QStringLiteral("postgres")));
        if (!db.open())
            qFatal("superuser session failed");
    }
    ~Carrasco() { QSqlDatabase::removeDatabase(nome_); }
    // Ends the session; with espera, returns once it is gone.
    void mata(int pid, bool espera)
    {
        QSqlQuery q(QSqlDatabase::database(nome_));
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(?, ?)"));
        q.addBindValue(pid);
        q.addBindValue(espera ? 5000 : 0);
        q.exec();
    }

private:
    QString nome_;
};

}  // namespace

class TestFalhasGravacao : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;
    QSqlDatabase host;

    int pidDoHost()
    {
        Query q;
        q.setSql(QStringLiteral("SELECT pg_backend_pid() AS pid"));
        q.open();
        return int(q.fieldByName(QStringLiteral("pid")).asInteger());
    }
    // What the ERP does when its session was lost: it opens it again and hands it over.
    void reconecta()
    {
        host.close();
        QVERIFY(host.open());
        EnableApplicationRole(host);
        QSqlQuery(host).exec(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"));
        conn->attach(host);
    }
    bool sessaoViva()
    {
        try {
            pidDoHost();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    qint64 total(const char* tabela)
    {
        return db.adminValue(QStringLiteral("SELECT count(*) FROM %1 WHERE nome_terminal LIKE 'FALHA%'").arg(QLatin1String(tabela))).toLongLong();
    }

private slots:
    void initTestCase()
    {
        host = db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca"));
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(host);
        db.admin(R"(
CREATE TABLE public.ponto_de_morte (ponto text);
INSERT INTO public.ponto_de_morte VALUES ('');
CREATE FUNCTION public.morre_no_ponto() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
    IF (SELECT ponto FROM public.ponto_de_morte) = TG_ARGV[0] THEN
        PERFORM pg_terminate_backend(pg_backend_pid());
        PERFORM pg_sleep(5);  -- the session ends in here
    END IF;
    IF TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER morre_pallet BEFORE INSERT ON zelta_pcp.pallet FOR EACH ROW EXECUTE FUNCTION public.morre_no_ponto('pallet');
CREATE TRIGGER morre_pesagem AFTER INSERT ON zelta_pcp.quarteio FOR EACH ROW EXECUTE FUNCTION public.morre_no_ponto('pesagem');
CREATE TRIGGER morre_lote BEFORE INSERT ON zelta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION public.morre_no_ponto('lote');
CREATE TRIGGER morre_fim AFTER INSERT ON zelta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION public.morre_no_ponto('fim');
CREATE CONSTRAINT TRIGGER morre_commit AFTER INSERT ON zelta_pcp.quarteio DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION public.morre_no_ponto('commit');
)");
    }
    void cleanupTestCase() { conn.reset(); }

    // A plain recording whose session dies at its commit, once the statement's rows have come back:
    // a failure with the operator's message, nothing written.
    void sessaoMortaNoCommit()
    {
        EstadoEstacao e = GancheiraLinha1(QStringLiteral("FALHA00"));
        e.peso_peca = 12.5;
        const qint64 antes = total("zelta_pcp.quarteio");
        db.admin("UPDATE public.ponto_de_morte SET ponto = 'commit'");
        QString mensagem;
        try {
            GravacaoPesagem::Grava(e, DadosOrdemLinha1());
        } catch (const AppError& erro) {
            mensagem = erro.message();
        }
        db.admin("UPDATE public.ponto_de_morte SET ponto = ''");
        QCOMPARE(mensagem, kConexaoPerdida);
        QCOMPARE(total("zelta_pcp.quarteio"), antes);
        QCOMPARE(total("zelta_pcp.lote_entrada"), total("zelta_pcp.quarteio"));
        reconecta();
        QVERIFY(sessaoViva());
    }

    // R1: 100 recordings, each with the session killed at a point drawn at random; after each
    // failure the host reconnects and the same piece is recorded.
    void sessaoMortaEmPontosAleatorios()
    {
        QRandomGenerator rng(20261215);
        Carrasco carrasco(db.name());
        EstadoEstacao e = GancheiraLinha1(QStringLiteral("FALHA01"));
        int gravadas = 0, falhas = 0, pecasNaGancheira = 0, ambiguas = 0;
        QList<qint64> pesagensGravadas;
        int contagem[kPontos] = {};
        const auto grava = [&](const std::function<void(const ResultadoGravacao&)>& entrega) {
            ResultadoGravacao r = GravacaoPesagem::Grava(e, DadosOrdemLinha1(), QString(kDataBase), entrega);
            r.Aplica(e);
            pesagensGravadas << r.idQuarteio;
            ++gravadas;
            if (++pecasNaGancheira == 5) {
                pecasNaGancheira = 0;
                NovaGancheira(e);
            }
        };
        for (int i = 0; i < 100; ++i) {
            const Ponto ponto = Ponto(rng.bounded(int(kPontos)));
            ++contagem[ponto];
            e.peso_peca = 10 + rng.bounded(5000) / 100.0;
            const qint64 antes = total("zelta_pcp.quarteio");
            const int pid = pidDoHost();
            db.admin("UPDATE public.ponto_de_morte SET ponto = $1", {QString::fromLatin1(kNomes[ponto])});
            std::function<void(const ResultadoGravacao&)> entrega;
            if (ponto == EntregaEtiquetas)
                entrega = [&](const ResultadoGravacao&) { carrasco.mata(pid, true); };
            if (ponto == Ocioso)
                carrasco.mata(pid, true);
            std::unique_ptr<QThread> aleatorio;
            QSemaphore pronto;
            if (ponto == Aleatorio) {
                // the kill comes 0 to 1.5 ms after the recording starts, from another session
                const int atraso = int(rng.bounded(1500));
                const QString base = db.name();
                aleatorio.reset(QThread::create([base, pid, atraso, &pronto] {
                    Carrasco c(base);
                    pronto.release();
                    QThread::usleep(atraso);
                    c.mata(pid, false);
                }));
                aleatorio->start();
                pronto.acquire();
            }
            bool gravou = false;
            try {
                grava(entrega);
                gravou = true;
            } catch (const AppError& erro) {
                ++falhas;
                QCOMPARE(erro.message(), kConexaoPerdida);
            }
            if (aleatorio)
                aleatorio->wait();
            db.admin("UPDATE public.ponto_de_morte SET ponto = ''");
            const qint64 depois = total("zelta_pcp.quarteio");
            if (ponto == Aleatorio && !gravou && depois == antes + 1)
                ++ambiguas;  // committed, then the session died before the answer came back
            else
                QCOMPARE(depois, antes + (gravou ? 1 : 0));
            if (!gravou || !sessaoViva()) {
                reconecta();
                QVERIFY(sessaoViva());
            }
            if (!gravou)
                grava({});  // the same piece, once the connection is back
        }
        qInfo("%d recorded, %d refused by a dead session (%d with the answer lost after the commit)", gravadas, falhas, ambiguas);
        for (int p = 0; p < kPontos; ++p)
            qInfo("  %s: %d", kNomes[p], contagem[p]);
        QVERIFY(falhas >= 50);  // every point but the random one always kills

        // never a partial recording: each weighing has its lot, each lot its weighing, each pallet its pieces
        QCOMPARE(total("zelta_pcp.quarteio"), qint64(gravadas + ambiguas));
        QCOMPARE(total("zelta_pcp.lote_entrada"), total("zelta_pcp.quarteio"));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio q LEFT JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                               " WHERE q.nome_terminal LIKE 'FALHA%' AND (l.id_lote_entrada IS NULL OR l.id_pallet IS DISTINCT FROM q.id_pallet)")
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.pallet p WHERE p.nome_terminal LIKE 'FALHA%'"
                               " AND NOT EXISTS (SELECT 1 FROM zelta_pcp.quarteio q WHERE q.id_pallet = p.id_pallet)")
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(db.adminValue("SELECT count(DISTINCT id_pallet) FROM zelta_pcp.quarteio WHERE nome_terminal LIKE 'FALHA%'").toLongLong(),
                 total("zelta_pcp.pallet"));
        for (qint64 id : std::as_const(pesagensGravadas))
            QVERIFY(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE id_quarteio = $1", {id}).toLongLong() == 1);
    }

    // R2: four stations, 2,500 pieces each, each on its own session: two hook stations on line 1's
    // order and two smaller-cut stations on line 2's (weighings of origin 'C', loose pieces: a pallet each).
    void quatroEstacoesAoMesmoTempo()
    {
        constexpr int kEstacoes = 4, kPecas = 2500;
        std::atomic<int> erros{0};
        QStringList mensagens;
        QMutex trava;
        std::vector<std::unique_ptr<QThread>> estacoes;
        for (int n = 1; n <= kEstacoes; ++n) {
            estacoes.emplace_back(QThread::create([&, n] {
                try {
                    const QString nome = QStringLiteral("estacao_%1").arg(n);
                    Connection c(nome);
                    c.openCopyOf(kDataBase);
                    EstadoEstacao e = GancheiraLinha1(QStringLiteral("FALHA_R2_%1").arg(n));
                    const bool corteMenor = n > 2;
                    DadosGravacao dados = DadosOrdemLinha1();
                    if (corteMenor) {
                        e.id_linha_producao = 2;
                        e.id_endereco_almox = 102;
                        e.codigo_almox = 10;
                        dados.origem = DadosGravacao::Origem::CorteMenor;
                        dados.sequencialProduto = 2012;
                        dados.idTabelaPcp = 7101;
                        dados.dataMovimentacao = QDateTime::currentDateTime();
                        dados.dataBaseValidade = QDate::currentDate();
                    }
                    for (int i = 0; i < kPecas; ++i) {
                        e.peso_peca = 20 + (i % 40);
                        GravacaoPesagem::Grava(e, dados, nome).Aplica(e);
                        if (corteMenor || i % 5 == 4)
                            NovaGancheira(e);
                    }
                } catch (const std::exception& erro) {
                    ++erros;
                    QMutexLocker lock(&trava);
                    mensagens << QString::fromUtf8(erro.what());
                }
            }));
            estacoes.back()->start();
        }
        for (auto& t : estacoes)
            QVERIFY(t->wait(240000));
        QVERIFY2(erros == 0, qPrintable(mensagens.join('\n')));
        const QString r2 = QStringLiteral(" WHERE nome_terminal LIKE 'FALHA\\_R2\\_%'");
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio" + r2).toLongLong(), qint64(kEstacoes * kPecas));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.lote_entrada" + r2).toLongLong(), qint64(kEstacoes * kPecas));
        QCOMPARE(db.adminValue("SELECT count(DISTINCT numero_caixa) FROM zelta_pcp.lote_entrada" + r2).toLongLong(), qint64(kEstacoes * kPecas));
        // two hook stations with five pieces a hook, two smaller-cut stations with a pallet a piece
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.pallet" + r2).toLongLong(), qint64(2 * kPecas / 5 + 2 * kPecas));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio" + r2 + " AND origem = 'C' AND id_tabela_pcp IS NULL").toLongLong(),
                 qint64(2 * kPecas));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.pallet" + r2 + " AND situacao = 'E' AND id_camara IS NULL").toLongLong(),
                 qint64(2 * kPecas));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada)"
                               " WHERE q.nome_terminal LIKE 'FALHA\\_R2\\_%' AND l.peso = q.peso AND l.id_pallet = q.id_pallet")
                     .toLongLong(),
                 qint64(kEstacoes * kPecas));
    }
};

QTEST_GUILESS_MAIN(TestFalhasGravacao)
#include "tst_falhasgravacao.moc"
