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
    void ComDataPacketLeitorPacket(const QString& texto) override;
    void chkManualClick();
    void edtManualIDExit();
    void edtProdutoExit() override;
    void btnConfirmaClick() override;
    void btnAbrirPesagemClick() override;
    void ValidaProdutoCarcaca();
    // Unlocks (a new hook) or locks (a recorded piece) the address, product and tare.
    void HabilitaEntradaPesagem(bool habilita);
    // "<F6>": a new hook, or the last one again when its whole load still hangs on the scale.
    void btnGancheiraClick() override;
    Query* EtiquetasDoDia() override { return estacao->Q_PesagemGancheira; }
    QString ColunaEtiqueta() const override { return QStringLiteral("ETIQUETA"); }
    void tmMensagemTimer();
    // The product lookup of the order (the lookup button, F3 in the product box); needs a label read.
    void btnProdutoClick() override;
    // An address chosen: on to the product box.
    void cbxEnderecamentoCloseUp();

protected:
    bool PecaIdentificada() const override;
    // "F11" offers the newest label of the day, "F9" the newest hook.
    QString EtiquetaDaSegundaVia() override;
    QVariant PalletDaEtiqueta() override;
    void AtualizaGradesDoDia() override { AtualizaGrid(); }
    // "Ctrl+F3": the user's last stock label of the line and day, within the time limit.
    std::optional<MensagemEstacao> UltimaEtiquetaDaEstacao(bool* limpaLeitura) override;
    void LimpaLeituraEGrades() override { LimpaLeitura(true); }
    void TeclaDaEstacao(int tecla, bool ctrl) override;
    void SaidaDe(QObject* caixa) override;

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
