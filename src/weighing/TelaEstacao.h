#pragma once
// What the weighing stations' screens build alike, over one station core (EstacaoPesagem): the tool
// bar, the address list, the product box and its lookup button, the piece-traceability box, the
// weight panel with its tare box, lamp and confirmation button, the new-hook button, the day's pallet
// and label grids, the message bar and the printer-port screen; and what both do with them (the
// messages, the lamp, the weights shown, the scale link's state, the label destination, closing).
// Each station's screen creates this base, places the widgets in its own layout and adds only its
// own elements and behaviour.
#include "C_Form5.h"
#include "EstacaoPesagem.h"
#include "EtiquetasEstacao.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;
class PainelUltimaEtiqueta;
class TDBGrid;
class TF_PesagemGancheiraImpressora;
class TF_PesagemGancheira;
class TNumEdit;

class TelaEstacao : public TF_Single_Form5 {
    Q_OBJECT
public:
    ~TelaEstacao() override;

    // The launcher owns the station and lends it its state and datasets.
    TF_PesagemGancheira* lancador;
    EstacaoPesagem* estacao;
    EstadoEstacao& estado() { return estacao->estado; }
    // A recording or what follows it (the grids read on the station's session, the operator's keys
    // held meanwhile) has not ended yet.
    bool ocupada() const { return entradaRetida_ || estacao->ocupada(); }
    // The keys pressed during a recording are held (see GravaPeca).
    bool entradaRetida_ = false;

    // --- tool bar
    QToolButton* btnAbrirPesagem;
    QToolButton* btnEstorno;
    QToolButton* btnEtiquetaPallet;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnSegundaViaGarrao;
    QToolButton* btnSegundaVia;
    QToolButton* btnImpressora;

    // --- address, product and traceability
    QComboBox* cbxEnderecamento;
    QLineEdit* edtProduto;
    QToolButton* btnProduto;
    QGroupBox* grpRastreabilidade;
    QLabel* lblPecasTotais;
    QLabel* lblProduzidas;
    QLabel* lblProduzidasGrupo;
    QLabel* lblRestante;
    QLabel* txtProduto;

    // --- weighing
    QCheckBox* chkPesagemAuto;
    QFrame* ShapePesagem;
    QLabel* lblPesoBruto;
    QLabel* lblTaraGancheira;
    QLabel* lblPesoPeca;
    QLabel* txtPesoBruto;
    QLabel* txtTara;
    QLabel* txtPesoLiquido;
    QLabel* lblPesagemDesativada;
    TNumEdit* edtTara;
    QPushButton* btnConfirma;
    QLabel* LedConfirma;
    QPushButton* btnGancheira;

    // --- grids and message bar
    TDBGrid* grdPallet;
    TDBGrid* grdPesagemGancheira;
    QFrame* pnlMensagem;
    QLabel* lblMensagem;
    QLabel* lblEstadoBalanca;

    // The last label sent, beside the screen's own area (none when the workstation turned it off).
    PainelUltimaEtiqueta* painelEtiqueta = nullptr;
    // "F12": the panel shown or hidden; the window widens or narrows by the panel, so the screen's
    // own area keeps its size and every control its place.
    void AlternaPainelEtiqueta();

    // The printer-port screen ("&Impressora") and its list, the port the station prints to.
    TF_PesagemGancheiraImpressora* F_PesagemGancheiraImpressora;
    QComboBox* cmbPortaImpressora;

    // --- what both stations do alike
    void AjustaSeparadores();
    void MostraAviso(const QString& texto, int tamanho);
    void MostraAvisoLinhas(int tamanhoPainel, int tamanhoTexto, const QString& texto);
    void MostraMensagem(const MensagemEstacao& mensagem);
    void SomOK();
    // The lamp beside the confirmation button.
    void setLamp(bool aceso);
    // The weighing is open: "F1" shows "Encerrar Pesagem" (kept apart from the caption, which is
    // translated).
    bool pesagemAberta() const { return pesagemAberta_; }
    // Every scale string: the station's number format, then LeituraGenerica (after the workstation's
    // TempoEspera, by a timer: the newest string waiting is the one read).
    void ProcessaStringBalanca(const QString& texto);
    // One scale string: the weights shown, the lamp and the confirmation armed or not, the automatic
    // confirmation. Ignored while a confirmation runs; a weighing stopped disarms.
    void LeituraGenerica(const QString& vString);
    // The checks of a confirmation, then the recording of the stable piece weight now shown (while the
    // confirmation is armed and the scale's reading current).
    virtual void btnConfirmaClick() = 0;
    // The label of a pallet; a missing or inactive layout is shown and nothing prints.
    void ImprimeEtiquetaPallet(double id_pallet);
    // The stock label of a lot handed to the label generator (p_setar2Via 1: a second copy of the
    // current row of EtiquetasDoDia(), for the reason p_idMotivo2Via). A missing or inactive layout
    // is shown and nothing prints.
    void Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma, const QVariant& p_id_lote_entrada);
    // The station's labels a second copy is positioned on (by id_lote_entrada) before printing.
    virtual Query* EtiquetasDoDia() = 0;

    // --- handlers each station has its own of
    virtual void btnAbrirPesagemClick() = 0;
    virtual void btnGancheiraClick() = 0;
    virtual void btnProdutoClick() = 0;
    // A code from the workstation's reader.
    virtual void ComDataPacketLeitorPacket(const QString& texto) = 0;

    // --- handlers both stations share
    void FormClose();
    void edtProdutoEnter();
    virtual void edtProdutoExit() = 0;
    // The product's tare with the trolley and hook tares into the tare box.
    void CalculaTara();
    void edtTaraExit();
    // "F9": the pallet-label dialog, with PalletDaEtiqueta() in its box (also while its button is
    // disabled).
    void btnEtiquetaPalletClick();
    // "F11": the second-copy dialog, with EtiquetaDaSegundaVia() in its box.
    void btnSegundaViaClick();
    // "F10": the shank-label second copy, for a user whose login is checked and who may print it.
    void btnSegundaViaGarraoClick();
    // "Ctrl+F3": the last stock label again (UltimaEtiquetaDaEstacao), for a user with a reversal right.
    void btnUltimaEtiquetaClick();
    // "Ctrl+F2": the reversal of a weighing, for a user with a reversal right.
    void btnEstornoClick();

protected:
    // secao: the screen's name, also its section of the printer-port file.
    TelaEstacao(TF_PesagemGancheira* lancador, const QString& secao, const QString& titulo);

    // The window's size for a screen area of that size (with the last-label panel beside it).
    void TamanhoDaTela(int largura, int altura);
    // The pallet and label grids, then the message bar, at the bottom of the screen's body.
    void AdicionaGradesEMensagem(QVBoxLayout* corpo);
    // What a scale string did, on the panel: the three weights, and the lamp and button armed or
    // disarmed.
    void MostraCaptura(const EstacaoPesagem::ResultadoCaptura& r);
    void Desarma();
    // The piece-traceability box, shown while piece control applies.
    void MostraRastreabilidade();
    // The labels grid restricted to the pallet chosen in the pallets grid.
    void MostraEtiquetasDoPallet();
    void MostraEstadoBalanca();
    // The printer port kept for this screen, in its list (FormShow); a blank one becomes the list's
    // first port unless the station keeps it blank.
    void LePortaImpressora();
    // Closes the devices and keeps the printer port (FormClose of both stations). A port that cannot
    // be kept is an error only where the station says so; the station is closed all the same.
    void FechaEstacao();
    void done(int resultado) override;
    void editavel(QLineEdit* edit, bool sim);
    // Where the station's labels go: the printer-port list, the terminal, the line's company.
    EtiquetasEstacao::DestinoEtiquetas DestinoDasEtiquetas();
    // The label layouts of the production parameters, read afresh.
    EtiquetasEstacao::ParametrosEtiquetas ParametrosDasEtiquetas();
    // --- what each station tells the shared handlers
    // The piece is named (the carcass label read, the product accepted): a stable rise arms it.
    virtual bool PecaIdentificada() const = 0;
    // After a scale string was shown outside reversal mode.
    virtual void MostraAguardandoCaptura() {}
    // The column of EtiquetasDoDia() holding the label number.
    virtual QString ColunaEtiqueta() const = 0;
    // The label offered by "F11" and the pallet offered by "F9".
    virtual QString EtiquetaDaSegundaVia() = 0;
    virtual QVariant PalletDaEtiqueta() = 0;
    // The station's last label printed again, or why not; limpaLeitura: the reading is to be cleared.
    virtual std::optional<MensagemEstacao> UltimaEtiquetaDaEstacao(bool* limpaLeitura) = 0;
    // The label reading cleared and the day's grids read again.
    virtual void LimpaLeituraEGrades() = 0;
    // The day's pallets and labels read again.
    virtual void AtualizaGradesDoDia() = 0;
    // After the reversal dialog an open weighing goes on only when this holds.
    virtual bool RetomaPesagemAposEstorno() const { return true; }
    // The keys of the tool bar and panel are the same at both stations; each handles the others
    // (F2, F3, F7, F9) itself.
    virtual void TeclaDaEstacao(int tecla, bool ctrl) = 0;
    // A box of the station's own left or entered (the product and tare boxes are handled here).
    virtual void SaidaDe(QObject* caixa) = 0;
    virtual void EntradaEm(QObject* caixa) { Q_UNUSED(caixa); }
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- opening
    // The station set up from the launcher's line and parameters, the address list filled and each
    // missing configuration told.
    void ConfiguraEstacao(const AberturaEstacao& abertura);
    // The panel as at opening: no message, the lamp off, the weighing closed and its controls locked.
    void PainelInicial();
    // The scale opened unless the workstation has no serial port for it (a TCP scale opens all the same).
    void AbreBalancaDoPosto();
    // "F1": the weighing opened or closed on the panel (the caller has cleared its entry box).
    void AlternaPesagem();

    // --- confirmation
    // A refusal of the confirmation: erro set, the weighing stopped.
    void Recusa();
    // The stable piece weight now shown while the scale link vouches for it; otherwise the
    // confirmation is disarmed, told, and nothing is returned.
    std::optional<double> PesoParaConfirmar();
    // The confirmation's checks each station makes alike, each told with its message:
    // the tare box (taken as the piece's tare),
    void ConfereTara();
    // the order (empty: none; ativa asked only for one), the box cleared when there is none,
    void ConfereOrdem(const QString& ordem, const std::function<bool()>& ativa, QLineEdit* caixaSemOrdem);
    // the line's factory code and the product box,
    void ConfereLinhaEProduto();
    // the address's warehouse (the carcass's owner's when idRegistroAbate is set), its lock, the weight.
    void ConfereAlmoxarifadoEPeso(double idRegistroAbate);
    // The piece recorded by the station core (EstacaoPesagem::Grava). While it is being recorded the
    // screen goes on drawing and reading the scale, and the operator's keys wait for its end (they
    // are handed to the focused control afterwards, clicks to their control, in their order); F1 and closing the window
    // cancel a recording that waits for the database, then close the weighing or the window.
    ResultadoGravacao GravaPeca(const DadosGravacao& dados);
    // The launcher's summary of the day read again on the station's own session.
    void AtualizaResumoDoLancador();
    // What a background read threw, shown as a handler's failure is; true when nothing failed.
    bool MostraFalha(std::exception_ptr falha);
    // The labels of a committed piece printed by imprime; a failure is shown and leaves it recorded.
    void ImprimeAposGravacao(const std::function<void()>& imprime);
    // The confirmation's checks of the entry and exit movement types, the label layout and the
    // address list, each refused with its message (the state takes what passed); the chamber of
    // the address chosen, 0 when none.
    double ConfereParametrosEEndereco();
    // The caption of "F1" for an open or a closed weighing, in its colour; the weighing open or closed.
    void MostraPesagemAberta(bool aberta, const QString& cor);

    static QFont fonte(const QWidget* w, int pontos, bool negrito);
    static QLabel* rotulo(const QString& texto, QWidget* pai, int pontos = 10, bool negrito = true);
    static void corDoBotao(QToolButton* botao, const QString& cor);

    const QString secao_;
    bool fechada_ = false;
    // "F1" opened the weighing and it has not been closed since (the station opens closed)
    bool pesagemAberta_ = false;
    // the smaller-cut station's printer port: a blank one kept stays blank, and a port that cannot be
    // kept at closing is told
    bool portaVaziaFicaVazia_ = false;
    bool avisaPortaNaoGravada_ = false;
    // A confirmation is running: a second one (a double F5, F5 during an automatic one) does nothing,
    // and scale strings arriving meanwhile (its messages are modal) do not move the weights.
    bool confirmando_ = false;
    // the tare box changed while a confirmation ran with the confirmation armed
    bool taraMudouNaConfirmacao_ = false;

private:
    void ColocaPainelEtiqueta();
    void MostraPainelEtiqueta(bool mostra);

    QTimer* tmEspera_ = nullptr;
    QString stringPendente_;
};
