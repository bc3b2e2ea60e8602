// The hook station's keys, its product entry, the message bar's timer and the entries to the
// reversal and to the shank-label second copy, driven as the operator does: keys on the control
// that has the focus, labels and products typed, a TCP scale on 127.0.0.1 played by the test.
#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "EstacaoTeste.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "TelasGlobais.h"
#include "U_PesagemGancheiraDetalheEstorno.h"
#include "U_PesagemGancheiraSegundaViaGarrao.h"
#include "U_VerificaSenha.h"

#include <algorithm>
#include <functional>

namespace {
const QString kTerminal = QStringLiteral("TECLAS01");
const QString kSemEtiqueta = QStringLiteral("É Necessário Informar a Etiqueta!");
const QString kAguardando = QStringLiteral("Aguardando Pesagem Produto...");
const QString kModoEstorno = QStringLiteral("Modo de Estorno, retire a peça da Balança....");
const QString kSemDireitoEstorno = QStringLiteral(
    "ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -> Aba "
    "Permissões -> Aba Estorno Produção.");
const QString kSemDireitoGarrao = QStringLiteral(
    "Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!");

// The station's state a key needs.
enum Situacao { Fechada, Aberta, Armada };

// Counts the presses of one key that reach a control: a key the screen passes on gets there.
class ContaTeclas : public QObject {
public:
    explicit ContaTeclas(int tecla) : tecla_(tecla) {}
    int teclas = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == tecla_)
            ++teclas;
        return false;
    }

private:
    int tecla_;
};
}  // namespace

class TestTeclasEstacao : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestTeclasEstacao() : EstacaoTeste(kTerminal) {}

private:
    // The station opened in the state asked, its window active.
    void abreEm(Situacao situacao)
    {
        abre(situacao != Fechada);
        estacao->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(estacao.get()));
        if (situacao == Armada) {
            primeiraPeca();
            pesa(21.5);
            QVERIFY(estacao->btnConfirma->isEnabled());
        }
    }
    QWidget* controle(const QString& nome) { return estacao->findChild<QWidget*>(nome); }
    qint64 gravadas()
    {
        return db.adminValue(QStringLiteral("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1"), {terminal}).toLongLong();
    }
    // The product lookup opened by F3 in the product box; `naPesquisa` runs while it is shown.
    void pesquisaProduto(const std::function<void(TF_PesquisaGlobal5&)>& naPesquisa)
    {
        bool aberta = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(F_PesquisaGlobal5->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(F_PesquisaGlobal5));
            aberta = true;
            naPesquisa(*F_PesquisaGlobal5);
            if (F_PesquisaGlobal5->isVisible())
                F_PesquisaGlobal5->reject();
        });
        estacao->edtProduto->setFocus();
        tecla(Qt::Key_F3);
        QVERIFY(aberta);
    }
    // The login dialog of F10, answered with a user and password; a refused login is then closed.
    void senhaGarrao(const QString& usuario, const QString& senha)
    {
        QTimer::singleShot(0, this, [&] {
            TF_VerificaSenha* tela = nullptr;
            QTRY_VERIFY((tela = qobject_cast<TF_VerificaSenha*>(QApplication::activeModalWidget())));
            tela->Usuario->selectAll();
            QTest::keyClicks(tela->Usuario, usuario);
            tela->Senha->setFocus();
            QTest::keyClicks(tela->Senha, senha);
            QTest::keyClick(tela->Senha, Qt::Key_Return);
            if (tela->isVisible())
                tela->reject();
        });
        tecla(Qt::Key_F10);
    }

private slots:
    void initTestCase()
    {
        LigaTelasGlobais(Hooks());
        prepara();
        db.useForOwnConnections();
        // SUPERVISOR may print shank-label second copies, OPERADOR may not
        db.admin("INSERT INTO zelta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) VALUES "
                 "(9911, 'SUPERVISOR', 'SUPERVISOR', 1), (9912, 'OPERADOR', 'OPERADOR', 0) "
                 "ON CONFLICT (username) DO UPDATE SET permite_impressao_2_via = EXCLUDED.permite_impressao_2_via");
    }
    void cleanupTestCase() { encerra(); }
    void cleanup() { fecha(); }

    // Every key of the screen, in the state it needs, and what it did in order: the focus moves
    // before any button is pressed, the buttons pressed, a dialog that opened, the first message.
    // The key still reaches the control that had the focus.
    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("acoes");
        QTest::addColumn<QString>("mensagem");  // empty: not checked
        const int ctrl = Qt::ControlModifier;
        const int nada = Qt::NoModifier;
        QTest::newRow("F1 abre a pesagem") << int(Qt::Key_F1) << nada << int(Fechada) << "edtManualID" << QStringList{"clique:btnAbrirPesagem"}
                                            << QString();
        QTest::newRow("F2") << int(Qt::Key_F2) << nada << int(Aberta) << "edtManualID" << QStringList{"foco:chkManual"} << QString();
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << ctrl << int(Aberta) << "edtManualID"
                                 << QStringList{"foco:chkManual", "clique:btnEstorno", "diálogo:TF_PesagemGancheiraDetalheEstorno"} << QString();
        QTest::newRow("F3 fora do produto") << int(Qt::Key_F3) << nada << int(Aberta) << "edtManualID" << QStringList{"foco:edtProduto"}
                                            << QString();
        QTest::newRow("F3 no produto") << int(Qt::Key_F3) << nada << int(Aberta) << "edtProduto" << QStringList{"clique:btnProduto"}
                                       << kSemEtiqueta;
        QTest::newRow("Ctrl+F3") << int(Qt::Key_F3) << ctrl << int(Aberta) << "edtManualID"
                                 << QStringList{"foco:edtProduto", "clique:btnUltimaEtiqueta"} << "Etiqueta Inexistente !";
        QTest::newRow("Ctrl+F3 no produto") << int(Qt::Key_F3) << ctrl << int(Aberta) << "edtProduto" << QStringList{"clique:btnUltimaEtiqueta"}
                                            << "Etiqueta Inexistente !";
        QTest::newRow("F4") << int(Qt::Key_F4) << nada << int(Aberta) << "edtManualID" << QStringList{"foco:cbxEnderecamento"} << QString();
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << ctrl << int(Aberta) << "edtManualID" << QStringList{"foco:cbxEnderecamento"}
                                 << QString();
        QTest::newRow("F5 desarmada") << int(Qt::Key_F5) << nada << int(Aberta) << "edtManualID" << QStringList{} << QString();
        QTest::newRow("F5 armada") << int(Qt::Key_F5) << nada << int(Armada) << "edtTara" << QStringList{"clique:btnConfirma"} << QString();
        QTest::newRow("F6") << int(Qt::Key_F6) << nada << int(Aberta) << "edtManualID" << QStringList{"clique:btnGancheira"} << QString();
        QTest::newRow("F7") << int(Qt::Key_F7) << nada << int(Aberta) << "edtTara" << QStringList{"foco:edtManualID"} << QString();
        QTest::newRow("F8") << int(Qt::Key_F8) << nada << int(Aberta) << "edtManualID" << QStringList{"foco:edtTara"} << QString();
        QTest::newRow("F9") << int(Qt::Key_F9) << nada << int(Aberta) << "edtManualID"
                            << QStringList{"clique:btnEtiquetaPallet", "diálogo:TF_PesagemGancheiraDetalheEtiquetaPallet"} << QString();
        QTest::newRow("F10") << int(Qt::Key_F10) << nada << int(Aberta) << "edtManualID"
                             << QStringList{"clique:btnSegundaViaGarrao", "diálogo:TF_VerificaSenha"} << QString();
        QTest::newRow("F11") << int(Qt::Key_F11) << nada << int(Aberta) << "edtManualID"
                             << QStringList{"clique:btnSegundaVia", "diálogo:TF_PesagemGancheiraDetalheEtiqueta"} << QString();
        QTest::newRow("F12 nada") << int(Qt::Key_F12) << nada << int(Aberta) << "edtManualID" << QStringList{} << QString();
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, situacao);
        QFETCH(QString, foco);
        QFETCH(QStringList, acoes);
        QFETCH(QString, mensagem);
        MessageRecorder mensagens;
        abreEm(Situacao(situacao));
        if (QTest::currentTestFailed())
            return;
        const qint64 antes = gravadas();
        QWidget* inicio = controle(foco);
        QVERIFY(inicio);
        inicio->setFocus();
        QCOMPARE(QApplication::focusWidget(), inicio);
        mensagens.clear();

        QStringList feito;
        QObject observador;
        connect(qApp, &QApplication::focusChanged, &observador, [&](QWidget*, QWidget* agora) {
            // the key's own focus moves: those before a button is pressed
            if (agora && agora->window() == estacao.get() && std::none_of(feito.cbegin(), feito.cend(), [](const QString& a) {
                    return a.startsWith(QLatin1String("clique:"));
                }))
                feito << QStringLiteral("foco:") + agora->objectName();
        });
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(estacao->btnAbrirPesagem), static_cast<QAbstractButton*>(estacao->btnEstorno),
                                   static_cast<QAbstractButton*>(estacao->btnEtiquetaPallet),
                                   static_cast<QAbstractButton*>(estacao->btnUltimaEtiqueta),
                                   static_cast<QAbstractButton*>(estacao->btnSegundaViaGarrao),
                                   static_cast<QAbstractButton*>(estacao->btnSegundaVia), static_cast<QAbstractButton*>(estacao->btnGancheira),
                                   static_cast<QAbstractButton*>(estacao->btnConfirma), static_cast<QAbstractButton*>(estacao->btnProduto)})
            connect(b, &QAbstractButton::pressed, &observador, [&feito, b] { feito << QStringLiteral("clique:") + b->objectName(); });
        // a dialog a key opens is noted and closed
        QTimer fechaDialogos;
        fechaDialogos.setInterval(10);
        connect(&fechaDialogos, &QTimer::timeout, &observador, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                feito << QStringLiteral("diálogo:") + QLatin1String(d->metaObject()->className());
                d->reject();
            }
        });
        fechaDialogos.start();
        ContaTeclas chegadas(tecla);
        inicio->installEventFilter(&chegadas);

        QTest::keyClick(inicio, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        fechaDialogos.stop();
        inicio->removeEventFilter(&chegadas);

        QVERIFY2(feito == acoes, qPrintable(feito.join(QLatin1Char('|'))));
        QCOMPARE(chegadas.teclas, 1);
        if (!mensagem.isEmpty()) {
            QVERIFY2(!mensagens.messages.isEmpty(), "no message");
            QCOMPARE(mensagens.messages.first().text, mensagem);
        }
        QCOMPARE(gravadas(), antes + (acoes.contains("clique:btnConfirma") ? 1 : 0));
        if (tecla == Qt::Key_F1)
            QCOMPARE(estacao->btnAbrirPesagem->text(), QString("F1-E&ncerrar Pesagem"));
    }

    // The product lookup lists the order's products of the piece types the label permits: with a
    // pointed-brisket label (type 2: types 2, 4 and 6) the brisket and a type-4 product, not the hind
    // quarter (type 1). A word search picks the brisket, which is then checked and accepted.
    void pesquisaDeProdutos()
    {
        MessageRecorder mensagens;
        db.admin("UPDATE zelta_ven.produto SET tipo_peca = 4 WHERE sequencial_produto = 1002");
        abreEm(Aberta);
        etiqueta(kEtiqueta1);
        QStringList listados;
        pesquisaProduto([&](TF_PesquisaGlobal5& pesquisa) {
            for (int r = 0; r < pesquisa.Query->recordCount(); ++r)
                listados << pesquisa.Query->valueAt(r, 0).toString();
            QCOMPARE(pesquisa.ComboBox1->currentText(), QString("Descrição"));
            SaveScreen(&pesquisa, QStringLiteral("F_PesquisaGlobal5_produto_estacao"));
            pesquisa.Word_Search->setFocus();
            QTest::keyClicks(pesquisa.Word_Search, "ponta");
            QTest::keyClick(pesquisa.Word_Search, Qt::Key_Return);
        });
        db.admin("UPDATE zelta_ven.produto SET tipo_peca = 3 WHERE sequencial_produto = 1002");
        QCOMPARE(listados, (QStringList{"10002", "10003"}));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        QCOMPARE(estacao->edtProduto->text(), kProduto);
        QCOMPARE(estacao->txtProduto->text(), QString("PONTA DE AGULHA BOVINA"));
        QCOMPARE(estacao->focusWidget(), estacao->edtProduto);
        QVERIFY(estacao->estado().Pesando);
    }

    // Without a label the lookup does not open, and a product typed waits for the label.
    void produtoSemEtiqueta()
    {
        MessageRecorder mensagens;
        abreEm(Aberta);
        estacao->txtProduto->setText("ANTERIOR");
        estacao->estado().Pesando = true;
        estacao->edtProduto->setFocus();
        tecla(Qt::Key_F3);
        QCOMPARE(mensagens.texts(), QStringList{kSemEtiqueta});
        QCOMPARE(mensagens.messages.first().fontSize, 24);
        QVERIFY(mensagens.messages.first().errorSound);
        QVERIFY(estacao->txtProduto->text().isEmpty());
        QVERIFY(estacao->estado().erro);
        QVERIFY(!estacao->estado().Pesando);
        mensagens.clear();
        produto(kProduto);
        QVERIFY(mensagens.messages.isEmpty());
        QVERIFY(estacao->txtProduto->text().isEmpty());
        QVERIFY(!estacao->estacao->Q_Produto);
    }

    // The product box left with a product: not found, without gross weight, or accepted with the
    // minimum new-piece weight of the parameters' limit (50 %) of its gross weight.
    void saidaDoProduto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("pesoLiquido");  // of the brisket, whose packaging weighs 0.05
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<double>("pesoMinimo");
        QTest::addColumn<bool>("pesando");
        QTest::newRow("não encontrado") << "99999" << 9.95 << "Produto não Encontrado!" << 24 << QString() << 0.0 << false;
        QTest::newRow("sem peso bruto") << kProduto << -0.05
                                        << "Produto sem Peso Bruto Informado no cadastro!\nAcesse o cadastro de Produtos e informe o Peso Bruto"
                                        << 22 << QString() << 0.0 << false;
        QTest::newRow("bruto de 12 kg") << kProduto << 11.95 << QString() << 0 << "PONTA DE AGULHA BOVINA" << 6.0 << true;
        QTest::newRow("bruto de 10 kg") << kProduto << 9.95 << QString() << 0 << "PONTA DE AGULHA BOVINA" << 5.0 << true;
    }
    void saidaDoProduto()
    {
        QFETCH(QString, codigo);
        QFETCH(double, pesoLiquido);
        QFETCH(QString, mensagem);
        QFETCH(int, tamanho);
        QFETCH(QString, descricao);
        QFETCH(double, pesoMinimo);
        QFETCH(bool, pesando);
        MessageRecorder mensagens;
        db.admin("UPDATE zelta_ven.produto SET peso_liquido = $1 WHERE sequencial_produto = 1003", {pesoLiquido});
        abreEm(Aberta);
        etiqueta(kEtiqueta1);
        produto(codigo);
        db.admin("UPDATE zelta_ven.produto SET peso_liquido = 9.95 WHERE sequencial_produto = 1003");
        EstadoEstacao& e = estacao->estado();
        QCOMPARE(mensagens.texts().join('|'), mensagem);
        if (!mensagem.isEmpty()) {
            QCOMPARE(mensagens.messages.first().fontSize, tamanho);
            QVERIFY(mensagens.messages.first().errorSound);
        }
        QCOMPARE(estacao->txtProduto->text(), descricao);
        QCOMPARE(e.PesoMinimoNovaPesagem, pesoMinimo);
        QCOMPARE(e.Pesando, pesando);
        QCOMPARE(e.erro, !pesando);
        if (codigo == "99999")
            QVERIFY(estacao->edtProduto->text().isEmpty());
    }

    // Leaving the product box without changing it does not check the product again; a label read
    // since the box got the focus does.
    void produtoValidadoDeNovo()
    {
        MessageRecorder mensagens;
        abreEm(Aberta);
        etiqueta(kEtiqueta1);
        produto(kProduto);
        QVERIFY(mensagens.messages.isEmpty());
        // from now on the product would be refused
        db.admin("UPDATE zelta_ven.produto SET peso_liquido = -0.05 WHERE sequencial_produto = 1003");
        estacao->edtProduto->setFocus();
        QTest::keyClick(estacao->edtProduto, Qt::Key_Tab);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        QVERIFY(estacao->estado().Pesando);

        estacao->edtProduto->setFocus();
        etiqueta(kEtiqueta2);
        db.admin("UPDATE zelta_ven.produto SET peso_liquido = 9.95 WHERE sequencial_produto = 1003");
        QCOMPARE(mensagens.texts().size(), 1);
        QVERIFY2(mensagens.texts().first().startsWith("Produto sem Peso Bruto Informado no cadastro!"), qPrintable(mensagens.texts().first()));
        QVERIFY(!estacao->estado().Pesando);
    }

    // An address chosen in the list goes on to the product box.
    void enderecoEscolhido()
    {
        abreEm(Aberta);
        estacao->cbxEnderecamento->setFocus();
        const int antes = estacao->cbxEnderecamento->currentIndex();
        QTest::keyClick(estacao->cbxEnderecamento, antes + 1 < estacao->cbxEnderecamento->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(estacao->cbxEnderecamento->currentIndex() != antes);
        QCOMPARE(QApplication::focusWidget(), estacao->edtProduto);
    }

    // Five seconds after a recording the bar waits for the next piece while a label and a product
    // are being weighed, is emptied after a refusal, and is left alone in reversal mode.
    void barraDeMensagem_data()
    {
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("barra");
        QTest::newRow("gravada") << QString() << kAguardando;
        QTest::newRow("etiqueta recusada") << "recusa" << QString();
        QTest::newRow("modo de estorno") << "estorno" << kModoEstorno;
    }
    void barraDeMensagem()
    {
        QFETCH(QString, depois);
        QFETCH(QString, barra);
        MessageRecorder mensagens;
        abreEm(Armada);
        QVERIFY(!estacao->tmMensagem->isActive());
        f5();
        QCOMPARE(gravadas(), 1);
        QVERIFY(estacao->tmMensagem->isActive());
        QCOMPARE(estacao->tmMensagem->interval(), 5000);
        if (depois == "recusa") {
            etiqueta(QStringLiteral("R000000100000811"));  // type 1: refused on leaving the box
            QVERIFY(!mensagens.messages.isEmpty());
        } else if (depois == "estorno") {
            estacao->estado().Estorno = true;
            pesa(39.0);
            QCOMPARE(estacao->lblMensagem->text(), kModoEstorno);
        } else {
            etiqueta(kEtiqueta2);
        }
        estacao->lblMensagem->setText(depois == "estorno" ? kModoEstorno : QStringLiteral("Etiqueta anterior"));
        estacao->tmMensagem->setInterval(0);  // the five seconds, now
        QTRY_VERIFY(!estacao->tmMensagem->isActive());
        QCOMPARE(estacao->lblMensagem->text(), barra);
    }

    // The reversal: a user without a reversal right gets the warning and the station is untouched;
    // with the right the reversal dialog opens, the station's reader closed while it is open and
    // opened again after it, and the weighing goes on.
    void estorno_data()
    {
        QTest::addColumn<bool>("direito");
        QTest::newRow("sem direito") << false;
        QTest::newRow("com direito") << true;
    }
    void estorno()
    {
        QFETCH(bool, direito);
        PtyTeste pty;
        QVERIFY(pty.valido());
        db.admin("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = $1 WHERE id_parametro_balanca = 9911", {pty.caminho()});
        if (!direito)
            db.admin("DELETE FROM zelta_pcp.parametro_usuario_estorno WHERE usuario = 'OPERADOR'");
        MessageRecorder mensagens;
        abreEm(Aberta);
        db.admin("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = 'L', porta_leitor = NULL WHERE id_parametro_balanca = 9911");
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
        EstadoEstacao& e = estacao->estado();
        e.Pesando = true;
        mensagens.clear();
        // whether the station's reader is open while the dialog is shown
        QList<bool> leitorDuranteDialogo;
        if (direito) {
            QVERIFY(ComDialogo<TF_PesagemGancheiraDetalheEstorno>(
                *estacao, Qt::Key_F2,
                [&](TF_PesagemGancheiraDetalheEstorno&) { leitorDuranteDialogo << estacao->estacao->ComPortLeitor->ativo(); },
                Qt::ControlModifier));
            QApplication::setActiveWindow(estacao.get());
            QCOMPARE(leitorDuranteDialogo, QList<bool>{false});
        } else {
            tecla(Qt::Key_F2, Qt::ControlModifier);
            db.admin("INSERT INTO zelta_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) "
                     "VALUES (1, 'OPERADOR', 'U', 'L')");
            QCOMPARE(mensagens.texts(), QStringList{kSemDireitoEstorno});
            QCOMPARE(mensagens.messages.first().kind, Message::Kind::Warning);
            QCOMPARE(mensagens.messages.first().title, QString("Atenção"));
        }
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
        QVERIFY(e.Pesando);
        QVERIFY(!e.Estorno);
        // the reader reads again
        pty.escrever("\x02" + kEtiqueta1.toLatin1() + "\x03");
        QTRY_COMPARE(estacao->edtManualID->text(), kEtiqueta1);
    }

    // F10: the login is checked first; a user whose employee may not print shank-label second
    // copies is told so; one who may reaches the second copy.
    void segundaViaGarrao_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("senha errada") << "SUPERVISOR" << "errada" << QStringList{"Senha e usuário não combinam !"};
        QTest::newRow("sem permissão") << "OPERADOR" << "balanca" << QStringList{kSemDireitoGarrao};
        QTest::newRow("com permissão") << "supervisor" << "gerente" << QStringList{};
    }
    void segundaViaGarrao()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QStringList, mensagens);
        MessageRecorder recebidas;
        abreEm(Aberta);
        // the shank-label screen, when it opens, is left at once
        bool garrao = false;
        QTimer fecha;
        connect(&fecha, &QTimer::timeout, this, [&] {
            if (auto* tela = qobject_cast<TF_PesagemGancheiraSegundaViaGarrao*>(QApplication::activeModalWidget())) {
                garrao = true;
                tela->B_Sair->click();
            }
        });
        fecha.start(20);
        senhaGarrao(usuario, senha);
        QCOMPARE(recebidas.texts(), mensagens);
        QCOMPARE(garrao, mensagens.isEmpty());
        if (!mensagens.isEmpty() && mensagens.first() == kSemDireitoGarrao) {
            QCOMPARE(recebidas.messages.first().fontSize, 27);
            QVERIFY(recebidas.messages.first().errorSound);
        }
        QVERIFY(!estacao->findChild<TF_VerificaSenha*>());
        QCOMPARE(UsuarioBanco(), QStringLiteral("OPERADOR"));
    }
};

QTEST_MAIN(TestTeclasEstacao)
#include "tst_teclasestacao.moc"
