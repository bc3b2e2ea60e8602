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
</TS>
