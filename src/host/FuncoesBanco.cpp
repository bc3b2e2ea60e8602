/*
 * Small database lookups and writes, plus helpers for form controls, texts and the machine's
 * environment. Each database function builds its own Query, binds values by parameter name, runs
 * it and reads the fetched rows; what the run throws reaches the caller, except in
 * ProximoSequencial, which replaces it with its own message. LeConfiguracao and BuscaValor check
 * the names they paste into SQL before building the statement. GravaClausulaIn adds rows under a
 * key that LimpaClausulaIn empties. The replaceable clock behind HoraLocal is the one changeable
 * state kept between calls.
 */
#include "FuncoesBanco.h"

#include "DataAccess.h"
#include "Errors.h"
#include "SqlDialect.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextEdit>

#include <algorithm>

QVariant EmpresaAtual(const QString& conexao)
{
    Query q(conexao);
    q.setSql(QStringLiteral("SELECT pkg_zelta.get_empresa() AS EMPRESA"));
    q.open();
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QString NomeEmpresa(double empresa)
{
    // Zero or a negative code stands for all companies and is answered without a query; a positive
    // code with no row gives an empty text.
    if (empresa <= 0)
        return QCoreApplication::translate("FuncoesBanco", "<Todas>");
    Query q;
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QString UsuarioBanco(const QString& conexao)
{
    Query q(conexao);
    // USER is a reserved word in PostgreSQL, so the alias needs its quotes.
    q.setSql(QStringLiteral("SELECT %1 AS \"USER\"").arg(SqlDialect::sessionUser()));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

// The time comes from the server, through the default connection; HoraLocal gives this machine's
// time instead.
QDateTime DataHoraServidor()
{
    Query q;
    q.setSql(QStringLiteral("SELECT %1 AS \"Data\"").arg(SqlDialect::serverClock()));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

double ProximoSequencial(const QString& sequencia, const QString& conexao)
{
    const QString nome = sequencia.trimmed();
    QVariant valor;
    // A failed run leaves valor invalid, so it ends in the same AppError below as a statement that
    // returned NULL.
    try {
        Query q(conexao);
        q.setSql(SqlDialect::nextValueSelect());
        q.paramByName(QStringLiteral("sequencia")).setAsString(nome);
        q.open();
        valor = q.fieldByName(QStringLiteral("SEQUENCIAL")).value();
    } catch (const std::exception&) {
    }
    // an empty name is bound as NULL, and the next value of no sequence is NULL too
    if (valor.isNull())
        throw AppError(QCoreApplication::translate("FuncoesBanco", "Sequence %1 não existe!").arg(nome));
    return valor.toDouble();
}

// A letter or underscore comes first, then letters, digits, _, $ or #. With qualificado one schema
// prefix is also accepted: ZELTA.CLAUSULA_IN passes then and fails without it, while 1A and an
// empty name fail both ways.
bool IdentificadorSimples(const QString& nome, bool qualificado)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    static const QRegularExpression comEsquema(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    return (qualificado ? comEsquema : simples).match(nome).hasMatch();
}

namespace {
// The macro only marks these texts for translation; the lookup happens in exigeIdentificador when
// the error is thrown, in the language active then.
const char* const kColunaInvalida = QT_TRANSLATE_NOOP("FuncoesBanco", "Nome de coluna inválido: \"%1\".");
const char* const kTabelaInvalida = QT_TRANSLATE_NOOP("FuncoesBanco", "Nome de tabela inválido: \"%1\".");

// `mensagem`: one of the texts above, the name in place of %1.
void exigeIdentificador(const QString& nome, const char* mensagem, bool qualificado = false)
{
    if (!IdentificadorSimples(nome, qualificado))
        throw AppError(QCoreApplication::translate("FuncoesBanco", mensagem).arg(nome));
}
}

QVariant LeConfiguracao(const QString& coluna)
{
    // A column name cannot be bound as a parameter and has to be pasted into the text, so it is
    // checked before the statement is built.
    exigeIdentificador(coluna, kColunaInvalida);
    Query q;
    q.setSql(QStringLiteral("SELECT %1 FROM ZELTA.CONFIG_ZELTA").arg(coluna));
    q.open();
    if (q.isEmpty())
        return {};
    return q.fieldByName(coluna).value();
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& valorChave, const QString& condicao, const QString& conexao)
{
    exigeIdentificador(tabela, kTabelaInvalida, true);
    exigeIdentificador(coluna, kColunaInvalida);
    exigeIdentificador(colunaChave, kColunaInvalida);
    Query q(conexao);
    q.addLine(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(coluna, tabela, colunaChave));
    // The parentheses keep an OR inside the condition from escaping the key test: with "A = 1 OR B
    // = 2" the key must still match in both cases.
    if (!condicao.isEmpty())
        q.addLine(QStringLiteral("AND (%1)").arg(condicao));
    // The key is bound as text whatever its type. An empty one becomes NULL, and a comparison with
    // NULL matches no row, so the result is then an invalid variant.
    q.paramByName(QStringLiteral("1")).setAsString(DataText::fromVariant(valorChave));
    q.open();
    if (q.isEmpty())
        return {};
    return q.field(0).value();
}

void LimpaClausulaIn(int chave, const QString& conexao)
{
    Query q(conexao);
    q.setSql(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q.execSql();
}

// Inserts one row per call and deletes nothing, so a key that is used again keeps its earlier
// values unless LimpaClausulaIn runs first.
void GravaClausulaIn(int chave, const QVariant& valor, const QString& conexao)
{
    QString coluna;
    if (valor.isValid() && !valor.isNull()) {
        // The variant's type picks the column that receives the value. A null value, or a type not
        // listed such as bool or qlonglong, leaves coluna empty and is refused below before any
        // SQL runs.
        switch (valor.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
            coluna = QStringLiteral("NUMERO");
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            coluna = QStringLiteral("DATA");
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            coluna = QStringLiteral("CARACTER");
            break;
        default:
            break;
        }
    }
    if (coluna.isEmpty())
        throw AppError(QCoreApplication::translate("FuncoesBanco", "Tipo de dado inválido!"));
    Query q(conexao);
    q.addLine(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , "));
    // Pasting is possible here because coluna holds one of the three fixed names chosen above; the
    // value itself is bound as text for each of them.
    q.addLine(coluna + QLatin1Char(')'));
    q.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    q.paramByName(QStringLiteral("DADOS")).setAsString(DataText::fromVariant(valor));
    q.execSql();
}

QString MensagemErroBanco(const QString& erro)
{
    Query q;
    q.setSql(QStringLiteral("select pkg_erro.mensagem_pkg(:mensagem) mensagem"));
    q.paramByName(QStringLiteral("mensagem")).setAsString(erro);
    q.open();
    const QString traduzida = q.fieldByName(QStringLiteral("mensagem")).asString();
    // A blank translation gives back the original text, so the caller's message is not lost.
    return traduzida.trimmed().isEmpty() ? erro : traduzida;
}

void MarcaUsoLayout(const QString& conexao, double idLayoutExp)
{
    Query q(conexao);
    q.setSql(SqlDialect::call(QStringLiteral("pkg_layout_exp.setar_data_utilizacao"), {QStringLiteral(":id_layout_exp")}));
    // The case differs from the placeholder above, which works because parameters are found
    // without regard to case.
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayoutExp);
    q.execSql();
}

// Reads pairs of hex digits as bytes and pairs of bytes as UTF-16 units, low byte first:
// "41004200" gives bytes 41 00 42 00 and the text "AB". Reading stops at the first pair that is
// not hex, keeping what came before; a leftover single digit or single byte is dropped.
QString HexParaTexto(const QString& hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const int b = hex.mid(i, 2).toInt(&ok, 16);
        // toInt also accepts a sign or leading space, as in "+5", so both characters are checked
        // to be hex digits themselves.
        if (!ok || !isxdigit(hex.at(i).toLatin1()) || !isxdigit(hex.at(i + 1).toLatin1()))
            break;
        bytes.append(char(b));
    }
    QString texto;
    // Without the uchar casts a byte such as E9 could be sign-extended where char is signed, and
    // would fill the high half of the unit with ones.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        texto.append(QChar(char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8))));
    return texto;
}

QString NomeTerminal()
{
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString limpo = cliente.trimmed();
    // The machine name replaces a client name that is blank, is one of these two fixed texts, has
    // three characters or fewer after trimming, or contains ? or U+00FF. So "PC1" is passed over
    // and "CAIXA01" is used.
    const bool usaMaquina = limpo.isEmpty() || limpo == QLatin1String("Console") || limpo == QLatin1String("MS Sans Serif")
        || limpo.size() <= 3 || cliente.contains(QLatin1Char('?')) || cliente.contains(QChar(0x00FF));
    // the machine name as the system reports it in a 16-character buffer
    const QString nome = usaMaquina ? QSysInfo::machineHostName().left(15) : cliente;
    return nome.toUpper();
}

QString PastaTemporaria()
{
    QString pasta = QDir::toNativeSeparators(QDir::tempPath());
    // The result ends in a separator, so a caller can append a file name directly.
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    return pasta;
}

namespace {
enum class Controle { TextoSimples, OutroTexto, Botao, GrupoOpcoes, Grade, Data, ComboPesquisa, ComboSimples, Outro };

// The order of the tests matters. TNumEdit is matched by class name first, so even one derived
// from QLineEdit is enabled and disabled rather than made read-only, and date editors are told
// apart inside the spin box branch because QDateTimeEdit is a QAbstractSpinBox.
Controle tipoDe(QWidget* w)
{
    if (w->inherits("TNumEdit"))
        return Controle::OutroTexto;
    if (qobject_cast<QLineEdit*>(w))
        return Controle::TextoSimples;
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return Controle::OutroTexto;
    if (qobject_cast<QAbstractSpinBox*>(w))
        return qobject_cast<QAbstractSpinBox*>(w)->inherits("QDateTimeEdit") ? Controle::Data : Controle::OutroTexto;
    if (qobject_cast<QAbstractButton*>(w))
        return Controle::Botao;
    if (qobject_cast<QAbstractItemView*>(w))
        return Controle::Grade;
    // A combo box without the comboPesquisa property reads as false and counts as ComboSimples,
    // which HabilitaControles leaves unchanged.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->property("comboPesquisa").toBool() ? Controle::ComboPesquisa : Controle::ComboSimples;
    if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
        // Only radio buttons placed directly in the box make it an option group; otherwise it is
        // Outro and just its contents are switched.
        const auto opcoes = grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (!opcoes.isEmpty())
            return Controle::GrupoOpcoes;
    }
    return Controle::Outro;
}

bool ehConteiner(QWidget* w, Controle tipo)
{
    // controls such as grids, spin boxes and combo boxes have inner widgets of their own, which are
    // not ours to touch
    return (tipo == Controle::Outro || tipo == Controle::GrupoOpcoes)
        && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}
}

void HabilitaControles(QWidget* container, bool habilitar)
{
    if (!container)
        return;
    const auto filhos = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* filho : filhos) {
        const Controle tipo = tipoDe(filho);
        // Inner controls are handled before their container. Enabling a radio button inside a
        // disabled group still works, since Qt applies it once the group is enabled just after.
        if (ehConteiner(filho, tipo))
            HabilitaControles(filho, habilitar);
        switch (tipo) {
        case Controle::TextoSimples:
            // Read-only instead of disabled, so the text can still be selected and copied.
            static_cast<QLineEdit*>(filho)->setReadOnly(!habilitar);
            break;
        case Controle::ComboSimples:
        // A plain container is not disabled itself, because Qt would then disable its children
        // too, including the line edits meant to be only read-only.
        case Controle::Outro:
            break;
        default:
            filho->setEnabled(habilitar);
            break;
        }
    }
}

QString LeParametrosSessao()
{
    // One statement takes and deletes the rows, so a row the host writes meanwhile is never lost.
    Query q;
    // In LIKE the asterisks are ordinary characters and only % is a wildcard. The statement
    // returns rows, so it needs open() although it deletes.
    q.setSql(QStringLiteral("delete from zelta.zelta_session where name like '*BDE*%' returning name, c_value, n_value"));
    q.open();
    struct Linha {
        double ordem;
        bool semOrdem;
        QString texto;
    };
    QVector<Linha> linhas;
    for (q.first(); !q.eof(); q.next()) {
        QString nome = q.fieldByName(QStringLiteral("name")).asString();
        // The marker is cut from the name to form a name=value line: name "*BDE*X" with c_value
        // "Y" becomes "X=Y".
        nome.remove(QStringLiteral("*BDE*"));
        linhas.append({q.fieldByName(QStringLiteral("n_value")).asFloat(), q.fieldByName(QStringLiteral("n_value")).isNull(),
                       nome + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString()});
    }
    // the order of "order by n_value": nulls last
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        // When just one of the two has no number, the numbered one goes first. Rows that compare
        // equal keep the order they were returned in, thanks to the stable sort.
        if (a.semOrdem != b.semOrdem)
            return !a.semOrdem;
        return a.ordem < b.ordem;
    });
    QString texto;
    for (const Linha& l : linhas)
        texto += l.texto + QStringLiteral("\r\n");
    return texto;
}

namespace {
std::function<QDateTime()>& relogioLocal()
{
    static std::function<QDateTime()> relogio;
    return relogio;
}
}

QDateTime HoraLocal() { return relogioLocal() ? relogioLocal()() : QDateTime::currentDateTime(); }

// Passing an empty function brings back the system clock, as HoraLocal tests the stored one at
// each call.
void SetHoraLocal(std::function<QDateTime()> relogio) { relogioLocal() = std::move(relogio); }
