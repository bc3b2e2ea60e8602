/*
 * Resets the carcass fields of the shared station state, leaving CodBarra, etiqueta_lida and
 * sexo_carcaca untouched.
 */
#include "EstadoEstacao.h"

void EstadoEstacao::EsqueceEtiqueta()
{
    id_carcaca_pesagem = 0;
    id_registro_abate = 0;
    banda = 0;
    tipo_peca = 0;
    id_lote_entrada_saida = 0;
    historico_estoque.clear();
    data_abate = QDate();
    id_item_recepcao_produto = 0;
    erro = false;
}
