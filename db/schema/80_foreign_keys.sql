-- Foreign keys of all plant schemas, grouped by schema and table.
--
-- They are kept in one file, loaded after every table exists, because the
-- schemas point at each other (production at products and slaughter records,
-- products at production groups). Every column here has its own index in the
-- table's schema file.
--
-- Deliberately without foreign keys: the logs zelta_pcp.arquivos_grf_impressao
-- and zelta_pcp.segunda_via, the report tables of zelta_fis, and columns whose
-- master table is not part of the plant database (language, hook, entity,
-- chamber opening, reception item, sale-order item).

-- zelta
ALTER TABLE zelta.usuario_empresa ADD CONSTRAINT usuario_empresa_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);

-- zelta_mat
ALTER TABLE zelta_mat.almoxarifado ADD CONSTRAINT almoxarifado_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_mat.endereco_almoxarifado ADD CONSTRAINT endereco_almoxarifado_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zelta_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE zelta_mat.endereco_almoxarifado ADD CONSTRAINT endereco_almoxarifado_id_camara_fkey FOREIGN KEY (id_camara) REFERENCES zelta_mat.camara (id_camara);
ALTER TABLE zelta_mat.endereco_almoxarifado ADD CONSTRAINT endereco_almoxarifado_id_destino_abate_fkey FOREIGN KEY (id_destino_abate) REFERENCES zelta_pec.destino_abate (id_destino_abate);
ALTER TABLE zelta_mat.historico_bloqueio_endereco ADD CONSTRAINT historico_bloqueio_endereco_id_endereco_almoxarifado_fkey FOREIGN KEY (id_endereco_almoxarifado) REFERENCES zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE zelta_mat.historico_bloqueio_endereco ADD CONSTRAINT historico_bloqueio_endereco_id_motivo_bloqueio_endereco_fkey FOREIGN KEY (id_motivo_bloqueio_endereco) REFERENCES zelta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco);

-- zelta_pcp
ALTER TABLE zelta_pcp.arquivos_grf ADD CONSTRAINT arquivos_grf_id_pacote_grf_fkey FOREIGN KEY (id_pacote_grf) REFERENCES zelta_pcp.pacote_grf (id_pacote_grf);
ALTER TABLE zelta_pcp.familia_composicao_produto ADD CONSTRAINT familia_composicao_produto_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.familia_composicao_produto ADD CONSTRAINT familia_composicao_produto_id_grupo_fkey FOREIGN KEY (id_grupo) REFERENCES zelta_pcp.grupo (id_grupo);
ALTER TABLE zelta_pcp.familia_materia_prima ADD CONSTRAINT familia_materia_prima_id_familia_fkey FOREIGN KEY (id_familia) REFERENCES zelta_pcp.familia (id_familia);
ALTER TABLE zelta_pcp.familia_materia_prima ADD CONSTRAINT familia_materia_prima_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zelta_mat.material (codigo_material);
ALTER TABLE zelta_pcp.grupo ADD CONSTRAINT grupo_id_familia_fkey FOREIGN KEY (id_familia) REFERENCES zelta_pcp.familia (id_familia);
ALTER TABLE zelta_pcp.grupo_materia_prima ADD CONSTRAINT grupo_materia_prima_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.grupo_materia_prima ADD CONSTRAINT grupo_materia_prima_id_grupo_fkey FOREIGN KEY (id_grupo) REFERENCES zelta_pcp.grupo (id_grupo);
ALTER TABLE zelta_pcp.historico_horas_tabela_pcp ADD CONSTRAINT historico_horas_tabela_pcp_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pcp.item_parametro_codigo_barras ADD CONSTRAINT item_parametro_codigo_barras_id_parametro_codigo_barras_fkey FOREIGN KEY (id_parametro_codigo_barras) REFERENCES zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras);
ALTER TABLE zelta_pcp.item_tabela_pcp ADD CONSTRAINT item_tabela_pcp_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pcp.item_tabela_pcp ADD CONSTRAINT item_tabela_pcp_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.item_tabela_pcp ADD CONSTRAINT item_tabela_pcp_id_parametro_lote_fkey FOREIGN KEY (id_parametro_lote) REFERENCES zelta_pcp.parametro_lote (id_parametro_lote);
ALTER TABLE zelta_pcp.item_tabela_pcp ADD CONSTRAINT item_tabela_pcp_id_ordem_venda_fkey FOREIGN KEY (id_ordem_venda) REFERENCES zelta_ven.ordem_venda (id_ordem_venda);
ALTER TABLE zelta_pcp.linha_producao ADD CONSTRAINT linha_producao_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.linha_producao ADD CONSTRAINT linha_producao_codigo_almoxarifado_producao_fkey FOREIGN KEY (codigo_almoxarifado_producao) REFERENCES zelta_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE zelta_pcp.linha_producao ADD CONSTRAINT linha_producao_id_endereco_almoxarifado_fkey FOREIGN KEY (id_endereco_almoxarifado) REFERENCES zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_tipo_movimento_fkey FOREIGN KEY (tipo_movimento) REFERENCES zelta_mat.tipo_movimentacao (id_tipo_movimentacao);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zelta_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_endereco_almoxarifado_fkey FOREIGN KEY (id_endereco_almoxarifado) REFERENCES zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_camara_fkey FOREIGN KEY (id_camara) REFERENCES zelta_mat.camara (id_camara);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_lote_anterior_fkey FOREIGN KEY (id_lote_anterior) REFERENCES zelta_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_pallet_fkey FOREIGN KEY (id_pallet) REFERENCES zelta_pcp.pallet (id_pallet);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_linha_producao_fkey FOREIGN KEY (id_linha_producao) REFERENCES zelta_pcp.linha_producao (id_linha_producao);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_parametro_lote_fkey FOREIGN KEY (id_parametro_lote) REFERENCES zelta_pcp.parametro_lote (id_parametro_lote);
ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_id_item_tabela_pcp_fkey FOREIGN KEY (id_item_tabela_pcp) REFERENCES zelta_pcp.item_tabela_pcp (id_item_tabela_pcp);
ALTER TABLE zelta_pcp.ordem_producao ADD CONSTRAINT ordem_producao_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pcp.ordem_producao ADD CONSTRAINT ordem_producao_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_id_endereco_almoxarifado_fkey FOREIGN KEY (id_endereco_almoxarifado) REFERENCES zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_id_camara_fkey FOREIGN KEY (id_camara) REFERENCES zelta_mat.camara (id_camara);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zelta_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_id_ordem_venda_fkey FOREIGN KEY (id_ordem_venda) REFERENCES zelta_ven.ordem_venda (id_ordem_venda);
ALTER TABLE zelta_pcp.pallet ADD CONSTRAINT pallet_id_destino_abate_fkey FOREIGN KEY (id_destino_abate) REFERENCES zelta_pec.destino_abate (id_destino_abate);
ALTER TABLE zelta_pcp.parametro_balanca ADD CONSTRAINT parametro_balanca_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.parametro_balanca_item ADD CONSTRAINT parametro_balanca_item_id_parametro_balanca_fkey FOREIGN KEY (id_parametro_balanca) REFERENCES zelta_pcp.parametro_balanca (id_parametro_balanca);
ALTER TABLE zelta_pcp.parametro_balanca_item ADD CONSTRAINT parametro_balanca_item_id_balanca_fkey FOREIGN KEY (id_balanca) REFERENCES zelta_pcp.balanca (id_balanca);
ALTER TABLE zelta_pcp.parametro_numero_etiqueta ADD CONSTRAINT parametro_numero_etiqueta_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.parametro_quarteio_especie ADD CONSTRAINT parametro_quarteio_especie_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.parametro_quarteio_especie ADD CONSTRAINT parametro_quarteio_especie_id_especie_gado_fkey FOREIGN KEY (id_especie_gado) REFERENCES zelta_pec.especie_gado (id_especie_gado);
ALTER TABLE zelta_pcp.parametro_quarteio_linha ADD CONSTRAINT parametro_quarteio_linha_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.parametro_quarteio_linha ADD CONSTRAINT parametro_quarteio_linha_id_linha_abate_fkey FOREIGN KEY (id_linha_abate) REFERENCES zelta_pec.linha_abate (id_linha_abate);
ALTER TABLE zelta_pcp.parametro_quarteio_motivo ADD CONSTRAINT parametro_quarteio_motivo_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.parametro_quarteio_motivo ADD CONSTRAINT parametro_quarteio_motivo_sigla_fkey FOREIGN KEY (sigla) REFERENCES zelta_pec.motivo_desclassificacao (sigla);
ALTER TABLE zelta_pcp.parametro_usuario_estorno ADD CONSTRAINT parametro_usuario_estorno_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.parametros ADD CONSTRAINT parametros_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.parametros ADD CONSTRAINT parametros_tipo_mov_quarteio_entrada_fkey FOREIGN KEY (tipo_mov_quarteio_entrada) REFERENCES zelta_mat.tipo_movimentacao (id_tipo_movimentacao);
ALTER TABLE zelta_pcp.parametros ADD CONSTRAINT parametros_tipo_mov_quarteio_saida_fkey FOREIGN KEY (tipo_mov_quarteio_saida) REFERENCES zelta_mat.tipo_movimentacao (id_tipo_movimentacao);
ALTER TABLE zelta_pcp.parametros ADD CONSTRAINT parametros_layout_quarteio_fkey FOREIGN KEY (layout_quarteio) REFERENCES zelta_ven.layout_exp (id_layout_exp);
ALTER TABLE zelta_pcp.parametros ADD CONSTRAINT parametros_layout_gancheira_fkey FOREIGN KEY (layout_gancheira) REFERENCES zelta_ven.layout_exp (id_layout_exp);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zelta_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_endereco_almoxarifado_fkey FOREIGN KEY (id_endereco_almoxarifado) REFERENCES zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_carcaca_pesagem_fkey FOREIGN KEY (id_carcaca_pesagem) REFERENCES zelta_pec.carcaca_pesagem (id_carcaca_pesagem);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_linha_producao_fkey FOREIGN KEY (id_linha_producao) REFERENCES zelta_pcp.linha_producao (id_linha_producao);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_registro_abate_fkey FOREIGN KEY (id_registro_abate) REFERENCES zelta_pec.registro_abate (id_registro_abate);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_pallet_fkey FOREIGN KEY (id_pallet) REFERENCES zelta_pcp.pallet (id_pallet);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_lote_entrada_fkey FOREIGN KEY (id_lote_entrada) REFERENCES zelta_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE zelta_pcp.quarteio ADD CONSTRAINT quarteio_id_lote_anterior_fkey FOREIGN KEY (id_lote_anterior) REFERENCES zelta_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE zelta_pcp.tabela_pcp ADD CONSTRAINT tabela_pcp_id_familia_fkey FOREIGN KEY (id_familia) REFERENCES zelta_pcp.familia (id_familia);
ALTER TABLE zelta_pcp.tabela_pcp ADD CONSTRAINT tabela_pcp_id_linha_producao_fkey FOREIGN KEY (id_linha_producao) REFERENCES zelta_pcp.linha_producao (id_linha_producao);
ALTER TABLE zelta_pcp.tabela_pcp ADD CONSTRAINT tabela_pcp_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pcp.tabela_pcp ADD CONSTRAINT tabela_pcp_id_ordem_venda_fkey FOREIGN KEY (id_ordem_venda) REFERENCES zelta_ven.ordem_venda (id_ordem_venda);
ALTER TABLE zelta_pcp.usuario_linha_producao ADD CONSTRAINT usuario_linha_producao_id_linha_producao_fkey FOREIGN KEY (id_linha_producao) REFERENCES zelta_pcp.linha_producao (id_linha_producao);

-- zelta_pec
ALTER TABLE zelta_pec.carcaca_pesagem ADD CONSTRAINT carcaca_pesagem_sequencial_produto_carcaca_1_fkey FOREIGN KEY (sequencial_produto_carcaca_1) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pec.carcaca_pesagem ADD CONSTRAINT carcaca_pesagem_sequencial_produto_carcaca_2_fkey FOREIGN KEY (sequencial_produto_carcaca_2) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pec.carcaca_pesagem_conferencia ADD CONSTRAINT carcaca_pesagem_conferencia_id_carcaca_pesagem_fkey FOREIGN KEY (id_carcaca_pesagem) REFERENCES zelta_pec.carcaca_pesagem (id_carcaca_pesagem);
ALTER TABLE zelta_pec.carcaca_pesagem_conferencia ADD CONSTRAINT carcaca_pesagem_conferencia_id_registro_abate_fkey FOREIGN KEY (id_registro_abate) REFERENCES zelta_pec.registro_abate (id_registro_abate);
ALTER TABLE zelta_pec.especie_gado ADD CONSTRAINT especie_gado_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pec.historico_abertura_camara_item ADD CONSTRAINT historico_abertura_camara_item_id_registro_abate_fkey FOREIGN KEY (id_registro_abate) REFERENCES zelta_pec.registro_abate (id_registro_abate);
ALTER TABLE zelta_pec.historico_anomalia ADD CONSTRAINT historico_anomalia_id_registro_abate_fkey FOREIGN KEY (id_registro_abate) REFERENCES zelta_pec.registro_abate (id_registro_abate);
ALTER TABLE zelta_pec.lote_abate ADD CONSTRAINT lote_abate_id_ordem_compra_gado_fkey FOREIGN KEY (id_ordem_compra_gado) REFERENCES zelta_pec.ordem_compra_gado (id_ordem_compra_gado);
ALTER TABLE zelta_pec.lote_abate ADD CONSTRAINT lote_abate_id_destino_abate_fkey FOREIGN KEY (id_destino_abate) REFERENCES zelta_pec.destino_abate (id_destino_abate);
ALTER TABLE zelta_pec.motivo_desclass_quarteio ADD CONSTRAINT motivo_desclass_quarteio_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pec.motivo_desclass_quarteio ADD CONSTRAINT motivo_desclass_quarteio_sigla_motivo_desclassificacao_fkey FOREIGN KEY (sigla_motivo_desclassificacao) REFERENCES zelta_pec.motivo_desclassificacao (sigla);
ALTER TABLE zelta_pec.ordem_compra_gado ADD CONSTRAINT ordem_compra_gado_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pec.parametros ADD CONSTRAINT parametros_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);
ALTER TABLE zelta_pec.parametros ADD CONSTRAINT parametros_layout_etiqueta_classificacao_fkey FOREIGN KEY (layout_etiqueta_classificacao) REFERENCES zelta_ven.layout_exp (id_layout_exp);
ALTER TABLE zelta_pec.pesagem_desossa ADD CONSTRAINT pesagem_desossa_id_tabela_pcp_fkey FOREIGN KEY (id_tabela_pcp) REFERENCES zelta_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE zelta_pec.pesagem_desossa ADD CONSTRAINT pesagem_desossa_id_linha_producao_fkey FOREIGN KEY (id_linha_producao) REFERENCES zelta_pcp.linha_producao (id_linha_producao);
ALTER TABLE zelta_pec.pesagem_desossa ADD CONSTRAINT pesagem_desossa_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_id_especie_fkey FOREIGN KEY (id_especie) REFERENCES zelta_pec.especie_gado (id_especie_gado);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_id_lote_abate_fkey FOREIGN KEY (id_lote_abate) REFERENCES zelta_pec.lote_abate (id_lote_abate);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_id_carcaca_pesagem_fkey FOREIGN KEY (id_carcaca_pesagem) REFERENCES zelta_pec.carcaca_pesagem (id_carcaca_pesagem);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_id_linha_abate_fkey FOREIGN KEY (id_linha_abate) REFERENCES zelta_pec.linha_abate (id_linha_abate);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_id_linha_abate_b_fkey FOREIGN KEY (id_linha_abate_b) REFERENCES zelta_pec.linha_abate (id_linha_abate);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_procedencia_final_fkey FOREIGN KEY (procedencia_final) REFERENCES zelta_pec.destino_abate (id_destino_abate);
ALTER TABLE zelta_pec.registro_abate ADD CONSTRAINT registro_abate_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zelta_fis.empresa (codigo_empresa);

-- zelta_ven
ALTER TABLE zelta_ven.composicao_rastreabilidade ADD CONSTRAINT composicao_rastreabilidade_sequencial_produto_fkey FOREIGN KEY (sequencial_produto) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_ven.composicao_rastreabilidade ADD CONSTRAINT composicao_rastreabilidade_sequencial_produto_composicao_fkey FOREIGN KEY (sequencial_produto_composicao) REFERENCES zelta_ven.produto (sequencial_produto);
ALTER TABLE zelta_ven.layout_exp_campo ADD CONSTRAINT layout_exp_campo_id_layout_exp_registro_fkey FOREIGN KEY (id_layout_exp_registro) REFERENCES zelta_ven.layout_exp_registro (id_layout_exp_registro);
ALTER TABLE zelta_ven.layout_exp_grf ADD CONSTRAINT layout_exp_grf_id_layout_exp_fkey FOREIGN KEY (id_layout_exp) REFERENCES zelta_ven.layout_exp (id_layout_exp);
ALTER TABLE zelta_ven.layout_exp_grf ADD CONSTRAINT layout_exp_grf_id_pacote_grf_fkey FOREIGN KEY (id_pacote_grf) REFERENCES zelta_pcp.pacote_grf (id_pacote_grf);
ALTER TABLE zelta_ven.layout_exp_registro ADD CONSTRAINT layout_exp_registro_id_layout_exp_fkey FOREIGN KEY (id_layout_exp) REFERENCES zelta_ven.layout_exp (id_layout_exp);
ALTER TABLE zelta_ven.ordem_venda ADD CONSTRAINT ordem_venda_id_destino_abate_fkey FOREIGN KEY (id_destino_abate) REFERENCES zelta_pec.destino_abate (id_destino_abate);
ALTER TABLE zelta_ven.produto ADD CONSTRAINT produto_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zelta_mat.material (codigo_material);
ALTER TABLE zelta_ven.produto ADD CONSTRAINT produto_id_embalagem_fkey FOREIGN KEY (id_embalagem) REFERENCES zelta_ven.embalagem (id_embalagem);
ALTER TABLE zelta_ven.produto ADD CONSTRAINT produto_id_grupo_fkey FOREIGN KEY (id_grupo) REFERENCES zelta_pcp.grupo (id_grupo);
