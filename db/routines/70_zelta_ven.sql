-- Server routines of schema ZELTA_VEN: package PKG_LAYOUT_EXP and the
-- standalone function PESO_BRUTO_PRODUTO.

CREATE SCHEMA pkg_layout_exp;  -- label layouts

-- Records the moment a label layout was last used.
CREATE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
BEGIN
    UPDATE zelta_ven.layout_exp
       SET data_utilizacao = LOCALTIMESTAMP(0)
     WHERE id_layout_exp = p_id_layout_exp;
END;
$$;
COMMENT ON FUNCTION pkg_layout_exp.setar_data_utilizacao(numeric) IS
    'Sets layout_exp.data_utilizacao of the layout to now.';

-- Gross weight of a product: net weight plus packaging tare, where the tare is
-- the individual packaging per piece plus the collective packaging and the box
-- (zelta_ven.embalagem.peso) per box. Counts default to 1, a missing net weight
-- to 0; an unknown product gives 0.
CREATE FUNCTION zelta_ven.peso_bruto_produto(
    sequencial   numeric,
    peso_liquido numeric,
    qtd_pc       numeric DEFAULT NULL,
    qtd_cx       numeric DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE
SET search_path = pg_catalog, public
AS $$
    SELECT coalesce(
             (SELECT coalesce(peso_bruto_produto.peso_liquido, 0)
                   + coalesce(p.embalagem_individual, 0) * coalesce(peso_bruto_produto.qtd_pc, 1)
                   + (coalesce(p.embalagem_coletiva, 0) + coalesce(e.peso, 0))
                     * coalesce(peso_bruto_produto.qtd_cx, 1)
                FROM zelta_ven.produto p
                LEFT JOIN zelta_ven.embalagem e ON e.id_embalagem = p.id_embalagem
               WHERE p.sequencial_produto = peso_bruto_produto.sequencial),
             0);
$$;
COMMENT ON FUNCTION zelta_ven.peso_bruto_produto(numeric, numeric, numeric, numeric) IS
    'Gross weight = net weight + packaging tare (pieces and boxes default to 1); 0 for an unknown product.';
