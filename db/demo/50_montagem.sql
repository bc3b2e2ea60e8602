-- Pallet assembly on the demo plant: empty pallets waiting for their boxes, shank boxes (stock lots
-- on no pallet yet), the barcode layout of the box labels, and chamber addresses of every kind.
--
-- Box labels are 18 characters: "R", the 8-digit box number, the 3-digit factory code and the
-- net weight in grams (6 digits). The label number (numero_caixa) is the box number followed by
-- the factory code, e.g. R00000101001021500 is box 00000101001. Pallet labels are "P" and the
-- pallet number (P21).

-- addresses that hold an allocated pallet are occupied
UPDATE zelta_mat.endereco_almoxarifado e
   SET alocado = 1
 WHERE EXISTS (SELECT 1 FROM zelta_pcp.pallet p
                WHERE p.id_endereco_almoxarifado = e.id_endereco_almoxarifado AND p.data_alocacao IS NOT NULL);

-- free unique addresses, and shared ones (any number of pallets)
INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, codigo_almoxarifado, id_camara, ativo, busca,
        situacao, alocado, unico) VALUES
    (207, 'CAMARA 01 RUA C POSICAO 01', 20, 1, 1, 'C1C01', 'L', 0, 1),
    (208, 'CAMARA 01 RUA C POSICAO 02', 20, 1, 1, 'C1C02', 'L', 0, 1),
    (209, 'CAMARA 01 BLOCADO 01 (COMPARTILHADO)', 20, 1, 1, 'C1BL1', 'L', 1, 0),
    (210, 'CAMARA 02 RUA C POSICAO 01', 20, 2, 1, 'C2C01', 'L', 0, 1),
    (211, 'CAMARA 02 BLOCADO 01 (COMPARTILHADO)', 20, 2, 1, 'C2BL1', 'L', 0, 0);

INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, sexo, tipo_classificacao, utiliza_gancheira, dias_validade,
        peso_liquido, imprime_etiqueta_quarteio, tipo_peca, embalagem_individual, embalagem_coletiva, limite_peso_minimo, limite_peso_maximo,
        quarto_traseiro, id_grupo) VALUES
    (1101, 11001, 'MUSCULO TRASEIRO BOVINO (GARRAO) CAIXA 20KG RESFRIADO', NULL, 'DES', 0, 30, 20.000, 1, NULL, 0.020, 0.800, 15.000, 25.000, 0, 21),
    (1102, 11002, 'MUSCULO DIANTEIRO BOVINO (GARRAO) CX', NULL, 'DES', 0, 30, 18.000, 1, NULL, 0.020, 0.800, 12.000, 24.000, 0, 22);

-- pallets waiting for their boxes: opened at the line's exit, not allocated
INSERT INTO zelta_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, usuario_abertura,
        codigo_almoxarifado, data_alocacao, desmontar_automatico, tipo, nome_terminal) VALUES
    (21, 1101, 101, NULL, CURRENT_DATE + time '09:30', 'OPERADOR', 10, NULL, 0, 'N', 'BALANCA01'),
    (22, 1102, 101, NULL, CURRENT_DATE + time '09:40', 'OPERADOR', 10, NULL, 0, 'N', 'BALANCA01'),
    (23, NULL, 101, NULL, CURRENT_DATE + time '09:50', 'OPERADOR', 10, NULL, 0, 'M', 'BALANCA01');

-- shank boxes on no pallet (101-112); 113 is shipped, 114 cancelled, 115 already on pallet 3
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento,
        data_validade, quantidade, tara_total, codigo_almoxarifado, id_pallet, nome_terminal, id_linha_producao, expedido, cancelado)
SELECT n, lpad(n::text, 8, '0') || '001', CURRENT_DATE, CASE WHEN n % 2 = 1 THEN 1101 ELSE 1102 END,
       round((18 + (n * 7 % 50) / 10.0)::numeric, 3), 501, 'PRD', CURRENT_DATE + 30, 6 + n % 3, 0.820, 10,
       CASE WHEN n = 115 THEN 3 END, 'BALANCA02', 2,
       CASE WHEN n = 113 THEN 1 ELSE 0 END, CASE WHEN n = 114 THEN 1 ELSE 0 END
  FROM generate_series(101, 115) n;

-- the box labels' barcode: 18 characters, box number at 2 (8 digits), factory code at 10 (3 digits)
INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (5001, 18);
INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada,
        posicao, qtd_digitos) VALUES
    (5001, 5001, 'NUMERO_CAIXA', 2, 8),
    (5002, 5001, 'CODIGO_FABRICA', 10, 3),
    (5003, 5001, 'PESO', 13, 6);

-- label numbers carry the factory code
INSERT INTO zelta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) VALUES (1, '00000000', 1)
    ON CONFLICT (codigo_empresa) DO NOTHING;
