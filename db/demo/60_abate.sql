-- The demo plant's slaughter side: species, slaughter lines, carcasses with their hot weighings,
-- downgrade reasons and what the hook products accept. Labels to try at the hook station
-- (pointed brisket, type 2; "1"/"A" is side 1, "2"/"B" side 2):
--   R000000100000112  good (yesterday), also R0000001000001B2
--   R000000100000212  side 1 already consumed (flag A2); its side 2 is good
--   R000000100000312  slaughtered 10 days ago: too old for line 1 (limit 5 days)
--   R000000100000412  downgraded with a reason product 10001 does not allow
--   R000000100000512  another species (BUBALINO), not allowed for product 10001
--   R000000100000612  no hot weighing of the carcass

INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES
    (1, 'BOVINO', 'M'),
    (2, 'BUBALINO', 'M');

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
    (1000005, 140.200, 139.500);

INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, id_linha_abate, id_linha_abate_b,
                                      sequencia_abate, sexo, codigo_empresa, a2) VALUES
    (1000001, current_date - 1, 1, 1000001, 1, 2, 1, 'M', 1, 0),
    (1000002, current_date - 1, 1, 1000002, 1, 2, 2, 'M', 1, 1),
    (1000003, current_date - 10, 1, 1000003, 1, 2, 1, 'M', 1, 0),
    (1000004, current_date, 1, 1000004, 1, 2, 1, 'M', 1, 0),
    (1000005, current_date, 2, 1000005, 1, 2, 2, 'M', 1, 0),
    (1000006, current_date, 1, NULL, 1, 2, 3, 'M', 1, 0);

INSERT INTO zelta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao) VALUES
    (1000004, 1000004, 'DF');

INSERT INTO zelta_pcp.parametro_quarteio_motivo (sequencial_produto, sigla) VALUES (1001, 'CT');
INSERT INTO zelta_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1001, 1);
