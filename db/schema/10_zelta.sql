-- Schema ZELTA: installation settings, session hand-over, keyed value lists
-- and the tables behind the shared server routines.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Keyed value lists (base table): a screen clears its key, inserts values
-- one by one and reads them back in an IN sub-select. Rows are kept apart per
-- database session (server process id); read and write them only through the
-- view zelta.clausula_in below. Callers always clear their key before filling
-- it, so rows left by an ended session with a reused process id do no harm.
CREATE TABLE zelta.clausula_in_dados (
    sessao   integer       NOT NULL DEFAULT pg_backend_pid(),
    chave    integer       NOT NULL,
    numero   numeric,
    caracter varchar(4000),
    data     timestamp(0)
);
CREATE INDEX clausula_in_dados_sessao_chave_idx ON zelta.clausula_in_dados (sessao, chave);

-- Keyed value lists as the screens see them: only the own session's rows.
-- Simple view, so INSERT / DELETE / SELECT work on it directly.
CREATE VIEW zelta.clausula_in AS
SELECT chave, numero, caracter, data
  FROM zelta.clausula_in_dados
 WHERE sessao = pg_backend_pid()
  WITH CHECK OPTION;
COMMENT ON VIEW zelta.clausula_in IS 'Keyed value lists of the current session (chave 1, 2, 33, 99 ...).';

-- Installation-wide settings, one column per setting; a single row.
CREATE TABLE zelta.config_zelta (
    versao_controle_estoque integer
);
CREATE UNIQUE INDEX config_zelta_uma_linha_idx ON zelta.config_zelta ((true));

-- Known database errors and the message the operator reads for each
-- (pkg_erro). padrao is a POSIX regular expression matched case-insensitively
-- against the raw message; the lowest id that matches wins.
CREATE TABLE zelta.erro_conhecido (
    id       serial        PRIMARY KEY,
    padrao   varchar(1000) NOT NULL,
    mensagem varchar(1000) NOT NULL
);

-- Companies each database user may work for (permissao_empresa).
CREATE TABLE zelta.usuario_empresa (
    usuario        varchar(30) NOT NULL,
    codigo_empresa bigint      NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);
CREATE INDEX usuario_empresa_codigo_empresa_idx ON zelta.usuario_empresa (codigo_empresa);

-- Session parameters handed over by the host ERP (base table): it inserts
-- rows named '*BDE*...' before attaching the library, which reads and deletes
-- them. Rows belong to the database session that wrote them (server process
-- id), as with the keyed value lists: one workstation never takes or deletes
-- another's. Read and write them only through the view zelta.zelta_session.
-- The host deletes its own rows before writing, so rows left by an ended
-- session with a reused process id do no harm.
CREATE TABLE zelta.zelta_session_dados (
    sessao  integer       NOT NULL DEFAULT pg_backend_pid(),
    name    varchar(200),
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX zelta_session_dados_sessao_name_idx ON zelta.zelta_session_dados (sessao, name varchar_pattern_ops);

-- Session parameters as the host and the library see them: only the own session's rows.
CREATE VIEW zelta.zelta_session AS
SELECT name, c_value, n_value
  FROM zelta.zelta_session_dados
 WHERE sessao = pg_backend_pid()
  WITH CHECK OPTION;
COMMENT ON VIEW zelta.zelta_session IS 'Session parameters handed over by the host (*BDE* rows) of the current session.';
