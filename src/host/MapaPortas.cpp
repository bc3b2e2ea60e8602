/*
 * Turns workstation port names into device paths and probes the devices behind them. For logical
 * names the mapping file is asked before a /dev name is computed. DispositivoLivre opens and
 * closes its own descriptor, so its answer is only a snapshot: whoever then opens the port still
 * has to take TravaDispositivo on that descriptor.
 */
#include "MapaPortas.h"

#include "Settings.h"

#include <QRegularExpression>
#include <QSettings>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace MapaPortas {

namespace {
QString CaminhoMapeado(const QString& nomePorta)
{
    const QString arquivo = Settings::instance().value(QStringLiteral("ports/map_file"));
    if (arquivo.isEmpty())
        return {};
    QSettings mapa(arquivo, QSettings::IniFormat);
    mapa.beginGroup(QStringLiteral("portas"));
    for (const QString& chave : mapa.childKeys()) {
        if (chave.compare(nomePorta, Qt::CaseInsensitive) == 0)
            return mapa.value(chave).toString().trimmed();
    }
    return {};
}
}  // namespace

QString CaminhoDispositivo(const QString& nomePorta)
{
    const QString nome = nomePorta.trimmed();
    if (nome.startsWith(QLatin1Char('/')))
        return nome;
    const QString mapeado = CaminhoMapeado(nome);
    if (!mapeado.isEmpty())
        return mapeado;
    // COM1 to COM999, in either case; COM3 gives /dev/ttyS2. COM0 or COM03 does not match and ends
    // as a plain name under /dev.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(nome);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return QStringLiteral("/dev/") + nome;
}

QString CaminhoImpressora(const QString& nomePorta)
{
    static const QRegularExpression porta(QStringLiteral("^\\s*(COM|LPT)([1-9][0-9]{0,2})\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = porta.match(nomePorta);
    if (!m.hasMatch())
        return nomePorta;
    // An LPT port is passed on only when it is mapped; unmapped, CaminhoDispositivo would turn
    // LPT1 into /dev/LPT1 instead of /dev/lp0.
    const QString nome = m.captured(1).toUpper() + m.captured(2);
    if (nome.startsWith(QLatin1String("COM")) || !CaminhoMapeado(nome).isEmpty())
        return CaminhoDispositivo(nome);
    return QStringLiteral("/dev/lp%1").arg(m.captured(2).toInt() - 1);
}

bool TravaDispositivo(int descritor) { return ::flock(descritor, LOCK_EX | LOCK_NB) == 0; }

bool DispositivoLivre(const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool livre = ::isatty(fd) == 1;
#ifdef TIOCGEXCL
    int exclusivo = 0;
    // a program holding the port in exclusive mode (as serial libraries do) keeps it
    if (livre && ::ioctl(fd, TIOCGEXCL, &exclusivo) == 0 && exclusivo != 0)
        livre = false;
#endif
    if (livre)
        livre = TravaDispositivo(fd);
    ::close(fd);  // also drops the lock just taken
    return livre;
}

bool DispositivoPerdido(int descritor)
{
    if (descritor < 0)
        return true;
    // POLLHUP, POLLERR and POLLNVAL are reported whether requested or not. The zero timeout
    // returns at once, and a failed poll is not taken as a lost device.
    pollfd p{descritor, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace MapaPortas
