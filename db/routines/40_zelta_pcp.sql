-- Server routines of schema ZELTA_PCP: packages PKG_PARAMETRO_BALANCA_ITEM
-- and PKG_PALLET. Refusals raise SQLSTATE P0001 with a plain Portuguese
-- message, which the screens show as it is.

CREATE SCHEMA pkg_parametro_balanca_item;  -- workstation scale items
CREATE SCHEMA pkg_pallet;                  -- pallet allocation and boxes

-- Stores the serial port found for a scale item.
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric,
    p_porta                     text)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
BEGIN
    UPDATE zelta_pcp.parametro_balanca_item
       SET porta = p_porta
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
END;
$$;
COMMENT ON FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(numeric, text) IS
    'Stores the serial port of a scale item (parametro_balanca_item.porta).';

-- Allocates a pallet to a storage address: the address must exist, be active,
-- not blocked, belong to the chamber (when one is given) and, when it holds a
-- single pallet, be free or already this pallet's. The pallet and its boxes
-- take the address, chamber and warehouse; the address is marked occupied.
CREATE FUNCTION pkg_pallet.alocar_pallet(
    p_id_pallet                numeric,
    p_id_endereco_almoxarifado numeric,
    p_id_camara                numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
DECLARE
    v_pallet   zelta_pcp.pallet%ROWTYPE;
    v_endereco zelta_mat.endereco_almoxarifado%ROWTYPE;
    v_camara   bigint;
BEGIN
    SELECT * INTO v_pallet
      FROM zelta_pcp.pallet
     WHERE id_pallet = p_id_pallet
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pallet % não encontrado!', p_id_pallet USING ERRCODE = 'P0001';
    END IF;

    SELECT * INTO v_endereco
      FROM zelta_mat.endereco_almoxarifado
     WHERE id_endereco_almoxarifado = p_id_endereco_almoxarifado
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Endereço % não encontrado!', p_id_endereco_almoxarifado USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(v_endereco.ativo, 0) <> 1 THEN
        RAISE EXCEPTION 'Endereço inativo!' USING ERRCODE = 'P0001';
    END IF;
    IF v_endereco.situacao = 'B' THEN
        RAISE EXCEPTION 'Endereço bloqueado!' USING ERRCODE = 'P0001';
    END IF;
    IF p_id_camara IS NOT NULL AND v_endereco.id_camara IS NOT NULL
       AND v_endereco.id_camara <> p_id_camara THEN
        RAISE EXCEPTION 'Endereço não pertence à câmara informada!' USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(v_endereco.unico, 1) = 1
       AND ((coalesce(v_endereco.alocado, 0) = 1
             AND v_pallet.id_endereco_almoxarifado IS DISTINCT FROM v_endereco.id_endereco_almoxarifado)
            OR EXISTS (SELECT 1
                         FROM zelta_pcp.pallet p
                        WHERE p.id_endereco_almoxarifado = v_endereco.id_endereco_almoxarifado
                          AND p.id_pallet <> v_pallet.id_pallet
                          AND p.data_alocacao IS NOT NULL)) THEN
        RAISE EXCEPTION 'Endereço já ocupado por outro pallet!' USING ERRCODE = 'P0001';
    END IF;

    v_camara := coalesce(p_id_camara::bigint, v_endereco.id_camara);

    UPDATE zelta_pcp.pallet
       SET id_endereco_almoxarifado = v_endereco.id_endereco_almoxarifado,
           id_camara                = v_camara,
           codigo_almoxarifado      = v_endereco.codigo_almoxarifado,
           data_alocacao            = LOCALTIMESTAMP(0),
           usuario_alocacao         = session_user
     WHERE id_pallet = v_pallet.id_pallet;

    UPDATE zelta_pcp.lote_entrada
       SET id_endereco_almoxarifado = v_endereco.id_endereco_almoxarifado,
           id_camara                = v_camara,
           codigo_almoxarifado      = v_endereco.codigo_almoxarifado
     WHERE id_pallet = v_pallet.id_pallet;

    UPDATE zelta_mat.endereco_almoxarifado
       SET alocado = 1
     WHERE id_endereco_almoxarifado = v_endereco.id_endereco_almoxarifado;
END;
$$;
COMMENT ON FUNCTION pkg_pallet.alocar_pallet(numeric, numeric, numeric) IS
    'Allocates a pallet (and its boxes) to a storage address and marks the address occupied.';

-- Puts a box (stock-entry lot) on a pallet. Refuses a missing pallet or lot,
-- a cancelled, shipped or reversed lot and a lot already on another pallet.
-- The lot takes the chamber given (else the pallet's) and, when the pallet is
-- allocated, its address and warehouse.
CREATE FUNCTION pkg_pallet.adiciona_caixa_pallet(
    p_id_pallet       numeric,
    p_id_camara       numeric,
    p_id_lote_entrada numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
DECLARE
    v_pallet zelta_pcp.pallet%ROWTYPE;
    v_lote   zelta_pcp.lote_entrada%ROWTYPE;
BEGIN
    SELECT * INTO v_pallet
      FROM zelta_pcp.pallet
     WHERE id_pallet = p_id_pallet;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pallet % não encontrado!', p_id_pallet USING ERRCODE = 'P0001';
    END IF;

    SELECT * INTO v_lote
      FROM zelta_pcp.lote_entrada
     WHERE id_lote_entrada = p_id_lote_entrada
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Etiqueta não encontrada (lote %)!', p_id_lote_entrada USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(v_lote.cancelado, 0) = 1 THEN
        RAISE EXCEPTION 'Etiqueta % cancelada!', v_lote.numero_caixa USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(v_lote.expedido, 0) = 1 THEN
        RAISE EXCEPTION 'Etiqueta % já expedida!', v_lote.numero_caixa USING ERRCODE = 'P0001';
    END IF;
    IF EXISTS (SELECT 1
                 FROM zelta_pcp.quarteio q
                WHERE q.id_lote_entrada = v_lote.id_lote_entrada
                  AND q.data_estorno IS NOT NULL) THEN
        RAISE EXCEPTION 'Etiqueta % estornada!', v_lote.numero_caixa USING ERRCODE = 'P0001';
    END IF;
    IF v_lote.id_pallet IS NOT NULL AND v_lote.id_pallet <> v_pallet.id_pallet THEN
        RAISE EXCEPTION 'Etiqueta % já pertence ao pallet %!', v_lote.numero_caixa, v_lote.id_pallet
              USING ERRCODE = 'P0001';
    END IF;

    UPDATE zelta_pcp.lote_entrada
       SET id_pallet                = v_pallet.id_pallet,
           id_camara                = coalesce(p_id_camara::bigint, v_pallet.id_camara, id_camara),
           id_endereco_almoxarifado = CASE WHEN v_pallet.data_alocacao IS NOT NULL
                                           THEN coalesce(v_pallet.id_endereco_almoxarifado, id_endereco_almoxarifado)
                                           ELSE id_endereco_almoxarifado END,
           codigo_almoxarifado      = CASE WHEN v_pallet.data_alocacao IS NOT NULL
                                           THEN coalesce(v_pallet.codigo_almoxarifado, codigo_almoxarifado)
                                           ELSE codigo_almoxarifado END
     WHERE id_lote_entrada = v_lote.id_lote_entrada;
END;
$$;
COMMENT ON FUNCTION pkg_pallet.adiciona_caixa_pallet(numeric, numeric, numeric) IS
    'Puts a box (stock-entry lot) on a pallet.';
