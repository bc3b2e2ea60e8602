/*
 * Carries the library from load to unload around one data module and the connection it holds.
 * LibraryLoad builds the module with default parameters. LibraryDBSync then lends it the host's
 * connection, replaces those parameters with the ones the host left and sets the language.
 * LibraryOpenWeighing shows the weighing screen, and LibraryExit undoes it all so that a later
 * load starts afresh. The module pointer, the two flags below and the hook table are plain shared
 * state without a lock, and the hooks have to be filled before the step that calls them.
 */
#include "U_Datamodule_Library.h"

#include "Errors.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

// Created by LibraryLoad and owned here. LibraryExit sets it to null before deleting the object,
// so code that runs during the destructor finds null and not a module half torn down.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

bool g_loaded = false;
// Kept apart from g_loaded because a load may come before the QApplication exists; the screens are
// then made by the next DBSync.
bool g_telasCriadas = false;

// The grid texts' translation: "traducaodevexpress.ini" holds source=translation pairs under
// the group of the language index ([1] is the one used).
class IniTranslator : public QTranslator {
public:
    explicit IniTranslator(const QString& file)
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("1"));
        for (const QString& key : ini.childKeys())
            texts_.insert(key, ini.value(key).toString());
    }
    // installTranslator answers false for an empty translator, so a file without entries in group
    // 1 leaves cxLocalizer_ null.
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A source text that is not in the table gives a null string, which makes Qt ask the next
        // installed translator and in the end show the source itself. The context plays no part:
        // the same source is translated alike everywhere.
        return texts_.value(QString::fromUtf8(source));
    }

private:
    QHash<QString, QString> texts_;
};

void criaTelasGlobais()
{
    // A QCoreApplication alone is not enough, since widgets need a QApplication. Returning here
    // leaves the flag false, so a later call tries again.
    if (g_telasCriadas || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (Hooks().criaTelasGlobais)
        Hooks().criaTelasGlobais();
    g_telasCriadas = true;
}

}  // namespace

LibraryHooks& Hooks()
{
    // Built at the first call, so the table can be filled from another module's static
    // initialisation whatever the order.
    static LibraryHooks hooks;
    return hooks;
}

const QStringList& TDataModule_Library::idiomas()
{
    // In the order of the language numbers: language n is at index n - 1.
    static const QStringList names = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    return names;
}

TDataModule_Library::TDataModule_Library()
{
    const Settings& s = Settings::instance();
    // Only defaults: DBSync replaces the whole list.
    Database1.setParams({QStringLiteral("SERVER NAME=%1").arg(s.value(QStringLiteral("database/host"))),
                         QStringLiteral("DATABASE NAME=%1").arg(s.value(QStringLiteral("database/name"))),
                         QStringLiteral("USER NAME=%1").arg(s.value(QStringLiteral("database/user"))),
                         QStringLiteral("DEFAULT COMPANY=1")});
    if (QCoreApplication::instance()) {
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
        if (QFileInfo::exists(file)) {
            auto translator = std::make_unique<IniTranslator>(file);
            // Ownership moves to the member only once the translator is installed; otherwise the
            // local pointer destroys it at the end of the block.
            if (QCoreApplication::installTranslator(translator.get()))
                cxLocalizer_ = std::move(translator);
        }
    }
}

TDataModule_Library::~TDataModule_Library()
{
    if (cxLocalizer_)
        QCoreApplication::removeTranslator(cxLocalizer_.get());
    if (traducaoTelas_)
        QCoreApplication::removeTranslator(traducaoTelas_.get());
    // a borrowed connection is let go, never closed
    Database1.close();
}

void TDataModule_Library::setIdiomaAtivo(int idioma)
{
    idiomaAtivo_ = idioma;
    // The former catalogue goes first, whatever comes next, so a change from 3 to 1 brings the
    // Portuguese texts back.
    if (traducaoTelas_) {
        QCoreApplication::removeTranslator(traducaoTelas_.get());
        traducaoTelas_.reset();
    }
    // Numbers other than 2 and 3 give an empty suffix and stop below. The number itself stays
    // stored even when it is outside the list, such as 7.
    const QLatin1String sufixo(idioma == 2 ? "es" : idioma == 3 ? "en" : "");
    if (sufixo.isEmpty() || !QCoreApplication::instance())
        return;
    // the catalogues are built into the library (lrelease at build time)
    auto traducao = std::make_unique<QTranslator>();
    const QString arquivo = QStringLiteral(":/pesagem/i18n/pesagem_%1.qm").arg(sufixo);
    if (traducao->load(arquivo) && QCoreApplication::installTranslator(traducao.get()))
        traducaoTelas_ = std::move(traducao);
    else
        qWarning().noquote() << "catálogo de tradução não carregado:" << arquivo;
}

bool LibraryLoaded() { return g_loaded; }

void LibraryLoad()
{
    if (g_loaded)
        return;
    criaTelasGlobais();
    DataModule_Library = new TDataModule_Library;
    DataText::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    // Set last: when the data module's constructor throws, the library still counts as not loaded
    // and the next call tries again.
    g_loaded = true;
}

void LibraryDBSync(void* handle)
{
    if (!g_loaded)
        LibraryLoad();
    // 1. the screens and message boxes need the application object
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw AppError(QCoreApplication::translate("U_Datamodule_Library",
                                                   "A aplicação hospedeira precisa criar a QApplication antes de DBSync."));
    criaTelasGlobais();
    // 2. every uncaught error goes to the error screen
    if (Hooks().instalaTratadorErros)
        Hooks().instalaTratadorErros();
    if (!handle)
        throw AppError(QCoreApplication::translate("U_Datamodule_Library", "DBSync recebeu uma conexão nula."));
    // A void pointer carries no type to check: the host has to pass the address of a QSqlDatabase.
    const QSqlDatabase& host = *static_cast<const QSqlDatabase*>(handle);
    Connection& db = DataModule_Library->Database1;
    // 3-4. close what is open and borrow the host's connection
    db.close();
    db.attach(host);
    // 5. the session parameters the host left, consumed
    const QString texto = LeParametrosSessao();
    // 6-8. the list can only change while detached
    db.detach();
    // The text ends with a line break, so the split leaves an empty last piece: "A=1\r\nB=2\r\n"
    // gives three pieces and two are kept. An empty text gives one empty piece, and so an empty
    // list.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    db.setParams(linhas);
    db.attach(host);
    // 9. the language, 1 when missing or not an integer
    bool ok = false;
    // " 2 " gives 2, while a missing or non-numeric value clears ok and gives 1. A number such as
    // 7 passes as it is.
    const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->setIdiomaAtivo(ok ? idioma : 1);
}

bool RelogiosConferem(const QDateTime& servidor, const QDateTime& local)
{
    // the server's clock comes in whole seconds: the local one is compared at that precision
    auto segundoInteiro = [](const QDateTime& t) { return t.addMSecs(-t.time().msec()); };
    constexpr qint64 tresHoras = 3 * 60 * 60;
    // Positive when the server is ahead. With the server at 12:00:00, a local 15:00:00.900 is cut
    // to 15:00:00 and gives -10800, which still agrees; 15:00:01 gives -10801 and does not.
    const qint64 diferenca = segundoInteiro(local).secsTo(segundoInteiro(servidor));
    return diferenca <= tresHoras && diferenca >= -tresHoras;
}

void LibraryOpenWeighing(bool modal)
{
    // A QPointer, because the screen may be deleted while the loop below runs. It then turns null,
    // and the final delete does nothing.
    QPointer<QWidget> tela = Hooks().criaTelaPesagem ? Hooks().criaTelaPesagem() : nullptr;
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = HoraLocal();
    if (!modal) {
        if (tela) {
            // From here Qt owns the screen and deletes it when it closes, which is why this path
            // returns before the delete at the end.
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->show();
        }
        return;
    }
    // A modal opening with clocks too far apart only warns; the screen already made is deleted
    // below without being shown.
    if (!RelogiosConferem(servidor, local)) {
        MessageService::warning(QCoreApplication::translate("U_Datamodule_Library", kMensagemRelogio));
    } else if (tela) {
        tela->setWindowModality(Qt::ApplicationModal);
        tela->show();
        QEventLoop loop;
        QObject::connect(tela, &QObject::destroyed, &loop, &QEventLoop::quit);
        // closing hides the screen for good and the loop ends then; minimising only hides it
        // from the desktop (a spontaneous hide) and it stays shown
        struct Watcher : QObject {
            QEventLoop* loop;
            bool eventFilter(QObject* watched, QEvent* e) override
            {
                if (e->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
                    loop->quit();
                return false;
            }
        } watcher;
        watcher.loop = &loop;
        tela->installEventFilter(&watcher);
        // A screen that closed itself while being shown sends no further hide, so entering the
        // loop then would wait without end.
        if (tela->isVisible())
            loop.exec();
        if (tela)
            tela->removeEventFilter(&watcher);
    }
    delete tela.data();
}

void LibraryExit()
{
    if (!g_loaded)
        return;
    // The workers end before the screens and the data module are released, so none of them is left
    // running over freed objects.
    if (Hooks().encerraTrabalhos)
        Hooks().encerraTrabalhos();
    // the screens go even when they were not made at load (a screen opened before any DBSync)
    if (Hooks().liberaTelasGlobais)
        Hooks().liberaTelasGlobais();
    g_telasCriadas = false;
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    MessageService::releaseSounds();
    // An empty handler takes the place of the one set before, as the error screen has been
    // released by now.
    SetUncaughtErrorHandler({});
    g_loaded = false;
}

// For the host's --check, read by the support team: in their words whatever the language.
QString LibraryStatus()
{
    QStringList out;
    if (!DataModule_Library)
        return QStringLiteral("biblioteca não carregada");
    Connection& db = DataModule_Library->Database1;
    out << QStringLiteral("conexão %1: %2").arg(db.name(), db.isAttached() ? QStringLiteral("ligada à conexão do host") : QStringLiteral("própria"));
    out << QStringLiteral("parâmetros da sessão: %1").arg(db.params().isEmpty() ? QStringLiteral("(nenhum)") : db.params().join(QStringLiteral("; ")));
    // Language 2 reads index 1, "Spanish"; a number outside the list shows "?".
    out << QStringLiteral("idioma ativo: %1 (%2)").arg(DataModule_Library->idiomaAtivo())
               .arg(TDataModule_Library::idiomas().value(DataModule_Library->idiomaAtivo() - 1, QStringLiteral("?")));
    const QVariant empresa = EmpresaAtual();
    out << QStringLiteral("empresa: %1 %2").arg(empresa.toInt()).arg(NomeEmpresa(empresa.toDouble()));
    out << QStringLiteral("usuário do banco: %1").arg(UsuarioBanco());
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = HoraLocal();
    out << QStringLiteral("relógio do servidor: %1; local: %2; diferença %3 s%4")
               .arg(servidor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
               .arg(local.secsTo(servidor))
               .arg(RelogiosConferem(servidor, local) ? QString() : QStringLiteral(" (acima de 3 horas!)"));
    out << QStringLiteral("terminal: %1").arg(NomeTerminal());
    return out.join(QLatin1Char('\n'));
}
