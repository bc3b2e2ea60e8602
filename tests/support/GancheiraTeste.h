#pragma once
// A new hook of the demo plant's line 1 ready for its first piece (address 201 of chamber 1, layout 31,
// a tare of 1.5, labels printed), and the recording data of its active order 7002 and product 10001:
// what the recording tests and benchmarks start from.
#include "EstadoEstacao.h"
#include "GravacaoPesagem.h"

inline EstadoEstacao GancheiraLinha1(const QString& terminal = QStringLiteral("BALANCA01"))
{
    EstadoEstacao e;
    e.nome_Terminal = terminal;
    e.id_linha_producao = 1;
    e.id_endereco_almox = 201;
    e.codigo_almox = 20;
    e.id_layout = 31;
    e.tipo_movimento_entrada = 501;
    e.especie_movimento = QStringLiteral("PRD");
    e.ProcessoEtiqueta = true;
    e.IniciandoNovoPallet = true;
    e.valor_tara = 1.5;
    e.dias_validade = 15;
    e.data_servidor = QDateTime::currentDateTime();
    return e;
}

inline DadosGravacao DadosOrdemLinha1()
{
    DadosGravacao d;
    d.sequencialProduto = 1001;
    d.idTabelaPcp = 7002;
    d.idCamara = 1;
    return d;
}

// F6: the next piece starts a new hook (its pallet number drawn by the recording).
inline void NovaGancheira(EstadoEstacao& e)
{
    e.id_pallet = 0;
    e.IniciandoNovoPallet = true;
}
