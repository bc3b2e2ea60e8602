-- Schema ZELTA_PEC: slaughter records, carcass weighings, cattle species,
-- slaughter destinations and downgrade reasons.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Hot carcass weighings, one per carcass, with the product of each side.
CREATE TABLE zelta_pec.carcaca_pesagem (
    id_carcaca_pesagem           bigint        PRIMARY KEY,
    sequencial_produto_carcaca_1 bigint,
    sequencial_produto_carcaca_2 bigint,
    peso1                        numeric(15,3),
    peso2                        numeric(15,3)
);
CREATE INDEX carcaca_pesagem_produto_1_idx ON zelta_pec.carcaca_pesagem (sequencial_produto_carcaca_1);
CREATE INDEX carcaca_pesagem_produto_2_idx ON zelta_pec.carcaca_pesagem (sequencial_produto_carcaca_2);

-- Cold (conference) weighings of a carcass side; situacao 'L' = released.
CREATE TABLE zelta_pec.carcaca_pesagem_conferencia (
    id_carcaca_pesagem_conferencia bigint        PRIMARY KEY,
    id_carcaca_pesagem             bigint,
    id_registro_abate              bigint        NOT NULL,
    banda                          integer,                  -- null: any side
    situacao                       varchar(1),
    data_conferencia               timestamp(0)  DEFAULT LOCALTIMESTAMP(0),
    peso_conferencia               numeric(15,3)
);
CREATE INDEX carcaca_pesagem_conferencia_registro_idx
    ON zelta_pec.carcaca_pesagem_conferencia (id_registro_abate, data_conferencia);
CREATE INDEX carcaca_pesagem_conferencia_carcaca_idx
    ON zelta_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem);

-- Slaughter destinations (markets).
CREATE TABLE zelta_pec.destino_abate (
    id_destino_abate              bigint       PRIMARY KEY,
    descricao                     varchar(100),
    validar_sexo_carcaca_quarteio integer,
    utiliza_controle_peca         integer,
    data_producao_data_abate      integer,
    mercado_interno               integer,                 -- 1 domestic
    tipo_destino                  varchar(1),
    modelo_rastreabilidade        varchar(1),              -- 'N', 'S', 'B'
    classificacao                 varchar(2)               -- 'EX', 'NR' ...
);

-- Cattle species and their raw-material product.
CREATE TABLE zelta_pec.especie_gado (
    id_especie_gado    bigint       PRIMARY KEY,
    descricao          varchar(100),
    sequencial_produto bigint,
    sexo               varchar(1)
);
CREATE INDEX especie_gado_sequencial_produto_idx ON zelta_pec.especie_gado (sequencial_produto);

-- Carcass sides of a chamber opening and whether they need a conference weighing.
CREATE TABLE zelta_pec.historico_abertura_camara_item (
    id_historico_abertura_camara_item bigint  PRIMARY KEY,
    id_historico_abertura_camara      bigint  NOT NULL,   -- the opening (highest = latest)
    id_registro_abate                 bigint  NOT NULL,
    banda                             integer,
    conferir_pesagem                  integer DEFAULT 0
);
CREATE INDEX historico_abertura_camara_item_abertura_idx
    ON zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara);
CREATE INDEX historico_abertura_camara_item_registro_idx
    ON zelta_pec.historico_abertura_camara_item (id_registro_abate);

-- Anomalies (downgrade reasons) found on a carcass.
CREATE TABLE zelta_pec.historico_anomalia (
    id_historico_anomalia   bigint     PRIMARY KEY,
    id_registro_abate       bigint     NOT NULL,
    motivo_desclassificacao varchar(5)
);
CREATE INDEX historico_anomalia_registro_idx ON zelta_pec.historico_anomalia (id_registro_abate);

-- Slaughter lines.
CREATE TABLE zelta_pec.linha_abate (
    id_linha_abate bigint       PRIMARY KEY,
    descricao      varchar(100)
);

-- Slaughter lots.
CREATE TABLE zelta_pec.lote_abate (
    id_lote_abate        bigint PRIMARY KEY,
    id_ordem_compra_gado bigint,
    id_destino_abate     bigint
);
CREATE INDEX lote_abate_ordem_compra_gado_idx ON zelta_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX lote_abate_destino_abate_idx ON zelta_pec.lote_abate (id_destino_abate);

-- Downgrade reasons permitted per product.
CREATE TABLE zelta_pec.motivo_desclass_quarteio (
    sequencial_produto            bigint     NOT NULL,
    sigla_motivo_desclassificacao varchar(5) NOT NULL,
    PRIMARY KEY (sequencial_produto, sigla_motivo_desclassificacao)
);
CREATE INDEX motivo_desclass_quarteio_sigla_idx ON zelta_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao);

-- Downgrade reasons.
CREATE TABLE zelta_pec.motivo_desclassificacao (
    sigla     varchar(5)   PRIMARY KEY,
    descricao varchar(100)
);

-- Cattle purchase orders ('T' = slaughter on behalf of a third party).
CREATE TABLE zelta_pec.ordem_compra_gado (
    id_ordem_compra_gado     bigint     PRIMARY KEY,
    id_entidade_proprietario bigint,
    tipo_abate               varchar(1),
    codigo_empresa           bigint,
    data_abate               date
);
CREATE INDEX ordem_compra_gado_empresa_data_idx ON zelta_pec.ordem_compra_gado (codigo_empresa, data_abate);
CREATE INDEX ordem_compra_gado_proprietario_idx ON zelta_pec.ordem_compra_gado (id_entidade_proprietario);

-- Cattle-purchase parameters, one row per company (shank labels).
CREATE TABLE zelta_pec.parametros (
    codigo_empresa                bigint  PRIMARY KEY,
    quantidade_etiquetas          integer,
    layout_etiqueta_classificacao bigint
);
CREATE INDEX parametros_layout_classificacao_idx ON zelta_pec.parametros (layout_etiqueta_classificacao);

-- Deboning weighings of a production order.
CREATE TABLE zelta_pec.pesagem_desossa (
    id_pesagem_desossa bigint        PRIMARY KEY,
    id_tabela_pcp      bigint,
    id_linha_producao  bigint,
    sequencial_produto bigint,
    data_pesagem       timestamp(0),
    peso               numeric(15,3)
);
CREATE INDEX pesagem_desossa_tabela_pcp_idx ON zelta_pec.pesagem_desossa (id_tabela_pcp);
CREATE INDEX pesagem_desossa_linha_data_idx ON zelta_pec.pesagem_desossa (id_linha_producao, data_pesagem);
CREATE INDEX pesagem_desossa_data_pesagem_idx ON zelta_pec.pesagem_desossa (data_pesagem);
CREATE INDEX pesagem_desossa_sequencial_produto_idx ON zelta_pec.pesagem_desossa (sequencial_produto);

-- Slaughter records, one per carcass; a1..b3 mark the side/piece labels consumed.
CREATE TABLE zelta_pec.registro_abate (
    id_registro_abate   bigint      PRIMARY KEY,    -- up to 13 digits (carcass label)
    data_abate          date,
    id_especie          bigint,
    id_lote_abate       bigint,
    sequencia_abate     integer,
    id_carcaca_pesagem  bigint,
    id_linha_abate      bigint,
    id_linha_abate_b    bigint,
    sexo                varchar(1),
    procedencia_final   bigint,                     -- final destination
    cracha              varchar(20),                -- badge
    codigo_empresa      bigint,
    a1                  integer     DEFAULT 0,
    a2                  integer     DEFAULT 0,
    a3                  integer     DEFAULT 0,
    b1                  integer     DEFAULT 0,
    b2                  integer     DEFAULT 0,
    b3                  integer     DEFAULT 0,
    segunda_via         integer     DEFAULT 0,
    usuario_segunda_via varchar(30),
    imprimiu            integer     DEFAULT 0
);
CREATE INDEX registro_abate_data_sequencia_idx ON zelta_pec.registro_abate (data_abate, sequencia_abate);
CREATE INDEX registro_abate_empresa_data_idx ON zelta_pec.registro_abate (codigo_empresa, data_abate);
CREATE INDEX registro_abate_id_especie_idx ON zelta_pec.registro_abate (id_especie);
CREATE INDEX registro_abate_id_lote_abate_idx ON zelta_pec.registro_abate (id_lote_abate);
CREATE INDEX registro_abate_id_carcaca_pesagem_idx ON zelta_pec.registro_abate (id_carcaca_pesagem);
CREATE INDEX registro_abate_id_linha_abate_idx ON zelta_pec.registro_abate (id_linha_abate);
CREATE INDEX registro_abate_id_linha_abate_b_idx ON zelta_pec.registro_abate (id_linha_abate_b);
CREATE INDEX registro_abate_procedencia_final_idx ON zelta_pec.registro_abate (procedencia_final);
