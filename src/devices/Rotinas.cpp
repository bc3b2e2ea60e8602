/*
 * Loads the peripheral settings of a workstation from the database into one flat record, and holds
 * the small text conversions around it. CarregaParametrizacaoPeriferico() completes a fixed query
 * with a condition for the wanted scale item, runs it and copies one row field by field. Local
 * readers turn columns into text, numbers or enum values on the way, so capitals, port names and
 * narrow integers are settled here. When no row matches, the record keeps its initial values and
 * Parametrizado stays false.
 */
#include "Rotinas.h"

#include "DataAccess.h"

#include <limits>

namespace {

// Oracle keeps these columns as 16-bit numbers in the record; a value the field cannot hold
// loads as 0 instead of wrapping round to an unrelated number.
qint16 SmallInt(qint64 valor)
{
    // Both ends of the range are kept: 32767 stays 32767, while 40000 gives 0 where a plain cast
    // would give -25536.
    if (valor < std::numeric_limits<qint16>::min() || valor > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(valor);
}

// An empty text stays empty, so a marker that is not configured remains recognisable as such.
QString PrimeiroCaractere(const QString& texto) { return texto.left(1); }

// Port names are kept in capitals ("com1" is "COM1"); a device path keeps its case, because on
// this system "/dev/ttyUSB0" and "/DEV/TTYUSB0" are different files.
QString NomePorta(const QString& texto) { return texto.startsWith(QLatin1Char('/')) ? texto : texto.toUpper(); }

// Settings are layered: a value of the scale item (PBI) wins over the station's (P), or over the
// scale model's (B) for the weighing sequence and the sending form. The left joins keep the
// station row when it has no item or model, and ROTINA then becomes 'G'. The text must end inside
// the WHERE clause, because the caller appends further AND lines. The aliases are the names the
// loader looks up, so the two have to change together.
const char* const kSqlParametrizacao = R"SQL(/* ROTINASBALANCA */
SELECT COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) AS ARMAZENA_BUFFER,
       COALESCE(PBI.BITS_DADOS, P.BITS_DADOS) AS BITS_DADOS,
       COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) AS BITS_PARADA,
       COALESCE(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) AS BITS_SEGUNDOS,
       COALESCE(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) AS CARACTER_ESTAB,
       COALESCE(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) AS CARACTER_ZERADA,
       COALESCE(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO) AS CASAS_DECIMAIS_ARREDONDA_PESO,
       COALESCE(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) AS CONTROLE_FLUXO,
       COALESCE(PBI.FIM_STRING, P.FIM_STRING) AS FIM_STRING,
       COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) AS INICIO_STRING,
       COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) AS INTERVALO_PESO,
       COALESCE(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) AS MASCARA_STRING_PESO,
       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) AS NUMERO_DECIMAIS,
       COALESCE(PBI.PARIDADE, P.PARIDADE) AS PARIDADE,
       COALESCE(PBI.PORTA, P.PORTA) AS PORTA,
       COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) AS POSICOES_ESTAB,
       COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) AS POSICOES_PESO,
       COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) AS QUANTIDADE_VERIFICACAO_PESO,
       COALESCE(PBI.SLEEP, P.SLEEP) AS SLEEP,
       COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) AS TAMANHO_STRING,
       COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) AS UTILIZA_ESTABILIZACAO_BALANCA,
       COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) AS VARIACAO_VERIFICACAO_PESO,
       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) AS NOME_MODELO_BALANCA,
       COALESCE(B.ROTINA, 'G') AS ROTINA,
       COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) AS FORMA_ENVIO_PESO,
       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) AS POSICAO_INICIO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) AS TAMANHO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_BUFFER, 0) AS TAMANHO_BUFFER,
       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.COMUNICACAO,
       PBI.DETECTAR_PORTA_SERIAL, PBI.IP, PBI.IP_PORTA, PBI.ID_PARAMETRO_BALANCA_ITEM,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,
       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR,
       P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2,
       P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2, P.TAMANHO_STRING_LEITOR_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,
       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,
       P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH,
       P.POSICAO_INICIO_MEDICAO_PH, P.NUMERO_DECIMAIS_MEDICAO_PH, P.TAMANHO_STRING_LEITOR_PH,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,
       P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,
       P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA,
       P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_CONTROLE_FLUXO,
       P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO,
       P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.TERMINAL_DIF,
       P.ID_PARAMETRO_BALANCA
  FROM ZELTA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN ZELTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

}  // namespace

// The comparison ignores case. Any text outside the four names tested, an empty one included,
// gives ppEspaco, whereas a record that was never loaded has ppNenhum.
TParidadePeriferico DecodificaParidade(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // The accented letter needs a UTF-16 literal, since a Latin-1 view of UTF-8 source bytes would
    // see two characters. "ímpar" matches after toUpper(), but "IMPAR" without the accent does not
    // and falls through to ppEspaco.
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Unlike the parity decoder, unknown or empty text falls back to the neutral value, cfNenhum.
TControleFluxo DecodificaControleFluxo(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

// Reads only the row the query stands on after opening, so the conditions added below decide which
// scale item is used. Check Parametrizado before relying on the result: a station without a
// matching row returns normally, with the initial values.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(qint64 empresa, const QString& estacao, qint64 itemBalanca)
{
    TParametrizacaoPeriferico r;

    Query q(kDataBase);
    q.setSql(QString::fromUtf8(kSqlParametrizacao));
    // In this branch a missing PADRAO counts as 1, which admits both a station without items and
    // an item whose flag is null. A station whose items all carry another value yields no row at
    // all.
    if (itemBalanca == 0) {
        // the default item, or the station row alone when it has no items
        q.addLine(QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1"));
        // This condition is always true for the value bound below. It keeps :ITEM_BALANCA in the
        // statement so that the same three parameters can be set in both branches, and the casts
        // give a type to a parameter that is compared with no column.
        q.addLine(QStringLiteral("   AND CAST(:ITEM_BALANCA AS INTEGER) = CAST(:ITEM_BALANCA AS INTEGER)"));
    } else {
        // An explicit item makes the left join strict: a null item id never equals the parameter,
        // so a station lacking that item returns no row instead of its own settings.
        q.addLine(QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA"));
    }
    q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("ITEM_BALANCA")).setAsInteger(itemBalanca);
    q.open();
    if (q.isEmpty())
        return r;

    // These readers hold q by reference and serve only within this function. Columns are found by
    // name at run time, so a misspelt name is not caught by the compiler.
    auto texto = [&q](const char* coluna) { return q.fieldByName(QLatin1String(coluna)).asString(); };
    auto inteiro = [&q](const char* coluna) { return qint32(q.fieldByName(QLatin1String(coluna)).asInteger()); };
    // For the qint16 members: a value out of range becomes 0 through SmallInt, while inteiro
    // narrows with a plain cast.
    auto pequeno = [&q](const char* coluna) { return SmallInt(q.fieldByName(QLatin1String(coluna)).asInteger()); };
    auto real = [&q](const char* coluna) { return q.fieldByName(QLatin1String(coluna)).asFloat(); };
    // Passes through an integer, so the resulting double has no fraction; real is the reader for
    // columns that may hold one, such as 1.5 stop bits.
    auto inteiroComoReal = [&q](const char* coluna) { return double(q.fieldByName(QLatin1String(coluna)).asInteger()); };
    auto paridade = [&](const char* coluna) { return DecodificaParidade(texto(coluna)); };
    auto fluxo = [&](const char* coluna) { return DecodificaControleFluxo(texto(coluna)); };

    // Set only once a row exists, which is how callers tell stored zeros from missing parameters.
    r.Parametrizado = true;
    // Only 1 means true in the flags turned into bool; 0 and any other number give false. Flags
    // kept as qint32 pass on the stored number instead.
    r.ArmazenaBuffer = inteiro("ARMAZENA_BUFFER") == 1;
    // The model name and the routine code are stored in capitals, so code comparing them must use
    // capitals too.
    r.Balanca = texto("NOME_MODELO_BALANCA").toUpper();
    r.TipoRotinaBalanca = texto("ROTINA").toUpper();
    r.PortaComunicacao = NomePorta(texto("PORTA"));
    r.TempoEspera = inteiro("SLEEP");
    // Only the first character is kept, whatever the length of the column: "EO" becomes "E".
    r.CaracterEstab = PrimeiroCaractere(texto("CARACTER_ESTAB"));
    // The member and its column have different names; the value comes from CARACTER_ZERADA.
    r.CaracterOsc = PrimeiroCaractere(texto("CARACTER_ZERADA"));
    r.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro("TAMANHO_BUFFER");
    r.TamanhoString = inteiro("TAMANHO_STRING");
    r.NumeroDecimais = inteiro("NUMERO_DECIMAIS");
    // For the scale, start and end are numbers, while the label readers below have theirs as text
    // that may be several characters long.
    r.CaracterInicio = inteiro("INICIO_STRING");
    r.CaracterFim = inteiro("FIM_STRING");
    r.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = inteiroComoReal("VARIACAO_VERIFICACAO_PESO");
    r.BitsSegundos = inteiro("BITS_SEGUNDOS");
    r.BitsDados = inteiro("BITS_DADOS");
    r.BitsParada = real("BITS_PARADA");
    r.Paridade = paridade("PARIDADE");
    r.ControleFluxo = fluxo("CONTROLE_FLUXO");
    r.IntervaloPeso = inteiro("INTERVALO_PESO");
    // The reader settings exist only on the station row, so they are the same whichever scale item
    // was chosen.
    r.PortaComunicacaoLeitor = NomePorta(texto("PORTA_LEITOR"));
    r.TipoLeitor = texto("TIPO_LEITOR");
    r.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = inteiro("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = inteiro("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = paridade("PARIDADE_LEITOR");
    r.ControleFluxoLeitor = fluxo("CONTROLE_FLUXO_LEITOR");
    r.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    // These three come from the scale item or, failing that, from its model; the station row has
    // no say, so without an item they have no source value.
    r.FormaEnvioPeso = inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro("TAMANHO_SEQ_PESAGEM");
    // The second reader's settings are loaded whatever this flag says, so filled members do not
    // mean the reader is active.
    r.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = NomePorta(texto("PORTA_LEITOR_2"));
    r.TipoLeitor2 = texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = inteiro("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = inteiro("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = paridade("PARIDADE_LEITOR_2");
    r.ControleFluxoLeitor2 = fluxo("CONTROLE_FLUXO_LEITOR_2");
    // The column name is abbreviated here, unlike ENVIAR_FEEDBACK_LEITOR_SERIAL of the first
    // reader, so the suffix pattern does not hold for it.
    r.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.PortaComunicacaoLeitorPH = NomePorta(texto("PORTA_LEITOR_PH"));
    r.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = inteiro("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = inteiro("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = paridade("PARIDADE_LEITOR_PH");
    r.ControleFluxoLeitorPH = fluxo("CONTROLE_FLUXO_LEITOR_PH");
    // The flag that the pH reader is in use; as with the second reader, its other members are
    // filled regardless.
    r.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = inteiro("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    r.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro("UTILIZA_RFID");
    r.EquipClasConfirmacaoAuto = inteiro("EQUIP_CLAS_CONFIRMACAO_AUTO") == 1;
    r.EquipClasCarcIniStr = texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto("EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = NomePorta(texto("EQUIP_CLAS_PORTA"));
    r.EquipClasBitsSegundos = inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = inteiro("EQUIP_CLAS_BITS_DADOS");
    // Read as a whole number, unlike the stop bits of the scale and the readers, so 1.5 cannot be
    // represented here.
    r.EquipClasBitsParada = inteiroComoReal("EQUIP_CLAS_BITS_PARADA");
    r.EquipClasParidade = paridade("EQUIP_CLAS_PARIDADE");
    r.EquipClasControleFluxo = fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    // Three pairs of start position and length follow, all limited to 16 bits; a value out of
    // range turns into 0 on its own, without affecting its partner.
    r.PosicaoInicialToucinho = pequeno("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = pequeno("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = pequeno("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = pequeno("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = pequeno("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = pequeno("EQUIP_CLAS_TAMANHO_PCM");
    r.ComandoLeituraPrix = pequeno("COMANDO_LEITURA_BALANCA");
    // protocoloBalancaPrix and protocoloCapturaPeso are both filled from PROTOCOLO_CAPTURA_PESO,
    // so they are equal after loading; a change to the source of one has to consider the other.
    r.protocoloBalancaPrix = pequeno("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = pequeno("TROCAR_PROD_BALANCA_ZERADA");
    r.protocoloCapturaPeso = pequeno("PROTOCOLO_CAPTURA_PESO");
    // Printer ports are copied exactly as stored; they do not pass through NomePorta, so "lpt1"
    // stays in small letters.
    r.portaImpressora1 = texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto("PORTA_IMPRESSORA_2");
    // Kept as stored, without conversion to capitals, so "i" would not equal the "I" of a TCP
    // client.
    r.balancaComunicacao = texto("COMUNICACAO");
    r.balancaIP = texto("IP");
    r.balancaIpPorta = pequeno("IP_PORTA");
    r.terminalDIF = pequeno("TERMINAL_DIF");
    r.detectar_porta_serial = pequeno("DETECTAR_PORTA_SERIAL");
    // Both identifiers are held as double, which is exact for whole numbers up to 2^53. The item's
    // comes from the joined row and has no source value when the station has no item.
    r.id_parametro_balanca_item = real("ID_PARAMETRO_BALANCA_ITEM");
    r.id_parametro_balanca = real("ID_PARAMETRO_BALANCA");
    return r;
}

// Keeps the ASCII digits in their order and drops everything else, signs and separators included:
// "-1.234,5 kg" gives "12345". The result is therefore a string of digits and not the number's
// value, and it is empty when there are none.
QString SomenteDigitos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // An explicit range is used because QChar::isDigit() would also accept the decimal digits
        // of other scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    }
    return r;
}

// Works on a copy, so the caller's text is unchanged. The match is case-sensitive and inserted
// text is not searched again: replacing "." with ".." in "1.5" gives "1..5". An empty substitute
// deletes the character, turning "1.234" into "1234".
QString SubstituiCaracter(const QString& texto, QChar caracter, const QString& substituto)
{
    QString r = texto;
    r.replace(caracter, substituto);
    return r;
}
