// pesagem-host: does what the plant's ERP does with the weighing plug-in. It logs in to the plant
// database, leaves the session rows for the library, loads libpesagem.so and calls DBSync,
// Ex_F_PesagemGancheira and LibExit in that order. With --check it opens no screen and prints
// what the library took over.
#include "Settings.h"

#include <QApplication>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using OpenFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();
using StatusFn = int (*)(char*, int);

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

int fail(const QString& line, int code)
{
    QTextStream err(stderr);
    err << "pesagem-host: " << line << Qt::endl;
    return code;
}

QString sourceName(Settings::Source source)
{
    switch (source) {
    case Settings::Source::File:
        return QStringLiteral("arquivo INI");
    case Settings::Source::Environment:
        return QStringLiteral("ambiente");
    case Settings::Source::CommandLine:
        return QStringLiteral("linha de comando");
    default:
        return QStringLiteral("padrão");
    }
}

// Every setting with its current value and where that value comes from (secrets are not shown).
void usage(const Settings& settings)
{
    out() << "uso: pesagem-host [--check] [--grupo-chave=valor ...]\n"
             "Configurações (arquivo INI " << Settings::configFile() << ", variáveis PESAGEM_*, linha de comando):\n";
    for (const Settings::Known& k : Settings::known()) {
        const QString key = QString::fromLatin1(k.key);
        const QString value = settings.value(key);
        const QString shown = value.isEmpty() ? QStringLiteral("(vazio)") : k.secret ? QStringLiteral("(definida)") : value;
        out() << "  --" << QString(key).replace(QLatin1Char('/'), QLatin1Char('-')) << "  (" << Settings::envName(key) << ")  "
              << QString::fromUtf8(k.meaning) << Qt::endl
              << "      = " << shown << "  [" << sourceName(settings.source(key)) << "]" << Qt::endl;
    }
}

// Errors of the server as one line, without the driver's noise.
QString oneLine(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return text.section(QLatin1Char('\n'), 0, 0);
}

// The ERP's session set-up: the application role, the company and the formats, then the rows it
// leaves for the library.
bool writeSessionRows(QSqlDatabase& db, const Settings& settings, QString* refused)
{
    QSqlQuery q(db);
    // the application role first: the ERP's users have no rights on the plant without it
    bool ok = q.prepare(QStringLiteral("SELECT zelta.habilitar_papel('ZELTA_USER', $1)"));
    q.addBindValue(settings.value(QStringLiteral("role/zelta_user_password")));
    ok = ok && q.exec() && q.exec(QStringLiteral("SET ROLE \"ZELTA_USER\""));
    ok = ok && q.prepare(QStringLiteral("SELECT pkg_zelta.set_empresa($1)"));
    q.addBindValue(settings.value(QStringLiteral("session/company")).toDouble());
    ok = ok && q.exec();
    ok = ok && q.exec(QStringLiteral("SELECT zelta.set_nls_parameters()"));
    ok = ok && q.exec(QStringLiteral("DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"));
    ok = ok && q.prepare(QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ($1, $2, $3)"));
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("*BDE*LANGUAGE"), settings.value(QStringLiteral("session/language"))},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), settings.value(QStringLiteral("session/company"))},
        {QStringLiteral("*BDE*SERVER NAME"), settings.value(QStringLiteral("database/host"))},
    };
    int order = 1;
    for (const auto& row : rows) {
        if (!ok)
            break;
        q.bindValue(0, row.first);
        q.bindValue(1, row.second);
        q.bindValue(2, order++);
        ok = q.exec();
    }
    if (!ok)
        *refused = oneLine(q.lastError());
    return ok;
}

// Deletes what is left of this session's rows (the view shows each session only its own).
void dropSessionRows(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%'"));
}

// Loads the plug-in and calls its entry points in the ERP's order; returns the exit code.
int runPlugin(QSqlDatabase& db, Settings& settings, bool check, QApplication& app)
{
    const QString pluginPath = settings.value(QStringLiteral("host/plugin"), QStringLiteral(PESAGEM_PLUGIN_DEFAULT));
    QLibrary plugin(pluginPath);
    if (!plugin.load())
        return fail(QStringLiteral("não foi possível carregar a biblioteca %1: %2").arg(pluginPath, plugin.errorString()), 4);
    auto dbSync = reinterpret_cast<DBSyncFn>(plugin.resolve("DBSync"));
    auto open = reinterpret_cast<OpenFn>(plugin.resolve("Ex_F_PesagemGancheira"));
    auto libExit = reinterpret_cast<ExitFn>(plugin.resolve("LibExit"));
    auto status = reinterpret_cast<StatusFn>(plugin.resolve("PesagemEstado"));
    if (!dbSync || !open || !libExit)
        return fail(QStringLiteral("a biblioteca %1 não exporta DBSync, Ex_F_PesagemGancheira e LibExit").arg(pluginPath), 4);

    int code = 0;
    try {
        dbSync(nullptr, &db, nullptr);
        if (check) {
            QByteArray buffer(8192, '\0');
            const int n = status ? status(buffer.data(), int(buffer.size())) : -1;
            if (n < 0) {
                code = fail(QStringLiteral("a biblioteca falhou ao consultar o banco: %1").arg(QString::fromUtf8(buffer.constData())), 5);
            } else {
                out() << "biblioteca: " << pluginPath << Qt::endl << QString::fromUtf8(buffer.constData()) << Qt::endl;
            }
        } else {
            const bool modal = settings.value(QStringLiteral("host/modal"), QStringLiteral("1")) != QLatin1String("0");
            open(nullptr, modal);
            if (!modal)
                app.exec();
        }
    } catch (const std::exception& e) {
        code = fail(QString::fromUtf8(e.what()), 5);
    }
    libExit();
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    Settings& settings = Settings::instance();
    // the help opens no window: it needs no display
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            QCoreApplication core(argc, argv);
            settings.applyCommandLine(core.arguments().mid(1));
            usage(settings);
            return 0;
        }
    }
    // the check opens no screen, so it needs no display either
    const bool semTela = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--check") == 0 && semTela && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("pesagem-host"));
    app.setApplicationDisplayName(QStringLiteral("Pesagem Gancheira"));

    QStringList rest = settings.applyCommandLine(app.arguments().mid(1));
    const bool check = rest.removeAll(QStringLiteral("--check")) > 0;
    if (!rest.isEmpty())
        return fail(QStringLiteral("argumento desconhecido: %1 (veja --help)").arg(rest.join(QLatin1Char(' '))), 2);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("erp"));
    db.setHostName(settings.value(QStringLiteral("database/host")));
    db.setPort(settings.value(QStringLiteral("database/port")).toInt());
    db.setDatabaseName(settings.value(QStringLiteral("database/name")));
    db.setUserName(settings.value(QStringLiteral("database/user")));
    db.setPassword(settings.value(QStringLiteral("database/password")));
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString text = oneLine(e);
        if (text.contains(QLatin1String("password authentication failed")) || text.contains(QLatin1String("autenticação")))
            return fail(QStringLiteral("usuário ou senha do banco recusados para %1").arg(settings.value(QStringLiteral("database/user"))), 3);
        return fail(QStringLiteral("banco de dados inacessível (%1 em %2): %3")
                        .arg(settings.value(QStringLiteral("database/name")), settings.value(QStringLiteral("database/host")), text),
                    3);
    }

    // The ERP's connection comes with its company set and leaves the session rows for the library.
    // The rows belong to this database session; whatever the library did not take is deleted
    // before the host ends, so no row is left behind when the library cannot be loaded.
    QString refused;
    if (!writeSessionRows(db, settings, &refused)) {
        dropSessionRows(db);
        return fail(QStringLiteral("o banco não aceitou a sessão: %1").arg(refused), 3);
    }
    const int code = runPlugin(db, settings, check, app);
    dropSessionRows(db);
    return code;
}
