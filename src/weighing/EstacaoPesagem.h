#pragma once
// The core of a weighing station, without widgets: its state, its devices (scale link over a serial
// port or TCP, label reader, their framers and the weight-string reader), the opening steps that
// read the line, the production parameters and the workstation's peripherals, the carcass label
// reading, and the printer-port file. The hook station's screen is a thin layer over it; the
// smaller-cut station takes the same core with its own flags (AberturaEstacao).
//
// Device input arrives as signals on the screen thread: stringBalanca for every scale string,
// codigoLido for every reader code (the reader is held while a code is handled, so a packet that
// arrives meanwhile is dropped, as the reader's buffers are cleared afterwards).
#include "BackgroundSession.h"
#include "ConfirmacaoPesagem.h"
#include "DataAccess.h"
#include "EstadoEstacao.h"
#include "GravacaoPesagem.h"
#include "LeituraEtiquetaCarcaca.h"
#include "LeitorEtiquetas.h"
#include "LigacaoBalanca.h"
#include "LigacaoDispositivo.h"
#include "U_RotinaBalanca.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

// What a station takes from the launcher when it opens: the line, the production parameters and
// the scale item of the workstation.
struct AberturaEstacao {
    qint64 codigoEmpresa = 0;
    qint64 idLinhaProducao = 0;
    QVariant codigoAlmoxarifadoProducao;   // null when the line names none
    QVariant idEnderecoAlmoxarifado;       // null when the line names none
    QVariant diasLimiteDataAbate;          // null counts as 0
    int imprimeEtiqEstoqueQuartos = 0;
    double desmontarGancheiraAutomatic = 0;
    double limitePesoMinimoQuarteio = 0;
    QVariant tipoMovQuarteioEntrada;
    QString especieMovEntrada;
    QVariant tipoMovQuarteioSaida;
    QVariant layoutGancheira;
    int ativoGancheira = 0;
    bool desativaControlePC = false;       // the line switches piece control off
    qint64 idParametroBalancaItem = 0;
    // The smaller-cut station opens the scale's configured port without probing the others.
    bool detectaPortaBalanca = true;
    // The smaller-cut station: weighings of origin 'C' of the order chosen at the station, its own
    // address list and datasets, every piece printed.
    bool corteMenor = false;

    // From the launcher's datasets (their current rows; an empty dataset leaves the defaults).
    static AberturaEstacao De(Query& linha, Query& parametros, Query& parametroBalanca);
};

class EstacaoPesagem : public QObject {
    Q_OBJECT
public:
    explicit EstacaoPesagem(QObject* parent = nullptr);
    ~EstacaoPesagem() override;

    EstadoEstacao estado;
    LeituraEtiquetaCarcaca leitura{estado};
    TBalanca objBalanca;

    // --- devices, with the starting values of a station
    PortaSerial* ComPortBalanca;
    EnquadradorPacotes* ComDataPacketBalanca;
    ClienteTcp* ssClientBalanca;
    LeitorEtiquetas* leitorEtiquetas;
    PortaSerial* ComPortLeitor;
    EnquadradorPacotes* ComDataPacketLeitor;
    LigacaoLeitor* ligacaoLeitor;
    // The scale's link; null until AbreBalanca opened one.
    LigacaoBalanca* ligacaoBalanca() const { return ligacaoBalanca_.get(); }
    // The scale link's state text ("Parada" while there is none).
    QString descricaoEstadoBalanca() const;

    // --- datasets of the opening (on "Data_Base")
    Query* Q_Enderecamento;
    Query* Q_ParametroNumeroEtiqueta;
    // The hooks (pallets) of the day at this workstation, newest first, and their labels.
    Query* Q_Pallet;
    Query* Q_PesagemGancheira;
    // Piece traceability of the order item of the newest label, while piece control applies.
    Query* Q_Rastreabilidade;
    // The smaller-cut station's weighings of the line, day and order (its second copies).
    Query* Q_PesagemQuarteio;
    // The carcass of the label read; empty while no label is read.
    std::optional<DadosEtiqueta> Q_DadosEtiqueta;
    // The product accepted for the hook; empty while none is.
    std::optional<ConfirmacaoPesagem::Produto> Q_Produto;

    // --- weight capture
    // What the screen tells the capture about itself for one scale string.
    struct EntradaCaptura {
        double taraCaixa = 0;          // the tare box's value
        bool etiquetaNaCaixa = false;  // the label box holds text
        bool automatico = false;       // "Pesagem Automática" is checked
    };
    enum class Confirmacao { Mantem, Arma, Desarma };
    // What one scale string did: the weights to show, the confirmation's new state, whether the
    // automatic weighing presses the confirmation now, and the reversal message.
    struct ResultadoCaptura {
        bool processada = false;  // false while not weighing (Pesando off)
        double bruto = 0;
        double tara = 0;
        double peca = 0;
        bool estavel = false;
        Confirmacao confirmacao = Confirmacao::Mantem;
        bool confirmaAutomatico = false;
        bool modoEstorno = false;
    };
    // One scale string: the weight read, the piece weight over the hook's last gross weight (or over
    // the tare on an empty hook), reversal and new-hook modes, readiness for a new piece and arming.
    // A weight counts as stable only when the scale link trusts the reading (current, after the
    // last drop) and the string's own stability rule holds.
    ResultadoCaptura LeituraGenerica(const QString& vString, const EntradaCaptura& entrada);
    // The piece weight shown when the confirmation was last armed.
    double pesoArmado() const { return pesoArmado_; }
    bool armada() const { return armada_; }
    // What a confirmation may record: the stable piece weight now shown, while the confirmation is
    // armed and the scale link still trusts its reading; nothing otherwise.
    std::optional<double> PesoConfirmavel() const;
    // The confirmation disarmed from outside the capture (a recording, the label cleared).
    void Desarma() { armada_ = false; }


    // --- tare
    // The product's packaging tare with the trolley and hook tares of the parameters; the tare box's
    // new value, or the warning when the packaging gives a negative tare (nothing changed then).
    struct ResultadoTara {
        std::optional<double> caixa;
        std::optional<QString> aviso;  // a warning box
    };
    ResultadoTara CalculaTara(qint64 codigoProduto, double taraCarretilhaParametros, double taraGancheiraParametros);

    // --- recording
    // Runs inside the recording's transaction once the rows are written (the labels are handed to
    // the label generator here); an error it raises rolls the piece back. Unset: nothing is printed.
    std::function<void(const ResultadoGravacao&)> entregaEtiquetas;
    // Records the confirmed piece (estado.peso_peca) and takes the result into the state (only when
    // it was recorded): the pallet, the label number, the piece joined to the hook, disarmed.
    // The recording runs on the station's own database session, on a worker thread: while it runs
    // (a row it needs may be locked by another session for seconds) the screen thread goes on,
    // gravando() is true, reader codes are held until it ends and gravacaoDemorada() tells when it
    // takes long. Work pending on the station's connection is committed with the piece there.
    ResultadoGravacao Grava(const DadosGravacao& dados);
    bool gravando() const { return gravando_; }
    // Interrupts a recording that is waiting: it is rolled back, and Grava raises "Gravação
    // cancelada…" (a recording whose COMMIT was already answered stays recorded).
    void CancelaGravacao();
    // The station's own database session, on a worker thread: its recordings and the day's grids
    // read after a recording run there, in order, while the screen goes on.
    BackgroundSession& sessao();
    // A recording or a background read of the station has not ended yet.
    bool ocupada() const { return gravando_ || (sessao_ && sessao_->pending() > 0); }
    // How long a recording may wait before the station says it waits.
    static constexpr int kAvisoGravacaoLentaMs = 300;

    // The opening steps over the line and the parameters: what prints, the address list, the
    // workstation, the warehouse address, the line and server time, the minimum piece weight,
    // the movement types and the hook's label layout. A missing configuration gives its message
    // and the opening goes on; the messages come back in their order.
    QList<MensagemEstacao> Configura(const AberturaEstacao& abertura);
    // The workstation's peripheral parameters for the line's company and the launcher's scale
    // item, copied into the weight-string reader and the scale framer.
    void CarregaPerifericos();
    void ConfiguraBalanca();
    // Opens the scale link ("S" serial, "I" TCP; anything else opens nothing) and follows it.
    void AbreBalanca();
    // Opens the serial label reader ("S"; anything else opens nothing) and follows it.
    void AbreLeitor();
    // Stops following the reader and closes it (before a dialog that reads labels itself).
    void FechaLeitor();
    // Drops what the scale sent while the station was busy elsewhere (a workstation with its serial
    // scale port open), so a label's printing does not leave an old weight to be read.
    void LimpaBuffersBalanca();
    // Closes every device the opening opened.
    void FechaPortas();
    // Opens the label-number parameters of the line's company.
    void AbreParametroNumeroEtiqueta();
    // Reopens the day's hooks and labels for the movement date (the smaller-cut station: of the order
    // idTabelaPcp), keeping the hook that was current; then, at the hook station, piece control from
    // the newest label's order (utilizaControlePC) and, while it applies, that label's piece
    // traceability (a failure leaves Q_Rastreabilidade closed).
    void AtualizaGrid(const QDate& dataMovimento, qint64 idTabelaPcp = 0);
    // The same read on the station's own session, after a recording: the grids keep their rows
    // until the new ones arrive, then `pronto` runs on this thread with what failed, if anything
    // (not at all when a later read of the grids superseded this one).
    void AtualizaGridForaDaTela(const QDate& dataMovimento, qint64 idTabelaPcp, std::function<void(std::exception_ptr)> pronto);
    // The smaller-cut station: reopens Q_PesagemQuarteio; its first row is the newest weighing.
    void AtualizaPesagemQuarteio(const QDate& dataMovimento, qint64 idTabelaPcp);
    // The same read on the station's own session (see AtualizaGridForaDaTela).
    void AtualizaPesagemQuarteioForaDaTela(const QDate& dataMovimento, qint64 idTabelaPcp, std::function<void(std::exception_ptr)> pronto);
    // The smaller-cut station's piece control, from the accepted product's order (operation "P":
    // the destination of its sale order) and, while it applies, its traceability.
    void AtualizaControlePecas();

    bool leitorSerial() const { return estado.parametroPeriferico.TipoLeitor == QLatin1String("S"); }
    bool leitorTeclado() const { return estado.parametroPeriferico.TipoLeitor == QLatin1String("L"); }
    const AberturaEstacao& abertura() const { return abertura_; }

    // A typed label as the label box leaves it: with manual entry, a label shorter than 16 is
    // either a complete label of another configured length (completaOutroTipo) or padded with zeros.
    struct EtiquetaDigitada {
        QString etiqueta;
        bool completaOutroTipo = false;
    };
    EtiquetaDigitada PreparaEtiqueta(const QString& texto, bool manual);

    // The station's printer port, kept in its own settings file under the screen's section.
    static QString ArquivoPortaImpressora();
    static QString LePortaImpressora(const QString& secao, const QString& padrao);
    // False when the file cannot be written (the station ignores it).
    static bool GravaPortaImpressora(const QString& secao, const QString& porta);

    // How the station writes and reads numbers: decimal point "." and thousands separator ",",
    // whatever the rest of the host uses.
    static QLocale FormatoNumeros();
    static QString FormataNumero(double valor, int casas);

signals:
    void stringBalanca(const QString& texto);
    // A piece was recorded and committed.
    void pecaGravada(const ResultadoGravacao& resultado);
    void codigoLido(const QString& codigo);
    void estadoBalancaAlterado(LigacaoDispositivo::Estado estado);
    // The armed confirmation was dropped because the scale link stopped giving current readings.
    void confirmacaoDesarmada();
    // A recording has been waiting for the database longer than kAvisoGravacaoLentaMs.
    void gravacaoDemorada();

private:
    void aoPacoteBalanca(const QString& pacote);
    void aoEstadoBalanca(LigacaoDispositivo::Estado estado);
    // The hook's reference weight after a recorded piece: the piece joins the hook.
    void AdicionaPecaNaGancheira();
    // The smallest weight step the scale shows (one unit of its last decimal place).
    double resolucaoBalanca() const;

    ResultadoGravacao GravaNaSessaoPropria(const DadosGravacao& dados);
    void ParametrosGrid(const QDate& dataMovimento, qint64 idTabelaPcp);
    void ParametrosPesagemQuarteio(const QDate& dataMovimento, qint64 idTabelaPcp);
    // Piece control from the newest label's order and its traceability (hook station).
    void ControlePecasDaUltimaEtiqueta();
    void aoCodigoLido(const QString& codigo);

    AberturaEstacao abertura_;
    std::unique_ptr<LigacaoBalanca> ligacaoBalanca_;
    // The station's own session for recordings and background reads; opened by the first of them.
    std::unique_ptr<BackgroundSession> sessao_;
    bool gravando_ = false;
    bool gravacaoCancelada_ = false;
    // Reader codes that arrived while a piece was being recorded, handed on once it ended.
    QStringList codigosRetidos_;
    bool armada_ = false;
    double pesoArmado_ = 0;
};
