#pragma once
// The hook-weighing station ("Detalhes da Pesagem Gancheira"): the operator reads the carcass
// label of each cut (reader or keyboard), names the product and confirms the weight rise on the
// hook's scale. The screen owns its widgets and is thin over the station core (EstacaoPesagem),
// which holds the state, the devices, the opening steps and the label checks.
#include "C_Form5.h"
#include "EstacaoPesagem.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class TDBGrid;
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

    // The printer port the station prints to (the printer-port screen's list).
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

protected:
    void done(int resultado) override;
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraDadosEtiqueta();
    void MostraEstadoBalanca();
    // A function whose screen or dialog is not part of this version yet.
    void Indisponivel(const QString& funcao);
    void editavel(QLineEdit* edit, bool sim);

    bool fechada_ = false;
    bool saidaPeloLeitor_ = false;
};

// Hangs the hook station on the launcher's "&Pesagem".
void LigaEstacaoPesagem();
