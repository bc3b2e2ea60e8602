// The port routines on real pseudo-terminals and real TCP sockets on 127.0.0.1: opening and
// closing with their messages, the serial settings from the record, PORT.INI, the COMn names,
// busy ports, reader packets and the detection of the scale's port.
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "MapaPortas.h"
#include "Rotinas.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <bit>

#include <sys/file.h>

namespace {
// Baseline record for a serial scale at 9600 baud, 8 data bits, no parity and 1 stop bit; tests
// take a copy and overwrite only the fields they probe. The fields ending in Leitor stay as
// constructed, so a reader test has to fill them itself.
TParametrizacaoPeriferico BalancaSerial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    // With this flag false AbrePortaBalanca returns false without a message, so the tests that
    // expect an opening or a warning depend on it being true.
    p.Parametrizado = true;
    // "S" goes with a PortaSerial; the TCP tests put "I" here and pass a ClienteTcp instead.
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Paridade = ppNenhum;
    p.ControleFluxo = cfNenhum;
    return p;
}

// This path has to be absent on the machine running the tests. mapear also gives it to each COM
// name a test does not list, so real serial ports cannot influence a result.
const QString kAusente = QStringLiteral("/nonexistent/tty-ausente");
}  // namespace

// Qt Test runs the private slots in the order declared and feeds each _data slot's rows to the
// slot of the same name. The slots share the temporary folder, the message recorder and the
// process-wide Settings, so init has to reset them before each run. A test follows one pattern:
// build a record, call the port routines on a real device, then compare the port's state, the
// recorded messages and PORT.INI.
class TestePortas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void nomesDePortas();
    void portaOcupadaNaoExiste();
    void abreEFechaBalancaSerial();
    void aberturaSemPortaUtilizavel();
    void configuracaoSerialDoRegistro_data();
    void configuracaoSerialDoRegistro();
    void paridadeESeteBitsNumPty();
    void portIniIdaEVolta();
    void leitorSemParametrosUsaPortIni();
    void leitorEntregaPacotesSemDelimitadores();
    void leitorCujoDispositivoSomeFechaAPorta();
    void clienteTcp();
    void clienteTcpInvalido_data();
    void clienteTcpInvalido();
    void deteccaoDaPortaDaBalanca();

private:
    void mapear(const QMap<QString, QString>& portas);

    // Lives as long as the test object, so files placed directly in it outlast a single test. Only
    // the "portas" subfolder is emptied by init.
    QTemporaryDir pasta_;
    MessageRecorder mensagens_;
};

// Qt Test calls this before each test function and again before each data row, so every row of a
// data-driven test starts without messages and without a PORT.INI.
void TestePortas::init()
{
    // A failure here makes Qt Test skip the test function, so nothing is written to an invalid
    // path.
    QVERIFY(pasta_.isValid());
    // each test starts with an empty settings folder and no port map
    QDir(pasta_.path() + "/portas").removeRecursively();
    Settings::instance().set(QStringLiteral("ports/folder"), pasta_.path() + "/portas");
    // Settings outlive a single test, so a map written by an earlier mapear call would go on
    // redirecting the COM names.
    Settings::instance().set(QStringLiteral("ports/map_file"), QString());
    mensagens_.clear();
}

// Writes a port map that names COM1 to COM20 and makes it the active one. Names missing from the
// argument lead to kAusente: mapear({{"COM7", link}}) leaves COM7 as the only usable name, and
// mapear({}) leaves none.
void TestePortas::mapear(const QMap<QString, QString>& portas)
{
    const QString arquivo = pasta_.path() + "/mapa.ini";
    QFile::remove(arquivo);
    QSettings mapa(arquivo, QSettings::IniFormat);
    mapa.beginGroup(QStringLiteral("portas"));
    // The range has to cover the names that detection tries. With no scale present it ends on
    // COM20, so a shorter map would let the last names reach the machine's own ports.
    for (int n = 1; n <= 20; ++n)
        mapa.setValue(QStringLiteral("COM%1").arg(n), portas.value(QStringLiteral("COM%1").arg(n), kAusente));
    mapa.endGroup();
    // QSettings may keep changes in memory until it is destroyed or the event loop runs. The sync
    // puts them on disk before the setting names the file.
    mapa.sync();
    Settings::instance().set(QStringLiteral("ports/map_file"), arquivo);
}

void TestePortas::nomesDePortas()
{
    // Without a map COMn becomes /dev/ttyS(n-1) in either letter case, so com12 gives ttyS11. A
    // full path passes through unchanged, and a bare device name gets /dev/ in front.
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("/dev/pts/7")), QStringLiteral("/dev/pts/7"));
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    // A map entry wins over the numbering rule, which would have given /dev/ttyS2 for COM3. The
    // lookup ignores letter case too.
    mapear({{QStringLiteral("COM3"), QStringLiteral("/dev/ttyACM0")}});
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("COM3")), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(MapaPortas::CaminhoDispositivo(QStringLiteral("com3")), QStringLiteral("/dev/ttyACM0"));

    // The trailing slash is part of the contract: other tests append "PORT.INI" directly to this
    // result.
    QCOMPARE(PastaConfiguracaoPortas(), pasta_.path() + "/portas/");
    QVERIFY(QDir(pasta_.path() + "/portas").exists());
    QCOMPARE(SubstituiCaracter(QStringLiteral("a;b;c"), QLatin1Char(';'), QStringLiteral(",")), QStringLiteral("a,b,c"));
    QCOMPARE(SubstituiCaracter(QString(), QLatin1Char(';'), QStringLiteral(",")), QString());
}

// PortaSerialExiste answers whether a port can be used now, not just whether the path is there.
// Each block holds the same terminal in a different way and gives it up when the block ends, so
// the next one starts with a free device.
void TestePortas::portaOcupadaNaoExiste()
{
    PtyTeste pty;
    QVERIFY(pty.valido());
    QVERIFY(PortaSerialExiste(pty.caminho()));
    QVERIFY(!PortaSerialExiste(kAusente));
    QFile comum(pasta_.path() + "/arquivo-comum");
    QVERIFY(comum.open(QIODevice::WriteOnly));
    comum.close();
    QVERIFY2(!PortaSerialExiste(comum.fileName()), "a plain file is no serial port");

    {   // another program holding the device with a lock
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        const int fd = ::open(pty.caminho().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        // An flock belongs to the open file description, so it conflicts with a separate open of
        // the same device even inside one process. That lets the test stand in for another
        // program.
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) == 0);
        QVERIFY(!PortaSerialExiste(pty.caminho()));
        ::close(fd);
        // Closing the only descriptor drops the lock, so the port has to be usable again at once.
        QVERIFY(PortaSerialExiste(pty.caminho()));
    }
    {   // a serial library holding it in exclusive mode
        QSerialPort outro(pty.caminho());
        QVERIFY(outro.open(QIODevice::ReadWrite));
        QVERIFY(!PortaSerialExiste(pty.caminho()));
    }
    {   // this program's own scale port
        PortaSerial balanca(QStringLiteral("ComPortBalanca"), pty.caminho(), 9600);
        QVERIFY(balanca.abrir());
        QVERIFY(!PortaSerialExiste(pty.caminho()));
        // A second PortaSerial on the same path must fail while the first is open, although both
        // belong to this process.
        PortaSerial segunda(QStringLiteral("ComPortOutra"), pty.caminho(), 9600);
        QVERIFY(!segunda.abrir());
    }
    // The last two blocks never close their ports explicitly, so this also checks that destroying
    // a QSerialPort or a PortaSerial releases the device.
    QVERIFY(PortaSerialExiste(pty.caminho()));
}

void TestePortas::abreEFechaBalancaSerial()
{
    PtyTeste pty;
    // COM1 and 2400 differ from the record. Finding the terminal's path and 9600 in PORT.INI later
    // shows that AbrePortaBalanca replaced both.
    PortaSerial balanca(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);
    QVERIFY(AbrePortaBalanca(&balanca, BalancaSerial(pty.caminho())));
    QVERIFY(balanca.ativo());
    QVERIFY(mensagens_.messages.isEmpty());

    EnquadradorPacotes enquadrador;
    enquadrador.setStringInicio(QStringLiteral("\x02"));
    enquadrador.setStringFim(QStringLiteral("\r"));
    enquadrador.setIncluirStrings(true);
    enquadrador.vincular(&balanca);
    QSignalSpy pacotes(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    // "lixo" comes before the start character and is dropped, and the last \x02 opens a packet
    // that never ends, so exactly one packet is expected. The literal is split after \x02 because
    // a hex escape would otherwise swallow the digits that follow.
    pty.escrever("lixo\x02" "001234E\r\x02");
    QTRY_COMPARE(pacotes.count(), 1);
    // setIncluirStrings(true) keeps the start and end characters in the delivered text.
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("\x02" "001234E\r"));

    // Closing an open port also saves its settings to PORT.INI, in a section called after the port
    // object. The file is therefore opened for checking only after this call.
    FechaPorta(&balanca);
    QVERIFY(!balanca.ativo());
    QSettings ini(PastaConfiguracaoPortas() + "PORT.INI", QSettings::IniFormat);
    QCOMPARE(ini.value("ComPortBalanca/Port").toString(), pty.caminho());
    QCOMPARE(ini.value("ComPortBalanca/BaudRate").toInt(), 9600);
    QCOMPARE(ini.value("ComPortBalanca/StopBits").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("ComPortBalanca/Parity").toString(), QStringLiteral("None"));

    // a closed port writes nothing
    QFile::remove(PastaConfiguracaoPortas() + "PORT.INI");
    FechaPorta(&balanca);
    QVERIFY(!QFile::exists(PastaConfiguracaoPortas() + "PORT.INI"));
}

void TestePortas::aberturaSemPortaUtilizavel()
{
    mapear({});
    PortaSerial balanca(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);

    // The map sends COM3 to an absent device, but the warning quotes the name from the record and
    // not the mapped path.
    QVERIFY(!AbrePortaBalanca(&balanca, BalancaSerial(QStringLiteral("COM3"))));
    QCOMPARE(mensagens_.texts(), QStringList{QStringLiteral("Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível.")});
    QCOMPARE(mensagens_.messages.at(0).title, QStringLiteral(".:: Advertência ::."));
    QCOMPARE(mensagens_.messages.at(0).kind, Message::Kind::Warning);
    mensagens_.clear();

    TParametrizacaoPeriferico semParametros = BalancaSerial(QStringLiteral("COM3"));
    semParametros.Parametrizado = false;
    // COM3 is just as absent here, yet no message appears, so the Parametrizado flag is checked
    // before the port is looked up. A record without a port name fails just as silently.
    QVERIFY(!AbrePortaBalanca(&balanca, semParametros));
    QVERIFY(!AbrePortaBalanca(&balanca, BalancaSerial(QString())));
    QVERIFY(mensagens_.messages.isEmpty());

    // A null device is refused with its own message by both the scale and the reader routine, so
    // the two calls leave the same text twice.
    QVERIFY(!AbrePortaBalanca(nullptr, BalancaSerial(QStringLiteral("COM3"))));
    EnquadradorPacotes enquadrador;
    QVERIFY(!AbrePortaLeitor(nullptr, enquadrador, BalancaSerial(QStringLiteral("COM3"))));
    const QString desconhecido = QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
    QCOMPARE(mensagens_.texts(), (QStringList{desconhecido, desconhecido}));
    QVERIFY(!balanca.ativo());
}

// The first column picks the reader or the scale routine, the next five go into the record, and
// the last five are what the PortaSerial must hold afterwards. Enum values travel as int and are
// cast back in the test; stop bits are double because 1.5 is a valid value.
void TestePortas::configuracaoSerialDoRegistro_data()
{
    QTest::addColumn<bool>("leitor");
    QTest::addColumn<int>("bitsSegundos");
    QTest::addColumn<int>("bitsDados");
    QTest::addColumn<double>("bitsParada");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("fluxo");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("dados");
    QTest::addColumn<int>("parada");
    QTest::addColumn<int>("paridadeQt");
    QTest::addColumn<int>("fluxoQt");

    using P = QSerialPort;
    // Among the rows, 1 and 1.5 map to their own settings, while 0, 2 and 3 stop bits all give
    // TwoStop.
    QTest::newRow("scale 110, stop bits 0 give two") << false << 110 << 8 << 0.0 << int(ppNenhum) << int(cfNenhum) << 110 << 8 << int(P::TwoStop) << int(P::NoParity) << int(P::NoFlowControl);
    QTest::newRow("scale 256000, 1.5 stop bits") << false << 256000 << 7 << 1.5 << int(ppPar) << int(cfHardware) << 256000 << 7 << int(P::OneAndHalfStop) << int(P::EvenParity) << int(P::HardwareControl);
    // A rate that is not accepted leaves the port's own rate in place: 12345 keeps the 2400 given
    // to the constructor. Likewise 9 data bits end as 8.
    QTest::newRow("scale odd baud kept at 2400") << false << 12345 << 9 << 1.0 << int(ppImpar) << int(cfSoftware) << 2400 << 8 << int(P::OneStop) << int(P::OddParity) << int(P::SoftwareControl);
    QTest::newRow("scale mark and space") << false << 56000 << 5 << 2.0 << int(ppMarca) << int(cfNenhum) << 56000 << 5 << int(P::TwoStop) << int(P::MarkParity) << int(P::NoFlowControl);
    QTest::newRow("scale space") << false << 128000 << 6 << 3.0 << int(ppEspaco) << int(cfNenhum) << 128000 << 6 << int(P::TwoStop) << int(P::SpaceParity) << int(P::NoFlowControl);
    // The reader accepts a different set of rates from the scale. Both 1200 and 57600 leave its
    // initial 9600 untouched, while 38400 is taken over.
    QTest::newRow("reader 1200 keeps 9600") << true << 1200 << 8 << 1.0 << int(ppNenhum) << int(cfNenhum) << 9600 << 8 << int(P::OneStop) << int(P::NoParity) << int(P::NoFlowControl);
    QTest::newRow("reader 57600 keeps 9600") << true << 57600 << 8 << 1.0 << int(ppNenhum) << int(cfNenhum) << 9600 << 8 << int(P::OneStop) << int(P::NoParity) << int(P::NoFlowControl);
    QTest::newRow("reader 38400") << true << 38400 << 7 << 0.0 << int(ppPar) << int(cfHardware) << 38400 << 7 << int(P::TwoStop) << int(P::EvenParity) << int(P::HardwareControl);
}

void TestePortas::configuracaoSerialDoRegistro()
{
    QFETCH(bool, leitor);
    QFETCH(int, bitsSegundos);
    QFETCH(int, bitsDados);
    QFETCH(double, bitsParada);
    QFETCH(int, paridade);
    QFETCH(int, fluxo);

    // the port does not exist: the settings are applied all the same, the opening fails
    TParametrizacaoPeriferico p = BalancaSerial(kAusente);
    // The last argument is the rate that remains when the record's rate is refused, so the "keeps"
    // rows depend on 9600 for the reader and 2400 for the scale.
    PortaSerial porta(leitor ? QStringLiteral("ComPortLeitor") : QStringLiteral("ComPortBalanca"), leitor ? QStringLiteral("COM2") : QStringLiteral("COM1"),
                      leitor ? 9600 : 2400);
    if (leitor) {
        p.PortaComunicacaoLeitor = kAusente;
        p.BitsSegundosLeitor = bitsSegundos;
        p.BitsDadosLeitor = bitsDados;
        p.BitsParadaLeitor = bitsParada;
        p.ParidadeLeitor = TParidadePeriferico(paridade);
        p.ControleFluxoLeitor = TControleFluxo(fluxo);
        EnquadradorPacotes enquadrador;
        QVERIFY(!AbrePortaLeitor(&porta, enquadrador, p));
    } else {
        p.BitsSegundos = bitsSegundos;
        p.BitsDados = bitsDados;
        p.BitsParada = bitsParada;
        p.Paridade = TParidadePeriferico(paridade);
        p.ControleFluxo = TControleFluxo(fluxo);
        QVERIFY(!AbrePortaBalanca(&porta, p));
    }
    QCOMPARE(mensagens_.texts(), QStringList{MensagemPortaInexistente(kAusente)});
    // QTEST compares with the named column of the current row, which is why the expected values
    // are not fetched above.
    QTEST(int(porta.baudRate()), "baud");
    QTEST(int(porta.dataBits()), "dados");
    QTEST(int(porta.stopBits()), "parada");
    QTEST(int(porta.parity()), "paridadeQt");
    QTEST(int(porta.flowControl()), "fluxoQt");
}

// A pseudo-terminal passes whole bytes and has no parity hardware, so the receiving side has to
// strip the eighth bit and the sending side has to add it in software. Both directions are
// checked.
void TestePortas::paridadeESeteBitsNumPty()
{
    // A 7E1 scale on a pseudo-terminal: on the line each character is seven data bits and an even
    // parity bit. The test plays the scale on the master side, bit for bit.
    auto comParidadePar = [](const QByteArray& texto) {
        QByteArray linha = texto;
        for (char& c : linha)
            c = char(c | (std::popcount(unsigned(c) & 0x7Fu) % 2 ? 0x80 : 0));
        return linha;
    };
    PtyTeste pty;
    TParametrizacaoPeriferico p = BalancaSerial(pty.caminho());
    p.Paridade = ppPar;
    p.BitsDados = 7;
    p.BitsParada = 1;
    PortaSerial balanca(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);
    QVERIFY2(AbrePortaBalanca(&balanca, p), qPrintable(balanca.erro()));
    QVERIFY(mensagens_.messages.isEmpty());
    QCOMPARE(balanca.dataBits(), QSerialPort::Data7);
    QCOMPARE(balanca.parity(), QSerialPort::EvenParity);
    QCOMPARE(balanca.stopBits(), QSerialPort::OneStop);

    EnquadradorPacotes enquadrador;
    enquadrador.setStringInicio(QStringLiteral("\x02"));
    enquadrador.setStringFim(QStringLiteral("\r"));
    enquadrador.setIncluirStrings(true);
    enquadrador.vincular(&balanca);
    QSignalSpy pacotes(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    const QByteArray recebido = comParidadePar("\x02" "012345E\r");
    // If the encoded text equalled the plain one, the comparison below would pass without any
    // parity handling.
    QVERIFY(recebido != QByteArray("\x02" "012345E\r"));  // some characters carry a parity bit
    pty.escrever(recebido);
    QTRY_COMPARE(pacotes.count(), 1);
    // The delimiters carry parity as well: \x02 arrives as 0x82 and \r as 0x8D. The bit must
    // therefore be gone before the framer searches for them, or no packet would be found.
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("\x02" "012345E\r"));

    // what the station sends leaves with the parity bit of each character
    const QByteArray comando = "P1\x05\r";
    // The return value counts characters handed in, which equals the bytes on the line because
    // parity uses the spare eighth bit.
    QCOMPARE(balanca.escrever(comando), qint64(comando.size()));
    QByteArray enviado;
    // The expression is evaluated again on each retry, and each time it appends what has arrived
    // since, so a command delivered in pieces is put together.
    QTRY_VERIFY((enviado += pty.ler()).size() >= comando.size());
    // Of the four characters, 'P' (0x50) and \x05 have two ones and stay as they are, while '1'
    // becomes 0xB1 and \r becomes 0x8D.
    QCOMPARE(enviado, comParidadePar(comando));

    FechaPorta(&balanca);
    QSettings ini(PastaConfiguracaoPortas() + "PORT.INI", QSettings::IniFormat);
    QCOMPARE(ini.value("ComPortBalanca/DataBits").toInt(), 7);
    QCOMPARE(ini.value("ComPortBalanca/Parity").toString(), QStringLiteral("Even"));
    QCOMPARE(ini.value("ComPortBalanca/StopBits").toString(), QStringLiteral("1"));
}

// Saves the settings of a port that was never opened and loads them into a second object. The
// section is chosen by the object's name, so both have to be called ComPortLeitor.
void TestePortas::portIniIdaEVolta()
{
    PortaSerial origem(QStringLiteral("ComPortLeitor"), QStringLiteral("COM5"), 19200);
    origem.setDataBits(QSerialPort::Data7);
    origem.setStopBits(QSerialPort::TwoStop);
    origem.setParity(QSerialPort::OddParity);
    origem.setFlowControl(QSerialPort::SoftwareControl);
    // The folder is passed without a trailing slash, and the file is still expected at
    // folder/PORT.INI.
    GravaConfiguracaoPorta(&origem, pasta_.path(), QStringLiteral("PORT.INI"));

    // Starts with another port and rate than the saved ones, so the comparisons below cannot pass
    // unless loading replaced them.
    PortaSerial lida(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    QSettings ini(pasta_.path() + "/PORT.INI", QSettings::IniFormat);
    lida.carregarConfiguracao(ini);
    QCOMPARE(lida.porta(), QStringLiteral("COM5"));
    QCOMPARE(lida.baudRate(), 19200);
    QCOMPARE(lida.dataBits(), QSerialPort::Data7);
    QCOMPARE(lida.stopBits(), QSerialPort::TwoStop);
    QCOMPARE(lida.parity(), QSerialPort::OddParity);
    QCOMPARE(lida.flowControl(), QSerialPort::SoftwareControl);

    // another section of the same file is left alone
    PortaSerial outra(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);
    outra.carregarConfiguracao(ini);
    QCOMPARE(outra.porta(), QStringLiteral("COM1"));
    QCOMPARE(outra.baudRate(), 2400);
}

// A reader may open without parameters: port and rate then come from its section in PORT.INI, or
// from the object's own defaults when there is no file. The scale has no such fallback.
void TestePortas::leitorSemParametrosUsaPortIni()
{
    // Makes COM2 lead nowhere, so the first opening fails even on a machine that has such a port.
    mapear({});
    TParametrizacaoPeriferico semParametros;
    semParametros.StringInicioLeitor = QStringLiteral("<");
    semParametros.StringFimLeitor = QStringLiteral(">");
    EnquadradorPacotes enquadrador;

    // no file: the screen's default port
    PortaSerial leitor(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    QVERIFY(!AbrePortaLeitor(&leitor, enquadrador, semParametros));
    QCOMPARE(mensagens_.texts(), QStringList{MensagemPortaInexistente(QStringLiteral("COM2"))});
    mensagens_.clear();

    PtyTeste pty;
    // Never opened; it only serves to write a ComPortLeitor section with the terminal's path and
    // 4800, which the reader picks up because it has the same name.
    PortaSerial anterior(QStringLiteral("ComPortLeitor"), pty.caminho(), 4800);
    GravaConfiguracaoPorta(&anterior, QString(), QStringLiteral("PORT.INI"));
    QVERIFY(AbrePortaLeitor(&leitor, enquadrador, semParametros));
    QVERIFY(mensagens_.messages.isEmpty());
    QCOMPARE(leitor.porta(), pty.caminho());
    QCOMPARE(leitor.baudRate(), 4800);
    // The delimiters are taken from the record even when the port settings are not. With "<" and
    // ">" in force, "<ETQ>" is delivered as "ETQ".
    QCOMPARE(enquadrador.stringInicio(), QStringLiteral("<"));
    QSignalSpy pacotes(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    pty.escrever("<ETQ>");
    QTRY_COMPARE(pacotes.count(), 1);
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("ETQ"));
    FechaPorta(&leitor);

    // the scale is never opened without parameters, whatever the file says
    PortaSerial balanca(QStringLiteral("ComPortLeitor"), pty.caminho(), 9600);
    QVERIFY(!AbrePortaBalanca(&balanca, semParametros));
    QVERIFY(mensagens_.messages.isEmpty());
}

void TestePortas::leitorEntregaPacotesSemDelimitadores()
{
    PtyTeste pty;
    // COM1 here is the scale's port; the reader routine goes by PortaComunicacaoLeitor, set on the
    // next line.
    TParametrizacaoPeriferico p = BalancaSerial(QStringLiteral("COM1"));
    p.PortaComunicacaoLeitor = pty.caminho();
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringInicioLeitor = QStringLiteral("\x02");
    p.StringFimLeitor = QStringLiteral("\x03");
    PortaSerial leitor(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    EnquadradorPacotes enquadrador;
    QVERIFY(AbrePortaLeitor(&leitor, enquadrador, p));
    QSignalSpy pacotes(&enquadrador, &EnquadradorPacotes::pacoteRecebido);
    // The second packet is cut after "R00" and finished by the next write, so the framer has to
    // keep an incomplete packet between reads.
    pty.escrever("\x02R0001234567890D1\x03\x02R00");
    pty.escrever("09876543210E2\x03");
    QTRY_COMPARE(pacotes.count(), 2);
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("R0001234567890D1"));
    QCOMPARE(pacotes.at(1).at(0).toString(), QStringLiteral("R0009876543210E2"));

    // reopening closes first, so the port is not "busy" with itself
    QVERIFY(AbrePortaLeitor(&leitor, enquadrador, p));
    QVERIFY(mensagens_.messages.isEmpty());
    FechaPorta(&leitor);
    QVERIFY(!leitor.ativo());
}

void TestePortas::leitorCujoDispositivoSomeFechaAPorta()
{
    PtyTeste pty;
    TParametrizacaoPeriferico p = BalancaSerial(QStringLiteral("COM1"));
    p.PortaComunicacaoLeitor = pty.caminho();
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringFimLeitor = QStringLiteral("\r");
    PortaSerial leitor(QStringLiteral("ComPortLeitor"), QStringLiteral("COM2"), 9600);
    EnquadradorPacotes enquadrador;
    QVERIFY(AbrePortaLeitor(&leitor, enquadrador, p));
    // The spy has to be connected before the terminal is hung up, or the signal could pass unseen.
    QSignalSpy perdida(&leitor, &TransporteDispositivo::ligacaoPerdida);
    pty.desligar();
    // a hung-up terminal keeps waking an open port with nothing to read: the port closes instead
    QTRY_COMPARE(perdida.count(), 1);
    QVERIFY(!leitor.ativo());
}

void TestePortas::clienteTcp()
{
    QTcpServer servidor;
    // The record takes the port as qint16, so the server must listen at 32767 or below. Port
    // 40000, for example, would turn into -25536.
    QVERIFY(OuvirPortaBaixa(servidor));
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(servidor.serverPort());

    ClienteTcp cliente;
    // For a TCP client the false result does not mean failure. Success is read from ativo and
    // VerificaConexaoBalanca, and from the absence of messages.
    QVERIFY2(!AbrePortaBalanca(&cliente, p), "a TCP link never reports True");
    QVERIFY(cliente.ativo());
    QVERIFY(VerificaConexaoBalanca(cliente));
    QVERIFY(cliente.ligado());
    QVERIFY(mensagens_.messages.isEmpty());
    FechaPorta(&cliente);
    QVERIFY(!cliente.ativo());

    // a port where no one listens
    const quint16 livre = servidor.serverPort();
    // The port number is read before closing because serverPort returns 0 once the server stops
    // listening.
    servidor.close();
    QVERIFY(!AbrePortaBalanca(&cliente, p));
    // Two calls fail here, but together they leave a single message.
    QVERIFY(!VerificaConexaoBalanca(cliente));
    QCOMPARE(mensagens_.texts(),
             QStringList{QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.").arg(livre)});
}

// The last column is the exact reason expected after the line break. Where it is empty, the test
// only requires that some reason is given.
void TestePortas::clienteTcpInvalido_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("erro");
    QTest::newRow("host with a blank") << QStringLiteral("balanca 01") << 4001 << QString();
    QTest::newRow("no host") << QString() << 4001 << QStringLiteral("O endereço da balança não foi informado.");
    QTest::newRow("port 0 (above 32767 in the record)") << QStringLiteral("127.0.0.1") << 0 << QStringLiteral("A porta TCP 0 é inválida.");
    QTest::newRow("negative port") << QStringLiteral("127.0.0.1") << -5 << QStringLiteral("A porta TCP -5 é inválida.");
}

void TestePortas::clienteTcpInvalido()
{
    QFETCH(QString, host);
    QFETCH(int, porta);
    QFETCH(QString, erro);
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = host;
    // The cast keeps 0 and -5 unchanged, so both reach the client as they stand in the row.
    p.balancaIpPorta = qint16(porta);
    ClienteTcp cliente;
    QVERIFY(!AbrePortaBalanca(&cliente, p));
    QVERIFY(!cliente.ativo());
    QCOMPARE(mensagens_.messages.size(), 1);
    // An address that cannot be used gets a different message from a port where no one answers:
    // host and port on the first line, then the reason.
    const QString inicio = QStringLiteral("Não foi possível abrir a porta de comunicação \"%1:%2\n").arg(host).arg(porta);
    const QString texto = mensagens_.messages.at(0).text;
    QVERIFY2(texto.startsWith(inicio), qPrintable(texto));
    // the error's own words follow the line break
    QVERIFY2(texto.size() > inicio.size(), qPrintable(texto));
    if (!erro.isEmpty())
        QCOMPARE(texto.mid(inicio.size()), erro);
    QCOMPARE(mensagens_.messages.at(0).title, QStringLiteral(".:: Advertência ::."));
}

// Runs detection against a real database and a simulated scale, with the stored port leading
// nowhere and the scale reachable under another name. The steps build on each other: detection
// off, found, found again on the same port, and not found.
void TestePortas::deteccaoDaPortaDaBalanca()
{
    TestDatabase banco;
    Connection conexao(kDataBase);
    conexao.attach(banco.host());
    // Parameters for company 1 and station DETECTA; the item added next stores COM3 and turns
    // detection on. The ids matter because the later query and update address the item by 9811.
    banco.admin(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, bits_segundos, "
                               "bits_dados, bits_parada, paridade, controle_fluxo) VALUES (9801, 'DETECTA', 1, 9600, 8, 1, 'NENHUM', 'NENHUM')"));
    banco.admin(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao, porta, "
                               "comunicacao, detectar_porta_serial) VALUES (9811, 9801, 1, 'COM3', 'S', 1)"));
    // Reads the table anew on each call, so it shows what detection really stored, independent of
    // the record in memory.
    auto portaGravada = [&] { return banco.adminValue(QStringLiteral("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 9811")).toString(); };

    const QString link = pasta_.path() + "/balanca";
    SimuladorTeste simulador(QStringLiteral(SIMULADOR_BALANCA), {QStringLiteral("--pty"), link, QStringLiteral("--taxa"), QStringLiteral("50")});
    QVERIFY(simulador.iniciado());
    // Only COM7 leads to the simulator. COM3, the stored port, now points to an absent device,
    // which gives detection something to correct.
    mapear({{QStringLiteral("COM7"), link}});

    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECTA"));
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));
    PortaSerial balanca(QStringLiteral("ComPortBalanca"), QStringLiteral("COM1"), 2400);
    // the scale framer bound to the port before it is opened, as the stations wire it
    EnquadradorPacotes enquadrador;
    enquadrador.setIncluirStrings(true);
    enquadrador.setStringInicio(QStringLiteral("\x02"));
    enquadrador.setStringFim(QStringLiteral("\r"));
    // The port is still closed and called COM1 at this point. The binding has to survive detection
    // moving the same object to COM7.
    enquadrador.vincular(&balanca);
    QSignalSpy pacotes(&enquadrador, &EnquadradorPacotes::pacoteRecebido);

    // detection off: nothing happens
    p.detectar_porta_serial = 0;
    DetectaPortaBalanca(p, balanca);
    QCOMPARE(balanca.porta(), QStringLiteral("COM1"));
    QVERIFY(!balanca.ativo());
    p.detectar_porta_serial = 1;

    QVERIFY(!AbrePortaBalanca(&balanca, p));
    QCOMPARE(mensagens_.texts(), QStringList{MensagemPortaInexistente(QStringLiteral("COM3"))});
    // Cleared so that the next check shows detection itself stays silent when it succeeds.
    mensagens_.clear();
    DetectaPortaBalanca(p, balanca);
    QVERIFY(mensagens_.messages.isEmpty());
    QCOMPARE(balanca.porta(), QStringLiteral("COM7"));
    QVERIFY(balanca.ativo());
    // What gets stored is the COM name, not the device path behind it.
    QCOMPARE(portaGravada(), QStringLiteral("COM7"));
    // A caller that needs the new port has to load the record again or ask the port object.
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));  // the caller's record is not changed
    QCOMPARE(CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECTA")).PortaComunicacao, QStringLiteral("COM7"));
    // after detection the scale's strings reach the framer
    pacotes.clear();
    // The spy was emptied after detection, so a packet seen now proves that the open port keeps
    // delivering.
    QTRY_VERIFY(!pacotes.isEmpty());
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("\x02" "000000E\r"));

    // an answer on the port's own name stores nothing
    banco.admin(QStringLiteral("UPDATE zelta_pcp.parametro_balanca_item SET porta = 'COM3' WHERE id_parametro_balanca_item = 9811"));
    // The scale is found on COM7 again, which the object already bears, so the table keeps COM3.
    // The decision to store follows the port object's name and not the record's.
    DetectaPortaBalanca(p, balanca);
    QCOMPARE(portaGravada(), QStringLiteral("COM3"));
    QCOMPARE(balanca.porta(), QStringLiteral("COM7"));

    // no scale anywhere
    FechaPorta(&balanca);
    mapear({});
    DetectaPortaBalanca(p, balanca);
    QCOMPARE(mensagens_.texts(), QStringList{QStringLiteral(
                                     "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!")});
    QCOMPARE(portaGravada(), QStringLiteral("COM3"));
    // The object keeps the last name tried, while the table stays as it was.
    QCOMPARE(balanca.porta(), QStringLiteral("COM20"));
}

// Runs under QCoreApplication, which gives serial ports and sockets their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestePortas)
#include "tst_portas.moc"
