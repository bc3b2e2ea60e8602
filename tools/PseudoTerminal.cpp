/*
 * Opens a pseudo-terminal pair, publishes the slave's path through a link and moves bytes over the
 * master side. ligar() and desligar() may alternate on one object, with master_ telling which
 * state it is in. Incoming bytes arrive through a socket notifier, so recebido() needs a running
 * event loop.
 */
#include "PseudoTerminal.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(const QString& link, QObject* parent) : QObject(parent), link_(link) {}

PseudoTerminal::~PseudoTerminal() { desligar(); }

bool PseudoTerminal::ligar()
{
    if (ligado())
        return true;
    int master = -1;
    int escravo = -1;
    char nome[256] = {};
    if (::openpty(&master, &escravo, nome, nullptr, nullptr) != 0) {
        erro_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Raw mode turns off echo and the translation of carriage return to newline, so bytes pass
    // unchanged. The non-blocking master keeps a full terminal from stalling the event loop.
    termios t{};
    ::tcgetattr(escravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(escravo, TCSANOW, &t);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(escravo, F_SETFD, FD_CLOEXEC);
    master_ = master;
    // the slave stays open here too, so the terminal lives while the station reopens it
    escravoFd_ = escravo;
    escravo_ = QString::fromLocal8Bit(nome);
    if (!link_.isEmpty()) {
        // The link is made under a temporary name and renamed over the old one, so the name never
        // points nowhere during the switch. A leftover temporary would make the link call fail.
        const QString temporario = link_ + QStringLiteral(".novo");
        QFile::remove(temporario);
        if (!QFile::link(escravo_, temporario) || ::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(link_).constData()) != 0) {
            erro_ = QStringLiteral("não foi possível criar o link %1").arg(link_);
            desligar();
            return false;
        }
    }
    leitura_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(leitura_, &QSocketNotifier::activated, this, [this] {
        char buffer[1024];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0)
            emit recebido(QByteArray(buffer, int(n)));
        else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            leitura_->setEnabled(false);
    });
    return true;
}

void PseudoTerminal::desligar()
{
    // The notifier goes before the descriptor it watches is closed. The link is removed only while
    // connected, so a repeated call leaves the path alone.
    delete leitura_;
    leitura_ = nullptr;
    if (!link_.isEmpty() && ligado())
        QFile::remove(link_);
    if (escravoFd_ >= 0)
        ::close(escravoFd_);
    if (master_ >= 0)
        ::close(master_);
    escravoFd_ = master_ = -1;
}

void PseudoTerminal::escrever(const QByteArray& dados)
{
    if (master_ < 0)
        return;
    qsizetype enviado = 0;
    while (enviado < dados.size()) {
        const ssize_t n = ::write(master_, dados.constData() + enviado, size_t(dados.size() - enviado));
        if (n <= 0)
            break;
        enviado += n;
    }
}
