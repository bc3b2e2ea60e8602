<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>BackgroundSession</name>
    <message>
        <source>O programa foi encerrado antes do fim da gravação: confira a última pesagem.</source>
        <translation>The program closed before saving finished: check the last weighing.</translation>
    </message>
</context>
<context>
    <name>CaixaEntrada</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ClienteTcp</name>
    <message>
        <source>O endereço da balança não foi informado.</source>
        <translation>The scale&apos;s address is not set.</translation>
    </message>
    <message>
        <source>A porta TCP %1 é inválida.</source>
        <translation>TCP port %1 is not valid.</translation>
    </message>
    <message>
        <source>%1 recusou a conexão</source>
        <translation>%1 refused the connection</translation>
    </message>
    <message>
        <source>%1 encerrou a conexão</source>
        <translation>%1 closed the connection</translation>
    </message>
    <message>
        <source>o endereço %1 não foi encontrado</source>
        <translation>address %1 was not found</translation>
    </message>
    <message>
        <source>%1 não respondeu a tempo</source>
        <translation>%1 did not answer in time</translation>
    </message>
    <message>
        <source>falha na rede ao falar com %1</source>
        <translation>network failure talking to %1</translation>
    </message>
    <message>
        <source>a conexão com %1 foi encerrada</source>
        <translation>the connection to %1 was closed</translation>
    </message>
    <message>
        <source>falha na conexão com %1</source>
        <translation>connection to %1 failed</translation>
    </message>
</context>
<context>
    <name>ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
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
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoCorteMenor</name>
    <message>
        <source>ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor verifique.</source>
        <translation>ATTENTION! Production order %1 is not active in production control. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor verifique.</source>
        <translation>ATTENTION! No production order found for production line %1. Please check.</translation>
    </message>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>Traceability is on for this PO!<byte value="xd"/><byte value="xd"/>The piece count entered (%1) exceeds the remaining possible (%2) for the raw material that entered production!</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production order</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Data Programação</source>
        <translation>Scheduled date</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Peso Inválido!!<byte value="xd"/>O peso deve estar entre %1 Kg e %2 Kg.</source>
        <translation>Invalid weight!!<byte value="xd"/>Weight must be between %1 kg and %2 kg.</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não localizado ou não disponível!</source>
        <translation>Not allowed! Location not found or not available!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Único e já existe um Pallet endereçado!</source>
        <translation>Not allowed! Location &quot;%1&quot; is a single one and already holds a pallet!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço já alocado!</source>
        <translation>Not allowed! Location already taken!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Coletivo com Capacidade para %2 Pallets, e já existem %3 Pallets endereçadas!</source>
        <translation>Not allowed! Location &quot;%1&quot; is a shared one with room for %2 pallets, and already holds %3 pallets!</translation>
    </message>
    <message>
        <source>Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>This location already holds %1 pallets of product %2 - %3, and products may not be mixed! Please check!</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>hindquarter</translation>
    </message>
    <message>
        <source>PA</source>
        <extracomment>the &quot;ponta de agulha&quot; (plate) piece</extracomment>
        <translation>plate</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>forequarter</translation>
    </message>
    <message>
        <source>Produto não pertence a família da peça!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>The product is not of the piece&apos;s family! Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do %1!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>The product is not of the %1 family! Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>O Sexo do produto informado não confere com o sexo da carcaça!</source>
        <translation>The product&apos;s sex does not match the carcass&apos;s sex!</translation>
    </message>
</context>
<context>
    <name>DataAccess</name>
    <message>
        <source>Erro de banco de dados.</source>
        <translation>Database error.</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; já existe.</source>
        <translation>Connection &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>Conexão &quot;%1&quot; não existe.</source>
        <translation>Connection &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; pertence a outra linha de execução.</source>
        <translation>Connection &quot;%1&quot; belongs to another thread.</translation>
    </message>
    <message>
        <source>Os parâmetros da conexão não podem mudar com a conexão ativa.</source>
        <translation>The connection parameters cannot change while the connection is active.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados: %1</source>
        <translation>Could not connect to the database: %1</translation>
    </message>
    <message>
        <source>Valor inválido para o parâmetro %1: %2</source>
        <translation>Invalid value for parameter %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor numérico válido.</source>
        <translation>&quot;%1&quot; is not a valid number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor inteiro válido.</source>
        <translation>&quot;%1&quot; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado.</source>
        <translation>Parameter &apos;%1&apos; not found.</translation>
    </message>
    <message>
        <source>Comando SQL vazio.</source>
        <translation>Empty SQL statement.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; sem valor.</source>
        <translation>Parameter &apos;%1&apos; has no value.</translation>
    </message>
    <message>
        <source>A conexão &quot;%1&quot; não está aberta.</source>
        <translation>Connection &quot;%1&quot; is not open.</translation>
    </message>
    <message>
        <source>Operação não permitida com a consulta fechada (%1).</source>
        <translation>Operation not allowed on a closed query (%1).</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado.</source>
        <translation>Field &apos;%1&apos; not found.</translation>
    </message>
    <message>
        <source>Campo de índice %1 não existe.</source>
        <translation>There is no field at index %1.</translation>
    </message>
    <message>
        <source>A consulta não está em edição.</source>
        <translation>The query is not being edited.</translation>
    </message>
    <message>
        <source>Não há registro para editar.</source>
        <translation>There is no record to edit.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>EstacaoPesagem</name>
    <message>
        <source>Parada</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>Set the production warehouse in the production line setup! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>Set the warehouse location in the production line setup! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Invalid warehouse location</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1 %) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>Minimum weight limit too low (%1 %) in the Production Parameters (Quartering Weighing)!<byte value="xd"/>With low values, opening new weighings may take longer.</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>Set the quartering inbound movement type in the Production Parameters! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>Set the quartering outbound movement type in the Production Parameters! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>Set the hook label layout in the Production Parameters! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva</source>
        <translation>ATTENTION! The product tare cannot be below zero! Check the packaging in the product register: inner and outer pack</translation>
    </message>
    <message>
        <source>Gravação cancelada: a peça não foi gravada.</source>
        <translation>Recording cancelled: the piece was not recorded.</translation>
    </message>
</context>
<context>
    <name>EstornoPesagem</name>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User not allowed to reverse labels! Check the permissions in Production Module Parameters -&gt; Permissions tab -&gt; Production Reversal tab.</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Label created by Shipping. Reverse it from Shipping!!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Label created by Product Receiving. Reverse it from Receiving!!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>This label is cancelled in the system!</translation>
    </message>
    <message>
        <source>Não foi possível estornar! Etiqueta não foi produzida na OP %1, <byte value="xd"/>pertence a OP %2 do dia %3</source>
        <translation>Could not reverse! The label was not produced on PO %1, <byte value="xd"/>it belongs to PO %2 of %3</translation>
    </message>
    <message>
        <source>Estorno não realizado: existe outra gravação em andamento nesta conexão. Tente novamente.</source>
        <translation>Reversal not done: another recording is under way on this connection. Try again.</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label number not found or already shipped!</translation>
    </message>
</context>
<context>
    <name>EtiquetaCarcaca</name>
    <message>
        <source>Operação não permitida! A Etiqueta Lida &quot;%1&quot; não é uma etiqueta de Rastreabilidade válida!</source>
        <translation>Not allowed! The label read &quot;%1&quot; is not a valid traceability label!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O código da Banda da carcaça informada está errado! São aceitos somente os valores: 1 ou 2 ou A ou B</source>
        <translation><byte value="xd"/>Not allowed! The side code of the carcass entered is wrong! Only these values are accepted: 1, 2, A or B</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de Agulha)!</source>
        <translation><byte value="xd"/>Not allowed! The carcass type entered is wrong! Only this value is accepted: 2 (Plate/flank)!</translation>
    </message>
    <message>
        <source><byte value="xd"/>As carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não permitido o quarteio das carcaças dessa câmara!Verifique!</source>
        <translation><byte value="xd"/>Carcasses of sequence (%1) are not released at check weighing! Carcasses of this chiller may not be quartered. Check!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o Peso Quente(%2)!</source>
        <translation><byte value="xd"/>Attention! The carcass cannot be quartered: its cold weight (%1) is above its hot weight (%2)!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência para a mesma!</source>
        <translation><byte value="xd"/>Attention! This carcass cannot be quartered: it has no check weighing!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida pertence a data de abate %1<byte value="xd"/>não cadastrada na OP %2 para o produto %3</source>
        <translation>Not allowed! The label read belongs to kill date %1,<byte value="xd"/>not registered on PO %2 for product %3</translation>
    </message>
    <message>
        <source>Operação não permitida! A matéria-prima %1<byte value="xd"/> não está cadastra na OP %2!</source>
        <translation>Not allowed! Raw material %1<byte value="xd"/> is not registered on PO %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O produto %1 não está cadastrado na <byte value="xd"/>OP %2!</source>
        <translation><byte value="xd"/>Not allowed! Product %1 is not registered on <byte value="xd"/>PO %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 da carcaça lida</source>
        <translation><byte value="xd"/>Attention! Product %1 is not set up as raw material of family %2 - %3 of the carcass read</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! A espécie da matéria prima não esta cadastrada como espécie de gado permitida nos Parâmetros do Quarteio do Produto.</source>
        <translation><byte value="xd"/>Not allowed! The raw material&apos;s species is not a livestock species allowed in the product&apos;s Quartering Parameters.</translation>
    </message>
    <message>
        <source><byte value="xd"/>O sexo do produto não é o mesmo da espécie de gado da matéria-prima!</source>
        <translation><byte value="xd"/>The product&apos;s sex is not the same as the raw material&apos;s livestock species!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida pertence a linha  &quot;%1&quot;,  que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>Not allowed! <byte value="xd"/>The carcass read belongs to line &quot;%1&quot;, which is not allowed for this product.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida é da espécie &quot;%1&quot; que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>Not allowed! <byte value="xd"/>The carcass read is of species &quot;%1&quot;, which is not allowed for this product.</translation>
    </message>
    <message>
        <source>Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com mais de (%2 ) dias de abate!</source>
        <translation>This carcass was killed (%1) days ago! Carcasses more than (%2) days after kill may not be quartered!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo Desclassificação não permitido para este Produto, verifique os Parâmetros do Quarteio.</source>
        <translation>Not allowed! The label read was downgraded for reason %1, a downgrade reason not allowed for this product; check the Quartering Parameters.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo: %1. Verifique o Cadastro de Motivo Desclassificação</source>
        <translation>Not allowed! The label read was downgraded for reason: %1. Check the Downgrade Reasons register</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já foi lida!</source>
        <translation>This label was already read!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>No carcass weighing was found for this label!</translation>
    </message>
</context>
<context>
    <name>EtiquetasEstacao</name>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>The quartering label layout must be set in the Production Parameters!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>The hook label layout must be set!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Última etiqueta (reimpressão)</source>
        <translation>Last label (reprint)</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error printing the last label: %1. Try again!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User not allowed to reverse the last label! Check the permissions in Production Module Parameters -&gt; Permissions tab -&gt; Production Reversal tab.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATTENTION: The last label produced could not be reversed.<byte value="xd"/>It is past the limit of %1 seconds set. Label production date: %2!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>Label not found!</translation>
    </message>
</context>
<context>
    <name>FuncoesBanco</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Nome de coluna inválido: &quot;%1&quot;.</source>
        <translation>Invalid column name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de tabela inválido: &quot;%1&quot;.</source>
        <translation>Invalid table name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>GravacaoPesagem</name>
    <message>
        <source>Conexão com o banco de dados perdida!</source>
        <translation>Connection to the database lost!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.</source>
        <translation>Not allowed! Plate/flank label already used: this carcass&apos;s hindquarter was produced.</translation>
    </message>
    <message>
        <source>Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada</source>
        <translation>Not allowed! This carcass&apos;s hindquarter cannot be produced: its plate/flank label was already used</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>PA</source>
        <translation>Plate/flank</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Traseiro Capote</source>
        <translation>Hindquarter (capote)</translation>
    </message>
    <message>
        <source>A pesagem não foi gravada.</source>
        <translation>The weighing was not recorded.</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso</source>
        <translation>Label: %1. Side: %2%3. Net weight: %4, recorded</translation>
    </message>
</context>
<context>
    <name>ImpressaoEtiqueta</name>
    <message>
        <source>O campo %1 do layout não existe na consulta de dados do layout.</source>
        <translation>Layout field %1 is not in the layout&apos;s data query.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !<byte value="xd"/>%1</source>
        <translation>Problems sending data to the printer!<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !<byte value="xd"/>%1</source>
        <translation>Problems closing the connection to the printer!<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !<byte value="xd"/>%2</source>
        <translation>Problems opening printer port %1!<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !<byte value="xd"/>%2</source>
        <translation>Problems connecting to printer port %1!<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems transferring the print data to the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Default printer not found!<byte value="xd"/>If there is no default printer, install one or print straight to the printer port, choosing for example port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems adding the print job to the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems scheduling the print job in the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
</context>
<context>
    <name>LeituraEtiquetaCarcaca</name>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>Ponta de Agulha</source>
        <translation>Plate/flank</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>LigacaoBalanca</name>
    <message>
        <source>A comunicação com a balança foi perdida (%1).
O sistema tentará reconectar automaticamente; enquanto isso nenhum peso é considerado estável.</source>
        <translation>Communication with the scale was lost (%1).
The system will reconnect by itself; meanwhile no weight is taken as stable.</translation>
    </message>
</context>
<context>
    <name>LigacaoDispositivo</name>
    <message>
        <source>Ligada</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Sem dados</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Reconectando…</source>
        <translation>Reconnecting…</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>nenhum dado recebido há %1 s</source>
        <translation>no data received for %1 s</translation>
    </message>
</context>
<context>
    <name>LigacaoLeitor</name>
    <message>
        <source>A comunicação com o leitor de etiquetas foi perdida (%1).
O sistema tentará reconectar automaticamente.</source>
        <translation>Communication with the label reader was lost (%1).
The system will reconnect by itself.</translation>
    </message>
</context>
<context>
    <name>MessageService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Document</translation>
    </message>
    <message>
        <source>Última etiqueta enviada  &lt;F12&gt;</source>
        <translation>Last label sent  &lt;F12&gt;</translation>
    </message>
    <message>
        <source>Fecha a prévia da etiqueta (F12 abre de novo)</source>
        <translation>Closes the label preview (F12 opens it again)</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta enviada desde que a estação abriu.</source>
        <translation>No label sent since the station opened.</translation>
    </message>
    <message>
        <source>%1: aguardando a impressora %2 (outra etiqueta está sendo impressa)...</source>
        <translation>%1: waiting for printer %2 (another label is printing)...</translation>
    </message>
    <message>
        <source>%1: enviando para %2...</source>
        <translation>%1: sending to %2...</translation>
    </message>
    <message>
        <source>%1 enviada para %2 às %3.</source>
        <translation>%1 sent to %2 at %3.</translation>
    </message>
    <message>
        <source>%1 NÃO impressa: falha na porta %2 às %3.
%4</source>
        <translation>%1 NOT printed: port %2 failed at %3.
%4</translation>
    </message>
    <message>
        <source>O documento enviado não tem etiqueta ZPL para mostrar.</source>
        <translation>The document sent has no ZPL label to show.</translation>
    </message>
    <message>
        <source>%1 etiquetas no documento; a última é mostrada.</source>
        <translation>%1 labels in the document; the last one is shown.</translation>
    </message>
    <message>
        <source>A prévia pode diferir da impressão: %1%2</source>
        <translation>The preview may differ from the print: %1%2</translation>
    </message>
</context>
<context>
    <name>PortaImpressora</name>
    <message>
        <source>Nenhuma porta de impressora informada: escolha a porta em &quot;Impressora&quot;.</source>
        <translation>No printer port given: choose the port under &quot;Printer&quot;.</translation>
    </message>
    <message>
        <source>A impressão na impressora %1 foi interrompida.</source>
        <translation>Printing on printer %1 was interrupted.</translation>
    </message>
    <message>
        <source>Não foi possível abrir %1 para escrita: %2</source>
        <translation>Could not open %1 for writing: %2</translation>
    </message>
    <message>
        <source>A impressora %1 não respondeu em %2 segundos.</source>
        <translation>Printer %1 did not answer within %2 seconds.</translation>
    </message>
    <message>
        <source>Não foi possível escrever em %1: %2</source>
        <translation>Could not write to %1: %2</translation>
    </message>
    <message>
        <source>A impressora %1 parou de receber o documento: nada foi aceito em %2 segundos.</source>
        <translation>Printer %1 stopped taking the document: nothing was accepted in %2 seconds.</translation>
    </message>
    <message>
        <source>Porta de impressora inválida: %1 (use tcp://endereço:porta).</source>
        <translation>Invalid printer port: %1 (use tcp://address:port).</translation>
    </message>
    <message>
        <source>A impressora %1 recusou a conexão (está ligada e na porta certa?).</source>
        <translation>Printer %1 refused the connection (is it on and on the right port?).</translation>
    </message>
    <message>
        <source>A impressora %1 não foi encontrada na rede.</source>
        <translation>Printer %1 was not found on the network.</translation>
    </message>
    <message>
        <source>Não foi possível conectar à impressora %1: %2</source>
        <translation>Could not connect to printer %1: %2</translation>
    </message>
    <message>
        <source>A impressora %1 parou de receber o documento: %2</source>
        <translation>Printer %1 stopped taking the document: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora do spooler atende por &quot;%1&quot;: %2</source>
        <translation>No spooler printer goes by &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O spooler recusou o documento para a impressora %1 (%2): %3</source>
        <translation>The spooler refused the document for printer %1 (%2): %3</translation>
    </message>
    <message>
        <source>criação</source>
        <translation>creation</translation>
    </message>
    <message>
        <source>início</source>
        <translation>start</translation>
    </message>
    <message>
        <source>envio</source>
        <translation>sending</translation>
    </message>
    <message>
        <source>fim</source>
        <translation>end</translation>
    </message>
    <message>
        <source>Esta estação não tem spooler de impressão (biblioteca montada sem CUPS).</source>
        <translation>This station has no print spooler (library built without CUPS).</translation>
    </message>
    <message>
        <source>Nenhuma impressora do sistema está disponível para imprimir texto.</source>
        <translation>No system printer is available to print text.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir na impressora %1.</source>
        <translation>Could not print on printer %1.</translation>
    </message>
</context>
<context>
    <name>PortaSerial</name>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>Port %1 is in use by another program.</translation>
    </message>
    <message>
        <source>o dispositivo %1 foi desconectado</source>
        <translation>device %1 was unplugged</translation>
    </message>
</context>
<context>
    <name>RenderizadorZpl</name>
    <message>
        <source>tamanho inválido</source>
        <translation>invalid size</translation>
    </message>
    <message>
        <source>grande demais</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>menos de uma linha</source>
        <translation>less than one row</translation>
    </message>
    <message>
        <source>base64 inválido</source>
        <translation>invalid base64</translation>
    </message>
    <message>
        <source>dados Z64 inválidos</source>
        <translation>invalid Z64 data</translation>
    </message>
    <message>
        <source>sem memória</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>^BX: os dados não cabem em %1 × %2, desenhado no tamanho que os comporta</source>
        <translation>^BX: the data do not fit %1 × %2, drawn at the size that holds them</translation>
    </message>
    <message>
        <source>^%1: código não desenhado (%2)</source>
        <translation>^%1: barcode not drawn (%2)</translation>
    </message>
    <message>
        <source>^%1: código de barras não suportado, campo ignorado</source>
        <translation>^%1: barcode not supported, field skipped</translation>
    </message>
    <message>
        <source>gráfico %1 não guardado (%2)</source>
        <translation>graphic %1 not stored (%2)</translation>
    </message>
    <message>
        <source>campo em coordenada negativa (%1, %2): desenhado cortado na borda da etiqueta</source>
        <translation>field at a negative position (%1, %2): drawn clipped at the label edge</translation>
    </message>
    <message>
        <source>gráfico não desenhado (%1)</source>
        <translation>graphic not drawn (%1)</translation>
    </message>
    <message>
        <source>gráfico %1 não está na memória</source>
        <translation>graphic %1 is not in memory</translation>
    </message>
    <message>
        <source>só gráficos GRF em hexadecimal são guardados</source>
        <translation>only hexadecimal GRF graphics are stored</translation>
    </message>
    <message>
        <source>comando desconhecido, ignorado</source>
        <translation>unknown command, skipped</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.
Contact technical support!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>Could not open communication port &quot;%1:%2
%3</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Warning! Scale not found! Check that the scale is on and connected to the workstation!</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the selected item&apos;s details</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query&apos;s data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query&apos;s chart</translation>
    </message>
</context>
<context>
    <name>TF_DialogoEtiqueta</name>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Entry mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
</context>
<context>
    <name>TF_DialogoEtiquetaComEntrada</name>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figure</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Impressão Etiquetas GRF</source>
        <translation>GRF label printing</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends the .GRF files to the printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package description</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts used</translation>
    </message>
    <message>
        <source>%v de %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Deseja enviar os arquivos selecionados para a impressora ?</source>
        <translation>Send the selected files to the printer?</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>No printer port has been selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>Select at least one file!</translation>
    </message>
    <message>
        <source>Enviando %1 do pacote %2 para %3</source>
        <translation>Sending %1 of package %2 to %3</translation>
    </message>
    <message>
        <source>Não foi possível enviar o arquivo &quot;%1&quot; do pacote &quot;%2&quot; para a porta %3.
%4</source>
        <translation>Could not send file &quot;%1&quot; of package &quot;%2&quot; to port %3.
%4</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; do pacote &quot;%2&quot; foi enviado para a porta %3, mas o registro do envio falhou.
%4</source>
        <translation>File &quot;%1&quot; of package &quot;%2&quot; was sent to port %3, but recording the upload failed.
%4</translation>
    </message>
    <message>
        <source>Registros Enviados com Sucesso!</source>
        <translation>Records sent successfully!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;OK &lt;F5&gt;</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <translation>Hook Weighing</translation>
    </message>
    <message>
        <source>&amp;Pesagem</source>
        <translation>&amp;Weighing</translation>
    </message>
    <message>
        <source>Abre a tela de pesagem</source>
        <translation>Opens the weighing screen</translation>
    </message>
    <message>
        <source>&amp;Montar Gancheira</source>
        <translation>&amp;Build Hook Pallet</translation>
    </message>
    <message>
        <source>Montagem de  Pallet Gancheira</source>
        <translation>Hook pallet assembly</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Load GRF graphics</translation>
    </message>
    <message>
        <source>Linha:</source>
        <translation>Line:</translation>
    </message>
    <message>
        <source>Data Movimento:</source>
        <translation>Movement date:</translation>
    </message>
    <message>
        <source>OP</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Qtde. Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Operação não permitida para Versão de Controle de Estoque diferente de 2!</source>
        <translation>Not allowed with a stock control version other than 2!</translation>
    </message>
    <message>
        <source>Terminal: %1</source>
        <translation>Terminal: %1</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!</source>
        <translation>Terminal: %1. The scale / reader must be set up for this workstation!</translation>
    </message>
    <message>
        <source>O usuário %1 não tem linha de produção liberada para pesagem!</source>
        <translation>User %1 has no production line released for weighing!</translation>
    </message>
    <message>
        <source>A tela de %1 ainda não está disponível nesta versão.</source>
        <translation>The %1 screen is not available in this version yet.</translation>
    </message>
    <message>
        <source>Não é possível iniciar pesagem! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>Weighing cannot start! <byte value="xd"/>Enter a movement date!</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>%1</source>
        <translation>Weighing cannot start! <byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção %1 ativa  para a linha %2 !</source>
        <translation>Weighing cannot start! <byte value="xd"/>There is no active %1 production order for line %2!</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>carcass hanging</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>deboning</translation>
    </message>
    <message>
        <source>pesagem</source>
        <translation>weighing</translation>
    </message>
    <message>
        <source>Não é possível Montar Gancheira! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>The hook pallet cannot be built! <byte value="xd"/>Enter a movement date!</translation>
    </message>
    <message>
        <source>montagem de pallet gancheira</source>
        <translation>hook pallet assembly</translation>
    </message>
    <message>
        <source>carga de GRF</source>
        <translation>GRF graphics upload</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalhe</name>
    <message>
        <source>Detalhes da Pesagem Gancheira</source>
        <translation>Hook Weighing Details</translation>
    </message>
    <message>
        <source>Etiqueta Carcaça &lt;F2&gt;</source>
        <translation>Carcass Label &lt;F2&gt;</translation>
    </message>
    <message>
        <source>&lt;F7&gt;&amp;Manual ID</source>
        <translation>&lt;F7&gt;&amp;Manual ID</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Kill date:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Seq. Abate:</source>
        <translation>Kill seq.:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>Ordem Produção:</source>
        <translation>Prod. Order:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Location &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Product &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Código de Produto inválido: %1</source>
        <translation>Invalid product code: %1</translation>
    </message>
    <message>
        <source>O Produto da gancheira não pode ser alterado! Para outro Produto inicie uma nova pesagem &lt;F6&gt;.</source>
        <translation>The hook&apos;s product cannot be changed! For another product start a new weighing &lt;F6&gt;.</translation>
    </message>
    <message>
        <source>É Necessário Informar a Etiqueta!</source>
        <translation>The label must be entered!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>Product not found!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>Product has no gross weight set!<byte value="xd"/>Open the product register and enter the gross weight</translation>
    </message>
    <message>
        <source>Não foi possível obter o número da nova gancheira.</source>
        <translation>Could not get the new hook&apos;s number.</translation>
    </message>
    <message>
        <source>Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?</source>
        <translation>There is weight on the scale. Go on with the last pallet weighed?</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Waiting for product weighing...</translation>
    </message>
    <message>
        <source>Atenção! Informe o Endereçamento</source>
        <translation>Attention! Enter the location</translation>
    </message>
    <message>
        <source>É Necessário Iniciar uma Nova Gancheira!</source>
        <translation>A new hook must be started!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>The barcode must be entered!</translation>
    </message>
    <message>
        <source>A Tara foi alterada durante a confirmação! Leia a etiqueta e confirme novamente.</source>
        <translation>The tare changed during confirmation! Read the label and confirm again.</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>Product not allowed in the Quartering Parameters for this operation!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>Product not found!!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras da Carcaça!</source>
        <translation>The carcass barcode must be entered!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheCorteMenor</name>
    <message>
        <source>Detalhes da Pesagem Gancheira Corte Menor</source>
        <translation>Hook Weighing Details - Small Cut</translation>
    </message>
    <message>
        <source>  &lt;F5&gt; - &amp;Confirma</source>
        <translation>  &lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>F3-Consulta</source>
        <translation>F3-Lookup</translation>
    </message>
    <message>
        <source>Ordem Produção &lt;F2&gt;:</source>
        <translation>Prod. Order &lt;F2&gt;:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Location &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Product &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Não foi possível obter o número do novo pallet.</source>
        <translation>Could not get the new pallet&apos;s number.</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Waiting for product weighing...</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>Product not found!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>Product has no gross weight set!<byte value="xd"/>Open the product register and enter the gross weight</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for weighing</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>Product not found!!</translation>
    </message>
    <message>
        <source>A Tara foi alterada durante a confirmação! Confirme novamente a pesagem.</source>
        <translation>The tare changed during confirmation! Confirm the weighing again.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Weighing reversal</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>Reverse the label entered?</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>Label reversed successfully!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiqueta</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the label number....</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente !</source>
        <translation>Label number not found!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label number not found or already shipped!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>Copy print reason not found!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não informado!</source>
        <translation>Copy print reason not entered!</translation>
    </message>
    <message>
        <source>Erro ao imprimir Segunda Via da Etiqueta!</source>
        <translation>Error printing the label copy!</translation>
    </message>
    <message>
        <source>Operação não Permitida! <byte value="xd"/>Essa etiqueta não foi gerada neste quarteio!</source>
        <translation>Not allowed! <byte value="xd"/>This label was not created in this quartering!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiquetaPallet</name>
    <message>
        <source>Etiqueta Pallet</source>
        <translation>Pallet label</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Label qty</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>Label number not found!</translation>
    </message>
    <message>
        <source>Número de pallet inválido.</source>
        <translation>Invalid pallet number.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! </source>
        <translation>Error printing the pallet label, check the layout! </translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>tcp://endereço:porta</source>
        <translation>tcp://address:port</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Network printer: tcp://address:port (e.g. tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>Não foi possível guardar a porta da impressora em %1.</source>
        <translation>Could not save the printer port in %1.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraMontagemPallet</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Room no.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>F4-Consulta</source>
        <translation>F4-Lookup</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta %1 já está montada!</source>
        <translation>Operation not allowed! Label %1 is already assembled!</translation>
    </message>
    <message>
        <source>O registro está em uso por outra estação de trabalho. Tente novamente.</source>
        <translation>The record is in use by another workstation. Try again.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Problemas na inserção da Etiqueta.<byte value="xd"/>Processo Cancelado!</source>
        <translation>%1<byte value="xd"/>Problem adding the label.<byte value="xd"/>Process cancelled!</translation>
    </message>
    <message>
        <source>Montagem Pallet Gancheira</source>
        <translation>Hook pallet assembly</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirm</translation>
    </message>
    <message>
        <source>Confirma a montagem do pallet</source>
        <translation>Confirms the pallet assembly</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Settings</translation>
    </message>
    <message>
        <source>Configurar a porta serial do leitor</source>
        <translation>Set up the reader&apos;s serial port</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>&amp;Manual barcode</translation>
    </message>
    <message>
        <source>Digitar um código de barras</source>
        <translation>Type a barcode</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold room</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: %1</source>
        <translation>Could not start the reader on port: %1</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Barcode - Manual</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>Manual barcode - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!
A 1° posição deve ser &quot;P&quot; e foi lido &quot;%1&quot;</source>
        <translation>Label is not a pallet label!
The 1st character must be &quot;P&quot; but &quot;%1&quot; was read</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!
O N° do Pallet lido &quot;%1&quot; deve ser numérico!</source>
        <translation>Label is not a pallet label!
The pallet no. read &quot;%1&quot; must be numeric!</translation>
    </message>
    <message>
        <source>Pallet &quot;%1&quot; não encontrado!</source>
        <translation>Pallet &quot;%1&quot; not found!</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>A etiqueta lida não é uma Etiqueta Garrão!</source>
        <translation>The label read is not a shank label!</translation>
    </message>
    <message>
        <source>É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!</source>
        <translation>First read the label of the pallet being assembled!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>Label not found!</translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet &quot;%1&quot; que já esta montado!</source>
        <translation>This label belongs to pallet &quot;%1&quot;, which is already assembled!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!</source>
        <translation>This label already belongs to pallet %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>This label is shipped in the system!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>This label is cancelled in the system!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida neste Pallet!</source>
        <translation>Label already read on this pallet!</translation>
    </message>
    <message>
        <source>Câmara Inexistente</source>
        <translation>Cold room not found</translation>
    </message>
    <message>
        <source>Necessário informar a Câmara!</source>
        <translation>Enter the cold room!</translation>
    </message>
    <message>
        <source>Necessário informar o Endereço!</source>
        <translation>Enter the location!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>Location not found or not available!</translation>
    </message>
    <message>
        <source>O Endereço informado pertence a outra empresa!</source>
        <translation>The location entered belongs to another company!</translation>
    </message>
    <message>
        <source>Endereço informado já alocado!</source>
        <translation>The location entered is already taken!</translation>
    </message>
    <message>
        <source>Deseja realmente Confirmar o processo?</source>
        <translation>Do you really want to confirm the process?</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>No pallet entered!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Operação cancelada!</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>Operation cancelled!</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Information ::.</translation>
    </message>
    <message>
        <source>Processo de Entrada Concluído!</source>
        <translation>Stock entry completed!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraSegundaViaGarrao</name>
    <message>
        <source>2ª via da etiqueta de garrão</source>
        <translation>Shank label copy</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.</source>
        <translation>ATTENTION! No data was found for the kill date and sequence entered. Please check.</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Information::..</translation>
    </message>
    <message>
        <source>Impressão 2ª Via Etiqueta Garrão</source>
        <translation>Shank label copy printing</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Network printer: tcp://address:port (e.g. tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Kill date</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Peça:</source>
        <translation>Piece:</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Plate/flank</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.</source>
        <translation>ATTENTION! The kill date must be entered. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.</source>
        <translation>ATTENTION! The kill sequence must be entered. Please check.</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>Tick one of the pieces to print!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>Tick one of the sides to print!</translation>
    </message>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>The layout and the number of labels to print must be set in the &quot;Cattle Purchase Parameters&quot; program!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Não foi possível ler o arquivo da porta de impressão %1: %2</source>
        <translation>Could not read the printer port file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo da porta de impressão %1: %2</source>
        <translation>Could not write the printer port file %1: %2</translation>
    </message>
    <message>
        <source>Porta Impressão</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the printer port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>tcp://endereço:porta</source>
        <translation>tcp://address:port</translation>
    </message>
    <message>
        <source>Impressora de rede: tcp://endereço:porta (ex.: tcp://192.168.0.50:9100)</source>
        <translation>Network printer: tcp://address:port (e.g. tcp://192.168.0.50:9100)</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>No printer port has been selected!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting inconsistencies list</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>The report could not be printed on printer %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório em %1.</source>
        <translation>The report could not be saved to %1.</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <extracomment>the text before &quot;,0&quot; is shown before the count; keep &quot;,0&quot; (the count with thousands separators)</extracomment>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Não há impressora instalada. O relatório foi gravado em %1</source>
        <translation>No printer installed. The report was saved to %1</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>User name and password do not match!</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>2ª via da etiqueta de estoque</source>
        <translation>Stock label copy</translation>
    </message>
    <message>
        <source>Etiqueta de pallet</source>
        <translation>Pallet label</translation>
    </message>
    <message>
        <source>Etiqueta de estoque</source>
        <translation>Stock label</translation>
    </message>
    <message>
        <source>Esta estação só imprime etiquetas: gravação de lote, conferência de produção, prateleira, lotes de abate e etiquetas internas não são feitas aqui. Etiqueta não gerada.</source>
        <translation>This station only prints labels: lot recording, production checks, shelves, kill lots and internal labels are not done here. Label not generated.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Labels : 1 of %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Labels printed: %1 of %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the pallet label!</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the layout given (%1) exists!</translation>
    </message>
    <message>
        <source>Não foi possível escolher um nome livre para o arquivo de impressão da etiqueta %1.</source>
        <translation>Could not choose a free name for the print file of label %1.</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The layout given (%1) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: %2Total parametros: %3</source>
        <translation>Label not printed, weigh again. Layout (%1)! Parameters: %2Total parameters: %3</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão %1: %2</source>
        <translation>Could not create print file %1: %2</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error printing the label. Check the print layout!<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
</context>
<context>
    <name>TelaEstacao</name>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Clos&amp;e Weighing</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts reading weights from the scale</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Reverse</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverses the last weighing</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-&amp;Pallet Label</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Print the pallet label</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-Las&amp;t Label</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Print the last label</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-S&amp;hank Label Copy</translation>
    </message>
    <message>
        <source>F2ª Via Etiq. Garrão</source>
        <translation>Shank label copy</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-Stoc&amp;k Label Copy</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>Stock label copy</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>Pr&amp;inter</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Set up the printer port</translation>
    </message>
    <message>
        <source>F3-Consulta</source>
        <translation>F3-Lookup</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Piece traceability</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Total pieces</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Group produced</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook tare</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Piece weight</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - Start &amp;New Weighing</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Print date</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Reading message</translation>
    </message>
    <message>
        <source>Balança: %1</source>
        <translation>Scale: %1</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing disabled</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta da impressora (%1) no arquivo %2.</source>
        <translation>Could not save the printer port (%1) to file %2.</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Reversal mode, take the piece off the scale....</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error in the weighing routine. Error:%1</translation>
    </message>
    <message>
        <source>Peso não confirmado pela Balança! Aguarde o peso estabilizar e confirme novamente.</source>
        <translation>Weight not confirmed by the scale! Wait for it to settle and confirm again.</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>Tare (%1) cannot be below zero!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>Cannot weigh: production order %1 is not active!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>No active carcass-hanging production order!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>The plant code must be set in the production line setup!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>Invalid warehouse location!!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>Zero weight (0)!<byte value="xd"/>Invalid weight!!</translation>
    </message>
    <message>
        <source>Gravando a peça: aguardando o banco de dados... &lt;F1&gt; cancela a gravação e encerra a pesagem.</source>
        <translation>Recording the piece: waiting for the database... &lt;F1&gt; cancels it and ends the weighing.</translation>
    </message>
    <message>
        <source>A pesagem foi gravada, mas a etiqueta não foi impressa: %1</source>
        <translation>The weighing was recorded, but the label was not printed: %1</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Set the quartering inbound movement type in the Production Parameters!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Set the quartering outbound movement type in the Production Parameters!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>The quartering label layout must be set in the Production Parameters!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>The warehouse location must be entered!!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User may not print label copies! Check the permissions in the employee register!</translation>
    </message>
    <message>
        <source>A prévia da etiqueta está desligada nesta estação (configuração station/label_preview).</source>
        <translation>The label preview is off at this station (setting station/label_preview).</translation>
    </message>
</context>
<context>
    <name>U_Datamodule_Library</name>
    <message>
        <source>A aplicação hospedeira precisa criar a QApplication antes de DBSync.</source>
        <translation>The host application must create the QApplication before DBSync.</translation>
    </message>
    <message>
        <source>DBSync recebeu uma conexão nula.</source>
        <translation>DBSync received a null connection.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>U_EtiquetaZPL</name>
    <message>
        <source>Índice de parâmetro de etiqueta fora da lista (%1).</source>
        <translation>Label parameter index out of the list (%1).</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) in the SQL of label layout (%2) is not provided by the print routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Warning: problems with parameter %1, value %2, data type %3</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>The ZPL code %1 dpi field of label layout (%2) is empty. Please check.</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL statement field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>Resolução de impressora inválida (%1) para o Layout Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi) nos parâmetros da balança desta estação.</source>
        <translation>Invalid printer resolution (%1) for label layout (%2): use 1 (203 dpi), 2 (300 dpi) or 3 (600 dpi) in this station&apos;s scale parameters.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !
%2</source>
        <translation>Problems connecting to printer port %1!
%2</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems connecting to printer port %1!</translation>
    </message>
</context>
</TS>
