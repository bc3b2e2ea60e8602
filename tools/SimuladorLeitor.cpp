// Label-reader simulator: writes label packets, framed by start and stop strings, to a
// pseudo-terminal, as a serial barcode or RFID reader does when a label is read.
#include "ComandosSimulador.h"
#include "OpcoesSimulador.h"
#include "PseudoTerminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <limits>

// Turns typed or socket commands and a timer into bytes written to a pseudo-terminal. Options are
// parsed and checked first, then the terminal is opened and, if asked for, the control port;
// failing at either ends the program before the event loop starts. From then on two sources share
// the same terminal and framing lambda: the handler of the comando signal and the timer for
// automatic labels. The lambdas capture locals by reference, which works because those locals live
// until app.exec() returns.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simulador-leitor"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Simula um leitor de etiquetas serial: cada linha da entrada padrão (ou do socket de controle) é uma etiqueta lida, "
        "enviada ao pseudo-terminal entre as strings de início e fim.\n\n"
        "Comandos: <etiqueta> envia a etiqueta; \"bruto <texto>\" envia o texto sem delimitadores; \"cair\" desliga o leitor "
        "(fecha o terminal, como um leitor USB desconectado); \"voltar\" o liga de novo no mesmo link; \"sair\" encerra.\n"
        "Nas strings, \\x02, \\r, \\n e \\t valem como os caracteres que representam."));
    cli.addHelpOption();
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("cria um pseudo-terminal e o liga a <link> (ex.: /tmp/leitor)."), QStringLiteral("link"));
    const QCommandLineOption inicio(QStringLiteral("inicio"), QStringLiteral("string de início do pacote (STRING_INICIO_LEITOR; padrão \\x02)."), QStringLiteral("texto"), QStringLiteral("\\x02"));
    const QCommandLineOption fim(QStringLiteral("fim"), QStringLiteral("string de fim do pacote (STRING_FIM_LEITOR; padrão \\x03)."), QStringLiteral("texto"), QStringLiteral("\\x03"));
    const QCommandLineOption etiqueta(QStringLiteral("etiqueta"), QStringLiteral("envia esta etiqueta a cada --intervalo (pode repetir a opção; as etiquetas se alternam)."), QStringLiteral("texto"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"), QStringLiteral("milissegundos entre etiquetas automáticas (padrão 3000)."), QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption controle(QStringLiteral("controle"), QStringLiteral("aceita comandos também no socket TCP 127.0.0.1:<porta>."), QStringLiteral("porta"));
    cli.addOptions({pty, inicio, fim, etiqueta, intervalo, controle});
    cli.process(app);

    if (!cli.isSet(pty)) {
        std::fprintf(stderr, "simulador-leitor: informe --pty <link> (veja --help).\n");
        // Exit code 2 means the required option is missing; a terminal or control port that cannot
        // be opened gives 1.
        return 2;
    }
    // Fewer milliseconds than this between automatic labels would flood the station.
    constexpr int kIntervaloMinimoMs = 10;
    int intervaloMs = OpcoesSimulador::Inteiro(cli, intervalo, 1, std::numeric_limits<int>::max());
    // A low value is raised with a warning instead of ending the run: --intervalo 5 becomes 10 ms.
    if (intervaloMs < kIntervaloMinimoMs) {
        OpcoesSimulador::Avisar(QStringLiteral("--intervalo %1 abaixo do mínimo; usando %2 ms.").arg(intervaloMs).arg(kIntervaloMinimoMs));
        intervaloMs = kIntervaloMinimoMs;
    }
    // The upper bound 65535 is the largest quint16, so the cast loses nothing. The 0 only fills
    // the variable when --controle is absent; the isSet test below then skips ouvirControle.
    const quint16 portaControle = cli.isSet(controle) ? quint16(OpcoesSimulador::Inteiro(cli, controle, 1, 65535)) : 0;

    PseudoTerminal terminal(cli.value(pty));
    if (!terminal.ligar()) {
        std::fprintf(stderr, "simulador-leitor: %s\n", qPrintable(terminal.erro()));
        return 1;
    }
    ComandosSimulador comandos;
    if (cli.isSet(controle) && !comandos.ouvirControle(portaControle)) {
        std::fprintf(stderr, "simulador-leitor: porta de controle %s indisponível.\n", qPrintable(cli.value(controle)));
        return 1;
    }

    // The defaults hold a backslash followed by x02 or x03 as plain text, so they must be
    // converted before they can frame a packet.
    const QByteArray stringInicio = ComandosSimulador::interpretarEscapes(cli.value(inicio));
    const QByteArray stringFim = ComandosSimulador::interpretarEscapes(cli.value(fim));
    // Only the delimiters had their escapes interpreted; a backslash in the label goes out as
    // typed. With the defaults, ABC is sent as bytes 02 41 42 43 03.
    auto enviarEtiqueta = [&](const QString& texto) { terminal.escrever(stringInicio + texto.toLatin1() + stringFim); };

    QObject::connect(&comandos, &ComandosSimulador::comando, &comandos, [&](const QString& linha) {
        if (linha == QLatin1String("sair") || linha == QLatin1String("quit")) {
            comandos.responder(QStringLiteral("ok"));
            QCoreApplication::quit();
        } else if (linha == QLatin1String("cair") || linha == QLatin1String("drop")) {
            terminal.desligar();
            comandos.responder(QStringLiteral("ok"));
        } else if (linha == QLatin1String("voltar") || linha == QLatin1String("restore")) {
            // erro() is read only after ligar() has returned false, so the reply carries the
            // reason for this attempt.
            comandos.responder(terminal.ligar() ? QStringLiteral("ok") : QStringLiteral("erro não foi possível religar: %1").arg(terminal.erro()));
        } else if (linha.startsWith(QLatin1String("bruto "))) {
            // mid(6) drops the word and its space. A line with just "bruto" fails the prefix test
            // and is sent as a label.
            terminal.escrever(ComandosSimulador::interpretarEscapes(linha.mid(6)));
            comandos.responder(QStringLiteral("ok"));
        } else {
            // Anything unrecognised is a label, including a mistyped or capitalised command.
            enviarEtiqueta(linha);
            comandos.responder(QStringLiteral("ok"));
        }
    });

    const QStringList automaticas = cli.values(etiqueta);
    QTimer envio;
    int proxima = 0;
    if (!automaticas.isEmpty()) {
        envio.setInterval(intervaloMs);
        // The remainder wraps the index: with labels A and B the sends go A, B, A. The first comes
        // one full interval after the start.
        QObject::connect(&envio, &QTimer::timeout, &comandos, [&] { enviarEtiqueta(automaticas.at(proxima++ % automaticas.size())); });
        envio.start();
    }

    comandos.responder(QStringLiteral("pronto pty %1 %2").arg(cli.value(pty), terminal.caminhoEscravo()));
    return app.exec();
}
