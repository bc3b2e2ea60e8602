#pragma once
// The state of the open weighing station: the fields its label reading, weight capture,
// labels, pallets and recording share, and what the station keeps apart from its screen
// (the piece on the scale, the carcass label read, the line and server time of the opening).
// One object, owned by the open station and handed to the dialogs that need it; only one
// station is open at a time because it is modal.
#include "Rotinas.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct EstadoEstacao {
    // --- fields of the station screen shared by its parts
    TParametrizacaoPeriferico parametroPeriferico;
    QString nome_Terminal;
    QString CodBarra;                 // the label text being handled
    int qtd_dig = 0;                  // zeros used to pad a short manual label
    bool erro = false;                // the current reading or confirmation is refused
    bool erro_codigo_barras = false;  // the refusal concerns the label
    bool Pesando = false;             // scale strings are processed only while set
    bool Estorno = false;             // the reversed piece must leave the hook first
    bool Nova_Pesagem = true;         // the scale is ready for a new piece
    double PesoMinimoNovaPesagem = 0;
    double pesoGancheiraOLD = 0;      // gross weight after the last recorded piece
    double id_pallet = 0;             // the current pallet (hook); 0 until one is started
    bool IniciandoNovoPallet = false;
    bool pesandoNovoPallet = false;
    bool ProcessoEtiqueta = false;         // every recording prints a stock label
    bool ProcessoEtiquetaProduto = false;  // only products marked for it print
    bool produtoImprimeEtiqueta = false;
    bool utilizaControlePC = false;
    double valor_tara = 0;
    double tara_produto = 0;
    double tara_embalagem = 0;
    double tara_caixa = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    double tipo_movimento_entrada = 0;
    QString especie_movimento;
    double tipo_movimento_saida = 0;
    double id_endereco_almox = 0;
    double codigo_almox = 0;
    double id_layout = 0;
    qint64 id_especie = 0;
    qint64 id_linha_abate = 0;
    QString descricao_especie;
    QString descricao_linha;

    // --- state kept apart from the screen object
    double peso_peca = 0;             // net weight of the piece now on the scale
    double id_linha_producao = 0;
    QDateTime data_servidor;          // server time when the station was shown
    double desmontar_automatico = 0;
    qint64 id_registro_abate = 0;     // the carcass label read; 0 when none
    int banda = 0;
    int tipo_peca = 0;
    qint64 id_carcaca_pesagem = 0;
    QDate data_abate;                 // invalid when none
    QString sexo_carcaca;
    QString historico_estoque;
    bool etiqueta_lida = false;       // a label passed the reading checks
    double id_lote_entrada_saida = 0;     // always 0 at the hook station; recorded as null
    double id_item_recepcao_produto = 0;  // likewise
    int dias_validade = 0;
    QString numero_caixa;
    QString codigo_fabrica;
    QString produto_entrada;          // product code when the product box gained focus
    QString produto_saida;            // and when it lost it

    // Forgets the carcass label read (what clearing the reading resets in the state).
    void EsqueceEtiqueta();
};
