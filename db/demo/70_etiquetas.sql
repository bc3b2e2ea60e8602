-- The demo plant's label layouts (see docs/labels.md) and where its workstations print.
--   31 ETIQUETA DE QUARTEIO 100X80     the weighing label of one piece (new style, ZPL), by :ID_LOTE_ENTRADA
--   32 ETIQUETA DE GANCHEIRA 100X150   the hook label of a pallet (new style, ZPL), by :ID_PALLET
--   34 ETIQUETA DE QUARTEIO TEXTO      the same weighing label as an old-style field layout
-- The weighing label recalls the inspection stamp SIF.GRF and the hook label the logo LOGO.GRF,
-- graphics the printers keep once the GRF upload screen has sent them.

-- ---------------------------------------------------------------- weighing label (203, 300 dpi)
-- GS1-128: (01) the product's GTIN-14 (company prefix 789 + product code, check digit computed),
-- (3102) net weight in kg with two decimals, (11) production date, (10) the box number as lot.
UPDATE zelta_ven.layout_exp SET
    sql = $sql$
SELECT p.codigo_produto AS CODIGO_PRODUTO,
       p.descricao AS DESCRICAO,
       to_char(l.peso, 'FM99990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_LIQUIDO,
       to_char(l.peso + coalesce(l.tara_total, 0), 'FM99990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_BRUTO,
       to_char(coalesce(l.tara_total, 0), 'FM99990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS TARA,
       to_char(l.data_producao, 'DD/MM/YYYY') AS DATA_PRODUCAO,
       to_char(l.data_validade, 'DD/MM/YYYY') AS DATA_VALIDADE,
       coalesce(p.dias_validade, 0) AS DIAS_VALIDADE,
       l.numero_caixa AS NUMERO_CAIXA,
       coalesce(e.sif, '') AS SIF,
       e.razao_social AS EMPRESA,
       g.gtin || ((10 - (SELECT sum(substr(g.gtin, i, 1)::int * CASE WHEN i % 2 = 1 THEN 3 ELSE 1 END)
                          FROM generate_series(1, 13) i) % 10) % 10)::text AS GTIN,
       lpad(round(l.peso * 100)::bigint::text, 6, '0') AS PESO_GS1,
       to_char(l.data_producao, 'YYMMDD') AS DATA_GS1
  FROM zelta_pcp.lote_entrada l
  JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN zelta_pcp.linha_producao lp ON lp.id_linha_producao = l.id_linha_producao
  LEFT JOIN zelta_fis.empresa e ON e.codigo_empresa = coalesce(lp.codigo_empresa, pkg_zelta.get_empresa())
 CROSS JOIN LATERAL (SELECT '1789' || lpad(p.codigo_produto::text, 9, '0') AS gtin) g
 WHERE l.id_lote_entrada = :ID_LOTE_ENTRADA
$sql$,
    layout_etiqueta = $zpl$^XA
^CI28
^PW800
^LL640
^LH0,0
^FO20,20^XGR:SIF.GRF,1,1^FS
^FO200,25^A0N,30,30^FD<<EMPRESA>>^FS
^FO200,60^A0N,24,24^FDSIF <<SIF>>^FS
^FO20,120^GB760,0,3^FS
^FO20,135^A0N,48,48^FD<<DESCRICAO>>^FS
^FO20,190^A0N,26,26^FDCODIGO <<CODIGO_PRODUTO>>^FS
^FO20,230^A0N,26,26^FDPESO LIQUIDO^FS
^FO20,260^A0N,60,60^FD<<PESO_LIQUIDO>> KG^FS
^FO420,230^A0N,26,26^FDPESO BRUTO <<PESO_BRUTO>> KG^FS
^FO420,265^A0N,26,26^FDTARA <<TARA>> KG^FS
^FO20,335^A0N,26,26^FDPRODUCAO <<DATA_PRODUCAO>>^FS
^FO420,335^A0N,26,26^FDVALIDADE <<DATA_VALIDADE>> (<<DIAS_VALIDADE>> DIAS)^FS
^FO20,370^BY2^BCN,60,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^FO420,370^A0N,24,24^FDCAIXA^FS
^FO420,395^A0N,40,40^FD<<NUMERO_CAIXA>>^FS
^FO20,470^BY2^BCN,100,Y,N,N,D^FD(01)<<GTIN>>(3102)<<PESO_GS1>>(11)<<DATA_GS1>>(10)<<NUMERO_CAIXA>>^FS
^PQ1
^XZ$zpl$,
    layout_etiqueta_300dpi = $zpl$^XA
^CI28
^PW1200
^LL960
^FO30,30^XGR:SIF.GRF,1,1^FS
^FO300,38^A0N,45,45^FD<<EMPRESA>>^FS
^FO300,90^A0N,36,36^FDSIF <<SIF>>^FS
^FO30,180^GB1140,0,4^FS
^FO30,200^A0N,72,72^FD<<DESCRICAO>>^FS
^FO30,285^A0N,39,39^FDCODIGO <<CODIGO_PRODUTO>>^FS
^FO30,345^A0N,39,39^FDPESO LIQUIDO^FS
^FO30,390^A0N,90,90^FD<<PESO_LIQUIDO>> KG^FS
^FO630,345^A0N,39,39^FDPESO BRUTO <<PESO_BRUTO>> KG^FS
^FO630,398^A0N,39,39^FDTARA <<TARA>> KG^FS
^FO30,502^A0N,39,39^FDPRODUCAO <<DATA_PRODUCAO>>^FS
^FO630,502^A0N,39,39^FDVALIDADE <<DATA_VALIDADE>> (<<DIAS_VALIDADE>> DIAS)^FS
^FO30,555^BY3^BCN,90,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^FO630,555^A0N,36,36^FDCAIXA^FS
^FO630,592^A0N,60,60^FD<<NUMERO_CAIXA>>^FS
^FO30,705^BY3^BCN,150,Y,N,N,D^FD(01)<<GTIN>>(3102)<<PESO_GS1>>(11)<<DATA_GS1>>(10)<<NUMERO_CAIXA>>^FS
^PQ1
^XZ$zpl$
 WHERE id_layout_exp = 31;

-- ---------------------------------------------------------------- hook label (a pallet's load)
UPDATE zelta_ven.layout_exp SET
    sql = $sql$
SELECT pa.id_pallet AS ID_PALLET,
       lpad(pa.id_pallet::text, 8, '0') AS NUMERO_PALLET,
       coalesce(p.codigo_produto::text, '') AS CODIGO_PRODUTO,
       coalesce(p.descricao, 'PALLET MISTO') AS DESCRICAO,
       count(l.id_lote_entrada) AS PECAS,
       to_char(coalesce(sum(l.peso), 0), 'FM999G990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS PESO_TOTAL,
       to_char(coalesce(pa.data_abertura, LOCALTIMESTAMP(0)), 'DD/MM/YYYY HH24:MI') AS DATA_ABERTURA,
       to_char(min(l.data_validade), 'DD/MM/YYYY') AS DATA_VALIDADE,
       coalesce(lp.descricao, '') AS LINHA,
       e.razao_social AS EMPRESA
  FROM zelta_pcp.pallet pa
  LEFT JOIN zelta_ven.produto p ON p.sequencial_produto = pa.sequencial_produto
  LEFT JOIN zelta_pcp.lote_entrada l ON l.id_pallet = pa.id_pallet
  LEFT JOIN zelta_pcp.linha_producao lp ON lp.id_linha_producao = l.id_linha_producao
  LEFT JOIN zelta_fis.empresa e ON e.codigo_empresa = coalesce(lp.codigo_empresa, pkg_zelta.get_empresa())
 WHERE pa.id_pallet = :ID_PALLET
 GROUP BY pa.id_pallet, p.codigo_produto, p.descricao, pa.data_abertura, lp.descricao, e.razao_social
$sql$,
    layout_etiqueta = $zpl$^XA
^CI28
^PW800
^LL1200
^FO20,20^XGR:LOGO.GRF,1,1^FS
^FO260,30^A0N,32,32^FD<<EMPRESA>>^FS
^FO260,70^A0N,26,26^FD<<LINHA>>^FS
^FO20,170^GB760,0,4^FS
^FO20,190^A0N,40,40^FDGANCHEIRA^FS
^FO20,240^A0N,110,110^FD<<NUMERO_PALLET>>^FS
^FO20,370^A0N,44,44^FD<<DESCRICAO>>^FS
^FO20,425^A0N,28,28^FDCODIGO <<CODIGO_PRODUTO>>^FS
^FO20,480^GB370,160,3^FS
^FO35,495^A0N,26,26^FDPECAS^FS
^FO35,535^A0N,80,80^FD<<PECAS>>^FS
^FO410,480^GB370,160,3^FS
^FO425,495^A0N,26,26^FDPESO TOTAL (KG)^FS
^FO425,545^A0N,60,60^FD<<PESO_TOTAL>>^FS
^FO20,670^A0N,28,28^FDABERTURA <<DATA_ABERTURA>>^FS
^FO20,710^A0N,28,28^FDVALIDADE <<DATA_VALIDADE>>^FS
^FO80,780^BY3^BCN,160,Y,N,N^FDP<<ID_PALLET>>^FS
^PQ1
^XZ$zpl$
 WHERE id_layout_exp = 32;

-- ---------------------------------------------------------------- old-style weighing label
-- One line per record; the lines of a label are joined and sent as one ZPL document.
INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES
    (34, 'ETIQUETA DE QUARTEIO TEXTO (ANTIGA)', 1, 0, $sql$
SELECT p.descricao AS DESCRICAO,
       l.peso AS PESO,
       l.peso + coalesce(l.tara_total, 0) AS PESO_BRUTO,
       l.data_producao AS DATA_PRODUCAO,
       l.data_validade AS DATA_VALIDADE,
       l.numero_caixa AS NUMERO_CAIXA,
       p.codigo_produto AS CODIGO_PRODUTO
  FROM zelta_pcp.lote_entrada l
  JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto
 WHERE l.id_lote_entrada = :ID_LOTE_ENTRADA
$sql$);

INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
    (3401, 34, 1, 0),
    (3402, 34, 2, 0),
    (3403, 34, 3, 0),
    (3404, 34, 4, 0),
    (3405, 34, 5, 1),
    (3406, 34, 6, 0);

INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) VALUES
    (340101, 3401, 1, 'C', NULL, NULL, '^XA^CI28^PW800^LL640', 'INICIO', 1),
    (340201, 3402, 1, 'C', NULL, NULL, '^FO30,30^A0N,40,40^FD', 'TEXTO', 0),
    (340202, 3402, 2, 'V', NULL, NULL, 'DESCRICAO', 'DESCRICAO', 1),
    (340203, 3402, 3, 'V', '00000', NULL, 'CODIGO_PRODUTO', 'CODIGO', 0),
    (340204, 3402, 4, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (340301, 3403, 1, 'C', NULL, NULL, '^FO30,90^A0N,30,30^FDPESO LIQ.: ', 'TEXTO', 0),
    (340302, 3403, 2, 'V', 'FM99990D000', NULL, 'PESO', 'PESO', 1),
    (340303, 3403, 3, 'C', NULL, NULL, ' KG  BRUTO: ', 'TEXTO', 0),
    (340304, 3403, 4, 'V', 'FM99990D000', NULL, 'PESO_BRUTO', 'PESO_BRUTO', 1),
    (340305, 3403, 5, 'C', NULL, NULL, ' KG^FS', 'FIM', 0),
    (340401, 3404, 1, 'C', NULL, NULL, '^FO30,130^A0N,30,30^FDPRODUCAO: ', 'TEXTO', 0),
    (340402, 3404, 2, 'V', 'DD/MM/YYYY', NULL, 'DATA_PRODUCAO', 'DATA_PRODUCAO', 0),
    (340403, 3404, 3, 'C', NULL, NULL, '  VALIDADE: ', 'TEXTO', 0),
    (340404, 3404, 4, 'V', 'DD/MM/YYYY', NULL, 'DATA_VALIDADE', 'DATA_VALIDADE', 0),
    (340405, 3404, 5, 'C', NULL, NULL, '^FS', 'FIM', 0),
    (340501, 3405, 1, 'C', NULL, 25, '^FO30,180^BY2^BCN,80,Y,N,N', 'CODIGO_BARRAS', 1),
    (340502, 3405, 2, 'C', NULL, 3, '^FD', 'TEXTO', 0),
    (340503, 3405, 3, 'V', NULL, 11, 'NUMERO_CAIXA', 'NUMERO_CAIXA', 0),
    (340504, 3405, 4, 'C', NULL, 3, '^FS', 'FIM', 0),
    (340601, 3406, 1, 'C', NULL, NULL, '^XZ', 'FIM', 1);

-- ---------------------------------------------------------------- printer columns of the demo workstations
-- The stations print through their printer-port file (station/printer_port_file; make demo writes
-- the virtual label printer there, tools/, tcp://127.0.0.1:9100) and do not read these columns;
-- they are filled with the same port.
UPDATE zelta_pcp.parametro_balanca
   SET porta_impressora_1 = 'tcp://127.0.0.1:9100',
       porta_impressora_2 = 'tcp://127.0.0.1:9100'
 WHERE estacao IN ('BALANCA01', 'BALANCA02');
