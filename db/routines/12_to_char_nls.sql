-- TO_CHAR(number, format, nls): the plant's label layouts format numbers with a third argument,
-- 'NLS_NUMERIC_CHARACTERS='',.''' (decimal comma, group period), as Oracle takes it. PostgreSQL's
-- to_char has no such argument; these take it and give the D and G of the format those characters.
-- A format without D or G (a literal "." or ",") keeps its characters, as in Oracle.
-- In the public schema, so that the layouts' unqualified TO_CHAR finds them.

CREATE FUNCTION public.to_char(p_valor numeric, p_formato text, p_nls text)
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog
AS $$
DECLARE
    v_caracteres text := substring(p_nls from '(?i)NLS_NUMERIC_CHARACTERS\s*=\s*''(..)''');
    v_texto      text := to_char(p_valor, p_formato);
    -- what the session's locale writes for D and G
    v_decimal    text := substr(to_char(1.5, 'FM9D9'), 2, 1);
    v_grupo      text := substr(to_char(1000, 'FM9G999'), 2, 1);
BEGIN
    IF p_nls IS NOT NULL AND v_caracteres IS NULL THEN
        RAISE EXCEPTION 'Parâmetro NLS inválido: %', p_nls USING ERRCODE = '22023';
    END IF;
    IF v_caracteres IS NULL OR p_formato !~* '[dg]' THEN
        RETURN v_texto;
    END IF;
    RETURN translate(v_texto, v_decimal || v_grupo, v_caracteres);
END;
$$;

CREATE FUNCTION public.to_char(p_valor double precision, p_formato text, p_nls text)
RETURNS text LANGUAGE sql STABLE SET search_path = pg_catalog, public
AS $$ SELECT public.to_char(p_valor::numeric, p_formato, p_nls) $$;

CREATE FUNCTION public.to_char(p_valor bigint, p_formato text, p_nls text)
RETURNS text LANGUAGE sql STABLE SET search_path = pg_catalog, public
AS $$ SELECT public.to_char(p_valor::numeric, p_formato, p_nls) $$;

CREATE FUNCTION public.to_char(p_valor integer, p_formato text, p_nls text)
RETURNS text LANGUAGE sql STABLE SET search_path = pg_catalog, public
AS $$ SELECT public.to_char(p_valor::numeric, p_formato, p_nls) $$;
