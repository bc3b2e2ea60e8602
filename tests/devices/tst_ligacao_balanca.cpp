// The self-healing scale link against the scale simulator: a TCP link and a serial link that drop
// and come back, the single message per outage, and readings that are too old or from before a drop.
#include "DispositivosTeste.h"
#include "LigacaoBalanca.h"
#include "Rotinas.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_RotinaBalanca.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A station's scale side: framer and reader fed by the link, as the weighing screens wire them.
struct Estacao {
    // Only stores and wires pointers, so the transport must outlive the station. The tests get
    // this by declaring the transport first, because locals are destroyed in reverse order.
    explicit Estacao(TransporteDispositivo* transporte) : ligacao(transporte, &enquadrador)
    {
        // With the start and end strings kept in the packet, position 1 of a frame is the \x02
        // itself. That is why the weight below starts at 2 and not at 1.
        enquadrador.setStringInicio(QStringLiteral("\x02"));
        enquadrador.setStringFim(QStringLiteral("\r"));
        enquadrador.setIncluirStrings(true);
        enquadrador.vincular(transporte);
        // Positions count from 1. In "\x02" "012345E\r" the six digits at 2 to 7 are 012345, three
        // decimals make it 12.345, and the E at position 8 marks it stable. Changing the framing
        // or one of these numbers shifts all the frames written by the tests.
        balanca.PosicaoInicioPeso = 2;
        balanca.TamanhoPeso = 6;
        balanca.CasasDecimaisPeso = 3;
        balanca.PosicaoCaracterEstabilizacao = 8;
        balanca.CaracterPesoEstavel = QStringLiteral("E");
        balanca.UtilizaEstabilizacaoBalanca = 1;
        // The lambda holds this, so a station must stay where it was built and not be copied or
        // moved. The framer is also the context object, which ends the connection when the framer
        // is destroyed.
        QObject::connect(&enquadrador, &EnquadradorPacotes::pacoteRecebido, &enquadrador, [this](const QString& s) {
            balanca.processarString(s);
            // Counts frames delivered, not weights accepted: a damaged frame raises it too. The
            // tests wait on it to know that a frame has been handled, even when the weight does
            // not change.
            ++leituras;
        });
        // Retries every 100 ms instead of the default 2000 ms, so that outages lasting several
        // attempts fit in a short test.
        ligacao.setIntervaloReconexao(100);
    }
    // Declaration order matters: ligacao is built with the address of enquadrador, so the framer
    // comes first here. It is then also destroyed last.
    EnquadradorPacotes enquadrador;
    TBalanca balanca;
    LigacaoBalanca ligacao;
    int leituras = 0;
};

// The ways a link can fail in quedaDizOQueAconteceu: the first uses a pseudo-terminal, the other
// two a local TCP server.
enum class Queda { DispositivoDesligado, ParFecha, ParRecusa };

// Fills what the serial and TCP tests share. The caller adds the address: balancaIP and
// balancaIpPorta with "I", PortaComunicacao with "S".
TParametrizacaoPeriferico Parametros(const QString& comunicacao)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = comunicacao;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    return p;
}
}  // namespace

// Each test opens a transport, lets the link follow it with acompanhar, provokes an outage and
// then checks the state, the stability answer and the number of messages. The far end is the
// simulator when a real drop and return is wanted, and a pseudo-terminal or local server when the
// test must choose the exact bytes. Tests about age replace the clock and call verificar
// themselves, so they need not wait in real time.
class TesteLigacaoBalanca : public QObject {
    Q_OBJECT
private slots:
    void init();
    void valoresDoContrato();
    void tcpReconectaSozinho();
    void serialReconectaQuandoODispositivoVolta();
    void leituraAntigaOuDeAntesDaQuedaNaoEEstavel();
    void quadroDanificadoAposReconexaoNaoEEstavel();
    void tcpSilenciosaFicaSemDadosEReconecta();
    void fechadaPeloDonoNaoEQueda();
    void quedaDizOQueAconteceu_data();
    void quedaDizOQueAconteceu();

private:
    QTemporaryDir pasta_;
    MessageRecorder mensagens_;
};

void TesteLigacaoBalanca::init()
{
    // Runs before each test function and each data row. The ports folder is placed under the
    // temporary directory, and the message list starts empty, so the message counts below belong
    // to one test alone.
    Settings::instance().set(QStringLiteral("ports/folder"), pasta_.path() + "/portas");
    mensagens_.clear();
}

void TesteLigacaoBalanca::valoresDoContrato()
{
    // A link with neither transport nor framer can still be built and asked for its state: it is
    // stopped, and its reading is not reliable.
    LigacaoBalanca ligacao(nullptr, nullptr);
    QCOMPARE(ligacao.intervaloReconexao(), 2000);
    QCOMPARE(LigacaoBalanca::kValidadeLeituraMs, qint64(5000));
    QCOMPARE(ligacao.estado(), LigacaoBalanca::Estado::Parada);
    QVERIFY(!ligacao.leituraConfiavel());
}

void TesteLigacaoBalanca::tcpReconectaSozinho()
{
    // Listening once finds a free port number. The inner scope then destroys the server, which
    // releases the port for the simulator to listen on.
    quint16 porta = 0;
    {
        QTcpServer reserva;
        QVERIFY(OuvirPortaBaixa(reserva));
        porta = reserva.serverPort();
    }
    SimuladorTeste simulador(QStringLiteral(SIMULADOR_BALANCA), {QStringLiteral("--tcp"), QString::number(porta), QStringLiteral("--taxa"), QStringLiteral("20"),
                              QStringLiteral("--peso"), QStringLiteral("12.345")});
    QVERIFY(simulador.iniciado());

    ClienteTcp cliente;
    Estacao estacao(&cliente);
    TParametrizacaoPeriferico p = Parametros(QStringLiteral("I"));
    p.balancaIP = QStringLiteral("127.0.0.1");
    // The field is a qint16, so the port must be at most 32767 to survive the cast; 40000 would
    // turn into -25536.
    p.balancaIpPorta = qint16(porta);
    // Over TCP a false result here does not mean failure: the check on the next line finds the
    // connection up. The serial test expects true from the same call.
    QVERIFY(!AbrePortaBalanca(&cliente, p));
    QVERIFY(VerificaConexaoBalanca(cliente));
    estacao.ligacao.acompanhar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    QTRY_VERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    QCOMPARE(estacao.balanca.Peso(), 12.345);

    QCOMPARE(simulador.comando("cair"), QStringLiteral("ok"));
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QVERIFY(estacao.balanca.PesoEstavel());                       // the reader keeps its last reading
    QVERIFY(!estacao.ligacao.PesoEstavel(estacao.balanca));       // but it is from before the drop
    // several failed attempts, one message
    const int tentativas = 5;
    // Five intervals of 100 ms give 500 ms of outage, long enough for repeated attempts while the
    // simulator is still down.
    QTest::qWait(tentativas * estacao.ligacao.intervaloReconexao());
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QCOMPARE(mensagens_.messages.size(), 1);
    QVERIFY(mensagens_.messages.at(0).text.startsWith(QStringLiteral("A comunicação com a balança foi perdida")));

    // The weight changes while the link is down, so the 7.5 expected later can only come from a
    // new reading and not from the retained 12.345.
    QCOMPARE(simulador.comando("peso 7.5"), QStringLiteral("ok"));
    QCOMPARE(simulador.comando("voltar"), QStringLiteral("ok"));
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    // The link answers stable again only after a frame received since the reconnection, so the
    // weight can be compared at once on the next line.
    QTRY_VERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    QCOMPARE(estacao.balanca.Peso(), 7.5);
    QCOMPARE(mensagens_.messages.size(), 1);

    // a later outage is told again, once
    QCOMPARE(simulador.comando("cair"), QStringLiteral("ok"));
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    // Readings arrived between the two drops, which closed the first outage. This drop therefore
    // counts as a new one and brings the total to 2.
    QCOMPARE(mensagens_.messages.size(), 2);
    // The link stops following the port before the port is closed, so the closing is not something
    // it has to judge.
    estacao.ligacao.parar();
    FechaPorta(&cliente);
}

void TesteLigacaoBalanca::serialReconectaQuandoODispositivoVolta()
{
    const QString link = pasta_.path() + "/balanca-serial";
    SimuladorTeste simulador(QStringLiteral(SIMULADOR_BALANCA), {QStringLiteral("--pty"), link, QStringLiteral("--taxa"), QStringLiteral("20"), QStringLiteral("--peso"),
                              QStringLiteral("3.2")});
    QVERIFY(simulador.iniciado());

    // The port is created with another name and speed. Readings can arrive only if
    // AbrePortaBalanca replaces the name with the path from the parameters.
    PortaSerial porta(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);
    Estacao estacao(&porta);
    TParametrizacaoPeriferico p = Parametros(QStringLiteral("S"));
    p.PortaComunicacao = link;
    QVERIFY(AbrePortaBalanca(&porta, p));
    estacao.ligacao.acompanhar();
    QTRY_VERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    QCOMPARE(estacao.balanca.Peso(), 3.2);

    QCOMPARE(simulador.comando("cair"), QStringLiteral("ok"));
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    // While the device is away the port itself reports inactive, not just the link.
    QVERIFY(!porta.ativo());
    QVERIFY(!estacao.ligacao.PesoEstavel(estacao.balanca));
    QCOMPARE(mensagens_.messages.size(), 1);

    QCOMPARE(simulador.comando("peso 4.25"), QStringLiteral("ok"));
    QCOMPARE(simulador.comando("voltar"), QStringLiteral("ok"));
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    QVERIFY(porta.ativo());
    // Stability and the new weight are awaited together, so a stable frame still carrying 3.2
    // would not end the wait.
    QTRY_VERIFY(estacao.ligacao.PesoEstavel(estacao.balanca) && estacao.balanca.Peso() == 4.25);
    QCOMPARE(mensagens_.messages.size(), 1);
    estacao.ligacao.parar();
    FechaPorta(&porta);
}

void TesteLigacaoBalanca::leituraAntigaOuDeAntesDaQuedaNaoEEstavel()
{
    PtyTeste pty;
    PortaSerial porta(QStringLiteral("ComPortBalanca"), pty.caminho(), 9600);
    QVERIFY(porta.abrir());
    Estacao estacao(&porta);
    qint64 agora = 1000;
    // The lambda reads agora by reference, so adding to the variable moves the link's time. It is
    // installed before acompanhar so that the link follows the port on this clock from the start.
    estacao.ligacao.setRelogio([&agora] { return agora; });
    estacao.ligacao.acompanhar();

    // The literal is split because a hex escape takes all the hex digits that follow: written as
    // one string, the digits of the weight would become part of \x02.
    pty.escrever("\x02" "001000E\r");
    QTRY_COMPARE(estacao.leituras, 1);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    // The limit is inclusive. The frame was read at 1000, so at 6000 it is exactly 5000 ms old and
    // still stable, and at 6001 it is not.
    agora += LigacaoBalanca::kValidadeLeituraMs;
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    agora += 1;
    QVERIFY2(!estacao.ligacao.PesoEstavel(estacao.balanca), "a weight older than 5 s is not stable");
    pty.escrever("\x02" "001000E\r");
    // The second frame is identical to the first, so only the count shows that it has arrived.
    QTRY_COMPARE(estacao.leituras, 2);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));

    // unstable readings stay unstable whatever their age
    pty.escrever("\x02" "001000I\r");
    QTRY_COMPARE(estacao.leituras, 3);
    QVERIFY(!estacao.ligacao.PesoEstavel(estacao.balanca));
    estacao.ligacao.parar();
}

void TesteLigacaoBalanca::quadroDanificadoAposReconexaoNaoEEstavel()
{
    // A converter joining mid-stream after a reconnect sends a damaged first frame: the weight from
    // before the drop is shown, but not as stable.
    QTcpServer servidor;
    QVERIFY(OuvirPortaBaixa(servidor));
    ClienteTcp cliente;
    Estacao estacao(&cliente);
    TParametrizacaoPeriferico p = Parametros(QStringLiteral("I"));
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(servidor.serverPort());
    AbrePortaBalanca(&cliente, p);
    QVERIFY(VerificaConexaoBalanca(cliente));
    estacao.ligacao.acompanhar();
    QTRY_VERIFY(servidor.hasPendingConnections());
    QTcpSocket* conexao = servidor.nextPendingConnection();
    conexao->write("\x02" "012345E\r");
    QTRY_COMPARE(estacao.leituras, 1);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));

    // Drops the connection at once while the server keeps listening, so the client's next attempt
    // succeeds and shows up as a new pending connection.
    conexao->abort();
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QTRY_VERIFY(servidor.hasPendingConnections());
    conexao = servidor.nextPendingConnection();
    // The state returns to Ligada on connection alone, before any frame. Stability needs more than
    // this state, as the next frame shows.
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    // The damaged byte takes the place of a digit, so the length is right and the E is still at
    // position 8. The frame is counted, but its weight is unreadable and the reader keeps 12.345;
    // the link must not take that old value as a new reading.
    conexao->write("\x02" "0\xff" "2345E\r");
    QTRY_COMPARE(estacao.leituras, 2);
    QCOMPARE(estacao.balanca.Peso(), 12.345);
    QVERIFY(!estacao.ligacao.PesoEstavel(estacao.balanca));
    conexao->write("\x02" "012345E\r");
    QTRY_COMPARE(estacao.leituras, 3);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));
    QCOMPARE(mensagens_.messages.size(), 1);
    estacao.ligacao.parar();
    FechaPorta(&cliente);
}

void TesteLigacaoBalanca::tcpSilenciosaFicaSemDadosEReconecta()
{
    // A converter that stops sending without closing its connection. The clock is the test's.
    QTcpServer servidor;
    QVERIFY(OuvirPortaBaixa(servidor));
    ClienteTcp cliente;
    Estacao estacao(&cliente);
    qint64 agora = 1000;
    estacao.ligacao.setRelogio([&agora] { return agora; });
    TParametrizacaoPeriferico p = Parametros(QStringLiteral("I"));
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(servidor.serverPort());
    AbrePortaBalanca(&cliente, p);
    QVERIFY(VerificaConexaoBalanca(cliente));
    estacao.ligacao.acompanhar();
    QTRY_VERIFY(servidor.hasPendingConnections());
    QTcpSocket* conexao = servidor.nextPendingConnection();
    conexao->write("\x02" "002000E\r");
    QTRY_COMPARE(estacao.leituras, 1);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));

    // One millisecond past the validity of the reading. The check is called by hand because the
    // clock moves without real time passing.
    agora += LigacaoBalanca::kValidadeLeituraMs + 1;
    estacao.ligacao.verificar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::SemDados);
    QCOMPARE(estacao.ligacao.descricaoEstado(), QStringLiteral("Sem dados"));
    QVERIFY(!estacao.ligacao.PesoEstavel(estacao.balanca));
    // Missing data alone is a milder state than an outage: the connection is kept and the operator
    // is not told.
    QVERIFY(mensagens_.messages.isEmpty());
    // a frame brings it back
    conexao->write("\x02" "002000E\r");
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    QVERIFY(estacao.ligacao.PesoEstavel(estacao.balanca));

    // silent for longer: connected again, with one message
    agora += LigacaoBalanca::kSilencioReconexaoMs + 1;
    estacao.ligacao.verificar();
    // The jump exceeds the longer limit in one step, so the link goes straight from Ligada to
    // Reconectando without passing through SemDados.
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QCOMPARE(mensagens_.messages.size(), 1);
    QVERIFY2(mensagens_.messages.at(0).text.contains(QStringLiteral("nenhum dado recebido há 15 s")), qPrintable(mensagens_.messages.at(0).text));
    QTRY_VERIFY(servidor.hasPendingConnections());
    conexao = servidor.nextPendingConnection();
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);

    // still silent after the new connection: connected again, but it is the same outage
    agora += LigacaoBalanca::kSilencioReconexaoMs + 1;
    // No frame came over the new connection, so the outage never ended. A connection alone does
    // not close it, and the message count stays at 1.
    estacao.ligacao.verificar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QTRY_VERIFY(servidor.hasPendingConnections());
    conexao = servidor.nextPendingConnection();
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    QCOMPARE(mensagens_.messages.size(), 1);
    // Moves the clock on so that the frame is timed later than the reconnection.
    agora += 100;
    conexao->write("\x02" "003000E\r");
    QTRY_VERIFY(estacao.ligacao.PesoEstavel(estacao.balanca) && estacao.balanca.Peso() == 3.0);
    estacao.ligacao.parar();
    FechaPorta(&cliente);
}

void TesteLigacaoBalanca::fechadaPeloDonoNaoEQueda()
{
    PtyTeste pty;
    PortaSerial porta(QStringLiteral("ComPortBalanca"), pty.caminho(), 9600);
    QVERIFY(porta.abrir());
    Estacao estacao(&porta);
    estacao.ligacao.acompanhar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    // The owner closes the port without calling parar first. The link must then stop by itself,
    // with no retry and no message, unlike when the far end goes away.
    FechaPorta(&porta);
    estacao.ligacao.verificar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Parada);
    QVERIFY(mensagens_.messages.isEmpty());
}

void TesteLigacaoBalanca::quedaDizOQueAconteceu_data()
{
    // The enum travels through the table as an int, which needs no metatype declaration, and is
    // cast back in the test.
    QTest::addColumn<int>("caso");
    QTest::newRow("serial device hung up") << int(Queda::DispositivoDesligado);
    QTest::newRow("TCP peer closes") << int(Queda::ParFecha);
    QTest::newRow("TCP peer refuses") << int(Queda::ParRecusa);
}

// The lost-link message names what happened, in the operator's words, not the driver's
// "(Unknown error)".
void TesteLigacaoBalanca::quedaDizOQueAconteceu()
{
    QFETCH(int, caso);
    const auto queda = Queda(caso);
    PtyTeste pty;
    QTcpServer servidor;
    QVERIFY(OuvirPortaBaixa(servidor));
    // The port is read while the server listens, because serverPort() gives 0 after close. The
    // same holds for setPorta below, which comes before the close in the refused case.
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort());
    std::unique_ptr<TransporteDispositivo> transporte;
    QString esperado;
    if (queda == Queda::DispositivoDesligado) {
        auto porta = std::make_unique<PortaSerial>(QStringLiteral("ComPortBalanca"), pty.caminho(), 9600);
        QVERIFY(porta->abrir());
        transporte = std::move(porta);
        esperado = QStringLiteral("o dispositivo %1 foi desconectado").arg(pty.caminho());
    } else {
        auto cliente = std::make_unique<ClienteTcp>();
        cliente->setHost(QStringLiteral("127.0.0.1"));
        cliente->setPorta(servidor.serverPort());
        if (queda == Queda::ParRecusa)
            servidor.close();
        // Only starts the connection, so it returns true even when nobody is listening; the
        // refusal arrives later through ligacaoPerdida.
        QVERIFY(cliente->ativar());
        transporte = std::move(cliente);
        esperado = endereco + (queda == Queda::ParRecusa ? QStringLiteral(" recusou a conexão") : QStringLiteral(" encerrou a conexão"));
    }
    Estacao estacao(transporte.get());
    // A spy records only what is emitted after it is created, so it has to exist before the waits
    // below run the event loop.
    QSignalSpy perdida(transporte.get(), &TransporteDispositivo::ligacaoPerdida);
    if (queda == Queda::ParRecusa) {
        // refused before the link was ever up: the client says why, and the opening tells the operator
        QTRY_COMPARE(perdida.count(), 1);
        QCOMPARE(perdida.at(0).at(0).toString(), esperado);
        return;
    }
    // The link is followed only once the transport is up, so what comes next is a drop and not a
    // failed opening.
    QTRY_VERIFY(transporte->ligado());
    estacao.ligacao.acompanhar();
    QCOMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Ligada);
    if (queda == Queda::ParFecha) {
        QTRY_VERIFY(servidor.hasPendingConnections());
        servidor.nextPendingConnection()->close();
    } else {
        pty.desligar();
    }
    QTRY_COMPARE(estacao.ligacao.estado(), LigacaoBalanca::Estado::Reconectando);
    QCOMPARE(mensagens_.messages.size(), 1);
    const QString texto = mensagens_.messages.at(0).text;
    // Compares the whole first line, from the fixed words through the reason in brackets to the
    // line break, so extra driver text inside the brackets would fail.
    QVERIFY2(texto.startsWith(QStringLiteral("A comunicação com a balança foi perdida (") + esperado + QStringLiteral(").\n")), qPrintable(texto));
    estacao.ligacao.parar();
}

// Runs on QCoreApplication: no display is needed, yet there is an event loop for the sockets,
// timers and waits.
QTEST_GUILESS_MAIN(TesteLigacaoBalanca)
#include "tst_ligacao_balanca.moc"
