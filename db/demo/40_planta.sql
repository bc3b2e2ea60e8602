-- The demo plant's floor: warehouses and addresses, two working lines (hook "T" and deboning "D")
-- and an inactive one, production parameters with their label layouts, families and products,
-- production orders (active, cancelled, closed and without an open hour record), reversal rights,
-- and a day of weighings on pallets, some allocated to addresses and some not.

INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) VALUES
    (10, 'PRODUCAO DESOSSA', 1),
    (20, 'CAMARA DE ESTOCAGEM', 1),
    (30, 'PRODUCAO FILIAL SUL', 2);

INSERT INTO zelta_mat.camara (id_camara, codigo_camara, descricao, tipo_camara, numero_camara) VALUES
    (1, 1, 'CAMARA 01 - RESFRIADOS', 'P', 1),
    (2, 2, 'CAMARA 02 - CONGELADOS', 'P', 2);

INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, codigo_almoxarifado, id_camara, ativo, busca, situacao) VALUES
    (101, 'SAIDA DA LINHA TENDAL', 10, NULL, 1, 'TENDAL', 'L'),
    (102, 'SAIDA DA LINHA DESOSSA', 10, NULL, 1, 'DESOSSA', 'L'),
    (201, 'CAMARA 01 RUA A POSICAO 01', 20, 1, 1, 'C1A01', 'L'),
    (202, 'CAMARA 01 RUA A POSICAO 02', 20, 1, 1, 'C1A02', 'L'),
    (203, 'CAMARA 01 RUA B POSICAO 01', 20, 1, 1, 'C1B01', 'L'),
    (204, 'CAMARA 02 RUA A POSICAO 01', 20, 2, 1, 'C2A01', 'L'),
    (205, 'CAMARA 02 RUA A POSICAO 02', 20, 2, 1, 'C2A02', 'B'),
    (206, 'CAMARA 02 RUA B POSICAO 01', 20, 2, 0, 'C2B01', 'L');

INSERT INTO zelta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES
    (1, 'MANUTENCAO DA ESTRUTURA'),
    (2, 'LIMPEZA PROGRAMADA');

-- address 205 was blocked twice; the newest block gives the reason shown
INSERT INTO zelta_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco, id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data, usuario, observacao) VALUES
    (1, 205, 1, 'B', LOCALTIMESTAMP(0) - interval '10 days', 'SUPERVISOR', 'Longarina danificada'),
    (2, 205, 2, 'B', LOCALTIMESTAMP(0) - interval '1 day', 'SUPERVISOR', 'Limpeza semanal');

INSERT INTO zelta_mat.tipo_movimentacao (id_tipo_movimentacao, descricao, especie_relacionada) VALUES
    (501, 'ENTRADA DE QUARTEIO', 'PRD'),
    (502, 'SAIDA DE QUARTEIO', NULL);

INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout) VALUES
    (31, 'ETIQUETA DE QUARTEIO 100X80', 1, 1),
    (32, 'ETIQUETA DE GANCHEIRA 100X150', 1, 1),
    (33, 'ETIQUETA DE QUARTEIO ANTIGA', 0, 0);

INSERT INTO zelta_pcp.parametros (codigo_empresa, tipo_mov_quarteio_entrada, tipo_mov_quarteio_saida, tara_carretilha, tara_gancheira,
        limite_peso_minimo_quarteio, utiliza_bloq_mot_desclas_quart, imprime_etiq_estoque_quartos, layout_quarteio, layout_gancheira,
        desmontar_gancheira_automatic, imprimir_etq_gancheira_pallet, validar_padrao_etq_rastreab, padrao_etq_rastreabilidade,
        bloqueia_quarteio_pesagem_conf, limite_tempo_estorno_etiqueta, mensagem_automatica, imp_etiqueta_montagem_pallet, informa_camara_enderecamento) VALUES
    (1, 501, 502, 4.500, 12.000, 50, 0, 1, 31, 32, 1, 1, 0, 'N', 0, 30, 0, 0, 1),
    (2, 501, 502, 4.500, 12.000, NULL, 0, 2, 33, NULL, 0, 0, 0, 'N', 0, NULL, 0, 0, 0);

INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, codigo_almoxarifado_producao,
        id_endereco_almoxarifado, tipo_processo, desativar_controle_pc_produz, dias_limite_data_abate, ativa) VALUES
    (1, 1, 'LINHA 1 - TENDAL', 1, 10, 101, 'T', 0, 5, 1),
    (2, 1, 'LINHA 2 - DESOSSA', 1, 10, 102, 'D', 0, 5, 1),
    (3, 1, 'LINHA 3 - DESATIVADA', 1, 10, 101, 'T', 0, 5, 0),
    (4, 2, 'LINHA SUL - TENDAL', 2, 30, NULL, 'T', 0, 5, 1);

INSERT INTO zelta_pcp.usuario_linha_producao (usuario, id_linha_producao) VALUES
    ('ZELTA', 1), ('ZELTA', 2), ('ZELTA', 3),
    ('OPERADOR', 1), ('OPERADOR', 2),
    ('SUPERVISOR', 1), ('SUPERVISOR', 2), ('SUPERVISOR', 4);

INSERT INTO zelta_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES
    (1, 10, 'QUARTOS BOVINOS', 1),
    (2, 20, 'CORTES DESOSSADOS', 2);

INSERT INTO zelta_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES
    (11, 101, 'TRASEIRO', 1),
    (12, 102, 'DIANTEIRO', 1),
    (13, 103, 'PONTA DE AGULHA', 1),
    (21, 201, 'CORTES NOBRES', 2),
    (22, 202, 'CORTES POPULARES', 2);

INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, sexo, tipo_classificacao, utiliza_gancheira, dias_validade,
        peso_liquido, imprime_etiqueta_quarteio, tipo_peca, embalagem_individual, embalagem_coletiva, limite_peso_minimo, limite_peso_maximo,
        quarto_traseiro, id_grupo) VALUES
    (1001, 10001, 'QUARTO TRASEIRO BOVINO', 'M', 'CCO', 1, 15, 75.000, 1, 1, 0.050, 0.000, 40.000, 140.000, 1, 11),
    (1002, 10002, 'QUARTO DIANTEIRO BOVINO', 'M', 'CCO', 1, 15, 55.000, 1, 3, 0.050, 0.000, 30.000, 110.000, 0, 12),
    (1003, 10003, 'PONTA DE AGULHA BOVINA', 'M', 'CCO', 1, 15, 25.000, 0, 2, 0.050, 0.000, 10.000, 60.000, 0, 13),
    (2001, 20001, 'PICANHA BOVINA RESFRIADA', NULL, 'DES', 0, 30, 1.400, 1, NULL, 0.020, 0.300, 0.800, 2.500, 0, 21),
    (2002, 20002, 'ALCATRA BOVINA RESFRIADA', NULL, 'DES', 0, 30, 5.500, 1, NULL, 0.020, 0.300, 3.000, 9.000, 0, 21),
    (2003, 20003, 'CONTRA FILE BOVINO RESFRIADO', NULL, 'DES', 0, 30, 4.200, 1, NULL, 0.020, 0.300, 2.500, 7.000, 0, 21),
    (2004, 20004, 'ACEM BOVINO RESFRIADO', NULL, 'DES', 0, 30, 8.000, 1, NULL, 0.020, 0.300, 4.000, 12.000, 0, 22);

-- Line 1: two active hook orders (priority 1 wins), and three that are not active: cancelled,
-- closed, and one whose hour records are all finished. Line 2: one active deboning order.
INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, prioridade, id_familia, origem, situacao, id_linha_producao, data_encerramento,
        codigo_empresa, descricao, data_programacao, operacao) VALUES
    (7001, 2, 1, 'T', 'A', 1, NULL, 1, 'OP TENDAL - QUARTOS EXPORTACAO', CURRENT_DATE, 'N'),
    (7002, 1, 1, 'T', 'A', 1, NULL, 1, 'OP TENDAL - QUARTOS MERCADO INTERNO', CURRENT_DATE, 'N'),
    (7003, 0, 1, 'T', 'C', 1, NULL, 1, 'OP TENDAL CANCELADA', CURRENT_DATE, 'N'),
    (7004, 0, 1, 'T', 'A', 1, LOCALTIMESTAMP(0) - interval '1 day', 1, 'OP TENDAL ENCERRADA', CURRENT_DATE - 1, 'N'),
    (7005, 0, 1, 'T', 'A', 1, NULL, 1, 'OP TENDAL PARADA', CURRENT_DATE, 'N'),
    (7101, 1, 2, 'P', 'A', 2, NULL, 1, 'OP DESOSSA - CORTES RESFRIADOS', CURRENT_DATE, 'P'),
    (7401, 1, 1, 'T', 'A', 4, NULL, 2, 'OP SUL - QUARTOS', CURRENT_DATE, 'N');

INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_fim) VALUES
    (1, 7001, 'A', NULL),
    (2, 7002, 'A', NULL),
    (3, 7003, 'A', NULL),
    (4, 7004, 'A', NULL),
    (5, 7005, 'A', LOCALTIMESTAMP(0) - interval '2 hours'),
    (6, 7005, 'F', NULL),
    (7, 7101, 'A', NULL),
    (8, 7401, 'A', NULL);

INSERT INTO zelta_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) VALUES
    (1, 'SUPERVISOR', 'T', 'L'),
    (1, 'OPERADOR', 'U', 'L');

-- Today's pallets: 1-3 allocated to chamber addresses, 4-6 still on the line; 7 is a
-- pallet of yesterday, allocated today.
INSERT INTO zelta_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento,
        usuario_abertura, codigo_almoxarifado, peso, data_alocacao, usuario_alocacao, desmontar_automatico, tipo, nome_terminal) VALUES
    (1, 1001, 201, 1, CURRENT_DATE + time '06:10', CURRENT_DATE + time '06:40', 'OPERADOR', 20, NULL, CURRENT_DATE + time '07:00', 'SUPERVISOR', 1, 'N', 'BALANCA01'),
    (2, 1002, 202, 1, CURRENT_DATE + time '06:45', CURRENT_DATE + time '07:20', 'OPERADOR', 20, NULL, CURRENT_DATE + time '07:30', 'SUPERVISOR', 1, 'N', 'BALANCA01'),
    (3, 1001, 203, 1, CURRENT_DATE + time '07:25', CURRENT_DATE + time '08:00', 'OPERADOR', 20, NULL, CURRENT_DATE + time '08:15', 'SUPERVISOR', 1, 'N', 'BALANCA01'),
    (4, 1003, 101, NULL, CURRENT_DATE + time '08:05', NULL, 'OPERADOR', 10, NULL, NULL, NULL, 1, 'N', 'BALANCA01'),
    (5, 2001, 102, NULL, CURRENT_DATE + time '08:30', NULL, 'OPERADOR', 10, NULL, NULL, NULL, 1, 'N', 'BALANCA02'),
    (6, 2004, 102, NULL, CURRENT_DATE + time '09:00', NULL, 'OPERADOR', 10, NULL, NULL, NULL, 1, 'N', 'BALANCA02'),
    (7, 1002, 204, 2, CURRENT_DATE - 1 + time '15:00', CURRENT_DATE - 1 + time '15:40', 'OPERADOR', 20, NULL, CURRENT_DATE + time '06:30', 'SUPERVISOR', 1, 'N', 'BALANCA01');

-- The pieces: one stock lot and one weighing each.
WITH pecas (n, pallet, ordem, linha, produto, origem, minuto, peso, tara) AS (
    SELECT g, ((g - 1) / 6) + 1, CASE WHEN g <= 12 THEN 7002 ELSE 7001 END, 1,
           CASE ((g - 1) / 6) WHEN 0 THEN 1001 WHEN 1 THEN 1002 WHEN 2 THEN 1001 ELSE 1003 END,
           'G', 360 + g * 5, round((60 + (g * 37 % 50))::numeric + (g * 13 % 1000) / 1000.0, 3), 0.050
      FROM generate_series(1, 24) g
    UNION ALL
    SELECT 24 + g, CASE WHEN g <= 8 THEN 5 ELSE 6 END, 7101, 2, CASE WHEN g <= 8 THEN 2001 ELSE 2004 END,
           'C', 510 + g * 3, round((CASE WHEN g <= 8 THEN 1.2 ELSE 7.5 END + (g * 7 % 10) / 10.0)::numeric, 3), 0.320
      FROM generate_series(1, 16) g
    UNION ALL
    SELECT 40 + g, 7, 7001, 1, 1002, 'G', -300 + g * 6, round((50 + g * 3)::numeric, 3), 0.050
      FROM generate_series(1, 5) g
)
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento,
        data_validade, quantidade, tara_total, codigo_almoxarifado, id_endereco_almoxarifado, quarteio, id_tabela_pcp, id_pallet,
        nome_terminal, id_linha_producao, data_etiqueta)
SELECT n, lpad(n::text, 8, '0') || '001', CURRENT_DATE, produto, peso, 501, 'PRD', CURRENT_DATE + 15, 1, tara,
       CASE WHEN pallet IN (1, 2, 3, 7) THEN 20 ELSE 10 END, NULL, 1, ordem, pallet,
       CASE WHEN linha = 1 THEN 'BALANCA01' ELSE 'BALANCA02' END, linha, CURRENT_DATE + make_interval(mins => minuto)
  FROM pecas;

INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, data_movimentacao, peso, tara,
        usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada)
SELECT l.id_lote_entrada, l.codigo_almoxarifado, CASE WHEN l.id_linha_producao = 1 THEN 101 ELSE 102 END, l.sequencial_produto, l.data_etiqueta,
       l.peso, l.tara_total, 'OPERADOR', l.id_linha_producao, 'N', p.tipo_peca, 1 + (l.id_lote_entrada % 2)::int,
       CASE WHEN l.id_linha_producao = 1 THEN 'G' ELSE 'C' END, l.id_pallet, l.nome_terminal, l.id_tabela_pcp, l.id_lote_entrada
  FROM zelta_pcp.lote_entrada l JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto;

-- one of today's weighings was reversed: it counts nowhere
UPDATE zelta_pcp.quarteio SET data_estorno = data_movimentacao + interval '2 minutes', usuario_estorno = 'SUPERVISOR' WHERE id_quarteio = 24;

UPDATE zelta_pcp.pallet pa SET peso = s.peso
  FROM (SELECT id_pallet, sum(peso) AS peso FROM zelta_pcp.quarteio WHERE data_estorno IS NULL GROUP BY id_pallet) s
 WHERE s.id_pallet = pa.id_pallet;
