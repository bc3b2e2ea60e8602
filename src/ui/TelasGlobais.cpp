#include "TelasGlobais.h"

#include "C_Form5.h"
#include "C_PesquisaGlobal5.h"
#include "Errors.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"

#include <utility>

void LigaTelasGlobais(LibraryHooks& hooks)
{
    hooks.criaTelasGlobais = [] {
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        F_Erro = new TF_Erro;
    };
    hooks.liberaTelasGlobais = [] {
        // the global first, then the screen
        delete std::exchange(F_PesquisaGlobal5, nullptr);
        // what is still open (a launcher shown without waiting and what it opened), before the
        // error screen its handlers report to
        LiberaTelasAbertas();
        delete std::exchange(F_Erro, nullptr);
    };
    hooks.instalaTratadorErros = [] {
        SetUncaughtErrorHandler([](const std::exception& erro) {
            if (F_Erro)
                F_Erro->Translate(nullptr, erro);
        });
    };
}
