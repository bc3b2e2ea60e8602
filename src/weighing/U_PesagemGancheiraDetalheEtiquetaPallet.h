#pragma once
// "Etiqueta Pallet": the label of a hook (pallet) of the station printed again. The station puts
// its newest hook in the box; the operator may type another number, or the pallet label's code
// ("P" and the number) typed or read by the reader. OK prints the hook shown and closes.
#include "DialogoEtiqueta.h"

class TF_PesagemGancheiraDetalheEtiquetaPallet : public TF_DialogoEtiquetaComEntrada {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraDetalheEtiquetaPallet(TelaEstacao* estacao);

    QLabel* lblPallet;
    QLabel* lblData;
    QLabel* lblQuantidade;
    QLabel* lblPesoLiquido;
    QLabel* lblUsuario;

    // The origin of the pallet's weighings: "G" at the hook station, "C" at the smaller-cut station.
    QString origem = QStringLiteral("G");
    QString CodBarra;

    void FormShow() override;
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void edtEtiquetaExit();
    void MostraPallet(const QString& numero);
    void ComDataPacketLeitorPacket(const QString& codigo);
    void SpeedButton2Click() override;

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    void SaidaDe(QLineEdit* edit) override;

private:
    // The box's pallet (a pallet label's "P" dropped) looked up.
    void ConsultaPallet();
    void LimpaDetalhes();
};
