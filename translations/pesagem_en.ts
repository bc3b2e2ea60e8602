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
</TS>
