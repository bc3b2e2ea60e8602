// The routines that open, probe, remember and close a screen's scale link and reader ports.
#include "Rotinas.h"

#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "MapaPortas.h"
#include "MessageService.h"
#include "Settings.h"
#include "SqlDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSignalBlocker>
#include <QThread>

#include <array>
#include <span>

namespace {

// Rates accepted for a scale. A record's rate is applied only on an exact match, so 12000 leaves
// the port's rate as it was; the list is searched from end to end, so its order does not matter.
constexpr std::array<qint32, 15> kBaudsBalanca{110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                               38400, 56000, 57600, 115200, 128000, 256000};
// Rates accepted for a reader, a shorter list than the scale's: 115200 passes for a scale but is
// ignored for a reader.
constexpr std::array<qint32, 6> kBaudsLeitor{2400, 4800, 9600, 14400, 19200, 38400};

// Ports the scale detection sweeps, after the port's own name.
constexpr int kPortasVarridas = 20;
// Together with the wait below this bounds the silence allowed on a probed port: 31 rounds of at
// most 4 ms, 124 ms. A full detection probes 21 ports, so it waits up to about 2.6 s plus the time
// to open them.
constexpr int kLeiturasTeste = 31;
constexpr int kEsperaLeituraTesteMs = 4;
constexpr qint64 kMaximoLeituraTeste = 1024;

void Adverte(const QString& texto)
{
    MessageService::show({Message::Kind::Warning, QCoreApplication::translate("Rotinas", ".:: Advertência ::."), texto, {}, 0, false});
}

void AdverteDispositivoDesconhecido()
{
    Adverte(QCoreApplication::translate("Rotinas", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

// Lets the scale and reader fields of the record go through one routine. Both callers fill it by
// position, so the member order must match their lists: swapping the two qint32 members would
// still compile.
struct ConfiguracaoSerial {
    QString porta;
    qint32 bitsSegundos;
    qint32 bitsDados;
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo controleFluxo;
};

// Applies the serial settings of the record; values outside the accepted ones leave the port's
// current setting.
void AplicaConfiguracaoSerial(PortaSerial& porta, const ConfiguracaoSerial& c, std::span<const qint32> baudsAceitos)
{
    porta.setPorta(c.porta);
    if (std::find(baudsAceitos.begin(), baudsAceitos.end(), c.bitsSegundos) != baudsAceitos.end())
        porta.setBaudRate(c.bitsSegundos);
    // The DataBits values equal the number of bits, which makes the cast valid once the range is
    // checked.
    if (c.bitsDados >= 5 && c.bitsDados <= 8)
        porta.setDataBits(QSerialPort::DataBits(c.bitsDados));
    // 1.0 and 1.5 are exact in binary, so comparing with == is reliable here. Every other value
    // selects two stop bits.
    if (c.bitsParada == 1.0)
        porta.setStopBits(QSerialPort::OneStop);
    else if (c.bitsParada == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    // With no default branch, a value outside the enumeration leaves the parity untouched; the
    // flow control below works the same way.
    switch (c.paridade) {
    case ppNenhum: porta.setParity(QSerialPort::NoParity); break;
    case ppPar: porta.setParity(QSerialPort::EvenParity); break;
    case ppImpar: porta.setParity(QSerialPort::OddParity); break;
    case ppMarca: porta.setParity(QSerialPort::MarkParity); break;
    case ppEspaco: porta.setParity(QSerialPort::SpaceParity); break;
    }
    switch (c.controleFluxo) {
    case cfNenhum: porta.setFlowControl(QSerialPort::NoFlowControl); break;
    case cfHardware: porta.setFlowControl(QSerialPort::HardwareControl); break;
    case cfSoftware: porta.setFlowControl(QSerialPort::SoftwareControl); break;
    }
}

// An unparametrised record leaves the port object untouched. All failures come back as false, but
// only a missing or busy port is shown to the operator here; when abrir fails, its reason stays in
// porta.erro().
bool AbrePortaSerialBalanca(PortaSerial& porta, const TParametrizacaoPeriferico& p)
{
    if (!p.Parametrizado)
        return false;
    AplicaConfiguracaoSerial(porta, {p.PortaComunicacao, p.BitsSegundos, p.BitsDados, p.BitsParada, p.Paridade, p.ControleFluxo},
                             kBaudsBalanca);
    if (p.PortaComunicacao.isEmpty())
        return false;
    try {
        if (!PortaSerialExiste(p.PortaComunicacao)) {
            Adverte(MensagemPortaInexistente(p.PortaComunicacao));
            return false;
        }
        if (!porta.abrir())
            return false;
        // Drops bytes queued before this point, so that reading starts with fresh data.
        porta.limparBuffers();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Drops the old connection, pauses the calling thread for 250 ms and starts a new one. The warning
// covers only what ativar refuses at once, such as an empty host; a connection refused later is
// reported by ligacaoPerdida.
void AbreClienteTcpBalanca(ClienteTcp& cliente, const TParametrizacaoPeriferico& p)
{
    cliente.desativar();
    QThread::msleep(250);
    cliente.setHost(p.balancaIP);
    cliente.setPorta(p.balancaIpPorta);
    if (!cliente.ativar())
        Adverte(QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
                    .arg(p.balancaIP, QString::number(p.balancaIpPorta), cliente.erro()));
}

}  // namespace

QString MensagemPortaInexistente(const QString& porta)
{
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

// The result ends in a separator, so callers append the file name directly: a temporary folder
// "/x/" gives "/x/MIRADOLE/". The folder is created on each call if it is not there yet.
QString PastaConfiguracaoPortas()
{
    QString pasta = Settings::instance().value(QStringLiteral("ports/folder"));
    if (pasta.isEmpty()) {
        const QString temporaria = PastaTemporaria();
        pasta = temporaria.isEmpty() ? QStringLiteral("/tmp/ZELTA/") : temporaria + QStringLiteral("MIRADOLE");
    }
    pasta = QDir::toNativeSeparators(pasta);
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    QDir().mkpath(pasta);
    return pasta;
}

// Tests that the mapped device is free, not just present. A port this program holds open is locked
// and counts as unavailable too, so callers close their own port before asking.
bool PortaSerialExiste(const QString& nomePorta)
{
    return MapaPortas::DispositivoLivre(MapaPortas::CaminhoDispositivo(nomePorta));
}

bool AbrePortaBalanca(TransporteDispositivo* ligacao, const TParametrizacaoPeriferico& parametros)
{
    PastaConfiguracaoPortas();
    // Must come before the existence test, which would otherwise find the port busy with our own
    // lock.
    FechaPorta(ligacao);
    if (auto* porta = qobject_cast<PortaSerial*>(ligacao))
        return AbrePortaSerialBalanca(*porta, parametros);
    if (auto* cliente = qobject_cast<ClienteTcp*>(ligacao)) {
        AbreClienteTcpBalanca(*cliente, parametros);
        // False does not mean failure for TCP: the connection has only been started.
        // VerificaConexaoBalanca or the client's signals tell how it went.
        return false;
    }
    AdverteDispositivoDesconhecido();
    return false;
}

// Gives a connection just started 600 ms (two rounds of 300) to fail. processEvents lets the
// socket report a refusal, which clears ativo(); true therefore means "not failed so far",
// possibly still connecting. Other pending events run here as well, so screen handlers may be
// entered during the call.
bool VerificaConexaoBalanca(ClienteTcp& cliente)
{
    for (int i = 0; i < 2; ++i) {
        QThread::msleep(300);
        QCoreApplication::processEvents();
    }
    if (cliente.ativo())
        return true;
    Adverte(MensagemPortaInexistente(cliente.descricao()));
    return false;
}

// Returns the first bytes heard, as Latin-1 so that each byte becomes one character, or an empty
// string. The port keeps the tested name and, if it opened, stays open: a detected scale is ready
// for use, and the next probe closes it first.
QString TestaPortaBalanca(PortaSerial& porta, const QString& nomePorta)
{
    porta.fechar();
    porta.setPorta(nomePorta);
    if (!porta.abrir())
        return {};
    // The screen's framer is bound to this port; while probing, the bytes are the probe's, so it
    // is not told that they arrived (it would read them first and leave the probe nothing).
    const QSignalBlocker semEnquadrador(porta);
    for (int i = 0; i < kLeiturasTeste; ++i) {
        porta.aguardarDados(kEsperaLeituraTesteMs);
        const QByteArray lido = porta.lerDisponivel(kMaximoLeituraTeste);
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
    }
    return {};
}

void DetectaPortaBalanca(const TParametrizacaoPeriferico& parametros, PortaSerial& porta)
{
    if (parametros.detectar_porta_serial != 1)
        return;
    QString resposta = TestaPortaBalanca(porta, porta.porta());
    QString encontrada;
    // Runs only while nothing has answered. If the port's own name is silent and COM5 speaks, the
    // loop ends after n = 5 with encontrada "COM5"; if the own name answers, encontrada stays
    // empty and nothing is saved.
    for (int n = 1; resposta.isEmpty() && n <= kPortasVarridas; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        resposta = TestaPortaBalanca(porta, nome);
        if (!resposta.isEmpty())
            encontrada = nome;
    }
    if (resposta.isEmpty()) {
        Adverte(QCoreApplication::translate("Rotinas", "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!"));
        return;
    }
    // The sweep can land on the name already in the record, when the port object was set to
    // another one; no write is needed then.
    if (!encontrada.isEmpty() && encontrada != parametros.PortaComunicacao)
        GravaPortaSerialBalanca(parametros, encontrada);
}

void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& parametros, const QString& nomePorta)
{
    // A blank name is ignored, so this call cannot erase the stored port.
    if (nomePorta.trimmed().isEmpty())
        return;
    Query q(QStringLiteral("data_base"));
    q.setSql(SqlDialect::call(QStringLiteral("pkg_parametro_balanca_item.setar_porta_serial_balanca"),
                              {QStringLiteral("CAST(:p_id_parametro_balanca_item AS NUMERIC)"), QStringLiteral(":p_porta")}));
    // Bound as a floating-point value; the CAST in the call turns it into the NUMERIC argument.
    q.paramByName(QStringLiteral("p_id_parametro_balanca_item")).setAsFloat(parametros.id_parametro_balanca_item);
    q.paramByName(QStringLiteral("p_porta")).setAsString(nomePorta);
    q.execSql();
}

bool AbrePortaLeitor(TransporteDispositivo* dispositivo, EnquadradorPacotes& enquadrador, const TParametrizacaoPeriferico& p)
{
    PastaConfiguracaoPortas();
    // Closing an open port also saves its settings to the file that the unparametrised branch
    // reads below, so they survive the reopening. It releases the lock as well, without which
    // PortaSerialExiste would report the port as busy.
    FechaPorta(dispositivo);
    auto* porta = qobject_cast<PortaSerial*>(dispositivo);
    if (!porta) {
        AdverteDispositivoDesconhecido();
        return false;
    }
    if (p.Parametrizado) {
        AplicaConfiguracaoSerial(*porta, {p.PortaComunicacaoLeitor, p.BitsSegundosLeitor, p.BitsDadosLeitor, p.BitsParadaLeitor,
                                          p.ParidadeLeitor, p.ControleFluxoLeitor},
                                 kBaudsLeitor);
    } else {
        QSettings ini(PastaConfiguracaoPortas() + kArquivoConfiguracaoPortas, QSettings::IniFormat);
        porta->carregarConfiguracao(ini);
    }
    // The framer is bound even when the port is missing, so a reader that turns up later and is
    // opened by the reader's link delivers its labels.
    enquadrador.vincular(porta);
    // The delimiters come from the record even when the port settings came from the file.
    enquadrador.setStringInicio(p.StringInicioLeitor);
    enquadrador.setStringFim(p.StringFimLeitor);
    // the port about to be opened is the one tested, whether it came from the record or the file
    if (!PortaSerialExiste(porta->porta())) {
        Adverte(MensagemPortaInexistente(porta->porta()));
        return false;
    }
    try {
        if (!porta->abrir())
            return false;
        porta->limparBuffers();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Anything but a serial port, null included, is ignored. A blank pasta selects the default folder.
void GravaConfiguracaoPorta(TransporteDispositivo* dispositivo, const QString& pasta, const QString& arquivo)
{
    auto* porta = qobject_cast<PortaSerial*>(dispositivo);
    if (!porta)
        return;
    try {
        QString destino = pasta.trimmed().isEmpty() ? PastaConfiguracaoPortas() : pasta;
        if (!destino.endsWith(QLatin1Char('/')) && !destino.endsWith(QDir::separator()))
            destino += QDir::separator();
        QSettings ini(destino + arquivo, QSettings::IniFormat);
        porta->gravarConfiguracao(ini);
        // Writes the file now instead of when ini is destroyed.
        ini.sync();
    } catch (const std::exception&) {
        // the settings are a convenience for the next start; closing goes on without them
    }
}

// Accepts null and links already closed, doing nothing; a closed port does not overwrite the saved
// settings. The buffers are cleared before closing because limparBuffers acts only on an open
// port.
void FechaPorta(TransporteDispositivo* dispositivo)
{
    if (auto* porta = qobject_cast<PortaSerial*>(dispositivo)) {
        if (!porta->ativo())
            return;
        GravaConfiguracaoPorta(porta, QString(), kArquivoConfiguracaoPortas);
        porta->limparBuffers();
        porta->fechar();
    } else if (auto* cliente = qobject_cast<ClienteTcp*>(dispositivo)) {
        if (cliente->ativo())
            cliente->desativar();
    }
}
