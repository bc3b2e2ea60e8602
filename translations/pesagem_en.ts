<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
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
</TS>
