#pragma once
// The hook-weighing station ("Detalhes da Pesagem Gancheira"): the operator reads the carcass
// label of each cut (reader or keyboard), names the product and confirms the weight rise on the
// hook's scale. The screen builds on what both stations' screens share (TelaEstacao) and adds the
// carcass label, the hook's number and piece counter, the terminal and order display and the
// message timer; it is thin over the station core (EstacaoPesagem).
#include "TelaEstacao.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

class TF_PesagemGancheiraDetalhe : public TelaEstacao {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraDetalhe(TF_PesagemGancheira* lancador);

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

    // --- terminal and order shown
    QLabel* txtTerminal;
    QLabel* txtOrdemProducao;
    QTimer* tmMensagem;

    // --- operations
    void LimpaLeitura(bool atualiza);
    void AtualizaGrid();
    // The checks at confirmation (sets erro).
    void LerEtiqueta();
    static int LocalizaParametros(const QString& colunaRelacionada, double campoChave);
    void ValidaEtiquetaCarcaca(QWidget* edit, const QString& texto, bool& recusada);
    void TrataCodigoLido();

    // --- event handlers
    void FormShow() override;
    void FormClose();
    void ComDataPacketLeitorPacket(const QString& texto);
    void chkManualClick();
    void edtManualIDExit();
    void edtProdutoEnter();
    void edtProdutoExit();
    void btnAbrirPesagemClick();
    // One scale string: the weights shown, the lamp and the confirmation armed or not, the automatic
    // confirmation. Ignored while a confirmation runs.
    void LeituraGenerica(const QString& vString) override;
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
    void Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma,
                           const QVariant& p_id_lote_entrada) override;
    Query* EtiquetasDoDia() override { return estacao->Q_PesagemGancheira; }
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
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraDadosEtiqueta();
    // The product box's product accepted for the order and the label read, after the label check:
    // the minimum piece weight, the tare and the weighing on.
    void AceitaProduto();
    // The code is the product accepted for the hook.
    bool produtoAceito(const QString& codigo) const;
    // The labels of a committed piece; a failure is shown and leaves the piece recorded.
    void ImprimeEtiquetasDaGravacao(const ResultadoGravacao& r);

    bool entradaBloqueada_ = false;
    bool saidaPeloLeitor_ = false;
};

// Hangs the hook station on the launcher's "&Pesagem".
void LigaEstacaoPesagem();
