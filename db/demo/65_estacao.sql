-- The hook station's own demo rows: the lines' exit addresses (101, 102) lie in a production
-- chamber, so the station's address list ("&Endereçamento <F4>:") shows them.
INSERT INTO zelta_mat.camara (id_camara, codigo_camara, descricao, tipo_camara, numero_camara) VALUES
    (3, 3, 'CAMARA 03 - SAIDA DA PRODUCAO', 'P', 3);
UPDATE zelta_mat.endereco_almoxarifado SET id_camara = 3 WHERE id_endereco_almoxarifado IN (101, 102);

-- The pointed brisket (the piece type the demo labels carry, family "CORTES DESOSSADOS") is a raw
-- material of that family and weighs 10 kg gross, so product 10003 is accepted at the station for
-- those labels and, with the demo's limit of 50 %, a new piece is 5 kg or more.
INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES
    (1003, 'PONTA DE AGULHA BOVINA');
UPDATE zelta_ven.produto SET codigo_material = 1003, peso_liquido = 9.95 WHERE sequencial_produto = 1003;
INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES
    (1, 2, 1003);
