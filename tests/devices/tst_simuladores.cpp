// The simulators' command lines: a value an option cannot take stops the simulator with one clear
// line and exit code 2; a value past a limit is brought to the limit with a warning; a weight may
// be written with a decimal comma.
#include "DispositivosTeste.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The program paths come from macros set by the build. Executar compares against kBalanca to know
// whether the program answers "estado".
const QString kBalanca = QStringLiteral(SIMULADOR_BALANCA);
const QString kLeitor = QStringLiteral(SIMULADOR_LEITOR);

// The defaults describe a program that never ran: a code of -1 cannot be mistaken for the 2 of a
// refused option.
struct Execucao {
    bool iniciou = false;      // it printed its "pronto" line
    int codigo = -1;           // exit code when it ended by itself
    QString erros;             // its error output
    QString estado;            // the answer to "estado" (scale only)
};

// Runs the simulator; when it starts, asks its state (scale) and tells it to stop.
Execucao Executar(const QString& programa, QStringList argumentos, const QString& link)
{
    // The simulator needs one kind of connection. A row that tests --tcp brings its own; the
    // others get a pseudo-terminal at the given link.
    if (!argumentos.contains(QStringLiteral("--tcp")))
        argumentos << QStringLiteral("--pty") << link;
    QProcess processo;
    processo.start(programa, argumentos);
    Execucao e;
    if (!processo.waitForStarted(10000))
        return e;
    QByteArray saida;
    // Output may come in pieces, so it is collected up to the first line end. The loop also stops
    // when the simulator exits, as it does on a refused option, or after ten seconds without
    // output.
    while (!saida.contains('\n') && processo.state() == QProcess::Running && processo.waitForReadyRead(10000))
        saida += processo.readAllStandardOutput();
    e.iniciou = saida.startsWith("pronto");
    if (e.iniciou) {
        if (programa == kBalanca) {
            // Drops the "pronto" line; its line end would otherwise stop the next loop before the
            // answer arrives.
            saida.clear();
            processo.write("estado\n");
            while (!saida.contains('\n') && processo.waitForReadyRead(10000))
                saida += processo.readAllStandardOutput();
            e.estado = QString::fromUtf8(saida).trimmed();
        }
        // Sent only to a simulator that started; one that refused its options ends by itself.
        processo.write("sair\n");
    }
    if (!processo.waitForFinished(10000))
        processo.kill();
    e.codigo = processo.exitCode();
    // Read after the process has ended, so the text is complete. Trimming removes the final line
    // break, and the rows can hold the bare message.
    e.erros = QString::fromUtf8(processo.readAllStandardError()).trimmed();
    return e;
}
}  // namespace

class TesteSimuladores : public QObject {
    Q_OBJECT
private slots:
    void opcoes_data();
    void opcoes();
    void comandoPeso();
};

// Each row is one command line with its expected outcome. Refused values have inicia false and an
// error line; values brought to a limit start all the same and leave a warning.
void TesteSimuladores::opcoes_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("inicia");
    QTest::addColumn<QString>("erro");     // the line on the error output (empty: none)
    QTest::addColumn<QString>("estado");   // the scale's state when it starts (empty: not checked)

    const QString b = kBalanca;
    const QString l = kLeitor;
    const QString tcp = QStringLiteral("--tcp");
    auto row = [](const char* nome) -> QTestData& { return QTest::newRow(nome); };
    // The state is reported with a point and three decimals, whichever separator the option used.
    row("scale: decimal comma") << b << QStringList{"--peso", "12,5"} << true << QString() << QStringLiteral("ok peso=12.500 estavel=1 ligada=1 pesagem=1");
    row("scale: decimal point") << b << QStringList{"--peso", "-0.5", "--instavel"} << true << QString() << QStringLiteral("ok peso=-0.500 estavel=0 ligada=1 pesagem=1");
    row("scale: weight not a number") << b << QStringList{"--peso", "abc"} << false
                                      << QStringLiteral("simulador-balanca: --peso \"abc\" não é um número (ex.: 12.5 ou 12,5).") << QString();
    // The field counts digits and not the decimal point: 1234.567 needs seven places and the
    // default field has six.
    row("scale: weight wider than its field") << b << QStringList{"--peso", "1234.567"} << false
                                              << QStringLiteral("simulador-balanca: --peso: o peso 1234.567 não cabe no campo de 6 caracteres com 3 decimais.")
                                              << QString();
    // 100.000 alone would fill the six places exactly; the minus sign is the seventh character.
    row("scale: negative weight needs room for its sign") << b << QStringList{"--peso", "-100,000"} << false
                                                          << QStringLiteral("simulador-balanca: --peso: o peso -100,000 não cabe no campo de 6 caracteres com 3 decimais.")
                                                          << QString();
    row("scale: wider field takes it") << b << QStringList{"--peso", "1234.567", "--tamanho-string", "7"} << true << QString()
                                       << QStringLiteral("ok peso=1234.567 estavel=1 ligada=1 pesagem=1");
    row("scale: rate not a number") << b << QStringList{"--taxa", "x"} << false << QStringLiteral("simulador-balanca: --taxa \"x\" não é um número inteiro.") << QString();
    row("scale: rate zero") << b << QStringList{"--taxa", "0"} << false << QStringLiteral("simulador-balanca: --taxa 0 fora do intervalo de 1 a 2147483647.") << QString();
    // Past the maximum of 1000 strings per second the rate is lowered, whereas 0 in the row above
    // is refused outright.
    row("scale: rate above a string per millisecond") << b << QStringList{"--taxa", "2000"} << true
                                                      << QStringLiteral("simulador-balanca: aviso: --taxa 2000 passa do máximo; enviando 1000 strings por segundo.")
                                                      << QString();
    // For --tcp the range starts at 0, while --controle starts at 1.
    row("scale: TCP port out of range") << b << QStringList{tcp, "99999"} << false << QStringLiteral("simulador-balanca: --tcp 99999 fora do intervalo de 0 a 65535.") << QString();
    row("scale: TCP port not a number") << b << QStringList{tcp, "40o1"} << false << QStringLiteral("simulador-balanca: --tcp \"40o1\" não é um número inteiro.") << QString();
    row("scale: control port out of range") << b << QStringList{"--controle", "0"} << false << QStringLiteral("simulador-balanca: --controle 0 fora do intervalo de 1 a 65535.") << QString();
    row("scale: decimals not a number") << b << QStringList{"--numero-decimais", "três"} << false
                                        << QStringLiteral("simulador-balanca: --numero-decimais \"três\" não é um número inteiro.") << QString();
    row("scale: start character code out of range") << b << QStringList{"--inicio-string", "300"} << false
                                                     << QStringLiteral("simulador-balanca: --inicio-string 300 fora do intervalo de 0 a 255.") << QString();
    row("reader: interval not a number") << l << QStringList{"--intervalo", "x"} << false << QStringLiteral("simulador-leitor: --intervalo \"x\" não é um número inteiro.") << QString();
    row("reader: interval below the floor") << l << QStringList{"--intervalo", "1", "--etiqueta", "R0001234567890D1"} << true
                                            << QStringLiteral("simulador-leitor: aviso: --intervalo 1 abaixo do mínimo; usando 10 ms.") << QString();
    row("reader: control port out of range") << l << QStringList{"--controle", "70000"} << false
                                             << QStringLiteral("simulador-leitor: --controle 70000 fora do intervalo de 1 a 65535.") << QString();
}

// Runs one row and compares the whole error output, so a row with an empty erro also proves that
// the simulator printed no warning.
void TesteSimuladores::opcoes()
{
    QFETCH(QString, programa);
    QFETCH(QStringList, argumentos);
    QFETCH(bool, inicia);
    QFETCH(QString, erro);
    QFETCH(QString, estado);
    // A new folder for each row, so that a link left by one run cannot collide with the next.
    QTemporaryDir pasta;
    const Execucao e = Executar(programa, argumentos, pasta.path() + "/dispositivo");
    QCOMPARE(e.iniciou, inicia);
    QCOMPARE(e.erros, erro);
    // The exit code is checked only for refused options; a simulator that started ends because it
    // was told to.
    if (!inicia)
        QCOMPARE(e.codigo, 2);
    if (!estado.isEmpty())
        QCOMPARE(e.estado, estado);
}

// Sends weights to a running simulator. They follow the same rules as --peso, but a bad one is
// answered with "erro" and the program goes on.
void TesteSimuladores::comandoPeso()
{
    QTemporaryDir pasta;
    SimuladorTeste simulador(kBalanca, {QStringLiteral("--pty"), pasta.path() + "/balanca"});
    QVERIFY(simulador.iniciado());
    QCOMPARE(simulador.comando("peso 7,25"), QStringLiteral("ok"));
    QCOMPARE(simulador.comando("peso 1234.567"), QStringLiteral("erro o peso 1234.567 não cabe no campo de 6 caracteres com 3 decimais."));
    QCOMPARE(simulador.comando("peso doze"), QStringLiteral("erro peso inválido: doze"));
    // The two refused commands must not have touched the weight, so the state still shows the
    // 7.250 set by the first one.
    QCOMPARE(simulador.comando("estado"), QStringLiteral("ok peso=7.250 estavel=1 ligada=1 pesagem=1"));
}

// The include below brings in the code moc generates for the Q_OBJECT class; it has to be included
// here because the class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteSimuladores)
#include "tst_simuladores.moc"
