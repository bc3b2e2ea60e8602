#pragma once
// The library's life from load to unload: the data module holding the connection "Data_Base",
// the hand-over of the host's connection and session parameters, the opening of the weighing
// screens, and the release of everything.
#include "DataAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

class QTranslator;
class QWidget;

class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();

    // "Data_Base": attached to the host's connection by DBSync.
    Connection Database1{kDataBase};

    // Active language of the screens' translation dispatcher: 1 Portuguese, 2 Spanish, 3 English.
    int idiomaAtivo() const { return idiomaAtivo_; }
    // The language handed over: 2 Spanish and 3 English install their catalogue for the texts of the
    // screens made from now on; 1, and any other number, leaves the texts in Portuguese, their own.
    void setIdiomaAtivo(int idioma);
    // The catalogue installed for the active language (none for Portuguese).
    const QTranslator* traducaoTelas() const { return traducaoTelas_.get(); }
    static const QStringList& idiomas();

    // True when "traducaodevexpress.ini" beside the host's executable was loaded.
    bool traducaoCarregada() const { return cxLocalizer_ != nullptr; }

private:
    int idiomaAtivo_ = 1;
    std::unique_ptr<QTranslator> cxLocalizer_;
    std::unique_ptr<QTranslator> traducaoTelas_;
};

extern TDataModule_Library* DataModule_Library;

// What the other modules of the library hang on the life cycle. The plug-in's entry file fills
// these before load runs; each is optional.
struct LibraryHooks {
    std::function<void()> criaTelasGlobais;   // load: the lookup dialogs and the error screen
    std::function<void()> liberaTelasGlobais; // LibExit: those and every screen still open
    std::function<void()> instalaTratadorErros;  // DBSync step 2
    std::function<QWidget*()> criaTelaPesagem;   // Ex_F_PesagemGancheira: the launcher
    std::function<void()> encerraTrabalhos;      // LibExit, first: worker threads (label printing) end
};
LibraryHooks& Hooks();

// The entry points, as C++ (the plug-in's exports call these).
void LibraryLoad();
void LibraryDBSync(void* handle);
void LibraryOpenWeighing(bool modal);
void LibraryExit();
bool LibraryLoaded();

// The server and workstation clocks agree when they are at most 0.125 day (three hours) apart.
bool RelogiosConferem(const QDateTime& servidor, const QDateTime& local);
inline constexpr const char* kMensagemRelogio =
    QT_TRANSLATE_NOOP("U_Datamodule_Library", "Data/hora do servidor é muito diferente do computador local.");

// What the library took over, one item per line (for the host's --check).
QString LibraryStatus();
