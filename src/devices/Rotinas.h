#pragma once
// The peripherals of a workstation: its peripheral parameters as one flat record, and the
// routines that open, probe, remember and close its scale link and label-reader ports.
#include "EnquadradorPacotes.h"
#include "TransporteDispositivo.h"

#include <QString>

#include <cstdint>

enum TParidadePeriferico : std::uint8_t { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo : std::uint8_t { cfNenhum, cfHardware, cfSoftware };

// The peripheral parameters of one workstation and scale item. The member initialisers are the
// values of a station without parameters.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;
    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    // "S" serial port, "I" TCP client
    QString balancaComunicacao;
    QString balancaIP;
    // 1 to 32767; a port the field cannot hold loads as 0
    qint16 balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    double id_parametro_balanca_item = 0;
    double id_parametro_balanca = 0;
};

// The parameters of the station for the company; itemBalanca 0 takes the station's default item.
// A database error reaches the caller.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(qint64 empresa, const QString& estacao, qint64 itemBalanca = 0);
TParidadePeriferico DecodificaParidade(const QString& texto);
TControleFluxo DecodificaControleFluxo(const QString& texto);

// --- text helpers
QString SomenteDigitos(const QString& texto);
QString SubstituiCaracter(const QString& texto, QChar caracter, const QString& substituto);

// --- ports and the scale socket. Messages go through MessageService with the title ".:: Advertência ::.".
inline const QString kArquivoConfiguracaoPortas = QStringLiteral("PORT.INI");

// True only when a serial scale port was opened; a TCP link is asked with VerificaConexaoBalanca.
bool AbrePortaBalanca(TransporteDispositivo* ligacao, const TParametrizacaoPeriferico& parametros);
bool VerificaConexaoBalanca(ClienteTcp& cliente);
void DetectaPortaBalanca(const TParametrizacaoPeriferico& parametros, PortaSerial& porta);
QString TestaPortaBalanca(PortaSerial& porta, const QString& nomePorta);
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& parametros, const QString& nomePorta);
bool AbrePortaLeitor(TransporteDispositivo* porta, EnquadradorPacotes& enquadrador, const TParametrizacaoPeriferico& parametros);
void FechaPorta(TransporteDispositivo* porta);
void GravaConfiguracaoPorta(TransporteDispositivo* porta, const QString& pasta, const QString& arquivo);
bool PortaSerialExiste(const QString& nomePorta);
QString PastaConfiguracaoPortas();

// The missing-port warning text, for a port name or "host:port".
QString MensagemPortaInexistente(const QString& porta);
