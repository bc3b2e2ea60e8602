-- Enabling a password-protected role on a session: the server checks the password the
-- client gives against the role's own (md5) password; the client then sets the role.
-- Only a member of the role may ask, so nobody else can test passwords with it, and every
-- refused password is written to the server's log (a log line cannot be rolled back by the
-- caller, as a row written here could). The server logs the statement of an error with its
-- values, which would put the password in the log: not while this runs.
CREATE FUNCTION zelta.habilitar_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog
SET log_min_error_statement = panic AS $$
DECLARE
    v_senha text;
BEGIN
    IF p_papel IS NULL OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_papel)
       OR NOT pg_has_role(session_user, p_papel, 'MEMBER') THEN
        RAISE EXCEPTION 'O usuário % não pode usar o papel %.', session_user, p_papel USING ERRCODE = '42501';
    END IF;
    SELECT rolpassword INTO v_senha FROM pg_authid WHERE rolname = p_papel;
    IF v_senha IS NULL OR p_senha IS NULL OR v_senha <> 'md5' || md5(p_senha || p_papel) THEN
        RAISE LOG 'habilitar_papel: senha recusada para o papel % (usuário %, base %, cliente %)',
            p_papel, session_user, current_database(), coalesce(inet_client_addr()::text, 'local');
        RAISE EXCEPTION 'Senha inválida para o papel %.', p_papel USING ERRCODE = '28P01';
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION zelta.habilitar_papel(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.habilitar_papel(text, text) TO PUBLIC;
