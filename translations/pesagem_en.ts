<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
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
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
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
