-- The shank labels of the demo plant (docs/shank-label.md): the classification layouts of the cattle
-- parameters and who may print them again ("F10-2ª Via Etiq.&Garrão" at the stations).
--   35 ETIQUETA GARRAO 100X50          new style (ZPL), the main plant's (company 1)
--   36 ETIQUETA GARRAO TEXTO (ANTIGA)  old-style field layout, the southern branch's (company 2)
-- Both queries give one row per piece (ORIGEM 1 traseiro, 2 ponta de agulha, 3 dianteiro) and side
-- (BANDA "A", "B") of the carcass, so the screen prints only the pieces and sides checked. The
-- barcode is the carcass label the hook station reads: R, the slaughter record in 13 digits, the
-- side (1 for A, 2 for B) and the piece.

-- ---------------------------------------------------------------- new style
INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) VALUES
    (35, 'ETIQUETA GARRAO 100X50', 1, 1, $sql$
SELECT r.id_registro_abate AS REGISTRO,
       r.sequencia_abate AS SEQUENCIA,
       to_char(r.data_abate, 'DD/MM/YYYY') AS DATA_ABATE,
       e.razao_social AS EMPRESA,
       g.descricao AS ESPECIE,
       o.origem AS ORIGEM,
       o.descricao AS PECA,
       b.banda AS BANDA,
       to_char(CASE b.banda WHEN 'A' THEN c.peso1 ELSE c.peso2 END, 'FM99990D0', 'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_BANDA,
       'R' || lpad(r.id_registro_abate::text, 13, '0') || CASE b.banda WHEN 'A' THEN '1' ELSE '2' END || o.origem AS CODIGO
  FROM zelta_pec.registro_abate r
  JOIN zelta_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = r.id_carcaca_pesagem
  LEFT JOIN zelta_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
  LEFT JOIN zelta_pec.especie_gado g ON g.id_especie_gado = r.id_especie
 CROSS JOIN (VALUES (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) o (origem, descricao)
 CROSS JOIN (VALUES ('A'), ('B')) b (banda)
 WHERE r.id_carcaca_pesagem = :ID_CARCACA_PESAGEM
   AND r.codigo_empresa = :EMPRESA
 ORDER BY b.banda, o.origem
$sql$, $zpl$^XA
^CI28
^PW800
^LL400
^FO20,20^A0N,28,28^FD<<EMPRESA>>^FS
^FO20,60^A0N,60,60^FD<<PECA>>^FS
^FO620,20^A0N,110,110^FD<<BANDA>>^FS
^FO20,135^A0N,28,28^FDABATE <<DATA_ABATE>>  SEQ. <<SEQUENCIA>>^FS
^FO20,170^A0N,28,28^FD<<ESPECIE>>  BANDA <<PESO_BANDA>> KG^FS
^FO600,150^A0N,26,26^FD2ª VIA^FS
^FO20,215^BY2^BCN,100,Y,N,N^FD<<CODIGO>>^FS
^PQ1
^XZ$zpl$);

-- ---------------------------------------------------------------- old style
-- One ZPL line per record; every field is padded to its width (the constants' width is their length).
INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES
    (36, 'ETIQUETA GARRAO TEXTO (ANTIGA)', 1, 0, $sql$
SELECT o.descricao AS PECA,
       b.banda AS BANDA,
       r.data_abate AS DATA_ABATE,
       r.sequencia_abate AS SEQUENCIA,
       CASE b.banda WHEN 'A' THEN c.peso1 ELSE c.peso2 END AS PESO,
       'R' || lpad(r.id_registro_abate::text, 13, '0') || CASE b.banda WHEN 'A' THEN '1' ELSE '2' END || o.origem AS CODIGO,
       o.origem AS ORIGEM
  FROM zelta_pec.registro_abate r
  JOIN zelta_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = r.id_carcaca_pesagem
 CROSS JOIN (VALUES (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) o (origem, descricao)
 CROSS JOIN (VALUES ('A'), ('B')) b (banda)
 WHERE r.id_carcaca_pesagem = :ID_CARCACA_PESAGEM
   AND r.data_abate = :DATA_ABATE
 ORDER BY b.banda, o.origem
$sql$);

INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
    (3601, 36, 1, 0),
    (3602, 36, 2, 0),
    (3603, 36, 3, 0),
    (3604, 36, 4, 0),
    (3605, 36, 5, 0),
    (3606, 36, 6, 0),
    (3607, 36, 7, 0);

INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) VALUES
    (360101, 3601, 1, 'C', NULL, NULL, '^XA^CI28^PW800^LL400', 'INICIO', 0),
    (360201, 3602, 1, 'C', NULL, NULL, '^FO20,40^A0N,60,60^FD', 'TEXTO', 0),
    (360202, 3602, 2, 'V', NULL, 16, 'PECA', 'PECA', 0),
    (360203, 3602, 3, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (360301, 3603, 1, 'C', NULL, NULL, '^FO620,20^A0N,110,110^FD', 'TEXTO', 0),
    (360302, 3603, 2, 'V', NULL, 1, 'BANDA', 'BANDA', 0),
    (360303, 3603, 3, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (360401, 3604, 1, 'C', NULL, NULL, '^FO20,135^A0N,28,28^FDABATE ', 'TEXTO', 0),
    (360402, 3604, 2, 'V', 'DD/MM/YYYY', 10, 'DATA_ABATE', 'DATA_ABATE', 0),
    (360403, 3604, 3, 'C', NULL, NULL, '  SEQ. ', 'TEXTO', 0),
    (360404, 3604, 4, 'V', 'FM0000', 4, 'SEQUENCIA', 'SEQUENCIA', 0),
    (360405, 3604, 5, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (360501, 3605, 1, 'C', NULL, NULL, '^FO20,170^A0N,28,28^FDBANDA ', 'TEXTO', 0),
    (360502, 3605, 2, 'V', 'FM9990D0', 6, 'PESO', 'PESO', 0),
    (360503, 3605, 3, 'C', NULL, NULL, ' KG  2ª VIA^FS', 'FIM', 0),
    (360601, 3606, 1, 'C', NULL, NULL, '^FO20,215^BY2^BCN,100,Y,N,N^FD', 'TEXTO', 0),
    (360602, 3606, 2, 'V', NULL, 16, 'CODIGO', 'CODIGO', 0),
    (360603, 3606, 3, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (360701, 3607, 1, 'C', NULL, NULL, '^XZ', 'FIM', 0);
UPDATE zelta_ven.layout_exp_campo SET tamanho = length(conteudo) WHERE tipo = 'C' AND id_layout_exp_registro BETWEEN 3601 AND 3607;

-- ---------------------------------------------------------------- cattle parameters
-- The main plant prints one copy of each label; the branch leaves the number blank (one copy).
INSERT INTO zelta_pec.parametros (codigo_empresa, quantidade_etiquetas, layout_etiqueta_classificacao) VALUES
    (1, 1, 35),
    (2, NULL, 36);

-- a carcass of the southern branch, slaughtered yesterday as its 21st
INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2) VALUES (1000021, 126.800, 127.400);
INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, id_linha_abate, id_linha_abate_b,
                                      sequencia_abate, sexo, codigo_empresa) VALUES
    (1000021, current_date - 1, 1, 1000021, 1, 2, 21, 'M', 2);

-- ---------------------------------------------------------------- employees
-- SUPERVISOR may print shank labels again; OPERADOR may not.
INSERT INTO zelta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) VALUES
    (8701, 'SUPERVISOR DA DESOSSA', 'SUPERVISOR', 1),
    (8702, 'OPERADOR DE BALANCA', 'OPERADOR', 0);
