// The label reader's self-healing link against the reader simulator on a pseudo-terminal: the
// reader is unplugged and plugged in again, one message per outage, labels read again afterwards,
// and nothing is read while it is away.
#include "DispositivosTeste.h"
#include "LigacaoDispositivo.h"
#include "Rotinas.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Both tests build the same port, framer and link, and differ in whether the device exists when
// the port is opened. Labels are observed at the framer's output, so a label that arrives proves
// the port, the framing and the reconnection together.
class TesteLigacaoLeitor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leitorDesconectadoVoltaSozinho();
    void leitorAusenteNaAberturaComecaQuandoAparece();

private:
    TParametrizacaoPeriferico parametros(const QString& porta) const;

    QTemporaryDir pasta_;
    MessageRecorder mensagens_;
};

void TesteLigacaoLeitor::init()
{
    Settings::instance().set(QStringLiteral("ports/folder"), pasta_.path() + "/portas");
    mensagens_.clear();
}

// The start and end markers go in the parameters and not straight into the framer, because
// AbrePortaLeitor receives the framer along with them. The tests set no markers themselves.
TParametrizacaoPeriferico TesteLigacaoLeitor::parametros(const QString& porta) const
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = porta;
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringInicioLeitor = QStringLiteral("\x02");
    p.StringFimLeitor = QStringLiteral("\x03");
    return p;
}

void TesteLigacaoLeitor::leitorDesconectadoVoltaSozinho()
{
    const QString link = pasta_.path() + "/leitor";
    SimuladorTeste simulador(QStringLiteral(SIMULADOR_LEITOR), {QStringLiteral("--pty"), link});
    QVERIFY(simulador.iniciado());

    // the reader as a station wires it
    PortaSerial porta(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    EnquadradorPacotes enquadrador;
    LigacaoLeitor ligacao(&porta, &enquadrador);
    ligacao.setIntervaloReconexao(100);
    // This spy lives through the whole test, so its count accumulates: the label read after the
    // reconnection is number 2, at index 1.
    QSignalSpy etiquetas(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    QVERIFY(AbrePortaLeitor(&porta, enquadrador, parametros(link)));
    ligacao.acompanhar();
    QCOMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Ligada);
    QCOMPARE(simulador.comando("R0001234567890D1"), QStringLiteral("ok"));
    QTRY_COMPARE(etiquetas.count(), 1);
    // The label comes out without the \x02 and \x03 markers, unlike the scale frames, which keep
    // theirs.
    QCOMPARE(etiquetas.at(0).at(0).toString(), QStringLiteral("R0001234567890D1"));

    QCOMPARE(simulador.comando("cair"), QStringLiteral("ok"));
    QTRY_COMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Reconectando);
    QCOMPARE(ligacao.descricaoEstado(), QStringLiteral("Reconectando…"));
    QVERIFY2(!porta.ativo(), "a reader whose device is gone is not active");
    // several failed attempts, one message, and nothing read meanwhile
    QSignalSpy chegadas(&porta, &TransporteDispositivo::dadosDisponiveis);
    // Five intervals of 100 ms, so 500 ms of failed attempts. The spy above was created after the
    // drop and therefore counts only what arrives while the reader is away.
    QTest::qWait(5 * ligacao.intervaloReconexao());
    QCOMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Reconectando);
    QCOMPARE(chegadas.count(), 0);
    QCOMPARE(mensagens_.messages.size(), 1);
    QVERIFY2(mensagens_.messages.at(0).text.startsWith(QStringLiteral("A comunicação com o leitor de etiquetas foi perdida")),
             qPrintable(mensagens_.messages.at(0).text));

    QCOMPARE(simulador.comando("voltar"), QStringLiteral("ok"));
    QTRY_COMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Ligada);
    QVERIFY(porta.ativo());
    // A different label from the first one, so a repeated delivery of the old label could not pass
    // for a new reading.
    QCOMPARE(simulador.comando("R0009876543210E2"), QStringLiteral("ok"));
    QTRY_COMPARE(etiquetas.count(), 2);
    QCOMPARE(etiquetas.at(1).at(0).toString(), QStringLiteral("R0009876543210E2"));
    QCOMPARE(mensagens_.messages.size(), 1);

    // a later outage is told again, once
    QCOMPARE(simulador.comando("cair"), QStringLiteral("ok"));
    QTRY_COMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Reconectando);
    // The link was up again in between, so this is a new outage with its own message.
    QCOMPARE(mensagens_.messages.size(), 2);
    ligacao.parar();
    FechaPorta(&porta);
}

void TesteLigacaoLeitor::leitorAusenteNaAberturaComecaQuandoAparece()
{
    const QString link = pasta_.path() + "/leitor-tardio";
    PortaSerial porta(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    EnquadradorPacotes enquadrador;
    LigacaoLeitor ligacao(&porta, &enquadrador);
    ligacao.setIntervaloReconexao(100);
    QSignalSpy etiquetas(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    // Nothing exists at the path yet, so the opening fails and gives its own warning.
    QVERIFY(!AbrePortaLeitor(&porta, enquadrador, parametros(link)));
    QCOMPARE(mensagens_.texts(), QStringList{MensagemPortaInexistente(link)});
    // Following a port that never opened starts in Reconectando at once. It is not a lost link, so
    // no outage message is added to the opening's warning.
    ligacao.acompanhar();
    QCOMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Reconectando);

    SimuladorTeste simulador(QStringLiteral(SIMULADOR_LEITOR), {QStringLiteral("--pty"), link});
    QVERIFY(simulador.iniciado());
    // The link opens the port without another call to AbrePortaLeitor, so the failed opening must
    // already have left the simulator's path in the port.
    QTRY_COMPARE(ligacao.estado(), LigacaoDispositivo::Estado::Ligada);
    QCOMPARE(simulador.comando("R0001234567890D1"), QStringLiteral("ok"));
    QTRY_COMPARE(etiquetas.count(), 1);
    QCOMPARE(etiquetas.at(0).at(0).toString(), QStringLiteral("R0001234567890D1"));
    QCOMPARE(mensagens_.messages.size(), 1);  // the opening's own warning only
    ligacao.parar();
    FechaPorta(&porta);
}

QTEST_GUILESS_MAIN(TesteLigacaoLeitor)
#include "tst_ligacao_leitor.moc"
