/*
 * Gathers bytes from standard input and from control sockets until a newline completes a command,
 * then emits it as comando. Both sources go through separarLinhas, each with its own buffer of
 * unfinished bytes, so a command split over several reads is joined and senders do not mix.
 * Replies take the opposite path: responder writes one line to standard output and to each
 * connected client.
 */
#include "ComandosSimulador.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <memory>
#include <unistd.h>

ComandosSimulador::ComandosSimulador(QObject* parent) : QObject(parent)
{
    entrada_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(entrada_, &QSocketNotifier::activated, this, [this] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // At end of input the descriptor stays readable, so an enabled notifier would keep firing.
        if (n <= 0) {
            // end of input: the simulator goes on with what it was told
            entrada_->setEnabled(false);
            return;
        }
        separarLinhas(pendenteEntrada_, QByteArray(buffer, int(n)));
    });
}

bool ComandosSimulador::ouvirControle(quint16 porta)
{
    servidor_ = new QTcpServer(this);
    if (!servidor_->listen(QHostAddress::LocalHost, porta))
        return false;
    connect(servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* cliente = servidor_->nextPendingConnection()) {
            clientes_ << cliente;
            // The lambda's shared pointer keeps this client's unfinished bytes alive between
            // reads.
            auto pendente = std::make_shared<QByteArray>();
            connect(cliente, &QTcpSocket::readyRead, this, [this, cliente, pendente] { separarLinhas(*pendente, cliente->readAll()); });
            connect(cliente, &QTcpSocket::disconnected, this, [this, cliente] {
                // Leaves the list before its deletion, so responder cannot write to a dead socket.
                clientes_.removeAll(cliente);
                cliente->deleteLater();
            });
        }
    });
    return true;
}

void ComandosSimulador::separarLinhas(QByteArray& pendente, const QByteArray& chegou)
{
    pendente += chegou;
    qsizetype fim;
    while ((fim = pendente.indexOf('\n')) >= 0) {
        // Decoded only once the line is whole, so a UTF-8 character split between reads survives;
        // trimming also drops the '\r' of a CRLF ending.
        const QString linha = QString::fromUtf8(pendente.left(fim)).trimmed();
        pendente.remove(0, fim + 1);
        if (!linha.isEmpty())
            emit comando(linha);
    }
}

void ComandosSimulador::responder(const QString& texto)
{
    const QByteArray linha = texto.toUtf8() + '\n';
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fflush(stdout);
    for (QTcpSocket* cliente : std::as_const(clientes_))
        cliente->write(linha);
}

QByteArray ComandosSimulador::interpretarEscapes(const QString& texto)
{
    const QByteArray bruto = texto.toLatin1();
    QByteArray r;
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        const char c = bruto.at(i);
        if (c != '\\' || i + 1 >= bruto.size()) {
            r += c;
            continue;
        }
        const char e = bruto.at(++i);
        switch (e) {
        case 'r': r += '\r'; break;
        case 'n': r += '\n'; break;
        case 't': r += '\t'; break;
        case 'x': {
            bool ok = false;
            // For "\x02" the two digits give byte 2 and are skipped; when they are not
            // hexadecimal, "\x" stays as typed.
            const int codigo = bruto.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                r += char(codigo);
                i += 2;
            } else {
                r += "\\x";
            }
            break;
        }
        default: r += e; break;
        }
    }
    return r;
}
