/*
 * Carries bytes between the station and a device over a serial port or a TCP socket, behind one
 * interface. Both classes keep their settings in fields that take effect at the next opening, and
 * both announce a broken link with ligacaoPerdida after closing it, so a listener can call
 * reabrir. On the serial side, abrir decides whether the parity bit must be emulated, and
 * paridadeEmulada_ then tells lerDisponivel and escrever whether to convert each byte. On the TCP
 * side, ativo_ separates a failure worth reporting from a disconnection the program asked for.
 */
#include "TransporteDispositivo.h"

#include "MapaPortas.h"

#include <QHostInfo>
#include <QSettings>

#include <bit>

#include <termios.h>

namespace {
// These words are both written to the settings file and compared when it is loaded, so changing
// one makes files saved earlier stop matching.
QString TextoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::EvenParity: return QStringLiteral("Even");
    case QSerialPort::OddParity: return QStringLiteral("Odd");
    case QSerialPort::MarkParity: return QStringLiteral("Mark");
    case QSerialPort::SpaceParity: return QStringLiteral("Space");
    default: return QStringLiteral("None");
    }
}

QString TextoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl: return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl: return QStringLiteral("Software");
    default: return QStringLiteral("None");
    }
}

// The terminal really took seven data bits with parity: pseudo-terminals accept the request and
// quietly stay at eight bits without parity.
bool TerminalComSeteBitsEParidade(int descritor)
{
    termios t{};
    // A descriptor that cannot be queried counts as not having taken the settings.
    return ::tcgetattr(descritor, &t) == 0 && (t.c_cflag & CSIZE) == CS7 && (t.c_cflag & PARENB) != 0;
}

// Text is used because the enumeration's numbers are not the bit counts: OneAndHalfStop is 3.
QString TextoParada(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneAndHalfStop: return QStringLiteral("1.5");
    case QSerialPort::TwoStop: return QStringLiteral("2");
    default: return QStringLiteral("1");
    }
}
}  // namespace

// ---------------------------------------------------------------- PortaSerial

PortaSerial::PortaSerial(const QString& secao, const QString& portaPadrao, qint32 baudPadrao, QObject* parent)
    : TransporteDispositivo(parent), secao_(secao), porta_(portaPadrao), baudRate_(baudPadrao)
{
    // Forwarded signal to signal, so blocking this object's signals silences dadosDisponiveis
    // while the port itself goes on receiving.
    connect(&serial_, &QSerialPort::readyRead, this, &TransporteDispositivo::dadosDisponiveis);
    connect(&serial_, &QSerialPort::errorOccurred, this, &PortaSerial::aoErro);
}

PortaSerial::~PortaSerial() { serial_.close(); }

// Called by abrir while the port is closed: the values are stored and reach the device on opening.
// The first one refused stops the chain.
bool PortaSerial::configurar()
{
    return serial_.setBaudRate(baudRate_) && serial_.setDataBits(dataBits_) && serial_.setStopBits(stopBits_)
        && serial_.setParity(parity_) && serial_.setFlowControl(flowControl_);
}

// Only this frame has the length of 8N1: 1 start + 7 data + 1 parity + 1 stop = 10 bits. 7E2 has
// 11, so it cannot be carried that way.
bool PortaSerial::podeEmularParidade() const
{
    return dataBits_ == QSerialPort::Data7 && parity_ != QSerialPort::NoParity && stopBits_ == QSerialPort::OneStop;
}

bool PortaSerial::abrir()
{
    erro_.clear();
    // Forgets the emulation of the previous opening; otherwise a port now set to 8N1 would still
    // have its eighth bit altered.
    paridadeEmulada_ = QSerialPort::NoParity;
    if (serial_.isOpen())
        serial_.close();
    serial_.setPortName(MapaPortas::CaminhoDispositivo(porta_));
    bool aberta = configurar() && serial_.open(QIODevice::ReadWrite);
    // After a successful opening this asks whether the terminal really kept 7 bits with parity.
    // After a failed one it asks whether other settings could help, which they cannot for a
    // missing device or denied access. For a plain 8N1 port it is true as well, so it means
    // something only together with podeEmularParidade.
    const bool recusada = aberta ? !TerminalComSeteBitsEParidade(int(serial_.handle()))
                                 : serial_.error() != QSerialPort::DeviceNotFoundError && serial_.error() != QSerialPort::PermissionError;
    if (podeEmularParidade() && recusada) {
        serial_.close();
        // Only the QSerialPort is switched to 8N1. dataBits_ and parity_ keep the requested
        // values, so the next opening tries the real frame first and the saved settings stay as
        // configured.
        aberta = serial_.setDataBits(QSerialPort::Data8) && serial_.setParity(QSerialPort::NoParity)
            && serial_.open(QIODevice::ReadWrite);
        if (aberta)
            paridadeEmulada_ = parity_;
    }
    if (!aberta) {
        // Read before closing, which does not preserve the error text.
        erro_ = serial_.errorString();
        serial_.close();
        return false;
    }
    // The lock needs the handle, so it can be taken only after opening. If another program holds
    // it, the port is closed again.
    if (!MapaPortas::TravaDispositivo(int(serial_.handle()))) {
        erro_ = tr("A porta %1 está em uso por outro programa.").arg(porta_);
        serial_.close();
        return false;
    }
    return true;
}

void PortaSerial::limparBuffers()
{
    if (serial_.isOpen())
        serial_.clear(QSerialPort::AllDirections);
}

void PortaSerial::fechar() { serial_.close(); }

bool PortaSerial::reabrir()
{
    // A missing or busy device ends the retry here, before abrir touches the port or erro_. Our
    // own open port would count as busy, so the link must already be closed, as aoErro leaves it.
    if (!MapaPortas::DispositivoLivre(MapaPortas::CaminhoDispositivo(porta_)))
        return false;
    if (!abrir())
        return false;
    limparBuffers();
    return true;
}

QByteArray PortaSerial::lerDisponivel(qint64 maximo)
{
    if (!serial_.isOpen())
        return {};
    QByteArray lido = serial_.read(maximo);
    // Strips the emulated parity without checking it: 0xB1 becomes 0x31, the character "1".
    if (paridadeNoOitavoBit()) {
        for (char& c : lido)
            c = char(c & 0x7F);
    }
    return lido;
}

bool PortaSerial::aguardarDados(int ms) { return serial_.isOpen() && serial_.waitForReadyRead(ms); }

// Returns -1 on a closed port. With emulated parity each byte still maps to one byte, so the count
// returned matches the caller's data.
qint64 PortaSerial::escrever(const QByteArray& dados)
{
    if (!serial_.isOpen())
        return -1;
    if (!paridadeNoOitavoBit())
        return serial_.write(dados);
    QByteArray comParidade = dados;
    for (char& c : comParidade) {
        const unsigned sete = unsigned(c) & 0x7Fu;
        // Example: "1" is 0x31, with three one bits. Even parity sets the eighth bit and sends
        // 0xB1; odd parity leaves 0x31.
        const bool umsImpares = std::popcount(sete) % 2 != 0;
        bool bit = false;
        switch (paridadeEmulada_) {
        case QSerialPort::EvenParity: bit = umsImpares; break;
        case QSerialPort::OddParity: bit = !umsImpares; break;
        case QSerialPort::MarkParity: bit = true; break;
        // Reached for space parity, whose bit is 0; the no-parity case has already returned above.
        default: bit = false; break;
        }
        c = char(sete | (bit ? 0x80u : 0u));
    }
    return serial_.write(comParidade);
}

bool PortaSerial::perdido() const { return serial_.isOpen() && MapaPortas::DispositivoPerdido(int(serial_.handle())); }

QString PortaSerial::motivoPerda() const
{
    // A serial link is only taken as lost when its device hung up or went away (aoErro, perdido);
    // the driver's own text for it is empty ("Unknown error") or a bare system error in English.
    return tr("o dispositivo %1 foi desconectado").arg(porta_);
}

void PortaSerial::aoErro(QSerialPort::SerialPortError erro)
{
    // The device went away (unplugged, hung up): the port is of no more use until reopened. A
    // hung-up terminal reads as empty and keeps waking the port, reported as a read error: it is
    // closed too, or it would spin reading nothing.
    if (erro == QSerialPort::NoError || !serial_.isOpen())
        return;
    // Other errors matter only if the device is gone. A wait that times out, as happens while
    // probing for a scale, is also an error to QSerialPort and must not close the port.
    if (erro != QSerialPort::ResourceError && !MapaPortas::DispositivoPerdido(int(serial_.handle())))
        return;
    const QString motivo = motivoPerda();
    // Closed before the signal, so that a listener can reopen the port from its handler.
    serial_.close();
    emit ligacaoPerdida(motivo);
}

void PortaSerial::gravarConfiguracao(QSettings& ini) const
{
    ini.beginGroup(secao_);
    ini.setValue(QStringLiteral("Port"), porta_);
    ini.setValue(QStringLiteral("BaudRate"), baudRate_);
    ini.setValue(QStringLiteral("DataBits"), int(dataBits_));
    ini.setValue(QStringLiteral("StopBits"), TextoParada(stopBits_));
    ini.setValue(QStringLiteral("Parity"), TextoParidade(parity_));
    ini.setValue(QStringLiteral("FlowControl"), TextoFluxo(flowControl_));
    ini.endGroup();
}

// Each key is checked on its own, so one bad or missing entry does not affect the rest. The new
// values do not reach a port that is already open.
void PortaSerial::carregarConfiguracao(QSettings& ini)
{
    ini.beginGroup(secao_);
    auto texto = [&ini](const char* chave) { return ini.value(QLatin1String(chave)).toString().trimmed(); };
    if (const QString v = texto("Port"); !v.isEmpty())
        porta_ = v;
    bool ok = false;
    // Missing or non-numeric text makes toInt report failure, and the current rate stays.
    if (const qint32 v = texto("BaudRate").toInt(&ok); ok && v > 0)
        baudRate_ = v;
    if (const int v = texto("DataBits").toInt(&ok); ok && v >= 5 && v <= 8)
        dataBits_ = QSerialPort::DataBits(v);
    const QString parada = texto("StopBits");
    if (parada == QLatin1String("1"))
        stopBits_ = QSerialPort::OneStop;
    else if (parada == QLatin1String("1.5"))
        stopBits_ = QSerialPort::OneAndHalfStop;
    else if (parada == QLatin1String("2"))
        stopBits_ = QSerialPort::TwoStop;
    const QString paridade = texto("Parity");
    // Compares with the words gravarConfiguracao writes, ignoring case: "even" selects EvenParity,
    // while unknown or empty text matches nothing and keeps the current parity.
    for (auto p : {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity, QSerialPort::MarkParity, QSerialPort::SpaceParity}) {
        if (paridade.compare(TextoParidade(p), Qt::CaseInsensitive) == 0)
            parity_ = p;
    }
    const QString fluxo = texto("FlowControl");
    for (auto f : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl}) {
        if (fluxo.compare(TextoFluxo(f), Qt::CaseInsensitive) == 0)
            flowControl_ = f;
    }
    ini.endGroup();
}

// ---------------------------------------------------------------- ClienteTcp

ClienteTcp::ClienteTcp(QObject* parent) : TransporteDispositivo(parent)
{
    connect(&socket_, &QTcpSocket::readyRead, this, &TransporteDispositivo::dadosDisponiveis);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        // a dead peer that never closes its side is found by the keep-alive probes
        socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        emit ligacaoEstabelecida();
    });
    // One broken connection can raise both signals. The first clears ativo_, so the second finds
    // nothing to do and the loss is announced once.
    connect(&socket_, &QTcpSocket::errorOccurred, this, &ClienteTcp::aoFalhar);
    connect(&socket_, &QTcpSocket::disconnected, this, &ClienteTcp::aoFalhar);
}

bool ClienteTcp::ativar() { return conectar(true); }

bool ClienteTcp::conectar(bool resolverAgora)
{
    socket_.abort();
    ativo_ = false;
    erro_.clear();
    if (host_.trimmed().isEmpty())
        erro_ = tr("O endereço da balança não foi informado.");
    else if (porta_ < 1 || porta_ > 65535)
        erro_ = tr("A porta TCP %1 é inválida.").arg(porta_);
    // porta_ is wider than a TCP port, so the range has to be checked before the cast below: 70000
    // would wrap to 4464.
    if (!erro_.isEmpty())
        return false;
    // fromName blocks until the resolver answers. Its addresses serve only as a check;
    // connectToHost is given the name again. Without this step an unknown name surfaces later,
    // through aoFalhar.
    if (resolverAgora) {
        // a name that does not resolve is told now, with the resolver's own words
        const QHostInfo info = QHostInfo::fromName(host_.trimmed());
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            erro_ = info.errorString();
            return false;
        }
    }
    // Set before connecting, because aoFalhar ignores failures while it is false.
    ativo_ = true;
    socket_.connectToHost(host_.trimmed(), quint16(porta_));
    return true;
}

void ClienteTcp::desativar()
{
    // Cleared first: abort can emit disconnected at once, and aoFalhar would take that for a lost
    // link.
    ativo_ = false;
    socket_.abort();
}

bool ClienteTcp::reabrir()
{
    // retries resolve the name in the background: a slow resolver must not freeze the screen
    return conectar(false);
}

QString ClienteTcp::motivoPerda() const
{
    const QString endereco = descricao();
    switch (socket_.error()) {
    case QAbstractSocket::ConnectionRefusedError: return tr("%1 recusou a conexão").arg(endereco);
    case QAbstractSocket::RemoteHostClosedError: return tr("%1 encerrou a conexão").arg(endereco);
    case QAbstractSocket::HostNotFoundError: return tr("o endereço %1 não foi encontrado").arg(host_);
    case QAbstractSocket::SocketTimeoutError: return tr("%1 não respondeu a tempo").arg(endereco);
    case QAbstractSocket::NetworkError: return tr("falha na rede ao falar com %1").arg(endereco);
    // The socket's value when no specific error was recorded, hence the neutral wording.
    case QAbstractSocket::UnknownSocketError: return tr("a conexão com %1 foi encerrada").arg(endereco);
    default: return tr("falha na conexão com %1").arg(endereco);
    }
}

void ClienteTcp::aoFalhar()
{
    if (!ativo_)
        return;
    // Cleared before abort for the same reason as in desativar. The reason is read while the
    // socket still holds its error, and the signal goes last, when the client is inactive and can
    // be reopened.
    ativo_ = false;
    const QString motivo = motivoPerda();
    socket_.abort();
    emit ligacaoPerdida(motivo);
}
