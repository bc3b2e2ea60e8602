/*
 * Prints again the labels of one slaughter record, found by date and sequence, limited to the
 * pieces and sides ticked. B_ConfirmarClick checks the input and writes the ticked values to two
 * keyed lists in the database; ImprimeSegundaViaGarrao then reads the record, the company's layout
 * and the layout's stored query, and narrows that query by the lists. The narrowed text goes
 * either to the label generator or to imprimeLayoutAntigo, depending on the layout. The lists must
 * be filled before the query runs, and each query built from the layout's text needs
 * ligaParametros before it is opened. The port chosen is kept in an ini file between showings.
 */
#include "U_PesagemGancheiraSegundaViaGarrao.h"

#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "ImpressaoEtiqueta.h"
#include "MessageService.h"
#include "MonitorEtiquetas.h"
#include "NumEdit.h"
#include "PortaImpressora.h"
#include "Rotinas.h"
#include "Settings.h"
#include "U_GeraEtiquetaProducao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

const QString TF_PesagemGancheiraSegundaViaGarrao::kSecao = QStringLiteral("F_PesagemGancheiraSegundaViaGarrao");
const QString TF_PesagemGancheiraSegundaViaGarrao::kChavePorta = QStringLiteral("PORT");

namespace {
// What the last-label panel calls the print, and the notice of a record or layout without rows;
// translated when used (context TF_PesagemGancheiraSegundaViaGarrao).
constexpr auto kDescricaoSegundaViaGarrao = QT_TRANSLATE_NOOP("TF_PesagemGancheiraSegundaViaGarrao", "2ª via da etiqueta de garrão");
constexpr auto kSemDados = QT_TRANSLATE_NOOP("TF_PesagemGancheiraSegundaViaGarrao",
                                             "ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// the pieces of the keyed list 1 and the sides of the list 2
enum : int { kListaPecas = 1, kListaBandas = 2 };
// These values go into list 1 and are compared with the ORIGEM column of the layout's query, so
// they have to agree with what the stored queries return there.
enum : int { kTraseiro = 1, kPontaAgulha = 2, kDianteiro = 3 };

// Callers throw SilentAbort right after this notice, which ends the confirmation without a second
// message.
void informa(const QString& texto, QWidget* pai)
{
    MessageService::show(Message{Message::Kind::Information,
                                 QCoreApplication::translate("TF_PesagemGancheiraSegundaViaGarrao", "..::Informação::.."), texto, {}, 0,
                                 false},
                         pai);
}

// The two parts are joined as they stand, so the separator between folder and file must already be
// in one of them.
QString arquivoPortas() { return PastaConfiguracaoPortas() + kArquivoConfiguracaoPortas; }

// A column of the result by name, whatever its letter case; -1 when it has none.
int coluna(const Query& q, const QString& nome)
{
    const QStringList nomes = q.fieldNames();
    for (int c = 0; c < nomes.size(); ++c)
        if (nomes[c].compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The condition that a column of the data query (T) is among the values of a keyed list: the
// column by its own name, quoted; compared as a number when both are numbers, otherwise as text.
QString entreValoresDaLista(const Query& dados, int c, int chave, bool listaDeNumeros)
{
    const bool numero = dados.fieldType(c) == FieldType::Integer || dados.fieldType(c) == FieldType::Float;
    const QString col = QStringLiteral("T.") + IdentificadorSql(dados.fieldNames().at(c));
    const QString valor = listaDeNumeros ? QStringLiteral("NUMERO") : QStringLiteral("CARACTER");
    // An integer ORIGEM with list 1 takes this branch and gives T.ORIGEM, quoted, IN (SELECT
    // NUMERO ... WHERE CHAVE = 1).
    if (listaDeNumeros && numero)
        return QStringLiteral("%1 IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %2)").arg(col).arg(chave);
    if (!listaDeNumeros && !numero && dados.fieldType(c) == FieldType::String)
        return QStringLiteral("%1 IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %2)").arg(col).arg(chave);
    // Column and list differ in type here, for instance an ORIGEM returned as text against the
    // numeric list, so both sides are cast to text instead of leaving the conversion to the
    // database.
    return QStringLiteral("CAST(%1 AS VARCHAR(4000)) IN (SELECT CAST(%2 AS VARCHAR(4000)) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %3)")
        .arg(col, valor)
        .arg(chave);
}
} // namespace

TF_PesagemGancheiraSegundaViaGarrao::TF_PesagemGancheiraSegundaViaGarrao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemGancheiraSegundaViaGarrao"));
    setWindowTitle(tr("Impressão 2ª Via Etiqueta Garrão"));
    resize(430, 290);
    B_Confirmar = AdicionaBotao(QStringLiteral("B_Confirmar"), tr("&Confirmar"), tr("Fechar a tela"),
                                QStyle::SP_DialogApplyButton);

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(12, 10, 12, 10);
    auto* grade = new QGridLayout;
    const auto rotulo = [this](const QString& texto) {
        auto* l = new QLabel(texto, AreaCliente);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    // the three boxes on light yellow
    QPalette amarelo = palette();
    amarelo.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0x80));

    edtSequencia = new TNumEdit(AreaCliente);
    edtSequencia->setObjectName(QStringLiteral("edtSequencia"));
    edtSequencia->setDecimals(0);
    edtSequencia->setShowSeparator(true);
    edtSequencia->setPalette(amarelo);
    edtDataAbate = new QLineEdit(AreaCliente);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    // The blank after the semicolon marks unfilled positions, and text() leaves those out. An
    // untouched box thus reads "//", which does not parse as dd/MM/yyyy and is caught in
    // B_ConfirmarClick.
    edtDataAbate->setInputMask(QStringLiteral("99/99/9999; "));
    edtDataAbate->setPalette(amarelo);
    cmbPortaImpressora = new QComboBox(AreaCliente);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    // a path or tcp://host:port may be typed as well
    cmbPortaImpressora->setEditable(true);
    cmbPortaImpressora->setInsertPolicy(QComboBox::NoInsert);
    cmbPortaImpressora->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                  QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    const QString virtual_ = Settings::instance().value(QStringLiteral("labels/virtual_printer")).trimmed();
    if (!virtual_.isEmpty())
        cmbPortaImpressora->addItem(virtual_);
    cmbPortaImpressora->setPalette(amarelo);
    cmbPortaImpressora->setMinimumWidth(170);
    cmbPortaImpressora->setToolTip(tr("Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)"));

    grade->addWidget(rotulo(tr("Sequência")), 0, 0);
    grade->addWidget(edtSequencia, 1, 0);
    grade->addWidget(rotulo(tr("Data Abate")), 0, 1);
    grade->addWidget(edtDataAbate, 1, 1);
    grade->addWidget(rotulo(tr("Porta")), 0, 2);
    grade->addWidget(cmbPortaImpressora, 1, 2);
    corpo->addLayout(grade);

    // The boxes start ticked, so an untouched screen prints the three pieces of both sides.
    const auto marcada = [](const QString& nome, const QString& texto, QWidget* pai) {
        auto* c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        c->setChecked(true);
        return c;
    };
    auto* pecas = new QGroupBox(tr("Peça:"), AreaCliente);
    auto* linhaPecas = new QHBoxLayout(pecas);
    chkTraserio = marcada(QStringLiteral("chkTraserio"), tr("Traseiro"), pecas);
    chkDianteiro = marcada(QStringLiteral("chkDianteiro"), tr("Dianteiro"), pecas);
    chkPontaAgulha = marcada(QStringLiteral("chkPontaAgulha"), tr("Ponta De Agulha"), pecas);
    for (QCheckBox* c : {chkTraserio, chkDianteiro, chkPontaAgulha})
        linhaPecas->addWidget(c);
    auto* bandas = new QGroupBox(tr("Banda:"), AreaCliente);
    auto* linhaBandas = new QHBoxLayout(bandas);
    chkBandaA = marcada(QStringLiteral("chkBandaA"), QStringLiteral("A"), bandas);
    chkBandaB = marcada(QStringLiteral("chkBandaB"), QStringLiteral("B"), bandas);
    linhaBandas->addWidget(chkBandaA);
    linhaBandas->addWidget(chkBandaB);
    linhaBandas->addStretch(1);
    corpo->addWidget(pecas);
    corpo->addWidget(bandas);
    corpo->addStretch(1);

    setTabOrder(edtSequencia, edtDataAbate);
    setTabOrder(edtDataAbate, cmbPortaImpressora);
    connect(B_Confirmar, &QToolButton::clicked, this, Guarded([this] { B_ConfirmarClick(); }));
}

TF_PesagemGancheiraSegundaViaGarrao::~TF_PesagemGancheiraSegundaViaGarrao() = default;

void TF_PesagemGancheiraSegundaViaGarrao::FormShow()
{
    // The first entry, PRN, is the fallback: it is the default given to the ini lookup below and
    // stays while no port has been stored.
    cmbPortaImpressora->setCurrentIndex(0);
    const QSettings ini(arquivoPortas(), QSettings::IniFormat);
    cmbPortaImpressora->setCurrentText(ini.value(kSecao + QLatin1Char('/') + kChavePorta, cmbPortaImpressora->currentText()).toString());
    edtSequencia->setFocus();
}

void TF_PesagemGancheiraSegundaViaGarrao::FormClose()
{
    // The folder is made first, as the ini file cannot be written into one that does not exist.
    QDir().mkpath(PastaConfiguracaoPortas());
    QSettings ini(arquivoPortas(), QSettings::IniFormat);
    ini.setValue(kSecao + QLatin1Char('/') + kChavePorta, cmbPortaImpressora->currentText());
    ini.sync();
}

void TF_PesagemGancheiraSegundaViaGarrao::done(int resultado)
{
    // The flag is raised before FormClose runs, so the port is written once even if done is called
    // again, also from within that call.
    if (!fechada_) {
        fechada_ = true;
        GuardedCall([this] { FormClose(); });
    }
    TF_Single_Form5::done(resultado);
}

// Checks the input in order: date, sequence, pieces, sides. The first failure shows its notice and
// throws, so the lists in the database are not touched until the whole input is complete.
void TF_PesagemGancheiraSegundaViaGarrao::B_ConfirmarClick()
{
    const QDate data = QDate::fromString(edtDataAbate->text(), kFormatoData);
    if (!data.isValid()) {
        informa(tr("ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique."), this);
        throw SilentAbort();
    }
    if (edtSequencia->Value() <= 0) {
        informa(tr("ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique."), this);
        throw SilentAbort();
    }
    if (!chkTraserio->isChecked() && !chkDianteiro->isChecked() && !chkPontaAgulha->isChecked()) {
        informa(tr("É necessário informar uma das peças para realizar a impressão!"), this);
        throw SilentAbort();
    }
    if (!chkBandaA->isChecked() && !chkBandaB->isChecked()) {
        informa(tr("É necessário informar uma das bandas para realizar a impressão!"), this);
        throw SilentAbort();
    }
    // Both lists are emptied before they are filled; values of an earlier confirmation would
    // otherwise widen this one. After a print of Traseiro and Dianteiro, a second one of Traseiro
    // alone would still find 3 in list 1.
    LimpaClausulaIn(kListaPecas);
    LimpaClausulaIn(kListaBandas);
    // Traseiro and Dianteiro ticked with side A leave 1 and 3 in list 1 and "A" in list 2.
    if (chkTraserio->isChecked())
        GravaClausulaIn(kListaPecas, kTraseiro);
    if (chkPontaAgulha->isChecked())
        GravaClausulaIn(kListaPecas, kPontaAgulha);
    if (chkDianteiro->isChecked())
        GravaClausulaIn(kListaPecas, kDianteiro);
    if (chkBandaA->isChecked())
        GravaClausulaIn(kListaBandas, QStringLiteral("A"));
    if (chkBandaB->isChecked())
        GravaClausulaIn(kListaBandas, QStringLiteral("B"));
    ImprimeSegundaViaGarrao();
}

// Binds from the slaughter record just those parameters that the query has, because the layouts'
// stored queries do not all use the same ones. The record must be open and on a row. It is called
// for the plain query, for the narrowed one and for the final one of the old layouts, since each
// carries the layout's text and its parameters.
void TF_PesagemGancheiraSegundaViaGarrao::ligaParametros(Query& q, Query& registro)
{
    if (Param* p = q.findParam(QStringLiteral("CRACHA")))
        p->setAsString(registro.fieldByName(QStringLiteral("cracha")).asString());
    if (Param* p = q.findParam(QStringLiteral("DATA_ABATE")))
        p->setAsDate(registro.fieldByName(QStringLiteral("data_abate")).asDateTime().date());
    // the company of the slaughter record, by either name the labels' queries give it
    for (const char* nome : {"EMPRESA", "CODIGO_EMPRESA"})
        if (Param* p = q.findParam(QLatin1String(nome)))
            p->setValue(registro.fieldByName(QStringLiteral("codigo_empresa")).value());
    if (Param* p = q.findParam(QStringLiteral("ID_CARCACA_PESAGEM")))
        p->setValue(registro.fieldByName(QStringLiteral("id_carcaca_pesagem")).value());
}

// Runs the checks from the record down to the layout's rows before anything is sent; each one that
// fails shows its message and throws SilentAbort. The port is read once here and serves both ways
// of printing.
void TF_PesagemGancheiraSegundaViaGarrao::ImprimeSegundaViaGarrao()
{
    TempSQL.clear();
    Query Q_RegistroAbate;
    Q_RegistroAbate.setSql(QStringLiteral("SELECT r.sequencia_abate, r.data_abate, r.cracha, r.codigo_empresa, r.id_carcaca_pesagem "
                                          "FROM zelta_pec.registro_abate r "
                                          "WHERE r.data_abate = :data_abate AND r.sequencia_abate = :sequencia"));
    Q_RegistroAbate.paramByName(QStringLiteral("data_abate")).setAsDate(QDate::fromString(edtDataAbate->text(), kFormatoData));
    Q_RegistroAbate.paramByName(QStringLiteral("sequencia")).setAsInteger(qint64(edtSequencia->Value()));
    Q_RegistroAbate.open();
    if (Q_RegistroAbate.isEmpty()) {
        MessageService::error(tr(kSemDados), this);
        throw SilentAbort();
    }

    Query Q_ParametroGado;
    // A quantity that is null or 0 counts as 1, while 3 stays 3, so a company that set none still
    // gets one copy. The LEFT JOIN keeps the parameters row even when the layout has no row of its
    // own.
    Q_ParametroGado.setSql(QStringLiteral(
        "SELECT CASE WHEN COALESCE(p.quantidade_etiquetas, 0) = 0 THEN 1 ELSE p.quantidade_etiquetas END AS quantidade_etiquetas, "
        "p.layout_etiqueta_classificacao, l.ativo AS etiqueta_classificacao_ativa, l.novo_layout "
        "FROM zelta_pec.parametros p LEFT JOIN zelta_ven.layout_exp l ON l.id_layout_exp = p.layout_etiqueta_classificacao "
        "WHERE p.codigo_empresa = :codigo_empresa"));
    Q_ParametroGado.paramByName(QStringLiteral("codigo_empresa")).setValue(Q_RegistroAbate.fieldByName(QStringLiteral("codigo_empresa")).value());
    Q_ParametroGado.open();
    porta = cmbPortaImpressora->currentText().trimmed();
    // a company without cattle parameters has no classification layout either
    const double layout = Q_ParametroGado.isEmpty() ? 0 : Q_ParametroGado.fieldByName(QStringLiteral("layout_etiqueta_classificacao")).asFloat();
    if (layout == 0) {
        MessageService::warning(tr("É necessário informar o layout e quantidade de etiquetas a ser impressa no programa "
                                   "\"Parâmetros Compra de Gado\" !"),
                                this);
        throw SilentAbort();
    }
    if (Q_ParametroGado.fieldByName(QStringLiteral("etiqueta_classificacao_ativa")).asInteger() == 0) {
        MessageService::error(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(DataText::number(layout)), this);
        throw SilentAbort();
    }
    const int copias = int(Q_ParametroGado.fieldByName(QStringLiteral("quantidade_etiquetas")).asInteger());
    const bool novoLayout = Q_ParametroGado.fieldByName(QStringLiteral("novo_layout")).asInteger() != 0;
    // The layout's record holds the SQL that yields its label rows; this text is narrowed below
    // and handed on to whichever way of printing follows.
    QString consulta = BuscaValor(QStringLiteral("ZELTA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"), QStringLiteral("ID_LAYOUT_EXP"),
                                  DataText::number(layout))
                           .toString();

    Query Q_Sql;
    Q_Sql.setSql(consulta);
    ligaParametros(Q_Sql, Q_RegistroAbate);
    // Opened without the piece and side condition first, because the names and types of its
    // columns are needed to build that condition.
    Q_Sql.open();
    if (Q_Sql.isEmpty()) {
        MessageService::error(tr(kSemDados), this);
        throw SilentAbort();
    }
    // only the pieces and sides chosen, when the query tells each row's piece and side
    const int origem = coluna(Q_Sql, QStringLiteral("ORIGEM"));
    const int banda = coluna(Q_Sql, QStringLiteral("BANDA"));
    // The first row decides for the whole result: if a column is absent, or is null in that row,
    // the query stays as stored and its rows are printed whatever was ticked.
    if (origem >= 0 && banda >= 0 && !Q_Sql.field(origem).isNull() && !Q_Sql.field(banda).isNull()) {
        // The stored text becomes a subquery under the alias T, the one entreValoresDaLista
        // writes. The line break before the closing parenthesis keeps a line comment at the end of
        // the stored text from swallowing it. The result replaces consulta, so the printing below
        // gets the narrowed text too.
        consulta = QStringLiteral("SELECT T.* FROM (\n") + consulta + QStringLiteral("\n) T WHERE ")
                   + entreValoresDaLista(Q_Sql, origem, kListaPecas, true) + QStringLiteral(" AND ")
                   + entreValoresDaLista(Q_Sql, banda, kListaBandas, false);
        Q_Sql.close();
        Q_Sql.setSql(consulta);
        // The SQL text is new, so its parameters need their values again before opening.
        ligaParametros(Q_Sql, Q_RegistroAbate);
        Q_Sql.open();
        // none of the rows is of a piece and side chosen: nothing to print
        if (Q_Sql.isEmpty()) {
            MessageService::error(tr(kSemDados), this);
            throw SilentAbort();
        }
    }

    if (novoLayout) {
        TEtiqueta etiqueta;
        etiqueta.imprimeTesteira = true;
        etiqueta.geraLoteEntrada = false;
        etiqueta.validaTesteira = false;
        etiqueta.qtdEtiquetas = copias;
        // The generator receives the SQL as text together with the record's values, not the open
        // query, because it runs that SQL itself.
        etiqueta.sqlFixaImpressao = consulta;
        etiqueta.portaImpressora = porta;
        etiqueta.idLayoutImpressao = layout;
        etiqueta.descricaoEnvio = tr(kDescricaoSegundaViaGarrao);
        etiqueta.cracha = Q_RegistroAbate.fieldByName(QStringLiteral("cracha")).asString();
        etiqueta.dataAbate = Q_RegistroAbate.fieldByName(QStringLiteral("data_abate")).value();
        etiqueta.codigoEmpresa = Q_RegistroAbate.fieldByName(QStringLiteral("codigo_empresa")).value();
        etiqueta.idCarcacaPesagem = Q_RegistroAbate.fieldByName(QStringLiteral("id_carcaca_pesagem")).value();
        // the generator reads the query on a session of its own: it gets the lists too
        if (chkTraserio->isChecked())
            etiqueta.listasClausulaIn.append({kListaPecas, kTraseiro});
        if (chkPontaAgulha->isChecked())
            etiqueta.listasClausulaIn.append({kListaPecas, kPontaAgulha});
        if (chkDianteiro->isChecked())
            etiqueta.listasClausulaIn.append({kListaPecas, kDianteiro});
        if (chkBandaA->isChecked())
            etiqueta.listasClausulaIn.append({kListaBandas, QStringLiteral("A")});
        if (chkBandaB->isChecked())
            etiqueta.listasClausulaIn.append({kListaBandas, QStringLiteral("B")});
        TGeraEtiquetaTesteira::CriarEtq(etiqueta);
        return;
    }
    // Q_Sql goes along still open, as the old layouts take their column names and types from it.
    imprimeLayoutAntigo(layout, consulta, Q_Sql, Q_RegistroAbate, copias);
}

// Builds a selection from the layout's fields over the label query, turns its rows into lines of
// text and sends these, repeated for the copies, to the port as one block.
void TF_PesagemGancheiraSegundaViaGarrao::imprimeLayoutAntigo(double layout, const QString& consulta, Query& dados, Query& registro,
                                                              int copias)
{
    // Types are gathered in column order, so that entry c belongs to the same column as entry c of
    // fieldNames().
    QVector<FieldType> tipos;
    for (int c = 0; c < dados.fieldCount(); ++c)
        tipos << dados.fieldType(c);
    const QList<CampoLayoutExp> campos = LeCamposLayout(layout);
    TempSQL = MontaSelecaoLayout(campos, dados.fieldNames(), tipos, kRegrasEtiquetaGarrao);
    campo += int(campos.size());

    Query final;
    // The final SQL is made from the selection and the label query's own text, so the latter's
    // parameters are bound once more.
    final.setSql(ConsultaFinalLayout(TempSQL, consulta));
    ligaParametros(final, registro);
    final.open();
    QByteArray texto;
    const QStringList linhas = LinhasLayout(final);
    // The whole set is repeated, not each line: lines A and B with 2 copies go out as A B A B,
    // each ended by a carriage return and line feed.
    for (int copia = 0; copia < copias; ++copia)
        for (const QString& linha : linhas)
            texto += linha.toUtf8() + "\r\n";
    // the whole text in one sending: a failure leaves nothing half printed
    if (!texto.isEmpty()) {
        // Declared in the same block as the sending, so it is alive while the text goes out.
        const MonitorEtiquetas::Descricao descricao(tr(kDescricaoSegundaViaGarrao));
        // "PRN", as "TSPRN", is the system's current printer, as everywhere labels are printed
        if (porta == QLatin1String("PRN"))
            PortaTextoSimples().envia(texto);
        else
            PortaImpressora::abre(porta)->envia(texto);
    }
    TempSQL.clear();
    // A sending that throws leaves the method before this point, so the layout's use is not marked
    // for it.
    MarcaUsoLayout(kDataBase, layout);
}
