/*
 * Turns an exception into text and shows it to the operator in a frameless box, one error at a
 * time. Translate is the way in: a message carrying kMarcaContabil goes to the accounting report
 * first, while other messages, and those whose report failed, join the pendentes_ queue for Exibe.
 * Exibe keeps the raw text in sMensagemTecnica and puts the server's wording in Memo1; the copy
 * action later reads both. The report's database work goes through ExecutaBloco, whose failures
 * come back to Translate as exceptions.
 */
#include "U_Erro.h"

#include "DataAccess.h"
#include "Errors.h"
#include "MessageService.h"
#include "SqlDialect.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include <memory>

// Null until the library's hook creates the screen, and null again after its release, so a caller
// must test it first, as the uncaught-error handler does.
TF_Erro* F_Erro = nullptr;

namespace {
const QString kMarcaContabil = QStringLiteral("CTB_ONLINE");

QPixmap fundo(const QSize& tamanho, const QString& nome)
{
    // The name is painted into the picture, so a change of language needs a new pixmap, not just a
    // new text. The coloured band takes the first 150 pixels; Memo1 starts at 159 and so lies on
    // the white part.
    QPixmap imagem(tamanho);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    QLinearGradient faixa(0, 0, 0, tamanho.height());
    faixa.setColorAt(0, QColor(0x00, 0x00, 0x80));
    faixa.setColorAt(1, QColor(0x1F, 0x3F, 0x9F));
    p.fillRect(QRect(0, 0, 150, tamanho.height()), faixa);
    p.setPen(Qt::white);
    QFont titulo = p.font();
    titulo.setBold(true);
    titulo.setPixelSize(18);
    p.setFont(titulo);
    p.drawText(QRect(0, 0, 150, tamanho.height()), Qt::AlignCenter, nome);
    p.setPen(QColor(0x9A, 0xAA, 0xD0));
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so without the
    // -1 the right and bottom edges would fall outside the pixmap.
    p.drawRect(imagem.rect().adjusted(0, 0, -1, -1));
    return imagem;
}

// Several statements as one block: one transaction, unless the session is already inside one.
void ExecutaBloco(const QStringList& comandos)
{
    Connection& conexao = Connection::named(kDataBase);
    // Decided before anything runs: inside a caller's transaction this function neither commits
    // nor rolls back, and the caller decides what happens to the statements already executed.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    try {
        for (const QString& comando : comandos) {
            Query q(kDataBase);
            q.setSql(comando);
            q.execSql();
        }
        if (propria)
            conexao.commit();
    } catch (...) {
        // A failing rollback is swallowed so that the rethrow below still carries the error of the
        // statement that failed, which is the one worth reporting.
        if (propria) {
            try {
                conexao.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}
}  // namespace

QString MensagemDoErro(const std::exception& erro)
{
    // AppError carries its message as a QString; for other exceptions the bytes of what() are read
    // as UTF-8.
    if (const auto* app = dynamic_cast<const AppError*>(&erro))
        return app->message();
    return QString::fromUtf8(erro.what());
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The size must be set before rect() places Image1 and before retraduz() paints the background
    // from size().
    setFixedSize(479, 208);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: #000080; }"));
    QFont texto = Memo1->font();
    texto.setPointSize(10);
    Memo1->setFont(texto);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(384, 170, 80, 28);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: #000080; font-weight: bold; background: white; border: 1px solid #9AAAD0; border-radius: 3px; }"
        "QToolButton:hover { background: #E6ECF7; }"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CopiarInformacoesTecnicas = PopupMenu1->addAction(QString());
    Fechar = PopupMenu1->addAction(QString());
    Fechar->setShortcut(QKeySequence(Qt::Key_Return));
    // Enter closes wherever the focus is on the screen
    addAction(Fechar);
    Fechar->setShortcutContext(Qt::WindowShortcut);
    connect(CopiarInformacoesTecnicas, &QAction::triggered, this, [this] { CopiarInformacoesTecnicasClick(); });
    connect(Fechar, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](QPoint onde) { PopupMenu1->popup(Memo1->mapToGlobal(onde)); });
    // Comes last because it writes to Image1, SpeedButton1 and both actions, which must exist by
    // then.
    retraduz();
}

// The screen lives as long as the library: its texts follow the language the host hands over
// after it was made.
void TF_Erro::retraduz()
{
    setWindowTitle(tr("Mensagem"));
    Image1->setPixmap(fundo(size(), tr("Pesagem")));
    SpeedButton1->setText(tr("&OK"));
    CopiarInformacoesTecnicas->setText(tr("Copiar informações técnicas"));
    Fechar->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retraduz();
    QDialog::changeEvent(event);
}

QString TF_Erro::MensagemTraduzida(const QString& mensagem)
{
    try {
        Query q(kDataBase);
        q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The message travels as a bound value, so quotes inside it cannot break the statement.
        q.paramByName(QStringLiteral("1")).setAsString(mensagem);
        q.open();
        return q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (...) {
        // no connection, an aborted session, a missing package: the operator still reads the error
        return mensagem;
    }
}

void TF_Erro::Translate(QObject* origem, const std::exception& erro)
{
    Q_UNUSED(origem);
    const QString mensagem = MensagemDoErro(erro);
    // Tested before the queue: when the report succeeds, the return leaves Memo1, sMensagemTecnica
    // and pendentes_ untouched. When it fails, control falls through and the original message is
    // queued, not the report's own error.
    if (mensagem.contains(kMarcaContabil)) {
        try {
            MostraInconsistenciasContabeis();
            return;
        } catch (const std::exception& falha) {
            // the operator must still learn of the error itself
            qWarning("accounting inconsistency report failed: %s", falha.what());
        } catch (...) {
            qWarning("accounting inconsistency report failed");
        }
    }
    pendentes_ << mensagem;
    // An error raised while the screen is open (a timer, a device) waits for the one shown.
    if (exibindo_)
        return;
    exibindo_ = true;
    // Resets the state even when Exibe throws. Were exibindo_ left true, later errors would be
    // queued and none of them shown. After a normal end the queue is already empty; after an
    // exception the unshown messages are dropped.
    struct FimDaExibicao {
        TF_Erro* tela;
        ~FimDaExibicao()
        {
            tela->exibindo_ = false;
            tela->pendentes_.clear();
        }
    } fim{this};
    // Takes messages in order of arrival, including those added meanwhile. If B is raised while A
    // is on screen, the inner Translate queues B and returns; once A closes, this loop finds B and
    // shows it.
    while (!pendentes_.isEmpty())
        Exibe(pendentes_.takeFirst());
}

void TF_Erro::Exibe(const QString& mensagem)
{
    retraduz();
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(MensagemTraduzida(mensagem));
    MessageService::exec(this, {Message::Kind::Error, windowTitle(), Memo1->toPlainText(), {}, 0, false}, {SpeedButton1});
}

void TF_Erro::MostraInconsistenciasContabeis()
{
    ExecutaBloco({SqlDialect::call(QStringLiteral("pkg_inconsistencia_contabil.grava_inconsistencia"))});
    // Prepared before the report because both ways out need it: the rows written by
    // grava_inconsistencia are cleared after a shown report, an empty one or a failed one.
    const QStringList zera = {SqlDialect::call(QStringLiteral("pkg_inconsistencia_contabil.zera_inconsistencia")),
                              QStringLiteral("DELETE FROM zelta_fis.inconsistencia_contabilizacao")};
    try {
        auto relatorio = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        // Closed and opened again so that the query runs now, after grava_inconsistencia has
        // written its rows.
        relatorio->Q_Inconsistencia->close();
        relatorio->Q_Inconsistencia->open();
        if (!relatorio->Q_Inconsistencia->isEmpty())
            relatorio->Exibe();
    } catch (...) {
        // The form is already destroyed here, as its scope ended with the try block. If the
        // clearing itself fails, that exception replaces the first one; either way Translate
        // catches it.
        ExecutaBloco(zera);
        throw;
    }
    ExecutaBloco(zera);
}

void TF_Erro::CopiarInformacoesTecnicasClick()
{
    // for the support team, in their words whatever the operator's language
    const QString fim = QStringLiteral("\r\n");
    QApplication::clipboard()->setText(QStringLiteral("****** Mensagem Exibida ******") + fim + Memo1->toPlainText() + fim + fim
                                       + QStringLiteral("****** Mensagem Técnica ******") + fim + sMensagemTecnica + fim);
}
