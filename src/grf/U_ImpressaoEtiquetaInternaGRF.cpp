/*
 * Runs the screen that sends stored graphic files to a printer port and logs each one sent. On
 * show it loads the packages and layouts and ticks the packages those layouts use; the ticks live
 * in the SELECIONADO column of Q_Pacotes, which the grid and the selection buttons share. Sending
 * copies the ticked keys to list 1 of CLAUSULA_IN, and Q_Arquivos finds its files through that
 * list, so the list must be filled before the query is opened. List 99 comes from the caller and
 * decides the layouts shown and the packages ticked.
 */
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include "DBGrid.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "PortaImpressora.h"
#include "SqlDialect.h"
#include "U_Erro.h"
#include "U_PesagemGancheira.h"
#include "U_PortaImpressao.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// The constant 0 gives each row a tick column that starts cleared.
const QString kSqlPacotes = QStringLiteral(
    "SELECT P.*, 0 AS SELECIONADO FROM ZELTA_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF");
// Key 99 must stay the same here, in kSqlPacotesLayouts and in B_SairClick, which clears that
// list.
const QString kSqlLayouts = QStringLiteral(
    "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP L\n"
    "WHERE L.ID_LAYOUT_EXP IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99)\n"
    "ORDER BY L.ID_LAYOUT_EXP");
const QString kSqlPacotesLayouts = QStringLiteral(
    "SELECT EXG.ID_PACOTE_GRF FROM ZELTA_VEN.LAYOUT_EXP_GRF EXG\n"
    "WHERE EXG.ID_LAYOUT_EXP IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99)\n"
    "ORDER BY EXG.ID_PACOTE_GRF");
// Key 1 pairs with the list B_EnviarClick fills. The join brings the package description used in
// the progress text, the error messages and the log, and the ordering keeps the files of one
// package together.
const QString kSqlArquivos = QStringLiteral(
    "SELECT A.*, P.DESCRICAO AS DESCRICAO_PACOTE\n"
    "FROM ZELTA_PCP.ARQUIVOS_GRF A JOIN ZELTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF\n"
    "WHERE A.ID_PACOTE_GRF IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)\n"
    "ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF");

QString SqlRegistraEnvio()
{
    // The clock expression goes in as SQL text, because a bound parameter would be taken as a
    // value and not evaluated. The other values are bound, so quotes in a file name do no harm to
    // the statement.
    return QStringLiteral(
               "INSERT INTO zelta_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote,\n"
               "  nome_arquivo, data_impressao, usuario_impressao, estacao_trabalho, porta_impressao)\n"
               "VALUES (:id_arquivos_grf_impressao, :id_arquivos_grf, :descricao_pacote, :nome_arquivo, %1, :usuario_impressao,\n"
               "  :estacao_trabalho, :porta_impressao)")
        .arg(SqlDialect::serverClock());
}

const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kIdPacote = QStringLiteral("ID_PACOTE_GRF");
}  // namespace

void EnviaArquivoGrf(const QString& porta, const QString& conteudo)
{
    const QByteArray linha = conteudo.toUtf8() + "\r\n";
    if (porta.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0) {
        const QString arquivo = QDir::current().filePath(QStringLiteral("etiqueta.txt"));
        // Set up before the send, so the file is deleted even when envia throws.
        const auto apaga = qScopeGuard([&] { QFile::remove(arquivo); });
        PortaCaminho(arquivo).envia(linha);
        return;
    }
    PortaImpressora::abre(porta)->envia(linha);
}

QSet<int> PacotesPreSelecionados(const QStringList& pacotes, const QStringList& pacotesDosLayouts)
{
    // The result holds 0-based row numbers, not package keys: packages "3", "7", "9" with layout
    // keys "7", "7" give {1}. The caller must therefore pass the packages in the row order of its
    // dataset.
    const QSet<QString> usados(pacotesDosLayouts.cbegin(), pacotesDosLayouts.cend());
    QSet<int> linhas;
    for (int i = 0; i < pacotes.size(); ++i) {
        if (usados.contains(pacotes.at(i)))
            linhas.insert(i);
    }
    return linhas;
}

// ---------------------------------------------------------------- the screen

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Impressão Etiquetas GRF"));
    resize(640, 460);

    B_Enviar = AdicionaBotao(QStringLiteral("B_Enviar"), tr("&Enviar"), tr("Envia .GRF para a Impressora"),
                             QStyle::SP_ArrowUp);
    B_Porta = AdicionaBotao(QStringLiteral("B_Porta"), tr("&Porta"), tr("Porta Impressora"),
                            QStyle::SP_ComputerIcon);
    // Called once both buttons exist, since it moves Sair behind those already in the bar.
    SairAoFimDaBarra(*this);  // Enviar, Porta, Sair
    connect(B_Enviar, &QToolButton::clicked, this, Guarded([this] { B_EnviarClick(); }));
    connect(B_Porta, &QToolButton::clicked, this, Guarded([this] { B_PortaClick(); }));

    // The queries only get their SQL here. They are opened later, when the lists that three of
    // them filter by have been filled.
    auto nova = [this](const QString& nome, const QString& sql) {
        auto* q = new Query(kDataBase, this);
        q->setObjectName(nome);
        q->setSql(sql);
        return q;
    };
    Q_Pacotes = nova(QStringLiteral("Q_Pacotes"), kSqlPacotes);
    Q_Layouts = nova(QStringLiteral("Q_Layouts"), kSqlLayouts);
    Q_PacotesLayouts = nova(QStringLiteral("Q_PacotesLayouts"), kSqlPacotesLayouts);
    Q_Arquivos = nova(QStringLiteral("Q_Arquivos"), kSqlArquivos);

    auto* corpo = new QVBoxLayout(AreaCliente);
    corpo->setContentsMargins(8, 6, 8, 6);
    PageControl1 = new QTabWidget(AreaCliente);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);

    TabPacotes = new QWidget(PageControl1);
    TabPacotes->setObjectName(QStringLiteral("TabPacotes"));
    auto* pacotes = new QVBoxLayout(TabPacotes);
    grdPacotes = new TDBGrid(TabPacotes);
    grdPacotes->setObjectName(QStringLiteral("grdPacotes"));
    TDBGridModel* modeloPacotes = grdPacotes->setQuery(Q_Pacotes);
    modeloPacotes->setCampos({kSelecionado, kIdPacote, QStringLiteral("DESCRICAO")});
    // The grid's tick box works on the same field that MarcaPacotes writes and B_EnviarClick
    // reads, so a click and a button have the same effect on what is sent.
    modeloPacotes->setCampoSelecao(kSelecionado);
    modeloPacotes->setTitulo(kSelecionado, QString());
    modeloPacotes->setTitulo(kIdPacote, tr("Código Pacote"));
    modeloPacotes->setTitulo(QStringLiteral("DESCRICAO"), tr("Descrição Pacote"));
    pacotes->addWidget(grdPacotes, 1);
    auto* botoes = new QHBoxLayout;
    auto botao = [this](const QString& nome, const QString& dica, QStyle::StandardPixmap glifo) {
        auto* b = new QToolButton(TabPacotes);
        b->setObjectName(nome);
        b->setText(dica);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(glifo));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    btnSelecionarTodos = botao(QStringLiteral("btnSelecionarTodos"), tr("Selecionar Todos"), QStyle::SP_DialogYesButton);
    btnDesmarcarTodos = botao(QStringLiteral("btnDesmarcarTodos"), tr("Desmarcar Todos"), QStyle::SP_DialogNoButton);
    btnInverterSelecao = botao(QStringLiteral("btnInverterSelecao"), tr("Inverter Seleção"), QStyle::SP_BrowserReload);
    for (QToolButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    pacotes->addLayout(botoes);
    connect(btnSelecionarTodos, &QToolButton::clicked, this, Guarded([this] { btnSelecionarTodosClick(); }));
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, Guarded([this] { btnDesmarcarTodosClick(); }));
    connect(btnInverterSelecao, &QToolButton::clicked, this, Guarded([this] { btnInverterSelecaoClick(); }));
    PageControl1->addTab(TabPacotes, tr("Pacotes"));

    TabLayouts = new QWidget(PageControl1);
    TabLayouts->setObjectName(QStringLiteral("TabLayouts"));
    auto* layouts = new QVBoxLayout(TabLayouts);
    grdLayouts = new TDBGrid(TabLayouts);
    grdLayouts->setObjectName(QStringLiteral("grdLayouts"));
    TDBGridModel* modeloLayouts = grdLayouts->setQuery(Q_Layouts);
    modeloLayouts->setCampos({QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("DESCRICAO")});
    modeloLayouts->setTitulo(QStringLiteral("ID_LAYOUT_EXP"), tr("Código"));
    modeloLayouts->setTitulo(QStringLiteral("DESCRICAO"), tr("Descrição"));
    layouts->addWidget(grdLayouts, 1);
    PageControl1->addTab(TabLayouts, tr("Layouts Utilizados"));

    lblEnvio = new QLabel(AreaCliente);
    lblEnvio->setObjectName(QStringLiteral("lblEnvio"));
    pbEnvio = new QProgressBar(AreaCliente);
    pbEnvio->setObjectName(QStringLiteral("pbEnvio"));
    // Qt replaces %v with the current value and %m with the maximum, so the bar reads for example
    // "3 de 12".
    pbEnvio->setFormat(tr("%v de %m"));
    corpo->addWidget(lblEnvio);
    corpo->addWidget(pbEnvio);
    // Both stay hidden except while B_EnviarClick is sending.
    lblEnvio->hide();
    pbEnvio->hide();
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    Q_Pacotes->open();
    Q_Layouts->open();
    // With no packages there is nothing to tick, so sending is switched off.
    B_Enviar->setEnabled(!Q_Pacotes->isEmpty());
    PreSelecionaPacotes();
    // PreSelecionaPacotes leaves the cursor on some ticked row or past the end, so it is put back
    // on the first one.
    Q_Pacotes->first();
    PageControl1->setCurrentIndex(0);
}

void TF_ImpressaoEtiquetaInternaGRF::PreSelecionaPacotes()
{
    // Opened on each show, so it reads list 99 as the caller has just left it, and closed once the
    // keys are copied.
    Q_PacotesLayouts->open();
    QStringList dosLayouts;
    for (Q_PacotesLayouts->first(); !Q_PacotesLayouts->eof(); Q_PacotesLayouts->next())
        dosLayouts << Q_PacotesLayouts->fieldByName(kIdPacote).asString();
    Q_PacotesLayouts->close();

    // Rows are collected from first to last, so an index in this list is also the row number that
    // moveTo gets below.
    QStringList pacotes;
    for (Q_Pacotes->first(); !Q_Pacotes->eof(); Q_Pacotes->next())
        pacotes << Q_Pacotes->fieldByName(kIdPacote).asString();
    const QSet<int> marcados = PacotesPreSelecionados(pacotes, dosLayouts);
    // A QSet has no fixed order, so the rows are visited in no particular sequence; each edit
    // stands alone and the order does not matter.
    for (int linha : marcados) {
        Q_Pacotes->moveTo(linha);
        Q_Pacotes->edit();
        Q_Pacotes->fieldByName(kSelecionado).setValue(1);
        Q_Pacotes->post();
    }
}

void TF_ImpressaoEtiquetaInternaGRF::MarcaPacotes(Marca marca)
{
    if (!Q_Pacotes->isActive() || Q_Pacotes->isEmpty())
        return;
    // The loop moves the dataset's own cursor, so the operator's place in the grid is saved and
    // restored at the end.
    const Bookmark onde = Q_Pacotes->bookmark();
    for (Q_Pacotes->first(); !Q_Pacotes->eof(); Q_Pacotes->next()) {
        const bool marcado = Q_Pacotes->fieldByName(kSelecionado).asInteger() != 0;
        const bool novo = marca == Marca::Todos || (marca == Marca::Inverte && !marcado);
        Q_Pacotes->edit();
        Q_Pacotes->fieldByName(kSelecionado).setValue(novo ? 1 : 0);
        Q_Pacotes->post();
    }
    Q_Pacotes->gotoBookmark(onde);
}

void TF_ImpressaoEtiquetaInternaGRF::btnSelecionarTodosClick() { MarcaPacotes(Marca::Todos); }
void TF_ImpressaoEtiquetaInternaGRF::btnDesmarcarTodosClick() { MarcaPacotes(Marca::Nenhum); }
void TF_ImpressaoEtiquetaInternaGRF::btnInverterSelecaoClick() { MarcaPacotes(Marca::Inverte); }

void TF_ImpressaoEtiquetaInternaGRF::B_PortaClick()
{
    // Nothing is passed back here: the dialog saves the port to its file, and B_EnviarClick reads
    // that file on each send.
    TF_PortaImpressao porta(this);
    porta.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    // Must come before the base class call, which ends the screen's work; a list left behind would
    // tick the same packages next time.
    LimpaClausulaIn(99);
    TF_Single_Form5::B_SairClick();
}

void TF_ImpressaoEtiquetaInternaGRF::B_EnviarClick()
{
    if (!MessageService::question(tr("Deseja enviar os arquivos selecionados para a impressora ?"), this))
        return;
    // Emptied before it is filled below, so packages ticked for an earlier send are not sent
    // again.
    LimpaClausulaIn(1);
    const std::optional<QString> lida = LePortaImpressao();
    // A missing port file and a file with no port in it are treated alike. The port is read once
    // and used for the whole batch.
    if (!lida || lida->isEmpty()) {
        MessageService::error(tr("A porta de impressão não foi selecionada!"), this);
        return;
    }
    const QString porta = *lida;

    // valueAt reads by row number without moving the cursor, so the grid stays where the operator
    // left it.
    for (int linha = 0; linha < Q_Pacotes->recordCount(); ++linha) {
        if (Q_Pacotes->valueAt(linha, Q_Pacotes->fieldIndex(kSelecionado)).toInt() == 1)
            GravaClausulaIn(1, Q_Pacotes->valueAt(linha, Q_Pacotes->fieldIndex(kIdPacote)).toDouble());
    }
    // Closed first so that open runs the query again with the new content of list 1.
    Q_Arquivos->close();
    Q_Arquivos->open();
    // Catches both no package ticked and ticked packages that hold no files.
    if (Q_Arquivos->isEmpty()) {
        MessageService::warning(tr("É Necessário selecionar ao menos um arquivo!"), this);
        return;
    }

    const QString usuario = UsuarioBanco().trimmed();
    const QString estacao = NomeTerminal();
    const int total = Q_Arquivos->recordCount();
    pbEnvio->setRange(0, total);
    pbEnvio->setValue(0);
    pbEnvio->show();
    lblEnvio->show();
    // Runs on each way out from here, including the exceptions thrown in the loop, so the progress
    // bar does not stay on screen after a failure.
    const auto esconde = qScopeGuard([this] {
        pbEnvio->hide();
        lblEnvio->hide();
    });
    CursorEspera espera;
    for (Q_Arquivos->first(); !Q_Arquivos->eof(); Q_Arquivos->next()) {
        const QString nome = Q_Arquivos->fieldByName(QStringLiteral("nome_arquivo")).asString().trimmed();
        const QString pacote = Q_Arquivos->fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString();
        lblEnvio->setText(tr("Enviando %1 do pacote %2 para %3").arg(nome, pacote, porta));
        // The loop does not return to Qt's event loop, so a plain update would wait until the end;
        // repaint draws at once.
        lblEnvio->repaint();
        // The first failure ends the batch. Files already sent keep their log records, and a new
        // attempt starts again from the first file.
        try {
            EnviaArquivoGrf(porta, Q_Arquivos->fieldByName(QStringLiteral("arquivo")).asString());
        } catch (const std::exception& e) {
            throw AppError(tr("Não foi possível enviar o arquivo \"%1\" do pacote \"%2\" para a porta %3.\n%4")
                               .arg(nome, pacote, porta, MensagemDoErro(e)));
        }
        // Kept apart from the send because the file has already reached the port by now: the
        // message must say that only the log record is lacking, so the operator does not take it
        // for unsent.
        try {
            RegistraEnvio(porta, usuario, estacao);
        } catch (const std::exception& e) {
            // the database's refusal in the words of its error package, inside the message
            throw AppError(tr("O arquivo \"%1\" do pacote \"%2\" foi enviado para a porta %3, mas o registro do envio falhou.\n%4")
                               .arg(nome, pacote, porta, TF_Erro::MensagemTraduzida(MensagemDoErro(e))));
        }
        // The bar advances only after a file is both sent and logged.
        pbEnvio->setValue(Q_Arquivos->recNo() + 1);
        pbEnvio->repaint();
    }
    MessageService::information(tr("Registros Enviados com Sucesso!"), this);
    accept();
}

void TF_ImpressaoEtiquetaInternaGRF::RegistraEnvio(const QString& porta, const QString& usuario, const QString& estacao)
{
    // Takes the file's data from the current row of Q_Arquivos, so it must run inside the send
    // loop before next moves on. The record's own key comes from the database sequence, and the
    // file name is trimmed as in the messages.
    Query registro;
    registro.setSql(SqlRegistraEnvio());
    registro.paramByName(QStringLiteral("id_arquivos_grf_impressao"))
        .setAsFloat(ProximoSequencial(QStringLiteral("zelta_pcp.sq_arquivos_grf_impressao")));
    registro.paramByName(QStringLiteral("id_arquivos_grf")).setAsFloat(Q_Arquivos->fieldByName(QStringLiteral("id_arquivos_grf")).asFloat());
    registro.paramByName(QStringLiteral("descricao_pacote")).setAsString(Q_Arquivos->fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString());
    registro.paramByName(QStringLiteral("nome_arquivo")).setAsString(Q_Arquivos->fieldByName(QStringLiteral("nome_arquivo")).asString().trimmed());
    registro.paramByName(QStringLiteral("usuario_impressao")).setAsString(usuario);
    registro.paramByName(QStringLiteral("estacao_trabalho")).setAsString(estacao);
    registro.paramByName(QStringLiteral("porta_impressao")).setAsString(porta);
    registro.execSql();
}

void LigaCarregarGrf()
{
    // Must run before the launcher first calls carregarGrf. A new screen is built for each call
    // and destroyed when exec returns; although the launcher is its Qt parent, deleting a child
    // takes it off the parent's list, so it is not deleted twice.
    TF_PesagemGancheira::telas().carregarGrf = [](TF_PesagemGancheira* lancador) {
        auto tela = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>(lancador);
        tela->exec();
    };
}
