#pragma once
// The first screen of hook weighing: the operator picks the production line and the movement date,
// sees the day's weighings per production order and product, and opens the weighing station for
// the line's active production order. The stations read this screen's state and datasets.
#include "C_Consult_Form5.h"
#include "DataAccess.h"

#include <QDate>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class TDBGrid;

class TF_PesagemGancheira : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemGancheira(QWidget* parent = nullptr);

    // --- state the stations read
    QString nomeTerminal;
    qint64 id_tabela_pcp = 0;
    qint64 id_familia = 0;
    QString descricao_familia;
    QString codigo_familia;
    QString descricao_grupos;
    bool ativa = false;
    bool parametro_balanca = false;

    // --- datasets (on "Data_Base"); the current row of Q_Linha is the line in the line box
    Query* Q_Linha;
    Query* Q_LinhaPadrao;
    Query* Q_Parametros;
    Query* Q_Parametro_Balanca;
    Query* Q_DireitosUsuarioEstorno;
    Query* Q_Quarteio;

    // --- controls
    QComboBox* cmbLinha;
    QLineEdit* edtDataMovimento;
    TDBGrid* grdQuarteio;
    QToolButton* btnPesagem;
    QToolButton* btnMontarGancheira;
    QToolButton* btnCarregarGRF;
    QMenu* PopupMenu1;
    QAction* Localizar1;
    QAction* Pesagem1;

    // The movement date in the date box; invalid when the box shows no (complete) date.
    QDate dataMovimento() const;
    void setDataMovimento(const QDate& dia);

    void FormShow() override;
    void B_LocalizaClick() override;
    void btnPesagemClick();
    void btnMontarGancheiraClick();
    void btnCarregarGRFClick();
    void cmbLinhaCloseUp();
    // False (after telling the operator why) when the address is blocked.
    bool F_ValidaEnderecamentoBloqueado(double P_id_endereco_almoxarifado);

    // Reopens Q_Parametros with the company of the selected line.
    void AbreParametros();
    // Opens Q_DireitosUsuarioEstorno for the line's company (the stations call it on demand).
    void AbreDireitosUsuarioEstorno();

    // The screens this one opens, filled in by the modules that make them. Each shows its
    // screen modally and returns when it closes.
    struct Telas {
        std::function<void(TF_PesagemGancheira*, const QString& tipoProcesso)> estacao;
        std::function<void(TF_PesagemGancheira*)> montagemPallet;
        std::function<void(TF_PesagemGancheira*)> carregarGrf;
    };
    static Telas& telas();

private:
    void FormCreate();
    void selecionaLinha(int indice);
    double empresaDaLinha() const;
    void recusaSemData(const QString& texto);
    // The user may weigh on at least one line (Q_Linha has a row).
    bool temLinha() const;
    QString semLinha() const;
    // Tells the operator that a screen this one opens is not part of the library yet.
    void telaIndisponivel(const QString& tela);

    QLabel* lblTerminal_;
};
