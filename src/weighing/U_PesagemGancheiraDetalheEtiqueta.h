#pragma once
// "Informe o Número da Etiqueta....": a second copy of a stock label the station recorded, for a
// reason. The label is typed (or read by a keyboard reader) or read by the dialog's serial reader
// from its barcode; it must exist, not be shipped nor assembled, and be among the station's labels
// of the day. The dialog stays open for the next label and closes with Cancel.
#include "DialogoEtiqueta.h"

class EnquadradorPacotes;
class PortaSerial;

class TF_PesagemGancheiraDetalheEtiqueta : public TF_DialogoEtiqueta {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraDetalheEtiqueta(TelaEstacao* estacao);

    QRadioButton* AdrockRadioButton1;  // "Leitor"
    QRadioButton* AdrockRadioButton2;  // "Manual"
    QLabel* ComLed3;
    QLineEdit* Edit1;
    QToolButton* SpeedButton4;
    QLineEdit* edtMotivo;
    QToolButton* btnMotivo;
    QLabel* txtMotivo;
    QLabel* Label4;   // Produto
    QLabel* Label18;  // Lote
    QLabel* Label6;   // Data de Produção
    QLabel* Label8;   // Quantidade
    QLabel* Label10;  // Número de Série
    QLabel* Label14;  // Peso Bruto
    QLabel* Label15;  // Tara
    QLabel* Label16;  // Peso Líquido
    QLabel* Label20;  // Usuário
    PortaSerial* ComPort3;
    EnquadradorPacotes* ComDataPacket1;

    QString DadosEntrada;

    void FormShow() override;
    void AdrockRadioButton1Click();
    void AdrockRadioButton2Click();
    void ComDataPacket1Packet(const QString& codigo);
    void DecodificaEtiqueta();
    void Edit1Exit();
    void btnMotivoClick();
    // False when the reason typed is unknown (its notice shown, the box keeps the focus).
    bool edtMotivoExit();
    void SpeedButton2Click() override;

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    void SaidaDe(QLineEdit* edit) override;

private:
    bool manual() const;
    // The label of the number, shown with OK enabled; false when there is none.
    bool MostraEtiqueta(const QString& numero);
    void LimpaDetalhes(bool usuario);
};
