#pragma once
// The lookup dialog every screen uses to let the operator pick one row of a list it describes
// with a select statement: a grid of the rows, a word search on any column (the value always
// bound), ordering by a click on a column title, and the chosen column's value back.
#include "C_Form5.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class Query;
class TDBGrid;

enum pgStyle { pgSingle, pgWordSearch };

// Values for named parameters of the caller's statement.
using ParametrosPesquisa = QList<QPair<QString, QVariant>>;

class TF_PesquisaGlobal5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
    QFrame* Panel1;
    QComboBox* ComboBox1;  // the search column
    QComboBox* ComboBox2;  // the operator
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    TDBGrid* DBGrid1;
    ::Query* Query;
    QMenu* PopupMenu1;
    QAction* Localizar1;

    // Shows the rows of the statement and returns column ResultField (from 1) of the row chosen,
    // or a null variant when the operator cancels. DefaultField and DefaultOperator (from 1)
    // select the search column and operator; OrderField the first ordering (empty: the
    // statement's own).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {}, const ParametrosPesquisa& parametros = {});

    void B_OKClick();
    void B_CancelaClick();
    // The word search: replaces the condition after the WHERE marker and reopens; one row found
    // closes the dialog with it.
    void B_LocalizaClick();
    void TituloClick(int coluna);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool FormKeyDown(QKeyEvent* key) override;

private:
    void retraduz();
    QAction* ok_ = nullptr;
    QAction* cancela_ = nullptr;
    bool modoPesquisa() const { return property("tag").toInt() == 1; }

    // Result columns holding dates or date-times, and numbers with decimals, searched in the form
    // the grid shows.
    QStringList camposData_;
    QStringList camposNumero_;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
