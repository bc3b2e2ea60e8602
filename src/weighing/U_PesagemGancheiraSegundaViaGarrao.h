#pragma once
// The shank-label second copy ("Impressão 2ª Via Etiqueta Garrão"): the carcass classification
// labels of one slaughtered animal, chosen by slaughter date and sequence, printed again for the
// pieces and sides checked. The stations open it from "F10" once the user's login and right are
// checked, set codigoEmpresa and show it modally; several prints may be made before it is left.
//
// The classification layout of the record's company decides how it prints: a new-style layout
// goes to the label generator (its own thread), an old-style one is built here with the stock
// labels' field builder (every field padded to its width) and written to the port as text lines.
// The port is kept in the ports' PORT.INI, in this screen's section.
#include "C_Form5.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Query;
class TNumEdit;

class TF_PesagemGancheiraSegundaViaGarrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Its section of PORT.INI and the key of the port there.
    static const QString kSecao;
    static const QString kChavePorta;

    explicit TF_PesagemGancheiraSegundaViaGarrao(QWidget* parent = nullptr);
    ~TF_PesagemGancheiraSegundaViaGarrao() override;

    QToolButton* B_Confirmar;
    TNumEdit* edtSequencia;
    QLineEdit* edtDataAbate;
    QComboBox* cmbPortaImpressora;
    QCheckBox* chkTraserio;
    QCheckBox* chkDianteiro;
    QCheckBox* chkPontaAgulha;
    QCheckBox* chkBandaA;
    QCheckBox* chkBandaB;

    // the port of the print under way, the select list of an old-style layout while it is built,
    // the layout fields built over the screen's life, the line's company (set by the station)
    QString porta;
    QString TempSQL;
    int campo = 0;
    QVariant codigoEmpresa;

    void FormShow() override;
    // The port kept, then the screen closed.
    void FormClose();
    // The checks of the boxes, each told; the chosen pieces and sides into the keyed value lists;
    // the print.
    void B_ConfirmarClick();
    void ImprimeSegundaViaGarrao();

protected:
    void done(int resultado) override;

private:
    // The layout's data query with the slaughter record's values bound to the names it uses.
    void ligaParametros(Query& q, Query& registro);
    // The old-style layout built over the data query (open, with its columns) and written to the
    // port `copias` times.
    void imprimeLayoutAntigo(double layout, const QString& consulta, Query& dados, Query& registro, int copias);
    bool fechada_ = false;
};
