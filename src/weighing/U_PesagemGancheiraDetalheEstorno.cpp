/*
 * Undoes one recorded weighing of the station that opened the dialog and tells that station
 * whether it happened. FormShow sets the origin and the entry form; the radio handlers then load
 * the last weighing or free the box for a label number, and both ways lead to MostraEtiqueta,
 * which fills the details and enables OK. Two ids carry the choice to SpeedButton2Click:
 * idQuarteio for a label or, when that is 0, idUltimaPesagem_. OK reads the weighing again, checks
 * it and writes the reversal; confirmaEstorno becomes true only after that write.
 */
#include "U_PesagemGancheiraDetalheEstorno.h"

#include "DataAccess.h"
#include "Errors.h"
#include "EstacaoPesagem.h"
#include "EstornoPesagem.h"
#include "EtiquetasEstacao.h"
#include "LeitorEtiquetas.h"
#include "MessageService.h"
#include "TelaEstacao.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
QString peso(const Field& f) { return EstacaoPesagem::FormataNumero(f.asFloat(), 3); }
}  // namespace

// The controls, queries and signal connections are all made here, before FormShow marks a radio
// button, because marking one already runs its click handler and that handler opens queries.
TF_PesagemGancheiraDetalheEstorno::TF_PesagemGancheiraDetalheEstorno(TelaEstacao* e)
    : TF_DialogoEtiquetaComEntrada(e, EstornoPesagem::SqlEtiqueta())
{
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheEstorno"));
    setWindowTitle(tr("Estorno Pesagem"));
    resize(640, 391);

    // the choice between the last weighing and a label, above the label box
    auto* escolha = new QGroupBox(AreaCliente);
    // The two choices get a group box of their own: Qt makes radio buttons with the same parent
    // exclude each other, so this pair stays independent of the reader/manual pair.
    auto* linhaEscolha = new QHBoxLayout(escolha);
    rdbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), escolha);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), escolha);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    linhaEscolha->addWidget(rdbUltimaPesagem);
    linhaEscolha->addWidget(rdbEtiqueta);
    linhaEscolha->addStretch(1);
    corpo->insertWidget(1, escolha);

    lblProduto = AdicionaDetalhe(tr("Produto"), QStringLiteral("lblProduto"), true);
    lblLote = AdicionaDetalhe(tr("Lote"), QStringLiteral("lblLote"));
    lblDataProducao = AdicionaDetalhe(tr("Data de Produção"), QStringLiteral("lblDataProducao"));
    lblQuantidade = AdicionaDetalhe(tr("Quantidade"), QStringLiteral("lblQuantidade"));
    lblSerie = AdicionaDetalhe(tr("Número de Série"), QStringLiteral("lblSerie"));
    lblPesoBruto = AdicionaDetalhe(tr("Peso Bruto"), QStringLiteral("lblPesoBruto"));
    lblTara = AdicionaDetalhe(tr("Tara"), QStringLiteral("lblTara"));
    lblPesoLiquido = AdicionaDetalhe(tr("Peso Líquido"), QStringLiteral("lblPesoLiquido"));
    lblUsuario = AdicionaDetalhe(tr("Usuário"), QStringLiteral("lblUsuario"));
    corpo->addWidget(grpDetalhes, 1);

    // The three queries are children of the dialog and are destroyed with it. Only their SQL is
    // set here; parameters are bound before each opening.
    Q_UltimaPesagem = new Query(kDataBase, this);
    Q_UltimaPesagem->setObjectName(QStringLiteral("Q_UltimaPesagem"));
    Q_UltimaPesagem->setSql(EstornoPesagem::SqlUltimaPesagem());
    Q_UltimoPeso = new Query(kDataBase, this);
    Q_UltimoPeso->setObjectName(QStringLiteral("Q_UltimoPeso"));
    Q_UltimoPeso->setSql(EstornoPesagem::SqlPesagem());
    Q_VerificaEtiqueta = new Query(kDataBase, this);
    Q_VerificaEtiqueta->setObjectName(QStringLiteral("Q_VerificaEtiqueta"));
    Q_VerificaEtiqueta->setSql(EstornoPesagem::SqlVerificaEtiqueta());

    setTabOrder(rdbEntradaLeitor, rdbEntradaManual);
    setTabOrder(rdbEntradaManual, rdbUltimaPesagem);
    setTabOrder(rdbUltimaPesagem, rdbEtiqueta);
    setTabOrder(rdbEtiqueta, edtEtiqueta);
    Vigia(edtEtiqueta);

    // The toggled signal is used, not clicked, because it also fires when code calls setChecked;
    // Marca, the F2/F3 keys and the reader rely on that. It fires as well for the button that
    // loses its mark, so only the marked one runs its handler.
    const auto aoMarcar = [this](QRadioButton* radio, void (TF_PesagemGancheiraDetalheEstorno::*clique)()) {
        connect(radio, &QRadioButton::toggled, this, Guarded<bool>([this, clique](bool marcado) {
                    if (marcado)
                        (this->*clique)();
                }));
    };
    aoMarcar(rdbEntradaLeitor, &TF_PesagemGancheiraDetalheEstorno::rdbEntradaLeitorClick);
    aoMarcar(rdbEntradaManual, &TF_PesagemGancheiraDetalheEstorno::rdbEntradaManualClick);
    aoMarcar(rdbUltimaPesagem, &TF_PesagemGancheiraDetalheEstorno::rdbUltimaPesagemClick);
    aoMarcar(rdbEtiqueta, &TF_PesagemGancheiraDetalheEstorno::rdbEtiquetaClick);
    connect(btnPesquisar, &QToolButton::clicked, this, Guarded([this] { edtEtiquetaExit(); }));
    connect(leitor, &LeitorEtiquetas::codigoLido, this, Guarded<QString>([this](const QString& c) { ComDataPacketLeitorPacket(c); }));
    LimpaDetalhes();
    // OK stays disabled until MostraEtiqueta has found a weighing; the handlers that clear the
    // details disable it again.
    SpeedButton2->setEnabled(false);
}

void TF_PesagemGancheiraDetalheEstorno::Marca(QRadioButton* radio, const std::function<void()>& clique)
{
    // Qt emits toggled only on a change. When the dialog is shown again with the button still
    // marked, setChecked would do nothing and the old details would stay, so the handler is called
    // directly.
    if (radio->isChecked())
        clique();
    else
        radio->setChecked(true);
}

void TF_PesagemGancheiraDetalheEstorno::FormShow()
{
    // the weighings are those of the station that opened the dialog, read as it reads them
    const bool corteMenor = qobject_cast<TF_PesagemGancheiraDetalheCorteMenor*>(estacao) != nullptr;
    // The origin goes into both the last-weighing query and the label lookup, so it must be set
    // before a radio button is marked further down.
    Origem = corteMenor ? QStringLiteral("C") : QStringLiteral("G");
    soDoUsuario_ = corteMenor;
    parametroPeriferico = estacao->estado().parametroPeriferico;
    CodBarra.clear();
    // Reset at each showing, so that closing without a reversal cannot report one made in an
    // earlier showing.
    confirmaEstorno = false;
    // With type "L" the reader form is disabled and the dialog starts in manual entry; with other
    // types it starts with the reader.
    const bool comLeitor = parametroPeriferico.TipoLeitor != QLatin1String("L");
    rdbEntradaLeitor->setEnabled(comLeitor);
    QRadioButton* forma = comLeitor ? rdbEntradaLeitor : rdbEntradaManual;
    forma->setFocus();
    if (comLeitor)
        Marca(rdbEntradaLeitor, [this] { rdbEntradaLeitorClick(); });
    else
        Marca(rdbEntradaManual, [this] { rdbEntradaManualClick(); });
    // Only type "S" opens the reader here. Choosing manual entry does not close it, so a code can
    // still arrive in that form, and ComDataPacketLeitorPacket allows for it.
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        leitor->abre(parametroPeriferico);
}

void TF_PesagemGancheiraDetalheEstorno::LimpaDetalhes()
{
    for (QLabel* l : {lblProduto, lblLote, lblDataProducao, lblQuantidade, lblSerie, lblUsuario})
        l->clear();
    for (QLabel* l : {lblPesoBruto, lblTara, lblPesoLiquido})
        l->setText(QStringLiteral("0.0"));
}

void TF_PesagemGancheiraDetalheEstorno::rdbEntradaLeitorClick()
{
    // the reader writes into the box; the operator does not
    edtEtiqueta->clear();
    Editavel(edtEtiqueta, false, Qt::white);
    LimpaDetalhes();
    SpeedButton2->setEnabled(false);
    // Disabling both choices also stops F2 and F3, since FormKeyDown tests whether the button is
    // enabled.
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    // the last weighing is offered until a label is read
    rdbUltimaPesagemClick();
}

void TF_PesagemGancheiraDetalheEstorno::rdbEntradaManualClick()
{
    Editavel(edtEtiqueta, true, palette().color(QPalette::Button));
    LimpaDetalhes();
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    // Manual entry starts from the last weighing. Marca runs the query even if that button was
    // marked before, so the details just cleared are filled again.
    Marca(rdbUltimaPesagem, [this] { rdbUltimaPesagemClick(); });
}

void TF_PesagemGancheiraDetalheEstorno::rdbUltimaPesagemClick()
{
    Editavel(edtEtiqueta, false, palette().color(QPalette::Button));
    btnPesquisar->setEnabled(false);
    // Zero means that no label was chosen, which SpeedButton2Click takes as a reversal of the last
    // weighing.
    idQuarteio = 0;
    Q_UltimaPesagem->close();
    Q_UltimaPesagem->paramByName(QStringLiteral("origem")).setAsString(Origem);
    Q_UltimaPesagem->paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(estacao->lancador->id_tabela_pcp);
    // The line is held as a double while the query takes a whole number: 12.0 is bound as 12.
    Q_UltimaPesagem->paramByName(QStringLiteral("id_linha")).setAsInteger(qint64(id_linha_producao));
    // At the smaller-cut station 1 is bound, which limits the search to the session user's
    // weighings; the hook station binds 0.
    Q_UltimaPesagem->paramByName(QStringLiteral("do_usuario")).setAsInteger(soDoUsuario_ ? 1 : 0);
    Q_UltimaPesagem->open();
    // The id is kept along with the details shown. If another piece is weighed before OK is
    // pressed, the reversal still applies to this one and not to the newer one.
    idUltimaPesagem_ = Q_UltimaPesagem->isEmpty() ? 0 : Q_UltimaPesagem->fieldByName(QStringLiteral("id_quarteio")).asInteger();
    MostraEtiqueta(Q_UltimaPesagem->isEmpty() ? QString() : Q_UltimaPesagem->fieldByName(QStringLiteral("numero_caixa")).asString());
}

void TF_PesagemGancheiraDetalheEstorno::rdbEtiquetaClick()
{
    Editavel(edtEtiqueta, true, palette().color(QPalette::Base));
    btnPesquisar->setEnabled(true);
    LimpaDetalhes();
    // With the label choice marked and no label found yet, idQuarteio is 0, the same value that
    // stands for the last weighing. The disabled OK keeps that state from being confirmed as a
    // last-weighing reversal.
    SpeedButton2->setEnabled(false);
    idQuarteio = 0;
}

void TF_PesagemGancheiraDetalheEstorno::edtEtiquetaExit()
{
    // a number is looked up only while a label is the choice: with the last weighing chosen the box
    // is not the operator's, and its details would not be those of the weighing reversed
    if (!rdbEntradaManual->isChecked() || !rdbEtiqueta->isChecked())
        return;
    // Details, OK and id are dropped before the lookup, so an emptied box or an unknown number
    // leaves nothing of the previous label to confirm.
    LimpaDetalhes();
    SpeedButton2->setEnabled(false);
    idQuarteio = 0;
    if (!edtEtiqueta->text().trimmed().isEmpty())
        MostraEtiqueta(edtEtiqueta->text());
}

bool TF_PesagemGancheiraDetalheEstorno::MostraEtiqueta(const QString& numero)
{
    // Closed first so that the new parameters take effect at open. Number, origin and line are all
    // bound, so a label of the other station is reported as nonexistent.
    Q_Etiqueta->close();
    Q_Etiqueta->paramByName(QStringLiteral("numero_caixa")).setAsString(numero.trimmed());
    Q_Etiqueta->paramByName(QStringLiteral("origem")).setAsString(Origem);
    Q_Etiqueta->paramByName(QStringLiteral("id_linha")).setAsInteger(qint64(id_linha_producao));
    Q_Etiqueta->open();
    if (Q_Etiqueta->isEmpty()) {
        SpeedButton2->setEnabled(false);
        Aviso(QCoreApplication::translate("EstornoPesagem", EstornoPesagem::kEtiquetaInexistente));
        return false;
    }
    const auto campo = [this](const char* nome) { return Q_Etiqueta->fieldByName(QLatin1String(nome)); };
    lblProduto->setText(campo("codigo_produto").asString() + QStringLiteral(" - ") + campo("descricao").asString());
    lblLote->setText(campo("numero_lote").asString());
    // A null production date is shown as blank text instead of being formatted as a date.
    lblDataProducao->setText(campo("data_producao").isNull() ? QString()
                                                             : campo("data_producao").asDateTime().date().toString(DataText::shortDateFormat()));
    lblQuantidade->setText(campo("quantidade").asString());
    lblSerie->setText(campo("numero_caixa").asString());
    lblPesoBruto->setText(peso(campo("peso_bruto")));
    lblTara->setText(peso(campo("tara_total")));
    lblPesoLiquido->setText(peso(campo("peso_liquido")));
    lblUsuario->setText(campo("usuario_criacao").asString());
    SpeedButton2->setEnabled(true);
    // The id is kept while the label choice is marked; otherwise it is 0 and OK falls back on
    // idUltimaPesagem_. In the reader form ComDataPacketLeitorPacket fills it in afterwards.
    idQuarteio = rdbEtiqueta->isChecked() ? campo("id_quarteio").asInteger() : 0;
    return true;
}

void TF_PesagemGancheiraDetalheEstorno::ComDataPacketLeitorPacket(const QString& codigo)
{
    // A code of nothing but blanks is ignored and leaves the weighing on display, and its id,
    // untouched.
    CodBarra = codigo.trimmed();
    if (CodBarra.isEmpty())
        return;
    // A label read is the one chosen, in either entry form: it is looked up and its weighing is the
    // one reversed (with the right a label needs), not the last weighing.
    if (rdbEntradaManual->isChecked() && !rdbEtiqueta->isChecked())
        rdbEtiqueta->setChecked(true);
    // Written after the label choice was marked, because that runs rdbEtiquetaClick, which clears
    // the details and the id.
    edtEtiqueta->setText(CodBarra);
    LimpaDetalhes();
    idQuarteio = 0;
    // MostraEtiqueta leaves the id at 0 when the label choice is not marked, as can happen in the
    // reader form. The row it found is still open, so the id is taken from it here.
    if (MostraEtiqueta(CodBarra))
        idQuarteio = Q_Etiqueta->fieldByName(QStringLiteral("id_quarteio")).asInteger();
    // the code was looked up already: leaving the box now does not look it up again
    SaiSemConsultar();
}

void TF_PesagemGancheiraDetalheEstorno::SpeedButton2Click()
{
    // the box being left is looked up first: a label that turns out unknown disables OK
    if (!SpeedButton2->isEnabled() || !LiberaControleAtivo() || !SpeedButton2->isEnabled())
        return;
    TF_PesagemGancheira* lancador = estacao->lancador;
    // Taken once, after the box was left and its lookup ran; the right needed, the question, the
    // id reversed and the checks all follow from this one value.
    const bool ultimaPesagem = idQuarteio == 0;
    if (const std::optional<MensagemEstacao> recusa = EstornoPesagem::RecusaDireito(*lancador->Q_DireitosUsuarioEstorno, !ultimaPesagem)) {
        // A missing right leaves the dialog open, so the operator can still make the other choice,
        // which is checked with a different argument.
        estacao->MostraMensagem(*recusa);
        return;
    }
    const QString pergunta = ultimaPesagem ? tr("Confirma o estorno da Última Pesagem?") : tr("Confirma o estorno da Etiqueta Informada?");
    if (!MessageService::question(pergunta, this)) {
        // Answering no also closes with Accepted. The dialog's result therefore does not tell
        // whether a weighing was reversed; confirmaEstorno does.
        done(QDialog::Accepted);
        return;
    }

    // the weighing shown is the one reversed
    const qint64 escolhida = ultimaPesagem ? idUltimaPesagem_ : idQuarteio;
    // The weighing is read again by its id, because it may have changed since its details were
    // shown; the checks below work on this fresh row.
    Q_UltimoPeso->close();
    Q_UltimoPeso->paramByName(QStringLiteral("id_quarteio")).setAsInteger(escolhida);
    Q_UltimoPeso->open();
    // Closed before the test so that no lot of an earlier attempt remains. It is opened again only
    // if the weighing still exists, since its lot id comes from that row.
    Q_VerificaEtiqueta->close();
    if (!Q_UltimoPeso->isEmpty()) {
        Q_VerificaEtiqueta->paramByName(QStringLiteral("id_lote_entrada")).setValue(Q_UltimoPeso->valueOf(QStringLiteral("id_lote_entrada")));
        Q_VerificaEtiqueta->open();
    }
    if (Q_UltimoPeso->isEmpty() || Q_VerificaEtiqueta->isEmpty()) {
        Aviso(QCoreApplication::translate("EstornoPesagem", EstornoPesagem::kEtiquetaInexistente));
        done(QDialog::Accepted);
        return;
    }
    // The parameters are opened before the time limit is read from them.
    lancador->AbreParametros();
    const int limite = EtiquetasEstacao::ParametrosEtiquetas::De(*lancador->Q_Parametros).limiteTempoEstorno;
    // Without a clock set in relogio an invalid QDateTime is passed, which stands for the server's
    // time. The flag for the last weighing goes along because the time limit concerns that choice.
    const EstornoPesagem::Verificacao v = EstornoPesagem::Verifica(*Q_UltimoPeso, *Q_VerificaEtiqueta, lancador->id_tabela_pcp, ultimaPesagem,
                                                                   limite, relogio ? relogio() : QDateTime());
    if (v.recusa) {
        estacao->MostraMensagem(*v.recusa);
        // a label too old may still be reversed as a label chosen by its number
        if (!v.limiteExcedido)
            done(QDialog::Accepted);
        return;
    }

    EstornoPesagem::Resultado resultado;
    try {
        resultado = EstornoPesagem::Estorna(escolhida);
    } catch (const AppError& falha) {
        // nothing was written: the station stays out of reversal mode, and OK may be tried again
        MessageService::error(falha.message(), this);
        return;
    }
    if (resultado == EstornoPesagem::Resultado::NaoEncontrado) {
        // reversed by another workstation since it was shown
        Aviso(QCoreApplication::translate("EstornoPesagem", EstornoPesagem::kEtiquetaInexistente));
        done(QDialog::Accepted);
        return;
    }
    // Set only once Estorna has returned without an error and has found the weighing; the earlier
    // exits leave it false.
    confirmaEstorno = true;
    estacao->MostraAviso(tr("Estorno de Etiqueta realizado com sucesso!"), 20);
    // The two stations refresh their grids through differently named methods, so the type of the
    // opener decides which one runs.
    if (auto* corteMenor = qobject_cast<TF_PesagemGancheiraDetalheCorteMenor*>(estacao))
        corteMenor->Atualiza_Grids();
    else if (auto* gancheira = qobject_cast<TF_PesagemGancheiraDetalhe*>(estacao))
        gancheira->AtualizaGrid();
    done(QDialog::Accepted);
}

void TF_PesagemGancheiraDetalheEstorno::SaidaDe(QLineEdit* edit)
{
    // Leaving the box by Tab or by a click elsewhere looks the number up, just as the search
    // button does.
    if (edit == edtEtiqueta)
        edtEtiquetaExit();
}

bool TF_PesagemGancheiraDetalheEstorno::FormKeyDown(QKeyEvent* key)
{
    // Keys pressed with Ctrl, Shift or Alt are left to the base dialog.
    if (key->modifiers() == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_F8:
            btnConfigurar->click();  // disabled: nothing happens
            return true;
        case Qt::Key_F2:
        case Qt::Key_F3: {
            // the choice follows its radio button, not while the reader chooses
            QRadioButton* radio = key->key() == Qt::Key_F2 ? rdbUltimaPesagem : rdbEtiqueta;
            if (radio->isEnabled())
                GuardedCall([radio] { radio->setChecked(true); });
            // F2 and F3 count as handled even while their button is disabled, so they do not reach
            // the base dialog. On a button already marked the key does nothing, since there is no
            // toggle.
            return true;
        }
        default:
            break;
        }
    }
    return TF_DialogoEtiqueta::FormKeyDown(key);
}
