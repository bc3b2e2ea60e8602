// Every screen in Spanish and in English, as an operator whose ERP user has that language opens them:
// the launcher, the hook station with a piece recorded and each dialog its keys open, the smaller-cut
// station, pallet assembly, the GRF upload and the library's own message, error and password screens.
// Each window is checked when it is shown and again after what the operator did, and every message
// the library asks: no text left in Portuguese (told by the source catalogue) and none cut off by its
// widget. Pictures of the launcher and the hook station in both languages go to build/screens/.
#include "EstacaoTeste.h"
#include "MessageService.h"
#include "TelasGlobais.h"
#include "U_Erro.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_Mensagem.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraMontagemPallet.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_VerificaSenha.h"
#include "VerificaIdioma.h"

namespace {
// Checks every window as it is shown and every message the library asks, in the language under test,
// and keeps what it finds. Messages are answered with 0 (the first button).
class VigiaIdioma : public QObject {
public:
    explicit VigiaIdioma(int idioma) : verifica(idioma)
    {
        qApp->installEventFilter(this);
        anterior_ = MessageService::setPresenter([this](const Message& m) { return apresenta(m); });
    }
    ~VigiaIdioma() override
    {
        qApp->removeEventFilter(this);
        MessageService::setPresenter(std::move(anterior_));
    }

    void confere(QWidget* janela, const QString& quando)
    {
        for (const QString& p : verifica.problemas(janela))
            problemas << quando + QStringLiteral(": ") + p;
        problemas.removeDuplicates();
    }

    VerificaIdioma verifica;
    QStringList problemas;
    QStringList mensagens;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                confere(w, QStringLiteral("ao abrir %1").arg(QString::fromLatin1(w->metaObject()->className())));
        }
        return false;
    }

private:
    int apresenta(const Message& m)
    {
        mensagens << m.text;
        for (const QString& t : QStringList{m.title, m.text} + m.buttons)
            if (verifica.emPortugues(t))
                problemas << QStringLiteral("mensagem em português: \"%1\"").arg(t);
        if (m.screen) {
            m.screen->show();
            if (!QTest::qWaitForWindowExposed(m.screen))
                qWarning("message screen not exposed");
            m.screen->hide();
        }
        return 0;
    }

    MessageService::Presenter anterior_;
};

// A lookup opened in the language lists its rows: its statement, titled and sorted in that
// language, ran.
void ListaLinhas(QWidget* tela)
{
    auto* grade = tela->findChild<QAbstractItemView*>();
    QVERIFY(grade && grade->model());
    QVERIFY(grade->model()->rowCount() > 0);
}

QString Sufixo(int idioma) { return idioma == 2 ? QStringLiteral("es") : QStringLiteral("en"); }

void Idiomas()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("Spanish") << 2;
    QTest::newRow("English") << 3;
}
}  // namespace

class TestIdiomas : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestIdiomas() : EstacaoTeste(QStringLiteral("BALANCA_IDIOMA")) {}

private:
    // What the operator does (a key, a click) that opens a modal dialog: the dialog is checked while
    // shown, pictured when named, and closed with Esc. False when no dialog opened.
    bool abreDialogo(VigiaIdioma& vigia, QWidget& janela, const std::function<void()>& acao, const QString& figura = {},
                     const std::function<void(QWidget*)>& naTela = {})
    {
        bool aberto = false;
        QTimer::singleShot(0, &janela, [&] {
            // some open once the key's own work is done
            QDeadlineTimer prazo(5000);
            while (!QApplication::activeModalWidget() && !prazo.hasExpired())
                QTest::qWait(10);
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            aberto = true;
            vigia.confere(d, QStringLiteral("diálogo %1").arg(QString::fromLatin1(d->metaObject()->className())));
            if (!figura.isEmpty())
                SaveScreen(d, figura);
            if (naTela)
                naTela(d);
            if (auto* dialogo = qobject_cast<QDialog*>(d))
                dialogo->reject();
        });
        acao();
        // the offscreen platform gives no window back its activation when a modal dialog closes
        QApplication::setActiveWindow(&janela);
        if (!QTest::qWaitForWindowActive(&janela))
            qWarning("window not active again");
        return aberto;
    }
    bool abreDialogo(VigiaIdioma& vigia, QWidget& janela, Qt::Key tecla, Qt::KeyboardModifiers mods, const QString& figura = {})
    {
        return abreDialogo(vigia, janela, [&] { TeclaNa(janela, tecla, mods); }, figura);
    }

private slots:
    void initTestCase()
    {
        // the lookup and error screens the plug-in makes when it is loaded
        LigaTelasGlobais(Hooks());
        preparaPosto();
        preparaProduto();
    }
    // The launcher on the line's order, opened in that language.
    void abreLancador(int idioma)
    {
        AbreLancadorDoOperador(db, host, lancador, idioma);
        QCOMPARE(lancador->id_tabela_pcp, 7002);
    }
    void cleanupTestCase() { Hooks() = {}; }
    void cleanup()
    {
        fecha();
        encerra();
    }

    void catalogueIsRead()
    {
        // the check is only as good as the catalogue it reads
        QVERIFY(VerificaIdioma(2).fontes() > 100);
        QVERIFY(VerificaIdioma(2).emPortugues(QStringLiteral("Pesagem Gancheira")));
        QVERIFY(!VerificaIdioma(2).emPortugues(QStringLiteral("Pesaje en Gancho")));
        // a text that never went through the catalogue is caught by its Portuguese words
        QVERIFY(VerificaIdioma(3).emPortugues(QStringLiteral("Pesagem sem etiqueta")));
        // the plant's own data (in capitals) are left as they come
        QVERIFY(!VerificaIdioma(3).emPortugues(QStringLiteral("LINHA 1 - QUARTEIO")));
    }

    void hookStation_data() { Idiomas(); }
    void hookStation()
    {
        QFETCH(int, idioma);
        VigiaIdioma vigia(idioma);
        abreLancador(idioma);
        vigia.confere(lancador.get(), QStringLiteral("lançador"));
        SaveScreen(lancador.get(), QStringLiteral("lancador_") + Sufixo(idioma));

        estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador.get());
        MostraEstacao(*estacao);
        estacao->activateWindow();
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        estacao->cmbPortaImpressora->setCurrentText(pasta.filePath(QStringLiteral("etiquetas.prn")));
        vigia.confere(estacao.get(), QStringLiteral("estação aberta"));
        tecla(Qt::Key_F1);
        QVERIFY(estacao->pesagemAberta());
        NovaGancheira();
        etiqueta(kEtiqueta1);
        // the product lookup (F3 in the product box): its columns titled, and sorted, in the language
        estacao->edtProduto->setFocus();
        QVERIFY(abreDialogo(vigia, *estacao, [&] { tecla(Qt::Key_F3); }, QStringLiteral("pesquisa_produto_") + Sufixo(idioma), ListaLinhas));
        produto(kProduto);
        estacao->edtTara->setFocus();
        estacao->edtTara->setValue(1.5);
        QTest::keyClick(estacao->edtTara, Qt::Key_Tab);
        pesa(21.5);
        vigia.confere(estacao.get(), QStringLiteral("peso estável"));
        f5();
        QVERIFY2(estacao->lblContador->text() == QStringLiteral("1"), qPrintable(vigia.mensagens.join(QLatin1Char('|'))));
        vigia.confere(estacao.get(), QStringLiteral("peça gravada"));
        SaveScreen(estacao.get(), QStringLiteral("estacao_gancheira_") + Sufixo(idioma));

        QVERIFY(abreDialogo(vigia, *estacao, Qt::Key_F9, Qt::NoModifier, QStringLiteral("etiqueta_pallet_") + Sufixo(idioma)));
        QVERIFY(abreDialogo(vigia, *estacao, Qt::Key_F2, Qt::ControlModifier, QStringLiteral("estorno_") + Sufixo(idioma)));
        QVERIFY(abreDialogo(vigia, *estacao, Qt::Key_F10, Qt::NoModifier));
        QVERIFY(abreDialogo(vigia, *estacao, Qt::Key_F11, Qt::NoModifier));
        // the label printed again, the weighing closed
        tecla(Qt::Key_F3, Qt::ControlModifier);
        tecla(Qt::Key_F1);
        vigia.confere(estacao.get(), QStringLiteral("pesagem encerrada"));
        QVERIFY2(vigia.problemas.isEmpty(), qPrintable(vigia.problemas.join('\n')));
    }

    void smallerCutStation_data() { Idiomas(); }
    void smallerCutStation()
    {
        QFETCH(int, idioma);
        VigiaIdioma vigia(idioma);
        abreLancador(idioma);
        LancadorNaDesossa(*lancador);
        std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;
        AbreCorteMenorSoltas(tela, lancador.get(), servidor, balanca, pasta);
        // the lookup of the line's orders (F3 in the order box)
        tela->edtOrdemProducao->setFocus();
        QVERIFY(abreDialogo(vigia, *tela, [&] { TeclaNa(*tela, Qt::Key_F3); }, {}, ListaLinhas));
        PesaNa(*tela, *balanca, 12.4);
        vigia.confere(tela.get(), QStringLiteral("peso estável"));
        TeclaNa(*tela, Qt::Key_F5);
        vigia.confere(tela.get(), QStringLiteral("peça gravada"));
        SaveScreen(tela.get(), QStringLiteral("estacao_cortemenor_") + Sufixo(idioma));
        QVERIFY(abreDialogo(vigia, *tela, Qt::Key_F2, Qt::ControlModifier));
        tela.reset();
        QVERIFY2(vigia.problemas.isEmpty(), qPrintable(vigia.problemas.join('\n')));
    }

    void palletAssemblyAndGrfUpload_data() { Idiomas(); }
    void palletAssemblyAndGrfUpload()
    {
        QFETCH(int, idioma);
        VigiaIdioma vigia(idioma);
        abreLancador(idioma);
        {
            TF_PesagemGancheiraMontagemPallet montagem;
            montagem.show();
            QVERIFY(QTest::qWaitForWindowExposed(&montagem));
            // a pallet label that is not there: the refusal is a message
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &montagem, QStringLiteral("99999999"));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &montagem, Qt::Key_Return);
            vigia.confere(&montagem, QStringLiteral("montagem de pallet"));
            // the chamber lookup
            QVERIFY(abreDialogo(vigia, montagem, [&] { montagem.b_Camara->click(); }));
            SaveScreen(&montagem, QStringLiteral("montagem_pallet_") + Sufixo(idioma));
        }
        {
            TF_ImpressaoEtiquetaInternaGRF grf;
            grf.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grf));
            vigia.confere(&grf, QStringLiteral("carga de GRF"));
            SaveScreen(&grf, QStringLiteral("carga_grf_") + Sufixo(idioma));
        }
        QVERIFY2(vigia.problemas.isEmpty(), qPrintable(vigia.problemas.join('\n')));
    }

    void libraryScreens_data() { Idiomas(); }
    void libraryScreens()
    {
        QFETCH(int, idioma);
        VigiaIdioma vigia(idioma);
        abreLancador(idioma);
        const auto mostra = [&](QWidget&& tela, const QString& nome) {
            tela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tela));
            vigia.confere(&tela, nome);
        };
        mostra(TF_Erro(), QStringLiteral("erro"));
        mostra(TF_VerificaSenha(), QStringLiteral("senha"));
        mostra(TF_ProcessarContabilizacaoInconsistencia(), QStringLiteral("inconsistência contábil"));
        mostra(TF_Mensagem(), QStringLiteral("mensagem"));
        mostra(TF_MensagemPadrao(), QStringLiteral("mensagem padrão"));
        mostra(TF_ImpressaoEtiquetasMensagem(), QStringLiteral("mensagem de etiquetas"));
        QVERIFY2(vigia.problemas.isEmpty(), qPrintable(vigia.problemas.join('\n')));
    }
};

QTEST_MAIN(TestIdiomas)
#include "tst_idiomas.moc"
