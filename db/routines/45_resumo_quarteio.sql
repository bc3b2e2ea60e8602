-- Keeps zelta_pcp.resumo_quarteio_dia, the launcher's day summary of weighings, equal at every
-- commit to what the weighings, their pallets and their lots say. Every change to a weighing, to a
-- pallet's allocation or to a lot's order or quantity moves the pieces it touches from the summary
-- row they were counted in to the row they belong to now.
--
-- Concurrency: a weighing reads its pallet and its lot FOR SHARE, so a pallet being allocated (or a
-- lot being changed) by another transaction is waited for, and the allocation then sees the
-- weighing once it is committed. The summary rows themselves are changed by upserts.
--
-- The triggers run as the owner; the ERP roles only read the summary.

-- Where a weighing counts, given its pallet's allocation and its lot: the summary key and the
-- amounts, or no row when it does not count (reversed, another origin, no line, product,
-- warehouse or day). The one place that says which weighings the summary holds and where.
CREATE FUNCTION zelta_pcp.parcela_resumo_quarteio(
    q               zelta_pcp.quarteio,
    p_data_alocacao timestamp,   -- of the weighing's pallet; null: no pallet, or not allocated
    p_id_tabela_pcp bigint,      -- of the weighing's lot; null: no lot
    p_quantidade    numeric)
RETURNS TABLE (id_linha_producao bigint, dia date, parte smallint, id_tabela_pcp bigint, sequencial_produto bigint,
               codigo_almoxarifado bigint, qtde_pecas numeric, peso_bruto numeric, peso_liquido numeric)
LANGUAGE sql IMMUTABLE
AS $$
    SELECT q.id_linha_producao,
           COALESCE(p_data_alocacao, q.data_movimentacao)::date,
           CASE WHEN p_data_alocacao IS NOT NULL THEN 1 ELSE 2 END::smallint,
           p_id_tabela_pcp, q.sequencial_produto, q.codigo_almoxarifado,
           COALESCE(p_quantidade, 0), COALESCE(q.peso, 0) + COALESCE(q.tara, 0), COALESCE(q.peso, 0)
     WHERE q.data_estorno IS NULL
       AND q.origem IN ('G', 'C')
       AND q.id_linha_producao IS NOT NULL
       AND q.sequencial_produto IS NOT NULL
       AND q.codigo_almoxarifado IS NOT NULL
       AND COALESCE(p_data_alocacao, q.data_movimentacao) IS NOT NULL
$$;

-- Adds (p_sinal 1) or takes away (p_sinal -1) one weighing's share; a row left with no piece goes.
CREATE FUNCTION zelta_pcp.soma_resumo_quarteio(
    p_sinal integer, p_linha bigint, p_dia date, p_parte smallint, p_op bigint, p_produto bigint, p_almoxarifado bigint,
    p_qtde numeric, p_bruto numeric, p_liquido numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    restantes bigint;
BEGIN
    IF p_linha IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO zelta_pcp.resumo_quarteio_dia AS r
           (id_linha_producao, dia, parte, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
            pecas, qtde_pecas, peso_bruto, peso_liquido)
    VALUES (p_linha, p_dia, p_parte, p_op, p_produto, p_almoxarifado,
            p_sinal, p_sinal * p_qtde, p_sinal * p_bruto, p_sinal * p_liquido)
    ON CONFLICT ON CONSTRAINT resumo_quarteio_dia_chave DO UPDATE
       SET pecas = r.pecas + EXCLUDED.pecas,
           qtde_pecas = r.qtde_pecas + EXCLUDED.qtde_pecas,
           peso_bruto = r.peso_bruto + EXCLUDED.peso_bruto,
           peso_liquido = r.peso_liquido + EXCLUDED.peso_liquido
    RETURNING r.pecas INTO restantes;
    IF restantes = 0 THEN
        DELETE FROM zelta_pcp.resumo_quarteio_dia r
         WHERE r.id_linha_producao = p_linha AND r.dia = p_dia AND r.parte = p_parte
           AND r.id_tabela_pcp IS NOT DISTINCT FROM p_op
           AND r.sequencial_produto = p_produto AND r.codigo_almoxarifado = p_almoxarifado
           AND r.pecas = 0;
    END IF;
END;
$$;

-- Moves one weighing from where it counted (old row, old pallet allocation, old lot) to where it
-- counts now; either side may be absent (a new or a deleted weighing).
CREATE FUNCTION zelta_pcp.move_resumo_quarteio(
    antes zelta_pcp.quarteio, antes_alocacao timestamp, antes_op bigint, antes_qtde numeric,
    depois zelta_pcp.quarteio, depois_alocacao timestamp, depois_op bigint, depois_qtde numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    a record;
    d record;
BEGIN
    SELECT * INTO a FROM zelta_pcp.parcela_resumo_quarteio(antes, antes_alocacao, antes_op, antes_qtde);
    SELECT * INTO d FROM zelta_pcp.parcela_resumo_quarteio(depois, depois_alocacao, depois_op, depois_qtde);
    IF a IS NOT DISTINCT FROM d THEN
        RETURN;
    END IF;
    PERFORM zelta_pcp.soma_resumo_quarteio(-1, a.id_linha_producao, a.dia, a.parte, a.id_tabela_pcp, a.sequencial_produto,
                                           a.codigo_almoxarifado, a.qtde_pecas, a.peso_bruto, a.peso_liquido);
    PERFORM zelta_pcp.soma_resumo_quarteio(1, d.id_linha_producao, d.dia, d.parte, d.id_tabela_pcp, d.sequencial_produto,
                                           d.codigo_almoxarifado, d.qtde_pecas, d.peso_bruto, d.peso_liquido);
END;
$$;

-- A weighing inserted, changed or deleted.
CREATE FUNCTION zelta_pcp.resumo_quarteio_pesagem()
RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    antes_alocacao  timestamp;
    antes_op        bigint;
    antes_qtde      numeric;
    depois_alocacao timestamp;
    depois_op       bigint;
    depois_qtde     numeric;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        SELECT pa.data_alocacao INTO antes_alocacao FROM zelta_pcp.pallet pa WHERE pa.id_pallet = OLD.id_pallet FOR SHARE;
        SELECT le.id_tabela_pcp, le.quantidade INTO antes_op, antes_qtde
          FROM zelta_pcp.lote_entrada le WHERE le.id_lote_entrada = OLD.id_lote_entrada FOR SHARE;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        SELECT pa.data_alocacao INTO depois_alocacao FROM zelta_pcp.pallet pa WHERE pa.id_pallet = NEW.id_pallet FOR SHARE;
        SELECT le.id_tabela_pcp, le.quantidade INTO depois_op, depois_qtde
          FROM zelta_pcp.lote_entrada le WHERE le.id_lote_entrada = NEW.id_lote_entrada FOR SHARE;
    END IF;
    PERFORM zelta_pcp.move_resumo_quarteio(OLD, antes_alocacao, antes_op, antes_qtde,
                                           NEW, depois_alocacao, depois_op, depois_qtde);
    RETURN NULL;
END;
$$;

-- A pallet allocated, or its allocation undone or moved: its weighings move between the parts.
-- (The weighings' and lots' foreign keys keep a pallet or lot that weighings name from being
-- deleted or renumbered, so a change of allocation, order or count is all there is to follow.)
CREATE FUNCTION zelta_pcp.resumo_quarteio_pallet()
RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    q    zelta_pcp.quarteio;
    op   bigint;
    qtde numeric;
BEGIN
    IF OLD.data_alocacao::date IS NOT DISTINCT FROM NEW.data_alocacao::date THEN
        RETURN NULL;
    END IF;
    FOR q IN SELECT * FROM zelta_pcp.quarteio WHERE id_pallet = NEW.id_pallet ORDER BY id_quarteio LOOP
        SELECT le.id_tabela_pcp, le.quantidade INTO op, qtde
          FROM zelta_pcp.lote_entrada le WHERE le.id_lote_entrada = q.id_lote_entrada FOR SHARE;
        PERFORM zelta_pcp.move_resumo_quarteio(q, OLD.data_alocacao, op, qtde, q, NEW.data_alocacao, op, qtde);
    END LOOP;
    RETURN NULL;
END;
$$;

-- A lot given another order or count: its weighings follow.
CREATE FUNCTION zelta_pcp.resumo_quarteio_lote()
RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    q        zelta_pcp.quarteio;
    alocacao timestamp;
BEGIN
    IF OLD.id_tabela_pcp IS NOT DISTINCT FROM NEW.id_tabela_pcp AND OLD.quantidade IS NOT DISTINCT FROM NEW.quantidade THEN
        RETURN NULL;
    END IF;
    FOR q IN SELECT * FROM zelta_pcp.quarteio WHERE id_lote_entrada = NEW.id_lote_entrada ORDER BY id_quarteio LOOP
        SELECT pa.data_alocacao INTO alocacao FROM zelta_pcp.pallet pa WHERE pa.id_pallet = q.id_pallet FOR SHARE;
        PERFORM zelta_pcp.move_resumo_quarteio(q, alocacao, OLD.id_tabela_pcp, OLD.quantidade,
                                               q, alocacao, NEW.id_tabela_pcp, NEW.quantidade);
    END LOOP;
    RETURN NULL;
END;
$$;

-- Builds the summary again from the weighings: after a bulk load with triggers off, after a
-- TRUNCATE, or to repair it.
CREATE FUNCTION zelta_pcp.refaz_resumo_quarteio()
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    LOCK TABLE zelta_pcp.quarteio, zelta_pcp.pallet, zelta_pcp.lote_entrada IN SHARE MODE;
    DELETE FROM zelta_pcp.resumo_quarteio_dia;
    INSERT INTO zelta_pcp.resumo_quarteio_dia
           (id_linha_producao, dia, parte, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
            pecas, qtde_pecas, peso_bruto, peso_liquido)
    SELECT c.id_linha_producao, c.dia, c.parte, c.id_tabela_pcp, c.sequencial_produto, c.codigo_almoxarifado,
           count(*), sum(c.qtde_pecas), sum(c.peso_bruto), sum(c.peso_liquido)
      FROM zelta_pcp.quarteio q
      LEFT JOIN zelta_pcp.pallet pa ON pa.id_pallet = q.id_pallet
      LEFT JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
     CROSS JOIN LATERAL zelta_pcp.parcela_resumo_quarteio(q, pa.data_alocacao, le.id_tabela_pcp, le.quantidade) c
     GROUP BY 1, 2, 3, 4, 5, 6;
END;
$$;

CREATE FUNCTION zelta_pcp.resumo_quarteio_truncate()
RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM zelta_pcp.refaz_resumo_quarteio();
    RETURN NULL;
END;
$$;

CREATE TRIGGER resumo_quarteio
    AFTER INSERT OR DELETE OR UPDATE OF id_linha_producao, data_movimentacao, origem, data_estorno, sequencial_produto,
                                        codigo_almoxarifado, peso, tara, id_pallet, id_lote_entrada
    ON zelta_pcp.quarteio FOR EACH ROW EXECUTE FUNCTION zelta_pcp.resumo_quarteio_pesagem();
CREATE TRIGGER resumo_quarteio
    AFTER UPDATE OF data_alocacao ON zelta_pcp.pallet
    FOR EACH ROW EXECUTE FUNCTION zelta_pcp.resumo_quarteio_pallet();
CREATE TRIGGER resumo_quarteio
    AFTER UPDATE OF id_tabela_pcp, quantidade ON zelta_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION zelta_pcp.resumo_quarteio_lote();
-- a TRUNCATE of the pallets or lots reaches the weighings through their foreign keys (CASCADE)
CREATE TRIGGER resumo_quarteio_truncate AFTER TRUNCATE ON zelta_pcp.quarteio
    FOR EACH STATEMENT EXECUTE FUNCTION zelta_pcp.resumo_quarteio_truncate();
