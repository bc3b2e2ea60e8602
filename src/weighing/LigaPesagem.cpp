#include "LigaPesagem.h"

#include "U_Datamodule_Library.h"
#include "U_PesagemGancheira.h"

void LigaPesagem(LibraryHooks& hooks)
{
    hooks.criaTelaPesagem = [] { return new TF_PesagemGancheira; };
}
