-- Peripherals of the demo workstations, wired to the simulators of tools/ (see docs/devices.md):
--   BALANCA01  serial scale on /tmp/pesagem-balanca and serial label reader on /tmp/pesagem-leitor
--              (simulador-balanca --pty /tmp/pesagem-balanca, simulador-leitor --pty /tmp/pesagem-leitor);
--              a second, TCP scale item on 127.0.0.1:4001
--   BALANCA02  TCP scale on 127.0.0.1:4002 (simulador-balanca --tcp 4002), labels typed by the operator

INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES
    (3001, 'Toledo Prix 3', 'T', 0, NULL, NULL),
    (3002, 'Filizola BP-15', NULL, 0, NULL, NULL);

INSERT INTO zelta_pcp.parametro_balanca (
    id_parametro_balanca, estacao, codigo_empresa, balanca, resolucao_impressora_zebra,
    armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada,
    controle_fluxo, fim_string, inicio_string, numero_decimais, paridade, porta,
    posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string,
    utiliza_estabilizacao_balanca, variacao_verificacao_peso, utiliza_estabilizacao_balancao,
    porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
    bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
    enviar_feedback_leitor_serial, ativa_leitor_2, utiliza_leitor_ph, usa_spool_impressao_etiqueta,
    terminal_sem_porta_serial, utiliza_rfid, equip_clas_utiliza, trocar_prod_balanca_zerada, terminal_dif)
VALUES
    (3001, 'BALANCA01', 1, 'Toledo Prix 3', '1',
     0, 8, 1, 9600, 'E', 'Z',
     'NENHUM', 13, 2, 3, 'NENHUM', '/tmp/pesagem-balanca',
     8, 2, 3, 0, 6,
     1, 0, 1,
     '/tmp/pesagem-leitor', 'S', chr(2), chr(3),
     9600, 8, 1, 'NENHUM', 'NENHUM',
     0, 0, 0, 0,
     0, 0, 0, 0, 0),
    (3002, 'BALANCA02', 1, 'Filizola BP-15', '1',
     0, 8, 1, 9600, 'E', 'Z',
     'NENHUM', 13, 2, 3, 'NENHUM', NULL,
     8, 2, 3, 0, 6,
     1, 0, 1,
     NULL, 'L', NULL, NULL,
     9600, 8, 1, 'NENHUM', 'NENHUM',
     0, 0, 0, 0,
     0, 0, 0, 0, 0);

INSERT INTO zelta_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, detectar_porta_serial)
VALUES
    (3101, 3001, 3001, 1, 'S', NULL, NULL, 0),
    (3102, 3001, 3002, 0, 'I', '127.0.0.1', 4001, 0),
    (3201, 3002, 3002, 1, 'I', '127.0.0.1', 4002, 0);
