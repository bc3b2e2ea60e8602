/*
 * Produces labels on background threads, one worker per request, each with its own copy of the
 * request and its own database connection. A worker that prints without the spooler first takes a
 * process-wide section, then loops over the quantity: it obtains a box number, prints the main and
 * secondary layouts and refreshes the screen. Widgets are touched through calls queued on a shared
 * receiver object, created with the first worker. A locked register of workers lets the shutdown
 * interrupt them, wait for a limited time and keep the library mapped if some are still running.
 */
#include "U_GeraEtiquetaProducao.h"

#include "Errors.h"
#include "FuncoesBanco.h"
#include "ImpressaoEtiqueta.h"
#include "MessageService.h"
#include "MonitorEtiquetas.h"
#include "U_EtiquetaZPL.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QProgressBar>
#include <QSet>
#include <QStatusBar>
#include <QWidget>

#include <cmath>

#include <dlfcn.h>

namespace {
Q_LOGGING_CATEGORY(lcGerador, "pesagem.etiqueta.gerador")

CanalMensagemEtiqueta& canal()
{
    // Starts as an empty function, which mostraMensagem takes as "no channel set" and answers with
    // the ordinary message box.
    static CanalMensagemEtiqueta atual;
    return atual;
}

void mostraMensagem(const QString& texto, int tamanhoFonte, bool somErro)
{
    if (canal()) {
        canal()(texto, tamanhoFonte, somErro);
        return;
    }
    MessageService::show(Message{Message::Kind::Warning, QCoreApplication::translate("TGeraEtiquetaTesteira", "Mensagem"), texto, {}, tamanhoFonte, somErro});
}

// The workers alive (created and not yet freed) and the object on the screen thread that runs
// their queued calls. Both are touched on the screen thread; the set is also read by others.
QMutex& registroLock()
{
    static QMutex lock;
    return lock;
}
QSet<TGeraEtiquetaTesteira*>& registro()
{
    static QSet<TGeraEtiquetaTesteira*> ativos;
    return ativos;
}
QObject*& receptor()
{
    static QObject* objeto = nullptr;
    return objeto;
}
// Atomic, so that workers created at the same moment still get distinct connection names:
// "Etiqueta_1", "Etiqueta_2" and so on.
std::atomic<int> g_numeroConexao{0};

// A box marked this way, in any letter case, keeps its text on each label of the request instead
// of getting a generated number.
bool ehIsento(const QString& numeroCaixa) { return numeroCaixa.toUpper() == QLatin1String("ISENTO"); }
} // namespace

// The channel is read without a lock by calls running on the screen thread, so it should be
// replaced on that thread or before workers start.
void SetCanalMensagemEtiqueta(CanalMensagemEtiqueta novo) { canal() = std::move(novo); }

// Waits for the section until it is free or desiste says to give up; true means the caller now
// holds it and must call unlock(). A free section is entered without asking desiste, which is
// called with m_ held and so must not use this object.
bool TFixCriticalSection::entra(const std::function<bool()>& desiste)
{
    std::unique_lock<std::mutex> trava(m_);
    while (ocupada_) {
        if (desiste())
            return false;
        // The wait releases m_ while it sleeps. The 50 ms limit is what makes an interruption
        // noticed, since nobody signals livre_ for it; the surrounding loop also absorbs spurious
        // wake-ups.
        livre_.wait_for(trava, std::chrono::milliseconds(50));
    }
    // The section is held through this flag and not through m_, which is locked just long enough
    // to read or change it.
    ocupada_ = true;
    return true;
}

bool TFixCriticalSection::tentaEntrar()
{
    std::lock_guard<std::mutex> trava(m_);
    if (ocupada_)
        return false;
    ocupada_ = true;
    return true;
}

void TFixCriticalSection::unlock()
{
    {
        std::lock_guard<std::mutex> trava(m_);
        ocupada_ = false;
    }
    // Signalled after m_ is released, so the woken waiter does not block on it at once. One waiter
    // is enough, as one can enter.
    livre_.notify_one();
}

TFixCriticalSection& SecaoCriticaEtiquetas()
{
    // made when the library loads (first use at the latest) and never freed before unload
    static TFixCriticalSection secao;
    return secao;
}

// ---------------------------------------------------------------- life of a worker

TGeraEtiquetaTesteira* TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etiqueta)
{
    // The caller does not own the result: the worker frees itself through deleteLater once
    // finished, so the pointer may dangle after that. The connection is made before start() so
    // that a quick finish cannot be missed.
    auto* gerador = new TGeraEtiquetaTesteira(etiqueta);
    connect(gerador, &QThread::finished, gerador, &QObject::deleteLater);
    gerador->start();
    return gerador;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& origem) : etiqueta(origem)
{
    const QString nome = origem.dataBaseName.trimmed();
    // A blank database name falls back to "data_base"; run() opens its connection as a copy of the
    // one named here.
    dataBaseNameThread = nome.isEmpty() ? QStringLiteral("data_base") : nome;
    conexao_ = QStringLiteral("Etiqueta_%1").arg(++g_numeroConexao);
    QMutexLocker lock(&registroLock());
    // Queued calls run on the thread where this object is created, so the first worker has to be
    // created on the screen thread. After a shutdown has cleared the pointer, the next worker
    // makes a new receiver.
    if (!receptor())
        receptor() = new QObject;
    registro().insert(this);
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    {
        // Leaves the register before waiting, in a block of its own: wait() can take long, and a
        // worker still running needs this same lock in naTela.
        QMutexLocker lock(&registroLock());
        registro().remove(this);
    }
    // A QThread must not be destroyed while it runs. For a worker that has already finished both
    // calls return at once.
    requestInterruption();
    wait();
}

namespace {
// The first match wins: a given description beats the rest, and the second copy of a pallet label
// is described as a second copy, not as a pallet.
QString DescricaoDoPedido(const TEtiqueta& e)
{
    if (!e.descricaoEnvio.isEmpty())
        return e.descricaoEnvio;
    if (e.seta2ViaImpressa)
        return QCoreApplication::translate("TGeraEtiquetaTesteira", "2ª via da etiqueta de estoque");
    if (e.idPallet.isValid() && !e.idPallet.isNull())
        return QCoreApplication::translate("TGeraEtiquetaTesteira", "Etiqueta de pallet");
    return QCoreApplication::translate("TGeraEtiquetaTesteira", "Etiqueta de estoque");
}
}  // namespace

// The thread's body. It catches standard exceptions here, because one leaving a thread's run()
// would end the whole program.
void TGeraEtiquetaTesteira::run()
{
    const MonitorEtiquetas::Descricao descricao(DescricaoDoPedido(etiqueta));
    // Deferred, so for a spooler request it owns nothing and releases nothing; such requests do
    // not queue behind one another here.
    std::unique_lock<TFixCriticalSection> trava(SecaoCriticaEtiquetas(), std::defer_lock);
    if (!etiqueta.usaSpoolImpressora) {
        // Tried without waiting first, so the "waiting" notice goes out just when another worker
        // really holds the section.
        const bool livre = SecaoCriticaEtiquetas().tentaEntrar();
        if (!livre)
            MonitorEtiquetas::avisaAguardando(etiqueta.portaImpressora, DescricaoDoPedido(etiqueta));
        // entra() returns false on an interruption alone. The worker then leaves without the
        // section and without opening a connection.
        if (!livre && !SecaoCriticaEtiquetas().entra([this] { return isInterruptionRequested(); })) {
            FprocessoTerminado = true;
            return;
        }
        // The section is already held, so adopt_lock takes it over without locking again. From
        // here it is released on whichever way run() ends, exceptions included.
        trava = std::unique_lock<TFixCriticalSection>(SecaoCriticaEtiquetas(), std::adopt_lock);
    }
    FprocessoTerminado = false;
    etiqueta.iteracaoEtiquetas = 0;
    try {
        // Opened on this thread and closed at the end of the try block. It has to outlive
        // produzEtiquetas, whose queries find it by the name in conexao_.
        Connection propria(conexao_);
        propria.openCopyOf(dataBaseNameThread);
        produzEtiquetas();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        // SilentAbort is caught before this handler because its message was already shown where it
        // was thrown.
        exibeMensagem(QString::fromUtf8(e.what()), 9, true);
    }
    FprocessoTerminado = true;
}

void TGeraEtiquetaTesteira::produzEtiquetas()
{
    // A reference to the worker's own copy: the box number, counter and results written below do
    // not reach the request the caller passed in.
    TEtiqueta& e = etiqueta;
    if (e.geraLoteEntrada || e.validaTesteira || e.atualizaPrateleira || e.atualizaLoteAbate == 1 || e.etiquetaInterna) {
        // Recording lots, production checks, shelves and internal labels belong to other screens
        // of the ERP; a request that asks for them prints nothing rather than half of the work.
        exibeMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "Esta estação só imprime etiquetas: gravação de lote, conferência de "
                                                                               "produção, prateleira, lotes de abate e etiquetas internas "
                                                                               "não são feitas aqui. Etiqueta não gerada."),
                      20, true);
        return;
    }

    if (!e.listasClausulaIn.isEmpty()) {
        // The list may repeat a key. For (1,A), (1,B), (2,C) the keys 1 and 2 are cleared once
        // each, then three values are saved; clearing inside the second loop would drop A when B
        // arrives.
        QSet<int> chaves;
        for (const auto& [chave, valor] : std::as_const(e.listasClausulaIn))
            chaves.insert(chave);
        for (const int chave : std::as_const(chaves))
            LimpaClausulaIn(chave, conexao_);
        for (const auto& [chave, valor] : std::as_const(e.listasClausulaIn))
            GravaClausulaIn(chave, valor, conexao_);
    }

    if (e.BarraStatus) {
        // The widget may be gone by the time the queued call runs. QPointer turns null then, which
        // is why it is tested inside the lambda.
        const QPointer<QStatusBar> barra = e.BarraStatus;
        const int pedidas = e.qtdEtiquetas;
        naTela([barra, pedidas] {
            if (barra) {
                barra->clearMessage();
                barra->showMessage(QCoreApplication::translate("TGeraEtiquetaTesteira", "Etiquetas : 1 de %1").arg(pedidas));
            }
        });
    }
    // A quantity of zero or less still produces one label. This comes before the progress bar
    // takes its maximum.
    if (e.qtdEtiquetas <= 0)
        e.qtdEtiquetas = 1;
    if (e.BarraProgressao) {
        const QPointer<QProgressBar> barra = e.BarraProgressao;
        const int total = e.qtdEtiquetas;
        naTela([barra, total] {
            if (barra) {
                barra->setMaximum(total);
                barra->setValue(0);
            }
        });
    }

    // Interruption is looked at between labels, so a label already started is finished or fails by
    // itself.
    for (int i = 0; i < e.qtdEtiquetas && !isInterruptionRequested(); ++i) {
        ++e.iteracaoEtiquetas;
        // A number that came with the request serves the first label alone. With quantity 3 and
        // "00000010", label 1 keeps it and labels 2 and 3 get generated ones; with no number
        // given, the first is generated too.
        if (!ehIsento(e.numeroCaixa) && (e.numeroCaixa.isEmpty() || e.iteracaoEtiquetas > 1))
            e.numeroCaixa = GeraNumeroCaixa(e.idLinhaProducao, e.codigoFabricaCodBar, conexao_);
        validouEtq = true;
        e.retornoValidacaoTesteira = true;
        // Cleared for each label, or a failure would inherit the success of the one before.
        etiquetaImpressa = false;

        if (validouEtq && e.imprimeTesteira) {
            if (e.seta2ViaImpressa) {
                // Set before printing and taken back below if the label does not come out, by a
                // false result or by an exception.
                marcaSegundaVia(1);
                Query log(conexao_);
                log.setSql(QStringLiteral("INSERT INTO ZELTA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO) "
                                          "VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)"));
                log.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(e.idLoteEntrada);
                log.paramByName(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA")).setValue(e.idMotivoSegundaVia);
                log.paramByName(QStringLiteral("ESTACAO")).setAsString(e.nomeTerminal);
                log.execSql();
            }
            bool impressa = false;
            try {
                // The secondary layout is tried after the main one succeeded. When none is
                // configured that second call returns true, so the main label alone decides.
                impressa = ImprimeEtiqueta(false) && ImprimeEtiqueta(true);
            } catch (...) {
                // a label that ends the worker was not printed either: its second-copy mark goes
                if (e.seta2ViaImpressa)
                    marcaSegundaVia(0);
                throw;
            }
            if (!impressa && e.seta2ViaImpressa)
                marcaSegundaVia(0);
        }
        e.retornoValidacaoTesteira = validouEtq;
        atualizaTela();
        // With imprimeTesteira off nothing is printed, yet the weighing is still confirmed. A
        // failed label skips the confirmation and the loop goes on to the next one.
        if (validouEtq && (etiquetaImpressa || !e.imprimeTesteira))
            confirmaPesagem();
        else
            e.retornoValidacaoTesteira = etiquetaImpressa;
    }
}

// Sets the mark with 1 and takes it back with 0, on the rows that carry the current box number. It
// relies on numeroCaixa not changing between the two calls for one label.
void TGeraEtiquetaTesteira::marcaSegundaVia(int valor)
{
    Query q(conexao_);
    q.setSql(QStringLiteral("UPDATE zelta_pcp.lote_entrada SET segunda_via = :segunda_via WHERE numero_caixa = :numero_caixa"));
    q.paramByName(QStringLiteral("segunda_via")).setAsInteger(valor);
    q.paramByName(QStringLiteral("numero_caixa")).setAsString(etiqueta.numeroCaixa);
    q.execSql();
}

void TGeraEtiquetaTesteira::atualizaTela()
{
    const TEtiqueta& e = etiqueta;
    if (!e.BarraProgressao && !e.BarraStatus && !e.Q_Rastreabilidade && !e.Q_Resumo && !e.Q_BuscaPallet && !e.Q_SaldoProducao)
        return;
    // Exceptions must not escape into Qt's event loop, which is what runs these steps.
    const auto ignora = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (...) {
        }
    };
    // Closing and opening again runs the same statement anew and loses the current row.
    const auto reabre = [](Query* q) {
        q->close();
        q->open();
    };
    // e is a reference, but [=] copies the object it refers to. The queued call thus keeps its own
    // request, with the counter as it was at this label, even if the worker has moved on or been
    // freed.
    naTela([=] {
        // each step on its own: a failing one does not keep the others from the screen
        ignora([&] {
            if (e.BarraProgressao)
                e.BarraProgressao->setValue(e.BarraProgressao->value() + 1);
        });
        ignora([&] {
            if (e.BarraStatus)
                e.BarraStatus->showMessage(QCoreApplication::translate("TGeraEtiquetaTesteira", "Etiquetas Impressas: %1 de %2").arg(e.iteracaoEtiquetas).arg(e.qtdEtiquetas));
        });
        ignora([&] {
            if (e.Q_Rastreabilidade)
                reabre(e.Q_Rastreabilidade);
        });
        ignora([&] {
            if (e.Q_Resumo)
                reabre(e.Q_Resumo);
        });
        ignora([&] {
            if (!e.Q_BuscaPallet)
                return;
            // Caught here rather than left to ignora, which would swallow it: a pallet failure is
            // to be shown. This already runs on the screen thread, so the message is shown
            // directly.
            try {
                reabre(e.Q_BuscaPallet);
            } catch (...) {
                mostraMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "Problemas com a impressão da Etiqueta Pallet!"), 20, true);
            }
        });
        ignora([&] {
            Query* saldo = e.Q_SaldoProducao;
            if (!saldo)
                return;
            // Remembers the product under the cursor so that the reopened query can return to it.
            // There is a row to read just when the query is open and not empty.
            QVariant produto;
            if (saldo->isActive() && !saldo->isEmpty())
                produto = saldo->fieldByName(QStringLiteral("CODIGO_PRODUTO")).value();
            reabre(saldo);
            // An empty balance is left closed instead of open with no rows.
            if (saldo->isEmpty())
                saldo->close();
            else if (produto.isValid())
                saldo->locate(QStringLiteral("CODIGO_PRODUTO"), produto);
        });
    });
}

// Flashes the panel for a moment. The pause is spent on the worker, so the screen stays
// responsive, but the next label, and the printing section if held, waits for it.
void TGeraEtiquetaTesteira::confirmaPesagem()
{
    const QPointer<QWidget> painel = etiqueta.pnlConfirmaPesagem;
    if (!painel)
        return;
    naTela([painel] {
        if (painel)
            painel->show();
    });
    // 800 ms, cut short when the library is being unloaded
    for (int passo = 0; passo < 16 && !isInterruptionRequested(); ++passo)
        QThread::msleep(50);
    // Queued after an interruption too, so the panel is not left showing.
    naTela([painel] {
        if (painel)
            painel->hide();
    });
}

void TGeraEtiquetaTesteira::exibeMensagem(const QString& texto, int tamanhoFonte, bool somErro)
{
    // The fields record the latest message, while the queued call carries its own copies, so a
    // second message does not alter one still waiting to be shown.
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    naTela([texto, tamanhoFonte, somErro] { mostraMensagem(texto, tamanhoFonte, somErro); });
}

// Hands an action to the screen thread and returns without waiting for it. The action must
// therefore own or guard what it uses, and must not refer to the worker.
void TGeraEtiquetaTesteira::naTela(std::function<void()> acao)
{
    // the receiver outlives every worker: EncerraGeradoresEtiqueta frees it only after they ended
    QObject* destino;
    {
        QMutexLocker lock(&registroLock());
        destino = receptor();
    }
    // The receiver is null once the shutdown has taken it away; the action is then dropped.
    if (destino)
        QMetaObject::invokeMethod(destino, std::move(acao), Qt::QueuedConnection);
}

void EncerraGeradoresEtiqueta() { EncerraGeradoresEtiquetaEm(kEsperaEncerramentoMs); }

// Stops the workers within esperaMs; true means that those found at the start have ended and were
// freed. It has to run on the screen thread, since it deletes workers and the receiver that live
// there.
bool EncerraGeradoresEtiquetaEm(int esperaMs)
{
    QList<TGeraEtiquetaTesteira*> geradores;
    {
        QMutexLocker lock(&registroLock());
        // Works on a copy so the lock is not held during the waits: workers take it in naTela and
        // in their destructor, and would block.
        geradores = registro().values();
    }
    // All are told to stop before the first wait, so they wind down side by side and not one after
    // another.
    for (TGeraEtiquetaTesteira* g : std::as_const(geradores))
        g->requestInterruption();
    // The printer waits of a worker end at the interruption (or at their time limits), but a
    // statement of the database may not: the wait has a limit of its own.
    const QDeadlineTimer prazo(esperaMs);
    QList<TGeraEtiquetaTesteira*> encerrados;
    QList<TGeraEtiquetaTesteira*> presos;
    // The deadline is shared, not per worker: of 5000 ms, if the first worker takes 4000, the
    // others have 1000 left between them.
    for (TGeraEtiquetaTesteira* g : std::as_const(geradores))
        (g->wait(prazo) ? encerrados : presos) << g;
    // freed here, with the screen calls they left queued, before the library's code goes away
    qDeleteAll(encerrados);
    QObject* objeto;
    {
        QMutexLocker lock(&registroLock());
        // Taken out under the lock, so a worker asking from now on finds null and queues nothing.
        objeto = receptor();
        receptor() = nullptr;
    }
    if (presos.isEmpty()) {
        // With no worker left nobody can still hold this pointer, and deleting the object also
        // discards calls queued on it.
        delete objeto;
        return true;
    }
    // Those still running keep their code: the library stays mapped after the host unloads it, and
    // each frees itself when it ends, showing nothing more. The receiver is left alive, for a
    // worker may be about to queue a call on it.
    qCWarning(lcGerador).noquote() << QStringLiteral("%1 impressão(ões) de etiqueta ainda em andamento ao encerrar a biblioteca.")
                                          .arg(presos.size());
    // dladdr finds the file this function was loaded from. RTLD_NOLOAD makes dlopen act on the
    // copy already in memory, and RTLD_NODELETE keeps that copy mapped after it is closed; the
    // returned handle is not needed.
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&EncerraGeradoresEtiquetaEm), &info) != 0 && info.dli_fname)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return false;
}

// Counts running threads, not register entries: a finished worker stays registered until its
// deferred deletion takes place.
int GeradoresEtiquetaAtivos()
{
    QMutexLocker lock(&registroLock());
    int ativos = 0;
    for (const TGeraEtiquetaTesteira* g : std::as_const(registro()))
        ativos += g->isRunning() ? 1 : 0;
    return ativos;
}

// ---------------------------------------------------------------- box numbers

QString FormataNumeroMascara(qint64 numero, const QString& mascara)
{
    // zero has no digits of its own: only the "0" positions show
    const QString digitos = numero == 0 ? QString() : QString::number(numero < 0 ? -numero : numero);
    // The mask is filled from the right. Number 12345 with "000-000" gives "012-345": the digits
    // run out at the last "0", which then shows itself, and the dash is copied.
    qsizetype proximo = digitos.size() - 1;  // next digit to place, from the right
    qsizetype primeiraPosicao = -1;  // characters from the right up to the leftmost digit position
    QString saida;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // A position with no digit left shows "0" for "0" and nothing for "#": 5 gives "005"
            // with "000" and "5" with "##0".
            if (proximo >= 0)
                saida.prepend(digitos.at(proximo--));
            else if (c == QLatin1Char('0'))
                saida.prepend(QLatin1Char('0'));
            // Measured from the right, because characters are still being put in front and an
            // index from the left would shift.
            primeiraPosicao = saida.size();
        } else {
            saida.prepend(c);
        }
    }
    if (proximo >= 0) {
        // digits beyond the mask go before its first digit position
        const qsizetype antes = primeiraPosicao < 0 ? saida.size() : saida.size() - primeiraPosicao;
        // No digit is lost when the number is longer than the mask: 12345 with "A000" builds
        // "A345", then "12" goes in at index 1, giving "A12345". A mask without digit positions
        // gets the digits after its text.
        saida.insert(antes, digitos.left(proximo + 1));
    }
    // The sign precedes the mask's own text as well: -5 with "000" gives "-005".
    return numero < 0 ? QLatin1Char('-') + saida : saida;
}

// Builds the next box number, or returns an empty text when it cannot; exceptions derived from
// std::exception do not leave it. codigoFabricaCodBar is also an output, refreshed from the
// production line.
QString GeraNumeroCaixa(double idLinhaProducao, QString& codigoFabricaCodBar, const QString& conexao)
{
    try {
        // A failing lookup is tolerated and leaves the caller's factory code as it was. A lookup
        // that finds no line empties it.
        try {
            Query fabrica(conexao);
            fabrica.setSql(QStringLiteral("SELECT codigo_fabrica FROM zelta_pcp.linha_producao WHERE id_linha_producao = :id_linha_producao"));
            fabrica.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
            fabrica.open();
            codigoFabricaCodBar = fabrica.isEmpty() ? QString() : fabrica.fieldByName(QStringLiteral("codigo_fabrica")).asString();
        } catch (const std::exception&) {
        }
        const QVariant empresa = BuscaValor(QStringLiteral("ZELTA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                            QStringLiteral("ID_LINHA_PRODUCAO"), DataText::number(idLinhaProducao), {}, conexao);
        Query parametros(conexao);
        parametros.setSql(QStringLiteral("SELECT p.*, e.sif, p.imprime_empresa FROM zelta_pcp.parametro_numero_etiqueta p "
                                         "JOIN zelta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa "
                                         "WHERE p.codigo_empresa = :codigo_empresa"));
        parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa.isNull() ? QVariant() : QVariant(empresa.toDouble()));
        parametros.open();
        // Drawn before the factory code is checked, so a number is used up even when the function
        // ends up returning an empty text.
        const qint64 sequencial = qint64(ProximoSequencial(QStringLiteral("ZELTA_PCP.SQ_NUMERO_CAIXA"), conexao));
        QString mascara;
        bool imprimeEmpresa = false;
        if (!parametros.isEmpty()) {
            mascara = parametros.fieldByName(QStringLiteral("formato_numero_caixa")).asString();
            imprimeEmpresa = parametros.fieldByName(QStringLiteral("imprime_empresa")).asInteger() == 1;
        }
        // Reached with no parameter row or a blank format: 1234 then becomes "00001234".
        if (mascara.isEmpty())
            mascara = QStringLiteral("00000000");
        QString numero = FormataNumeroMascara(sequencial, mascara);
        // The factory code is appended with at least three digits: code 7 turns "00001234" into
        // "00001234007". A code that is not a whole number gives no box number at all.
        if (imprimeEmpresa) {
            bool ok = false;
            const int codigo = codigoFabricaCodBar.trimmed().toInt(&ok);
            if (!ok)
                return {};
            numero += FormataNumeroMascara(codigo, QStringLiteral("000"));
        }
        return numero;
    } catch (const std::exception&) {
        return {};
    }
}

// ---------------------------------------------------------------- printing one label

namespace {
// The label parameters a data query may use, each added only when the query names it.
class ParametrosDaEtiqueta {
public:
    // Keeps a reference to the request, so this object must not outlive it. novoLayout unlocks the
    // names that valorDe accepts for new-style layouts alone.
    ParametrosDaEtiqueta(const TEtiqueta& e, const QString& conexao, bool novoLayout) : e_(e), conexao_(conexao), novo_(novoLayout) {}

    void preenche(TParametrosEtiquetaList& lista, const QStringList& nomes)
    {
        for (const QString& nome : nomes) {
            // A name already in the list keeps its value, so a second query can be passed in and
            // adds just what is new.
            if (lista.GetParam(nome))
                continue;
            QVariant valor;
            FieldType tipo;
            // A name not recognised is left out without an error here. For a new-style layout
            // bind() then raises; for an old-style one ligaParametros has nothing to set.
            if (valorDe(nome.toUpper(), valor, tipo))
                lista.Add(nome.toUpper(), valor, tipo);
        }
    }

private:
    // Expects the name in upper case. On false, valor and tipo are left unset and must not be
    // read. Some names run a query, which is why values are fetched on demand.
    bool valorDe(const QString& nome, QVariant& valor, FieldType& tipo)
    {
        const auto numero = [&](const QVariant& v) {
            valor = v;
            tipo = FieldType::Float;
            return true;
        };
        const auto texto = [&](const QString& v) {
            valor = v;
            tipo = FieldType::String;
            return true;
        };
        const auto data = [&](const QVariant& v) {
            valor = v;
            tipo = FieldType::DateTime;
            return true;
        };
        if (nome == QLatin1String("ID_LOTE_ENTRADA"))
            return numero(e_.idLoteEntrada);
        if (nome == QLatin1String("NUMERO_CAIXA"))
            return texto(e_.numeroCaixa);
        if (nome == QLatin1String("ID_IDIOMA"))
            return numero(e_.idIdioma);
        if (nome == QLatin1String("MAQUINA"))
            return texto(maquina());
        if (nome == QLatin1String("DATA_IMPRESSA"))
            return data(e_.dataImpressa);
        // DATA stands for the production date in new-style layouts; in an old-style one it stays
        // unrecognised.
        if (nome == QLatin1String("DATA_PRODUCAO") || (novo_ && nome == QLatin1String("DATA")))
            return data(e_.dataProducao);
        if (nome == QLatin1String("PESO") || nome == QLatin1String("PESO_LIQUIDO"))
            return numero(e_.pesoLiquido);
        if (nome == QLatin1String("NUMERO_LOTE"))
            return numero(e_.numeroLote);
        if (nome == QLatin1String("DATA_VALIDADE"))
            return data(e_.dataValidade);
        if (nome == QLatin1String("QUANTIDADE"))
            return numero(e_.qtdPC);
        if (nome == QLatin1String("CODIGO_PRODUTO"))
            return texto(e_.codigoProduto);
        if (nome == QLatin1String("TARA_CAIXA"))
            return numero(e_.taraCaixa);
        if (nome == QLatin1String("TARA_EMBALAGEM"))
            return numero(e_.taraEmbalagem);
        if (nome == QLatin1String("PESO_BRUTO"))
            return numero(e_.pesoBruto);
        if (nome == QLatin1String("SEQUENCIAL_PRODUTO"))
            return numero(e_.sequencialProduto);
        // Both names give the company found through the production line, which can differ from
        // EMPRESA_CONECTADA, taken from the connection.
        if (nome == QLatin1String("CODIGO_EMPRESA") || nome == QLatin1String("EMPRESA"))
            return numero(empresa());
        if (nome == QLatin1String("CLIENTE"))
            return numero(e_.codigoCliente);
        if (nome == QLatin1String("CODIGO_FABRICA"))
            return texto(e_.codigoFabricaCodBar);
        if (nome == QLatin1String("PRODUTO_SIMILAR"))
            return texto(DataText::fromVariant(e_.codigoProdutoSimilar));
        if (nome == QLatin1String("SEQUENCIAL_PRODUTO_SIMILAR"))
            return numero(e_.sequencialProdutoSimilar);
        if (nome == QLatin1String("ID_CARCACA_PESAGEM"))
            return numero(e_.idCarcacaPesagem);
        if (nome == QLatin1String("CRACHA"))
            return texto(e_.cracha);
        if (nome == QLatin1String("DATA_ABATE"))
            return data(e_.dataAbate);
        if (nome == QLatin1String("EMPRESA_CONECTADA"))
            return numero(EmpresaAtual(conexao_));
        if (nome == QLatin1String("ID_PALLET"))
            return numero(e_.idPallet);
        if (nome == QLatin1String("ID_GANCHEIRA"))
            return numero(e_.idGancheira);
        // Bound as an integer, so it does not go through the numero helper, which marks values as
        // floating point.
        if (nome == QLatin1String("BANDA")) {
            valor = e_.banda;
            tipo = FieldType::Integer;
            return true;
        }
        if (novo_ && nome == QLatin1String("RASTREABILIDADE"))
            return texto(e_.rastreabilidade);
        if (novo_ && nome == QLatin1String("ID_TABELA_PCP"))
            return numero(e_.idTabelaPcp);
        if (novo_ && nome == QLatin1String("ID_ITEM_TABELA_PCP"))
            return numero(e_.idItemTabelaPcp);
        return false;
    }

    QString maquina()
    {
        Query q(conexao_);
        q.setSql(QStringLiteral("SELECT ID_PARAMETRO_BALANCA FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE upper(ESTACAO) = :ESTACAO"));
        // Both sides are put in upper case, so the station matches whatever case it was registered
        // in. A station with no row gives an empty text.
        q.paramByName(QStringLiteral("ESTACAO")).setAsString(NomeTerminal().toUpper());
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }

    QVariant empresa()
    {
        if (e_.idLinhaProducao == 0)
            return e_.codigoEmpresa;
        return BuscaValor(QStringLiteral("ZELTA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_LINHA_PRODUCAO"),
                          DataText::number(e_.idLinhaProducao), {}, conexao_);
    }

    const TEtiqueta& e_;
    QString conexao_;
    bool novo_;
};

// (parsed on the worker's connection: a query remembers its connection when it goes)
QStringList parametrosDaConsulta(const QString& sql, const QString& conexao)
{
    // The statement is parsed for its parameter names and not executed.
    Query q(conexao);
    q.setSql(sql);
    return q.paramNames();
}

// Walks the list, not the query, the reverse of TParametrosEtiquetaList::bind: an entry the query
// does not use is skipped, and values are handed over without conversion.
void ligaParametros(Query& q, const TParametrosEtiquetaList& lista)
{
    for (int i = 0; i < lista.Count(); ++i) {
        const PParametrosEtiqueta p = lista.Get(i);
        if (Param* destino = q.findParam(p->nome)) {
            destino->setValue(p->valor);
            destino->setDataType(p->tipoDados);
        }
    }
}
} // namespace

bool TGeraEtiquetaTesteira::ImprimeEtiqueta(bool secundaria)
{
    // The key is a floating-point number, so 0 and 0.5 both count as "no secondary layout". That
    // is a success, because this call comes after the main label was printed.
    if (secundaria && std::trunc(etiqueta.idLayoutImpressaoSecundaria) <= 0) {
        etiquetaImpressa = true;
        return true;
    }
    const double chave = secundaria ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    Query layout(conexao_);
    layout.setSql(QStringLiteral("SELECT * FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT"));
    layout.paramByName(QStringLiteral("ID_LAYOUT")).setAsFloat(chave);
    layout.open();
    // The message is shown here and SilentAbort then ends the worker, so the remaining labels of
    // the request are not tried with a layout that does not exist.
    if (layout.isEmpty()) {
        exibeMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "Verifique a existência do Layout Informado(%1)!").arg(DataText::number(chave)), 20, true);
        throw SilentAbort();
    }
    const bool novo = layout.fieldByName(QStringLiteral("NOVO_LAYOUT")).asInteger() == 1;
    // Both branches report their own ordinary failures and return false, which lets the caller go
    // on to the next label.
    etiquetaImpressa = novo ? imprimeLayoutNovo(chave) : imprimeLayoutAntigo(chave, layout);
    return etiquetaImpressa;
}

// Prints through TParametrosEtiquetaList. The layout's SQL is read to learn which parameters to
// supply, and ImprimeLayout then reads the layout again for the query and template.
bool TGeraEtiquetaTesteira::imprimeLayoutNovo(double chave)
{
    try {
        Query layout(conexao_);
        layout.setSql(QStringLiteral("SELECT SQL FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT"));
        layout.paramByName(QStringLiteral("ID_LAYOUT")).setAsFloat(chave);
        layout.open();
        TParametrosEtiquetaList lista;
        ParametrosDaEtiqueta parametros(etiqueta, conexao_, true);
        parametros.preenche(lista, parametrosDaConsulta(layout.fieldByName(QStringLiteral("SQL")).asString(), conexao_));
        // a replacement query may name parameters of its own
        if (!etiqueta.sqlFixaImpressao.trimmed().isEmpty())
            parametros.preenche(lista, parametrosDaConsulta(etiqueta.sqlFixaImpressao, conexao_));
        // The empty resolution makes ImprimeLayout look up the one set for this workstation.
        return lista.ImprimeLayout(etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, QString(), chave, conexao_);
    } catch (const std::exception& e) {
        exibeMensagem(QString::fromUtf8(e.what()), 20, true);
        return false;
    }
}

// Prints an old-style layout: the data query is opened to learn its columns, a final query is
// built from the layout's fields, and its rows go straight to the port if a field is Unicode, or
// through a temporary file otherwise. The layout query must stay open, as the error handler reads
// its description.
bool TGeraEtiquetaTesteira::imprimeLayoutAntigo(double chave, Query& layout)
{
    const AvisoOperador aviso = [this](const QString& texto, int fonte, bool som) { exibeMensagem(texto, fonte, som); };
    QString arquivo;
    // Captures the name by reference, so it sees the one chosen later, and does nothing while no
    // file exists.
    const auto apagaArquivo = [&] {
        if (!arquivo.isEmpty() && QFile::exists(arquivo))
            QFile::remove(arquivo);
    };
    try {
        arquivo = NomeArquivoImpressao(PastaArquivosImpressao(), etiqueta.numeroCaixa);
        if (arquivo.isEmpty())
            throw AppError(QCoreApplication::translate("TGeraEtiquetaTesteira", "Não foi possível escolher um nome livre para o arquivo de impressão da etiqueta %1.")
                               .arg(etiqueta.numeroCaixa));
        if (layout.fieldByName(QStringLiteral("ATIVO")).asInteger() == 0) {
            exibeMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(DataText::number(chave)), 20, true);
            // The text is empty because the reason was just shown; throwing leads to the common
            // handler, which cleans up and returns false.
            throw AppError(QString());
        }

        // the data query, opened once so that its columns and their types are known
        const QString sqlFixa = etiqueta.sqlFixaImpressao;
        const QString consulta = sqlFixa.trimmed().isEmpty() ? layout.fieldByName(QStringLiteral("SQL")).asString() : sqlFixa;
        TParametrosEtiquetaList lista;
        ParametrosDaEtiqueta(etiqueta, conexao_, false).preenche(lista, parametrosDaConsulta(consulta, conexao_));
        Query dados(conexao_);
        dados.setSql(consulta);
        ligaParametros(dados, lista);
        dados.open();
        QVector<FieldType> tipos;
        for (int c = 0; c < dados.fieldCount(); ++c)
            tipos << dados.fieldType(c);
        // Copied before the query is closed; names and types are in the same column order.
        const QStringList colunas = dados.fieldNames();
        dados.close();

        const QList<CampoLayoutExp> campos = LeCamposLayout(chave, conexao_);
        // A single field of type "U" switches the whole label to direct sending, with no temporary
        // file.
        bool temUnicode = false;
        for (const CampoLayoutExp& campo : campos)
            temUnicode = temUnicode || campo.tipo == QLatin1String("U");
        Query final(conexao_);
        final.setSql(ConsultaFinalLayout(MontaSelecaoLayout(campos, colunas, tipos), consulta));
        // The same list is bound again, as the final statement is built around the same data
        // query.
        ligaParametros(final, lista);
        final.open();

        bool impressa = false;
        if (final.isEmpty()) {
            // the parameters as the statement got them, one "NOME = valor" a line
            QString valores;
            const QStringList nomes = final.paramNames();
            for (const QString& nome : nomes)
                valores += nome + QStringLiteral(" = ") + DataText::fromVariant(final.paramByName(nome).value()) + QStringLiteral("\r");
            exibeMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! "
                                                                      "Parametros: %2Total parametros: %3")
                              .arg(DataText::number(chave), valores, QString::number(nomes.size())),
                          20, true);
        } else if (temUnicode) {
            // Stays on while the label is sent directly; it is cleared at the normal end and again
            // in the error handler.
            Impressaodll = true;
            QString documento;
            // Rows and columns are joined without separators into one document, so line breaks
            // have to come from the values themselves.
            for (final.first(); !final.eof(); final.next()) {
                for (int c = 0; c < final.fieldCount(); ++c) {
                    const QString valor = final.field(c).asString();
                    // The column name decides the decoding: a name containing UNICODE, in any
                    // case, holds hexadecimal text, and the other columns go in as they are.
                    documento += final.fieldNames().at(c).contains(QLatin1String("UNICODE"), Qt::CaseInsensitive) ? HexParaTexto(valor) : valor;
                }
            }
            EnviaZPLImpressora(documento, etiqueta.portaImpressora);
            impressa = true;
        } else {
            QFile saida(arquivo);
            if (!saida.open(QIODevice::WriteOnly | QIODevice::Text))
                throw AppError(QCoreApplication::translate("TGeraEtiquetaTesteira", "Não foi possível criar o arquivo de impressão %1: %2").arg(arquivo, saida.errorString()));
            for (const QString& linha : LinhasLayout(final))
                saida.write(linha.toUtf8() + '\n');
            // Closed before sending, so that buffered lines reach the file before it is read.
            saida.close();
            impressa = true;
        }
        final.close();

        if (chave != 0)
            MarcaUsoLayout(conexao_, chave);
        // Done before the file is sent: if this update fails, the handler below removes the file
        // and that label is not sent.
        if (etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !etiqueta.cracha.trimmed().isEmpty())
            AtualizaRegistroAbate();
        if (!temUnicode) {
            // The two senders report differently: the spooler one returns a code where 0 is
            // success, the direct one returns true for failure.
            const bool falhou = etiqueta.usaSpoolImpressora ? EnviaArquivoSpooler(arquivo, QString(), aviso) != 0
                                                            : EnviaArquivoImpressora(arquivo, etiqueta.portaImpressora, aviso);
            if (falhou)
                impressa = false;
            // The file goes whether or not the sending worked; a new attempt builds its own.
            apagaArquivo();
        }
        Impressaodll = false;
        return impressa;
    } catch (const SilentAbort&) {
        // Caught ahead of the general handler so that it reaches run() and ends the worker without
        // a second message.
        throw;
    } catch (const std::exception& e) {
        Impressaodll = false;
        apagaArquivo();
        exibeMensagem(QCoreApplication::translate("TGeraEtiquetaTesteira", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - %2!\r\r%3")
                          .arg(DataText::number(chave), layout.fieldByName(QStringLiteral("DESCRICAO")).asString(), QString::fromUtf8(e.what())),
                      9, true);
        // False makes produzEtiquetas take back the second-copy mark, if there was one, and carry
        // on.
        return false;
    }
}

// Marks slaughter records as printed or as second copy. An exception from here counts as a
// printing failure in imprimeLayoutAntigo.
void TGeraEtiquetaTesteira::AtualizaRegistroAbate()
{
    // Records are matched by the first four characters of the badge: 00127 and 00129 update the
    // same ones, for the same date and company.
    const QString condicao = QStringLiteral(" WHERE SUBSTR(CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) AND DATA_ABATE = :DATA_ABATE "
                                            "AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Both statements share the condition, hence one binder for its three parameters; each must be
    // bound separately.
    const auto liga = [&](Query& q) {
        q.paramByName(QStringLiteral("CRACHA")).setAsString(etiqueta.cracha);
        Param& data = q.paramByName(QStringLiteral("DATA_ABATE"));
        if (etiqueta.dataAbate.isValid() && !etiqueta.dataAbate.isNull())
            data.setAsDate(etiqueta.dataAbate.toDate());
        else
            data.setValue(QVariant());
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(etiqueta.codigoEmpresa);
    };
    Query imprimiu(conexao_);
    imprimiu.setSql(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET IMPRIMIU = 1") + condicao);
    liga(imprimiu);
    // A first copy needs one statement and no transaction of its own.
    if (!etiqueta.seta2ViaImpressa) {
        imprimiu.execSql();
        return;
    }
    // a second copy: the records already printed get the mark; none printed yet, the printed mark
    Connection& conexao = Connection::named(conexao_);
    // The two updates below depend on each other, so they are committed together or not at all.
    conexao.startTransaction();
    try {
        Query segunda(conexao_);
        segunda.setSql(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = :USUARIO") + condicao
                       + QStringLiteral(" AND IMPRIMIU = 1"));
        liga(segunda);
        segunda.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco(conexao_).trimmed());
        segunda.execSql();
        // Order matters: if the printed mark were set first, the second-copy update would match
        // those same records and mark a first print as a copy. With three records already printed,
        // the count is 3 and this step is skipped.
        if (segunda.rowsAffected() == 0)
            imprimiu.execSql();
        conexao.commit();
    } catch (...) {
        conexao.rollback();
        // Rethrown after the rollback so that the caller still reports the failure.
        throw;
    }
}
