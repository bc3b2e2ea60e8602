// Two workstations weighing at once on one plant database, each a process of its own as on the
// floor: a hook station on line 1 (order 7002: a carcass label, the product, F6 for each hook, F5
// for each piece) and a smaller-cut station on line 2 (order 7101, "Gancheira" off: every piece its
// own pallet). The test runs itself again as each workstation (PESAGEM_POSTO names the role); each
// has its own terminal name, database session, TCP scale played by itself, printer-port file and
// label file, drives its screen through the keys, and reports every piece the station says it
// recorded. The parent then holds the database to the reports: each piece once with its weight and
// lot, no label number twice, each hook's pieces on its pallet and a pallet for every loose piece,
// nothing else.
// PESAGEM_PECAS sets the pieces a workstation weighs (150 by default).
#include "EstacaoTeste.h"
#include "MessageService.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QProcess>

#include <cstdio>

namespace {
const char* const kPapel = "PESAGEM_POSTO";
const char* const kPastaComum = "PESAGEM_POSTOS_PASTA";
const QString kTerminalGancheira = QStringLiteral("POSTOGANCHO01");
const QString kTerminalCorteMenor = QStringLiteral("POSTOCORTE01");
constexpr int kPecasPorGancheira = 10;

int pecas()
{
    return qEnvironmentVariableIsSet("PESAGEM_PECAS") ? qEnvironmentVariableIntValue("PESAGEM_PECAS") : 150;
}

// A piece the station reported recorded, as a line of the workstation's output.
void relata(const ResultadoGravacao& r, double peso, int grupo)
{
    std::printf("gravada;%lld;%lld;%.3f;%d\n", r.idQuarteio, qint64(r.idPallet), peso, grupo);
    std::fflush(stdout);
}

// Both workstations start weighing together: each says it is ready, and the parent says go.
void aguardaLargada(const QString& papel)
{
    const QDir pasta(qEnvironmentVariable(kPastaComum));
    QFile pronto(pasta.filePath(papel + QStringLiteral(".pronto")));
    QVERIFY(pronto.open(QIODevice::WriteOnly));
    pronto.close();
    QTRY_VERIFY_WITH_TIMEOUT(pasta.exists(QStringLiteral("vai")), 120000);
}
}  // namespace

// The hook station's workstation: hooks of ten pieces, each piece with a carcass label of its own,
// hung over the pieces before it; the full hook taken away and an empty one hung before F6.
class PostoGancheira : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    PostoGancheira() : EstacaoTeste(kTerminalGancheira) {}

private slots:
    void initTestCase() { prepara(); }
    void cleanupTestCase()
    {
        estacao.reset();
        encerra();
    }
    void posto()
    {
        MessageRecorder mensagens;
        abre(false);
        estacao->cmbPortaImpressora->setCurrentText(pasta.filePath(QStringLiteral("etiquetas.prn")));
        tecla(Qt::Key_F1);
        QCOMPARE(estacao->btnAbrirPesagem->text(), QString("F1-E&ncerrar Pesagem"));
        int gravadas = 0;
        double peca = 0;
        int grupo = 0;
        connect(estacao->estacao, &EstacaoPesagem::pecaGravada, this, [&](const ResultadoGravacao& r) {
            ++gravadas;
            relata(r, peca, grupo);
        });
        aguardaLargada(QStringLiteral("gancheira"));
        double bruto = 0;
        for (int i = 0; i < pecas(); ++i) {
            if (i % kPecasPorGancheira == 0) {
                grupo = i / kPecasPorGancheira;
                // the full hook taken away, the empty one hung (at the start the scale has shown nothing yet)
                bruto = 1.5;
                if (i > 0)
                    pesa(bruto);
                tecla(Qt::Key_F6);
                QCOMPARE(estacao->lblContador->text(), QStringLiteral("0"));
            }
            // sides 1 and 2 of the carcasses the parent added
            const QString rotulo = QStringLiteral("R%1%2").arg(4000001 + i / 2, 13, 10, QLatin1Char('0')).arg(i % 2 + 1) + QStringLiteral("2");
            if (i % kPecasPorGancheira == 0)
                primeiraPeca(rotulo);
            else
                etiqueta(rotulo);
            peca = 5.5 + (i % 7) * 0.5;
            bruto += peca;
            pesa(bruto);
            QVERIFY2(estacao->btnConfirma->isEnabled(), qPrintable(QStringLiteral("piece %1 not armed").arg(i)));
            f5();
            QCOMPARE(gravadas, i + 1);
            pesa(bruto);  // the scale goes on showing the hook
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        }
    }
};

// The smaller-cut station's workstation: the rib of order 7101 typed once, "Gancheira" off; each
// piece put on the scale in its box, F5, and taken away (an empty box in its place).
class PostoCorteMenor : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    PostoCorteMenor() : EstacaoTeste(kTerminalCorteMenor) {}

private:
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;

    void teclaNa(Qt::Key key) { TeclaNa(*tela, key); }
    void pesaNa(double bruto) { PesaNa(*tela, *balanca, bruto); }

private slots:
    void initTestCase()
    {
        // record numbers of its own: the hook station's workstation holds preparaPosto's first ones
        preparaPosto(9921);
        AbreLancadorDoOperador(db, host, lancador);
        LancadorNaDesossa(*lancador);
    }
    void cleanupTestCase()
    {
        tela.reset();
        encerra();
    }
    void posto()
    {
        MessageRecorder mensagens;
        AbreCorteMenorSoltas(tela, lancador.get(), servidor, balanca, pasta);
        if (QTest::currentTestFailed())
            return;
        const double caixa = tela->edtTara->Value();
        int gravadas = 0;
        double peca = 0;
        int n = 0;
        connect(tela->estacao, &EstacaoPesagem::pecaGravada, this, [&](const ResultadoGravacao& r) {
            ++gravadas;
            relata(r, peca, n);
        });
        aguardaLargada(QStringLiteral("cortemenor"));
        for (n = 0; n < pecas(); ++n) {
            pesaNa(caixa);
            peca = 4.0 + (n % 9) * 0.5;
            pesaNa(caixa + peca);
            QVERIFY2(tela->btnConfirma->isEnabled(), qPrintable(QStringLiteral("piece %1 not armed").arg(n)));
            teclaNa(Qt::Key_F5);
            QCOMPARE(gravadas, n + 1);
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        }
    }
};

class TestDoisPostos : public QObject {
    Q_OBJECT
    TestDatabase db;

    qint64 valor(const QString& sql, const QVariantList& binds = {}) { return db.adminValue(sql, binds).toLongLong(); }

private slots:
    void initTestCase()
    {
        // the carcasses whose labels the hook station reads, two sides each
        const int carcacas = pecas() / 2 + 1;
        db.admin(QStringLiteral("INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2) "
                                "SELECT 4000000 + n, 128, 128 FROM generate_series(1, %1) n")
                     .arg(carcacas));
        db.admin(QStringLiteral("INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, "
                                "id_linha_abate, id_linha_abate_b, sequencia_abate, sexo, codigo_empresa, a2) "
                                "SELECT 4000000 + n, current_date - 1, 1, 4000000 + n, 1, 2, n, 'M', 1, 0 FROM generate_series(1, %1) n")
                     .arg(carcacas));
    }

    void doisPostosAoMesmoTempo()
    {
        const int n = pecas();
        const int gancheiras = (n + kPecasPorGancheira - 1) / kPecasPorGancheira;
        const qint64 pesagensAntes = valor("SELECT count(*) FROM zelta_pcp.quarteio");
        const qint64 lotesAntes = valor("SELECT count(*) FROM zelta_pcp.lote_entrada");
        const qint64 palletsAntes = valor("SELECT count(*) FROM zelta_pcp.pallet");

        QTemporaryDir pasta;
        const QStringList papeis{QStringLiteral("gancheira"), QStringLiteral("cortemenor")};
        std::vector<std::unique_ptr<QProcess>> postos;
        for (const QString& papel : papeis) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QString::fromLatin1(kPapel), papel);
            ambiente.insert(QString::fromLatin1(kPastaComum), pasta.path());
            ambiente.insert(QStringLiteral("PESAGEM_TEST_DATABASE"), db.name());
            p->setProcessEnvironment(ambiente);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->setStandardOutputFile(pasta.filePath(papel + QStringLiteral(".saida")));
            p->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(p->waitForStarted());
            postos.push_back(std::move(p));
        }
        const auto saida = [&](int i) {
            QFile f(pasta.filePath(papeis[i] + QStringLiteral(".saida")));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const auto terminou = [&] {
            return postos[0]->state() == QProcess::NotRunning || postos[1]->state() == QProcess::NotRunning;
        };
        // go once both are ready (or one of them has already failed)
        QTRY_VERIFY_WITH_TIMEOUT(terminou() || (QFile::exists(pasta.filePath("gancheira.pronto")) && QFile::exists(pasta.filePath("cortemenor.pronto"))),
                                 120000);
        QFile vai(pasta.filePath(QStringLiteral("vai")));
        QVERIFY(vai.open(QIODevice::WriteOnly));
        vai.close();
        for (int i = 0; i < 2; ++i) {
            if (!postos[i]->waitForFinished(240000))
                postos[i]->kill();
            postos[i]->waitForFinished();
        }
        for (int i = 0; i < 2; ++i) {
            if (postos[i]->exitStatus() != QProcess::NormalExit || postos[i]->exitCode() != 0)
                qInfo().noquote() << saida(i);
            QVERIFY2(postos[i]->exitStatus() == QProcess::NormalExit && postos[i]->exitCode() == 0,
                     qPrintable(papeis[i] + QStringLiteral(" workstation failed (its output above)")));
        }

        // what each workstation reported recorded
        db.admin("CREATE TEMP TABLE relatadas (terminal text, id_quarteio bigint, id_pallet bigint, peso numeric, grupo int)");
        const QStringList terminais{kTerminalGancheira, kTerminalCorteMenor};
        for (int i = 0; i < 2; ++i) {
            int relatadas = 0;
            for (const QString& linha : saida(i).split(QLatin1Char('\n'))) {
                const QStringList c = linha.split(QLatin1Char(';'));
                if (c.size() != 5 || c[0] != QLatin1String("gravada"))
                    continue;
                db.admin("INSERT INTO relatadas VALUES ($1, $2, $3, $4, $5)",
                         {terminais[i], c[1].toLongLong(), c[2].toLongLong(), c[3], c[4].toInt()});
                ++relatadas;
            }
            QCOMPARE(relatadas, n);
        }
        QCOMPARE(valor("SELECT count(DISTINCT id_quarteio) FROM relatadas"), qint64(2 * n));

        // each reported piece once, on its workstation, with its weight, its lot and its pallet; the
        // hook station's on order 7002, the smaller-cut station's of origin 'C' on order 7101
        QCOMPARE(valor("SELECT count(*) FROM relatadas r JOIN zelta_pcp.quarteio q USING (id_quarteio) "
                       "JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada "
                       "WHERE q.nome_terminal = r.terminal AND l.nome_terminal = r.terminal AND q.peso = r.peso AND l.peso = r.peso "
                       "  AND q.id_pallet = r.id_pallet AND l.id_pallet = r.id_pallet AND l.numero_caixa IS NOT NULL "
                       "  AND CASE WHEN r.terminal = $1 THEN l.id_tabela_pcp = 7002 ELSE q.origem = 'C' AND l.id_tabela_pcp = 7101 END",
                       {kTerminalGancheira}),
                 qint64(2 * n));
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada IN "
                       "(SELECT q.id_lote_entrada FROM zelta_pcp.quarteio q JOIN relatadas USING (id_quarteio) GROUP BY 1 HAVING count(*) = 1)"),
                 qint64(2 * n));
        // no label number twice, between the two stations or with anything recorded before
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada a JOIN zelta_pcp.lote_entrada b "
                       "ON b.numero_caixa = a.numero_caixa AND b.id_lote_entrada <> a.id_lote_entrada "
                       "WHERE a.nome_terminal IN ($1, $2)",
                       {kTerminalGancheira, kTerminalCorteMenor}),
                 qint64(0));
        // each hook's pieces on one pallet of its own; each loose piece on its own pallet
        QCOMPARE(valor("SELECT count(*) FROM (SELECT grupo FROM relatadas WHERE terminal = $1 GROUP BY grupo "
                       "HAVING count(DISTINCT id_pallet) = 1) g",
                       {kTerminalGancheira}),
                 qint64(gancheiras));
        QCOMPARE(valor("SELECT count(DISTINCT id_pallet) FROM relatadas WHERE terminal = $1", {kTerminalGancheira}), qint64(gancheiras));
        QCOMPARE(valor("SELECT count(DISTINCT id_pallet) FROM relatadas WHERE terminal = $1", {kTerminalCorteMenor}), qint64(n));
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.pallet p WHERE p.id_pallet IN (SELECT id_pallet FROM relatadas)"),
                 qint64(gancheiras + n));
        // and nothing else recorded
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.quarteio"), pesagensAntes + 2 * n);
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.lote_entrada"), lotesAntes + 2 * n);
        QCOMPARE(valor("SELECT count(*) FROM zelta_pcp.pallet"), palletsAntes + gancheiras + n);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    const QString papel = qEnvironmentVariable(kPapel);
    if (papel == QLatin1String("gancheira")) {
        PostoGancheira posto;
        return QTest::qExec(&posto, argc, argv);
    }
    if (papel == QLatin1String("cortemenor")) {
        PostoCorteMenor posto;
        return QTest::qExec(&posto, argc, argv);
    }
    TestDoisPostos teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_doispostos.moc"
