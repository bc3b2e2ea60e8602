-- Schema ZELTA_FIS: companies and accounting.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Companies of the plant.
CREATE TABLE zelta_fis.empresa (
    codigo_empresa bigint       PRIMARY KEY,
    razao_social   varchar(100) NOT NULL,
    sif            varchar(10)
);

-- Accounting inconsistencies reported to the operator; filled by
-- pkg_inconsistencia_contabil.grava_inconsistencia, emptied after the report.
CREATE TABLE zelta_fis.inconsistencia_contabilizacao (
    codigo_empresa bigint,
    data           date,
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX inconsistencia_contabilizacao_empresa_data_idx
    ON zelta_fis.inconsistencia_contabilizacao (codigo_empresa, data);

-- Inconsistencies found by the accounting and not yet reported (same report
-- columns). grava_inconsistencia copies the session company's rows into
-- inconsistencia_contabilizacao; zera_inconsistencia clears them.
CREATE TABLE zelta_fis.inconsistencia_pendente (
    codigo_empresa bigint       NOT NULL,
    data           date,
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX inconsistencia_pendente_empresa_idx ON zelta_fis.inconsistencia_pendente (codigo_empresa);
