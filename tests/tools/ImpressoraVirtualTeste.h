#pragma once
// The virtual printer as the tests run it: the real executable as a child process on a free port
// of 127.0.0.1, fed through the system's own network printer port.
#include "PortaImpressora.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// The printer as a child process on a free port, with its documents in `pasta`.
class Impressora {
public:
    explicit Impressora(const QString& pasta) : pasta_(pasta)
    {
        processo_.start(QStringLiteral(IMPRESSORA_VIRTUAL), {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta});
        const QString linha = proximaLinha();
        static const QRegularExpression er(QStringLiteral("em 127\\.0\\.0\\.1:(\\d+),"));
        porta_ = quint16(er.match(linha).captured(1).toUInt());
    }
    ~Impressora()
    {
        processo_.terminate();
        if (!processo_.waitForFinished(10000))
            processo_.kill();
    }
    quint16 porta() const { return porta_; }
    QString url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(porta_); }

    // Sends a document through the network printer port and waits until the printer has kept it;
    // returns the start of its files' names ("<pasta>/000001"), empty when it did not.
    QString imprime(const QByteArray& documento)
    {
        PortaRede(url()).envia(documento);
        return proximoDocumento();
    }
    // The start of the files' names of the next document the printer reports as kept.
    QString proximoDocumento()
    {
        const QString linha = proximaLinha();
        static const QRegularExpression er(QStringLiteral("^documento (\\d{6}):"));
        const auto m = er.match(linha);
        return m.hasMatch() ? QDir(pasta_).filePath(m.captured(1)) : QString();
    }

    // What the printer received of the next documents it keeps (fewer when it stops reporting).
    QList<QByteArray> proximosDocumentos(int quantos)
    {
        QList<QByteArray> docs;
        for (int i = 0; i < quantos; ++i) {
            const QString nome = proximoDocumento();
            if (nome.isEmpty())
                break;
            QFile f(nome + QStringLiteral(".zpl"));
            docs << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return docs;
    }

private:
    QString proximaLinha()
    {
        while (!processo_.canReadLine() && processo_.state() != QProcess::NotRunning)
            processo_.waitForReadyRead(20000);
        return QString::fromUtf8(processo_.readLine()).trimmed();
    }

    QString pasta_;
    QProcess processo_;
    quint16 porta_ = 0;
};
