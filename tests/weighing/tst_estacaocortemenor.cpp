// The smaller-cut station end to end on the demo plant's deboning line ("LINHA 2 - DESOSSA"): the
// launcher's "&Pesagem" on that line, the order and products of the line typed at the station, the
// TCP scale played by the test, F5; then the rows the recordings leave: weighings of origin 'C',
// their lots on the order, pallets waiting to be assembled, the movement day and the shelf life.
#include "EstacaoTeste.h"
#include "MessageService.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraImpressora.h"

namespace {
const QString kTerminal = QStringLiteral("CORTEMENOR01");
}  // namespace

class TestEstacaoCorteMenor : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestEstacaoCorteMenor() : EstacaoTeste(kTerminal) {}

private:
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;

    // The station opened on line 2 (the printer-port screen it shows at once is confirmed), its scale
    // connected, the weighing open.
    void abreCorteMenor(bool pesando = true)
    {
        auto* confirma = new QTimer(this);
        connect(confirma, &QTimer::timeout, this, [confirma] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TF_PesagemGancheiraImpressora*>(w); d && d->isVisible()) {
                    d->accept();
                    confirma->deleteLater();
                }
        });
        confirma->start(20);
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        if (pesando) {
            teclaNa(Qt::Key_F1);
            QCOMPARE(tela->btnAbrirPesagem->text(), QString("F1-E&ncerrar Pesagem"));
        }
    }
    void teclaNa(Qt::Key key)
    {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == tela.get() ? foco : static_cast<QWidget*>(tela.get()), key);
    }
    void digita(QLineEdit* caixa, const QString& texto)
    {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
    }
    void pesaNa(double bruto)
    {
        QSignalSpy lidas(tela->estacao, &EstacaoPesagem::stringBalanca);
        balanca->write(frame(bruto));
        QTRY_COMPARE(lidas.count(), 1);
    }
    bool armada() const { return tela->btnConfirma->isEnabled(); }
    // weighing, lot and pallet of each piece the workstation's line recorded, oldest first
    QStringList gravadas()
    {
        return db.adminValue("SELECT string_agg(concat_ws(' ', q.origem, q.peso, q.tara, q.id_tabela_pcp IS NULL, le.id_tabela_pcp, "
                             "  CAST(q.data_movimentacao AS date) = $2, le.data_validade - CAST(q.data_movimentacao AS date), "
                             "  p.situacao, p.id_camara IS NULL, p.desmontar_automatico, q.id_pallet), '|' ORDER BY q.id_quarteio) "
                             "FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada "
                             "JOIN zelta_pcp.pallet p ON p.id_pallet = q.id_pallet "
                             "WHERE q.nome_terminal = $1",
                             {terminal, lancador->dataMovimento()})
            .toString()
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        preparaPosto();
        AbreLancadorDoOperador(db, host, lancador);
        lancador->cmbLinha->setCurrentIndex(lancador->cmbLinha->findText(QStringLiteral("LINHA 2 - DESOSSA"), Qt::MatchContains));
        emit lancador->cmbLinha->activated(lancador->cmbLinha->currentIndex());
        TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
        lancador->btnPesagemClick();
        QCOMPARE(lancador->id_tabela_pcp, 7101);
    }
    void cleanupTestCase()
    {
        tela.reset();
        encerra();
    }
    void cleanup()
    {
        tela.reset();
        balanca.reset();
        QTest::qWait(10);
        while (servidor.hasPendingConnections())
            delete servidor.nextPendingConnection();
        for (const char* tabela : {"zelta_pcp.quarteio", "zelta_pcp.lote_entrada", "zelta_pcp.pallet"})
            db.admin(QStringLiteral("DELETE FROM %1 WHERE nome_terminal = $1").arg(QLatin1String(tabela)), {terminal});
        lancador->id_tabela_pcp = 7101;
    }

    // With "Gancheira" on, two pieces of the rib (10 days of shelf life) on one pallet, the second
    // weighed over the first; with it off, each piece its own pallet and the product kept for the
    // next. Origin 'C', the order only on the lot, the movement day, the pallet waiting ('E', no
    // chamber, taken apart by itself).
    void pesagens_data()
    {
        QTest::addColumn<bool>("gancheira");
        QTest::newRow("gancheira") << true;
        QTest::newRow("peças soltas") << false;
    }
    void pesagens()
    {
        QFETCH(bool, gancheira);
        MessageRecorder mensagens;
        abreCorteMenor();
        if (!gancheira) {
            tela->chkGancheira->click();
            QVERIFY(!tela->btnGancheira->isEnabled());
            QVERIFY(!tela->btnEtiquetaPallet->isEnabled());
        }
        digita(tela->edtProduto, QStringLiteral("20012"));
        QCOMPARE(tela->txtProduto->text(), QString("COSTELA BOVINA RESFRIADA"));
        const double tara = tela->edtTara->Value();
        pesaNa(tara + 5.0);
        QCOMPARE(tela->lblMensagem->text(), QString("Aguardando Pesagem"));
        QVERIFY(armada());
        teclaNa(Qt::Key_F5);
        if (gancheira) {
            pesaNa(tara + 5.0);  // the scale still shows the first piece: ready for the next
            pesaNa(tara + 9.0);
        } else {
            QCOMPARE(tela->edtProduto->text(), QString("20012"));
            pesaNa(0);  // the piece taken off; the next one on the empty scale
            pesaNa(tara + 4.0);
        }
        QVERIFY(armada());
        teclaNa(Qt::Key_F5);
        const QStringList linhas = gravadas();
        QCOMPARE(linhas.size(), 2);
        const QString tara3 = QString::number(tara, 'f', 3);
        QVERIFY2(linhas[0].startsWith(QStringLiteral("C 5.000 %1 t 7101 t 10 E t 1 ").arg(tara3)), qPrintable(linhas[0]));
        QVERIFY2(linhas[1].startsWith(QStringLiteral("C 4.000 %1 t 7101 t 10 E t 1 ").arg(tara3)), qPrintable(linhas[1]));
        const bool mesmoPallet = linhas[0].section(' ', -1) == linhas[1].section(' ', -1);
        QCOMPARE(mesmoPallet, gancheira);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        SaveScreen(tela.get(), gancheira ? QStringLiteral("corte_menor") : QStringLiteral("corte_menor_soltas"));
    }

    // A code read goes to no box (it only moves the focus), and typing in the product box stops the
    // weighing at once: the lit lamp goes out; leaving the box with the accepted product resumes it.
    void entradasQueNaoPesam()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        digita(tela->edtProduto, QStringLiteral("20012"));
        const double tara = tela->edtTara->Value();
        pesaNa(tara + 5.0);
        QVERIFY(armada());
        emit tela->estacao->codigoLido(QStringLiteral("R000000100000112"));
        QCOMPARE(tela->edtProduto->text(), QString("20012"));
        QCOMPARE(tela->edtOrdemProducao->text(), QString("7101"));
        tela->edtProduto->setFocus();
        QTest::keyClick(tela->edtProduto, Qt::Key_End);
        QTest::keyClick(tela->edtProduto, Qt::Key_Backspace);
        QVERIFY(!armada());
        QVERIFY(!tela->estado().Pesando);
        teclaNa(Qt::Key_F5);
        QVERIFY(gravadas().isEmpty());
        QTest::keyClicks(tela->edtProduto, QStringLiteral("2"));
        QTest::keyClick(tela->edtProduto, Qt::Key_Tab);
        QVERIFY(tela->estado().Pesando);
        pesaNa(tara + 5.0);
        QVERIFY(armada());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // The order box: an order of another line is told and adopted (the confirmation then refuses it);
    // an order that is not running is told and not adopted; the box left unchanged does nothing.
    void ordemNaCaixa()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        digita(tela->edtOrdemProducao, QStringLiteral("7101"));
        QVERIFY(mensagens.messages.isEmpty());
        digita(tela->edtOrdemProducao, QStringLiteral("7103"));
        QCOMPARE(mensagens.texts(),
                 QStringList{"ATENÇÃO! A Ordem de Produção 7103 não está ativa no controle de produção. Por favor verifique."});
        QCOMPARE(lancador->id_tabela_pcp, 7101);
        mensagens.clear();
        digita(tela->edtOrdemProducao, QStringLiteral("7002"));
        QCOMPARE(mensagens.texts(), QStringList{"ATENÇÃO! Ordem de Produção não localizada para a linha de produção 2. Por favor verifique."});
        QCOMPARE(lancador->id_tabela_pcp, 7002);
    }

    // Piece control on order 7102 (tenderloin, 6 pieces left): a piece is taken while pieces remain;
    // with none left the piece is refused with the traceability message and nothing is written.
    void rastreabilidade()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        digita(tela->edtOrdemProducao, QStringLiteral("7102"));
        digita(tela->edtProduto, QStringLiteral("20011"));
        QVERIFY(tela->grpRastreabilidade->isVisible());
        const double tara = tela->edtTara->Value();
        pesaNa(tara + 2.0);
        teclaNa(Qt::Key_F5);
        QCOMPARE(gravadas().size(), 1);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        // five more lots of the item take the remaining pieces to 0
        db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, quantidade, id_tabela_pcp, id_item_tabela_pcp, nome_terminal) "
                 "SELECT 990000 + n, 2011, 1, 7102, 710201, $1 FROM generate_series(1, 5) n",
                 {terminal});
        tela->chkGancheira->click();  // a new pallet for the next piece
        digita(tela->edtProduto, QStringLiteral("20011"));
        pesaNa(0);
        pesaNa(tara + 2.5);
        teclaNa(Qt::Key_F5);
        QCOMPARE(gravadas().size(), 1);
        QCOMPARE(mensagens.messages.size(), 1);
        QVERIFY2(mensagens.texts()[0].startsWith("Rastreabilidade Ativada para esta OP!"), qPrintable(mensagens.texts()[0]));
    }
};

QTEST_MAIN(TestEstacaoCorteMenor)
#include "tst_estacaocortemenor.moc"
