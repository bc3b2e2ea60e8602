/*
 * Shows what was weighed on one pallet and has the station print that pallet's label again. A
 * number typed in the box and a code delivered by the reader both end in MostraPallet, which runs
 * the query for the pallet and the origin of the calling station and fills the detail labels. A
 * lookup that finds a row enables OK, one that finds none disables it. FormShow therefore settles
 * the origin and the entry mode before it looks up a number already in the box. On OK the number
 * is taken from the box, not from the labels.
 */
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include "DataAccess.h"
#include "Errors.h"
#include "EstacaoPesagem.h"
#include "LeitorEtiquetas.h"
#include "MessageService.h"
#include "TelaEstacao.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QKeyEvent>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

namespace {

// A hook with its unreversed weighings of the origin: pieces, net weight, opening.
const QString kSqlEtiqueta = QStringLiteral(
    "SELECT sum(coalesce(le.quantidade, 0)) AS qtd_pecas, sum(coalesce(q.peso, 0)) AS peso_liquido,\n"
    "       le.id_pallet, p.data_abertura, p.usuario_abertura\n"
    "  FROM zelta_pcp.quarteio q\n"
    "  JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado\n"
    "  LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada\n"
    "  JOIN zelta_pcp.pallet p ON p.id_pallet = le.id_pallet\n"
    " WHERE q.data_estorno IS NULL\n"
    "   AND q.origem = :origem\n"
    "   AND le.id_pallet = :id_pallet\n"
    " GROUP BY le.id_pallet, p.data_abertura, p.usuario_abertura");

// The box as a pallet number; nothing when it is not one.
std::optional<qint64> numeroPallet(const QString& texto)
{
    // Empty text, letters or a number too large for 64 bits leave ok false and give nothing; "
    // 1520 " gives 1520. Whether such a pallet exists is left to the query.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

TF_PesagemGancheiraDetalheEtiquetaPallet::TF_PesagemGancheiraDetalheEtiquetaPallet(TelaEstacao* e)
    : TF_DialogoEtiquetaComEntrada(e, kSqlEtiqueta)
{
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheEtiquetaPallet"));
    setWindowTitle(tr("Etiqueta Pallet"));
    resize(520, 300);

    lblPallet = AdicionaDetalhe(tr("Pallet"), QStringLiteral("lblPallet"));
    lblUsuario = AdicionaDetalhe(tr("Usuário"), QStringLiteral("lblUsuario"));
    lblQuantidade = AdicionaDetalhe(tr("Qtde Etiqueta"), QStringLiteral("lblQuantidade"));
    lblPesoLiquido = AdicionaDetalhe(tr("Peso Líquido"), QStringLiteral("lblPesoLiquido"));
    lblData = AdicionaDetalhe(tr("Data"), QStringLiteral("lblData"), true);
    corpo->addWidget(grpDetalhes, 1);


    setTabOrder(rdbEntradaLeitor, rdbEntradaManual);
    setTabOrder(rdbEntradaManual, edtEtiqueta);
    Vigia(edtEtiqueta);

    // toggled fires for the button losing the mark as well as for the one gaining it, so the
    // handler runs just for the one now marked.
    connect(rdbEntradaLeitor, &QRadioButton::toggled, this, Guarded<bool>([this](bool marcado) {
        if (marcado)
            rdbEntradaLeitorClick();
    }));
    connect(rdbEntradaManual, &QRadioButton::toggled, this, Guarded<bool>([this](bool marcado) {
        if (marcado)
            rdbEntradaManualClick();
    }));
    connect(btnPesquisar, &QToolButton::clicked, this, Guarded([this] { edtEtiquetaExit(); }));
    connect(leitor, &LeitorEtiquetas::codigoLido, this, Guarded<QString>([this](const QString& c) { ComDataPacketLeitorPacket(c); }));
    LimpaDetalhes();
    // OK stays off until MostraPallet has found a pallet.
    SpeedButton2->setEnabled(false);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::FormShow()
{
    // Read on each showing, since the entry mode and the opening of the reader below depend on it.
    parametroPeriferico = estacao->estado().parametroPeriferico;
    // the pallet's weighings are those of the station that opened the dialog
    origem = qobject_cast<TF_PesagemGancheiraDetalheCorteMenor*>(estacao) ? QStringLiteral("C") : QStringLiteral("G");
    // Type "L" turns the reader choice off and starts in manual entry; with other types the dialog
    // starts in reader mode.
    const bool comLeitor = parametroPeriferico.TipoLeitor != QLatin1String("L");
    rdbEntradaLeitor->setEnabled(comLeitor);
    QRadioButton* forma = comLeitor ? rdbEntradaLeitor : rdbEntradaManual;
    forma->setFocus();
    // Marking a radio button that is already marked emits no toggled signal, so its handler is
    // called directly; otherwise the box would keep the editing state of the previous showing.
    if (forma->isChecked())
        comLeitor ? rdbEntradaLeitorClick() : rdbEntradaManualClick();
    else
        forma->setChecked(true);
    // The reader is opened here for type "S" alone; other types may still offer the reader choice
    // without this opening.
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        leitor->abre(parametroPeriferico);
    CodBarra.clear();
    // This comes after the entry mode is set, because both mode handlers clear the details and the
    // manual one also disables OK, which would undo the lookup.
    if (!edtEtiqueta->text().trimmed().isEmpty())
        MostraPallet(edtEtiqueta->text());
}

// Resets the labels only; the box keeps its text.
void TF_PesagemGancheiraDetalheEtiquetaPallet::LimpaDetalhes()
{
    for (QLabel* l : {lblPallet, lblData, lblQuantidade, lblUsuario})
        l->clear();
    lblPesoLiquido->setText(QStringLiteral("0.0"));
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaLeitorClick()
{
    // the reader writes into the box; the operator does not
    Editavel(edtEtiqueta, false, palette().color(QPalette::Button));
    LimpaDetalhes();
}

// Going over to manual entry drops the pallet shown and blocks OK until the number in the box has
// been looked up.
void TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaManualClick()
{
    Editavel(edtEtiqueta, true, palette().color(QPalette::Button));
    LimpaDetalhes();
    SpeedButton2->setEnabled(false);
}

// Serves both leaving the box and the search button. In reader mode it does nothing, as a code
// read is looked up when it arrives.
void TF_PesagemGancheiraDetalheEtiquetaPallet::edtEtiquetaExit()
{
    if (rdbEntradaManual->isChecked())
        ConsultaPallet();
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::ConsultaPallet()
{
    LimpaDetalhes();
    QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    // a pallet label's code: "P" and the pallet number
    if (texto.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) {
        // The box itself is rewritten because SpeedButton2Click later parses its text, and "P1520"
        // would not convert to a number. "p1520" becomes 1520 here, in the box and in the lookup.
        texto.remove(0, 1);
        edtEtiqueta->setText(texto);
    }
    MostraPallet(texto);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::MostraPallet(const QString& numero)
{
    const std::optional<qint64> pallet = numeroPallet(numero);
    if (pallet) {
        // The query is closed before its parameters change, so the result of the pallet shown
        // before is not taken for this one.
        Q_Etiqueta->close();
        Q_Etiqueta->paramByName(QStringLiteral("id_pallet")).setAsInteger(*pallet);
        Q_Etiqueta->paramByName(QStringLiteral("origem")).setAsString(origem);
        Q_Etiqueta->open();
    }
    // Text that is no number and a number without weighings of this origin get the same notice.
    // The number is tested first, so in the first case the query, which was not run for this text,
    // is not asked.
    if (!pallet || Q_Etiqueta->isEmpty()) {
        SpeedButton2->setEnabled(false);
        Aviso(tr("Número de Etiqueta inexistente!"));
        return;
    }
    const auto campo = [this](const char* nome) { return Q_Etiqueta->fieldByName(QLatin1String(nome)); };
    lblPallet->setText(QString::number(campo("id_pallet").asInteger()));
    // A pallet without an opening date shows a blank instead of a made-up one.
    lblData->setText(campo("data_abertura").isNull() ? QString()
                                                     : campo("data_abertura").asDateTime().toString(DataText::shortDateFormat() + QStringLiteral(" hh:mm:ss")));
    lblQuantidade->setText(QString::number(campo("qtd_pecas").asFloat()));
    lblPesoLiquido->setText(EstacaoPesagem::FormataNumero(campo("peso_liquido").asFloat(), 3));
    lblUsuario->setText(campo("usuario_abertura").asString());
    SpeedButton2->setEnabled(true);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::ComDataPacketLeitorPacket(const QString& codigo)
{
    // A code made of blanks alone stops here and leaves the box and the details as they were.
    CodBarra = codigo.trimmed();
    if (CodBarra.isEmpty())
        return;
    // a pallet label read is looked up as a typed one is
    edtEtiqueta->setText(CodBarra);
    ConsultaPallet();
    // the code was looked up already: leaving the box now does not look it up again
    SaiSemConsultar();
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::SpeedButton2Click()
{
    // the box being left is looked up first: a pallet that turns out unknown disables OK
    if (!SpeedButton2->isEnabled() || !LiberaControleAtivo() || !SpeedButton2->isEnabled())
        return;
    try {
        const std::optional<qint64> pallet = numeroPallet(edtEtiqueta->text());
        if (!pallet)
            throw AppError(tr("Número de pallet inválido."));
        // The station takes the number as a double, which holds whole numbers exactly up to 2^53.
        estacao->ImprimeEtiquetaPallet(double(*pallet));
    } catch (const SilentAbort&) {
        // An abort passes on and skips done, so the dialog stays open. Other failures, the invalid
        // number thrown above included, become the warning below, after which the dialog closes as
        // it does after a print.
        throw;
    } catch (const std::exception&) {
        MessageService::warning(tr("Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! "), this);
    }
    done(QDialog::Accepted);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::SaidaDe(QLineEdit* edit)
{
    if (edit == edtEtiqueta)
        edtEtiquetaExit();
}

bool TF_PesagemGancheiraDetalheEtiquetaPallet::FormKeyDown(QKeyEvent* key)
{
    // F8 alone is consumed here; with a modifier such as Shift it goes to the base handler like
    // the other keys.
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F8) {
        btnConfigurar->click();  // disabled: nothing happens
        return true;
    }
    return TF_DialogoEtiqueta::FormKeyDown(key);
}
