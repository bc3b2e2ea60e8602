#pragma once
// The accounting inconsistency report: the rows the server's accounting package left in
// zelta_fis.inconsistencia_contabilizacao, in a grid, printed on A4 (to PDF when the workstation
// has no printer).
#include "C_Form5.h"

class Query;
class QPrinter;
class TDBGrid;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    QToolButton* B_Imprime;
    TDBGrid* DBGrid1;
    ::Query* Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    int Exibe();
    // Prints on the default printer, or to a PDF file in the reports folder (setting
    // "reports/folder") when there is none; returns the file written, empty when printed.
    // Raises when the printer or the file could not take the report.
    QString B_ImprimeClick();
    void Imprime(QPrinter& impressora);
};
