-- The hook station's own demo rows: the lines' exit addresses (101, 102) lie in a production
-- chamber, so the station's address list ("&Endereçamento <F4>:") shows them.
INSERT INTO zelta_mat.camara (id_camara, codigo_camara, descricao, tipo_camara, numero_camara) VALUES
    (3, 3, 'CAMARA 03 - SAIDA DA PRODUCAO', 'P', 3);
UPDATE zelta_mat.endereco_almoxarifado SET id_camara = 3 WHERE id_endereco_almoxarifado IN (101, 102);
