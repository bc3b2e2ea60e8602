#pragma once
// Real devices for the tests: a pseudo-terminal pair, and the scale simulator run as a program.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair; the code under test opens the slave by its path, the test plays the
// device on the master side.
class PtyTeste {
public:
    PtyTeste()
    {
        char nome[256] = {};
        if (::openpty(&master_, &escravo_, nome, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(escravo_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo_, TCSANOW, &t);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        caminho_ = QString::fromLocal8Bit(nome);
    }
    ~PtyTeste()
    {
        if (escravo_ >= 0)
            ::close(escravo_);
        if (master_ >= 0)
            ::close(master_);
    }
    PtyTeste(const PtyTeste&) = delete;
    PtyTeste& operator=(const PtyTeste&) = delete;

    bool valido() const { return master_ >= 0; }
    const QString& caminho() const { return caminho_; }
    void escrever(const QByteArray& dados) const { [[maybe_unused]] auto n = ::write(master_, dados.constData(), size_t(dados.size())); }
    // What the code under test wrote, as far as it has arrived.
    QByteArray ler() const
    {
        char buffer[1024];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }
    // The device goes away: the terminal is hung up under whoever holds it open.
    void desligar()
    {
        if (escravo_ >= 0)
            ::close(escravo_);
        if (master_ >= 0)
            ::close(master_);
        escravo_ = master_ = -1;
    }

private:
    int master_ = -1;
    int escravo_ = -1;
    QString caminho_;
};

// The record keeps the scale's TCP port in a signed 16-bit field, and the system's ephemeral ports
// all lie above 32767: listen on a free port below that instead.
inline bool OuvirPortaBaixa(QTcpServer& servidor)
{
    const quint16 base = quint16(20000 + QCoreApplication::applicationPid() % 10000);
    for (quint16 porta = base; porta < base + 500; ++porta) {
        if (servidor.listen(QHostAddress::LocalHost, porta))
            return true;
    }
    return false;
}

// A simulator of tools/ (the program's path), started with the given options; commands go to its
// standard input.
class SimuladorTeste {
public:
    SimuladorTeste(const QString& programa, const QStringList& argumentos)
    {
        processo_.setProgram(programa);
        processo_.setArguments(argumentos);
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start();
        // the first line says where it serves: "pronto pty <link> <device>" or "pronto tcp <port>"
        while (processo_.waitForReadyRead(10000)) {
            buffer_ += processo_.readAll();
            if (buffer_.contains('\n'))
                break;
        }
        pronto_ = QString::fromUtf8(buffer_.left(buffer_.indexOf('\n'))).split(QLatin1Char(' '));
    }
    ~SimuladorTeste()
    {
        processo_.write("sair\n");
        if (!processo_.waitForFinished(5000))
            processo_.kill();
        processo_.waitForFinished(5000);
    }

    bool iniciado() const { return pronto_.value(0) == QLatin1String("pronto"); }
    quint16 portaTcp() const { return quint16(pronto_.value(2).toUInt()); }

    // Sends a command and waits for its answer line.
    QString comando(const QByteArray& linha)
    {
        buffer_.clear();
        processo_.write(linha + '\n');
        while (!buffer_.contains('\n') && processo_.waitForReadyRead(10000))
            buffer_ += processo_.readAll();
        return QString::fromUtf8(buffer_).trimmed();
    }

private:
    QProcess processo_;
    QByteArray buffer_;
    QStringList pronto_;
};
