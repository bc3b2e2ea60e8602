-- The demo plant's slaughter side: species and their raw-material products, slaughter lines,
-- carcasses with their hot weighings, consumed-label flags, downgrade reasons, chamber openings and
-- conference weighings, what the hook products accept, the raw material and items of line 1's
-- active order (7002) and the carcass label's barcode parameters. docs/labels-to-try.md lists the
-- labels to try at the hook station and what each one shows.

-- the half carcasses the species are slaughtered into: the raw material of the hook orders
INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES
    (951, 'MEIA CARCACA BOVINA'),
    (952, 'MEIA CARCACA BUBALINA');
INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, sexo, tipo_classificacao, dias_validade, codigo_material) VALUES
    (951, 95001, 'MEIA CARCACA BOVINA', 'M', 'CCO', 5, 951),
    (952, 95002, 'MEIA CARCACA BUBALINA', 'M', 'CCO', 5, 952);

INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES
    (1, 'BOVINO', 'M'),
    (2, 'BUBALINO', 'M');
UPDATE zelta_pec.especie_gado SET sequencial_produto = 950 + id_especie_gado;

INSERT INTO zelta_pec.linha_abate (id_linha_abate, descricao) VALUES
    (1, 'LINHA DE ABATE 1'),
    (2, 'LINHA DE ABATE 2');

INSERT INTO zelta_pec.motivo_desclassificacao (sigla, descricao) VALUES
    ('CT', 'CONTUSAO'),
    ('DF', 'DEFEITO DE CARCACA');

INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2) VALUES
    (1000001, 128.400, 129.100),
    (1000002, 131.000, 130.600),
    (1000003, 125.300, 125.900),
    (1000004, 133.700, 132.800),
    (1000005, 140.200, 139.500),
    (1000007, 127.900, 128.300),
    (1000008, 135.600, 135.100);

INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, id_linha_abate, id_linha_abate_b,
                                      sequencia_abate, sexo, codigo_empresa, a2) VALUES
    (1000001, current_date - 1, 1, 1000001, 1, 2, 1, 'M', 1, 0),
    (1000002, current_date - 1, 1, 1000002, 1, 2, 2, 'M', 1, 1),
    (1000003, current_date - 10, 1, 1000003, 1, 2, 1, 'M', 1, 0),
    (1000004, current_date, 1, 1000004, 1, 2, 1, 'M', 1, 0),
    (1000005, current_date, 2, 1000005, 1, 2, 2, 'M', 1, 0),
    (1000006, current_date, 1, NULL, 1, 2, 3, 'M', 1, 0),
    (1000007, current_date - 1, 1, 1000007, 1, 2, 4, 'M', 1, 0),
    (1000008, current_date - 2, 1, 1000008, 1, 2, 5, 'M', 1, 0);
-- carcass 8: the pointed brisket of side 2 (B2) is consumed, side 1 is free
UPDATE zelta_pec.registro_abate SET b2 = 1 WHERE id_registro_abate = 1000008;

INSERT INTO zelta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao) VALUES
    (1000004, 1000004, 'DF'),
    (1000007, 1000007, 'CT');

-- the hook products accept bruised carcasses (CT) and bovine ones (of any slaughter line: no line rows)
INSERT INTO zelta_pcp.parametro_quarteio_motivo (sequencial_produto, sigla) VALUES (1001, 'CT'), (1002, 'CT'), (1003, 'CT');
INSERT INTO zelta_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1001, 1), (1002, 1), (1003, 1);
-- the same reasons where the parameters block by reason (utiliza_bloq_mot_desclas_quart = 1)
INSERT INTO zelta_pec.motivo_desclass_quarteio (sequencial_produto, sigla_motivo_desclassificacao) VALUES (1001, 'CT'), (1002, 'CT'), (1003, 'CT');

-- Chamber openings: the latest one of carcasses 1 and 7 has both released by their conference
-- weighing; carcass 2 came out of another opening and its side 2 still waits for its release.
-- (They only refuse labels when bloqueia_quarteio_pesagem_conf of the parameters is 1 or 2.)
INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate,
        banda, conferir_pesagem) VALUES
    (1000001, 1000001, 1000001, 1, 1),
    (1000002, 1000001, 1000001, 2, 1),
    (1000003, 1000001, 1000007, 1, 1),
    (1000004, 1000001, 1000007, 2, 0),
    (1000005, 1000002, 1000002, 2, 1);
INSERT INTO zelta_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_carcaca_pesagem, id_registro_abate, banda, situacao,
        data_conferencia, peso_conferencia) VALUES
    (1000001, 1000001, 1000001, 1, 'L', LOCALTIMESTAMP(0) - interval '3 hours', 127.800),
    (1000004, 1000001, 1000001, 2, 'L', LOCALTIMESTAMP(0) - interval '3 hours', 128.500),
    (1000002, 1000007, 1000007, 1, 'L', LOCALTIMESTAMP(0) - interval '3 hours', 127.500),
    (1000003, 1000002, 1000002, 2, 'B', LOCALTIMESTAMP(0) - interval '2 hours', 131.200);

-- Line 1's active order takes bovine half carcasses of any slaughter date and makes the three
-- quarters; the southern branch's order likewise. The deboning order makes its cuts.
INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, valida_peso, numero_lote) VALUES (1, 0, 'QUARTEIO')
    ON CONFLICT (id_parametro_lote) DO NOTHING;
INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, data_abate) VALUES
    (700201, 7002, 951, NULL),
    (740101, 7401, 951, NULL);
INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote) VALUES
    (700201, 7002, 1001, 1),
    (700202, 7002, 1002, 1),
    (700203, 7002, 1003, 1),
    (710101, 7101, 2001, NULL),
    (710102, 7101, 2002, NULL),
    (710103, 7101, 2003, NULL),
    (710104, 7101, 2004, NULL),
    (740101, 7401, 1001, 1);

-- The carcass label's barcode: 16 characters, the slaughter record at 2 (13 digits), the side at
-- 15 and the piece type at 16.
INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (6001, 16);
INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada,
        posicao, qtd_digitos) VALUES
    (6001, 6001, 'ID_REGISTRO_ABATE', 2, 13),
    (6002, 6001, 'BANDA', 15, 1),
    (6003, 6001, 'TIPO_PECA', 16, 1);
