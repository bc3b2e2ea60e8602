-- The deboning line ("LINHA 2 - DESOSSA", process type D) made weighable at the smaller-cut station:
--   - its exit address 102 takes many pallets (collective), and two more exit addresses of the
--     production warehouse 10 in chamber 4, with a third one blocked for maintenance;
--   - cuts with a gross weight for the active order 7101 (shelf lives of 10 and 0 days) and one
--     without it (refused at the station);
--   - a second active order 7102 (priority 2, so the launcher still opens 7101) whose only item, the
--     tenderloin 20011, is piece-controlled: an export sale order whose destination controls pieces,
--     two pieces per head and three heads deboned today, so 6 pieces may be weighed;
--   - an order 7103 of the line whose hour record is not active, for the order box's refusal;
--   - the workstation BALANCA03: TCP scale on 127.0.0.1:4003, labels typed (reader 'L').
-- docs/corte-menor-demo.md lists what to type at the station.

-- ---------------------------------------------------------------- addresses of the deboning exit
-- Every loose piece weighed with "Gancheira" off is a pallet of its own, waiting at the exit address
-- until pallet assembly takes it to a chamber; the station counts those waiting pallets against the
-- address's positions, so the exits are collective addresses with room for a shift.
UPDATE zelta_mat.endereco_almoxarifado
   SET tipo_endereco = 'C', numero_posicoes = 200, unico = 0
 WHERE id_endereco_almoxarifado = 102;

INSERT INTO zelta_mat.camara (id_camara, codigo_camara, descricao, tipo_camara, numero_camara) VALUES
    (4, 4, 'CAMARA 04 - SAIDA DA DESOSSA', 'P', 4);

-- 105 has no chamber, so it stays out of the hook station's list (production chambers only); the
-- smaller-cut station lists every active address of the warehouse and refuses it when chosen.
INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, codigo_almoxarifado, id_camara, ativo, busca,
        situacao, alocado, tipo_endereco, numero_posicoes, permite_misturar_produtos, unico) VALUES
    (103, 'DESOSSA ESTEIRA 01 - CORTES NOBRES', 10, 4, 1, 'DESOSSA1', 'L', 0, 'C', 500, 1, 0),
    (104, 'DESOSSA ESTEIRA 02 - CORTES POPULARES', 10, 4, 1, 'DESOSSA2', 'L', 0, 'C', 500, 1, 0),
    (105, 'DESOSSA ESTEIRA 03 - EM MANUTENCAO', 10, NULL, 1, 'DESOSSA9', 'B', 0, 'C', 500, 1, 0);

INSERT INTO zelta_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco, id_endereco_almoxarifado, id_motivo_bloqueio_endereco,
        tipo, data, usuario, observacao) VALUES
    (8501, 105, 1, 'B', LOCALTIMESTAMP(0) - interval '3 hours', 'SUPERVISOR', 'Troca da correia da esteira');

-- ---------------------------------------------------------------- cuts of the deboning orders
-- Gross weight = net weight + packaging (0.020 per piece + 0.300 per box), so the station's tare is
-- 0.320 and, with the parameters' limit of 50 %, a new piece weighs at least half the gross weight.
-- 20014 has neither net weight nor packaging: its gross weight is 0.
INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, sexo, tipo_classificacao, utiliza_gancheira, dias_validade,
        peso_liquido, imprime_etiqueta_quarteio, tipo_peca, embalagem_individual, embalagem_coletiva, limite_peso_minimo, limite_peso_maximo,
        quarto_traseiro, id_grupo) VALUES
    (2011, 20011, 'FILE MIGNON BOVINO RESFRIADO', NULL, 'DES', 0, 30, 2.000, 1, NULL, 0.020, 0.300, 1.200, 3.500, 0, 21),
    (2012, 20012, 'COSTELA BOVINA RESFRIADA', NULL, 'DES', 0, 10, 6.000, 1, NULL, 0.020, 0.300, 3.000, 10.000, 0, 22),
    (2013, 20013, 'RETALHO BOVINO INDUSTRIAL', NULL, 'DES', 0, 0, 10.000, 1, NULL, 0.020, 0.300, 5.000, 20.000, 0, 22),
    (2014, 20014, 'OSSO BOVINO', NULL, 'DES', 0, 0, NULL, 1, NULL, NULL, NULL, NULL, NULL, 0, 22);

-- Order 7101 (the line's active order) makes these cuts too.
INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote) VALUES
    (710105, 7101, 2012, NULL),
    (710106, 7101, 2013, NULL),
    (710107, 7101, 2014, NULL);

-- ---------------------------------------------------------------- the piece-controlled order
-- The export market counts pieces: an item sold to it may not leave more pieces than the heads that
-- entered the deboning allow (heads x the item's factor).
INSERT INTO zelta_pec.destino_abate (id_destino_abate, descricao, validar_sexo_carcaca_quarteio, utiliza_controle_peca, data_producao_data_abate,
        mercado_interno, tipo_destino, modelo_rastreabilidade, classificacao) VALUES
    (851, 'EXPORTACAO - UNIAO EUROPEIA', 0, 1, 0, 0, 'E', 'N', 'EX');
INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES
    (8501, 851);

-- 7102 is active as well, behind 7101 (priority 2): the operator types it in the order box or picks
-- it with F3. 7103 has stopped: its open hour record is not 'A'.
INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, prioridade, id_familia, origem, situacao, id_linha_producao, data_encerramento,
        codigo_empresa, descricao, data_programacao, operacao) VALUES
    (7102, 2, 2, 'P', 'A', 2, NULL, 1, 'OP DESOSSA - FILE MIGNON EXPORTACAO', CURRENT_DATE, 'P'),
    (7103, 3, 2, 'P', 'A', 2, NULL, 1, 'OP DESOSSA PARADA', CURRENT_DATE, 'P');

INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_fim) VALUES
    (8501, 7102, 'A', NULL),
    (8502, 7103, 'A', LOCALTIMESTAMP(0) - interval '1 hour'),
    (8503, 7103, 'F', NULL);

-- two tenderloins per head, for the export sale order
INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, id_ordem_venda,
        fator_rastreabilidade_desossa) VALUES
    (710201, 7102, 2011, NULL, 8501, 2),
    (710301, 7103, 2012, NULL, NULL, NULL);

-- the heads that entered the deboning for order 7102 this morning: 3 heads, 6 tenderloins
INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, id_linha_producao, sequencial_produto, data_pesagem, peso) VALUES
    (8501, 7102, 2, 951, CURRENT_DATE + time '06:05', 128.400),
    (8502, 7102, 2, 951, CURRENT_DATE + time '06:12', 131.050),
    (8503, 7102, 2, 951, CURRENT_DATE + time '06:20', 126.900);

-- ---------------------------------------------------------------- the deboning workstation
-- BALANCA03: the same Filizola scale as BALANCA02 on a TCP port of its own (simulador-balanca --tcp 4003,
-- started by make demo), labels typed. Scale rows belong to a company, not to a line: the operator
-- chooses "LINHA 2 - DESOSSA" in the launcher's line box.
INSERT INTO zelta_pcp.parametro_balanca (
    id_parametro_balanca, estacao, codigo_empresa, balanca, resolucao_impressora_zebra,
    armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada,
    controle_fluxo, fim_string, inicio_string, numero_decimais, paridade, porta,
    posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string,
    utiliza_estabilizacao_balanca, variacao_verificacao_peso, utiliza_estabilizacao_balancao,
    porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
    bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
    enviar_feedback_leitor_serial, ativa_leitor_2, utiliza_leitor_ph, usa_spool_impressao_etiqueta,
    terminal_sem_porta_serial, utiliza_rfid, equip_clas_utiliza, trocar_prod_balanca_zerada, terminal_dif,
    porta_impressora_1, porta_impressora_2)
VALUES
    (3003, 'BALANCA03', 1, 'Filizola BP-15', '1',
     0, 8, 1, 9600, 'E', 'Z',
     'NENHUM', 13, 2, 3, 'NENHUM', NULL,
     8, 2, 3, 0, 6,
     1, 0, 1,
     NULL, 'L', NULL, NULL,
     9600, 8, 1, 'NENHUM', 'NENHUM',
     0, 0, 0, 0,
     0, 0, 0, 0, 0,
     'tcp://127.0.0.1:9100', 'tcp://127.0.0.1:9100');

INSERT INTO zelta_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, detectar_porta_serial)
VALUES
    (3301, 3003, 3002, 1, 'I', '127.0.0.1', 4003, 0);
