#include "PortaImpressora.h"

#include "MapaPortas.h"

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTcpSocket>
#include <QUrl>

#ifdef PESAGEM_COM_CUPS
#include <cups/cups.h>
#endif

PortaImpressora::Tipo PortaImpressora::tipoDe(const QString& porta)
{
    if (porta.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0)
        return Tipo::Spooler;
    if (porta == QLatin1String("TSPRN"))
        return Tipo::TextoSimples;
    if (porta.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return Tipo::Rede;
    return Tipo::Caminho;
}

std::unique_ptr<PortaImpressora> PortaImpressora::abre(const QString& porta)
{
    switch (tipoDe(porta)) {
    case Tipo::Spooler:
        return std::make_unique<PortaSpooler>(QStringLiteral("Generic"));
    case Tipo::TextoSimples:
        return std::make_unique<PortaTextoSimples>();
    case Tipo::Rede:
        return std::make_unique<PortaRede>(porta);
    case Tipo::Caminho:
        break;
    }
    return std::make_unique<PortaCaminho>(MapaPortas::CaminhoImpressora(porta));
}

// ---------------------------------------------------------------- file or device

void PortaCaminho::envia(const QByteArray& dados)
{
    QFile arquivo(caminho_);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErroPorta(ErroPorta::Etapa::Abertura,
                        QStringLiteral("Não foi possível abrir %1 para escrita: %2").arg(caminho_, arquivo.errorString()));
    if (arquivo.write(dados) != dados.size())
        throw ErroPorta(ErroPorta::Etapa::Escrita, QStringLiteral("Não foi possível escrever em %1: %2").arg(caminho_, arquivo.errorString()));
    arquivo.close();
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroPorta(ErroPorta::Etapa::Fechamento, QStringLiteral("Não foi possível escrever em %1: %2").arg(caminho_, arquivo.errorString()));
}

// ---------------------------------------------------------------- network printer

PortaRede::PortaRede(const QString& url, int esperaMs) : url_(url), esperaMs_(esperaMs)
{
    const QUrl endereco(url);
    const int porta = endereco.port();
    if (!endereco.isValid() || endereco.scheme().compare(QLatin1String("tcp"), Qt::CaseInsensitive) != 0
        || endereco.host().isEmpty() || porta <= 0 || !(endereco.path().isEmpty() || endereco.path() == QLatin1String("/")))
        throw AppError(QStringLiteral("Porta de impressora inválida: %1 (use tcp://endereço:porta).").arg(url));
    host_ = endereco.host();
    porta_ = quint16(porta);
}

void PortaRede::envia(const QByteArray& dados)
{
    // Blocking calls: the socket lives and dies in the calling thread and needs no event loop.
    QTcpSocket socket;
    socket.connectToHost(host_, porta_);
    if (!socket.waitForConnected(esperaMs_)) {
        const auto abertura = [](const QString& texto) { return ErroPorta(ErroPorta::Etapa::Abertura, texto); };
        switch (socket.error()) {
        case QAbstractSocket::SocketTimeoutError:
            throw abertura(QStringLiteral("A impressora %1 não respondeu em %2 segundos.")
                               .arg(url_, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(esperaMs_ / 1000.0)));
        case QAbstractSocket::ConnectionRefusedError:
            throw abertura(QStringLiteral("A impressora %1 recusou a conexão (está ligada e na porta certa?).").arg(url_));
        case QAbstractSocket::HostNotFoundError:
            throw abertura(QStringLiteral("A impressora %1 não foi encontrada na rede.").arg(url_));
        default:
            throw abertura(QStringLiteral("Não foi possível conectar à impressora %1: %2").arg(url_, socket.errorString()));
        }
    }
    socket.write(dados);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(esperaMs_))
            throw ErroPorta(ErroPorta::Etapa::Escrita,
                            QStringLiteral("A impressora %1 parou de receber o documento: %2").arg(url_, socket.errorString()));
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(esperaMs_);
}

// ---------------------------------------------------------------- spooler

const char* const PortaSpooler::kNomeDocumento = "Spooler Document Name";

#ifdef PESAGEM_COM_CUPS
bool PortaSpooler::disponivel() { return true; }

void PortaSpooler::envia(const QByteArray& dados)
{
    cups_dest_t* destinos = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const QString procurado = impressora_.toUpper();
    QByteArray escolhido;
    for (int i = 0; i < quantos && escolhido.isEmpty() && !procurado.isEmpty(); ++i) {
        if (QString::fromUtf8(destinos[i].name).toUpper().contains(procurado))
            escolhido = destinos[i].name;
    }
    if (escolhido.isEmpty()) {
        if (const cups_dest_t* padrao = cupsGetDest(nullptr, nullptr, quantos, destinos))
            escolhido = padrao->name;
    }
    cupsFreeDests(quantos, destinos);
    if (escolhido.isEmpty())
        throw ErroPorta(ErroPorta::Etapa::Impressora,
                        QStringLiteral("Nenhuma impressora do spooler atende por \"%1\": %2")
                            .arg(impressora_, QString::fromUtf8(cupsLastErrorString())),
                        int(cupsLastError()));

    const auto falha = [&](ErroPorta::Etapa etapa, const char* texto) {
        return ErroPorta(etapa,
                         QStringLiteral("O spooler recusou o documento para a impressora %1 (%2): %3")
                             .arg(QString::fromUtf8(escolhido), QLatin1String(texto), QString::fromUtf8(cupsLastErrorString())),
                         int(cupsLastError()));
    };
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, escolhido.constData(), kNomeDocumento, 0, nullptr);
    if (trabalho == 0)
        throw falha(ErroPorta::Etapa::Trabalho, "criação");
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, kNomeDocumento, CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        const ErroPorta erro = falha(ErroPorta::Etapa::Transferencia, "início");
        cupsCancelJob2(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, 0);
        throw erro;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        const ErroPorta erro = falha(ErroPorta::Etapa::Transferencia, "envio");
        cupsFinishDocument(CUPS_HTTP_DEFAULT, escolhido.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, escolhido.constData(), trabalho, 0);
        throw erro;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, escolhido.constData()) != IPP_STATUS_OK)
        throw falha(ErroPorta::Etapa::Escalonamento, "fim");
}
#else
bool PortaSpooler::disponivel() { return false; }

void PortaSpooler::envia(const QByteArray&)
{
    throw ErroPorta(ErroPorta::Etapa::Impressora,
                    QStringLiteral("Esta estação não tem spooler de impressão (biblioteca montada sem CUPS)."));
}
#endif

// ---------------------------------------------------------------- plain text

void PortaTextoSimples::envia(const QByteArray& dados)
{
    QPrinter impressora;
    if (!arquivoPdf_.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivoPdf_);
    } else if (!impressora.isValid() || impressora.printerName().isEmpty()) {
        throw ErroPorta(ErroPorta::Etapa::Abertura, QStringLiteral("Nenhuma impressora do sistema está disponível para imprimir texto."));
    }
    QPainter pintor;
    if (!pintor.begin(&impressora))
        throw ErroPorta(ErroPorta::Etapa::Abertura, QStringLiteral("Não foi possível imprimir na impressora %1.").arg(impressora.printerName()));
    pintor.drawText(pintor.viewport(), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(dados));
    pintor.end();
}
