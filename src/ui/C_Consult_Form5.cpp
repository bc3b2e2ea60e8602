/*
 * Extends the single-record frame into a list screen: adds the search, detail, print and chart
 * buttons to the bar and connects only the search button, leaving the other three to derived
 * screens. The print dialog and its printer are made together on the first request and then
 * reused.
 */
#include "C_Consult_Form5.h"

#include "DBGrid.h"
#include "MarcadoresSql.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));
    AdicionaDivisor();
    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), tr("&Localizar"),
                               tr("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    b_detalhe = AdicionaBotao(QStringLiteral("b_detalhe"), tr("&Detalhes"),
                              tr("Exibir detalhes do item selecionado"), QStyle::SP_FileDialogDetailedView);
    b_imprime = AdicionaBotao(QStringLiteral("b_imprime"), tr("&Imprime"),
                              tr("Imprimir os dados da consulta"), QStyle::SP_DriveFDIcon);
    b_grafico = AdicionaBotao(QStringLiteral("b_grafico"), tr("&Gráfico"),
                              tr("Exibir o gráfico da consulta"), QStyle::SP_FileDialogInfoView);
    // Stays hidden until a derived screen that has a chart shows it.
    b_grafico->hide();
    connect(B_Localiza, &QToolButton::clicked, this, Guarded([this] { B_LocalizaClick(); }));
}

// QPrinter is no QObject, so no parent frees it; the pointer is still null when the dialog was
// never asked for.
TF_Consult_Form5::~TF_Consult_Form5() { delete impressora_; }

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    if (!printDialog_) {
        impressora_ = new QPrinter;
        printDialog_ = new QPrintDialog(impressora_, this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid* grade, int coluna)
{
    if (!grade || !grade->query())
        return;
    // An empty name means the column has no field to order by, so the click does nothing.
    const QString campo = grade->dbModel()->campo(coluna);
    if (campo.isEmpty())
        return;
    OrdenaPorCampo(*grade->query(), campo);
}
