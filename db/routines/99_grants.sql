-- Privileges of the application role "ZELTA_USER" on everything above.
-- Loaded last so that it covers every table, sequence and routine; the ERP
-- users reach them once their session has set the role "ZELTA_USER".

GRANT SELECT ON public.dual TO "ZELTA_USER";

GRANT USAGE ON SCHEMA
    zelta, zelta_fis, zelta_mat, zelta_pcp, zelta_pec, zelta_rh, zelta_ven,
    pkg_zelta, pkg_erro, pkg_inconsistencia_contabil, pkg_layout_exp,
    pkg_parametro_balanca_item, pkg_pallet
TO "ZELTA_USER";

GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA
    zelta, zelta_fis, zelta_mat, zelta_pcp, zelta_pec, zelta_rh, zelta_ven
TO "ZELTA_USER";

GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA
    zelta, zelta_fis, zelta_mat, zelta_pcp, zelta_pec, zelta_rh, zelta_ven
TO "ZELTA_USER";

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA
    zelta, zelta_fis, zelta_mat, zelta_pcp, zelta_pec, zelta_rh, zelta_ven,
    pkg_zelta, pkg_erro, pkg_inconsistencia_contabil, pkg_layout_exp,
    pkg_parametro_balanca_item, pkg_pallet
TO "ZELTA_USER";

-- Before setting the application role a session may call only zelta.habilitar_papel: the
-- schema is visible to everyone, its other routines are not (a new function is executable by
-- everyone unless revoked).
GRANT USAGE ON SCHEMA zelta TO PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA zelta FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.habilitar_papel(text, text) TO PUBLIC;

-- The keyed value lists are reached only through the view zelta.clausula_in,
-- which shows each session its own rows; the base table stays private.
REVOKE ALL ON zelta.clausula_in_dados FROM "ZELTA_USER";
-- Likewise the session hand-over, through the view zelta.zelta_session.
REVOKE ALL ON zelta.zelta_session_dados FROM "ZELTA_USER";
