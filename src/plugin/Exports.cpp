// The plug-in's entry points, with C linkage, and the composition of the library's modules.
#include "Errors.h"
#include "LigaPesagem.h"
#include "TelasGlobais.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheiraMontagemPallet.h"
#include "U_Datamodule_Library.h"

#include <QCoreApplication>

#include <cstring>

#define PESAGEM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
void ligaModulos()
{
    // Modules that hang screens on the life cycle fill Hooks() here.
    LigaTelasGlobais(Hooks());
    LigaPesagem(Hooks());
    LigaMontagemPallet();
    LigaCarregarGrf();
    // label workers show their messages on the weighing floor's message box and end before unload
    SetCanalMensagemEtiqueta(ExibeMensagem);
    Hooks().encerraTrabalhos = EncerraGeradoresEtiqueta;
}
}

__attribute__((constructor)) static void pesagemAoCarregar()
{
    ligaModulos();
    LibraryLoad();
}

__attribute__((destructor)) static void pesagemAoDescarregar()
{
    // A host that unloads without LibExit: release what can still be released safely.
    if (LibraryLoaded() && QCoreApplication::instance())
        LibraryExit();
}

// Only the second argument is used: a pointer to the host's open QSqlDatabase.
PESAGEM_EXPORT void DBSync(void* /*unused*/, void* handle, void* /*unused*/) { LibraryDBSync(handle); }

// Only the second argument is used: open the screen modally.
PESAGEM_EXPORT void Ex_F_PesagemGancheira(void* /*unused*/, unsigned char modal) { LibraryOpenWeighing(modal != 0); }

PESAGEM_EXPORT void LibExit() { LibraryExit(); }

// Diagnostics for the host's --check: what the library took over, as UTF-8 text in the buffer.
// Returns the length of the whole text; -1 when a statement failed (the buffer then holds the error).
PESAGEM_EXPORT int PesagemEstado(char* buffer, int size)
{
    QByteArray text;
    int result;
    try {
        text = LibraryStatus().toUtf8();
        result = int(text.size());
    } catch (const std::exception& e) {
        text = QByteArray(e.what());
        result = -1;
    }
    if (buffer && size > 0) {
        const int n = qMin(int(text.size()), size - 1);
        std::memcpy(buffer, text.constData(), size_t(n));
        buffer[n] = '\0';
    }
    return result;
}
