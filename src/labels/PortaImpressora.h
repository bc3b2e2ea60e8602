#pragma once
// Where a printed document goes. A printer port is named by text; four kinds of names:
//   - "GENERIC" (any case): a raw job on the print spooler (CUPS, when the library was built with it);
//   - "TSPRN": plain text printed on the system's current printer;
//   - "tcp://host:port": the raw bytes sent over TCP to a network printer (Zebra printers listen on 9100);
//   - "COMn", "LPTn": the workstation's ports (MapaPortas::CaminhoImpressora);
//   - anything else: a path written as a file or a device (/dev/usb/lp0, a shared printer, a file).
//
// Threads: a port object keeps no state shared with others and uses no widget, so label worker
// threads may create and use their own ports; each send opens, writes and closes.
#include "Errors.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A port's failure, with the step that failed, for callers whose messages tell the steps apart.
class ErroPorta : public AppError {
public:
    // Spooler steps: finding the printer, creating the job, writing it, scheduling it.
    enum class Etapa { Abertura, Escrita, Fechamento, Impressora, Trabalho, Transferencia, Escalonamento };
    ErroPorta(Etapa etapa, QString message, int codigo = 0, bool semResposta = false)
        : AppError(std::move(message)), etapa_(etapa), codigo_(codigo), semResposta_(semResposta) {}
    Etapa etapa() const { return etapa_; }
    // The system's or the spooler's error code, when there is one.
    int codigo() const { return codigo_; }
    // The printer took nothing within the port's time limit (it is there, but does not answer).
    bool semResposta() const { return semResposta_; }

private:
    Etapa etapa_;
    int codigo_;
    bool semResposta_;
};

class PortaImpressora {
public:
    enum class Tipo { Caminho, Rede, Spooler, TextoSimples };

    virtual ~PortaImpressora() = default;
    virtual Tipo tipo() const = 0;
    // The port's name as the operator knows it (for messages).
    virtual QString nome() const = 0;
    // Sends one document as it is; throws ErroPorta with the reason, in the operator's words, on failure.
    // The document and how its sending ended are told to the workstation's label monitor.
    void envia(const QByteArray& dados);

    static Tipo tipoDe(const QString& porta);
    // The port of that name ("GENERIC" is the spooler's printer named "Generic").
    static std::unique_ptr<PortaImpressora> abre(const QString& porta);

protected:
    // The sending itself, each kind of port its own.
    virtual void enviaDados(const QByteArray& dados) = 0;
};

// A file or a device, written and closed at each send. A device (or pipe) that takes nothing for
// `esperaMs` fails the send, naming the printer, as a network printer that does not answer: a
// stalled printer must not keep the label worker, and the print lock, for ever. The wait also
// ends when the calling thread is asked to stop (the library is being unloaded).
class PortaCaminho : public PortaImpressora {
public:
    static constexpr int kEsperaMs = 5000;
    explicit PortaCaminho(QString caminho, int esperaMs = kEsperaMs) : caminho_(std::move(caminho)), esperaMs_(esperaMs) {}
    Tipo tipo() const override { return Tipo::Caminho; }
    QString nome() const override { return caminho_; }
    void enviaDados(const QByteArray& dados) override;

private:
    QString caminho_;
    int esperaMs_;
};

// A network printer reached by raw TCP ("tcp://host:port").
class PortaRede : public PortaImpressora {
public:
    static constexpr int kEsperaConexaoMs = 5000;
    // Throws AppError when the name is not tcp://host:port.
    explicit PortaRede(const QString& url, int esperaMs = kEsperaConexaoMs);
    Tipo tipo() const override { return Tipo::Rede; }
    QString nome() const override { return url_; }
    const QString& host() const { return host_; }
    quint16 porta() const { return porta_; }
    void enviaDados(const QByteArray& dados) override;

private:
    QString url_;
    QString host_;
    quint16 porta_ = 0;
    int esperaMs_;
};

// A raw job on the print spooler, on the first printer whose name contains the given name (both
// upper-cased), or the default printer when none does or the name is empty.
class PortaSpooler : public PortaImpressora {
public:
    static const char* const kNomeDocumento;
    explicit PortaSpooler(QString impressora) : impressora_(std::move(impressora)) {}
    Tipo tipo() const override { return Tipo::Spooler; }
    QString nome() const override { return impressora_; }
    void enviaDados(const QByteArray& dados) override;
    // False when the library was built without a spooler client.
    static bool disponivel();

private:
    QString impressora_;
};

// Plain text on the system's current printer, through QPrinter; with a PDF file name, the text
// is printed into that file instead.
class PortaTextoSimples : public PortaImpressora {
public:
    explicit PortaTextoSimples(QString arquivoPdf = {}) : arquivoPdf_(std::move(arquivoPdf)) {}
    Tipo tipo() const override { return Tipo::TextoSimples; }
    QString nome() const override { return QStringLiteral("TSPRN"); }
    // The bytes are read as UTF-8 text.
    void enviaDados(const QByteArray& dados) override;

private:
    QString arquivoPdf_;
};
