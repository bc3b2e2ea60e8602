-- Fills a scratch copy of the plant database with :por_dia weighings a day over the last :dias
-- days, on four lines, each piece with its stock lot and its pallet (20 pieces a pallet, six
-- pallets in seven allocated to an address a few hours after they opened, one weighing in two
-- hundred reversed). Every day is as busy as the others, so databases of different :dias differ
-- only in the history they keep. Run by scripts/bench.sh as the superuser; about a minute and a
-- half per million weighings on a busy two-core machine.
\set ON_ERROR_STOP 1
SET session_replication_role = replica;   -- the load is consistent by construction; no key checks
SET maintenance_work_mem = '512MB';
SET synchronous_commit = off;

INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, codigo_almoxarifado_producao,
        id_endereco_almoxarifado, tipo_processo, ativa)
VALUES (5, 1, 'LINHA 5 - TENDAL NOITE', 1, 10, 101, 'T', 1), (6, 1, 'LINHA 6 - DESOSSA NOITE', 1, 10, 102, 'D', 1)
ON CONFLICT DO NOTHING;

-- the tables' own indexes are built once after the load, which is much faster than row by row
CREATE TEMP TABLE indices_salvos AS
SELECT indexname, indexdef FROM pg_indexes
 WHERE schemaname = 'zelta_pcp' AND tablename IN ('quarteio', 'lote_entrada', 'pallet') AND indexname NOT LIKE '%pkey';
DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT indexname FROM indices_salvos LOOP
        EXECUTE format('DROP INDEX zelta_pcp.%I', r.indexname);
    END LOOP;
END $$;

CREATE TEMP TABLE geracao AS
SELECT :por_dia::bigint * :dias::int AS total, :dias::int AS dias, (CURRENT_DATE - :dias::int)::timestamp AS inicio,
       :por_dia::bigint AS por_dia;

-- piece n: day n / por_dia, line by n % 4; each block of 80 pieces fills four pallets of
-- 20 pieces, one per line (pallet p holds the pieces of block p / 4 on line p % 4)
INSERT INTO zelta_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento,
        usuario_abertura, codigo_almoxarifado, data_alocacao, usuario_alocacao, desmontar_automatico, tipo)
SELECT 1000000 + p, 1001, CASE WHEN p % 7 <> 0 THEN 201 + (p % 3) END, CASE WHEN p % 7 <> 0 THEN 1 END,
       g.inicio + (primeira / g.por_dia) * interval '1 day' + interval '6 hours' + (primeira % g.por_dia) * (interval '12 hours' / g.por_dia),
       NULL, 'OPERADOR', 20,
       CASE WHEN p % 7 <> 0 THEN g.inicio + (primeira / g.por_dia) * interval '1 day' + interval '9 hours'
                                 + (primeira % g.por_dia) * (interval '12 hours' / g.por_dia) END,
       'SUPERVISOR', 1, 'N'
  FROM geracao g, generate_series(0, (g.total + 79) / 80 * 4) p, LATERAL (SELECT (p / 4) * 80 AS primeira) f;

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento,
        data_validade, quantidade, tara_total, codigo_almoxarifado, quarteio, id_tabela_pcp, id_pallet, id_linha_producao, data_etiqueta)
SELECT 1000000 + n, (1000000 + n)::text || '001', (momento)::date, produto, peso, 501, 'PRD', momento::date + 15, 1, 0.050, 20, 1,
       CASE linha WHEN 1 THEN 7002 WHEN 2 THEN 7101 WHEN 5 THEN 7001 ELSE 7101 END,
       1000000 + (n / 80) * 4 + (n % 4), linha, momento
  FROM (SELECT n,
               g.inicio + (n / g.por_dia) * interval '1 day' + interval '6 hours' + (n % g.por_dia) * (interval '12 hours' / g.por_dia) AS momento,
               (ARRAY[1, 2, 5, 6])[1 + n % 4] AS linha,
               (ARRAY[1001, 2001, 1002, 2004, 1003, 2002, 1001, 2003])[1 + (n / 4) % 8] AS produto,
               round((40 + (n * 7919) % 6000 / 100.0)::numeric, 3) AS peso
          FROM geracao g, generate_series(0, g.total - 1) n) x;

INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, data_movimentacao, peso, tara,
        usuario_criacao, id_linha_producao, forma_pesagem, banda, origem, id_pallet, id_tabela_pcp, id_lote_entrada, data_estorno)
SELECT id_lote_entrada, codigo_almoxarifado, 101, sequencial_produto, data_etiqueta, peso, tara_total, 'OPERADOR', id_linha_producao, 'N',
       1 + (id_lote_entrada % 2)::int, CASE WHEN id_linha_producao IN (1, 5) THEN 'G' ELSE 'C' END, id_pallet, id_tabela_pcp, id_lote_entrada,
       CASE WHEN id_lote_entrada % 200 = 0 THEN data_etiqueta + interval '3 minutes' END
  FROM zelta_pcp.lote_entrada WHERE id_lote_entrada >= 1000000;

DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT indexdef FROM indices_salvos LOOP
        EXECUTE r.indexdef;
    END LOOP;
END $$;
VACUUM ANALYZE zelta_pcp.pallet;
VACUUM ANALYZE zelta_pcp.lote_entrada;
VACUUM ANALYZE zelta_pcp.quarteio;
