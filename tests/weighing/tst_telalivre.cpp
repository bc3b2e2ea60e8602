// The hook station while its recording waits for the database: the ERP holds the row of order 7002
// (SELECT … FOR UPDATE in an open transaction), so the piece's stock lot cannot be written until it
// lets go. The screen keeps running (a 10 ms timer keeps firing, the message bar says it waits), the
// operator's keys wait for the end of the recording, and F1 or closing the window cancels it.
#include "EstacaoTeste.h"
#include "MessageService.h"

class TestTelaLivre : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestTelaLivre() : EstacaoTeste(QStringLiteral("BALANCA_LIVRE")) {}

private:
    QSqlDatabase erp;

    // The ERP's transaction holding the order's row.
    void erpSeguraOrdem()
    {
        QSqlQuery q(erp);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY2(q.exec(QStringLiteral("SELECT id_tabela_pcp FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 7002 FOR UPDATE")),
                 qPrintable(q.lastError().text()));
    }
    void erpTermina()
    {
        QSqlQuery q(erp);
        QVERIFY2(q.exec(QStringLiteral("COMMIT")), qPrintable(q.lastError().text()));
    }
    qint64 pesagens() { return db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal}).toLongLong(); }
    // The station's recording waits on a lock (seen from the server).
    bool gravacaoEsperando()
    {
        return db.adminValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'")
                   .toLongLong() > 0;
    }
    // While F5's recording waits: `durante` runs once the station says it waits.
    void f5EnquantoEspera(const std::function<void()>& durante)
    {
        bool feito = false;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (feito || !gravacaoEsperando()
                || !estacao->lblMensagem->text().startsWith(QStringLiteral("Gravando a peça: aguardando o banco de dados")))
                return;
            feito = true;
            durante();
        });
        vigia.start(20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(feito);
        AguardaEstacao(*estacao);
    }

private slots:
    void initTestCase()
    {
        prepara();
        erp = db.host(QStringLiteral("erp"));
        EnableApplicationRole(erp);
    }
    void cleanupTestCase()
    {
        estacao.reset();
        encerra();
    }
    void cleanup() { fecha(); }

    // The piece waits for the ERP and is recorded once it lets go: meanwhile the screen runs, a label
    // typed for the next piece lands in the label box afterwards, a second F5 records nothing and a
    // click comes after the keys, on its own control.
    void esperaOErp()
    {
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        QVERIFY(estacao->btnConfirma->isEnabled());
        erpSeguraOrdem();
        int batidas = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, this, [&] { ++batidas; });
        relogio.start(10);
        f5EnquantoEspera([&] {
            const int antes = batidas;
            QTest::qWait(300);
            // the screen thread ran all along: about 30 ticks, far more than a blocked thread's one
            QVERIFY2(batidas - antes >= 10, qPrintable(QString::number(batidas - antes)));
            QCOMPARE(pesagens(), qint64(0));
            // a message box shown meanwhile takes its own keys (Enter answers it; the fallback
            // rejects it, should the key be held)
            QMessageBox caixa(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("Aviso"), QMessageBox::Ok, estacao.get());
            QTimer::singleShot(50, &caixa, [&] { QTest::keyClick(&caixa, Qt::Key_Return); });
            QTimer::singleShot(3000, &caixa, &QDialog::reject);
            QCOMPARE(caixa.exec(), int(QMessageBox::Ok));
            // (the offscreen platform does not give the station its activation back by itself)
            QApplication::setActiveWindow(estacao.get());
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), kEtiqueta2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            // on its box (the check box takes clicks on its box and caption only)
            QTest::mouseClick(estacao->chkPesagemAuto, Qt::LeftButton, {}, QPoint(6, estacao->chkPesagemAuto->height() / 2));
            QVERIFY(!estacao->chkPesagemAuto->isChecked());
            erpTermina();
        });
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QCOMPARE(estacao->lblContador->text(), QStringLiteral("1"));
        // the keys went to the label box the recording left focused, then the click to its check box
        // (leaving the label box, so the next piece's label was read)
        QCOMPARE(estacao->edtManualID->text(), kEtiqueta2);
        QVERIFY(estacao->chkPesagemAuto->isChecked());
        QCOMPARE(QApplication::focusWidget(), estacao->chkPesagemAuto);
        QCOMPARE(estacao->lblContador->text(), QStringLiteral("1"));
        QVERIFY(estacao->estacao->Q_PesagemGancheira->locate(QStringLiteral("id_quarteio"),
                                                    db.adminValue("SELECT max(id_quarteio) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal})));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // F1 while the piece waits: the recording is cancelled, nothing is written, the operator is told
    // and the weighing closes; the ERP's transaction goes on unharmed. Closing the window likewise.
    void cancelaAoEncerrar_data()
    {
        QTest::addColumn<bool>("fechaJanela");
        QTest::newRow("F1") << false;
        QTest::newRow("janela fechada") << true;
    }
    void cancelaAoEncerrar()
    {
        QFETCH(bool, fechaJanela);
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        erpSeguraOrdem();
        f5EnquantoEspera([&] {
            if (fechaJanela)
                estacao->close();
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        });
        erpTermina();
        QCOMPARE(pesagens(), qint64(0));
        QVERIFY2(mensagens.texts().join('|').contains(QStringLiteral("Gravação cancelada: a peça não foi gravada.")),
                 qPrintable(mensagens.texts().join('|')));
        if (fechaJanela) {
            QTRY_VERIFY(!estacao->isVisible());
        } else {
            QVERIFY(estacao->isVisible());
            QCOMPARE(estacao->btnAbrirPesagem->text(), QString("F1-&Abrir Pesagem"));
        }
        QCOMPARE(estacao->lblContador->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTelaLivre)
#include "tst_telalivre.moc"
