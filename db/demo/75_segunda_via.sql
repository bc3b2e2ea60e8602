-- Reasons an operator gives for printing a stock label again.
INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
    (1, 'ETIQUETA DANIFICADA'),
    (2, 'ETIQUETA ILEGÍVEL'),
    (3, 'FALHA NA IMPRESSORA');
