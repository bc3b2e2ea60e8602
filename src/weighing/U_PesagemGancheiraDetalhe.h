#pragma once
// The hook-weighing station ("Detalhes da Pesagem Gancheira"): the operator reads the carcass
// label of each cut (reader or keyboard), names the product and confirms the weight rise on the
// hook's scale. The screen owns its widgets and is thin over the station core (EstacaoPesagem),
// which holds the state, the devices, the opening steps and the label checks.
#include "C_Form5.h"
#include "EstacaoPesagem.h"
#include "EtiquetasEstacao.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class TDBGrid;
class TF_PesagemGancheiraImpressora;
class TF_PesagemGancheira;
class TNumEdit;

class TF_PesagemGancheiraDetalhe : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The launcher owns the station and lends it its state and datasets.
    explicit TF_PesagemGancheiraDetalhe(TF_PesagemGancheira* lancador);
    ~TF_PesagemGancheiraDetalhe() override;

    TF_PesagemGancheira* lancador;
    EstacaoPesagem* estacao;
    EstadoEstacao& estado() { return estacao->estado; }

    // --- tool bar
    QToolButton* btnAbrirPesagem;
    QToolButton* btnEstorno;
    QToolButton* btnEtiquetaPallet;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnSegundaViaGarrao;
    QToolButton* btnSegundaVia;
    QToolButton* btnImpressora;

    // --- carcass label
    QGroupBox* grpEtiqueta;
    QCheckBox* chkManual;
    QLineEdit* edtManualID;
    QLabel* lblDescricaoEspecie;
    QLabel* lblBanda;
    QLabel* lblDescricaoTipo;
    QLabel* lblDataAbate;
    QLabel* lblLoteAbate;
    QLabel* lblSequenciaAbate;
    QLabel* lblProdutoEstoque;
    QGroupBox* grpPallet;
    QLabel* lblPallet;
    QLabel* lblContador;
    QPushButton* btnGancheira;

    // --- weighing
    QLabel* txtTerminal;
    QLabel* txtOrdemProducao;
    QComboBox* cbxEnderecamento;
    QLineEdit* edtProduto;
    QToolButton* btnProduto;
    QGroupBox* grpRastreabilidade;
    QLabel* lblPecasTotais;
    QLabel* lblProduzidas;
    QLabel* lblProduzidasGrupo;
    QLabel* lblRestante;
    QLabel* txtProduto;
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

    // --- grids and message bar
    TDBGrid* grdPallet;
    TDBGrid* grdPesagemGancheira;
    QFrame* pnlMensagem;
    QLabel* lblMensagem;
    QLabel* lblEstadoBalanca;
    QTimer* tmMensagem;

    // The printer-port screen ("&Impressora") and its list, the port the station prints to.
    TF_PesagemGancheiraImpressora* F_PesagemGancheiraImpressora;
    QComboBox* cmbPortaImpressora;

    // --- operations
    void AjustaSeparadores();
    void MostraAviso(const QString& texto, int tamanho);
    void MostraAvisoLinhas(int tamanhoPainel, int tamanhoTexto, const QString& texto);
    void MostraMensagem(const MensagemEstacao& mensagem);
    void SomOK();
    void LimpaLeitura(bool atualiza);
    void AtualizaGrid();
    // The checks at confirmation (sets erro).
    void LerEtiqueta();
    static int LocalizaParametros(const QString& colunaRelacionada, double campoChave);
    void ValidaEtiquetaCarcaca(QWidget* edit, const QString& texto, bool& recusada);
    void TrataCodigoLido();
    // The lamp beside "<F5> - &Confirma".
    void setLamp(bool aceso);
    bool pesagemAberta() const;

    // --- event handlers
    void FormShow() override;
    void FormClose();
    void ComDataPacketLeitorPacket(const QString& texto);
    void chkManualClick();
    void edtManualIDExit();
    void edtProdutoEnter();
    void edtProdutoExit();
    void btnAbrirPesagemClick();
    // Every scale string: the station's number format, then LeituraGenerica (after the workstation's
    // TempoEspera, by a timer: the newest string waiting is the one read).
    void ProcessaStringBalanca(const QString& texto);
    // One scale string: the weights shown, the lamp and the confirmation armed or not, the automatic
    // confirmation. Ignored while a confirmation runs.
    void LeituraGenerica(const QString& vString);
    // The product's tare with the trolley and hook tares into the tare box.
    void CalculaTara();
    void edtTaraExit();
    // The checks of a confirmation, then the recording of the stable piece weight now shown (while the
    // confirmation is armed and the scale's reading current).
    void btnConfirmaClick();
    void ValidaProdutoCarcaca();
    // Unlocks (a new hook) or locks (a recorded piece) the address, product and tare.
    void HabilitaEntradaPesagem(bool habilita);
    // "<F6>": a new hook, or the last one again when its whole load still hangs on the scale.
    void btnGancheiraClick();
    // The stock label of a lot handed to the label generator (p_setar2Via 1: a second copy of the
    // current row of Q_PesagemGancheira, for the reason p_idMotivo2Via). A missing or inactive layout
    // is shown and nothing prints.
    void Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma, const QVariant& p_id_lote_entrada);
    // The label of a hook (pallet); the same checks on the hook layout.
    void ImprimeEtiquetaPallet(double id_pallet);
    // "Ctrl+F3": the user's last stock label of the line and day again, within the time limit.
    void btnUltimaEtiquetaClick();
    // "F9": the pallet-label dialog, with the newest hook of the day in its box.
    void btnEtiquetaPalletClick();
    // "F11": the second-copy dialog, with the newest label of the day in its box.
    void btnSegundaViaClick();
    void tmMensagemTimer();
    // The product lookup of the order (the lookup button, F3 in the product box); needs a label read.
    void btnProdutoClick();
    // An address chosen: on to the product box.
    void cbxEnderecamentoCloseUp();
    // "Ctrl+F2": the reversal of a weighing, for a user with a reversal right.
    void btnEstornoClick();
    // "F10": the shank-label second copy, for a user whose login is checked and who may print it.
    void btnSegundaViaGarraoClick();

protected:
    void done(int resultado) override;
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraDadosEtiqueta();
    // The labels grid restricted to the hook chosen in the hooks grid.
    void MostraEtiquetasDoPallet();
    // The piece-traceability box, shown while piece control applies.
    void MostraRastreabilidade();
    void MostraEstadoBalanca();
    // A function whose screen or dialog is not part of this version yet.
    void Indisponivel(const QString& funcao);
    void editavel(QLineEdit* edit, bool sim);

    void Desarma();
    // Where the station's labels go: the printer-port list, the terminal, the line's company.
    EtiquetasEstacao::DestinoEtiquetas DestinoDasEtiquetas();
    // The label layouts of the production parameters, read afresh.
    EtiquetasEstacao::ParametrosEtiquetas ParametrosDasEtiquetas();
    // The product box's product accepted for the order and the label read, after the label check:
    // the minimum piece weight, the tare and the weighing on.
    void AceitaProduto();
    // The code is the product accepted for the hook.
    bool produtoAceito(const QString& codigo) const;
    void Recusa();
    // The labels of a committed piece; a failure is shown and leaves the piece recorded.
    void ImprimeEtiquetasDaGravacao(const ResultadoGravacao& r);

    bool fechada_ = false;
    // A confirmation is running: a second one (a double F5, F5 during an automatic one) does nothing,
    // and scale strings arriving meanwhile (its messages are modal) do not move the weights.
    bool confirmando_ = false;
    // the tare box changed while a confirmation ran with the confirmation armed
    bool taraMudouNaConfirmacao_ = false;
    bool entradaBloqueada_ = false;
    QTimer* tmEspera_ = nullptr;
    QString stringPendente_;
    bool saidaPeloLeitor_ = false;
};

// Hangs the hook station on the launcher's "&Pesagem".
void LigaEstacaoPesagem();
