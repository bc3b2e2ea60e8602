// Scale simulator: streams weight strings over a pseudo-terminal (a serial scale) or a TCP port
// (a network scale) and obeys commands typed on its standard input or sent to a control socket.
#include "ComandosSimulador.h"
#include "FormatoBalanca.h"
#include "OpcoesSimulador.h"
#include "PseudoTerminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// Printed as part of --help. The names here must stay in step with executar(), which also accepts
// an English alias for each command, such as "weight" for "peso".
const char* const kComandos = R"(Comandos (um por linha, na entrada padrão ou no socket de controle):
  peso <kg>        passa a enviar este peso (12.345 ou 12,345)
  soma <kg>        pendura uma peça: o peso sobe <kg>, balança por --acomodacao ms e estabiliza
  retira <kg>      tira uma peça: o peso desce <kg>, balança e estabiliza
  vazia            nada na balança: peso 0, estável
  estavel          marca o peso como estável
  instavel         marca o peso como instável
  nova             começa uma nova pesagem (modo de pesagens numeradas)
  bruto <texto>    envia o texto como está, uma vez (\x02, \r, \n aceitos)
  cair             desliga a balança: fecha o terminal ou as conexões TCP
  voltar           liga a balança de novo
  estado           mostra peso, estabilidade e ligação
  sair             encerra o simulador
Cada comando responde com uma linha que começa por "ok" ou "erro".)";

// Shared by --peso and the weight commands. The weight comes as text so that the message can
// repeat what was typed, or show a computed sum with the format's decimals.
QString PesoNaoCabe(const FormatoBalanca& formato, const QString& peso)
{
    return QStringLiteral("o peso %1 não cabe no campo de %2 caracteres com %3 decimais.").arg(peso).arg(formato.tamanhoPeso).arg(formato.casasDecimais);
}

// More strings per second than this would need a timer shorter than a millisecond.
constexpr int kTaxaMaxima = 1000;
// Sums of decimal weights leave traces below any scale's resolution.
constexpr double kMeioGrama = 0.0005;

// Holds the scale's state (weight, stability, weighing number, on or off) and the one channel it
// is sent through. Commands change the state through executar(), and the timer in main() calls
// enviarPeso() to send whatever the state is at that moment. A command therefore shows up in the
// next periodic string, except "bruto", which sends at once. Call iniciarPty() or iniciarTcp()
// before sending, since without a channel enviar() has nowhere to write.
class Simulador : public QObject {
public:
    Simulador(const FormatoBalanca& formato, double peso, bool estavel, int acomodacaoMs)
        : formato_(formato), peso_(peso), estavel_(estavel)
    {
        // a piece hung on (or taken off) the hook swings for a moment before the scale settles
        acomodacao_.setSingleShot(true);
        // An interval of 0 means no swing at all: executar() tests for it and then never starts
        // the timer.
        acomodacao_.setInterval(acomodacaoMs);
        // Only the flag changes here; the station learns of it from the next periodic string.
        QObject::connect(&acomodacao_, &QTimer::timeout, this, [this] { estavel_ = true; });
    }

    bool iniciarPty(const QString& link)
    {
        pty_ = std::make_unique<PseudoTerminal>(link);
        if (!pty_->ligar()) {
            std::fprintf(stderr, "simulador-balanca: %s\n", qPrintable(pty_->erro()));
            return false;
        }
        return true;
    }

    bool iniciarTcp(const QHostAddress& endereco, quint16 porta)
    {
        endereco_ = endereco;
        portaTcp_ = porta;
        servidor_ = std::make_unique<QTcpServer>();
        // The handler stays connected while the server is closed, so voltar() only has to listen
        // again. The loop takes every connection already waiting, not just one.
        QObject::connect(servidor_.get(), &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = servidor_->nextPendingConnection()) {
                clientes_ << c;
                // The socket is still emitting its signal here, so it is deleted later from the
                // event loop instead of at once.
                QObject::connect(c, &QTcpSocket::disconnected, this, [this, c] {
                    clientes_.removeAll(c);
                    c->deleteLater();
                });
            }
        });
        if (!servidor_->listen(endereco_, portaTcp_)) {
            std::fprintf(stderr, "simulador-balanca: porta TCP %u: %s\n", portaTcp_, qPrintable(servidor_->errorString()));
            return false;
        }
        // With port 0 the system picks a free one. Keeping the real number lets main() announce it
        // and lets voltar() reopen the same port, so that clients can reconnect where they were.
        portaTcp_ = servidor_->serverPort();
        return true;
    }

    quint16 portaTcp() const { return portaTcp_; }
    QString caminhoPty() const { return pty_ ? pty_->caminhoEscravo() : QString(); }

    void enviarPeso() { enviar(formato_.gerar(peso_, estavel_, numeroPesagem_)); }

    // Runs one command line and returns its reply, "ok" or "erro" with details. The checks on a
    // weight come before any state is changed, so a refused weight command leaves weight and
    // stability as they were.
    QString executar(const QString& linha)
    {
        const QString comando = linha.section(QLatin1Char(' '), 0, 0).toLower();
        // Everything after the first space, further spaces included, which "bruto" needs to send
        // its text as typed. LerDecimal() trims the extra spaces for the weight commands.
        const QString argumento = linha.section(QLatin1Char(' '), 1);
        const bool soma = comando == QLatin1String("soma") || comando == QLatin1String("add");
        const bool retira = comando == QLatin1String("retira") || comando == QLatin1String("remove");
        if (comando == QLatin1String("peso") || comando == QLatin1String("weight") || soma || retira) {
            double v = 0;
            // A piece must weigh more than zero: "soma -2" is refused and does not act as "retira
            // 2". For "peso" the sign is left to cabe() below.
            if (!OpcoesSimulador::LerDecimal(argumento, v) || ((soma || retira) && v <= 0))
                return QStringLiteral("erro peso inválido: %1").arg(argumento);
            const double novo = soma ? peso_ + v : retira ? peso_ - v : v;
            // The half-gram margin lets the last piece come off despite rounding: 0.3 - 0.1 - 0.2
            // gives about -0.00000000000000003, not 0, and must not be refused. This test comes
            // before cabe() so that the reply tells how much is on the scale.
            if (retira && novo < -kMeioGrama)
                return QStringLiteral("erro a balança tem só %1 kg").arg(peso_, 0, 'f', formato_.casasDecimais);
            // For "soma" and "retira" the reply shows the resulting weight, because the argument
            // is only the piece: with 10 on the scale and three decimals, "soma 5" would report
            // 15.000. For "peso" it repeats the typed text.
            if (!formato_.cabe(novo))
                return QStringLiteral("erro %1").arg(
                    PesoNaoCabe(formato_, soma || retira ? QString::number(novo, 'f', formato_.casasDecimais) : argumento.trimmed()));
            // Snapping to zero drops the rounding remainder, and its minus sign with it, so an
            // emptied scale holds exactly 0.
            peso_ = std::fabs(novo) < kMeioGrama ? 0.0 : novo;
            // a piece hung on or taken off swings anew; a weight set outright leaves the stability alone
            if ((soma || retira) && acomodacao_.interval() > 0) {
                estavel_ = false;
                // start() on a running timer begins the interval again: with 1000 ms, a second
                // piece hung 600 ms after the first settles 1600 ms after the first.
                acomodacao_.start();
            }
        } else if (comando == QLatin1String("vazia") || comando == QLatin1String("empty")) {
            // these set the stability outright: a swing still going on ends
            acomodacao_.stop();
            peso_ = 0;
            estavel_ = true;
        } else if (comando == QLatin1String("estavel") || comando == QLatin1String("stable")) {
            acomodacao_.stop();
            estavel_ = true;
        } else if (comando == QLatin1String("instavel") || comando == QLatin1String("unstable")) {
            // Without the stop, a swing still pending would time out and mark the weight stable
            // again.
            acomodacao_.stop();
            estavel_ = false;
        } else if (comando == QLatin1String("nova") || comando == QLatin1String("next")) {
            // Only the number passed to gerar() moves on; weight and stability stay as they are.
            ++numeroPesagem_;
        } else if (comando == QLatin1String("bruto") || comando == QLatin1String("raw")) {
            enviar(ComandosSimulador::interpretarEscapes(argumento));
        } else if (comando == QLatin1String("cair") || comando == QLatin1String("drop")) {
            cair();
        } else if (comando == QLatin1String("voltar") || comando == QLatin1String("restore")) {
            // Also answers "ok" when the scale is already on, as voltar() then has nothing to do.
            if (!voltar())
                return QStringLiteral("erro não foi possível religar");
        } else if (comando == QLatin1String("estado") || comando == QLatin1String("status")) {
            // For example "ok peso=12.345 estavel=1 ligada=1 pesagem=1". The weight always has a
            // point here, whatever separator was typed.
            return QStringLiteral("ok peso=%1 estavel=%2 ligada=%3 pesagem=%4")
                .arg(peso_, 0, 'f', formato_.casasDecimais)
                .arg(estavel_ ? 1 : 0)
                .arg(ligada_ ? 1 : 0)
                .arg(numeroPesagem_);
        } else if (comando == QLatin1String("sair") || comando == QLatin1String("quit")) {
            // quit() only asks the event loop to end, so this call still returns "ok" and main()
            // passes the reply on before the program leaves.
            QCoreApplication::quit();
        } else {
            return QStringLiteral("erro comando desconhecido: %1").arg(comando);
        }
        return QStringLiteral("ok");
    }

private:
    // The single way out for both periodic and raw strings. While the scale is off they are
    // dropped, not queued, so nothing old is sent after "voltar".
    void enviar(const QByteArray& dados)
    {
        if (!ligada_)
            return;
        if (pty_)
            pty_->escrever(dados);
        for (QTcpSocket* c : std::as_const(clientes_))
            c->write(dados);
    }

    void cair()
    {
        ligada_ = false;
        if (pty_)
            pty_->desligar();
        if (servidor_) {
            // Stops listening but keeps the server object and its handler for voltar().
            servidor_->close();
            for (QTcpSocket* c : std::as_const(clientes_))
                c->abort();
        }
    }

    // Reopens the channel that cair() closed. A new terminal may get another /dev/pts number,
    // which is why the station should open the link and not that path.
    bool voltar()
    {
        if (ligada_)
            return true;
        if (pty_ && !pty_->ligar())
            return false;
        if (servidor_ && !servidor_->listen(endereco_, portaTcp_))
            return false;
        // Set only once the channel is open: after a failure the scale still counts as off, and
        // "voltar" can be tried again.
        ligada_ = true;
        return true;
    }

    FormatoBalanca formato_;
    double peso_;
    bool estavel_;
    QTimer acomodacao_;
    // The first weighing is number 1, and "nova" is the only thing that raises it.
    int numeroPesagem_ = 1;
    bool ligada_ = true;
    // main() starts exactly one of the two, and the other stays null. Both outlive "cair", which
    // closes them without destroying them.
    std::unique_ptr<PseudoTerminal> pty_;
    std::unique_ptr<QTcpServer> servidor_;
    QList<QTcpSocket*> clientes_;
    QHostAddress endereco_;
    // First the requested port, then the one really in use once listen() has succeeded.
    quint16 portaTcp_ = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Set before any option is read, since Recusar() and Avisar() start their lines with this
    // name.
    QCoreApplication::setApplicationName(QStringLiteral("simulador-balanca"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Simula uma balança: envia strings de peso por um pseudo-terminal (balança serial) ou por uma porta TCP "
        "(balança de rede), no formato dado pelos mesmos campos de um parâmetro de balança.\n\n")
        + QString::fromUtf8(kComandos));
    cli.addHelpOption();
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("cria um pseudo-terminal e o liga a <link> (ex.: /tmp/balanca)."), QStringLiteral("link"));
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("escuta conexões TCP na <porta> (0: uma porta livre, informada na saída)."), QStringLiteral("porta"));
    const QCommandLineOption endereco(QStringLiteral("endereco"), QStringLiteral("endereço em que o TCP escuta (padrão 127.0.0.1)."), QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption controle(QStringLiteral("controle"), QStringLiteral("aceita comandos também no socket TCP 127.0.0.1:<porta>."), QStringLiteral("porta"));
    const QCommandLineOption taxa(QStringLiteral("taxa"), QStringLiteral("strings por segundo (padrão 10)."), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption peso(QStringLiteral("peso"), QStringLiteral("peso inicial em kg (padrão 0)."), QStringLiteral("kg"), QStringLiteral("0"));
    const QCommandLineOption instavel(QStringLiteral("instavel"), QStringLiteral("começa com o peso instável."));
    const QCommandLineOption acomodacao(QStringLiteral("acomodacao"),
                                        QStringLiteral("milissegundos que o peso fica instável depois de soma/retira (padrão 1000; 0: não balança)."),
                                        QStringLiteral("ms"), QStringLiteral("1000"));
    const QCommandLineOption inicio(QStringLiteral("inicio-string"), QStringLiteral("código do caractere de início (INICIO_STRING; 0 nenhum; padrão 2)."), QStringLiteral("codigo"), QStringLiteral("2"));
    const QCommandLineOption fim(QStringLiteral("fim-string"), QStringLiteral("código do caractere de fim (FIM_STRING; 0 nenhum; padrão 13)."), QStringLiteral("codigo"), QStringLiteral("13"));
    const QCommandLineOption posPeso(QStringLiteral("posicoes-peso"), QStringLiteral("posição do peso, contando o caractere de início (POSICOES_PESO; padrão 2)."), QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption tamanho(QStringLiteral("tamanho-string"), QStringLiteral("tamanho do campo de peso (TAMANHO_STRING; padrão 6)."), QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption decimais(QStringLiteral("numero-decimais"), QStringLiteral("casas decimais implícitas (NUMERO_DECIMAIS; padrão 3)."), QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption posEstab(QStringLiteral("posicoes-estab"), QStringLiteral("posição do caractere de estabilidade (POSICOES_ESTAB; 0 nenhum; padrão 8)."), QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption carEstab(QStringLiteral("caracter-estab"), QStringLiteral("caractere de peso estável (CARACTER_ESTAB; padrão E)."), QStringLiteral("c"), QStringLiteral("E"));
    const QCommandLineOption carInstavel(QStringLiteral("caracter-instavel"), QStringLiteral("caractere de peso instável (padrão I)."), QStringLiteral("c"), QStringLiteral("I"));
    const QCommandLineOption protocolo(QStringLiteral("protocolo"), QStringLiteral("2: strings entre colchetes, [12.345] e [U12.345] (PROTOCOLO_CAPTURA_PESO)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption sequencia(QStringLiteral("sequencia"), QStringLiteral("pesagens numeradas: \"<nº> <peso>\" (FORMA_ENVIO_PESO = 1)."));
    const QCommandLineOption posSeq(QStringLiteral("posicao-seq"), QStringLiteral("posição do número da pesagem (POSICAO_INICIO_SEQ_PESAGEM; padrão 2)."), QStringLiteral("n"), QStringLiteral("2"));
    cli.addOptions({pty, tcp, endereco, controle, taxa, peso, instavel, acomodacao, inicio, fim, posPeso, tamanho, decimais, posEstab, carEstab,
                    carInstavel, protocolo, sequencia, posSeq});
    // Ends the program itself on --help or an unknown option, so the code below sees only known
    // options.
    cli.process(app);

    // Equal means both given or neither given, and the simulator needs exactly one channel.
    if (cli.isSet(pty) == cli.isSet(tcp)) {
        std::fprintf(stderr, "simulador-balanca: informe --pty <link> ou --tcp <porta> (veja --help).\n");
        return 2;
    }

    using OpcoesSimulador::Inteiro;
    // The option defaults fit together: the start character is position 1, the six weight
    // characters fill positions 2 to 7, and the stability character is position 8. Changing one of
    // them usually means moving the others. Where 0 is allowed for a character code or for the
    // stability position, it means there is none.
    FormatoBalanca formato;
    formato.caracterInicio = Inteiro(cli, inicio, 0, 255);
    formato.caracterFim = Inteiro(cli, fim, 0, 255);
    formato.posicaoPeso = Inteiro(cli, posPeso, 1, 1000);
    formato.tamanhoPeso = Inteiro(cli, tamanho, 1, 18);
    formato.casasDecimais = Inteiro(cli, decimais, 0, 9);
    formato.posicaoEstab = Inteiro(cli, posEstab, 0, 1000);
    // Takes the first character only, so "EST" gives 'E'; an option given with empty text falls
    // back to padrao.
    auto caractere = [&cli](const QCommandLineOption& opcao, char padrao) {
        const QByteArray v = cli.value(opcao).toLatin1();
        return v.isEmpty() ? padrao : v.at(0);
    };
    formato.caracterEstavel = caractere(carEstab, 'E');
    formato.caracterInstavel = caractere(carInstavel, 'I');
    formato.protocolo = Inteiro(cli, protocolo, 0, 99);
    formato.sequencia = cli.isSet(sequencia);
    formato.posicaoSequencia = Inteiro(cli, posSeq, 1, 1000);

    const double pesoInicial = OpcoesSimulador::Decimal(cli, peso);
    // Has to wait until formato is filled in, because whether a weight fits depends on the field
    // size and decimals read above.
    if (!formato.cabe(pesoInicial))
        OpcoesSimulador::Recusar(QStringLiteral("--peso: ") + PesoNaoCabe(formato, cli.value(peso).trimmed()));
    // Port 0 is allowed here and asks for a free port. The control port starts at 1, so it is
    // always one the caller chose. Both ranges fit quint16, so the casts lose nothing.
    const quint16 portaTcp = cli.isSet(tcp) ? quint16(Inteiro(cli, tcp, 0, 65535)) : 0;
    const quint16 portaControle = cli.isSet(controle) ? quint16(Inteiro(cli, controle, 1, 65535)) : 0;
    // The wide upper limit lets a rate above kTaxaMaxima through to be lowered with a warning,
    // while 0 and negative rates are refused.
    int porSegundo = Inteiro(cli, taxa, 1, std::numeric_limits<int>::max());
    if (porSegundo > kTaxaMaxima) {
        OpcoesSimulador::Avisar(QStringLiteral("--taxa %1 passa do máximo; enviando %2 strings por segundo.").arg(porSegundo).arg(kTaxaMaxima));
        porSegundo = kTaxaMaxima;
    }
    // Only a literal address is understood; a host name such as "localhost" is not looked up and
    // gives a null address. That matters only with --tcp, so --pty skips the check.
    const QHostAddress enderecoTcp(cli.value(endereco));
    if (cli.isSet(tcp) && enderecoTcp.isNull())
        OpcoesSimulador::Recusar(QStringLiteral("--endereco \"%1\" não é um endereço IP.").arg(cli.value(endereco)));

    const int acomodacaoMs = Inteiro(cli, acomodacao, 0, 60000);
    Simulador simulador(formato, pesoInicial, !cli.isSet(instavel), acomodacaoMs);
    ComandosSimulador comandos;
    // A channel that cannot be opened ends with code 1, apart from the code 2 used for bad
    // options.
    if (cli.isSet(pty) ? !simulador.iniciarPty(cli.value(pty)) : !simulador.iniciarTcp(enderecoTcp, portaTcp))
        return 1;
    if (cli.isSet(controle) && !comandos.ouvirControle(portaControle)) {
        std::fprintf(stderr, "simulador-balanca: porta de controle %s indisponível.\n", qPrintable(cli.value(controle)));
        return 1;
    }
    // Each command gets exactly one reply, in the same call. The lambda holds references to locals
    // of main(), which live until exec() has returned.
    QObject::connect(&comandos, &ComandosSimulador::comando, &comandos, [&](const QString& linha) { comandos.responder(simulador.executar(linha)); });

    QTimer envio;
    // Whole milliseconds: 10 per second gives 100 ms and 3 gives 333 ms. The limit of 1000 per
    // second keeps the division from reaching 0.
    envio.setInterval(1000 / porSegundo);
    QObject::connect(&envio, &QTimer::timeout, &simulador, [&] { simulador.enviarPeso(); });
    envio.start();

    // Announced only after the channel and any control port are open, so a script can wait for
    // this line before connecting. It carries the real terminal path or port number, which the
    // caller cannot know beforehand.
    comandos.responder(cli.isSet(pty) ? QStringLiteral("pronto pty %1 %2").arg(cli.value(pty), simulador.caminhoPty())
                                      : QStringLiteral("pronto tcp %1").arg(simulador.portaTcp()));
    return app.exec();
}
