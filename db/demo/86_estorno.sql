-- The reversal of a weighing (Ctrl+F2 at both stations, "Estorno Pesagem"):
--   - SUPERVISOR may reverse the last weighing and any label typed or read ('T'); OPERADOR only the
--     last weighing ('U');
--   - the last weighing may be reversed within 120 seconds of its label;
--   - the stock products have a material, so their labels can be looked up by number;
--   - today's pieces of line 1 that cannot be reversed at a station: one that went through the
--     expedition (00000021001), one received back by the reception (00000022001), and a cancelled
--     one (00000023001); the line's pieces of order 7001 (00000013001 to 00000020001) belong to
--     another order than the active 7002.
-- docs/reversal.md tells how to reverse a piece in the demo.

INSERT INTO zelta_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) VALUES
    (1, 'SUPERVISOR', 'T', 'L'),
    (1, 'OPERADOR', 'U', 'L')
ON CONFLICT (codigo_empresa, usuario) DO UPDATE SET tipo_permissao_estorno = EXCLUDED.tipo_permissao_estorno;

UPDATE zelta_pcp.parametros SET limite_tempo_estorno_etiqueta = 120 WHERE codigo_empresa = 1;

-- A label is looked up with its product's material; these materials are raw materials of no family,
-- so what the stations accept for a carcass label does not change.
INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES
    (8601, 'QUARTO TRASEIRO BOVINO'),
    (8602, 'QUARTO DIANTEIRO BOVINO'),
    (8621, 'PICANHA BOVINA'),
    (8624, 'ACEM BOVINO'),
    (8631, 'FILE MIGNON BOVINO'),
    (8632, 'COSTELA BOVINA'),
    (8633, 'RETALHO BOVINO');
UPDATE zelta_ven.produto p SET codigo_material = m.material
  FROM (VALUES (1001, 8601), (1002, 8602), (2001, 8621), (2004, 8624), (2011, 8631), (2012, 8632), (2013, 8633)) AS m(produto, material)
 WHERE p.sequencial_produto = m.produto AND p.codigo_material IS NULL;

-- The expedition and the reception weigh a lot again after the station (weighings of no production
-- line): the newest weighing of the lot is theirs, and the reversal belongs to them.
INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso, tara, usuario_criacao,
        id_linha_producao, forma_pesagem, origem, id_lote_entrada)
SELECT 860 + l.id_lote_entrada, l.codigo_almoxarifado, l.sequencial_produto, l.data_etiqueta + interval '1 hour', l.peso, l.tara_total,
       'SUPERVISOR', NULL, 'N', CASE l.id_lote_entrada WHEN 21 THEN 'E' ELSE 'R' END, l.id_lote_entrada
  FROM zelta_pcp.lote_entrada l
 WHERE l.id_lote_entrada IN (21, 22);

UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 23;
