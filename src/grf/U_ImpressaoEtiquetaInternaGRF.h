#pragma once
// Upload of label graphics: the plant keeps its GRF graphics (logos, inspection stamps) in
// packages in the database; the operator picks packages and sends their files to the printer
// port chosen with TF_PortaImpressao, and every file sent is logged. The launcher puts its two
// label layouts in list 99 before opening the screen, so the packages they use come ticked.
#include "C_Form5.h"
#include "DataAccess.h"

#include <QSet>

class QLabel;
class QProgressBar;
class QTabWidget;
class TDBGrid;

// Sends one graphic file to a printer port as one line (CR LF after it):
//   "PRN"        the file etiqueta.txt in the working folder, deleted right after;
//   "LPTn"       the parallel printer /dev/lp(n-1); "COMn" the serial port the port map names;
//   anything else as PortaImpressora takes it (a path, tcp://host:port, "GENERIC", "TSPRN").
void EnviaArquivoGrf(const QString& porta, const QString& conteudo);

// The packages to tick: those whose key (as text) is among the keys the layouts use. A key the
// layouts name twice, or one no package has, leaves the others as they are.
QSet<int> PacotesPreSelecionados(const QStringList& pacotes, const QStringList& pacotesDosLayouts);

class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

    // --- datasets (on "Data_Base"); the selection column lives in memory only
    Query* Q_Pacotes;
    Query* Q_Layouts;
    Query* Q_PacotesLayouts;
    Query* Q_Arquivos;

    // --- controls
    QToolButton* B_Enviar;
    QToolButton* B_Porta;
    QTabWidget* PageControl1;
    QWidget* TabPacotes;
    QWidget* TabLayouts;
    TDBGrid* grdPacotes;
    TDBGrid* grdLayouts;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QLabel* lblEnvio;
    QProgressBar* pbEnvio;

    // --- event handlers
    void FormShow() override;
    void B_EnviarClick();
    void B_PortaClick();
    void B_SairClick() override;
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void MarcaPacotes(Marca marca);
    void PreSelecionaPacotes();
    void RegistraEnvio(const QString& porta, const QString& usuario, const QString& estacao);

};

// Hangs the graphics upload on the launcher's "&Carregar GRF".
void LigaCarregarGrf();
