-- Server routines of schema ZELTA and of its packages PKG_ZELTA and PKG_ERRO.
--
-- A package is a schema of the same name holding its routines
-- (ZELTA.PKG_ZELTA.SET_EMPRESA is pkg_zelta.set_empresa); standalone routines
-- keep schema.name. Procedures are functions returning void.
-- Refusals raise SQLSTATE P0001 with a plain Portuguese message.

CREATE SCHEMA pkg_zelta;  -- session company
CREATE SCHEMA pkg_erro;   -- operator-readable error messages

-- Session language settings: text dates are read day first ("dd/mm/yyyy"); dates are written in
-- Brazilian Portuguese; the public schema, which holds the routines that give PostgreSQL's names
-- Oracle's meaning (TO_CHAR of dates, see 13_to_char_data.sql), comes before pg_catalog.
-- (No SET clause: it would undo the search path on return. Every name here is qualified.)
CREATE FUNCTION zelta.set_nls_parameters()
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM pg_catalog.set_config('datestyle', 'ISO, DMY', false);
    PERFORM pg_catalog.set_config('intervalstyle', 'postgres', false);
    PERFORM pg_catalog.set_config('zelta.nls_date_language', 'BRAZILIAN PORTUGUESE', false);
    PERFORM pg_catalog.set_config('search_path', 'public, pg_catalog', false);
END;
$$;
COMMENT ON FUNCTION zelta.set_nls_parameters() IS
    'Sets the session''s date style (ISO output, day-month-year input), its date language (Brazilian '
    'Portuguese) and a search path that finds the Oracle-meaning routines of schema public first.';

-- 1 when the session's user may work for the company, else 0.
CREATE FUNCTION zelta.permissao_empresa(p_codigo_empresa numeric)
RETURNS integer
LANGUAGE sql STABLE
SET search_path = pg_catalog, public
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1
                               FROM zelta.usuario_empresa u
                              WHERE upper(btrim(u.usuario)) = upper(session_user)
                                AND u.codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END;
$$;
COMMENT ON FUNCTION zelta.permissao_empresa(numeric) IS
    '1 when the session user may work for the company (zelta.usuario_empresa), else 0.';

-- Company of the session, kept in the custom setting zelta.empresa.
CREATE FUNCTION pkg_zelta.set_empresa(p_empresa numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, public
AS $$
BEGIN
    PERFORM set_config('zelta.empresa', coalesce(p_empresa::text, ''), false);
END;
$$;
COMMENT ON FUNCTION pkg_zelta.set_empresa(numeric) IS
    'Sets the company of the session (read back by get_empresa).';

CREATE FUNCTION pkg_zelta.get_empresa()
RETURNS integer
LANGUAGE sql STABLE
SET search_path = pg_catalog, public
AS $$
    SELECT nullif(btrim(current_setting('zelta.empresa', true)), '')::numeric::integer;
$$;
COMMENT ON FUNCTION pkg_zelta.get_empresa() IS
    'Company of the session set by set_empresa; null when none was set.';

-- Translation of a raw error message through zelta.erro_conhecido:
-- the message of the first pattern (lowest id) that matches, or '' when none.
CREATE FUNCTION pkg_erro.mensagem_pkg(p_mensagem text)
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, public
AS $$
    SELECT coalesce((SELECT e.mensagem::text
                       FROM zelta.erro_conhecido e
                      WHERE p_mensagem ~* e.padrao
                      ORDER BY e.id
                      LIMIT 1), '');
$$;
COMMENT ON FUNCTION pkg_erro.mensagem_pkg(text) IS
    'Known translation of an error message, or an empty text.';

-- Text the operator reads for a raw error message: the known translation;
-- otherwise the server's own message without the client's additions (the
-- "ERROR:" prefix, DETAIL/HINT/CONTEXT lines, the SQLSTATE in parentheses and
-- everything from the Qt driver's " QPSQL:" on).
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text)
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, public
AS $$
DECLARE
    v_traducao text;
    v_texto    text;
    v_linha    text;
    v_linhas   text[] := '{}';
BEGIN
    IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
        RETURN '';
    END IF;

    v_traducao := pkg_erro.mensagem_pkg(p_mensagem);
    IF v_traducao <> '' THEN
        RETURN v_traducao;
    END IF;

    -- The driver's own text follows the server's message.
    v_texto := regexp_replace(p_mensagem, '\s*QPSQL:.*$', '');

    FOREACH v_linha IN ARRAY regexp_split_to_array(v_texto, E'\r\n|\r|\n') LOOP
        v_linha := btrim(v_linha, E' \t');
        CONTINUE WHEN v_linha ~* '^(DETAIL|DETALHE|HINT|DICA|CONTEXT|CONTEXTO|STATEMENT|COMANDO|WHERE|ONDE)\s*:';
        CONTINUE WHEN v_linha ~* '^(LINE|LINHA)\s+[0-9]+\s*:';
        CONTINUE WHEN v_linha ~ '^\^$';
        v_linha := regexp_replace(v_linha, '^((ERROR|ERRO|FATAL|PANIC|PÂNICO)\s*:\s*)+', '', 'i');
        v_linha := regexp_replace(v_linha, '\s*\([0-9A-Z]{5}\)$', '');
        v_linha := btrim(v_linha, E' \t');
        CONTINUE WHEN v_linha = '';
        v_linhas := v_linhas || v_linha;
    END LOOP;

    v_texto := array_to_string(v_linhas, E'\n');
    IF v_texto = '' THEN
        RETURN btrim(p_mensagem);
    END IF;
    RETURN v_texto;
END;
$$;
COMMENT ON FUNCTION pkg_erro.mensagem_erro(text) IS
    'Operator-readable text of a raw error message (known translation or the cleaned server message).';

-- Known errors. Patterns are POSIX regular expressions matched without regard
-- to case against the whole raw message; the SQLSTATE alternatives match the
-- code the client appends in parentheses, e.g. "(23505) QPSQL: ...".
-- Order matters: the first match (lowest id) wins.
INSERT INTO zelta.erro_conhecido (padrao, mensagem) VALUES
    ('duplicate key value violates unique constraint|duplicar valor da chave viola a restrição de unicidade|(^|\s)\(23505\)|ORA-00001',
     'Registro já cadastrado!'),
    ('update or delete on table .* violates foreign key constraint|atualização ou exclusão em tabela .* viola restrição de chave estrangeira|is still referenced from table|ORA-02292',
     'Registro possui dependências e não pode ser excluído!'),
    ('insert or update on table .* violates foreign key constraint|inserção ou atualização em tabela .* viola restrição de chave estrangeira|(^|\s)\(23503\)|ORA-02291',
     'Registro relacionado não encontrado!'),
    ('violates not-null constraint|viola a restrição de não-nulo|(^|\s)\(23502\)|ORA-01400',
     'Campo obrigatório não informado!'),
    ('violates check constraint|viola a restrição de verificação|(^|\s)\(23514\)|ORA-02290',
     'Valor não permitido para este campo!'),
    ('value too long for type|valor é muito longo para tipo|(^|\s)\(22001\)|ORA-12899',
     'Texto maior que o tamanho permitido para o campo!'),
    ('numeric field overflow|estouro de campo numérico|out of range for type (integer|bigint|smallint)|(^|\s)\(22003\)|ORA-01438',
     'Valor numérico maior que o permitido para o campo!'),
    ('invalid input syntax for type (date|timestamp|time)|sintaxe de entrada é inválida para tipo (date|timestamp|time)|date/time field value out of range|(^|\s)\((22007|22008)\)|ORA-018(30|39|43|47)',
     'Data inválida!'),
    ('invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)|sintaxe de entrada é inválida para tipo (numeric|integer|bigint|smallint|double precision|real)|ORA-01722',
     'Número inválido!'),
    ('invalid input syntax|sintaxe de entrada é inválida|(^|\s)\(22P02\)',
     'Valor inválido!'),
    ('division by zero|divisão por zero|(^|\s)\(22012\)|ORA-01476',
     'Divisão por zero!'),
    ('deadlock detected|impasse detectado|(^|\s)\(40P01\)|ORA-00060',
     'Operação cancelada por conflito com outro usuário. Tente novamente.'),
    ('could not obtain lock|lock timeout|(^|\s)\(55P03\)|ORA-00054|ORA-30006',
     'Registro em uso por outro usuário. Tente novamente.'),
    ('could not serialize access|(^|\s)\(40001\)|ORA-08177',
     'Registro alterado por outro usuário. Tente novamente.'),
    ('server closed the connection|no connection to the server|terminating connection|connection to server .* (lost|failed)|could not connect to server|(^|\s)\((57P01|57P02|57P03|08000|08003|08006)\)|ORA-0311[34]|ORA-12541',
     'Conexão com o banco de dados perdida!'),
    ('password authentication failed|autenticação do tipo senha falhou|(^|\s)\(28P01\)|ORA-01017',
     'Usuário ou senha inválidos!'),
    ('is not permitted to log in|não tem permissão para entrar|(^|\s)\(28000\)|ORA-28000',
     'Usuário bloqueado!'),
    ('permission denied|permissão negada|(^|\s)\(42501\)|ORA-01031',
     'Usuário sem permissão para esta operação!'),
    ('canceling statement due to (statement timeout|user request)|(^|\s)\(57014\)|ORA-01013',
     'Operação cancelada (tempo excedido ou pedido do usuário).');
