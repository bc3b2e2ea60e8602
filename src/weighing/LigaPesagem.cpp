/*
 * Gives the library a factory for its weighing screen, then runs LigaEstacaoPesagem.
 */
#include "LigaPesagem.h"

#include "U_Datamodule_Library.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalhe.h"

void LigaPesagem(LibraryHooks& hooks)
{
    hooks.criaTelaPesagem = [] { return new TF_PesagemGancheira; };
    LigaEstacaoPesagem();
}
