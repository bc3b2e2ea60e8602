-- Server routines of schema ZELTA_FIS: package PKG_INCONSISTENCIA_CONTABIL.

CREATE SCHEMA pkg_inconsistencia_contabil;  -- accounting inconsistency report

-- Fills zelta_fis.inconsistencia_contabilizacao with the pending
-- inconsistencies of the session company (all companies when the session has
-- none), replacing that company's earlier report rows.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia()
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
DECLARE
    v_empresa integer := pkg_zelta.get_empresa();
BEGIN
    DELETE FROM zelta_fis.inconsistencia_contabilizacao
     WHERE v_empresa IS NULL OR codigo_empresa = v_empresa;

    INSERT INTO zelta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM zelta_fis.inconsistencia_pendente
     WHERE v_empresa IS NULL OR codigo_empresa = v_empresa;
END;
$$;
COMMENT ON FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() IS
    'Copies the session company''s pending inconsistencies into inconsistencia_contabilizacao.';

-- Clears the pending inconsistencies of the session company (all companies
-- when the session has none), once they have been reported.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia()
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
DECLARE
    v_empresa integer := pkg_zelta.get_empresa();
BEGIN
    DELETE FROM zelta_fis.inconsistencia_pendente
     WHERE v_empresa IS NULL OR codigo_empresa = v_empresa;
END;
$$;
COMMENT ON FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() IS
    'Clears the session company''s pending inconsistencies.';
