#pragma once
// What the station's two label dialogs share: "<F5> &OK" and "<F4> &Cancel", the entry form
// ("Leitor" or "Manual", the focused one's caption in red) with the reader's lamp, the label box
// with its search button, the group "Detalhes da Etiqueta", their own label reader (the station
// closes its reader while one is open) and the notices of the label-printing message box. The
// station that opens a dialog owns it and prints what it asks for.
#include "C_Filter5.h"
#include "Rotinas.h"

#include <QColor>
#include <QList>

class EnquadradorPacotes;
class LeitorEtiquetas;
class PortaSerial;
class Query;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class TF_ImpressaoEtiquetasMensagem;
class TelaEstacao;

class TF_DialogoEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    // sqlEtiqueta: the statement that looks the label up (Q_Etiqueta).
    TF_DialogoEtiqueta(TelaEstacao* estacao, const QString& secaoLeitor, const QString& sqlEtiqueta);
    ~TF_DialogoEtiqueta() override;

    TelaEstacao* estacao;
    QRadioButton* rdbLeitor;
    QRadioButton* rdbManual;
    QLabel* ledLeitor;  // red while the reader's port is closed, green while open
    QLineEdit* edtEtiqueta;
    QToolButton* btnPesquisar;
    QGroupBox* grpDetalhes;
    LeitorEtiquetas* leitor;
    Query* Q_Etiqueta;
    // The label-printing message box of the notices, owned by the dialog.
    TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;
    TParametrizacaoPeriferico parametroPeriferico;
    // Cancel was pressed: leaving a box on the way out looks nothing up.
    bool cancelou = false;

    void SpeedButton1Click() override;

protected:
    QVBoxLayout* corpo;
    // The next caption and value of "Detalhes da Etiqueta": two pairs a line, or a line of its own
    // for a long value.
    QLabel* AdicionaDetalhe(const QString& titulo, const QString& nome, bool linhaPropria = false);
    // A notice in the message box's main panel (or its label), OK only.
    void Aviso(const QString& texto, bool noRotulo = false);
    void SomOK();
    // A box the operator can type in, or a read-only one in the given colour.
    static void Editavel(QLineEdit* edit, bool sim, const QColor& somenteLeitura);
    // Leaving a watched box (not for a message box or a menu taking the focus).
    void Vigia(QLineEdit* edit);
    virtual void SaidaDe(QLineEdit* edit) = 0;
    // Moves the focus to the next control without taking it for the operator leaving the box (no
    // SaidaDe): for a code from the reader, looked up already.
    void SaiSemConsultar();
    // F5 presses OK (only while it is enabled), F4 Cancel.
    bool FormKeyDown(QKeyEvent* key) override;

    // FormClose: the dialog's reader is closed.
    void done(int resultado) override;

private:
    void Foco(QObject* watched, QEvent* event);

    QObject* filtroFoco_;
    QGridLayout* detalhes_;
    int qtdDetalhes_ = 0;
    QList<QLineEdit*> vigiados_;
    bool saidaSemConsulta_ = false;
};

// The label dialogs with "<F8> Con&figurar" (reversal, pallet label): the entry form's radio buttons
// under their names there, the button (no action of its own: it stays disabled, so no press looks
// as if it did something) and the reader's port and framer under their names.
class TF_DialogoEtiquetaComEntrada : public TF_DialogoEtiqueta {
    Q_OBJECT
public:
    TF_DialogoEtiquetaComEntrada(TelaEstacao* estacao, const QString& sqlEtiqueta);

    QRadioButton* rdbEntradaLeitor;
    QRadioButton* rdbEntradaManual;
    QToolButton* btnConfigurar;  // "<F8> Con&figurar": no action of its own, always disabled
    PortaSerial* ComPortLeitor;
    EnquadradorPacotes* ComDataPacketLeitor;
};
