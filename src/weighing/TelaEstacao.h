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

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;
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
    bool pesagemAberta() const;
    // Every scale string: the station's number format, then LeituraGenerica (after the workstation's
    // TempoEspera, by a timer: the newest string waiting is the one read).
    void ProcessaStringBalanca(const QString& texto);
    // One scale string, as each station reads it.
    virtual void LeituraGenerica(const QString& vString) = 0;
    // The label of a pallet; a missing or inactive layout is shown and nothing prints.
    void ImprimeEtiquetaPallet(double id_pallet);
    // The stock label of a lot handed to the label generator (p_setar2Via 1: a second copy of the
    // current row of EtiquetasDoDia(), for the reason p_idMotivo2Via). A missing or inactive layout
    // is shown and nothing prints.
    virtual void Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma,
                                   const QVariant& p_id_lote_entrada) = 0;
    // The station's labels a second copy is positioned on (by id_lote_entrada) before printing.
    virtual Query* EtiquetasDoDia() = 0;

protected:
    // secao: the screen's name, also its section of the printer-port file.
    TelaEstacao(TF_PesagemGancheira* lancador, const QString& secao, const QString& titulo);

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
    // The printer port kept for this screen, in its list (FormShow).
    void LePortaImpressora();
    // Closes the devices and keeps the printer port (FormClose of both stations).
    void FechaEstacao();
    void done(int resultado) override;
    // A function whose screen or dialog is not part of this version yet.
    void Indisponivel(const QString& funcao);
    void editavel(QLineEdit* edit, bool sim);
    // Where the station's labels go: the printer-port list, the terminal, the line's company.
    EtiquetasEstacao::DestinoEtiquetas DestinoDasEtiquetas();
    // The label layouts of the production parameters, read afresh.
    EtiquetasEstacao::ParametrosEtiquetas ParametrosDasEtiquetas();
    // A refusal of the confirmation: erro set, the weighing stopped.
    void Recusa();
    // The confirmation's checks of the entry and exit movement types, the label layout and the
    // address list, each refused with its message (the state takes what passed); the chamber of
    // the address chosen, 0 when none.
    double ConfereParametrosEEndereco();
    // The caption of "F1" for an open or a closed weighing, in its colour.
    void MostraPesagemAberta(bool aberta, const QString& cor);

    static QFont fonte(const QWidget* w, int pontos, bool negrito);
    static QLabel* rotulo(const QString& texto, QWidget* pai, int pontos = 10, bool negrito = true);
    static void corDoBotao(QToolButton* botao, const QString& cor);

    const QString secao_;
    bool fechada_ = false;
    // A confirmation is running: a second one (a double F5, F5 during an automatic one) does nothing,
    // and scale strings arriving meanwhile (its messages are modal) do not move the weights.
    bool confirmando_ = false;
    // the tare box changed while a confirmation ran with the confirmation armed
    bool taraMudouNaConfirmacao_ = false;

private:
    QTimer* tmEspera_ = nullptr;
    QString stringPendente_;
};
