-- TO_CHAR(date-time, format) with the masks of the plant's label layouts, which are Oracle's.
-- PostgreSQL's to_char reads most of them alike; these elements differ and take Oracle's meaning:
--   FM              toggles fill mode for every element after it (PostgreSQL: only the next one);
--   RR, RRRR        the year in two and in four digits;
--   MONTH, MON,     the names in the session's date language, padded as Oracle pads them (to the
--   DAY, DY         longest name of the language) unless in fill mode; upper case, capitalised or
--                   lower case as the element is written.
-- The session's date language is the setting zelta.nls_date_language, with Oracle's language names
-- (BRAZILIAN PORTUGUESE, PORTUGUESE, SPANISH, LATIN AMERICAN SPANISH, AMERICAN, ENGLISH); a session
-- without it writes English names, as Oracle's default language does. zelta.set_nls_parameters sets
-- it, and puts the public schema before pg_catalog in the session's search path, so that the
-- layouts' unqualified TO_CHAR of a date finds these functions.

-- The month or day names of a language: kind 'MONTH', 'MON', 'DAY' or 'DY'; upper case.
CREATE FUNCTION zelta.nomes_data_oracle(p_idioma text, p_tipo text)
RETURNS text[]
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog
AS $$
    SELECT CASE
        WHEN upper(p_idioma) LIKE '%PORTUGUESE%' THEN CASE p_tipo
            WHEN 'MONTH' THEN ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
                                    'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
            WHEN 'MON' THEN ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO', 'SET', 'OUT', 'NOV', 'DEZ']
            WHEN 'DAY' THEN ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA',
                                  'SÁBADO']
            ELSE ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'] END
        WHEN upper(p_idioma) LIKE '%SPANISH%' THEN CASE p_tipo
            WHEN 'MONTH' THEN ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',
                                    'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE']
            WHEN 'MON' THEN ARRAY['ENE', 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC']
            WHEN 'DAY' THEN ARRAY['DOMINGO', 'LUNES', 'MARTES', 'MIÉRCOLES', 'JUEVES', 'VIERNES', 'SÁBADO']
            ELSE ARRAY['DOM', 'LUN', 'MAR', 'MIÉ', 'JUE', 'VIE', 'SÁB'] END
        ELSE CASE p_tipo
            WHEN 'MONTH' THEN ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                                    'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER']
            WHEN 'MON' THEN ARRAY['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC']
            WHEN 'DAY' THEN ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY']
            ELSE ARRAY['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'] END
    END
$$;

-- The Oracle mask turned into PostgreSQL's, with the names written out, then applied.
CREATE FUNCTION zelta.to_char_oracle(p_valor timestamp, p_formato text, p_idioma text)
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog
AS $$
DECLARE
    -- the elements PostgreSQL writes as Oracle does once fill mode is carried to each of them;
    -- longest first, so that a longer element is never read as a shorter one
    c_numericos CONSTANT text[] := ARRAY['Y,YYY', 'SSSSS', 'HH24', 'HH12', 'YYYY', 'IYYY', 'DDD', 'YYY', 'IYY',
                                         'HH', 'MI', 'SS', 'YY', 'IY', 'DD', 'MM', 'WW', 'IW', 'CC', 'RM',
                                         'Y', 'I', 'D', 'W', 'Q', 'J'];
    v_saida    text := '';
    v_pos      int := 1;
    v_tamanho  int := length(p_formato);
    v_fm       boolean := false;
    v_resto    text;
    v_maiusc   text;
    v_tipo     text;
    v_nomes    text[];
    v_nome     text;
    v_fim      int;
    v_elemento text;
BEGIN
    IF p_valor IS NULL OR p_formato IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE v_pos <= v_tamanho LOOP
        v_resto := substr(p_formato, v_pos);
        v_maiusc := upper(v_resto);
        v_tipo := NULL;
        v_elemento := NULL;
        IF left(v_resto, 1) = '"' THEN
            -- quoted text goes as it is
            v_fim := strpos(substr(v_resto, 2), '"');
            IF v_fim = 0 THEN
                v_saida := v_saida || v_resto;
                EXIT;
            END IF;
            v_saida := v_saida || left(v_resto, v_fim + 1);
            v_pos := v_pos + v_fim + 1;
            CONTINUE;
        ELSIF left(v_maiusc, 2) = 'FM' THEN
            v_fm := NOT v_fm;
            v_pos := v_pos + 2;
            CONTINUE;
        ELSIF v_maiusc ~ '^([AP]\.M\.|[AB]\.[DC]\.|AM|PM|AD|BC)' THEN
            -- the meridian and era indicators go as they are, never read as other elements
            v_fim := length(substring(v_maiusc from '^([AP]\.M\.|[AB]\.[DC]\.|AM|PM|AD|BC)'));
            v_saida := v_saida || left(v_resto, v_fim);
            v_pos := v_pos + v_fim;
            CONTINUE;
        ELSIF left(v_maiusc, 2) = 'FX' THEN
            -- exact matching concerns reading a date, not writing one
            v_pos := v_pos + 2;
            CONTINUE;
        ELSIF left(v_maiusc, 5) = 'MONTH' THEN
            v_tipo := 'MONTH';
        ELSIF left(v_maiusc, 3) = 'MON' THEN
            v_tipo := 'MON';
        ELSIF left(v_maiusc, 3) = 'DAY' THEN
            v_tipo := 'DAY';
        ELSIF left(v_maiusc, 2) = 'DY' THEN
            v_tipo := 'DY';
        ELSIF left(v_maiusc, 4) = 'RRRR' THEN
            v_elemento := 'YYYY';
            v_pos := v_pos + 4;
        ELSIF left(v_maiusc, 2) = 'RR' THEN
            v_elemento := 'YY';
            v_pos := v_pos + 2;
        ELSE
            SELECT e INTO v_elemento FROM unnest(c_numericos) WITH ORDINALITY AS n(e, ordem)
             WHERE starts_with(v_maiusc, e) ORDER BY ordem LIMIT 1;
            IF v_elemento IS NOT NULL THEN
                v_elemento := left(v_resto, length(v_elemento));
                v_pos := v_pos + length(v_elemento);
            END IF;
        END IF;

        IF v_tipo IS NOT NULL THEN
            v_nomes := zelta.nomes_data_oracle(p_idioma, v_tipo);
            v_nome := v_nomes[CASE WHEN v_tipo IN ('MONTH', 'MON') THEN extract(month FROM p_valor)::int
                                   ELSE extract(dow FROM p_valor)::int + 1 END];
            IF NOT v_fm THEN
                v_nome := rpad(v_nome, (SELECT max(length(n)) FROM unnest(v_nomes) n));
            END IF;
            -- the case of the first two letters: "MONTH" upper, "Month" capitalised, "month" lower
            IF substr(v_resto, 1, 1) <> upper(substr(v_resto, 1, 1)) THEN
                v_nome := lower(v_nome);
            ELSIF substr(v_resto, 2, 1) <> upper(substr(v_resto, 2, 1)) THEN
                v_nome := initcap(v_nome);
            END IF;
            v_saida := v_saida || '"' || v_nome || '"';
            v_pos := v_pos + length(v_tipo);
        ELSIF v_elemento IS NOT NULL THEN
            v_saida := v_saida || CASE WHEN v_fm THEN 'FM' ELSE '' END || v_elemento;
        ELSE
            v_saida := v_saida || left(v_resto, 1);
            v_pos := v_pos + 1;
        END IF;
    END LOOP;
    RETURN to_char(p_valor, v_saida);
END;
$$;

-- The layouts' TO_CHAR of a date: a mask without Oracle's own elements goes straight to
-- PostgreSQL's to_char (these are plain SQL, so a statement calls it without a function call of
-- its own per row). A date column takes the one with time zone, as PostgreSQL's own would.
CREATE FUNCTION public.to_char(p_valor timestamp, p_formato text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_formato OPERATOR(pg_catalog.~*) '(fm|rr|mon|day|dy|fx)'
                THEN zelta.to_char_oracle(p_valor, p_formato, pg_catalog.current_setting('zelta.nls_date_language', true))
                ELSE pg_catalog.to_char(p_valor, p_formato) END
$$;

CREATE FUNCTION public.to_char(p_valor timestamp with time zone, p_formato text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_formato OPERATOR(pg_catalog.~*) '(fm|rr|mon|day|dy|fx)'
                THEN zelta.to_char_oracle(p_valor::timestamp, p_formato,
                                          pg_catalog.current_setting('zelta.nls_date_language', true))
                ELSE pg_catalog.to_char(p_valor, p_formato) END
$$;
