#pragma once
// "Estorno Pesagem": one recorded weighing of the open station reversed. The operator chooses the
// station's last weighing ("<F2> Última Pesagem") or a label by its number ("<F3> Etiqueta", typed or
// read by the reader), sees its details, and confirms with OK; the dialog checks the user's right for
// that choice, the time limit of the last weighing, the weighing's origin, a cancelled lot and the
// lot's order, and then marks the weighing reversed (EstornoPesagem). The station that opened it
// reads confirmaEstorno afterwards and waits for the reversed piece to leave the scale.
//
// It serves both stations: weighings of origin "G" at the hook station, "C" at the smaller-cut
// station, where the last weighing is the session user's own.
#include "DialogoEtiqueta.h"

#include <QDateTime>

#include <functional>

class TF_PesagemGancheiraDetalheEstorno : public TF_DialogoEtiquetaComEntrada {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraDetalheEstorno(TelaEstacao* estacao);

    QRadioButton* rdbUltimaPesagem;
    QRadioButton* rdbEtiqueta;
    QLabel* lblProduto;
    QLabel* lblLote;
    QLabel* lblDataProducao;
    QLabel* lblQuantidade;
    QLabel* lblSerie;
    QLabel* lblPesoBruto;
    QLabel* lblTara;
    QLabel* lblPesoLiquido;
    QLabel* lblUsuario;
    // The station's last weighing; the weighing chosen and its lot, read when OK is pressed.
    Query* Q_UltimaPesagem;
    Query* Q_UltimoPeso;
    Query* Q_VerificaEtiqueta;

    // The station's production line, set by the station before showing the dialog.
    double id_linha_producao = 0;
    // "G" at the hook station, "C" at the smaller-cut station.
    QString Origem = QStringLiteral("G");
    QString CodBarra;
    // The weighing chosen by its label; 0 while the last weighing is the one to reverse.
    qint64 idQuarteio = 0;
    // A weighing was reversed; read by the station after the dialog closes.
    bool confirmaEstorno = false;
    // The clock the age of the last weighing's label is measured by; unset: the server's.
    std::function<QDateTime()> relogio;

    void FormShow() override;
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();
    // Shows a label of the station's origin and line; false (after the notice) when there is none.
    bool MostraEtiqueta(const QString& numero);
    void ComDataPacketLeitorPacket(const QString& codigo);
    // OK: the right, the question, the checks and the reversal.
    void SpeedButton2Click() override;

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    void SaidaDe(QLineEdit* edit) override;

private:
    void LimpaDetalhes();
    // Runs the radio button's click when it is checked already, otherwise checks it (which runs it).
    static void Marca(QRadioButton* radio, const std::function<void()>& clique);

    // the last weighing shown (0: none), reversed when no label was chosen
    qint64 idUltimaPesagem_ = 0;
    // the smaller-cut station: the last weighing is the session user's own
    bool soDoUsuario_ = false;
};
