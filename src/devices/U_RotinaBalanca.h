#pragma once
// TBalanca: reads the weight strings a scale sends, one at a time. It cuts the weight out of the
// string, decides whether it is stable (by a stability character or by repeated equal readings),
// and never raises. A weight is stable only when it was read from the current string and the
// stability rule holds for it: a string that cannot be read leaves the last weight shown, never
// as stable, and breaks any run of equal readings.
//
// Each weighing station owns one, sets the writable properties from its peripheral parameters
// and, for every string its scale link delivers, calls processarString and reads Peso() and
// PesoEstavel().
#include <QDateTime>
#include <QString>
#include <QVariant>

class TBalanca {
public:
    TBalanca() = default;

    // --- configuration (writable properties); positions are 1-based
    qint16 PosicaoCaracterEstabilizacao = 0;
    QString CaracterPesoEstavel;
    qint16 PosicaoInicioPeso = 0;
    qint16 TamanhoPeso = 0;
    qint16 CasasDecimaisPeso = 0;
    // 1: stable by the stability character; 0: by repeated equal readings; other: never stable.
    qint16 UtilizaEstabilizacaoBalanca = 0;
    qint16 QuantidadeVerificacoesPeso = 0;
    bool StringProcessada = false;
    // Every accepted positional reading counts as stable.
    bool UtilizaProtocoloPrt1 = false;
    // 2: bracketed strings ("[12.345]", "[U12.345]" unstable); other values: positional strings.
    qint16 ProtocoloCapturaPeso = 0;
    // Character code that starts a reading in raw serial text (geraStringLeitura).
    qint32 CaracterInicioString = 0;
    // Kept for the caller; not used here.
    QDateTime UltimaLeituraBalanca;
    // Expected length of every string (0: any); also the reading length of geraStringLeitura (0: 25).
    qint16 TamanhoBuffer = 0;
    // 1: the scale numbers its weighings (sequence mode).
    qint16 FormaEnvioPeso = 0;
    qint16 PosicaoInicioIndicadorPesagem = 0;
    // Worked out from each string in sequence mode.
    qint16 TamanhoIndicadorPesagem = 0;

    // --- outcome of the last string
    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }

    // Interprets one scale string; afterwards Peso, PesoEstavel and StringProcessada hold the outcome.
    void processarString(const QVariant& stringBalanca) noexcept;
    // Appends raw serial text and returns the next complete reading, or the empty text.
    QString geraStringLeitura(const QString& texto) noexcept;

private:
    void processar(const QString& s);
    void descartaLeitura();
    bool extrairPeso(const QString& s, double& peso) const;
    bool extrairPesoProtocolo2(const QString& s, double& peso, bool& estavel);
    double extrairSequenciaPesagem(const QString& s);
    QString caracterEstabilizacao(const QString& s) const;
    double fatorDecimais() const;

    double FPeso = 0;
    bool FPesoEstavel = false;
    double FPesoAnterior = 0;
    // An unreadable string came after the last reading: the next one starts its runs afresh.
    bool FLeituraInterrompida = false;
    double FPesoAnteriorChecagem = 0;
    QString FStringSerial;
    int QuantidadeVezesPesoVerificado = 0;
    int QuantidadeChecagemPeso = 0;
    double vSeqPesagemAnterior = 0;
};

// Helpers of the weight-string reader, also used by the benchmark and the tests.
namespace LeituraPeso {
// Text without carriage returns and line feeds.
QString SemQuebrasDeLinha(const QString& s);
// The count characters from the 1-based index (an index below 1 counts from the first character;
// fewer when the text ends first).
QString Copia(const QString& s, int indice, int quantidade);
// A number written with the decimal point "." (blanks at either end allowed, no thousands
// separator, an optional sign and exponent). False when the text is no such number.
bool ConverteNumero(QStringView texto, double& valor);
// The acceptability test of a weight field: ignoring blanks and one further ".", nothing but digits.
bool CampoNumericoAceitavel(const QString& campo);
}
