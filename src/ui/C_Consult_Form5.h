#pragma once
// The list (consultation) screen: the single-record frame plus Localizar, Detalhes, Imprime and
// Gráfico buttons and ordering a grid by a click on a column title.
#include "C_Form5.h"

class QPrintDialog;
class QPrinter;
class TDBGrid;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // The print dialog of the derived screens, made on first use.
    QPrintDialog* PrintDialog1();

    // Takes the focus away from the current field, so that its exit handling runs; derived
    // screens then run their search.
    virtual void B_LocalizaClick();
    // Orders the grid's query by the clicked column (its query is built with the marker lines).
    void CliqueTitulo(TDBGrid* grade, int coluna);

private:
    QPrinter* impressora_ = nullptr;
    QPrintDialog* printDialog_ = nullptr;
};
