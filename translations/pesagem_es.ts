<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>BackgroundSession</name>
    <message>
        <source>O programa foi encerrado antes do fim da gravação: confira a última pesagem.</source>
        <translation>El programa se cerró antes de terminar la grabación: verifique el último pesaje.</translation>
    </message>
</context>
<context>
    <name>CaixaEntrada</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ClienteTcp</name>
    <message>
        <source>O endereço da balança não foi informado.</source>
        <translation>No se informó la dirección de la balanza.</translation>
    </message>
    <message>
        <source>A porta TCP %1 é inválida.</source>
        <translation>El puerto TCP %1 no es válido.</translation>
    </message>
    <message>
        <source>%1 recusou a conexão</source>
        <translation>%1 rechazó la conexión</translation>
    </message>
    <message>
        <source>%1 encerrou a conexão</source>
        <translation>%1 cerró la conexión</translation>
    </message>
    <message>
        <source>o endereço %1 não foi encontrado</source>
        <translation>no se encontró la dirección %1</translation>
    </message>
    <message>
        <source>%1 não respondeu a tempo</source>
        <translation>%1 no respondió a tiempo</translation>
    </message>
    <message>
        <source>falha na rede ao falar com %1</source>
        <translation>falla de red al comunicarse con %1</translation>
    </message>
    <message>
        <source>a conexão com %1 foi encerrada</source>
        <translation>se cerró la conexión con %1</translation>
    </message>
    <message>
        <source>falha na conexão com %1</source>
        <translation>falla en la conexión con %1</translation>
    </message>
</context>
<context>
    <name>ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del puerto serie</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoCorteMenor</name>
    <message>
        <source>ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor verifique.</source>
        <translation>¡ATENCIÓN! La Orden de Producción %1 no está activa en el control de producción. Verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Orden de Producción no encontrada para la línea de producción %1. Por favor verifique.</translation>
    </message>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>¡Trazabilidad activada para esta OP!<byte value="xd"/><byte value="xd"/>¡La cantidad de piezas informada (%1) superó la cantidad restante posible (%2) según la materia prima que entró en producción!</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden producción</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Data Programação</source>
        <translation>Fecha programada</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Peso Inválido!!<byte value="xd"/>O peso deve estar entre %1 Kg e %2 Kg.</source>
        <translation>¡¡Peso inválido!!<byte value="xd"/>El peso debe estar entre %1 kg y %2 kg.</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não localizado ou não disponível!</source>
        <translation>¡Operación no permitida! ¡Ubicación no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Único e já existe um Pallet endereçado!</source>
        <translation>¡Operación no permitida! ¡La ubicación &quot;%1&quot; es de tipo Única y ya tiene un pallet ubicado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço já alocado!</source>
        <translation>¡Operación no permitida! ¡Ubicación ya ocupada!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Coletivo com Capacidade para %2 Pallets, e já existem %3 Pallets endereçadas!</source>
        <translation>¡Operación no permitida! ¡La ubicación &quot;%1&quot; es Colectiva con capacidad para %2 pallets y ya tiene %3 pallets ubicados!</translation>
    </message>
    <message>
        <source>Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>¡Ya hay %1 pallets del producto %2 - %3 en esta ubicación y no se permite mezclar productos! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>cuarto trasero</translation>
    </message>
    <message>
        <source>PA</source>
        <extracomment>the &quot;ponta de agulha&quot; (plate) piece</extracomment>
        <translation>costillar</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>cuarto delantero</translation>
    </message>
    <message>
        <source>Produto não pertence a família da peça!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>¡El producto no es de la familia de la pieza! Verifique los Parámetros de Rendimiento.</translation>
    </message>
    <message>
        <source>Produto não pertence a família do %1!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>¡El producto no es de la familia del %1! Verifique los Parámetros de Rendimiento.</translation>
    </message>
    <message>
        <source>O Sexo do produto informado não confere com o sexo da carcaça!</source>
        <translation>¡El sexo del producto no coincide con el sexo de la canal!</translation>
    </message>
</context>
<context>
    <name>DataAccess</name>
    <message>
        <source>Erro de banco de dados.</source>
        <translation>Error de base de datos.</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; já existe.</source>
        <translation>La conexión &quot;%1&quot; ya existe.</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; não existe.</source>
        <translation>La conexión &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; pertence a outra linha de execução.</source>
        <translation>La conexión &quot;%1&quot; pertenece a otro hilo de ejecución.</translation>
    </message>
    <message>
        <source>Os parâmetros da conexão não podem mudar com a conexão ativa.</source>
        <translation>Los parámetros de la conexión no pueden cambiar con la conexión activa.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados: %1</source>
        <translation>No fue posible conectarse a la base de datos: %1</translation>
    </message>
    <message>
        <source>Valor inválido para o parâmetro %1: %2</source>
        <translation>Valor inválido para el parámetro %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor numérico válido.</source>
        <translation>&quot;%1&quot; no es un valor numérico válido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor inteiro válido.</source>
        <translation>&quot;%1&quot; no es un valor entero válido.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado.</source>
        <translation>Parámetro &apos;%1&apos; no encontrado.</translation>
    </message>
    <message>
        <source>Comando SQL vazio.</source>
        <translation>Comando SQL vacío.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; sem valor.</source>
        <translation>Parámetro &apos;%1&apos; sin valor.</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; não está aberta.</source>
        <translation>La conexión &quot;%1&quot; no está abierta.</translation>
    </message>
    <message>
        <source>Operação não permitida com a consulta fechada (%1).</source>
        <translation>Operación no permitida con la consulta cerrada (%1).</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado.</source>
        <translation>Campo &apos;%1&apos; no encontrado.</translation>
    </message>
    <message>
        <source>Campo de índice %1 não existe.</source>
        <translation>El campo de índice %1 no existe.</translation>
    </message>
    <message>
        <source>A consulta não está em edição.</source>
        <translation>La consulta no está en edición.</translation>
    </message>
    <message>
        <source>Não há registro para editar.</source>
        <translation>No hay registro para editar.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>EstacaoPesagem</name>
    <message>
        <source>Parada</source>
        <translation>Detenida</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>¡Informe el depósito de producción en el registro de líneas de producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>¡Informe la ubicación del depósito en el registro de líneas de producción! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Ubicación de depósito inválida</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1 %) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>¡Límite de peso mínimo muy bajo (%1 %) en los Parámetros de Producción (Pesaje Cuarteo)!<byte value="xd"/>Con valores bajos, abrir nuevos pesajes puede demorar más.</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Informe el tipo de movimiento de entrada del cuarteo en los Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Informe el tipo de movimiento de salida del cuarteo en los Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Configure el diseño de etiqueta de gancho en los Parámetros de Producción! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva</source>
        <translation>¡ATENCIÓN! ¡La tara del producto no puede ser menor que cero! Verifique los embalajes en el registro del producto: individual y colectivo</translation>
    </message>
    <message>
        <source>Gravação cancelada: a peça não foi gravada.</source>
        <translation>Grabación cancelada: la pieza no se grabó.</translation>
    </message>
</context>
<context>
    <name>EstornoPesagem</name>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin permiso para anular etiquetas! Verifique los permisos en Parámetros del Módulo Producción -&gt; pestaña Permisos -&gt; pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Etiqueta generada por Expedición. ¡¡Anúlela desde Expedición!!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Etiqueta generada por Recepción de Producto. ¡¡Anúlela desde Recepción!!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>¡Esta etiqueta está cancelada en el sistema!</translation>
    </message>
    <message>
        <source>Não foi possível estornar! Etiqueta não foi produzida na OP %1, <byte value="xd"/>pertence a OP %2 do dia %3</source>
        <translation>¡No se pudo anular! La etiqueta no se produjo en la OP %1, <byte value="xd"/>pertenece a la OP %2 del día %3</translation>
    </message>
    <message>
        <source>Estorno não realizado: existe outra gravação em andamento nesta conexão. Tente novamente.</source>
        <translation>Anulación no realizada: hay otra grabación en curso en esta conexión. Intente de nuevo.</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de etiqueta inexistente o ya despachada!</translation>
    </message>
</context>
<context>
    <name>EtiquetaCarcaca</name>
    <message>
        <source>Operação não permitida! A Etiqueta Lida &quot;%1&quot; não é uma etiqueta de Rastreabilidade válida!</source>
        <translation>¡Operación no permitida! La etiqueta leída &quot;%1&quot; no es una etiqueta de trazabilidad válida!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O código da Banda da carcaça informada está errado! São aceitos somente os valores: 1 ou 2 ou A ou B</source>
        <translation><byte value="xd"/>¡Operación no permitida! El código de lado de la canal informada es incorrecto. Solo se aceptan los valores: 1, 2, A o B</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de Agulha)!</source>
        <translation><byte value="xd"/>¡Operación no permitida! El tipo de canal informado es incorrecto. ¡Solo se acepta el valor: 2 (Costillar)!</translation>
    </message>
    <message>
        <source><byte value="xd"/>As carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não permitido o quarteio das carcaças dessa câmara!Verifique!</source>
        <translation><byte value="xd"/>¡Las canales de secuencia (%1) no están liberadas en el pesaje de control! No se permite el cuarteo de las canales de esta cámara. ¡Verifique!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o Peso Quente(%2)!</source>
        <translation><byte value="xd"/>¡Atención! La canal no puede cuartearse porque su peso frío (%1) es mayor que el peso caliente (%2)!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência para a mesma!</source>
        <translation><byte value="xd"/>¡Atención! Esta canal no puede cuartearse porque no tiene pesaje de control!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida pertence a data de abate %1<byte value="xd"/>não cadastrada na OP %2 para o produto %3</source>
        <translation>¡Operación no permitida! La etiqueta leída es de la fecha de faena %1,<byte value="xd"/>no registrada en la OP %2 para el producto %3</translation>
    </message>
    <message>
        <source>Operação não permitida! A matéria-prima %1<byte value="xd"/> não está cadastra na OP %2!</source>
        <translation>¡Operación no permitida! La materia prima %1<byte value="xd"/> no está registrada en la OP %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O produto %1 não está cadastrado na <byte value="xd"/>OP %2!</source>
        <translation><byte value="xd"/>¡Operación no permitida! El producto %1 no está registrado en la <byte value="xd"/>OP %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 da carcaça lida</source>
        <translation><byte value="xd"/>¡Atención! El producto %1 no está parametrizado como materia prima de la familia %2 - %3 de la canal leída</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! A espécie da matéria prima não esta cadastrada como espécie de gado permitida nos Parâmetros do Quarteio do Produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! La especie de la materia prima no está registrada como especie de ganado permitida en los Parámetros de Cuarteo del Producto.</translation>
    </message>
    <message>
        <source><byte value="xd"/>O sexo do produto não é o mesmo da espécie de gado da matéria-prima!</source>
        <translation><byte value="xd"/>¡El sexo del producto no es el mismo de la especie de ganado de la materia prima!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida pertence a linha  &quot;%1&quot;,  que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! <byte value="xd"/>La canal leída pertenece a la línea &quot;%1&quot;, que no está permitida para este producto.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida é da espécie &quot;%1&quot; que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! <byte value="xd"/>La canal leída es de la especie &quot;%1&quot;, que no está permitida para este producto.</translation>
    </message>
    <message>
        <source>Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com mais de (%2 ) dias de abate!</source>
        <translation>¡Esta canal fue faenada hace (%1) días! ¡No se permite cuartear canales con más de (%2) días de faena!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo Desclassificação não permitido para este Produto, verifique os Parâmetros do Quarteio.</source>
        <translation>¡Operación no permitida! Etiqueta leída desclasificada con el motivo %1, motivo de desclasificación no permitido para este producto; verifique los Parámetros de Cuarteo.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo: %1. Verifique o Cadastro de Motivo Desclassificação</source>
        <translation>¡Operación no permitida! Etiqueta leída desclasificada con el motivo: %1. Verifique el registro de Motivos de Desclasificación</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de barras no válido!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já foi lida!</source>
        <translation>¡Esta etiqueta ya fue leída!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal de esta etiqueta leída!</translation>
    </message>
</context>
<context>
    <name>EtiquetasEstacao</name>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>¡¡¡Es necesario configurar el diseño de etiqueta de cuarteo en los Parámetros de Producción!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>¡¡¡Es necesario configurar el diseño de etiqueta de gancho!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> ¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Última etiqueta (reimpressão)</source>
        <translation>Última etiqueta (reimpresión)</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error al imprimir la última etiqueta: %1. ¡Intente de nuevo!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin permiso para anular la última etiqueta! Verifique los permisos en Parámetros del Módulo Producción -&gt; pestaña Permisos -&gt; pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATENCIÓN: No se pudo anular la última etiqueta producida.<byte value="xd"/>Superó el límite de %1 segundos parametrizado. Fecha de producción de la etiqueta: %2.</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>¡Etiqueta inexistente!</translation>
    </message>
</context>
<context>
    <name>FuncoesBanco</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Nome de coluna inválido: &quot;%1&quot;.</source>
        <translation>Nombre de columna inválido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de tabela inválido: &quot;%1&quot;.</source>
        <translation>Nombre de tabla inválido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>GravacaoPesagem</name>
    <message>
        <source>Conexão com o banco de dados perdida!</source>
        <translation>¡Se perdió la conexión con la base de datos!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.</source>
        <translation>¡Operación no permitida! Etiqueta de costillar ya consumida: ya se produjo el cuarto trasero de esta canal.</translation>
    </message>
    <message>
        <source>Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada</source>
        <translation>¡Operación no permitida! No es posible producir el cuarto trasero de esta canal porque la etiqueta de costillar ya fue consumida</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>PA</source>
        <translation>Costillar</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Traseiro Capote</source>
        <translation>Trasero capote</translation>
    </message>
    <message>
        <source>A pesagem não foi gravada.</source>
        <translation>El pesaje no fue grabado.</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso</source>
        <translation>Etiqueta: %1. Lado: %2%3. Peso neto: %4, grabada con éxito</translation>
    </message>
</context>
<context>
    <name>ImpressaoEtiqueta</name>
    <message>
        <source>O campo %1 do layout não existe na consulta de dados do layout.</source>
        <translation>El campo %1 del layout no existe en la consulta de datos del layout.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !<byte value="xd"/>%1</source>
        <translation>¡Problemas al enviar datos a la impresora!<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !<byte value="xd"/>%1</source>
        <translation>¡Problemas al cerrar la conexión con la impresora!<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !<byte value="xd"/>%2</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora!<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !<byte value="xd"/>%2</source>
        <translation>¡Problemas al conectar con el puerto %1 de la impresora!<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al transferir los datos a la cola de impresión!<byte value="xd"/><byte value="xd"/>Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>¡Impresora predeterminada no encontrada!<byte value="xd"/>Si no hay impresora predeterminada, instale una o imprima directo al puerto de la impresora eligiendo, por ejemplo, el puerto &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al agregar la impresión a la cola de impresión!<byte value="xd"/><byte value="xd"/>Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al programar la impresión en la cola de impresión!<byte value="xd"/><byte value="xd"/>Código técnico del error =&gt; %1</translation>
    </message>
</context>
<context>
    <name>LeituraEtiquetaCarcaca</name>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Ponta de Agulha</source>
        <translation>Costillar</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>LigacaoBalanca</name>
    <message>
        <source>A comunicação com a balança foi perdida (%1).
O sistema tentará reconectar automaticamente; enquanto isso nenhum peso é considerado estável.</source>
        <translation>Se perdió la comunicación con la balanza (%1).
El sistema intentará reconectarse automáticamente; mientras tanto ningún peso se considera estable.</translation>
    </message>
</context>
<context>
    <name>LigacaoDispositivo</name>
    <message>
        <source>Ligada</source>
        <translation>Conectada</translation>
    </message>
    <message>
        <source>Sem dados</source>
        <translation>Sin datos</translation>
    </message>
    <message>
        <source>Reconectando…</source>
        <translation>Reconectando…</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Detenida</translation>
    </message>
    <message>
        <source>nenhum dado recebido há %1 s</source>
        <translation>ningún dato recibido hace %1 s</translation>
    </message>
</context>
<context>
    <name>LigacaoLeitor</name>
    <message>
        <source>A comunicação com o leitor de etiquetas foi perdida (%1).
O sistema tentará reconectar automaticamente.</source>
        <translation>Se perdió la comunicación con el lector de etiquetas (%1).
El sistema intentará reconectarse automáticamente.</translation>
    </message>
</context>
<context>
    <name>MessageService</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>PainelUltimaEtiqueta</name>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Última etiqueta enviada  &lt;F12&gt;</source>
        <translation>Última etiqueta enviada  &lt;F12&gt;</translation>
    </message>
    <message>
        <source>Fecha a prévia da etiqueta (F12 abre de novo)</source>
        <translation>Cierra la vista previa de la etiqueta (F12 la abre de nuevo)</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta enviada desde que a estação abriu.</source>
        <translation>Ninguna etiqueta enviada desde que se abrió la estación.</translation>
    </message>
    <message>
        <source>%1: aguardando a impressora %2 (outra etiqueta está sendo impressa)...</source>
        <translation>%1: esperando la impresora %2 (se está imprimiendo otra etiqueta)...</translation>
    </message>
    <message>
        <source>%1: enviando para %2...</source>
        <translation>%1: enviando a %2...</translation>
    </message>
    <message>
        <source>%1 enviada para %2 às %3.</source>
        <translation>%1 enviada a %2 a las %3.</translation>
    </message>
    <message>
        <source>%1 NÃO impressa: falha na porta %2 às %3.
%4</source>
        <translation>%1 NO impresa: falla en el puerto %2 a las %3.
%4</translation>
    </message>
    <message>
        <source>O documento enviado não tem etiqueta ZPL para mostrar.</source>
        <translation>El documento enviado no tiene etiqueta ZPL para mostrar.</translation>
    </message>
    <message>
        <source>%1 etiquetas no documento; a última é mostrada.</source>
        <translation>%1 etiquetas en el documento; se muestra la última.</translation>
    </message>
    <message>
        <source>A prévia pode diferir da impressão: %1%2</source>
        <translation>La vista previa puede diferir de la impresión: %1%2</translation>
    </message>
</context>
<context>
    <name>PortaImpressora</name>
    <message>
        <source>Nenhuma porta de impressora informada: escolha a porta em &quot;Impressora&quot;.</source>
        <translation>No se informó el puerto de la impresora: elija el puerto en &quot;Impresora&quot;.</translation>
    </message>
    <message>
        <source>A impressão na impressora %1 foi interrompida.</source>
        <translation>Se interrumpió la impresión en la impresora %1.</translation>
    </message>
    <message>
        <source>Não foi possível abrir %1 para escrita: %2</source>
        <translation>No fue posible abrir %1 para escritura: %2</translation>
    </message>
    <message>
        <source>A impressora %1 não respondeu em %2 segundos.</source>
        <translation>La impresora %1 no respondió en %2 segundos.</translation>
    </message>
    <message>
        <source>Não foi possível escrever em %1: %2</source>
        <translation>No fue posible escribir en %1: %2</translation>
    </message>
    <message>
        <source>A impressora %1 parou de receber o documento: nada foi aceito em %2 segundos.</source>
        <translation>La impresora %1 dejó de recibir el documento: no aceptó nada en %2 segundos.</translation>
    </message>
    <message>
        <source>Porta de impressora inválida: %1 (use tcp://endereço:porta).</source>
        <translation>Puerto de impresora inválido: %1 (use tcp://dirección:puerto).</translation>
    </message>
    <message>
        <source>A impressora %1 recusou a conexão (está ligada e na porta certa?).</source>
        <translation>La impresora %1 rechazó la conexión (¿está encendida y en el puerto correcto?).</translation>
    </message>
    <message>
        <source>A impressora %1 não foi encontrada na rede.</source>
        <translation>La impresora %1 no se encontró en la red.</translation>
    </message>
    <message>
        <source>Não foi possível conectar à impressora %1: %2</source>
        <translation>No fue posible conectarse a la impresora %1: %2</translation>
    </message>
    <message>
        <source>A impressora %1 parou de receber o documento: %2</source>
        <translation>La impresora %1 dejó de recibir el documento: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora do spooler atende por &quot;%1&quot;: %2</source>
        <translation>Ninguna impresora del spooler responde al nombre &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O spooler recusou o documento para a impressora %1 (%2): %3</source>
        <translation>El spooler rechazó el documento para la impresora %1 (%2): %3</translation>
    </message>
    <message>
        <source>criação</source>
        <translation>creación</translation>
    </message>
    <message>
        <source>início</source>
        <translation>inicio</translation>
    </message>
    <message>
        <source>envio</source>
        <translation>envío</translation>
    </message>
    <message>
        <source>fim</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>Esta estação não tem spooler de impressão (biblioteca montada sem CUPS).</source>
        <translation>Esta estación no tiene spooler de impresión (biblioteca compilada sin CUPS).</translation>
    </message>
    <message>
        <source>Nenhuma impressora do sistema está disponível para imprimir texto.</source>
        <translation>No hay ninguna impresora del sistema disponible para imprimir texto.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir na impressora %1.</source>
        <translation>No fue posible imprimir en la impresora %1.</translation>
    </message>
</context>
<context>
    <name>PortaSerial</name>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>El puerto %1 está siendo usado por otro programa.</translation>
    </message>
    <message>
        <source>o dispositivo %1 foi desconectado</source>
        <translation>el dispositivo %1 fue desconectado</translation>
    </message>
</context>
<context>
    <name>RenderizadorZpl</name>
    <message>
        <source>tamanho inválido</source>
        <translation>tamaño no válido</translation>
    </message>
    <message>
        <source>grande demais</source>
        <translation>demasiado grande</translation>
    </message>
    <message>
        <source>menos de uma linha</source>
        <translation>menos de una línea</translation>
    </message>
    <message>
        <source>base64 inválido</source>
        <translation>base64 no válido</translation>
    </message>
    <message>
        <source>dados Z64 inválidos</source>
        <translation>datos Z64 no válidos</translation>
    </message>
    <message>
        <source>sem memória</source>
        <translation>sin memoria</translation>
    </message>
    <message>
        <source>^BX: os dados não cabem em %1 × %2, desenhado no tamanho que os comporta</source>
        <translation>^BX: los datos no caben en %1 × %2, dibujado en el tamaño que los admite</translation>
    </message>
    <message>
        <source>^%1: código não desenhado (%2)</source>
        <translation>^%1: código no dibujado (%2)</translation>
    </message>
    <message>
        <source>^%1: código de barras não suportado, campo ignorado</source>
        <translation>^%1: código de barras no admitido, campo ignorado</translation>
    </message>
    <message>
        <source>gráfico %1 não guardado (%2)</source>
        <translation>gráfico %1 no guardado (%2)</translation>
    </message>
    <message>
        <source>campo em coordenada negativa (%1, %2): desenhado cortado na borda da etiqueta</source>
        <translation>campo en coordenada negativa (%1, %2): dibujado cortado en el borde de la etiqueta</translation>
    </message>
    <message>
        <source>gráfico não desenhado (%1)</source>
        <translation>gráfico no dibujado (%1)</translation>
    </message>
    <message>
        <source>gráfico %1 não está na memória</source>
        <translation>el gráfico %1 no está en la memoria</translation>
    </message>
    <message>
        <source>só gráficos GRF em hexadecimal são guardados</source>
        <translation>solo se guardan gráficos GRF en hexadecimal</translation>
    </message>
    <message>
        <source>comando desconhecido, ignorado</source>
        <translation>comando desconocido, ignorado</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.
¡Comuníquese con el soporte técnico!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2
%3</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DialogoEtiqueta</name>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;Aceptar</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la etiqueta</translation>
    </message>
</context>
<context>
    <name>TF_DialogoEtiquetaComEntrada</name>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figurar</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Impressão Etiquetas GRF</source>
        <translation>Impresión de etiquetas GRF</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía los .GRF a la impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de la impresora</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción paquete</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Diseños utilizados</translation>
    </message>
    <message>
        <source>%v de %m</source>
        <translation>%v de %m</translation>
    </message>
    <message>
        <source>Deseja enviar os arquivos selecionados para a impressora ?</source>
        <translation>¿Desea enviar los archivos seleccionados a la impresora?</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>Enviando %1 do pacote %2 para %3</source>
        <translation>Enviando %1 del paquete %2 a %3</translation>
    </message>
    <message>
        <source>Não foi possível enviar o arquivo &quot;%1&quot; do pacote &quot;%2&quot; para a porta %3.
%4</source>
        <translation>No fue posible enviar el archivo &quot;%1&quot; del paquete &quot;%2&quot; al puerto %3.
%4</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; do pacote &quot;%2&quot; foi enviado para a porta %3, mas o registro do envio falhou.
%4</source>
        <translation>El archivo &quot;%1&quot; del paquete &quot;%2&quot; se envió al puerto %3, pero falló el registro del envío.
%4</translation>
    </message>
    <message>
        <source>Registros Enviados com Sucesso!</source>
        <translation>¡Registros enviados con éxito!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Aceptar &lt;F5&gt;</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheira</name>
    <message>
        <source>Pesagem Gancheira</source>
        <translation>Pesaje en Gancho</translation>
    </message>
    <message>
        <source>&amp;Pesagem</source>
        <translation>&amp;Pesaje</translation>
    </message>
    <message>
        <source>Abre a tela de pesagem</source>
        <translation>Abre la pantalla de pesaje</translation>
    </message>
    <message>
        <source>&amp;Montar Gancheira</source>
        <translation>&amp;Armar Gancho</translation>
    </message>
    <message>
        <source>Montagem de  Pallet Gancheira</source>
        <translation>Armado de pallet de gancho</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Cargar GRF</translation>
    </message>
    <message>
        <source>Linha:</source>
        <translation>Línea:</translation>
    </message>
    <message>
        <source>Data Movimento:</source>
        <translation>Fecha de movimiento:</translation>
    </message>
    <message>
        <source>OP</source>
        <translation>OP</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Qtde. Peças</source>
        <translation>Cant. piezas</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Operação não permitida para Versão de Controle de Estoque diferente de 2!</source>
        <translation>¡Operación no permitida para una versión de control de stock distinta de 2!</translation>
    </message>
    <message>
        <source>Terminal: %1</source>
        <translation>Terminal: %1</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!</source>
        <translation>Terminal: %1. ¡Es necesario parametrizar la balanza / lector para esta estación!</translation>
    </message>
    <message>
        <source>O usuário %1 não tem linha de produção liberada para pesagem!</source>
        <translation>¡El usuario %1 no tiene línea de producción habilitada para pesaje!</translation>
    </message>
    <message>
        <source>A tela de %1 ainda não está disponível nesta versão.</source>
        <translation>La pantalla de %1 todavía no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Não é possível iniciar pesagem! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>¡Informe una fecha de movimiento!</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>%1</source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção %1 ativa  para a linha %2 !</source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>¡No existe orden de producción de %1 activa para la línea %2!</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Playa de faena</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Desposte</translation>
    </message>
    <message>
        <source>pesagem</source>
        <translation>pesaje</translation>
    </message>
    <message>
        <source>Não é possível Montar Gancheira! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>¡No es posible armar el gancho! <byte value="xd"/>¡Informe una fecha de movimiento!</translation>
    </message>
    <message>
        <source>montagem de pallet gancheira</source>
        <translation>armado de pallet de gancho</translation>
    </message>
    <message>
        <source>carga de GRF</source>
        <translation>carga de GRF</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalhe</name>
    <message>
        <source>Detalhes da Pesagem Gancheira</source>
        <translation>Detalle del Pesaje en Gancho</translation>
    </message>
    <message>
        <source>Etiqueta Carcaça &lt;F2&gt;</source>
        <translation>Etiqueta Canal &lt;F2&gt;</translation>
    </message>
    <message>
        <source>&lt;F7&gt;&amp;Manual ID</source>
        <translation>&lt;F7&gt;ID &amp;Manual</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Media res:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha faena:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Seq. Abate:</source>
        <translation>Sec. faena:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>Ordem Produção:</source>
        <translation>Orden Producción:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>U&amp;bicación &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Producto &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Código de Produto inválido: %1</source>
        <translation>Código de producto inválido: %1</translation>
    </message>
    <message>
        <source>O Produto da gancheira não pode ser alterado! Para outro Produto inicie uma nova pesagem &lt;F6&gt;.</source>
        <translation>¡El producto del gancho no se puede cambiar! Para otro producto inicie un nuevo pesaje &lt;F6&gt;.</translation>
    </message>
    <message>
        <source>É Necessário Informar a Etiqueta!</source>
        <translation>¡Es necesario informar la etiqueta!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>¡Producto no encontrado!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>¡Producto sin peso bruto en el registro!<byte value="xd"/>Ingrese al registro de productos e informe el peso bruto</translation>
    </message>
    <message>
        <source>Não foi possível obter o número da nova gancheira.</source>
        <translation>No se pudo obtener el número del nuevo gancho.</translation>
    </message>
    <message>
        <source>Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?</source>
        <translation>Hay peso en la balanza. ¿Desea continuar con el último pallet pesado?</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Esperando pesaje del producto...</translation>
    </message>
    <message>
        <source>Atenção! Informe o Endereçamento</source>
        <translation>¡Atención! Informe la ubicación</translation>
    </message>
    <message>
        <source>É Necessário Iniciar uma Nova Gancheira!</source>
        <translation>¡Es necesario iniciar un nuevo gancho!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>¡Es necesario informar el código de barras!</translation>
    </message>
    <message>
        <source>A Tara foi alterada durante a confirmação! Leia a etiqueta e confirme novamente.</source>
        <translation>¡La tara cambió durante la confirmación! Lea la etiqueta y confirme de nuevo.</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>¡Producto sin permiso en los Parámetros de Cuarteo para producir en la operación!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>¡¡Producto no encontrado!!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras da Carcaça!</source>
        <translation>¡Es necesario informar el código de barras de la canal!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheCorteMenor</name>
    <message>
        <source>Detalhes da Pesagem Gancheira Corte Menor</source>
        <translation>Detalle del Pesaje en Gancho Corte Menor</translation>
    </message>
    <message>
        <source>  &lt;F5&gt; - &amp;Confirma</source>
        <translation>  &lt;F5&gt; - &amp;Confirmar</translation>
    </message>
    <message>
        <source>F3-Consulta</source>
        <translation>F3-Buscar</translation>
    </message>
    <message>
        <source>Ordem Produção &lt;F2&gt;:</source>
        <translation>Orden Producción &lt;F2&gt;:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>U&amp;bicación &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Producto &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Não foi possível obter o número do novo pallet.</source>
        <translation>No se pudo obtener el número del nuevo pallet.</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Esperando pesaje del producto...</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>¡Producto no encontrado!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>¡Producto sin peso bruto en el registro!<byte value="xd"/>Ingrese al registro de productos e informe el peso bruto</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando pesaje</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>¡¡Producto no encontrado!!</translation>
    </message>
    <message>
        <source>A Tara foi alterada durante a confirmação! Confirme novamente a pesagem.</source>
        <translation>¡La tara cambió durante la confirmación! Confirme de nuevo el pesaje.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Anulación de pesaje</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>¿Confirma la anulación del último pesaje?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>¿Confirma la anulación de la etiqueta informada?</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>¡Anulación de etiqueta realizada con éxito!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiqueta</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el número de etiqueta....</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras no válido!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente !</source>
        <translation>¡Número de etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de etiqueta inexistente o ya despachada!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>¡Motivo de impresión de duplicado no encontrado!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não informado!</source>
        <translation>¡Motivo de impresión de duplicado no informado!</translation>
    </message>
    <message>
        <source>Erro ao imprimir Segunda Via da Etiqueta!</source>
        <translation>¡Error al imprimir el duplicado de la etiqueta!</translation>
    </message>
    <message>
        <source>Operação não Permitida! <byte value="xd"/>Essa etiqueta não foi gerada neste quarteio!</source>
        <translation>¡Operación no permitida! <byte value="xd"/>¡Esta etiqueta no se generó en este cuarteo!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiquetaPallet</name>
    <message>
        <source>Etiqueta Pallet</source>
        <translation>Etiqueta de pallet</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Cant. etiqueta</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>¡Número de etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Número de pallet inválido.</source>
        <translation>Número de pallet no válido.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! </source>
        <translation>Error al imprimir la etiqueta de pallet, ¡verifique el diseño! </translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de impresora</translation>
    </message>
    <message>
        <source>tcp://endereço:porta</source>
        <translation>tcp://dirección:puerto</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Impresora de red: tcp://dirección:puerto (ej.: tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>Não foi possível guardar a porta da impressora em %1.</source>
        <translation>No se pudo guardar el puerto de la impresora en %1.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraMontagemPallet</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Número cámara</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>F4-Consulta</source>
        <translation>F4-Consulta</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta %1 já está montada!</source>
        <translation>¡Operación no permitida! ¡La etiqueta %1 ya está armada!</translation>
    </message>
    <message>
        <source>O registro está em uso por outra estação de trabalho. Tente novamente.</source>
        <translation>El registro está siendo usado por otra estación de trabajo. Intente nuevamente.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Problemas na inserção da Etiqueta.<byte value="xd"/>Processo Cancelado!</source>
        <translation>%1<byte value="xd"/>Problemas al insertar la etiqueta.<byte value="xd"/>¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Montagem Pallet Gancheira</source>
        <translation>Armado de pallet de gancho</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirmar</translation>
    </message>
    <message>
        <source>Confirma a montagem do pallet</source>
        <translation>Confirma el armado del pallet</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta serial do leitor</source>
        <translation>Configurar el puerto serie del lector</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>CódBarras &amp;Manual</translation>
    </message>
    <message>
        <source>Digitar um código de barras</source>
        <translation>Digitar un código de barras</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: %1</source>
        <translation>No fue posible iniciar el lector en el puerto: %1</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Código de barras - Manual</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>CódBarras manual - Código de barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de barras:</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!
A 1° posição deve ser &quot;P&quot; e foi lido &quot;%1&quot;</source>
        <translation>¡Etiqueta fuera del estándar de pallet!
La 1ª posición debe ser &quot;P&quot; y se leyó &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!
O N° do Pallet lido &quot;%1&quot; deve ser numérico!</source>
        <translation>¡Etiqueta fuera del estándar de pallet!
¡El N° de pallet leído &quot;%1&quot; debe ser numérico!</translation>
    </message>
    <message>
        <source>Pallet &quot;%1&quot; não encontrado!</source>
        <translation>¡Pallet &quot;%1&quot; no encontrado!</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras no válido!</translation>
    </message>
    <message>
        <source>A etiqueta lida não é uma Etiqueta Garrão!</source>
        <translation>¡La etiqueta leída no es una etiqueta de garrón!</translation>
    </message>
    <message>
        <source>É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!</source>
        <translation>¡Primero es necesario indicar qué etiqueta de pallet se está armando!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>¡Etiqueta no encontrada!</translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet &quot;%1&quot; que já esta montado!</source>
        <translation>¡Esta etiqueta pertenece al pallet &quot;%1&quot;, que ya está armado!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!</source>
        <translation>¡Esta etiqueta ya pertenece al pallet %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>¡Esta etiqueta figura como despachada en el sistema!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>¡Esta etiqueta está cancelada en el sistema!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida neste Pallet!</source>
        <translation>¡Etiqueta ya leída en este pallet!</translation>
    </message>
    <message>
        <source>Câmara Inexistente</source>
        <translation>Cámara inexistente</translation>
    </message>
    <message>
        <source>Necessário informar a Câmara!</source>
        <translation>¡Es necesario informar la cámara!</translation>
    </message>
    <message>
        <source>Necessário informar o Endereço!</source>
        <translation>¡Es necesario informar la ubicación!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>¡Ubicación no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>O Endereço informado pertence a outra empresa!</source>
        <translation>¡La ubicación informada pertenece a otra empresa!</translation>
    </message>
    <message>
        <source>Endereço informado já alocado!</source>
        <translation>¡La ubicación informada ya está ocupada!</translation>
    </message>
    <message>
        <source>Deseja realmente Confirmar o processo?</source>
        <translation>¿Desea realmente confirmar el proceso?</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>¡Pallet no informado!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Operação cancelada!</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>¡Operación cancelada!</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Información ::.</translation>
    </message>
    <message>
        <source>Processo de Entrada Concluído!</source>
        <translation>¡Proceso de entrada concluido!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraSegundaViaGarrao</name>
    <message>
        <source>2ª via da etiqueta de garrão</source>
        <translation>Duplicado de etiqueta de garrón</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se encontraron datos para la fecha de faena y la secuencia informadas. Por favor, verifique.</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Información::..</translation>
    </message>
    <message>
        <source>Impressão 2ª Via Etiqueta Garrão</source>
        <translation>Impresión duplicado etiqueta garrón</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Impresora de red: tcp://dirección:puerto (ej.: tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha faena</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Peça:</source>
        <translation>Pieza:</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Costillar</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Lado:</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la fecha de faena. Por favor, verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la secuencia de faena. Por favor, verifique.</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>¡Es necesario marcar una de las piezas para imprimir!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>¡Es necesario marcar uno de los lados para imprimir!</translation>
    </message>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>¡Es necesario informar el diseño y la cantidad de etiquetas a imprimir en el programa &quot;Parámetros Compra de Ganado&quot;!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Não foi possível ler o arquivo da porta de impressão %1: %2</source>
        <translation>No fue posible leer el archivo del puerto de impresión %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo da porta de impressão %1: %2</source>
        <translation>No fue posible grabar el archivo del puerto de impresión %1: %2</translation>
    </message>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto de impresión</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el puerto de impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>tcp://endereço:porta</source>
        <translation>tcp://dirección:puerto</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Impresora de red: tcp://dirección:puerto (ej.: tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Lista de inconsistencias contables</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>No fue posible imprimir el informe en la impresora %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório em %1.</source>
        <translation>No fue posible guardar el informe en %1.</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <extracomment>the text before &quot;,0&quot; is shown before the count; keep &quot;,0&quot; (the count with thousands separators)</extracomment>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 al %2</translation>
    </message>
    <message>
        <source>Não há impressora instalada. O relatório foi gravado em %1</source>
        <translation>No hay impresora instalada. El informe se guardó en %1</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Usuario y contraseña no coinciden!</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Ingrese el usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>2ª via da etiqueta de estoque</source>
        <translation>Duplicado de la etiqueta de stock</translation>
    </message>
    <message>
        <source>Etiqueta de pallet</source>
        <translation>Etiqueta de pallet</translation>
    </message>
    <message>
        <source>Etiqueta de estoque</source>
        <translation>Etiqueta de stock</translation>
    </message>
    <message>
        <source>Esta estação só imprime etiquetas: gravação de lote, conferência de produção, prateleira, lotes de abate e etiquetas internas não são feitas aqui. Etiqueta não gerada.</source>
        <translation>Esta estación solo imprime etiquetas: grabación de lote, control de producción, estantería, lotes de faena y etiquetas internas no se hacen aquí. Etiqueta no generada.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Etiquetas : 1 de %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Etiquetas impresas: %1 de %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la etiqueta de pallet!</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique que exista el layout informado (%1)!</translation>
    </message>
    <message>
        <source>Não foi possível escolher um nome livre para o arquivo de impressão da etiqueta %1.</source>
        <translation>No fue posible elegir un nombre libre para el archivo de impresión de la etiqueta %1.</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El layout informado (%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: %2Total parametros: %3</source>
        <translation>Etiqueta no impresa, haga el pesaje de nuevo. Layout (%1)! Parámetros: %2Total de parámetros: %3</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão %1: %2</source>
        <translation>No fue posible crear el archivo de impresión %1: %2</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error al imprimir la etiqueta. ¡Verifique el layout de impresión!<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
</context>
<context>
    <name>TelaEstacao</name>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Ce&amp;rrar Pesaje</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la lectura de pesos de la balanza</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-An&amp;ular</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Anula el último pesaje</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-&amp;Etiqueta Pallet</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Imprimir la etiqueta del pallet</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-&amp;Última Etiqueta</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Imprimir la última etiqueta</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-Dupl.Etiq.&amp;Garrón</translation>
    </message>
    <message>
        <source>F2ª Via Etiq. Garrão</source>
        <translation>Duplicado de etiqueta de garrón</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-&amp;Dupl.Etiq.Stock</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>Duplicado de etiqueta de stock</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Configurar el puerto de la impresora</translation>
    </message>
    <message>
        <source>F3-Consulta</source>
        <translation>F3-Buscar</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Trazabilidad piezas</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Total piezas</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Producidas</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Producidas grupo</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje automático</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara gancho</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Peso pieza</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirmar</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - Iniciar &amp;Nuevo Pesaje</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Fecha impresión</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Mensaje de lectura</translation>
    </message>
    <message>
        <source>Balança: %1</source>
        <translation>Balanza: %1</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje desactivado</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta da impressora (%1) no arquivo %2.</source>
        <translation>No se pudo guardar el puerto de la impresora (%1) en el archivo %2.</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Modo anulación, retire la pieza de la balanza....</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error en la rutina general de pesaje. Error:%1</translation>
    </message>
    <message>
        <source>Peso não confirmado pela Balança! Aguarde o peso estabilizar e confirme novamente.</source>
        <translation>¡Peso no confirmado por la balanza! Espere a que se estabilice y confirme de nuevo.</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>¡La tara (%1) no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>¡No es posible pesar: la Orden de Producción %1 no está activa!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>¡No hay Orden de Producción de playa de faena activa!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>¡Configure el código de planta en el registro de líneas de producción!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>¡¡Ubicación de depósito inválida!!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>¡Peso en cero (0)!<byte value="xd"/>¡¡Peso inválido!!</translation>
    </message>
    <message>
        <source>Gravando a peça: aguardando o banco de dados... &lt;F1&gt; cancela a gravação e encerra a pesagem.</source>
        <translation>Grabando la pieza: esperando la base de datos... &lt;F1&gt; cancela y cierra el pesaje.</translation>
    </message>
    <message>
        <source>A pesagem foi gravada, mas a etiqueta não foi impressa: %1</source>
        <translation>El pesaje se grabó, pero la etiqueta no se imprimió: %1</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el tipo de movimiento de entrada del cuarteo en los Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el tipo de movimiento de salida del cuarteo en los Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Es necesario configurar el diseño de etiqueta del cuarteo en los Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>¡¡Es necesario informar la ubicación del depósito!!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir duplicados de etiqueta! ¡Verifique los permisos en el registro de empleados!</translation>
    </message>
    <message>
        <source>A prévia da etiqueta está desligada nesta estação (configuração station/label_preview).</source>
        <translation>Vista previa de etiqueta apagada en esta estación (config. station/label_preview).</translation>
    </message>
</context>
<context>
    <name>U_Datamodule_Library</name>
    <message>
        <source>A aplicação hospedeira precisa criar a QApplication antes de DBSync.</source>
        <translation>La aplicación anfitriona debe crear la QApplication antes de DBSync.</translation>
    </message>
    <message>
        <source>DBSync recebeu uma conexão nula.</source>
        <translation>DBSync recibió una conexión nula.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy distinta de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>U_EtiquetaZPL</name>
    <message>
        <source>Índice de parâmetro de etiqueta fora da lista (%1).</source>
        <translation>Índice de parámetro de etiqueta fuera de la lista (%1).</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del layout de etiqueta (%2) no previsto en la rutina de impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención: problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 dpi del layout de etiqueta (%2) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de etiqueta (%1) no encontrado. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del layout de etiqueta (%1) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Resolução de impressora inválida (%1) para o Layout Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi) nos parâmetros da balança desta estação.</source>
        <translation>Resolución de impresora inválida (%1) para el layout de etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) o 3 (600 dpi) en los parámetros de la balanza de esta estación.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !
%2</source>
        <translation>¡Problemas al conectar con el puerto %1 de la impresora!
%2</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al conectar con el puerto %1 de la impresora!</translation>
    </message>
</context>
</TS>
