-- Schema ZELTA_PCP: production lines and orders, weighings, stock-entry lots,
-- pallets, workstation scale parameters, label numbering and GRF graphics.
-- Sequences first, then tables in alphabetical order; foreign keys are in
-- 80_foreign_keys.sql.

-- Sequences. They start at 1000 so that fixed ids of demo rows never collide
-- with drawn ones.
CREATE SEQUENCE zelta_pcp.sq_arquivos_grf_impressao START WITH 1000;  -- arquivos_grf_impressao ids
CREATE SEQUENCE zelta_pcp.sq_lote_entrada START WITH 1000;            -- lote_entrada ids
CREATE SEQUENCE zelta_pcp.sq_lote_entrada_lote_abate START WITH 1000; -- lot-to-slaughter-lot links
CREATE SEQUENCE zelta_pcp.sq_numero_caixa START WITH 1000;            -- label numbers (numero_caixa)
CREATE SEQUENCE zelta_pcp.sq_pallet START WITH 1000;                  -- pallet ids (one per hook load)
CREATE SEQUENCE zelta_pcp.sq_quarteio START WITH 1000;                -- quarteio ids

-- GRF graphic files of a package, sent to the label printers.
CREATE TABLE zelta_pcp.arquivos_grf (
    id_arquivos_grf bigint       PRIMARY KEY,
    id_pacote_grf   bigint       NOT NULL,
    nome_arquivo    varchar(100),
    arquivo         text
);
CREATE INDEX arquivos_grf_id_pacote_grf_idx ON zelta_pcp.arquivos_grf (id_pacote_grf);

-- Log of GRF files sent to a printer (no foreign keys: a log keeps its rows).
CREATE TABLE zelta_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao bigint       PRIMARY KEY DEFAULT nextval('zelta_pcp.sq_arquivos_grf_impressao'),
    id_arquivos_grf           bigint,
    descricao_pacote          varchar(100),
    nome_arquivo              varchar(100),
    data_impressao            timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    usuario_impressao         varchar(30),
    estacao_trabalho          varchar(50),
    porta_impressao           varchar(200)
);
CREATE INDEX arquivos_grf_impressao_data_impressao_idx ON zelta_pcp.arquivos_grf_impressao (data_impressao);
CREATE INDEX arquivos_grf_impressao_id_arquivos_grf_idx ON zelta_pcp.arquivos_grf_impressao (id_arquivos_grf);

-- Scale models and their reading routine.
CREATE TABLE zelta_pcp.balanca (
    id_balanca                 bigint      PRIMARY KEY,
    nome_modelo_balanca        varchar(50),
    rotina                     varchar(1),
    forma_envio_peso           integer,
    posicao_inicio_seq_pesagem integer,
    tamanho_seq_pesagem        integer
);

-- Product families (what a production order produces).
CREATE TABLE zelta_pcp.familia (
    id_familia                 bigint       PRIMARY KEY,
    codigo_familia             integer,
    descricao                  varchar(100),
    referencia_rastreabilidade integer       -- piece type 1, 2, 3 the family stands for
);

-- Product groups that compose a product (piece traceability).
CREATE TABLE zelta_pcp.familia_composicao_produto (
    id_familia_composicao_produto bigint PRIMARY KEY,
    sequencial_produto            bigint NOT NULL,   -- the composed product
    id_grupo                      bigint NOT NULL    -- a group composing it
);
CREATE INDEX familia_composicao_produto_produto_idx ON zelta_pcp.familia_composicao_produto (sequencial_produto);
CREATE INDEX familia_composicao_produto_grupo_idx ON zelta_pcp.familia_composicao_produto (id_grupo);

-- Raw materials of a family.
CREATE TABLE zelta_pcp.familia_materia_prima (
    id_familia_materia_prima bigint PRIMARY KEY,
    id_familia               bigint NOT NULL,
    codigo_material          bigint NOT NULL,
    UNIQUE (id_familia, codigo_material)
);
CREATE INDEX familia_materia_prima_codigo_material_idx ON zelta_pcp.familia_materia_prima (codigo_material);

-- Product groups of a family; products point to their group.
CREATE TABLE zelta_pcp.grupo (
    id_grupo     bigint       PRIMARY KEY,
    codigo_grupo integer,
    descricao    varchar(100),
    id_familia   bigint
);
CREATE INDEX grupo_id_familia_idx ON zelta_pcp.grupo (id_familia);

-- Raw-material groups of a (side) product.
CREATE TABLE zelta_pcp.grupo_materia_prima (
    id_grupo_materia_prima bigint PRIMARY KEY,
    sequencial_produto     bigint NOT NULL,
    id_grupo               bigint NOT NULL,
    UNIQUE (sequencial_produto, id_grupo)
);
CREATE INDEX grupo_materia_prima_id_grupo_idx ON zelta_pcp.grupo_materia_prima (id_grupo);

-- Working-hour records of a production order ('A' open while data_fim is null).
CREATE TABLE zelta_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp bigint       PRIMARY KEY,
    id_tabela_pcp                 bigint       NOT NULL,
    situacao                      varchar(1),
    data_fim                      timestamp(0)
);
CREATE INDEX historico_horas_tabela_pcp_id_tabela_pcp_idx ON zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp);

-- Fields of a barcode layout: where each field sits in the code.
CREATE TABLE zelta_pcp.item_parametro_codigo_barras (
    id_item_parametro_codigo_barras bigint      PRIMARY KEY,
    id_parametro_codigo_barras      bigint      NOT NULL,
    coluna_relacionada              varchar(30),             -- 'NUMERO_CAIXA', 'CODIGO_FABRICA' ...
    posicao                         integer,                 -- 1-based
    qtd_digitos                     integer
);
CREATE INDEX item_parametro_codigo_barras_parametro_idx
    ON zelta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras);

-- Items (products) of a production order.
CREATE TABLE zelta_pcp.item_tabela_pcp (
    id_item_tabela_pcp            bigint        PRIMARY KEY,
    id_tabela_pcp                 bigint        NOT NULL,
    sequencial_produto            bigint        NOT NULL,
    id_parametro_lote             bigint,
    limite_minimo_peso            numeric(15,3),
    limite_maximo_peso            numeric(15,3),
    id_ordem_venda                bigint,
    fator_rastreabilidade_desossa numeric(15,4)
);
CREATE INDEX item_tabela_pcp_id_tabela_pcp_idx ON zelta_pcp.item_tabela_pcp (id_tabela_pcp);
CREATE INDEX item_tabela_pcp_sequencial_produto_idx ON zelta_pcp.item_tabela_pcp (sequencial_produto);
CREATE INDEX item_tabela_pcp_id_parametro_lote_idx ON zelta_pcp.item_tabela_pcp (id_parametro_lote);
CREATE INDEX item_tabela_pcp_id_ordem_venda_idx ON zelta_pcp.item_tabela_pcp (id_ordem_venda);

-- Production lines.
CREATE TABLE zelta_pcp.linha_producao (
    id_linha_producao            bigint       PRIMARY KEY,
    codigo_empresa               bigint       NOT NULL,
    descricao                    varchar(100),
    codigo_fabrica               integer,                  -- label-number suffix "000"
    codigo_almoxarifado_producao bigint,
    id_endereco_almoxarifado     bigint,                   -- default address
    tipo_processo                varchar(1),               -- 'T' hook station, 'D' smaller cuts
    desativar_controle_pc_produz integer      DEFAULT 0,
    dias_limite_data_abate       integer,
    ativa                        integer      NOT NULL DEFAULT 1
);
CREATE INDEX linha_producao_codigo_empresa_idx ON zelta_pcp.linha_producao (codigo_empresa);
CREATE INDEX linha_producao_almoxarifado_idx ON zelta_pcp.linha_producao (codigo_almoxarifado_producao);
CREATE INDEX linha_producao_endereco_idx ON zelta_pcp.linha_producao (id_endereco_almoxarifado);

-- Stock-entry lots: one per weighed piece or box, with its label number.
-- Columns the weighing screens read but do not write get their defaults here.
CREATE TABLE zelta_pcp.lote_entrada (
    id_lote_entrada          bigint        NOT NULL,
    numero_caixa             varchar(20),                   -- label number
    data_producao            date,
    sequencial_produto       bigint,
    peso                     numeric(15,3),
    tipo_movimento           bigint,
    especie_movimento        varchar(3),
    data_validade            date,
    quantidade               numeric(15,3),
    tipo_embalagem           integer,
    tara_total               numeric(15,3),
    reimpressao              integer       DEFAULT 0,
    producao                 integer       DEFAULT 0,
    reprocessamento          integer       DEFAULT 0,
    tara_embalagem           numeric(15,3),
    tara_caixa               numeric(15,3),
    id_idioma                bigint,
    data_impressa            date,
    data_abate               date,
    codigo_sif               varchar(10),
    codigo_almoxarifado      bigint,
    id_endereco_almoxarifado bigint,
    id_camara                bigint,
    quarteio                 integer       DEFAULT 0,
    id_lote_anterior         bigint,
    id_item_recepcao_produto bigint,
    id_tabela_pcp            bigint,
    corte_menor              integer       DEFAULT 0,
    quarteio_sem_corte_menor integer       DEFAULT 0,
    id_gancheira             bigint,
    quantidade_gancheira     numeric(15,3),
    id_pallet                bigint,
    nome_terminal            varchar(50),
    id_linha_producao        bigint,
    id_parametro_lote        bigint,
    id_item_tabela_pcp       bigint,
    segunda_via              integer       NOT NULL DEFAULT 0,
    usuario_criacao          varchar(30)   DEFAULT session_user,        -- creating database user
    data_etiqueta            timestamp(0)  DEFAULT LOCALTIMESTAMP(0),   -- when the label was made
    expedido                 integer       NOT NULL DEFAULT 0,          -- 1 shipped
    cancelado                integer       NOT NULL DEFAULT 0,          -- 1 cancelled
    liberado                 integer       NOT NULL DEFAULT 0,          -- 1 released for exit
    id_item_pedido_lote      bigint,                                    -- tied to a sale-order item
    -- the launcher's day summary reads each piece's order and count from the key alone
    PRIMARY KEY (id_lote_entrada) INCLUDE (id_tabela_pcp, quantidade)
);
CREATE INDEX lote_entrada_numero_caixa_idx ON zelta_pcp.lote_entrada (numero_caixa);
CREATE INDEX lote_entrada_data_producao_idx ON zelta_pcp.lote_entrada (data_producao);
CREATE INDEX lote_entrada_data_etiqueta_idx ON zelta_pcp.lote_entrada (data_etiqueta);
CREATE INDEX lote_entrada_usuario_data_etiqueta_idx ON zelta_pcp.lote_entrada (usuario_criacao, data_etiqueta);
CREATE INDEX lote_entrada_sequencial_produto_idx ON zelta_pcp.lote_entrada (sequencial_produto);
CREATE INDEX lote_entrada_tipo_movimento_idx ON zelta_pcp.lote_entrada (tipo_movimento);
CREATE INDEX lote_entrada_codigo_almoxarifado_idx ON zelta_pcp.lote_entrada (codigo_almoxarifado);
CREATE INDEX lote_entrada_id_endereco_almoxarifado_idx ON zelta_pcp.lote_entrada (id_endereco_almoxarifado);
CREATE INDEX lote_entrada_id_camara_idx ON zelta_pcp.lote_entrada (id_camara);
CREATE INDEX lote_entrada_id_lote_anterior_idx ON zelta_pcp.lote_entrada (id_lote_anterior);
CREATE INDEX lote_entrada_id_tabela_pcp_idx ON zelta_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX lote_entrada_id_pallet_idx ON zelta_pcp.lote_entrada (id_pallet);
CREATE INDEX lote_entrada_id_linha_producao_idx ON zelta_pcp.lote_entrada (id_linha_producao);
CREATE INDEX lote_entrada_id_parametro_lote_idx ON zelta_pcp.lote_entrada (id_parametro_lote);
CREATE INDEX lote_entrada_id_item_tabela_pcp_idx ON zelta_pcp.lote_entrada (id_item_tabela_pcp);

-- Reasons for printing a second copy of a label.
CREATE TABLE zelta_pcp.motivo_segunda_via (
    id_motivo_segunda_via bigint       PRIMARY KEY,
    descricao             varchar(100)
);

-- Raw materials (and the slaughter date they come from) of a production order.
CREATE TABLE zelta_pcp.ordem_producao (
    id_ordem_producao  bigint PRIMARY KEY,
    id_tabela_pcp      bigint NOT NULL,
    sequencial_produto bigint,
    data_abate         date                 -- null: any slaughter date
);
CREATE INDEX ordem_producao_id_tabela_pcp_idx ON zelta_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ordem_producao_sequencial_produto_idx ON zelta_pcp.ordem_producao (sequencial_produto);

-- GRF graphic packages.
CREATE TABLE zelta_pcp.pacote_grf (
    id_pacote_grf bigint       PRIMARY KEY,
    descricao     varchar(100)
);

-- Pallets: one per hook load, later allocated to a storage address.
CREATE TABLE zelta_pcp.pallet (
    id_pallet                bigint        NOT NULL,
    sequencial_produto       bigint,
    id_endereco_almoxarifado bigint,
    id_camara                bigint,
    data_abertura            timestamp(0),
    data_encerramento        timestamp(0),
    usuario_abertura         varchar(30),
    usuario_encerramento     varchar(30),
    destino                  varchar(3),
    situacao                 varchar(1),
    codigo_almoxarifado      bigint,
    codigo_cliente           bigint,
    id_contrato              bigint,
    peso                     numeric(15,3),
    data_alocacao            timestamp(0),            -- null: not allocated
    usuario_alocacao         varchar(30),
    id_ordem_venda           bigint,
    id_destino_abate         bigint,
    desmontar_automatico     integer       DEFAULT 0,
    tipo                     varchar(1),              -- 'N' normal, other mixed
    nome_terminal            varchar(50),
    -- the launcher's day summary asks each piece's pallet whether it is allocated from the key alone
    PRIMARY KEY (id_pallet) INCLUDE (data_alocacao)
);
CREATE INDEX pallet_data_abertura_idx ON zelta_pcp.pallet (data_abertura);
CREATE INDEX pallet_data_alocacao_idx ON zelta_pcp.pallet (data_alocacao);
CREATE INDEX pallet_sequencial_produto_idx ON zelta_pcp.pallet (sequencial_produto);
CREATE INDEX pallet_id_endereco_almoxarifado_idx ON zelta_pcp.pallet (id_endereco_almoxarifado);
CREATE INDEX pallet_id_camara_idx ON zelta_pcp.pallet (id_camara);
CREATE INDEX pallet_codigo_almoxarifado_idx ON zelta_pcp.pallet (codigo_almoxarifado);
CREATE INDEX pallet_id_ordem_venda_idx ON zelta_pcp.pallet (id_ordem_venda);
CREATE INDEX pallet_id_destino_abate_idx ON zelta_pcp.pallet (id_destino_abate);

-- Peripheral parameters of a workstation (station row): scale, label readers,
-- classification equipment, printers. One row per workstation and company.
-- The scale columns from armazena_buffer to variacao_verificacao_peso also
-- exist per scale item (parametro_balanca_item), whose value comes first.
CREATE TABLE zelta_pcp.parametro_balanca (
    id_parametro_balanca           bigint       PRIMARY KEY,
    estacao                        varchar(50)  NOT NULL,   -- workstation name in capitals
    codigo_empresa                 bigint       NOT NULL,
    balanca                        varchar(50),
    resolucao_impressora_zebra     varchar(1),              -- '1' 203, '2' 300, '3' 600 dpi
    -- scale (item first)
    armazena_buffer                integer,
    bits_dados                     integer,
    bits_parada                    numeric(2,1),
    bits_segundos                  integer,
    caracter_estab                 varchar(5),
    caracter_zerada                varchar(5),
    casas_decimais_arredonda_peso  integer,
    controle_fluxo                 varchar(20),             -- NENHUM, HARDWARE, SOFTWARE
    fim_string                     integer,
    inicio_string                  integer,
    intervalo_peso                 integer,
    mascara_string_peso            varchar(50),
    numero_decimais                integer,
    paridade                       varchar(20),
    porta                          varchar(200),
    posicoes_estab                 integer,
    posicoes_peso                  integer,
    quantidade_verificacao_peso    integer,
    sleep                          integer,                 -- ms
    tamanho_string                 integer,
    utiliza_estabilizacao_balanca  integer,
    variacao_verificacao_peso      integer,
    utiliza_estabilizacao_balancao integer,
    -- label reader
    porta_leitor                   varchar(200),
    tipo_leitor                    varchar(1),              -- 'S' serial, 'L' keyboard
    string_inicio_leitor           varchar(20),
    string_fim_leitor              varchar(20),
    bits_segundos_leitor           integer,
    bits_dados_leitor              integer,
    bits_parada_leitor             numeric(2,1),
    paridade_leitor                varchar(20),
    controle_fluxo_leitor          varchar(20),
    enviar_feedback_leitor_serial  integer,
    -- second label reader
    ativa_leitor_2                 integer,
    porta_leitor_2                 varchar(200),
    tipo_leitor_2                  varchar(1),
    string_inicio_leitor_2         varchar(20),
    string_fim_leitor_2            varchar(20),
    bits_segundos_leitor_2         integer,
    bits_dados_leitor_2            integer,
    bits_parada_leitor_2           numeric(2,1),
    paridade_leitor_2              varchar(20),
    controle_fluxo_leitor_2        varchar(20),
    env_feedback_leitor_serial_2   integer,
    tamanho_string_leitor_2        integer,
    -- pH reader
    porta_leitor_ph                varchar(200),
    tipo_leitor_ph                 varchar(1),
    bits_segundos_leitor_ph        integer,
    bits_dados_leitor_ph           integer,
    bits_parada_leitor_ph          numeric(2,1),
    paridade_leitor_ph             varchar(20),
    controle_fluxo_leitor_ph       varchar(20),
    utiliza_leitor_ph              integer,
    string_inicio_leitor_ph        varchar(20),
    string_fim_leitor_ph           varchar(20),
    tamanho_medicao_ph             integer,
    posicao_inicio_medicao_ph      integer,
    numero_decimais_medicao_ph     integer,
    tamanho_string_leitor_ph       integer,
    -- printing, RFID, workstation
    usa_spool_impressao_etiqueta   integer,
    terminal_sem_porta_serial      integer      DEFAULT 0,
    utiliza_rfid                   integer,
    -- carcass classification equipment
    equip_clas_utiliza             integer,
    equip_clas_confirmacao_auto    integer,
    equip_clas_carc_ini_str        varchar(20),
    equip_clas_carc_fim_str        varchar(20),
    equip_clas_porta               varchar(200),
    equip_clas_bits_segundos       integer,
    equip_clas_bits_dados          integer,
    equip_clas_bits_parada         integer,
    equip_clas_paridade            varchar(20),
    equip_clas_controle_fluxo      varchar(20),
    equip_clas_inicio_toucinho     integer,
    equip_clas_tamanho_toucinho    integer,
    equip_clas_inicio_lombo        integer,
    equip_clas_tamanho_lombo       integer,
    equip_clas_inicio_pcm          integer,
    equip_clas_tamanho_pcm         integer,
    trocar_prod_balanca_zerada     integer,
    porta_impressora_1             varchar(200),
    porta_impressora_2             varchar(200),
    terminal_dif                   integer,
    UNIQUE (estacao, codigo_empresa)
);
CREATE INDEX parametro_balanca_codigo_empresa_idx ON zelta_pcp.parametro_balanca (codigo_empresa);

-- Scale items of a workstation; the item's scale values override the
-- station row's, padrao = 1 marks the default item.
CREATE TABLE zelta_pcp.parametro_balanca_item (
    id_parametro_balanca_item     bigint       PRIMARY KEY,
    id_parametro_balanca          bigint       NOT NULL,
    id_balanca                    bigint,
    padrao                        integer,
    armazena_buffer               integer,
    bits_dados                    integer,
    bits_parada                   numeric(2,1),
    bits_segundos                 integer,
    caracter_estab                varchar(5),
    caracter_zerada               varchar(5),
    casas_decimais_arredonda_peso integer,
    controle_fluxo                varchar(20),
    fim_string                    integer,
    inicio_string                 integer,
    intervalo_peso                integer,
    mascara_string_peso           varchar(50),
    numero_decimais               integer,
    paridade                      varchar(20),
    porta                         varchar(200),
    posicoes_estab                integer,
    posicoes_peso                 integer,
    quantidade_verificacao_peso   integer,
    sleep                         integer,
    tamanho_string                integer,
    utiliza_estabilizacao_balanca integer,
    variacao_verificacao_peso     integer,
    forma_envio_peso              integer,
    posicao_inicio_seq_pesagem    integer,
    tamanho_seq_pesagem           integer,
    tamanho_buffer                integer,
    comando_leitura_balanca       integer,
    protocolo_captura_peso        integer,
    comunicacao                   varchar(1),              -- 'S' serial, 'I' TCP
    ip                            varchar(100),
    ip_porta                      integer,
    detectar_porta_serial         integer      DEFAULT 0
);
CREATE INDEX parametro_balanca_item_parametro_idx ON zelta_pcp.parametro_balanca_item (id_parametro_balanca);
CREATE INDEX parametro_balanca_item_id_balanca_idx ON zelta_pcp.parametro_balanca_item (id_balanca);

-- Barcode layouts, by code length (campo_chave).
CREATE TABLE zelta_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras bigint  PRIMARY KEY,
    campo_chave                integer
);
CREATE INDEX parametro_codigo_barras_campo_chave_idx ON zelta_pcp.parametro_codigo_barras (campo_chave);

-- Lot parameters of an order item (weight limits, lot number).
CREATE TABLE zelta_pcp.parametro_lote (
    id_parametro_lote bigint      PRIMARY KEY,
    valida_peso       integer     DEFAULT 0,
    numero_lote       varchar(20)
);

-- Label numbering of a company.
CREATE TABLE zelta_pcp.parametro_numero_etiqueta (
    codigo_empresa       bigint      PRIMARY KEY,
    formato_numero_caixa varchar(20),              -- each 0 a zero-padded digit
    imprime_empresa      integer     DEFAULT 0      -- 1 appends the factory code
);

-- Cattle species permitted per product.
CREATE TABLE zelta_pcp.parametro_quarteio_especie (
    sequencial_produto bigint NOT NULL,
    id_especie_gado    bigint NOT NULL,
    PRIMARY KEY (sequencial_produto, id_especie_gado)
);
CREATE INDEX parametro_quarteio_especie_especie_idx ON zelta_pcp.parametro_quarteio_especie (id_especie_gado);

-- Slaughter lines permitted per product (no rows: any line).
CREATE TABLE zelta_pcp.parametro_quarteio_linha (
    sequencial_produto bigint NOT NULL,
    id_linha_abate     bigint NOT NULL,
    PRIMARY KEY (sequencial_produto, id_linha_abate)
);
CREATE INDEX parametro_quarteio_linha_linha_abate_idx ON zelta_pcp.parametro_quarteio_linha (id_linha_abate);

-- Downgrade reasons permitted per product.
CREATE TABLE zelta_pcp.parametro_quarteio_motivo (
    sequencial_produto bigint     NOT NULL,
    sigla              varchar(5) NOT NULL,
    PRIMARY KEY (sequencial_produto, sigla)
);
CREATE INDEX parametro_quarteio_motivo_sigla_idx ON zelta_pcp.parametro_quarteio_motivo (sigla);

-- Reversal rights per database user and company.
CREATE TABLE zelta_pcp.parametro_usuario_estorno (
    codigo_empresa         bigint      NOT NULL,
    usuario                varchar(30) NOT NULL,
    tipo_permissao_estorno varchar(1),             -- empty none, any value last, 'T' also typed labels
    forma_leitura          varchar(1),
    PRIMARY KEY (codigo_empresa, usuario)
);

-- Production parameters, one row per company.
CREATE TABLE zelta_pcp.parametros (
    codigo_empresa                 bigint       PRIMARY KEY,
    tipo_mov_quarteio_entrada      bigint,
    tipo_mov_quarteio_saida        bigint,
    tara_carretilha                numeric(15,3),
    tara_gancheira                 numeric(15,3),
    limite_peso_minimo_quarteio    numeric(7,2),              -- percent, 50 when null
    utiliza_bloq_mot_desclas_quart integer,
    imprime_etiq_estoque_quartos   integer,                   -- 0, 1, 2
    layout_quarteio                bigint,
    layout_gancheira               bigint,
    desmontar_gancheira_automatic  integer,
    imprimir_etq_gancheira_pallet  integer,
    validar_padrao_etq_rastreab    integer,
    padrao_etq_rastreabilidade     varchar(1),                -- 'N' or 'A'
    bloqueia_quarteio_pesagem_conf integer,
    limite_tempo_estorno_etiqueta  integer,                   -- seconds, 5 when null
    mensagem_automatica            integer,
    imp_etiqueta_montagem_pallet   integer,
    informa_camara_enderecamento   integer
);
CREATE INDEX parametros_tipo_mov_entrada_idx ON zelta_pcp.parametros (tipo_mov_quarteio_entrada);
CREATE INDEX parametros_tipo_mov_saida_idx ON zelta_pcp.parametros (tipo_mov_quarteio_saida);
CREATE INDEX parametros_layout_quarteio_idx ON zelta_pcp.parametros (layout_quarteio);
CREATE INDEX parametros_layout_gancheira_idx ON zelta_pcp.parametros (layout_gancheira);

-- Weighing records (one per weighed piece); data_estorno set = reversed.
CREATE TABLE zelta_pcp.quarteio (
    id_quarteio              bigint        PRIMARY KEY,
    codigo_almoxarifado      bigint,
    id_endereco_almoxarifado bigint,
    sequencial_produto       bigint,
    id_carcaca_pesagem       bigint,
    data_movimentacao        timestamp(0),                 -- weighing moment
    peso                     numeric(15,3),
    tara                     numeric(15,3),
    usuario_criacao          varchar(30)   DEFAULT session_user,
    id_linha_producao        bigint,
    forma_pesagem            varchar(1),
    tipo_peca                integer,
    id_lote_entrada_saida    bigint,
    id_registro_abate        bigint,
    banda                    integer,                      -- carcass side 1 or 2
    origem                   varchar(1),                   -- 'G' hook station, 'C' smaller cuts
    historico_estoque        varchar(200),
    id_pallet                bigint,
    nome_terminal            varchar(50),
    id_tabela_pcp            bigint,
    id_lote_entrada          bigint,
    id_lote_anterior         bigint,
    data_estorno             timestamp(0),
    usuario_estorno          varchar(30)
);
CREATE INDEX quarteio_data_movimentacao_idx ON zelta_pcp.quarteio (data_movimentacao);
-- a line's pieces of a day; carries what the launcher's day summary reads of them, so that it reads
-- no table rows (days whose pages autovacuum has marked all-visible)
CREATE INDEX quarteio_linha_data_idx ON zelta_pcp.quarteio (id_linha_producao, data_movimentacao)
    INCLUDE (id_pallet, id_lote_entrada, sequencial_produto, codigo_almoxarifado, peso, tara, origem, data_estorno);
CREATE INDEX quarteio_tabela_pcp_data_idx ON zelta_pcp.quarteio (id_tabela_pcp, data_movimentacao);
CREATE INDEX quarteio_codigo_almoxarifado_idx ON zelta_pcp.quarteio (codigo_almoxarifado);
CREATE INDEX quarteio_id_endereco_almoxarifado_idx ON zelta_pcp.quarteio (id_endereco_almoxarifado);
CREATE INDEX quarteio_sequencial_produto_idx ON zelta_pcp.quarteio (sequencial_produto);
CREATE INDEX quarteio_id_carcaca_pesagem_idx ON zelta_pcp.quarteio (id_carcaca_pesagem);
CREATE INDEX quarteio_id_registro_abate_idx ON zelta_pcp.quarteio (id_registro_abate);
-- a pallet's pieces of one line: the launcher's day summary reaches the pieces of the pallets allocated
-- that day through it, passing over the other lines' pieces, and reads what it needs of them from it
CREATE INDEX quarteio_id_pallet_idx ON zelta_pcp.quarteio (id_pallet, id_linha_producao)
    INCLUDE (id_lote_entrada, sequencial_produto, codigo_almoxarifado, peso, tara, origem, data_estorno);
CREATE INDEX quarteio_id_lote_entrada_idx ON zelta_pcp.quarteio (id_lote_entrada);
CREATE INDEX quarteio_id_lote_anterior_idx ON zelta_pcp.quarteio (id_lote_anterior);

-- Log of second copies of labels (no foreign keys: a log keeps its rows).
CREATE TABLE zelta_pcp.segunda_via (
    id_segunda_via        bigint       GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_lote_entrada       bigint,
    id_motivo_segunda_via bigint,
    estacao               varchar(50),
    data_segunda_via      timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX segunda_via_id_lote_entrada_idx ON zelta_pcp.segunda_via (id_lote_entrada);
CREATE INDEX segunda_via_data_idx ON zelta_pcp.segunda_via (data_segunda_via);

-- Production orders.
CREATE TABLE zelta_pcp.tabela_pcp (
    id_tabela_pcp     bigint       PRIMARY KEY,
    prioridade        integer,                  -- lowest = active order of the line
    id_familia        bigint,
    origem            varchar(1),               -- 'T' hook (tendal), 'P' deboning
    situacao          varchar(1),               -- 'C' cancelled
    id_linha_producao bigint,
    data_encerramento timestamp(0),             -- null: open
    codigo_empresa    bigint,
    descricao         varchar(100),
    data_programacao  date,
    id_ordem_venda    bigint,
    operacao          varchar(1)                -- 'P' piece control
);
CREATE INDEX tabela_pcp_id_familia_idx ON zelta_pcp.tabela_pcp (id_familia);
CREATE INDEX tabela_pcp_linha_programacao_idx ON zelta_pcp.tabela_pcp (id_linha_producao, data_programacao);
CREATE INDEX tabela_pcp_empresa_programacao_idx ON zelta_pcp.tabela_pcp (codigo_empresa, data_programacao);
CREATE INDEX tabela_pcp_id_ordem_venda_idx ON zelta_pcp.tabela_pcp (id_ordem_venda);

-- Database users allowed to weigh on a production line.
CREATE TABLE zelta_pcp.usuario_linha_producao (
    usuario           varchar(30) NOT NULL,
    id_linha_producao bigint      NOT NULL,
    PRIMARY KEY (usuario, id_linha_producao)
);
CREATE INDEX usuario_linha_producao_linha_idx ON zelta_pcp.usuario_linha_producao (id_linha_producao);
