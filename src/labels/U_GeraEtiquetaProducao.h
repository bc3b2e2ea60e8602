#pragma once
// The production label generator. A screen fills a TEtiqueta and calls CriarEtq, which starts a
// TGeraEtiquetaTesteira worker thread and returns at once: the thread numbers the labels, marks
// second copies, prints (ImprimeEtiqueta: new-style ZPL layouts through U_EtiquetaZPL, old-style
// field layouts through a print file) and frees itself when done.
//
// Threads:
//   - each worker runs its statements on a connection of its own, opened inside the thread as a
//     copy of the request's connection ("data_base" when none is named);
//   - workers that print straight to a port run one at a time under one library-wide lock, each
//     holding it for all its labels; workers that print through the spooler run side by side;
//   - screen controls are touched and messages shown only on the screen thread, through queued
//     calls: a worker never waits for the screen, and the screen never waits for a printer;
//   - EncerraGeradoresEtiqueta (LibExit) stops the running workers after their current label and
//     waits for them, for a bounded time, so none outlives the library's code.
#include "DataAccess.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;

struct TLoteAbate {
    double idLoteAbate = 0;
    double quantidadePeca = 0;
};

// The value of a date-time the request always carries when its screen does not fill it: the day
// the plant's date-times count from, 30/12/1899 00:00.
inline const QDateTime kDataHoraVazia{QDate(1899, 12, 30), QTime(0, 0)};

// A label request, copied into the worker when it starts. Optional values ("Opt") are QVariants:
// invalid when empty; the production, printing and expiry dates are not optional and start at
// kDataHoraVazia. The screen objects are held weakly and used only on the screen thread.
struct TEtiqueta {
    QPointer<QProgressBar> BarraProgressao;
    QPointer<QStatusBar> BarraStatus;
    QPointer<Query> Q_Rastreabilidade, Q_Resumo, Q_BuscaPallet, Q_SaldoProducao;
    int iteracaoEtiquetas = 0;
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;
    int qtdEtiquetas = 0;
    bool validaQtdMinima = false;
    int qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    int qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false;
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    QVariant idLoteEntradaGerado;
    QString origemProcessoLinha;
    QString operacaoProcessoTela;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto;
    QString tipoPrateleira;
    QString portaImpressora;
    int qtdPC = 0;
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    QDateTime dataProducao = kDataHoraVazia;
    QDateTime dataImpressa = kDataHoraVazia;
    bool validarDataValidade = false;
    QDateTime dataValidade = kDataHoraVazia;
    QVariant dataAbate, dataCongelamento, sexo;
    int producao = 0;
    int reimpressao = 0;
    int reprocessamento = 0;
    int reclassificacao = 0;
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa;  // "ISENTO": the label carries no box number
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    QVariant idLocalProducao, tipoEmbalagem, idOrdemVenda, idTabelaPcp, idItemTabelaPcp, idLoteAnteriorRep;
    QString cracha;
    QVariant idCarcacaPesagem, idLoteEntrada;
    int banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;
    QString sqlFixaImpressao;
    QVariant codigoCliente, codigoProdutoSimilar, sequencialProdutoSimilar, idPallet, idGancheira;
    short atualizaLoteAbate = 0;
    QString nomeTerminal;
    QList<TLoteAbate> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    QPointer<QWidget> pnlConfirmaPesagem;
    QPointer<QTimer> TimerConfirmaPesagem;
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    QPointer<Query> Q_EtiquetaInterna, Q_ParametrosAdicionais;
    QString rastreabilidade;
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName;  // blank: "data_base"
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem, idRastreioOrigem;
    // Keyed value lists (key, value) the request's queries read: the lists belong to a database
    // session, so the worker writes them afresh on its own connection before it prints.
    QList<QPair<int, QVariant>> listasClausulaIn;
    // How the workstation's last-label panel names this printing (empty: a stock, second-copy or
    // pallet label, as the request says).
    QString descricaoEnvio;
};

// How a worker's messages reach the operator: text, font size, error sound. Called on the
// screen thread. The default shows them through the message service; the plug-in installs the
// weighing floor's message screen.
using CanalMensagemEtiqueta = std::function<void(const QString& texto, int tamanhoFonte, bool somErro)>;
void SetCanalMensagemEtiqueta(CanalMensagemEtiqueta canal);

// The lock that serialises the workers printing straight to a port, on a cache line of its own.
// A worker still waiting for it can give up (the library is being unloaded). Lockable, so it
// also serves std::unique_lock.
class alignas(64) TFixCriticalSection {
public:
    void lock() { entra([] { return false; }); }
    // Waits until the section is free (true, taken) or `desiste` says to give up (false); asks
    // `desiste` at least every 50 ms.
    bool entra(const std::function<bool()>& desiste);
    // Takes the section only when it is free.
    bool tentaEntrar();
    void unlock();

private:
    std::mutex m_;
    std::condition_variable livre_;
    bool ocupada_ = false;
};
TFixCriticalSection& SecaoCriticaEtiquetas();

class TGeraEtiquetaTesteira : public QThread {
    Q_OBJECT
public:
    // Starts a worker for the request and returns it; it frees itself when done (the caller keeps
    // at most a QPointer). Call from the screen thread.
    static TGeraEtiquetaTesteira* CriarEtq(const TEtiqueta& etiqueta);
    ~TGeraEtiquetaTesteira() override;

    // True once the worker has finished its work (on every path).
    bool processoTerminado() const { return FprocessoTerminado.load(); }

    // Worker state (read by tests after the end; owned by the worker while it runs).
    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    TLoteAbate loteAbate;

    // The printing of one label (main layout, or the secondary one when `secundaria`); true when
    // printed. Sets etiquetaImpressa. Runs on the worker, on the worker's own connection; a
    // missing layout ends the worker (SilentAbort, after its message).
    bool ImprimeEtiqueta(bool secundaria);

protected:
    void run() override;

private:
    explicit TGeraEtiquetaTesteira(const TEtiqueta& etiqueta);
    void produzEtiquetas();
    void marcaSegundaVia(int valor);
    void atualizaTela();
    void confirmaPesagem();
    // Shows mensagemSincronizada with tamanhoFonteMsg and disparaSomErro on the screen thread.
    void exibeMensagem(const QString& texto, int tamanhoFonte, bool somErro);
    void naTela(std::function<void()> acao);

    bool imprimeLayoutNovo(double chave);
    bool imprimeLayoutAntigo(double chave, Query& layout);
    void AtualizaRegistroAbate();

    QString conexao_;  // this worker's own connection
    std::atomic<bool> FprocessoTerminado{false};
};

// Box number of a new label of the line: the next value of ZELTA_PCP.SQ_NUMERO_CAIXA in the
// company's numbering mask ("00000000" when it has none), followed by the line's factory code in
// three digits when the company asks for it. Stores the factory code in `codigoFabricaCodBar`.
// Any error gives an empty number.
QString GeraNumeroCaixa(double idLinhaProducao, QString& codigoFabricaCodBar, const QString& conexao = kDataBase);

// A whole number in a number-format mask: each "0" a digit position padded with zeros, each "#"
// a digit position left out when the number has no digit there; other characters are copied.
// Digits beyond the mask's positions go before the first position.
QString FormataNumeroMascara(qint64 numero, const QString& mascara);

// Stops every running worker after its current label (a printer it waits for gives up at once)
// and waits for them, at most kEsperaEncerramentoMs; frees what the workers left for the screen
// thread. For LibExit. Call from the screen thread.
inline constexpr int kEsperaEncerramentoMs = 15000;
void EncerraGeradoresEtiqueta();
// The same with a limit of `esperaMs`; false when a worker was still running at the limit (it then
// keeps the library's code loaded, and frees itself when it ends).
bool EncerraGeradoresEtiquetaEm(int esperaMs);
// Workers running now.
int GeradoresEtiquetaAtivos();
