#include "TransporteDispositivo.h"

#include "MapaPortas.h"

#include <QSettings>

namespace {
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
    connect(&serial_, &QSerialPort::readyRead, this, &TransporteDispositivo::dadosDisponiveis);
    connect(&serial_, &QSerialPort::errorOccurred, this, &PortaSerial::aoErro);
}

PortaSerial::~PortaSerial() { serial_.close(); }

bool PortaSerial::configurar()
{
    return serial_.setBaudRate(baudRate_) && serial_.setDataBits(dataBits_) && serial_.setStopBits(stopBits_)
        && serial_.setParity(parity_) && serial_.setFlowControl(flowControl_);
}

bool PortaSerial::abrir()
{
    erro_.clear();
    if (serial_.isOpen())
        serial_.close();
    serial_.setPortName(MapaPortas::CaminhoDispositivo(porta_));
    if (!configurar() || !serial_.open(QIODevice::ReadWrite)) {
        erro_ = serial_.errorString();
        serial_.close();
        return false;
    }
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
    if (!MapaPortas::DispositivoLivre(MapaPortas::CaminhoDispositivo(porta_)))
        return false;
    if (!abrir())
        return false;
    limparBuffers();
    return true;
}

QByteArray PortaSerial::lerDisponivel(qint64 maximo) { return serial_.isOpen() ? serial_.read(maximo) : QByteArray(); }

bool PortaSerial::aguardarDados(int ms) { return serial_.isOpen() && serial_.waitForReadyRead(ms); }

qint64 PortaSerial::escrever(const QByteArray& dados) { return serial_.isOpen() ? serial_.write(dados) : -1; }

bool PortaSerial::perdido() const { return serial_.isOpen() && MapaPortas::DispositivoPerdido(int(serial_.handle())); }

void PortaSerial::aoErro(QSerialPort::SerialPortError erro)
{
    // the device went away (unplugged, hung up): the port is of no more use until reopened
    if (erro != QSerialPort::ResourceError || !serial_.isOpen())
        return;
    const QString motivo = serial_.errorString();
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

void PortaSerial::carregarConfiguracao(QSettings& ini)
{
    ini.beginGroup(secao_);
    auto texto = [&ini](const char* chave) { return ini.value(QLatin1String(chave)).toString().trimmed(); };
    if (const QString v = texto("Port"); !v.isEmpty())
        porta_ = v;
    bool ok = false;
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
    connect(&socket_, &QTcpSocket::errorOccurred, this, &ClienteTcp::aoFalhar);
    connect(&socket_, &QTcpSocket::disconnected, this, &ClienteTcp::aoFalhar);
}

void ClienteTcp::ativar()
{
    socket_.abort();
    ativo_ = true;
    socket_.connectToHost(host_, quint16(porta_));
}

void ClienteTcp::desativar()
{
    ativo_ = false;
    socket_.abort();
}

bool ClienteTcp::reabrir()
{
    ativar();
    return true;
}

void ClienteTcp::aoFalhar()
{
    if (!ativo_)
        return;
    ativo_ = false;
    const QString motivo = socket_.errorString();
    socket_.abort();
    emit ligacaoPerdida(motivo);
}
