#pragma once
// The smaller-cut weighing station ("Detalhes da Pesagem Gancheira Corte Menor"), opened by the
// launcher for the deboning lines: the operator chooses the production order and a product of it at
// the station and weighs its cuts, hung on a hook that stays on the scale ("Gancheira", one pallet per
// hook) or one by one (every piece a pallet of its own). No carcass label is read. The screen is the
// hook station's sister on the same station core and shared screen (TelaEstacao); this file holds
// what differs: the order box, the product of the order, the "Gancheira" mode, its confirmation and
// recording values, and its own datasets (origin 'C').
#include "TelaEstacao.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QToolButton;

class TF_PesagemGancheiraDetalheCorteMenor : public TelaEstacao {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraDetalheCorteMenor(TF_PesagemGancheira* lancador);

    QLineEdit* edtOrdemProducao;
    QToolButton* btnOrdemProducao;
    QCheckBox* chkGancheira;

    // The launcher's movement date, taken when the station is shown: the recordings' day and the
    // base of their shelf life.
    QDate dia_movimento;
    qint64 ordem_entrada = 0;
    qint64 ordem_saida = 0;

    // --- event handlers
    void FormShow() override;
    void FormClose();
    void btnAbrirPesagemClick();
    void chkGancheiraClick();
    // A new pallet for the next piece; the entry unlocked (product and tare carry over).
    void IniciaNovoPallet();
    void btnGancheiraClick();
    void HabilitaEntradaPesagem(bool habilita);
    void cbxEnderecamentoExit();
    void edtProdutoEnter();
    void edtProdutoExit();
    void btnProdutoClick();
    void AtualizaControlePecas();
    void LeituraGenerica(const QString& vString) override;
    void CalculaTara();
    void edtTaraExit();
    void ComDataPacketLeitorPacket(const QString& texto);
    // Reopens the order's weighings of the day (second copies).
    void Atualiza_Grids();
    // Reopens the pallets and labels grids, keeping the pallet chosen; piece control again.
    void AtualizaGradePallets();
    void LimpaLeitura();
    void Imprime_Etiquetas(double p_idMotivo2Via, double p_setar2Via, const QVariant& p_id_idioma,
                           const QVariant& p_id_lote_entrada) override;
    Query* EtiquetasDoDia() override { return estacao->Q_PesagemQuarteio; }
    void btnUltimaEtiquetaClick();
    void btnSegundaViaClick();
    void btnEtiquetaPalletClick();
    void btnSegundaViaGarraoClick();
    void btnEstornoClick();

    // --- the order box
    void edtOrdemProducaoEnter();
    void edtOrdemProducaoExit();
    void btnOrdemProducaoClick();

    // --- confirmation
    void btnConfirmaClick();
    void ValidaRastreabilidade();

    // The order in the box; 0 when it holds no whole number.
    qint64 ordemDaCaixa() const;

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreParaPesagem(bool aberta);
    bool produtoAceito(const QString& codigo) const;
    void MostraAguardando();
};

// Hangs the smaller-cut station on the launcher's "&Pesagem" for lines of a process type other than "T".
void AbreEstacaoCorteMenor(TF_PesagemGancheira* lancador);
