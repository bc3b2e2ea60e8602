// The scale simulator driven over its control socket as the demo's operator drives it: an empty hook,
// pieces hung on and taken off (the weight swings, then settles), an empty scale, and the commands
// it refuses. What the scale sends is read from its TCP port, frame by frame.
#include "DispositivosTeste.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

namespace {
// The simulator's default frame: STX, the weight in grams over 6 digits, E (stable) or I, CR.
struct Quadro {
    double peso = -1;
    bool estavel = false;
};

// A control-socket client: one command, one answer line.
class Controle {
public:
    explicit Controle(quint16 porta)
    {
        socket_.connectToHost(QHostAddress::LocalHost, porta);
        socket_.waitForConnected(10000);
    }
    QString comando(const QByteArray& linha)
    {
        socket_.write(linha + '\n');
        while (!socket_.canReadLine() && socket_.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(socket_.readLine()).trimmed();
    }

private:
    QTcpSocket socket_;
};

// The scale's TCP stream.
class Balanca {
public:
    explicit Balanca(quint16 porta)
    {
        socket_.connectToHost(QHostAddress::LocalHost, porta);
        socket_.waitForConnected(10000);
    }
    // The first frame that shows this weight (frames sent before a command are skipped by their weight).
    Quadro primeiro(double peso) { return procura([peso](const Quadro& q) { return qAbs(q.peso - peso) < 0.0005; }); }
    // The first stable frame that shows this weight.
    Quadro estavel(double peso) { return procura([peso](const Quadro& q) { return q.estavel && qAbs(q.peso - peso) < 0.0005; }); }

private:
    template <typename F>
    Quadro procura(F aceita)
    {
        static const QRegularExpression er(QStringLiteral("\\x02(\\d{6})([EI])\\r"));
        for (int n = 0; n < 1000; ++n) {
            while (!pendente_.contains('\r') && socket_.waitForReadyRead(10000))
                pendente_ += socket_.readAll();
            const qsizetype fim = pendente_.indexOf('\r');
            if (fim < 0)
                return {};
            const auto m = er.match(QString::fromLatin1(pendente_.left(fim + 1)));
            pendente_.remove(0, fim + 1);
            const Quadro q = m.hasMatch() ? Quadro{m.captured(1).toInt() / 1000.0, m.captured(2) == QLatin1String("E")} : Quadro{};
            if (m.hasMatch() && aceita(q))
                return q;
        }
        return {};
    }

    QTcpSocket socket_;
    QByteArray pendente_;
};

quint16 PortaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
}  // namespace

class TesteSimuladorBalanca : public QObject {
    Q_OBJECT
    std::unique_ptr<SimuladorTeste> simulador;
    std::unique_ptr<Controle> controle;
    std::unique_ptr<Balanca> balanca;

private slots:
    void init()
    {
        const quint16 portaControle = PortaLivre();
        simulador = std::make_unique<SimuladorTeste>(QStringLiteral(SIMULADOR_BALANCA),
                                                     QStringList{"--tcp", "0", "--controle", QString::number(portaControle), "--taxa", "50",
                                                                 "--acomodacao", "300"});
        QVERIFY(simulador->iniciado());
        controle = std::make_unique<Controle>(portaControle);
        balanca = std::make_unique<Balanca>(simulador->portaTcp());
    }
    void cleanup()
    {
        balanca.reset();
        controle.reset();
        simulador.reset();
    }

    // A hook of 16.55 kg, then pieces of 8 and 9.5 hung on and the second taken off again: each
    // change is sent unsettled first and then settles at the sum; "vazia" leaves nothing, at once stable.
    void pecasNaGancheira()
    {
        QCOMPARE(controle->comando("peso 16,55"), QStringLiteral("ok"));
        QVERIFY(balanca->estavel(16.55).estavel);
        const struct {
            QByteArray comando;
            double peso;
        } passos[] = {{"soma 8", 24.55}, {"soma 9.5", 34.05}, {"retira 9,5", 24.55}};
        for (const auto& passo : passos) {
            QCOMPARE(controle->comando(passo.comando), QStringLiteral("ok"));
            const Quadro balancando = balanca->primeiro(passo.peso);
            QCOMPARE(balancando.peso, passo.peso);
            QVERIFY2(!balancando.estavel, passo.comando.constData());
            QVERIFY2(balanca->estavel(passo.peso).estavel, passo.comando.constData());
        }
        QCOMPARE(controle->comando("estado"), QStringLiteral("ok peso=24.550 estavel=1 ligada=1 pesagem=1"));

        QCOMPARE(controle->comando("vazia"), QStringLiteral("ok"));
        QVERIFY(balanca->primeiro(0).estavel);
    }

    // "estavel" ends a swing at once; "instavel" keeps the scale unsettled after one; a weight set with
    // "peso" during a swing settles when the swing ends.
    void fimDaAcomodacao()
    {
        QCOMPARE(controle->comando("soma 5"), QStringLiteral("ok"));
        QCOMPARE(controle->comando("peso 6"), QStringLiteral("ok"));
        QVERIFY(balanca->estavel(6).estavel);
        QCOMPARE(controle->comando("vazia"), QStringLiteral("ok"));

        QCOMPARE(controle->comando("soma 8"), QStringLiteral("ok"));
        QCOMPARE(controle->comando("estavel"), QStringLiteral("ok"));
        QCOMPARE(controle->comando("estado"), QStringLiteral("ok peso=8.000 estavel=1 ligada=1 pesagem=1"));

        QCOMPARE(controle->comando("soma 2"), QStringLiteral("ok"));
        QCOMPARE(controle->comando("instavel"), QStringLiteral("ok"));
        QTest::qWait(600);  // past the swing of 300 ms: it does not settle by itself any more
        QCOMPARE(controle->comando("estado"), QStringLiteral("ok peso=10.000 estavel=0 ligada=1 pesagem=1"));
    }

    // What the commands refuse, and that a refusal leaves the scale as it was.
    void recusas_data()
    {
        QTest::addColumn<QByteArray>("comando");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("zero") << QByteArray("soma 0") << "erro peso inválido: 0";
        QTest::newRow("negative") << QByteArray("soma -3") << "erro peso inválido: -3";
        QTest::newRow("not a number") << QByteArray("retira dois") << "erro peso inválido: dois";
        QTest::newRow("more than hangs") << QByteArray("retira 12.001") << "erro a balança tem só 12.000 kg";
        QTest::newRow("beyond the field") << QByteArray("soma 990") << "erro o peso 1002.000 não cabe no campo de 6 caracteres com 3 decimais.";
    }
    void recusas()
    {
        QFETCH(QByteArray, comando);
        QFETCH(QString, resposta);
        QCOMPARE(controle->comando("peso 12"), QStringLiteral("ok"));
        QCOMPARE(controle->comando(comando), resposta);
        QCOMPARE(controle->comando("estado"), QStringLiteral("ok peso=12.000 estavel=1 ligada=1 pesagem=1"));
    }
};

QTEST_GUILESS_MAIN(TesteSimuladorBalanca)
#include "tst_simuladorbalanca.moc"
