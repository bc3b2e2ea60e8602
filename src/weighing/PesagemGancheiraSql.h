#pragma once
// The statements of the weighing launcher's datasets. Day filters are ranges bound from C++
// ([:dia, :dia_seguinte)), so the database can use its date indexes.
#include <QString>

namespace PesagemGancheiraSql {
QString linha();               // Q_Linha
QString linhaPadrao();         // Q_LinhaPadrao: :codigo_empresa
QString parametros();          // Q_Parametros: :codigo_empresa
QString parametroBalanca();    // Q_Parametro_Balanca: :CODIGO_EMPRESA, :ESTACAO
QString direitosEstorno();     // Q_DireitosUsuarioEstorno: :codigo_empresa
QString quarteio();            // Q_Quarteio: :codigo_empresa, :linha_producao, :dia, :dia_seguinte
QString ordensAtivas();        // active orders of a line: :origem, :id_linha_producao, :codigo_empresa, :id_tabela_pcp
QString enderecoBloqueado();   // newest block of an address: :id_endereco_almoxarifado
}
