-- Base demo plant: two companies, the users' company rights and the
-- installation settings. Lines, orders, scales and weighings come in later
-- demo files.

INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social, sif) VALUES
    (1, 'FRIGORIFICO BOM CORTE LTDA', '1234'),
    (2, 'FRIGORIFICO FILIAL SUL LTDA', NULL);

-- ZELTA, OPERADOR and SUPERVISOR work for the main plant; SUPERVISOR also
-- for the southern branch.
INSERT INTO zelta.usuario_empresa (usuario, codigo_empresa) VALUES
    ('ZELTA', 1),
    ('OPERADOR', 1),
    ('SUPERVISOR', 1),
    ('SUPERVISOR', 2);

INSERT INTO zelta.config_zelta (versao_controle_estoque) VALUES (2);
