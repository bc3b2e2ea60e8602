/*
 * Prints a second copy of a stock label, given its number and a reason. The number is typed or
 * comes from a reader; a barcode is first decoded to the label number, and MostraEtiqueta then
 * looks it up, shows it and enables OK. The row stays open in Q_Etiqueta, and SpeedButton2Click
 * takes the lot and language to print from it. Printing needs a valid reason and a label that is
 * also among the station's labels of the day; afterwards the dialog is cleared for the next label.
 */
#include "U_PesagemGancheiraDetalheEtiqueta.h"

#include "C_PesquisaGlobal5.h"
#include "DataAccess.h"
#include "Errors.h"
#include "EstacaoPesagem.h"
#include "FuncoesBanco.h"
#include "LeitorEtiquetas.h"
#include "LeituraEtiquetaCarcaca.h"
#include "MarcadoresSql.h"
#include "TelaEstacao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

// A stock label by its number, while it is neither shipped nor assembled into a hook or an order.
const QString kSqlEtiqueta = QStringLiteral(
    "SELECT trim(to_char(p.codigo_produto, '00000')) AS codigo_produto, p.descricao, pl.numero_lote, l.data_producao,\n"
    "       l.quantidade, l.numero_caixa, l.peso + coalesce(l.tara_total, 0) AS peso_bruto, l.tara_total,\n"
    "       l.peso AS peso_liquido, l.usuario_criacao, l.id_lote_entrada, l.id_idioma\n"
    "  FROM zelta_pcp.lote_entrada l\n"
    "  JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
    "  JOIN zelta_mat.material m ON m.codigo_material = p.codigo_material\n"
    "  LEFT JOIN zelta_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote\n"
    " WHERE l.numero_caixa = :numero_caixa\n"
    "   AND l.expedido = 0\n"
    "   AND l.id_gancheira IS NULL\n"
    "   AND l.id_item_pedido_lote IS NULL");

// The reasons' lookup: its result names are the lookup's column titles.
QString sqlPesquisaMotivo()
{
    // The translated titles become column aliases, so they are quoted to allow accents, spaces and
    // capitals. Both are passed in one arg call, which keeps a "%2" inside the first title from
    // being replaced.
    return QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA %1, M.DESCRICAO %2\n"
                          "  FROM ZELTA_PCP.MOTIVO_SEGUNDA_VIA M")
        .arg(IdentificadorEntreAspas(QCoreApplication::translate("TF_PesagemGancheiraDetalheEtiqueta", "Código")),
             IdentificadorEntreAspas(QCoreApplication::translate("TF_PesagemGancheiraDetalheEtiqueta", "Descrição")));
}

QString peso(const Field& f) { return EstacaoPesagem::FormataNumero(f.asFloat(), 3); }

}  // namespace

TF_PesagemGancheiraDetalheEtiqueta::TF_PesagemGancheiraDetalheEtiqueta(TelaEstacao* e)
    : TF_DialogoEtiqueta(e, QStringLiteral("ComPort3"), kSqlEtiqueta)
{
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheEtiqueta"));
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    resize(621, 350);
    // These members are second names for controls and reader parts the base dialog has already
    // built. They point to the same objects, so a change through either name shows in both.
    AdrockRadioButton1 = rdbLeitor;
    AdrockRadioButton2 = rdbManual;
    ComLed3 = ledLeitor;
    Edit1 = edtEtiqueta;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton4 = btnPesquisar;
    ComPort3 = leitor->porta;
    ComDataPacket1 = leitor->enquadrador;

    auto* grpMotivo = new QGroupBox(tr("Motivo"), AreaCliente);
    auto* linhaMotivo = new QHBoxLayout(grpMotivo);
    edtMotivo = new QLineEdit(grpMotivo);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaximumWidth(90);
    btnMotivo = new QToolButton(grpMotivo);
    btnMotivo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Without a focus policy, a click on the button does not take the focus out of a box, so it
    // does not set off that box's exit check by itself.
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    txtMotivo = new QLabel(QStringLiteral("-"), grpMotivo);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    linhaMotivo->addWidget(edtMotivo);
    linhaMotivo->addWidget(btnMotivo);
    linhaMotivo->addWidget(txtMotivo, 1);
    corpo->addWidget(grpMotivo);

    Label4 = AdicionaDetalhe(tr("Produto"), QStringLiteral("Label4"), true);
    Label18 = AdicionaDetalhe(tr("Lote"), QStringLiteral("Label18"));
    Label6 = AdicionaDetalhe(tr("Data de Produção"), QStringLiteral("Label6"));
    Label8 = AdicionaDetalhe(tr("Quantidade"), QStringLiteral("Label8"));
    Label10 = AdicionaDetalhe(tr("Número de Série"), QStringLiteral("Label10"));
    Label14 = AdicionaDetalhe(tr("Peso Bruto"), QStringLiteral("Label14"));
    Label15 = AdicionaDetalhe(tr("Tara"), QStringLiteral("Label15"));
    Label16 = AdicionaDetalhe(tr("Peso Líquido"), QStringLiteral("Label16"));
    Label20 = AdicionaDetalhe(tr("Usuário"), QStringLiteral("Label20"));
    corpo->addWidget(grpDetalhes, 1);


    setTabOrder(AdrockRadioButton1, AdrockRadioButton2);
    setTabOrder(AdrockRadioButton2, Edit1);
    setTabOrder(Edit1, edtMotivo);
    // Both boxes are watched, and SaidaDe runs the check that belongs to the one being left.
    Vigia(Edit1);
    Vigia(edtMotivo);

    // The clicked signal fires for the operator's click but not for setChecked, which is why
    // FormShow calls the manual handler itself.
    connect(AdrockRadioButton1, &QRadioButton::clicked, this, Guarded([this] { AdrockRadioButton1Click(); }));
    connect(AdrockRadioButton2, &QRadioButton::clicked, this, Guarded([this] { AdrockRadioButton2Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { Edit1Exit(); }));
    connect(btnMotivo, &QToolButton::clicked, this, Guarded([this] { btnMotivoClick(); }));
    connect(leitor, &LeitorEtiquetas::codigoLido, this, Guarded<QString>([this](const QString& c) { ComDataPacket1Packet(c); }));
    // When the reader closes, a code still held from it is dropped, so it cannot be decoded later.
    connect(leitor, &LeitorEtiquetas::estadoAlterado, this, [this](bool aberto) {
        if (!aberto)
            DadosEntrada.clear();
    });
    LimpaDetalhes(true);
    SpeedButton2->setEnabled(false);
}

bool TF_PesagemGancheiraDetalheEtiqueta::manual() const { return AdrockRadioButton2->isChecked(); }

void TF_PesagemGancheiraDetalheEtiqueta::FormShow()
{
    // Edit1Exit does nothing while this is set, so it has to be reset before the lookup at the end
    // of this method.
    cancelou = false;
    // Loaded at each showing and before the entry form is set, because that handler decides by
    // TipoLeitor whether to close the reader.
    parametroPeriferico = CarregaParametrizacaoPeriferico(EmpresaAtual().toLongLong(), NomeTerminal());
    // the dialog always starts with typed labels
    AdrockRadioButton2Click();
    AdrockRadioButton2->setFocus();
    AdrockRadioButton2->setChecked(true);
    // The box may still hold a number from an earlier showing. It is looked up again so that
    // details and OK match it; this must come after the manual button is marked, since Edit1Exit
    // returns early otherwise.
    Edit1Exit();
}

// With false the user's name stays on display while the other details are cleared; MostraEtiqueta
// overwrites it when the next label is found.
void TF_PesagemGancheiraDetalheEtiqueta::LimpaDetalhes(bool usuario)
{
    for (QLabel* l : {Label4, Label18, Label6, Label8, Label10})
        l->clear();
    for (QLabel* l : {Label14, Label15, Label16})
        l->setText(QStringLiteral("0.0"));
    if (usuario)
        Label20->clear();
}

void TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton1Click()
{
    Edit1->clear();
    // In the reader form the box is locked and filled only by DecodificaEtiqueta.
    Editavel(Edit1, false, Qt::white);
    LimpaDetalhes(false);
    SpeedButton2->setEnabled(false);
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        leitor->abre(parametroPeriferico, QStringLiteral("\r\n"));
}

void TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton2Click()
{
    // The text in the box is kept on the change to manual entry, but its details go and OK is
    // disabled until the number is looked up again.
    Editavel(Edit1, true, Qt::white);
    LimpaDetalhes(false);
    SpeedButton2->setEnabled(false);
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        leitor->fecha();
}

void TF_PesagemGancheiraDetalheEtiqueta::ComDataPacket1Packet(const QString& codigo)
{
    // The box is emptied before decoding and refilled only on success. Edit1Exit relies on this:
    // an empty box afterwards means that no label was found.
    Edit1->clear();
    LimpaDetalhes(false);
    DadosEntrada = codigo.trimmed();
    // A code whose length has no barcode parameters is passed over without a notice.
    if (LeituraEtiquetaCarcaca::ItemParametro(QString(), double(DadosEntrada.size()))) {
        DecodificaEtiqueta();
        DadosEntrada.clear();
    }
}

void TF_PesagemGancheiraDetalheEtiqueta::DecodificaEtiqueta()
{
    if (DadosEntrada.isEmpty())
        return;
    // There are four outcomes: no result gives the invalid-code notice, an incomplete one ends
    // silently, an unknown number gives its own notice, and a label found puts its number in the
    // box.
    const std::optional<LeituraEtiquetaCarcaca::NumeroCaixaLido> lido = LeituraEtiquetaCarcaca::NumeroCaixaDoCodigo(DadosEntrada, EmpresaAtual());
    if (!lido) {
        Aviso(tr("Código de barra inválido !"));
        return;
    }
    // a code too short for its parameters is no label
    if (!lido->completo())
        return;
    if (!MostraEtiqueta(lido->numero)) {
        Aviso(tr("Número de Etiqueta inexistente !"));
        return;
    }
    // The box receives the label number and not the barcode, so a later lookup on leaving it finds
    // the same label.
    Edit1->setText(lido->numero);
    SomOK();
}

// Returns false without a notice, because the callers word it differently for a decoded number and
// for a typed one. The query also leaves out labels already shipped or tied to a hook or an order
// item, so those count as not found.
bool TF_PesagemGancheiraDetalheEtiqueta::MostraEtiqueta(const QString& numero)
{
    Q_Etiqueta->close();
    Q_Etiqueta->paramByName(QStringLiteral("numero_caixa")).setAsString(numero);
    Q_Etiqueta->open();
    if (Q_Etiqueta->isEmpty()) {
        SpeedButton2->setEnabled(false);
        return false;
    }
    const auto campo = [this](const char* nome) { return Q_Etiqueta->fieldByName(QLatin1String(nome)); };
    // The query pads the product code to five digits, so product 123 is shown as 00123.
    Label4->setText(campo("codigo_produto").asString() + QStringLiteral(" - ") + campo("descricao").asString());
    Label18->setText(campo("numero_lote").asString());
    Label6->setText(campo("data_producao").isNull() ? QString() : campo("data_producao").asDateTime().date().toString(DataText::shortDateFormat()));
    Label8->setText(campo("quantidade").asString());
    Label10->setText(campo("numero_caixa").asString());
    // The stored weight is the net one and the query adds the tare: 20.000 net with a tare of
    // 1.500 shows 21.500 gross. A null tare counts as 0, which makes gross equal to net.
    Label14->setText(peso(campo("peso_bruto")));
    Label15->setText(peso(campo("tara_total")));
    Label16->setText(peso(campo("peso_liquido")));
    Label20->setText(campo("usuario_criacao").asString());
    // This is the only place that enables OK, so an enabled OK means Q_Etiqueta holds the row on
    // display.
    SpeedButton2->setEnabled(true);
    return true;
}

void TF_PesagemGancheiraDetalheEtiqueta::Edit1Exit()
{
    if (cancelou || !manual())
        return;
    // Cleared with the user's name, so an emptied box shows nothing of the previous label.
    LimpaDetalhes(true);
    if (Edit1->text().trimmed().isEmpty())
        return;
    // A keyboard reader types the whole barcode into the box: a code of a length with barcode
    // parameters is decoded (the number found goes back into the box, its notices are shown
    // there). Any other text is taken as the label number typed.
    if (parametroPeriferico.TipoLeitor == QLatin1String("L")
        && LeituraEtiquetaCarcaca::ItemParametro(QString(), double(Edit1->text().trimmed().size()))) {
        ComDataPacket1Packet(Edit1->text());
        // An empty box means the code was refused or passed over and its notice, if one was due,
        // has been shown. Otherwise the box now holds the decoded number and the lookup below uses
        // it.
        if (Edit1->text().trimmed().isEmpty())
            return;
    }
    if (!MostraEtiqueta(Edit1->text().trimmed()))
        Aviso(tr("Número de Etiqueta inexistente ou já expedida!"));
}

void TF_PesagemGancheiraDetalheEtiqueta::btnMotivoClick()
{
    // The button takes no focus itself, so the reason box is given it here and the operator is
    // back there when the lookup closes.
    edtMotivo->setFocus();
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    // The shared lookup window is used if it exists; otherwise a temporary one is created, and the
    // unique_ptr destroys it when this method returns.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    const QVariant codigo = pesquisa->Open(sqlPesquisaMotivo(), 1, 2, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    edtMotivo->setText(codigo.toString());
    // Setting the text does not run the exit check, so it is called here to show the description
    // of the reason picked.
    edtMotivoExit();
}

bool TF_PesagemGancheiraDetalheEtiqueta::edtMotivoExit()
{
    const QString motivo = edtMotivo->text().trimmed();
    // An empty box or 0 is accepted on leaving, so the operator can move on without a reason;
    // SpeedButton2Click is what insists on one.
    if (motivo.isEmpty() || motivo == QLatin1String("0")) {
        edtMotivo->clear();
        txtMotivo->clear();
        return true;
    }
    bool numero = false;
    // Text that is no whole number, such as "12a", is never sent to the database and ends as a
    // reason not found; "12" is looked up as id 12.
    const qint64 id = motivo.toLongLong(&numero);
    const QVariant descricao = numero ? BuscaValor(QStringLiteral("ZELTA_PCP.MOTIVO_SEGUNDA_VIA"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), id)
                                      : QVariant();
    if (descricao.isNull()) {
        Aviso(tr("Motivo Impressão 2ª Via não Localizado!"));
        txtMotivo->clear();
        // The focus goes back to the box for a correction, and the false result stops
        // SpeedButton2Click before it prints.
        edtMotivo->setFocus();
        return false;
    }
    txtMotivo->setText(descricao.toString());
    return true;
}

void TF_PesagemGancheiraDetalheEtiqueta::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled())
        return;
    // the box being left is checked first: a label that turns out unknown disables OK
    if (!LiberaControleAtivo() || !SpeedButton2->isEnabled())
        return;
    // The reason is checked here again because OK can be pressed without the reason box ever
    // having been entered.
    if (!edtMotivoExit())
        return;
    const QString motivo = edtMotivo->text().trimmed();
    if (motivo.isEmpty() || motivo == QLatin1String("0")) {
        Aviso(tr("Motivo Impressão 2ª Via não informado!"));
        return;
    }
    const QVariant idLote = Q_Etiqueta->fieldByName(QStringLiteral("id_lote_entrada")).value();
    const QVariant idIdioma = Q_Etiqueta->fieldByName(QStringLiteral("id_idioma")).value();
    // only a label among the station's labels of the day, which becomes their current row
    Query& etiquetas = *estacao->EtiquetasDoDia();
    // The isActive test comes first, so a closed grid is never searched. A successful locate also
    // moves the station's grid to the lot about to be printed.
    if (etiquetas.isActive() && etiquetas.locate(QStringLiteral("id_lote_entrada"), idLote)) {
        try {
            // The conversion cannot fail here, since edtMotivoExit has already accepted the text
            // as a whole number.
            estacao->Imprime_Etiquetas(motivo.toDouble(), 1, idIdioma, idLote);
        } catch (const SilentAbort&) {
            // Passed on ahead of the general handler so that a silent abort does not raise the
            // printing-error notice; the clearing below is then skipped too.
            throw;
        } catch (const std::exception&) {
            Aviso(tr("Erro ao imprimir Segunda Via da Etiqueta!"));
        }
    } else {
        Aviso(tr("Operação não Permitida! \rEssa etiqueta não foi gerada neste quarteio!"), true);
    }
    // ready for the next label
    Edit1->clear();
    // The box and details are cleared whether the copy was printed, failed or was refused. The
    // reason stays in its box, so several labels can be reprinted for the same one.
    if (Edit1->isEnabled())
        Edit1->setFocus();
    LimpaDetalhes(true);
    SpeedButton2->setEnabled(false);
}

void TF_PesagemGancheiraDetalheEtiqueta::SaidaDe(QLineEdit* edit)
{
    if (edit == Edit1)
        Edit1Exit();
    else if (edit == edtMotivo)
        edtMotivoExit();
}

bool TF_PesagemGancheiraDetalheEtiqueta::FormKeyDown(QKeyEvent* key)
{
    // F3 in the reason box: the reasons' lookup
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F3 && edtMotivo->hasFocus()) {
        // F3 opens the lookup only while the reason box has the focus; elsewhere the key goes to
        // the base dialog.
        GuardedCall([this] { btnMotivoClick(); });
        return true;
    }
    return TF_DialogoEtiqueta::FormKeyDown(key);
}
