/*
 * Runs the screen where an operator assembles boxes onto a pallet and gives the pallet a chamber
 * and an address. Text from the serial reader or typed by hand meets in ComDataPacketLeitorPacket,
 * and its first letter sends it to the pallet label or to the box label. An accepted pallet stays
 * in Q_BuscaPallet and v_id_pallet, and the boxes read gather as rows of Q_EnderecamentoPallet,
 * with nothing written yet. The confirmation copies all this into a MontagemPallet and hands it to
 * GravaMontagemPallet, which writes inside a transaction that b_confirmaClick opens and ends. The
 * pallet label has to come first, because boxes are refused while v_id_pallet is 0.
 */
#include "U_PesagemGancheiraMontagemPallet.h"

#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "FuncoesBanco.h"
#include "LigacaoDispositivo.h"
#include "MarcadoresSql.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "SqlDialect.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheira.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// The reader has to send CR LF after each code: FormShow gives this text to ComDataPacketLeitor as
// the mark that ends a packet.
const QString kFimPacote = QStringLiteral("\r\n");
// The same 33 as the varchar(33) of PRODUTO in kSqlListaCaixas. LeEtiquetaCaixa cuts the product
// description to it, so the two have to change together.
constexpr int kTamanhoProduto = 33;

// --- statements
const QString kSqlParametros = QStringLiteral(
    "SELECT mensagem_automatica, imp_etiqueta_montagem_pallet, informa_camara_enderecamento\n"
    "  FROM zelta_pcp.parametros\n"
    " WHERE codigo_empresa = :codigo_empresa");

// SITUACAO_PALLET is 1 when at least one box already sits on the pallet.
const QString kSqlBuscaPallet = QStringLiteral(
    "SELECT p.*,\n"
    "       (SELECT max(1) FROM zelta_pcp.lote_entrada l WHERE l.id_pallet = p.id_pallet) AS situacao_pallet\n"
    "  FROM zelta_pcp.pallet p\n"
    " WHERE p.id_pallet = :id_pallet");

// Boxes already tied to an order item (shipped) come last: a descending order puts nulls first.
const QString kSqlLoteEntrada = QStringLiteral(
    "SELECT l.numero_caixa, l.data_producao, lpad(p.codigo_produto::text, 8, '0') AS codigo_produto,\n"
    "       btrim(p.codigo_produto::text) AS codigo_produto_trim, p.descricao, p.sequencial_produto, l.id_lote_entrada,\n"
    "       l.id_pallet, t.id_ordem_venda, coalesce(l.cancelado, 0) AS cancelado, l.liberado, l.id_item_pedido_lote,\n"
    "       l.expedido, ov.id_destino_abate, l.quantidade, l.peso\n"
    "  FROM zelta_pcp.lote_entrada l\n"
    "  JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
    "  LEFT JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = l.id_tabela_pcp\n"
    "  LEFT JOIN zelta_ven.ordem_venda ov ON ov.id_ordem_venda = t.id_ordem_venda\n"
    " WHERE l.numero_caixa = :numero_caixa\n"
    " ORDER BY l.id_item_pedido_lote DESC");

// The layout of a bar code is found by the code's length: LocalizaParametros puts the number of
// characters in campo_chave. A null coluna_relacionada would bring the items of every column. The
// order by id settles which row comes first, and that is the row LeEtiquetaCaixa reads.
const QString kSqlParametroCodigoBarras = QStringLiteral(
    "SELECT i.*, p.campo_chave\n"
    "  FROM zelta_pcp.item_parametro_codigo_barras i\n"
    "  JOIN zelta_pcp.parametro_codigo_barras p ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras\n"
    " WHERE p.campo_chave = :campo_chave\n"
    "   AND (i.coluna_relacionada = :coluna_relacionada OR :coluna_relacionada IS NULL)\n"
    " ORDER BY i.id_item_parametro_codigo_barras");

// An address may take a pallet when it is free (unique and not allocated) or shared.
const QString kEnderecoLivreOuCompartilhado = QStringLiteral("((E.UNICO = 1 AND E.ALOCADO = 0) OR E.UNICO = 0)");

// The first row becomes the address proposed by nEdtCamaraExit, so ORDER BY decides the proposal.
// The filter put in place of %1 is a constant built at start-up too, and has to stay defined above
// the statements that use it.
const QString kSqlEnderecosDaCamara = QStringLiteral(
    "SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO\n"
    "  FROM ZELTA_MAT.ALMOXARIFADO A, ZELTA_MAT.CAMARA C, ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
    " WHERE E.ID_CAMARA = C.ID_CAMARA\n"
    "   AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
    "   AND %1\n"
    "   AND C.CODIGO_CAMARA = :CODIGO_CAMARA\n"
    "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    " ORDER BY E.DESCRICAO").arg(kEnderecoLivreOuCompartilhado);

// The column names are the search's column titles, in the operator's language.
QString SqlPesquisaCamara()
{
    // A function and not a constant like the other statements, because the titles are translated
    // on each call; a constant would be built before any translator is installed. The titles are
    // quoted because they hold accents and spaces, as in "Número Câmara". The three go in through
    // one arg() call, so a percent sign inside a title is not taken for another marker.
    return QStringLiteral("SELECT C.CODIGO_CAMARA %1, C.DESCRICAO %2, c.numero_camara %3\n"
                          "  FROM ZELTA_MAT.CAMARA C")
        .arg(IdentificadorEntreAspas(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Código")),
             IdentificadorEntreAspas(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Descrição")),
             IdentificadorEntreAspas(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Número Câmara")));
}

// Chamber code 0 means any chamber: the CASE then compares C.CODIGO_CAMARA with itself, which
// holds for each row with a code. With 7 it compares with 7. nEdtEnderecoExit relies on this to
// find the chamber from the address alone.
const QString kSqlEnderecoEscolhido = QStringLiteral(
    "SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO, C.CODIGO_CAMARA\n"
    "  FROM ZELTA_MAT.ALMOXARIFADO A, ZELTA_MAT.CAMARA C, ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
    " WHERE E.ID_CAMARA = C.ID_CAMARA\n"
    "   AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
    "   AND E.ATIVO = 1\n"
    "   AND %1\n"
    "   AND A.CODIGO_EMPRESA           = :CODIGO_EMPRESA\n"
    "   AND C.CODIGO_CAMARA            = CASE WHEN :CODIGO_CAMARA = 0 THEN C.CODIGO_CAMARA ELSE :CODIGO_CAMARA END\n"
    "   AND E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO").arg(kEnderecoLivreOuCompartilhado);

// Company and occupation are returned and not filtered, so that ValidaEnderecoPallet can tell the
// operator which of them refuses the address. ID_CAMARA is the chamber's id, not the code typed in
// nEdtCamara.
const QString kSqlValidaEndereco = QStringLiteral(
    "SELECT E.ID_ENDERECO_ALMOXARIFADO, E.CODIGO_ALMOXARIFADO, E.DESCRICAO, E.ALOCADO, E.UNICO, A.CODIGO_EMPRESA, E.ID_DESTINO_ABATE\n"
    "  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E, ZELTA_MAT.ALMOXARIFADO A\n"
    " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
    "   AND E.ATIVO = 1\n"
    "   AND E.ID_CAMARA                = :ID_CAMARA\n"
    "   AND E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO");

// The box list: no rows, only the columns and their types.
const QString kSqlListaCaixas = QStringLiteral(
    "SELECT CAST(NULL AS numeric) AS ID_PALLET, CAST(NULL AS varchar(9)) AS TIPO, CAST(NULL AS varchar(33)) AS PRODUTO,\n"
    "       CAST(NULL AS numeric) AS QTDE_PALLET, CAST(NULL AS numeric) AS PESO, CAST(NULL AS numeric) AS QUANTIDADE,\n"
    "       CAST(NULL AS varchar(16)) AS NUMERO_CAIXA, CAST(NULL AS numeric) AS ID_LOTE_ENTRADA\n"
    " WHERE 1 = 0");

// Ids are carried as double on this screen; this gives their text for the messages.
QString TextoNumero(double v) { return DataText::number(v); }

// The pallet's type as the list shows it: "N" is a normal pallet, anything else a mixed one.
QString DescricaoTipoPallet(const QString& tipo)
{
    // Spaces around the stored type are ignored, and an empty type shows as mixed. The translation
    // context is written out because a free function has no tr() of its own.
    return tipo.trimmed() == QLatin1String("N") ? QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Normal")
                                                : QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Misto");
}

// Builds a row's caption as rich text, with the key in blue before the name. Both parts are
// escaped because a key such as "<F2>" would otherwise be read as a tag and vanish from the
// caption.
QLabel* Rotulo(const QString& tecla, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(QStringLiteral("<span style='color:#000080'>%1</span> %2").arg(tecla.toHtmlEscaped(), texto.toHtmlEscaped()), pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(11);
    l->setFont(f);
    l->setFixedWidth(230);  // the fields of the rows line up
    return l;
}

QToolButton* BotaoConsulta(const QString& nome, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "F4-Consulta"));
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // A click leaves the focus where it was; b_CamaraClick and b_enderecoClick move it to the
    // field they fill.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TNumEdit* CampoCodigo(const QString& nome, QWidget* pai)
{
    auto* e = new TNumEdit(pai);
    e->setObjectName(nome);
    // Codes are whole numbers shown without a thousands separator, so 12345 reads as it does on a
    // label.
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->setFixedWidth(110);
    QFont f = e->font();
    f.setPointSize(12);
    e->setFont(f);
    return e;
}

// The input box of a typed code: a caption, a prompt, a text and OK / Cancel.
class CaixaEntrada : public QDialog {
    // Gives tr() this class's own context; without Q_OBJECT or this macro the texts would be
    // looked up under QDialog.
    Q_DECLARE_TR_FUNCTIONS(CaixaEntrada)
public:
    CaixaEntrada(const QString& titulo, const QString& rotulo, QWidget* pai) : QDialog(pai)
    {
        setObjectName(QStringLiteral("CaixaEntrada"));
        setWindowTitle(titulo);
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(new QLabel(rotulo, this));
        texto = new QLineEdit(this);
        texto->setObjectName(QStringLiteral("Texto"));
        texto->setMinimumWidth(320);
        coluna->addWidget(texto);
        auto* botoes = new QDialogButtonBox(this);
        ok = botoes->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
        cancela = botoes->addButton(tr("Cancelar"), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        coluna->addWidget(botoes);
    }
    // Public so that perguntaCodigo can read the text and give the two buttons to
    // MessageService::exec. The dialog owns the widgets, so these pointers are good only while it
    // lives.
    QLineEdit* texto;
    QPushButton* ok;
    QPushButton* cancela;
};

// The basic settings of a serial port: name, speed, data bits, stop bits, parity, flow control.
class ConfiguracaoPortaSerial : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ConfiguracaoPortaSerial)
public:
    // Shows the port's present settings and changes none of them until OK, when aplica writes all
    // six back; Cancel leaves the port as it was. SpeedButton3Click closes the port before opening
    // this dialog and opens it again afterwards.
    ConfiguracaoPortaSerial(PortaSerial& porta, QWidget* pai) : QDialog(pai), porta_(porta)
    {
        setObjectName(QStringLiteral("ConfiguracaoPortaSerial"));
        setWindowTitle(tr("Configuração da Porta Serial"));
        auto* formulario = new QFormLayout(this);
        Porta = new QComboBox(this);
        Porta->setObjectName(QStringLiteral("Porta"));
        // Editable so that a name outside the list can be typed, and so that setCurrentText below
        // can show the current port even when it is not among the items.
        Porta->setEditable(true);
        for (int n = 1; n <= 20; ++n)
            Porta->addItem(QStringLiteral("COM%1").arg(n));
        // Adds the ports present on this machine by their system path, which is how a port not
        // named COMn gets into the list.
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            Porta->addItem(info.systemLocation());
        Porta->setCurrentText(porta.porta());
        Velocidade = combo(QStringLiteral("Velocidade"), {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200}, porta.baudRate());
        BitsDados = combo(QStringLiteral("BitsDados"), {5, 6, 7, 8}, int(porta.dataBits()));
        BitsParada = new QComboBox(this);
        BitsParada->setObjectName(QStringLiteral("BitsParada"));
        BitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
        BitsParada->addItem(QStringLiteral("1.5"), int(QSerialPort::OneAndHalfStop));
        BitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
        BitsParada->setCurrentIndex(BitsParada->findData(int(porta.stopBits())));
        Paridade = new QComboBox(this);
        Paridade->setObjectName(QStringLiteral("Paridade"));
        const QList<QPair<QString, QSerialPort::Parity>> paridades = {
            {tr("Nenhuma"), QSerialPort::NoParity}, {tr("Par"), QSerialPort::EvenParity},
            {tr("Ímpar"), QSerialPort::OddParity},  {tr("Marca"), QSerialPort::MarkParity},
            {tr("Espaço"), QSerialPort::SpaceParity}};
        for (const auto& [nome, valor] : paridades)
            Paridade->addItem(nome, int(valor));
        Paridade->setCurrentIndex(Paridade->findData(int(porta.parity())));
        ControleFluxo = new QComboBox(this);
        ControleFluxo->setObjectName(QStringLiteral("ControleFluxo"));
        ControleFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
        ControleFluxo->addItem(tr("Hardware (RTS/CTS)"), int(QSerialPort::HardwareControl));
        ControleFluxo->addItem(tr("Software (XON/XOFF)"), int(QSerialPort::SoftwareControl));
        ControleFluxo->setCurrentIndex(ControleFluxo->findData(int(porta.flowControl())));
        formulario->addRow(tr("Porta"), Porta);
        formulario->addRow(tr("Velocidade"), Velocidade);
        formulario->addRow(tr("Bits de dados"), BitsDados);
        formulario->addRow(tr("Bits de parada"), BitsParada);
        formulario->addRow(tr("Paridade"), Paridade);
        formulario->addRow(tr("Controle de fluxo"), ControleFluxo);
        auto* botoes = new QDialogButtonBox(this);
        ok = botoes->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
        cancela = botoes->addButton(tr("Cancelar"), QDialogButtonBox::RejectRole);
        // The settings are written before accept(), so the port already has them when the dialog's
        // exec returns to SpeedButton3Click.
        connect(botoes, &QDialogButtonBox::accepted, this, [this] {
            aplica();
            accept();
        });
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        formulario->addRow(botoes);
    }

    QComboBox* Porta;
    QComboBox* Velocidade;
    QComboBox* BitsDados;
    QComboBox* BitsParada;
    QComboBox* Paridade;
    QComboBox* ControleFluxo;
    QPushButton* ok;
    QPushButton* cancela;

private:
    // Builds a list of numbers with the current one selected. A current value missing from the
    // list is added at its end: a port at 250000 gets a tenth speed. Without that nothing would be
    // selected, currentData() would be empty, and pressing OK would set the value to 0.
    QComboBox* combo(const QString& nome, const QList<int>& valores, int atual)
    {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        for (int v : valores)
            c->addItem(QString::number(v), v);
        if (c->findData(atual) < 0)
            c->addItem(QString::number(atual), atual);
        c->setCurrentIndex(c->findData(atual));
        return c;
    }
    // The name comes from the visible text, as it may have been typed; the other five come from
    // the items' data, which hold the QSerialPort numbers. The captions can therefore be
    // translated or reworded without touching what is applied.
    void aplica()
    {
        porta_.setPorta(Porta->currentText().trimmed());
        porta_.setBaudRate(Velocidade->currentData().toInt());
        porta_.setDataBits(QSerialPort::DataBits(BitsDados->currentData().toInt()));
        porta_.setStopBits(QSerialPort::StopBits(BitsParada->currentData().toInt()));
        porta_.setParity(QSerialPort::Parity(Paridade->currentData().toInt()));
        porta_.setFlowControl(QSerialPort::FlowControl(ControleFluxo->currentData().toInt()));
    }
    // A reference, not a copy: the port has to outlive the dialog, as ComPort3 does in
    // SpeedButton3Click.
    PortaSerial& porta_;
};

}  // namespace

// ---------------------------------------------------------------- the confirmation's writes

QString MensagemPalletMontado(const QString& numeroEtiqueta)
{
    // Shared by the refusal when the label is read and the refusal at confirmation, so the
    // operator sees the same words in both cases.
    return QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "Operação não permitida! Etiqueta %1 já está montada!").arg(numeroEtiqueta);
}

// A type of its own lets GravaMontagemPallet tell a record held by another session, which is worth
// trying again, from a box that was refused.
RegistroEmUso::RegistroEmUso()
    : AppError(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet",
                                           "O registro está em uso por outra estação de trabalho. Tente novamente."))
{
}

namespace {

// Runs a statement of the confirmation; a lock still held by another session when the wait ends
// becomes RegistroEmUso.
void Executa(Query& q, bool comLinhas = false)
{
    try {
        // Statements that return rows have to be opened, the others executed; the caller says
        // which, because the text of the statement is not examined here.
        if (comLinhas)
            q.open();
        else
            q.execSql();
    } catch (const DatabaseError& e) {
        if (SqlDialect::isLockTimeout(e.sqlState()))
            throw RegistroEmUso();
        // Rethrown as it came, so the caller still sees the original type and message of other
        // database errors.
        throw;
    }
}

}  // namespace

// Makes all the writes of one assembly on the named connection, inside a transaction the caller
// has already begun: without one, the row lock taken below would end with its own statement. It
// neither commits nor rolls back. An exception may leave some writes done, so the caller has to
// roll back, as b_confirmaClick does. The order is lock, check again, allocate, free the old
// address, add the boxes.
void GravaMontagemPallet(const QString& conexao, const MontagemPallet& m)
{
    // Every lock below is waited for a few seconds at most, until the transaction ends.
    Query espera(conexao);
    espera.setSql(SqlDialect::lockWaitForTransaction());
    // At least 1 ms, because a lock timeout of 0 means waiting without limit in PostgreSQL.
    espera.paramByName(QStringLiteral("espera")).setAsString(QString::number(qMax(1, m.esperaBloqueioMs)));
    Executa(espera, true);

    // Locked as it is read: a workstation assembling the same pallet meanwhile is waited for, and
    // the address it allocated is the previous one released below.
    Query anterior(conexao);
    anterior.setSql(QStringLiteral("SELECT id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = :id_pallet FOR UPDATE"));
    anterior.paramByName(QStringLiteral("id_pallet")).setAsFloat(m.idPallet);
    Executa(anterior, true);
    // Null both when the pallet has no address and when its row is not found; in either case there
    // is nothing to free below. It is taken before the allocation so that the later comparison
    // uses the earlier address.
    const QVariant enderecoAnterior = anterior.isEmpty() ? QVariant() : anterior.field(0).value();

    // Asked again under the lock, in a statement of its own so that it sees what the workstation
    // just waited for has committed: a pallet that has boxes now was assembled meanwhile.
    Query montado(conexao);
    montado.setSql(QStringLiteral("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = :id_pallet"));
    montado.paramByName(QStringLiteral("id_pallet")).setAsFloat(m.idPallet);
    Executa(montado, true);
    // Thrown before the first write, so a pallet assembled elsewhere costs only a rollback. The
    // message names the pallet as its label did, and falls back to the id when no label text was
    // given.
    if (montado.field(0).asInteger() > 0)
        throw PalletJaMontado(MensagemPalletMontado(m.numeroEtiqueta.isEmpty() ? TextoNumero(m.idPallet) : m.numeroEtiqueta));

    Query alocar(conexao);
    // The casts state the type of each argument, so the server can match the routine even when the
    // chamber is null.
    alocar.setSql(SqlDialect::call(QStringLiteral("pkg_pallet.alocar_pallet"),
                                   {QStringLiteral("CAST(:p_id_pallet AS NUMERIC)"), QStringLiteral("CAST(:p_id_endereco_almoxarifado AS NUMERIC)"),
                                    QStringLiteral("CAST(:p_id_camara AS NUMERIC)")}));
    alocar.paramByName(QStringLiteral("p_id_pallet")).setAsFloat(m.idPallet);
    alocar.paramByName(QStringLiteral("p_id_endereco_almoxarifado")).setAsFloat(m.idEndereco);
    Param& camara = alocar.paramByName(QStringLiteral("p_id_camara"));
    // The type is set by hand because a null value carries none, and the chamber may be null.
    camara.setDataType(FieldType::Float);
    camara.setValue(m.idCamara.isNull() ? QVariant() : QVariant(m.idCamara.toDouble()));
    Executa(alocar);

    // The previous address is freed; not when it is the one just allocated, which would leave an
    // occupied address marked free.
    if (!enderecoAnterior.isNull() && enderecoAnterior.toDouble() != m.idEndereco) {
        Query libera(conexao);
        libera.setSql(QStringLiteral("UPDATE zelta_mat.endereco_almoxarifado SET alocado = 0 WHERE id_endereco_almoxarifado = :endereco"));
        libera.paramByName(QStringLiteral("endereco")).setAsFloat(enderecoAnterior.toDouble());
        Executa(libera);
    }

    Query pesagens(conexao);
    pesagens.setSql(QStringLiteral("UPDATE zelta_pcp.quarteio SET id_pallet = :id_pallet WHERE id_pallet = :id_pallet"));
    pesagens.paramByName(QStringLiteral("id_pallet")).setAsFloat(m.idPallet);
    Executa(pesagens);

    // One query serves all the boxes; its three parameters are set again on each pass.
    Query caixa(conexao);
    caixa.setSql(SqlDialect::call(QStringLiteral("pkg_pallet.adiciona_caixa_pallet"),
                                  {QStringLiteral("CAST(:id_pallet AS NUMERIC)"), QStringLiteral("CAST(:id_camara AS NUMERIC)"),
                                   QStringLiteral("CAST(:id_lote_entrada AS NUMERIC)")}));
    // Boxes go in one at a time, in the order of the list, and the first failure ends the loop.
    // With three boxes and the second refused, the third is not tried and the first is undone by
    // the caller's rollback.
    for (double lote : m.lotes) {
        caixa.paramByName(QStringLiteral("id_pallet")).setAsFloat(m.idPallet);
        Param& p = caixa.paramByName(QStringLiteral("id_camara"));
        p.setDataType(FieldType::Float);
        p.setValue(m.idCamara.isNull() ? QVariant() : QVariant(m.idCamara.toDouble()));
        caixa.paramByName(QStringLiteral("id_lote_entrada")).setAsFloat(lote);
        // RegistroEmUso is also an AppError, so its handler has to stay first. In the other order
        // a passing lock would be reported as a problem with the box.
        try {
            Executa(caixa);
        } catch (const RegistroEmUso&) {
            throw;  // the box itself is fine: another workstation holds it
        } catch (const AppError& e) {
            // The cause comes first, in the place of %1, and the note about the label follows it.
            // b_confirmaClick adds its own line about the cancelled operation below.
            throw AppError(QCoreApplication::translate("TF_PesagemGancheiraMontagemPallet", "%1\rProblemas na inserção da Etiqueta.\rProcesso Cancelado!")
                               .arg(e.message()));
        }
    }
}

// ---------------------------------------------------------------- the screen

TF_PesagemGancheiraMontagemPallet::TF_PesagemGancheiraMontagemPallet(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemGancheiraMontagemPallet"));
    setWindowTitle(tr("Montagem Pallet Gancheira"));
    resize(900, 620);

    B_Sair->setText(tr("<F1> &Sair"));
    AdicionaDivisor();
    b_confirma = AdicionaBotao(QStringLiteral("b_confirma"), tr("<F5> Confirma"), tr("Confirma a montagem do pallet"),
                               QStyle::SP_DialogApplyButton);
    SpeedButton3 = AdicionaBotao(QStringLiteral("SpeedButton3"), tr("<F8> Configurar"),
                                 tr("Configurar a porta serial do leitor"), QStyle::SP_ComputerIcon);
    B_CodBarManual = AdicionaBotao(QStringLiteral("B_CodBarManual"), tr("CodBar &Manual"),
                                   tr("Digitar um código de barras"), QStyle::SP_FileDialogDetailedView);

    // Makes a query owned by the screen with its statement set but not run; each is opened later
    // by the method that has its parameters.
    auto nova = [this](const QString& nome, const QString& sql) {
        auto* q = new Query(kDataBase, this);
        q->setObjectName(nome);
        q->setSql(sql);
        return q;
    };
    // Serves as the working list of boxes: the statement returns no rows, and the ones shown are
    // appended by LeEtiquetaCaixa.
    Q_EnderecamentoPallet = nova(QStringLiteral("Q_EnderecamentoPallet"), kSqlListaCaixas);
    Q_Parametros = nova(QStringLiteral("Q_Parametros"), kSqlParametros);
    Q_BuscaPallet = nova(QStringLiteral("Q_BuscaPallet"), kSqlBuscaPallet);
    Q_LoteEntrada = nova(QStringLiteral("Q_LoteEntrada"), kSqlLoteEntrada);
    Q_ParametoCodigoBarras = nova(QStringLiteral("Q_ParametoCodigoBarras"), kSqlParametroCodigoBarras);
    Q_Endereco = nova(QStringLiteral("Q_Endereco"), kSqlEnderecosDaCamara);

    // Starting values only; FormShow loads the saved configuration over them when the terminal
    // uses a serial reader.
    ComPort3 = new PortaSerial(QStringLiteral("ComPort3"), QStringLiteral("COM1"), 9600, this);
    ComPort3->setFlowControl(QSerialPort::HardwareControl);
    ComDataPacketLeitor = new EnquadradorPacotes(this);
    ComDataPacketLeitor->setIncluirStrings(false);
    // the screen reads the port itself, to discard NUL characters and to leave alone what arrives
    // while a packet is being handled (the buffers are cleared afterwards)
    connect(ComPort3, &TransporteDispositivo::dadosDisponiveis, this, [this] { GuardedCall([this] { lePorta(); }); });
    connect(ComDataPacketLeitor, &EnquadradorPacotes::pacoteRecebido, this,
            Guarded<QString>([this](const QString& pacote) { ComDataPacketLeitorPacket(pacote); }));
    ligacaoLeitor = new LigacaoLeitor(ComPort3, ComDataPacketLeitor, this);
    // Each change of the link, such as the reader being unplugged or coming back, switches the box
    // field between typing and read-only display.
    connect(ligacaoLeitor, &LigacaoDispositivo::estadoAlterado, this, [this] { mostraEstadoLeitor(); });

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(10, 8, 10, 8);
    corpo->setSpacing(6);

    auto* linhaPallet = new QHBoxLayout;
    linhaPallet->addWidget(Rotulo(QStringLiteral("<F2>"), tr("Pallet"), AreaCliente));
    edtPallet = new QLineEdit(AreaCliente);
    edtPallet->setObjectName(QStringLiteral("edtPallet"));
    QFont grande = edtPallet->font();
    grande.setPointSize(18);
    grande.setBold(true);
    edtPallet->setFont(grande);
    edtPallet->setMinimumWidth(300);
    linhaPallet->addWidget(edtPallet);
    linhaPallet->addStretch(1);
    corpo->addLayout(linhaPallet);

    // The chamber row has a frame of its own so that FormShow can hide it whole. The field inside
    // goes on working while hidden: nEdtEnderecoExit fills it with the chamber of the chosen
    // address.
    pnlCamara = new QFrame(AreaCliente);
    pnlCamara->setObjectName(QStringLiteral("pnlCamara"));
    auto* linhaCamara = new QHBoxLayout(pnlCamara);
    linhaCamara->setContentsMargins(0, 0, 0, 0);
    linhaCamara->addWidget(Rotulo(QStringLiteral("<F4>"), tr("Câmara"), pnlCamara));
    nEdtCamara = CampoCodigo(QStringLiteral("nEdtCamara"), pnlCamara);
    b_Camara = BotaoConsulta(QStringLiteral("b_Camara"), pnlCamara);
    lblCamara = new QLabel(pnlCamara);
    lblCamara->setObjectName(QStringLiteral("lblCamara"));
    linhaCamara->addWidget(nEdtCamara);
    linhaCamara->addWidget(b_Camara);
    linhaCamara->addWidget(lblCamara, 1);
    corpo->addWidget(pnlCamara);

    auto* linhaEndereco = new QHBoxLayout;
    linhaEndereco->addWidget(Rotulo(QStringLiteral("<F6>"), tr("Endereço"), AreaCliente));
    nEdtEndereco = CampoCodigo(QStringLiteral("nEdtEndereco"), AreaCliente);
    b_endereco = BotaoConsulta(QStringLiteral("b_endereco"), AreaCliente);
    lblEndereco = new QLabel(AreaCliente);
    lblEndereco->setObjectName(QStringLiteral("lblEndereco"));
    linhaEndereco->addWidget(nEdtEndereco);
    linhaEndereco->addWidget(b_endereco);
    linhaEndereco->addWidget(lblEndereco, 1);
    corpo->addLayout(linhaEndereco);

    auto* linhaCaixa = new QHBoxLayout;
    linhaCaixa->addWidget(Rotulo(QStringLiteral("<F7>"), tr("Código de Barras"), AreaCliente));
    EdtCodBar = new QLineEdit(AreaCliente);
    EdtCodBar->setObjectName(QStringLiteral("EdtCodBar"));
    QFont media = EdtCodBar->font();
    media.setPointSize(14);
    EdtCodBar->setFont(media);
    linhaCaixa->addWidget(EdtCodBar, 1);
    corpo->addLayout(linhaCaixa);

    grdEndPallet = new TDBGrid(AreaCliente);
    grdEndPallet->setObjectName(QStringLiteral("grdEndPallet"));
    TDBGridModel* modelo = grdEndPallet->setQuery(Q_EnderecamentoPallet);
    // Only these columns are shown. ID_LOTE_ENTRADA stays in the query without a column, and the
    // confirmation reads it from there to know which boxes to add.
    modelo->setCampos({QStringLiteral("ID_PALLET"), QStringLiteral("NUMERO_CAIXA"), QStringLiteral("TIPO"), QStringLiteral("PRODUTO"),
                       QStringLiteral("QUANTIDADE"), QStringLiteral("PESO")});
    modelo->setTitulo(QStringLiteral("ID_PALLET"), tr("Pallet"));
    modelo->setTitulo(QStringLiteral("NUMERO_CAIXA"), tr("Etiqueta"));
    modelo->setTitulo(QStringLiteral("TIPO"), tr("Tipo"));
    modelo->setTitulo(QStringLiteral("PRODUTO"), tr("Produto"));
    modelo->setTitulo(QStringLiteral("QUANTIDADE"), tr("Peças"));
    modelo->setTitulo(QStringLiteral("PESO"), tr("Peso Líquido"));
    modelo->setFormato(QStringLiteral("QUANTIDADE"), QStringLiteral(",0"));
    modelo->setFormato(QStringLiteral("PESO"), QStringLiteral(",0.000"));
    modelo->setRodape(QStringLiteral("QUANTIDADE"), TDBGridModel::Rodape::Soma, QStringLiteral(",0"));
    modelo->setRodape(QStringLiteral("PESO"), TDBGridModel::Rodape::Soma, QStringLiteral(",0.000"));
    // Rows change only through the labels read, so the grid takes no typing.
    grdEndPallet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEndPallet->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    corpo->addWidget(grdEndPallet, 1);

    setTabOrder(edtPallet, nEdtCamara);
    setTabOrder(nEdtCamara, nEdtEndereco);
    setTabOrder(nEdtEndereco, EdtCodBar);
    setTabOrder(EdtCodBar, grdEndPallet);

    // The handlers go through Guarded because they can throw, as b_confirmaClick does on a failed
    // write, and Qt does not support exceptions passing through its event loop.
    connect(b_confirma, &QToolButton::clicked, this, Guarded([this] { b_confirmaClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(B_CodBarManual, &QToolButton::clicked, this, Guarded([this] { B_CodBarManualClick(); }));
    connect(b_Camara, &QToolButton::clicked, this, Guarded([this] { b_CamaraClick(); }));
    connect(b_endereco, &QToolButton::clicked, this, Guarded([this] { b_enderecoClick(); }));
    connect(nEdtCamara, &TNumEdit::OnExit, this, Guarded([this] { nEdtCamaraExit(); }));
    connect(nEdtEndereco, &TNumEdit::OnExit, this, Guarded([this] { nEdtEnderecoExit(); }));

    // FormCreate
    if (!F_ImpressaoEtiquetasMensagem) {
        // The message window is a global pointer that may already be set by someone else.
        // criouMensagem_ records that this screen made it, so the destructor removes only its own.
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);
        criouMensagem_ = true;
    }
}

TF_PesagemGancheiraMontagemPallet::~TF_PesagemGancheiraMontagemPallet()
{
    // The link is stopped first, while the port and the widgets its signal reaches still exist.
    ligacaoLeitor->parar();
    // Deleted here and set to null, because as a child of this screen it would be destroyed with
    // it anyway, and the global would be left pointing at freed memory. With null, the next screen
    // makes a new one.
    if (criouMensagem_) {
        delete F_ImpressaoEtiquetasMensagem;
        F_ImpressaoEtiquetasMensagem = nullptr;
    }
}

// Tells whether the operator chooses the chamber. It answers no until Q_Parametros is open, and
// also when the company has no row there; the chamber is then taken from the address.
bool TF_PesagemGancheiraMontagemPallet::informaCamara() const
{
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
        && Q_Parametros->fieldByName(QStringLiteral("informa_camara_enderecamento")).asInteger() != 0;
}

// Prepares the screen in one of two modes. Without a serial reader the box field is typed into,
// and the buttons for manual codes and port settings are hidden. With one, the port is configured
// and opened, and mostraEstadoLeitor decides whether the field can be typed into. Q_Parametros has
// to be open before informaCamara is asked near the end.
void TF_PesagemGancheiraMontagemPallet::FormShow()
{
    const QVariant empresa = EmpresaAtual();
    parametroPeriferico = CarregaParametrizacaoPeriferico(empresa.toLongLong(), NomeTerminal());
    Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa.toDouble());
    Q_Parametros->open();

    if (!leitorSerial()) {
        EdtCodBar->setReadOnly(false);
        EdtCodBar->setPalette(QPalette());
        B_CodBarManual->hide();
        SpeedButton3->hide();
        EdtCodBar->clear();
    } else {
        // The saved settings are loaded into a closed port, in case it is still open when the
        // screen is shown.
        if (ComPort3->ativo())
            ComPort3->fechar();
        {
            QSettings ini(PastaConfiguracaoPortas() + kArquivoConfiguracaoPortas, QSettings::IniFormat);
            ComPort3->carregarConfiguracao(ini);
        }
        ComDataPacketLeitor->setStringInicio(QString());
        ComDataPacketLeitor->setStringFim(kFimPacote);
        // Emptied before the port opens, so that leftover text is not joined to the first code
        // read.
        ComDataPacketLeitor->limpar();
        if (!ComPort3->abrir()) {
            // the screen stays usable with typed codes; the link opens the port when it appears
            MensagemPainel(tr("Não foi possível iniciar o leitor na porta: %1").arg(ComPort3->porta()));
        }
        ligacaoLeitor->acompanhar();
        mostraEstadoLeitor();
        B_CodBarManual->show();
        SpeedButton3->show();
    }

    edtPallet->setFocus();
    DadosEntrada.clear();
    // With the row hidden the operator gives only the address, and the chamber follows from it.
    if (!informaCamara())
        pnlCamara->hide();
    LimpaClausulaIn(1);
}

// Accepting, rejecting and closing a dialog end here, so the port is released whichever way the
// screen is left. The link is stopped before the port is closed; otherwise it could open the port
// again.
void TF_PesagemGancheiraMontagemPallet::done(int resultado)
{
    GuardedCall([this] {
        ligacaoLeitor->parar();
        if (ComPort3->ativo()) {
            ComPort3->limparBuffers();
            ComPort3->fechar();
        }
        guardaConfiguracaoPorta();
    });
    TF_Single_Form5::done(resultado);
}

// The box field is typed into while the reader is away (never opened, or unplugged), and is the
// reader's read-only display while it is up.
void TF_PesagemGancheiraMontagemPallet::mostraEstadoLeitor()
{
    if (!leitorSerial())
        return;
    const bool lendo = ComPort3->ativo();
    EdtCodBar->setReadOnly(lendo);
    // Starts from the screen's own palette each time, so the grey background disappears by itself
    // once the reader is away.
    QPalette cores = palette();
    if (lendo)
        cores.setColor(QPalette::Base, palette().color(QPalette::Button));
    EdtCodBar->setPalette(cores);
}

void TF_PesagemGancheiraMontagemPallet::guardaConfiguracaoPorta()
{
    // The same folder and file that FormShow loads from, so a change made on this terminal is
    // there the next time the screen opens.
    GravaConfiguracaoPorta(ComPort3, PastaConfiguracaoPortas(), kArquivoConfiguracaoPortas);
}

// ---------------------------------------------------------------- messages

void TF_PesagemGancheiraMontagemPallet::MensagemPainel(const QString& texto) { F_ImpressaoEtiquetasMensagem->Aviso(texto); }

void TF_PesagemGancheiraMontagemPallet::MensagemRotulo(const QString& texto) { F_ImpressaoEtiquetasMensagem->Aviso(texto, true); }

// ---------------------------------------------------------------- reader and typed codes

void TF_PesagemGancheiraMontagemPallet::lePorta()
{
    // A message shown while a label is handled runs its own event loop, in which the port can
    // signal again. Returning here leaves those bytes in the port, and the end of
    // ComDataPacketLeitorPacket schedules another read for them.
    if (tratandoPacote_)
        return;
    for (;;) {
        QByteArray pedaco = ComPort3->lerDisponivel(EnquadradorPacotes::kTamanhoMaximo);
        if (pedaco.isEmpty())
            break;
        if (descartaNulos_)
            pedaco.replace('\0', QByteArray());
        // Latin-1 turns each byte into one character, so a piece can end anywhere without
        // splitting a character.
        ComDataPacketLeitor->receber(QString::fromLatin1(pedaco));
        // The packet may have been handled inside receber, and the port may have been closed
        // meanwhile; both are checked again before the next read.
        if (tratandoPacote_ || !ComPort3->ativo())
            break;
    }
}

void TF_PesagemGancheiraMontagemPallet::AtivaDescarteNulos()
{
    // Starts dropping NUL bytes from what the port delivers, until LimpaBufferLeitor ends it when
    // the packet has been handled. Without a serial reader there is nothing to filter.
    if (leitorSerial())
        descartaNulos_ = true;
}

// What the reader has sent is kept: a code read right behind another, in the same piece of text
// or while the first one's message was shown, is handled next, and a code still arriving is not
// cut. Only the discarding of NUL characters ends here.
void TF_PesagemGancheiraMontagemPallet::LimpaBufferLeitor()
{
    if (!leitorSerial())
        return;
    descartaNulos_ = false;
}

// The common entry for codes from the reader and codes typed in a box. It marks the packet as
// being handled, so that lePorta keeps away, and passes the text on.
void TF_PesagemGancheiraMontagemPallet::ComDataPacketLeitorPacket(const QString& pacote)
{
    tratandoPacote_ = true;
    // A local object whose destructor does the closing steps, so that they also run when the
    // handling throws; otherwise tratandoPacote_ would stay set and the reader would fall silent.
    // The next read is queued and not called from the destructor, so it starts after this handler
    // has unwound, and Qt drops it if the screen is gone by then.
    struct Fim {
        TF_PesagemGancheiraMontagemPallet* tela;
        ~Fim()
        {
            tela->LimpaBufferLeitor();
            tela->DadosEntrada.clear();
            tela->tratandoPacote_ = false;
            // what arrived meanwhile was left in the port; a packet the reader delivered is
            // followed by its own read loop, a typed one by this
            if (tela->leitorSerial())
                QMetaObject::invokeMethod(tela, [t = tela] { GuardedCall([t] { t->lePorta(); }); }, Qt::QueuedConnection);
        }
    } fim{this};
    trataTextoLido(pacote);
}

// Sends the text by its first letter: "p1045" becomes "P1045" and goes to the pallet field, and
// anything not starting with P goes to the box field. The text is put in the field and the field's
// exit method is called directly, so a code that was read and one typed there follow the same
// path.
void TF_PesagemGancheiraMontagemPallet::trataTextoLido(const QString& texto)
{
    DadosEntrada = texto.trimmed().toUpper();
    AtivaDescarteNulos();
    if (DadosEntrada.startsWith(QLatin1Char('P'))) {
        edtPallet->setText(DadosEntrada);
        edtPalletExit();
    } else {
        EdtCodBar->setText(DadosEntrada);
        EdtCodBarExit();
    }
}

// Asks for a code and returns it as typed. Cancel returns empty text, which the callers treat like
// a blank entry and ignore.
QString TF_PesagemGancheiraMontagemPallet::perguntaCodigo(const QString& titulo, const QString& rotulo)
{
    CaixaEntrada caixa(titulo, rotulo, this);
    Message m{Message::Kind::Question, titulo, rotulo, {}, 0, false};
    if (MessageService::exec(&caixa, m, {caixa.ok, caixa.cancela}) != QDialog::Accepted)
        return {};
    return caixa.texto->text();
}

void TF_PesagemGancheiraMontagemPallet::B_CodBarManualClick()
{
    const QString codigo = perguntaCodigo(tr("Código de Barras - Manual"), tr("Código de Barras"));
    if (!codigo.trimmed().isEmpty())
        ComDataPacketLeitorPacket(codigo);
}

// The same entry as the button's, reached by Ctrl+Shift+E, with other captions. The code goes
// through ComDataPacketLeitorPacket, so a pallet label can be typed here as well as a box label.
void TF_PesagemGancheiraMontagemPallet::CodBarManualTeclado()
{
    const QString codigo = perguntaCodigo(tr("CodBar Manual - Código de Barras"), tr("Código de Barras:"));
    if (!codigo.trimmed().isEmpty())
        ComDataPacketLeitorPacket(codigo);
}

void TF_PesagemGancheiraMontagemPallet::SpeedButton3Click()
{
    if (!leitorSerial())
        return;
    // The link is stopped before the port is closed; otherwise it could take the closed port for a
    // lost reader and open it while its settings are being changed. It starts again at the end,
    // also when the port did not open, so that it can still open it later.
    ligacaoLeitor->parar();
    ComPort3->fechar();
    ConfiguracaoPortaSerial dialogo(*ComPort3, this);
    MessageService::exec(&dialogo, {Message::Kind::Question, dialogo.windowTitle(), ComPort3->porta(), {}, 0, false},
                         {dialogo.ok, dialogo.cancela});
    guardaConfiguracaoPorta();
    // a port opened afresh: nothing from before it is a packet
    if (ComPort3->abrir())
        ComPort3->limparBuffers();
    // Half a packet received under the old settings would otherwise be joined to the first code
    // read under the new ones.
    ComDataPacketLeitor->limpar();
    LimpaBufferLeitor();
    ligacaoLeitor->acompanhar();
    mostraEstadoLeitor();
}

// ---------------------------------------------------------------- pallet label

void TF_PesagemGancheiraMontagemPallet::edtPalletExit()
{
    // Forgotten before the label is read again. LeEtiquetaPallet returns at once on an empty
    // field, so clearing the field leaves 0 here and boxes are refused until a valid label comes.
    v_id_pallet = 0;
    DadosEntrada = edtPallet->text().trimmed().toUpper();
    LeEtiquetaPallet();
}

// No pallet to assemble: box reading and the confirmation wait for a valid pallet label.
void TF_PesagemGancheiraMontagemPallet::esquecePallet()
{
    v_id_pallet = 0;
    numeroEtiquetaPallet_.clear();
    // Closed before the list is refreshed, because mostraPalletNaLista takes the pallet from this
    // query; with it closed, the pallet and type of each row become null.
    Q_BuscaPallet->close();
    mostraPalletNaLista();
}

// The boxes read go to the pallet of the last accepted label, whichever label they were read
// under: the list shows that pallet on every row (none after a refused label).
void TF_PesagemGancheiraMontagemPallet::mostraPalletNaLista()
{
    if (!Q_EnderecamentoPallet->isActive() || Q_EnderecamentoPallet->isEmpty())
        return;
    const bool temPallet = Q_BuscaPallet->isActive() && !Q_BuscaPallet->isEmpty();
    const QVariant pallet = temPallet ? Q_BuscaPallet->fieldByName(QStringLiteral("ID_PALLET")).value() : QVariant();
    const QVariant tipo = temPallet ? QVariant(DescricaoTipoPallet(Q_BuscaPallet->fieldByName(QStringLiteral("TIPO")).asString())) : QVariant();
    // Rewriting the rows moves the current one; it is remembered here and put back after the loop.
    const int atual = Q_EnderecamentoPallet->recNo();
    for (int linha = 0; linha < Q_EnderecamentoPallet->recordCount(); ++linha) {
        Q_EnderecamentoPallet->moveTo(linha);
        // Each row is put in edit state and posted before moving on, so that no half-edited row is
        // left behind by moveTo.
        Q_EnderecamentoPallet->edit();
        Q_EnderecamentoPallet->fieldByName(QStringLiteral("ID_PALLET")).setValue(pallet);
        Q_EnderecamentoPallet->fieldByName(QStringLiteral("TIPO")).setValue(tipo);
        Q_EnderecamentoPallet->post();
    }
    Q_EnderecamentoPallet->moveTo(atual);
}

// The common end of each refused pallet label. The pallet is forgotten before the message appears,
// so none is active while the operator reads it.
void TF_PesagemGancheiraMontagemPallet::recusaPallet(const QString& texto, bool noRotulo)
{
    esquecePallet();
    if (noRotulo)
        MensagemRotulo(texto);
    else
        MensagemPainel(texto);
    // The field gets the focus and is emptied, ready for another label. Text left there would be
    // read and refused again on the next exit; an empty field is ignored.
    edtPallet->setFocus();
    edtPallet->clear();
}

void TF_PesagemGancheiraMontagemPallet::LeEtiquetaPallet()
{
    if (DadosEntrada.isEmpty())
        return;
    LimpaClausulaIn(1);
    const QChar primeiro = DadosEntrada.at(0);
    if (primeiro != QLatin1Char('P') && primeiro != QLatin1Char('E')) {
        recusaPallet(tr("Etiqueta fora do Padrão de Pallet!\nA 1° posição deve ser \"P\" e foi lido \"%1\"").arg(primeiro), true);
        return;
    }
    // What follows the first letter is the pallet number: "P1045" and "P 1045" both give "1045".
    const QString numero = DadosEntrada.mid(1).trimmed();
    bool ok = false;
    const double id = numero.toDouble(&ok);
    if (!ok || !std::isfinite(id)) {
        recusaPallet(tr("Etiqueta fora do Padrão de Pallet!\nO N° do Pallet lido \"%1\" deve ser numérico!").arg(numero), true);
        return;
    }
    v_id_pallet = id;
    Q_BuscaPallet->paramByName(QStringLiteral("id_pallet")).setAsFloat(v_id_pallet);
    // A number the database cannot search for counts as a pallet that does not exist: the query is
    // closed, and the next test refuses the label.
    try {
        Q_BuscaPallet->open();
    } catch (const std::exception&) {
        Q_BuscaPallet->close();
    }
    if (!Q_BuscaPallet->isActive() || Q_BuscaPallet->isEmpty()) {
        recusaPallet(tr("Pallet \"%1\" não encontrado!").arg(numero), false);
        return;
    }
    // The subquery gives 1 when some box is on the pallet and null when none is. Another
    // workstation may still assemble the pallet after this, which is why GravaMontagemPallet asks
    // again under its lock.
    if (Q_BuscaPallet->fieldByName(QStringLiteral("SITUACAO_PALLET")).asInteger() == 1) {
        recusaPallet(MensagemPalletMontado(numero), false);
        return;
    }
    // Kept as it was on the label, so that a refusal at confirmation can name the pallet the way
    // the operator saw it.
    numeroEtiquetaPallet_ = numero;
    mostraPalletNaLista();
}

// ---------------------------------------------------------------- box label

void TF_PesagemGancheiraMontagemPallet::EdtCodBarExit()
{
    const QString texto = EdtCodBar->text().trimmed();
    // The field is emptied after each code, so leaving it without typing ends here and does
    // nothing.
    if (texto.isEmpty())
        return;
    DadosEntrada = texto;
    LeEtiquetaCaixa();
    // Emptied whether the box was accepted or refused, so the same code is not handled a second
    // time when the focus leaves the field. The focus stays here for the next box.
    EdtCodBar->clear();
    EdtCodBar->setFocus();
}

// Finds how one column is laid out inside a bar code of this length and leaves the query on its
// first row. Each call replaces the result of the one before, so the values have to be taken
// before the next call.
void TF_PesagemGancheiraMontagemPallet::LocalizaParametros(const QString& coluna, int tamanhoCodigo)
{
    Q_ParametoCodigoBarras->close();
    Q_ParametoCodigoBarras->paramByName(QStringLiteral("campo_chave")).setAsFloat(tamanhoCodigo);
    Q_ParametoCodigoBarras->paramByName(QStringLiteral("coluna_relacionada")).setAsString(coluna);
    Q_ParametoCodigoBarras->open();
}

void TF_PesagemGancheiraMontagemPallet::LeEtiquetaCaixa()
{
    if (DadosEntrada.isEmpty())
        return;
    const QString codigo = DadosEntrada.trimmed();
    const int tamanho = int(DadosEntrada.size());
    auto recusa = [this](const QString& texto) {
        AtivaDescarteNulos();
        MensagemPainel(texto);
    };
    // Reads a number from the layout found last; a code length with no layout for the column gives
    // 0 and not an error.
    auto item = [this](const char* campo) {
        return Q_ParametoCodigoBarras->isEmpty() ? 0 : int(Q_ParametoCodigoBarras->fieldByName(QLatin1String(campo)).asInteger());
    };

    LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), tamanho);
    const int posicao = item("posicao");
    int digitos = item("qtd_digitos");
    LocalizaParametros(QStringLiteral("CODIGO_FABRICA"), tamanho);
    const QVariant imprimeEmpresa = BuscaValor(QStringLiteral("zelta_pcp.parametro_numero_etiqueta"), QStringLiteral("imprime_empresa"),
                                               QStringLiteral("codigo_empresa"), EmpresaAtual());
    // When the company's code is printed within the box number, the number is longer by the
    // factory's digits: 8 digits plus a factory of 2 make 10.
    if (imprimeEmpresa.toInt() == 1)
        digitos += item("qtd_digitos");

    if (posicao < 0 || digitos < 0) {
        recusa(tr("Código de barra inválido !"));
        return;
    }
    // posicao counts from 1 and mid() from 0, and a position of 0 is taken as 1. With position 3
    // and 10 digits, mid(2, 10) takes characters 3 to 12.
    const QString numeroCaixa = codigo.mid(qMax(posicao, 1) - 1, digitos);
    if (numeroCaixa.size() < digitos)
        return;  // the code is too short for its parameters
    if (!codigo.startsWith(QLatin1Char('R'))) {
        recusa(tr("A etiqueta lida não é uma Etiqueta Garrão!"));
        return;
    }
    // 0 stands for no accepted pallet. A value other than 0 here goes with Q_BuscaPallet open on
    // its row, which the lines that append the box rely on.
    if (v_id_pallet == 0) {
        recusa(tr("É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!"));
        return;
    }

    Q_LoteEntrada->paramByName(QStringLiteral("numero_caixa")).setAsString(numeroCaixa.trimmed());
    // Several rows can share a box number and only the first is looked at; the statement's order
    // makes it one not tied to an order item, when there is one.
    Q_LoteEntrada->open();
    if (Q_LoteEntrada->isEmpty()) {
        recusa(tr("Etiqueta não localizada!"));
        return;
    }
    const Field palletDaCaixa = Q_LoteEntrada->fieldByName(QStringLiteral("id_pallet"));
    // Being on a pallet at all refuses the box. The pallet's number only chooses the message:
    // another pallet, or the one being assembled.
    if (!palletDaCaixa.isNull()) {
        const QString outro = TextoNumero(palletDaCaixa.asFloat());
        AtivaDescarteNulos();
        if (palletDaCaixa.asFloat() != v_id_pallet)
            MensagemRotulo(tr("Esta Etiqueta pertence ao Pallet \"%1\" que já esta montado!").arg(outro));
        else
            MensagemPainel(tr("Esta Etiqueta já pertence ao Pallet %1!").arg(outro));
        return;
    }
    if (Q_LoteEntrada->fieldByName(QStringLiteral("expedido")).asInteger() == 1) {
        recusa(tr("Esta etiqueta está expedida no sistema !"));
        return;
    }
    if (Q_LoteEntrada->fieldByName(QStringLiteral("cancelado")).asInteger() == 1) {
        recusa(tr("Esta etiqueta está cancelada no sistema !"));
        return;
    }
    const QString numero = Q_LoteEntrada->fieldByName(QStringLiteral("numero_caixa")).asString();
    // Compared by the number stored in the database and not by the text read, so two codes that
    // lead to the same box count as one.
    if (Q_EnderecamentoPallet->isActive() && Q_EnderecamentoPallet->locate(QStringLiteral("NUMERO_CAIXA"), numero)) {
        recusa(tr("Etiqueta já Lida neste Pallet!"));
        return;
    }

    // The list is opened with the first accepted box and kept open for the following ones, since
    // opening it again would empty it.
    if (!Q_EnderecamentoPallet->isActive())
        AbreListaCaixas();
    Q_EnderecamentoPallet->append();
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("ID_PALLET")).setValue(Q_BuscaPallet->fieldByName(QStringLiteral("ID_PALLET")).value());
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("TIPO")).setValue(DescricaoTipoPallet(Q_BuscaPallet->fieldByName(QStringLiteral("TIPO")).asString()));
    // The id that the confirmation sends to the database for this box; the other columns only
    // inform the operator.
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(Q_LoteEntrada->fieldByName(QStringLiteral("id_lote_entrada")).value());
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("PRODUTO"))
        .setValue(Q_LoteEntrada->fieldByName(QStringLiteral("descricao")).asString().left(kTamanhoProduto));
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("NUMERO_CAIXA")).setValue(numero);
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("QUANTIDADE")).setValue(Q_LoteEntrada->fieldByName(QStringLiteral("quantidade")).value());
    Q_EnderecamentoPallet->fieldByName(QStringLiteral("PESO")).setValue(Q_LoteEntrada->fieldByName(QStringLiteral("peso")).value());
    Q_EnderecamentoPallet->post();
}

// Leaves the list open and empty: closing drops its rows, and the statement brings none back.
void TF_PesagemGancheiraMontagemPallet::AbreListaCaixas()
{
    Q_EnderecamentoPallet->close();
    Q_EnderecamentoPallet->open();
}

void TF_PesagemGancheiraMontagemPallet::CancelaMontagem()
{
    Connection& conexao = Connection::named(kDataBase);
    // After a confirmation the commit has already ended the transaction, so nothing is rolled back
    // and the call only empties the list.
    if (conexao.inTransaction())
        conexao.rollback();
    // Drops a row still being edited before the list is closed.
    if (Q_EnderecamentoPallet->isActive())
        Q_EnderecamentoPallet->cancel();
    Q_EnderecamentoPallet->close();
    AbreListaCaixas();
}

// ---------------------------------------------------------------- chamber and address

void TF_PesagemGancheiraMontagemPallet::b_CamaraClick()
{
    nEdtCamara->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(SqlPesquisaCamara(), 1, 1, 1, pgWordSearch);
    // The search was left without a choice; the field keeps what it had.
    if (codigo.isNull())
        return;
    nEdtCamara->setValue(codigo.toDouble());
    // Called directly so that the chamber's name and a proposed address appear at once, without
    // waiting for the operator to leave the field.
    nEdtCamaraExit();
}

void TF_PesagemGancheiraMontagemPallet::nEdtCamaraExit()
{
    const double codigo = nEdtCamara->Value();
    if (codigo == 0) {
        lblCamara->clear();
        return;
    }
    const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_MAT.CAMARA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_CAMARA"), codigo);
    if (!descricao.isNull()) {
        lblCamara->setText(descricao.toString());
    } else {
        MessageService::error(tr("Câmara Inexistente"), this);
        nEdtCamara->setFocus();
    }
    Q_Endereco->paramByName(QStringLiteral("CODIGO_CAMARA")).setAsFloat(codigo);
    Q_Endereco->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaAtual().toDouble());
    Q_Endereco->open();
    // Proposes the chamber's first available address by description and shows its name. An address
    // chosen earlier is replaced, so the chamber has to be settled before the address.
    if (!Q_Endereco->isEmpty()) {
        nEdtEndereco->setValue(Q_Endereco->fieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).asFloat());
        nEdtEnderecoExit();
    }
}

void TF_PesagemGancheiraMontagemPallet::b_enderecoClick()
{
    nEdtEndereco->setFocus();
    // the column names are the search's column titles
    QString sql = QStringLiteral(
        "SELECT E.ID_ENDERECO_ALMOXARIFADO %2, E.DESCRICAO %3\n"
        "  FROM ZELTA_MAT.ALMOXARIFADO A, ZELTA_MAT.CAMARA C, ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
        " WHERE E.ID_CAMARA = C.ID_CAMARA\n"
        "   AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "   AND E.ATIVO = 1\n"
        "   AND %1\n"
        "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA")
                      .arg(kEnderecoLivreOuCompartilhado, IdentificadorEntreAspas(tr("Código")), IdentificadorEntreAspas(tr("Descrição")));
    ParametrosPesquisa parametros{{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}};
    // The condition and its parameter are added together, so the statement and the list of
    // parameters stay in step. Without the chamber the search offers addresses of all chambers.
    if (informaCamara()) {
        sql += QStringLiteral("\n   AND C.CODIGO_CAMARA = :CODIGO_CAMARA");
        parametros.append({QStringLiteral("CODIGO_CAMARA"), nEdtCamara->Value()});
    }
    const QVariant endereco = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString(), parametros);
    if (endereco.isNull())
        return;
    nEdtEndereco->setValue(endereco.toDouble());
    nEdtEnderecoExit();
}

void TF_PesagemGancheiraMontagemPallet::nEdtEnderecoExit()
{
    // Set to 0 so that the statement below looks in all chambers; a chamber left from an earlier
    // address would hide the new one.
    if (!informaCamara())
        nEdtCamara->setValue(0);
    Query q;
    q.setSql(kSqlEnderecoEscolhido);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaAtual().toDouble());
    q.paramByName(QStringLiteral("CODIGO_CAMARA")).setAsFloat(nEdtCamara->Value());
    q.paramByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).setAsFloat(nEdtEndereco->Value());
    q.open();
    lblEndereco->setText(q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("DESCRICAO")).asString());
    // The hidden field takes the chamber of the address found, or 0 when there is none.
    // ValidaEnderecoPallet later reads the chamber from this field.
    if (!informaCamara())
        nEdtCamara->setValue(q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("CODIGO_CAMARA")).asFloat());
}

// Checks the address just before the writes and leaves the chamber's id in V_ID_CAMARA, which
// b_confirmaClick passes on; it has to run before the MontagemPallet is built.
bool TF_PesagemGancheiraMontagemPallet::ValidaEnderecoPallet()
{
    V_ID_CAMARA = BuscaValor(QStringLiteral("zelta_mat.camara"), QStringLiteral("id_camara"), QStringLiteral("codigo_camara"), nEdtCamara->Value());
    if (V_ID_CAMARA.isNull()) {
        // When the operator does not choose the chamber, a missing one means that no address was
        // found, so the message asks for the address.
        MensagemPainel(informaCamara() ? tr("Necessário informar a Câmara!") : tr("Necessário informar o Endereço!"));
        return false;
    }
    Query q;
    q.setSql(kSqlValidaEndereco);
    q.paramByName(QStringLiteral("ID_CAMARA")).setAsFloat(V_ID_CAMARA.toDouble());
    q.paramByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).setAsFloat(nEdtEndereco->Value());
    q.open();
    if (q.isEmpty()) {
        MensagemPainel(tr("Endereço não encontrado ou não disponível!"));
        return false;
    }
    if (q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() != EmpresaAtual().toDouble()) {
        MensagemPainel(tr("O Endereço informado pertence a outra empresa!"));
        return false;
    }
    // Only an address meant for a single pallet is refused for being occupied; a shared one, with
    // UNICO 0, takes more.
    if (q.fieldByName(QStringLiteral("ALOCADO")).asInteger() == 1 && q.fieldByName(QStringLiteral("UNICO")).asInteger() == 1) {
        MensagemPainel(tr("Endereço informado já alocado!"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- confirmation

void TF_PesagemGancheiraMontagemPallet::b_confirmaClick()
{
    // Confirms the assembly: asks, checks the address, copies what is to be written, writes it in
    // one transaction and prepares the screen for the next pallet. A pallet assembled elsewhere
    // meanwhile is refused like its label would be, and the boxes stay in the list. Any other
    // failure is rolled back and thrown on with its cause, also leaving the list as it was.
    if (!MessageService::question(tr("Deseja realmente Confirmar o processo?"), this))
        return;
    const double idPallet = Q_BuscaPallet->isActive() && !Q_BuscaPallet->isEmpty()
        ? Q_BuscaPallet->fieldByName(QStringLiteral("id_pallet")).asFloat()
        : 0;
    if (!Q_EnderecamentoPallet->isActive() || idPallet == 0) {
        MensagemPainel(tr("Pallet não informado!"));
        return;
    }
    if (!ValidaEnderecoPallet())
        return;

    // A copy of all the writing needs, so that GravaMontagemPallet depends on no widget. The
    // values follow the order of the struct's members.
    MontagemPallet montagem{idPallet, nEdtEndereco->Value(), V_ID_CAMARA, {}, numeroEtiquetaPallet_, esperaBloqueioMs};
    Q_EnderecamentoPallet->first();
    for (int linha = 0; linha < Q_EnderecamentoPallet->recordCount(); ++linha)
        montagem.lotes << Q_EnderecamentoPallet->valueAt(linha, Q_EnderecamentoPallet->fieldIndex(QStringLiteral("ID_LOTE_ENTRADA"))).toDouble();

    Connection& conexao = Connection::named(kDataBase);
    QString recusa;
    {
        // Lives only in this block, so the wait cursor is gone before a message is shown.
        CursorEspera espera;
        try {
            if (!conexao.inTransaction())
                conexao.startTransaction();
            try {
                GravaMontagemPallet(kDataBase, montagem);
            } catch (const AppError&) {
                AtivaDescarteNulos();
                throw;
            }
            conexao.commit();
        } catch (const PalletJaMontado& e) {
            // assembled on another workstation since its label was read here: refused as the
            // label would be now, nothing written, the boxes kept for another pallet
            if (conexao.inTransaction())
                conexao.rollback();
            recusa = e.message();
        } catch (const std::exception& e) {
            if (conexao.inTransaction())
                conexao.rollback();
            QString mensagem = QString::fromUtf8(e.what());
            // An AppError carries its text as a QString, which is preferred to the bytes of
            // what().
            if (const auto* app = dynamic_cast<const AppError*>(&e))
                mensagem = app->message();
            throw AppError(tr("%1\r\rOperação cancelada!").arg(mensagem));
        }
    }
    // Shown after the block, when the rollback has already released the locks; other workstations
    // do not wait while the operator reads the message.
    if (!recusa.isEmpty()) {
        recusaPallet(recusa, false);
        return;
    }
    MessageService::show({Message::Kind::Information, tr(".:: Informação ::."), tr("Processo de Entrada Concluído!"), {}, 0, false},
                         this);
    CancelaMontagem();
    AbreListaCaixas();
    // the pallet just assembled takes no more boxes: the next one starts with its label
    esquecePallet();
    // Emptied so that leaving the field does not read the label of the pallet just assembled,
    // which would now be refused.
    edtPallet->clear();
    edtPallet->setFocus();
}

// ---------------------------------------------------------------- keys

bool TF_PesagemGancheiraMontagemPallet::FormKeyDown(QKeyEvent* key)
{
    // Only these three modifiers count, so a key from the numeric keypad, which carries a flag of
    // its own, is still taken as unmodified.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_E) {
        CodBarManualTeclado();
        return true;
    }
    if (mods != Qt::NoModifier)
        return TF_Single_Form5::FormKeyDown(key);
    QWidget* foco = QApplication::focusWidget();
    switch (key->key()) {
    case Qt::Key_F1:
        B_Sair->click();
        return true;
    case Qt::Key_F2:
        edtPallet->setFocus();
        return true;
    case Qt::Key_F3:
        if (foco == nEdtCamara && b_Camara->isEnabled()) {
            b_CamaraClick();
            return true;
        }
        if (foco == nEdtEndereco) {
            b_enderecoClick();
            return true;
        }
        return false;
    case Qt::Key_F4:
        // When the chamber row is hidden the field is not visible either: the key then moves
        // nothing but is still taken as handled.
        if (nEdtCamara->isVisible() && nEdtCamara->isEnabled())
            nEdtCamara->setFocus();
        return true;
    case Qt::Key_F5:
        // Pressed through the button, so the key takes the same guarded path as a click and does
        // nothing while the button is disabled.
        if (b_confirma->isEnabled())
            b_confirma->click();
        return true;
    case Qt::Key_F6:
        if (nEdtEndereco->isVisible() && nEdtEndereco->isEnabled())
            nEdtEndereco->setFocus();
        return true;
    case Qt::Key_F7:
        EdtCodBar->setFocus();
        return true;
    case Qt::Key_F8:
        // Called directly, not through the button; the method itself returns at once when the
        // terminal has no serial reader.
        SpeedButton3Click();
        return true;
    default:
        return TF_Single_Form5::FormKeyDown(key);
    }
}

// The exit handling of the two label boxes: the focus moving to another control of the screen
// (not a message or another window taking it). The form's key preview already filters every
// event of the application, so the boxes need no filter of their own.
bool TF_PesagemGancheiraMontagemPallet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == edtPallet || watched == EdtCodBar)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box taking the focus gives the active window reason. Without this test each
        // message would count as leaving the field, and the label still in it would be read again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edtPallet)
                GuardedCall([this] { edtPalletExit(); });
            else
                GuardedCall([this] { EdtCodBarExit(); });
        }
    }
    // The base class gets the event in any case, so the field still loses the focus as usual.
    return TF_Single_Form5::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the launcher's button

void LigaMontagemPallet()
{
    // Gives the launcher a function that opens this screen, so the launcher needs no knowledge of
    // its class; this has to be called before the launcher uses that entry. The screen is made for
    // each opening, runs modally and is destroyed when exec returns, which also releases its port.
    TF_PesagemGancheira::telas().montagemPallet = [](TF_PesagemGancheira* lancador) {
        auto tela = std::make_unique<TF_PesagemGancheiraMontagemPallet>(lancador);
        tela->exec();
    };
}
