#pragma once
// Commands for a simulator, one per line, from its standard input and, when asked, from a
// control socket on 127.0.0.1. Answers go to standard output and to the control clients.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

class ComandosSimulador : public QObject {
    Q_OBJECT
public:
    explicit ComandosSimulador(QObject* parent = nullptr);

    // Listens for control clients; false when the port cannot be taken.
    bool ouvirControle(quint16 porta);
    void responder(const QString& texto);

    // "\x02", "\r", "\n", "\t", "\\" in a text typed on the command line or a command.
    static QByteArray interpretarEscapes(const QString& texto);

signals:
    void comando(const QString& linha);

private:
    void separarLinhas(QByteArray& pendente, const QByteArray& chegou);

    QSocketNotifier* entrada_ = nullptr;
    QByteArray pendenteEntrada_;
    QTcpServer* servidor_ = nullptr;
    QList<QTcpSocket*> clientes_;
};
