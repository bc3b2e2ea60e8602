<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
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
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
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
</TS>
