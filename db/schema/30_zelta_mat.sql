-- Schema ZELTA_MAT: warehouses, cold chambers, storage addresses, materials.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Warehouses of a company.
CREATE TABLE zelta_mat.almoxarifado (
    codigo_almoxarifado     bigint       PRIMARY KEY,
    descricao               varchar(100),
    codigo_empresa          bigint       NOT NULL,
    id_entidade_relacionada bigint
);
CREATE INDEX almoxarifado_codigo_empresa_idx ON zelta_mat.almoxarifado (codigo_empresa);
CREATE INDEX almoxarifado_id_entidade_relacionada_idx ON zelta_mat.almoxarifado (id_entidade_relacionada);

-- Cold chambers; codigo_camara is the code operators type.
CREATE TABLE zelta_mat.camara (
    id_camara     bigint       PRIMARY KEY,
    codigo_camara integer      NOT NULL UNIQUE,
    descricao     varchar(100),
    tipo_camara   varchar(1),             -- 'P' production chamber
    numero_camara integer
);

-- Storage addresses of a warehouse, inside a chamber.
CREATE TABLE zelta_mat.endereco_almoxarifado (
    id_endereco_almoxarifado  bigint       PRIMARY KEY,
    descricao                 varchar(100),
    codigo_almoxarifado       bigint       NOT NULL,
    id_camara                 bigint,
    ativo                     integer      NOT NULL DEFAULT 1,   -- 1 active
    busca                     varchar(30),                       -- short name, list order
    situacao                  varchar(1)   NOT NULL DEFAULT 'L', -- 'B' blocked
    alocado                   integer      NOT NULL DEFAULT 0,   -- 1 a pallet is allocated
    tipo_endereco             varchar(1)   DEFAULT 'U',          -- 'U' single, 'C' collective
    numero_posicoes           integer      DEFAULT 1,            -- pallet capacity
    modo_armazenagem          varchar(1),
    permite_misturar_produtos integer,                           -- 0 forbids mixing products
    unico                     integer      NOT NULL DEFAULT 1,   -- 1 holds one pallet only
    id_destino_abate          bigint
);
CREATE INDEX endereco_almoxarifado_codigo_almoxarifado_idx ON zelta_mat.endereco_almoxarifado (codigo_almoxarifado);
CREATE INDEX endereco_almoxarifado_id_camara_idx ON zelta_mat.endereco_almoxarifado (id_camara);
CREATE INDEX endereco_almoxarifado_id_destino_abate_idx ON zelta_mat.endereco_almoxarifado (id_destino_abate);

-- Block and release history of the addresses (newest row first counts).
CREATE TABLE zelta_mat.historico_bloqueio_endereco (
    id_historico_bloqueio_endereco bigint       PRIMARY KEY,
    id_endereco_almoxarifado       bigint       NOT NULL,
    id_motivo_bloqueio_endereco    bigint,
    tipo                           varchar(1),                    -- 'B' block
    data                           timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario                        varchar(30),
    observacao                     varchar(500)
);
CREATE INDEX historico_bloqueio_endereco_endereco_data_idx
    ON zelta_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);
CREATE INDEX historico_bloqueio_endereco_motivo_idx
    ON zelta_mat.historico_bloqueio_endereco (id_motivo_bloqueio_endereco);

-- Materials; products point to their material.
CREATE TABLE zelta_mat.material (
    codigo_material bigint       PRIMARY KEY,
    descricao       varchar(100)
);

-- Reasons for blocking an address.
CREATE TABLE zelta_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco bigint       PRIMARY KEY,
    descricao                   varchar(100)
);

-- Stock movement types.
CREATE TABLE zelta_mat.tipo_movimentacao (
    id_tipo_movimentacao bigint       PRIMARY KEY,
    descricao            varchar(100),
    especie_relacionada  varchar(3)                -- movement species, e.g. 'PRD'
);
