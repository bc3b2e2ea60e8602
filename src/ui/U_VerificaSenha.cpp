/*
 * Checks a user and password by opening a separate database connection with them, cloned from the
 * main one. Showing the dialog fills in the current user and clears Conectou. The event filter
 * turns keys in the two boxes into focus moves or a login attempt, and SpeedButton2Click makes the
 * attempt. Database_Login and its registered name nomeConexao_ belong to the dialog: fechaConexao
 * releases them before a new attempt, after a failed one and on destruction. After a success the
 * connection stays open.
 */
#include "U_VerificaSenha.h"

#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "MessageService.h"

#include <QAtomicInteger>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace {
const char* const kSenhaNaoConfere = QT_TRANSLATE_NOOP("TF_VerificaSenha", "Senha e usuário não combinam !");

// Turns every letter typed into capitals or lower case.
class CaixaDasLetras : public QValidator {
public:
    CaixaDasLetras(bool maiusculas, QObject* parent) : QValidator(parent), maiusculas_(maiusculas) {}
    // Rewrites the text in place and accepts it. QLineEdit takes over the changed text, so the
    // user sees the converted letters while typing and no input is refused.
    State validate(QString& texto, int&) const override
    {
        texto = maiusculas_ ? texto.toUpper() : texto.toLower();
        return Acceptable;
    }

private:
    bool maiusculas_;
};

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
bool ehEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// The connection options with a 10-second limit to reach the server in place of any other.
QString comTempoLimite(const QString& opcoes)
{
    // The options are a list separated by semicolons. For example, "a=1; connect_timeout=30"
    // becomes "a=1;connect_timeout=10", and an empty text gives just "connect_timeout=10".
    QStringList lista;
    for (const QString& opcao : opcoes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!opcao.trimmed().startsWith(QLatin1String("connect_timeout")))
            lista << opcao.trimmed();
    lista << QStringLiteral("connect_timeout=10");
    return lista.join(QLatin1Char(';'));
}
}  // namespace

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : TFilter5(parent)
{
    // Shared by all instances, so each dialog registers its own connection name, starting with
    // Database_Senha_0. With a common name, one dialog closing its connection would remove
    // another's.
    static QAtomicInteger<int> serie;
    // the name says nothing about who logs in
    nomeConexao_ = QStringLiteral("Database_Senha_%1").arg(serie.fetchAndAddRelaxed(1));

    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // the boxes handle Enter and Esc themselves
    setKeyPreview(false);
    setFixedSize(380, 200);

    auto* grade = new QGridLayout(AreaCliente);
    grade->setContentsMargins(14, 10, 14, 12);
    grade->setHorizontalSpacing(10);
    Image1 = new QLabel(AreaCliente);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(40, 40));
    Label1 = new QLabel(tr("Digite o nome do usuário e a senha"), AreaCliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2 = new QLabel(tr("Usuário"), AreaCliente);
    Label2->setObjectName(QStringLiteral("Label2"));
    Usuario = new QLineEdit(AreaCliente);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Usuario->setValidator(new CaixaDasLetras(true, Usuario));
    Label3 = new QLabel(tr("Senha"), AreaCliente);
    Label3->setObjectName(QStringLiteral("Label3"));
    Senha = new QLineEdit(AreaCliente);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setValidator(new CaixaDasLetras(false, Senha));
    Label2->setBuddy(Usuario);
    Label3->setBuddy(Senha);
    grade->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Usuario, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Senha, 2, 2);
    grade->setColumnStretch(2, 1);
    // The filter sees the keys before the boxes do, which is what lets Enter and Esc be given
    // their own meaning here.
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);

    Query1 = new ::Query(kDataBase, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setSql(QStringLiteral("select * from dual"));
}

TF_VerificaSenha::~TF_VerificaSenha() { fechaConexao(); }

bool TF_VerificaSenha::ConexaoAberta() const { return Database_Login.isValid() && Database_Login.isOpen(); }

// The order matters: the handle is closed and then cleared, because Qt complains when a connection
// is removed while a QSqlDatabase still refers to it. A second call finds the handle invalid and
// does nothing.
void TF_VerificaSenha::fechaConexao()
{
    if (!Database_Login.isValid())
        return;
    Database_Login.close();
    Database_Login = QSqlDatabase();
    QSqlDatabase::removeDatabase(nomeConexao_);
}

// Conectou is reset at each showing, so an earlier success cannot be read as the result of this
// one. The focus goes to the password because the user name is already filled in.
void TF_VerificaSenha::showEvent(QShowEvent* event)
{
    TFilter5::showEvent(event);
    GuardedCall([this] { Usuario->setText(UsuarioBanco()); });
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus();
}

// Returning true consumes the key. For Esc this keeps it from reaching QDialog, which would close
// the dialog.
bool TF_VerificaSenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == Usuario)
        Usuario->setText(Usuario->text().toUpper());
    if (event->type() != QEvent::KeyPress || (watched != Usuario && watched != Senha))
        return TFilter5::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (ehEnter(tecla) && watched == Usuario) {
        Senha->setFocus();
        return true;
    }
    // Enter in the password and Esc in either box try the login; Cancela is the way out
    if (ehEnter(tecla) || tecla == Qt::Key_Escape) {
        GuardedCall([this] { SpeedButton2Click(); });
        return true;
    }
    // Other keys go on to the box itself, so normal typing and editing work.
    return false;
}

void TF_VerificaSenha::SpeedButton2Click()
{
    bool conectado = false;
    // A failure here is swallowed on purpose: only the attempt below decides the result.
    try {
        // reaches the main connection first, as the other screens' statements do
        Query1->open();
        Query1->close();
    } catch (...) {
    }
    try {
        // Releases the previous attempt's connection first, because the clone is registered again
        // under the same name.
        fechaConexao();
        // the main connection's server, port and database, with the typed user and password
        Database_Login = QSqlDatabase::cloneDatabase(Connection::named(kDataBase).database(), nomeConexao_);
        // The clone brings the main connection's options along, so the time limit is replaced on
        // the copy only.
        Database_Login.setConnectOptions(comTempoLimite(Database_Login.connectOptions()));
        Database_Login.setUserName(Usuario->text());
        Database_Login.setPassword(Senha->text().toLower());
        // open reports a refused login by returning false, while the catch covers exceptions from
        // the calls around it. Both end as a failed attempt.
        conectado = Database_Login.open();
        // the password is not kept once the server has answered
        Database_Login.setPassword(QString());
    } catch (...) {
        conectado = false;
    }
    // Set before the dialog is closed, so the caller finds the result ready.
    Conectou = conectado;
    if (Conectou) {
        TFilter5::SpeedButton2Click();
        return;
    }
    // Whatever the server said (wrong password, locked or unknown user, no server), one answer.
    fechaConexao();
    MessageService::error(tr(kSenhaNaoConfere), this);
    // The typed texts are left in place, and the user can correct the password straight away.
    Senha->setFocus();
}
