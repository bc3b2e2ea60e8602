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
    void btnAbrirPesagemClick() override;
    void chkGancheiraClick();
    // A new pallet for the next piece; the entry unlocked (product and tare carry over).
    void IniciaNovoPallet();
    void btnGancheiraClick() override;
    void HabilitaEntradaPesagem(bool habilita);
    void cbxEnderecamentoExit();
    void edtProdutoExit() override;
    void btnProdutoClick() override;
    void AtualizaControlePecas();
    void ComDataPacketLeitorPacket(const QString& texto) override;
    // Reopens the order's weighings of the day (second copies).
    void Atualiza_Grids();
    // Reopens the pallets and labels grids, keeping the pallet chosen; piece control again.
    void AtualizaGradePallets();
    void LimpaLeitura(bool atualiza = true);
    Query* EtiquetasDoDia() override { return estacao->Q_PesagemQuarteio; }
    QString ColunaEtiqueta() const override { return QStringLiteral("NUMERO_CAIXA"); }

    // --- the order box
    void edtOrdemProducaoEnter();
    void edtOrdemProducaoExit();
    void btnOrdemProducaoClick();

    // --- confirmation
    void btnConfirmaClick() override;
    void ValidaRastreabilidade();

    // The order in the box; 0 when it holds no whole number.
    qint64 ordemDaCaixa() const;


protected:
    bool PecaIdentificada() const override;
    // "Aguardando Pesagem" after every scale string
    void MostraAguardandoCaptura() override;
    // "F11" and "F9" offer the grids' current rows.
    QString EtiquetaDaSegundaVia() override;
    QVariant PalletDaEtiqueta() override;
    void AtualizaGradesDoDia() override { AtualizaGradePallets(); }
    // "Ctrl+F3": the user's highest label of the order over all days and lines.
    std::optional<MensagemEstacao> UltimaEtiquetaDaEstacao(bool* limpaLeitura) override;
    void LimpaLeituraEGrades() override { LimpaLeitura(); }
    // the weighing goes on after the reversal dialog only with a product in its box
    bool RetomaPesagemAposEstorno() const override;
    void TeclaDaEstacao(int tecla, bool ctrl) override;
    void SaidaDe(QObject* caixa) override;
    void EntradaEm(QObject* caixa) override;

private:
    void abreParaPesagem(bool aberta);
    bool produtoAceito(const QString& codigo) const;
    void MostraAguardando();
};

// Hangs the smaller-cut station on the launcher's "&Pesagem" for lines of a process type other than "T".
void AbreEstacaoCorteMenor(TF_PesagemGancheira* lancador);
