#pragma once
// A network label printer for tests: a TCP listener on 127.0.0.1 that keeps what each connection
// sent, one document per connection.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

class ImpressoraTeste {
public:
    ImpressoraTeste() { servidor_.listen(QHostAddress::LocalHost, 0); }
    QString porta() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(servidor_.serverPort()); }

    // Every document whose sender has finished, in the order the connections were made. The
    // senders may have finished before this is called (the system keeps connections and bytes),
    // and an event loop run meanwhile may have taken their connections already.
    QList<QByteArray> documentos(int esperados)
    {
        QList<QByteArray> recebidos;
        while (recebidos.size() < esperados && (servidor_.hasPendingConnections() || servidor_.waitForNewConnection(10000))) {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QByteArray dados;
                while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(10000))
                    dados += s->readAll();
                dados += s->readAll();
                recebidos << dados;
                delete s;
            }
        }
        return recebidos;
    }
    // Stops listening: later connections are refused, and those not yet read are dropped.
    void fecha() { servidor_.close(); }
    // Documents still waiting, without blocking.
    int pendentes()
    {
        int n = 0;
        while (servidor_.hasPendingConnections() || servidor_.waitForNewConnection(0)) {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                ++n;
                delete s;
            }
        }
        return n;
    }

private:
    QTcpServer servidor_;
};
