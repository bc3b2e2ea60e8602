-- Enabling a password-protected role on a session: the server checks the password the
-- client gives against the role's own (md5) password, and the session must belong to the role.
-- The client then sets the role.
CREATE FUNCTION zelta.habilitar_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    v_senha text;
BEGIN
    SELECT rolpassword INTO v_senha FROM pg_authid WHERE rolname = p_papel;
    IF v_senha IS NULL OR p_senha IS NULL OR v_senha <> 'md5' || md5(p_senha || p_papel) THEN
        RAISE EXCEPTION 'Senha inválida para o papel %.', p_papel USING ERRCODE = '28P01';
    END IF;
    IF NOT pg_has_role(session_user, p_papel, 'MEMBER') THEN
        RAISE EXCEPTION 'O usuário % não pode usar o papel %.', session_user, p_papel USING ERRCODE = '42501';
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION zelta.habilitar_papel(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.habilitar_papel(text, text) TO PUBLIC;
