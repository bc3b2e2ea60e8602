-- Schema ZELTA_VEN: products, packagings, label (export) layouts, sale orders.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Traceability composition: the products (children) a product is made of.
CREATE TABLE zelta_ven.composicao_rastreabilidade (
    id_composicao_rastreabilidade bigint PRIMARY KEY,
    sequencial_produto            bigint NOT NULL,   -- the product
    sequencial_produto_composicao bigint NOT NULL    -- a child product
);
CREATE INDEX composicao_rastreabilidade_produto_idx ON zelta_ven.composicao_rastreabilidade (sequencial_produto);
CREATE INDEX composicao_rastreabilidade_composicao_idx ON zelta_ven.composicao_rastreabilidade (sequencial_produto_composicao);

-- Packagings (boxes) and their weight.
CREATE TABLE zelta_ven.embalagem (
    id_embalagem bigint        PRIMARY KEY,
    descricao    varchar(100),
    peso         numeric(15,3)
);

-- Label layouts: new-style ZPL templates or old-style field layouts, with the
-- data query (sql) that fills them.
CREATE TABLE zelta_ven.layout_exp (
    id_layout_exp          bigint       PRIMARY KEY,
    descricao              varchar(100),
    prefixo                varchar(20),
    extensao               varchar(10),
    tipo                   varchar(10),
    id_idioma              bigint,
    sql                    text,
    ativo                  integer      DEFAULT 1,
    novo_layout            integer      DEFAULT 0,   -- 1 ZPL template
    layout_etiqueta        text,                     -- 203 dpi
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    data_utilizacao        timestamp(0)              -- last use (pkg_layout_exp)
);

-- Fields of the records of an old-style layout.
CREATE TABLE zelta_ven.layout_exp_campo (
    id_layout_exp_campo    bigint        PRIMARY KEY,
    id_layout_exp_registro bigint        NOT NULL,
    ordem                  integer,
    tipo                   varchar(1),               -- 'V' column, 'U' UTF-16 hex column, other constant
    formato                varchar(50),
    tamanho                integer,
    conteudo               varchar(4000),
    nome                   varchar(50),
    elimina_espaco_vazio   integer       DEFAULT 0
);
CREATE INDEX layout_exp_campo_registro_idx ON zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem);

-- GRF graphic packages a layout needs on the printer.
CREATE TABLE zelta_ven.layout_exp_grf (
    id_layout_exp bigint NOT NULL,
    id_pacote_grf bigint NOT NULL,
    PRIMARY KEY (id_layout_exp, id_pacote_grf)
);
CREATE INDEX layout_exp_grf_id_pacote_grf_idx ON zelta_ven.layout_exp_grf (id_pacote_grf);

-- Records of an old-style layout.
CREATE TABLE zelta_ven.layout_exp_registro (
    id_layout_exp_registro bigint  PRIMARY KEY,
    id_layout_exp          bigint  NOT NULL,
    ordem                  integer,
    fixo                   integer DEFAULT 0
);
CREATE INDEX layout_exp_registro_layout_idx ON zelta_ven.layout_exp_registro (id_layout_exp, ordem);

-- Sale orders.
CREATE TABLE zelta_ven.ordem_venda (
    id_ordem_venda   bigint PRIMARY KEY,
    id_destino_abate bigint
);
CREATE INDEX ordem_venda_id_destino_abate_idx ON zelta_ven.ordem_venda (id_destino_abate);

-- Products; codigo_produto is the code operators type.
CREATE TABLE zelta_ven.produto (
    sequencial_produto        bigint        PRIMARY KEY,
    codigo_produto            integer       NOT NULL UNIQUE,
    descricao                 varchar(100),
    sexo                      varchar(1),
    tipo_classificacao        varchar(3),                -- 'CCO' hook and trolley tare apply
    utiliza_gancheira         integer       DEFAULT 0,
    tara_gancheira            numeric(15,3),
    tara_carretilha           numeric(15,3),
    dias_validade             integer,
    quantidade_embalagem      numeric(15,3),
    peso_liquido              numeric(15,3),             -- standard net weight
    quantidade_caixa_pallet   numeric(15,3),
    imprime_etiqueta_quarteio integer       DEFAULT 0,
    codigo_material           bigint,
    forma_movimentacao        varchar(1),
    tipo_peca                 integer,
    ignorar_sexo              integer       DEFAULT 0,
    embalagem_individual      numeric(15,3),             -- packaging tare per piece
    embalagem_coletiva        numeric(15,3),             -- packaging tare per box
    id_embalagem              bigint,                    -- box (zelta_ven.embalagem)
    limite_peso_minimo        numeric(15,3),
    limite_peso_maximo        numeric(15,3),
    quarto_traseiro           integer       DEFAULT 0,
    id_grupo                  bigint                     -- product group (zelta_pcp.grupo)
);
CREATE INDEX produto_codigo_material_idx ON zelta_ven.produto (codigo_material);
CREATE INDEX produto_id_embalagem_idx ON zelta_ven.produto (id_embalagem);
CREATE INDEX produto_id_grupo_idx ON zelta_ven.produto (id_grupo);
