#pragma once
// The small questions every screen asks of the database and of the workstation. Each routine
// opens its own query on "Data_Base" (MarcaUsoLayout: on the connection it is given), runs one
// statement and frees it; none keeps state. Errors pass through unchanged unless said otherwise.
// Those that take a connection name default to "Data_Base"; a label worker thread passes its own.
#include "DataAccess.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

QVariant EmpresaAtual(const QString& conexao = kDataBase);
QString NomeEmpresa(double empresa);
QString UsuarioBanco(const QString& conexao = kDataBase);
QDateTime DataHoraServidor();
// Raises "Sequence <name> não existe!" whatever went wrong.
double ProximoSequencial(const QString& sequencia, const QString& conexao = kDataBase);
// The column of the configuration row; null when the table is empty.
QVariant LeConfiguracao(const QString& coluna);
// The column of the first row whose key column equals the key; null when none does.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& valorChave, const QString& condicao = {}, const QString& conexao = kDataBase);
// The keyed value lists belong to the database session: a label worker fills its own.
void LimpaClausulaIn(int chave, const QString& conexao = kDataBase);
// Raises "Tipo de dado inválido!" for values that are not a number, a date or a text.
void GravaClausulaIn(int chave, const QVariant& valor, const QString& conexao = kDataBase);
QString MensagemErroBanco(const QString& erro);
void MarcaUsoLayout(const QString& conexao, double idLayoutExp);
QString HexParaTexto(const QString& hex);
QString NomeTerminal();
QString PastaTemporaria();
void HabilitaControles(QWidget* container, bool habilitar);
// The session rows the host left (name=value lines, CR LF after each); they are consumed.
QString LeParametrosSessao();

// True for a plain SQL identifier, optionally qualified by a schema ("zelta_mat.camara").
bool IdentificadorSimples(const QString& nome, bool qualificado = false);
// The local clock; tests replace it to put the workstation at a chosen distance from the server.
QDateTime HoraLocal();
void SetHoraLocal(std::function<QDateTime()> relogio);
