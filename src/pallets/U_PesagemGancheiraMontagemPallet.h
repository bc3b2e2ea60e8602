#pragma once
// Pallet assembly: the operator reads a pallet's label and the labels of the shank boxes that go
// on it (serial barcode reader or typed), chooses the cold chamber and the storage address, and
// confirms. The confirmation allocates the pallet, releases its previous address and puts every
// box on it, all in one transaction.
#include "C_Form5.h"
#include "DataAccess.h"
#include "Errors.h"
#include "Rotinas.h"

#include <QVariant>

class LigacaoLeitor;
class QFrame;
class QLabel;
class QLineEdit;
class TDBGrid;
class TNumEdit;
class TF_PesagemGancheira;

// How long the confirmation waits for a row another workstation holds.
constexpr int kEsperaBloqueioMs = 5000;

// The writes of one confirmed assembly, on the named connection, inside the transaction the
// caller holds: the pallet locked and found still without boxes, allocated to the address, its
// previous address released (unless it is the chosen one), its weighings written again, every box
// added. A refusal of a box raises its message followed by "Problemas na inserção da Etiqueta."
// and "Processo Cancelado!".
struct MontagemPallet {
    double idPallet = 0;
    double idEndereco = 0;
    QVariant idCamara;       // null when the chamber is not known
    QList<double> lotes;     // the boxes' stock lots, in reading order
    QString numeroEtiqueta;  // the pallet number as its label gave it (the pallet id when empty)
    int esperaBloqueioMs = kEsperaBloqueioMs;
};
void GravaMontagemPallet(const QString& conexao, const MontagemPallet& montagem);

// The pallet already has boxes: another workstation assembled it after its label was read here.
class PalletJaMontado : public AppError {
public:
    using AppError::AppError;
};
// A row the confirmation needs stayed locked by another workstation for longer than the wait.
class RegistroEmUso : public AppError {
public:
    RegistroEmUso();
};

// "Operação não permitida! Etiqueta <number> já está montada!"
QString MensagemPalletMontado(const QString& numeroEtiqueta);

class TF_PesagemGancheiraMontagemPallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraMontagemPallet(QWidget* parent = nullptr);
    ~TF_PesagemGancheiraMontagemPallet() override;

    // --- state
    QString DadosEntrada;
    double v_id_pallet = 0;
    QVariant V_ID_CAMARA;
    TParametrizacaoPeriferico parametroPeriferico;

    // --- datasets (on "Data_Base"); the box list lives in memory only
    Query* Q_EnderecamentoPallet;
    Query* Q_Parametros;
    Query* Q_BuscaPallet;
    Query* Q_LoteEntrada;
    Query* Q_ParametoCodigoBarras;
    Query* Q_Endereco;

    // --- the serial reader and its framer (no start string, stop string CR LF)
    PortaSerial* ComPort3;
    EnquadradorPacotes* ComDataPacketLeitor;
    // Follows the reader: one message per outage, and the port opened again when it is back.
    LigacaoLeitor* ligacaoLeitor;
    // How long a confirmation waits for rows another workstation holds (tests shorten it).
    int esperaBloqueioMs = kEsperaBloqueioMs;

    // --- controls
    QToolButton* b_confirma;
    QToolButton* SpeedButton3;
    QToolButton* B_CodBarManual;
    QLineEdit* edtPallet;
    QFrame* pnlCamara;
    TNumEdit* nEdtCamara;
    QToolButton* b_Camara;
    QLabel* lblCamara;
    TNumEdit* nEdtEndereco;
    QToolButton* b_endereco;
    QLabel* lblEndereco;
    QLineEdit* EdtCodBar;
    TDBGrid* grdEndPallet;

    // --- operations
    void LeEtiquetaPallet();
    void LeEtiquetaCaixa();
    void LocalizaParametros(const QString& coluna, int tamanhoCodigo);
    bool ValidaEnderecoPallet();
    void AbreListaCaixas();
    void CancelaMontagem();
    void AtivaDescarteNulos();
    void LimpaBufferLeitor();

    // --- event handlers
    void FormShow() override;
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_CodBarManualClick();
    void CodBarManualTeclado();
    void edtPalletExit();
    void EdtCodBarExit();
    void b_CamaraClick();
    void nEdtCamaraExit();
    void b_enderecoClick();
    void nEdtEnderecoExit();
    void b_confirmaClick();
    void SpeedButton3Click();

    bool informaCamara() const;
    bool leitorSerial() const { return parametroPeriferico.TipoLeitor == QLatin1String("S"); }

protected:
    void done(int resultado) override;
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MensagemPainel(const QString& texto);
    void MensagemRotulo(const QString& texto);
    void recusaPallet(const QString& texto, bool noRotulo);
    void esquecePallet();
    void mostraPalletNaLista();
    void mostraEstadoLeitor();
    void trataTextoLido(const QString& texto);
    void lePorta();
    void guardaConfiguracaoPorta();
    QString perguntaCodigo(const QString& titulo, const QString& rotulo);

    bool criouMensagem_ = false;
    bool descartaNulos_ = false;
    bool tratandoPacote_ = false;
    QString numeroEtiquetaPallet_;  // the number text of the accepted pallet label
};

// Hangs the pallet assembly on the launcher's "&Montar Gancheira".
void LigaMontagemPallet();
