// The printer ports: a file or device path, a network printer over TCP, the spooler and plain text,
// each as the label routines send to it.
#include "Errors.h"
#include "ImpressoraTeste.h"
#include "PortaImpressora.h"
#include "U_EtiquetaZPL.h"

#include <QPrinterInfo>
#include <QThread>
#include <QtTest>

#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(PortaImpressora::Tipo)

class TestPortaImpressora : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const AppError& e) {
            return e.message();
        }
        return QStringLiteral("<sem erro>");
    }
    static QByteArray conteudo(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }

private slots:
    void initTestCase()
    {
        // No spooler of this machine may receive a test job.
        qputenv("CUPS_SERVER", QFile::encodeName(pasta.filePath(QStringLiteral("sem-cups.sock"))));
    }

    void tipoPeloNome_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<PortaImpressora::Tipo>("tipo");
        QTest::newRow("GENERIC") << "GENERIC" << PortaImpressora::Tipo::Spooler;
        QTest::newRow("generic") << "generic" << PortaImpressora::Tipo::Spooler;
        QTest::newRow("TSPRN") << "TSPRN" << PortaImpressora::Tipo::TextoSimples;
        QTest::newRow("tsprn is a file") << "tsprn" << PortaImpressora::Tipo::Caminho;
        QTest::newRow("tcp") << "tcp://10.1.2.3:9100" << PortaImpressora::Tipo::Rede;
        QTest::newRow("TCP") << "TCP://zebra-01:9100" << PortaImpressora::Tipo::Rede;
        QTest::newRow("device") << "/dev/usb/lp0" << PortaImpressora::Tipo::Caminho;
        QTest::newRow("LPT1") << "LPT1" << PortaImpressora::Tipo::Caminho;
    }
    void tipoPeloNome()
    {
        QFETCH(QString, porta);
        QFETCH(PortaImpressora::Tipo, tipo);
        QCOMPARE(PortaImpressora::tipoDe(porta), tipo);
        QCOMPARE(PortaImpressora::abre(porta)->tipo(), tipo);
    }

    // Port names of the workstation's parameters become devices; anything else is a path.
    void caminhoDaPorta_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("LPT1") << "LPT1" << "/dev/lp0";
        QTest::newRow("lpt2 with blanks") << " lpt2 " << "/dev/lp1";
        QTest::newRow("COM3") << "COM3" << "/dev/ttyS2";
        QTest::newRow("file named after a port") << "LPT1.prn" << "LPT1.prn";
        QTest::newRow("relative file") << "etiqueta.prn" << "etiqueta.prn";
        QTest::newRow("device") << "/dev/usb/lp0" << "/dev/usb/lp0";
    }
    void caminhoDaPorta()
    {
        QFETCH(QString, porta);
        QFETCH(QString, caminho);
        QCOMPARE(PortaImpressora::abre(porta)->nome(), caminho);
    }

    // A path port receives the document in UTF-8 followed by CR LF, replacing what was there.
    void caminhoRecebeODocumento()
    {
        const QString caminho = pasta.filePath(QStringLiteral("LPT1"));
        EnviaZPLImpressora(QStringLiteral("^XA^FDvelho^FS^XZ"), caminho);
        EnviaZPLImpressora(QStringLiteral("^XA^FDAção 1,5 kg^FS^XZ"), caminho);
        QCOMPARE(conteudo(caminho), QByteArray("^XA^FDA\xC3\xA7\xC3\xA3o 1,5 kg^FS^XZ\r\n"));
    }

    void documentoEmBrancoNaoEEnviado()
    {
        const QString caminho = pasta.filePath(QStringLiteral("branco.prn"));
        EnviaZPLImpressora(QStringLiteral("  \r\n "), caminho);
        QVERIFY(!QFile::exists(caminho));
    }

    void caminhoQueNaoAbre()
    {
        const QString caminho = pasta.filePath(QStringLiteral("nao-existe/LPT9"));
        QCOMPARE(erroDe([&] { EnviaZPLImpressora(QStringLiteral("^XA^XZ"), caminho); }),
                 QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(caminho));
    }

    // The network printer gets exactly the bytes of a file port, sent from a worker thread.
    void redeRecebeOsBytesExatos()
    {
        ImpressoraTeste impressora;
        const QString documento = QStringLiteral("^XA^CI28^FO10,10^A0N,30,30^FDCoxão mole ½^FS^XZ");
        QString erro;
        std::thread trabalhador([&] {
            try {
                EnviaZPLImpressora(documento, impressora.porta());
            } catch (const AppError& e) {
                erro = e.message();
            }
        });
        trabalhador.join();
        QCOMPARE(erro, QString());
        QCOMPARE(impressora.documentos(1), QList<QByteArray>{documento.toUtf8() + "\r\n"});
    }

    // Nobody listens: the operator is told which printer, and why, at once (a refused
    // connection does not wait for the connect timeout).
    void redeSemImpressora()
    {
        quint16 livre;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            livre = s.serverPort();
        }
        const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(livre);
        QCOMPARE(erroDe([&] { EnviaZPLImpressora(QStringLiteral("^XA^XZ"), porta); }),
                 QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\n"
                                "A impressora %1 recusou a conexão (está ligada e na porta certa?).").arg(porta));
    }

    // A printer that never answers (its queue of connections is full): the wait ends at the
    // connect timeout with the printer named.
    void redeQueNaoResponde()
    {
        const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        QVERIFY(::bind(escuta, reinterpret_cast<sockaddr*>(&endereco), tamanho) == 0);
        QVERIFY(::listen(escuta, 0) == 0);
        QVERIFY(::getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0);
        const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(endereco.sin_port));
        // fills the queue, never accepted
        std::vector<std::unique_ptr<QTcpSocket>> fila;
        for (int i = 0; i < 4; ++i) {
            fila.push_back(std::make_unique<QTcpSocket>());
            fila.back()->connectToHost(QHostAddress::LocalHost, ntohs(endereco.sin_port));
            fila.back()->waitForConnected(200);
        }
        QCOMPARE(erroDe([&] { PortaRede(porta, 300).envia("^XA^XZ"); }),
                 QStringLiteral("A impressora %1 não respondeu em 0,3 segundos.").arg(porta));
        fila.clear();
        ::close(escuta);
    }

    void redeComNomeInvalido_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::newRow("sem porta") << "tcp://10.0.0.5";
        QTest::newRow("sem endereço") << "tcp://:9100";
        QTest::newRow("com caminho") << "tcp://10.0.0.5:9100/fila";
    }
    void redeComNomeInvalido()
    {
        QFETCH(QString, porta);
        QCOMPARE(erroDe([&] { PortaRede p(porta); }),
                 QStringLiteral("Porta de impressora inválida: %1 (use tcp://endereço:porta).").arg(porta));
    }

    // Without a spooler the job fails, and the label with it: the operator is told which port and why.
    void spoolerSemServidor()
    {
        const QString porPorta = erroDe([] { PortaSpooler(QStringLiteral("Generic")).envia("^XA^XZ"); });
        QVERIFY(porPorta != QStringLiteral("<sem erro>"));
        QCOMPARE(erroDe([] { EnviaZPLImpressora(QStringLiteral("^XA^XZ"), QStringLiteral("generic")); }),
                 QStringLiteral("Problemas ao abrir conexão com a porta generic da impressora !\n") + porPorta);
    }

    // A device that takes nothing (a pipe without reader, or one whose reader stopped reading, as a
    // stalled parallel or USB printer): the send ends at the port's time limit, naming the printer.
    void dispositivoParado_data()
    {
        QTest::addColumn<bool>("comLeitor");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem leitor") << false << "A impressora %1 não respondeu em 0,3 segundos.";
        QTest::newRow("leitor que não lê") << true << "A impressora %1 parou de receber o documento: nada foi aceito em 0,3 segundos.";
    }
    void dispositivoParado()
    {
        QFETCH(bool, comLeitor);
        QFETCH(QString, erro);
        const QString fila = pasta.filePath(QStringLiteral("lp-parada"));
        QFile::remove(fila);
        QVERIFY(::mkfifo(QFile::encodeName(fila).constData(), 0600) == 0);
        const int leitor = comLeitor ? ::open(QFile::encodeName(fila).constData(), O_RDONLY | O_NONBLOCK) : -1;
        QVERIFY(!comLeitor || leitor >= 0);
        const QByteArray documento(1 << 20, 'Z');  // more than a pipe holds
        QCOMPARE(erroDe([&] { PortaCaminho(fila, 300).envia(documento); }), erro.arg(fila));
        if (leitor >= 0)
            ::close(leitor);
        // through the label routine, the same with the port's name (once: it waits the port's 5 s)
        if (!comLeitor)
            QVERIFY(erroDe([&] { EnviaZPLImpressora(QStringLiteral("^XA^XZ"), fila); })
                    .startsWith(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\nA impressora %1 ").arg(fila)));
    }

    // A reader that comes while the port waits gets the document.
    void dispositivoQueVolta()
    {
        const QString fila = pasta.filePath(QStringLiteral("lp-volta"));
        QVERIFY(::mkfifo(QFile::encodeName(fila).constData(), 0600) == 0);
        QByteArray lido;
        std::thread leitor([&] {
            QThread::msleep(200);
            QFile f(fila);
            if (f.open(QIODevice::ReadOnly))
                lido = f.readAll();
        });
        QCOMPARE(erroDe([&] { PortaCaminho(fila).envia("^XA^FDvolta^FS^XZ"); }), QStringLiteral("<sem erro>"));
        leitor.join();
        QCOMPARE(lido, QByteArray("^XA^FDvolta^FS^XZ"));
    }

    // Plain text through QPrinter, here into a PDF file.
    void textoSimplesEmPdf()
    {
        const QString pdf = pasta.filePath(QStringLiteral("tsprn.pdf"));
        PortaTextoSimples(pdf).envia(QByteArray("PESO 12,500 KG"));
        QVERIFY(conteudo(pdf).startsWith("%PDF-"));
    }

    void textoSimplesSemImpressora()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QCOMPARE(erroDe([] { EnviaZPLImpressora(QStringLiteral("PESO 1"), QStringLiteral("TSPRN")); }),
                 QStringLiteral("Problemas ao abrir conexão com a porta TSPRN da impressora !"));
    }
};

QTEST_MAIN(TestPortaImpressora)
#include "tst_portaimpressora.moc"
