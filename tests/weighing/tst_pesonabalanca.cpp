// The hook station never records a weight that is not on the scale, and never the same load twice:
// a piece taken off (or another hung) after the lamp lit, a scale link that went silent, dropped or
// came back without a new frame, a product typed while another window took the focus, a product
// code read in the middle of a hook, and a failure after the commit. Each case is driven through the
// screen, on the TCP scale of the station tests.
#include "EstacaoTeste.h"
#include "LigacaoBalanca.h"
#include "MessageService.h"
#include "U_PesagemGancheiraDetalheEtiqueta.h"

namespace {
const QString kTerminal = QStringLiteral("PESONABALANCA01");
const QString kNaoConfirmado = QStringLiteral("Peso não confirmado pela Balança! Aguarde o peso estabilizar e confirme novamente.");
}  // namespace

class TestPesoNaBalanca : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestPesoNaBalanca() : EstacaoTeste(kTerminal) {}

private:
    bool armada() const { return estacao->btnConfirma->isEnabled() || estacao->LedConfirma->property("aceso").toBool(); }

private slots:
    void initTestCase() { prepara(); }
    void cleanupTestCase() { encerra(); }
    void cleanup() { fecha(); }

    // Armed at 21.5 gross (a piece of 20 over a tare of 1.5): the piece taken off disarms, and F5
    // records nothing until it hangs again; another piece in its place arms that one, and F5 records
    // the weight shown, not the one the lamp first lit for.
    void pesoQueSaiuDaBalanca_data()
    {
        QTest::addColumn<double>("depois");
        QTest::addColumn<bool>("arma");
        QTest::addColumn<QList<double>>("gravados");
        QTest::newRow("peça retirada") << 1.5 << false << QList<double>{};
        QTest::newRow("outra peça no lugar") << 26.5 << true << QList<double>{25.0, 1.5};
    }
    void pesoQueSaiuDaBalanca()
    {
        QFETCH(double, depois);
        QFETCH(bool, arma);
        QFETCH(QList<double>, gravados);
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        QVERIFY(armada());
        pesa(depois);
        QCOMPARE(estacao->txtPesoLiquido->text(), QString::number(depois - 1.5, 'f', 3));
        QCOMPARE(armada(), arma);
        f5();
        QCOMPARE(pesosGravados(), gravados);
        if (!arma) {
            pesa(21.5);
            QVERIFY(armada());
            f5();
            QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
            QCOMPARE(estacao->estado().pesoGancheiraOLD, 21.5);
        }
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // A piece armed, then the scale link stops vouching for it: silent past its limit, the device
    // gone, the device back with no frame yet. Each disarms at once and F5 records nothing. A reading
    // grown stale before the link's own check ran is refused by F5 itself, with a message.
    void ligacaoDaBalanca_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("sem dados") << "sem dados";
        QTest::newRow("desligada") << "desligada";
        QTest::newRow("religada sem leitura") << "religada";
        QTest::newRow("leitura vencida") << "vencida";
    }
    void ligacaoDaBalanca()
    {
        QFETCH(QString, caso);
        MessageRecorder mensagens;
        abre();
        LigacaoBalanca* ligacao = estacao->estacao->ligacaoBalanca();
        QElapsedTimer real;
        real.start();
        qint64 avanco = 0;
        ligacao->setRelogio([&] { return real.elapsed() + avanco; });
        ligacao->setIntervaloReconexao(50);
        primeiraPeca();
        pesa(21.5);
        QVERIFY(armada());
        if (caso == "sem dados") {
            avanco += LigacaoBalanca::kValidadeLeituraMs + 1000;
            ligacao->verificar();
            QCOMPARE(ligacao->estado(), LigacaoDispositivo::Estado::SemDados);
        } else if (caso == "desligada" || caso == "religada") {
            balanca->abort();
            QTRY_COMPARE(ligacao->estado(), LigacaoDispositivo::Estado::Reconectando);
            if (caso == "religada") {
                QTRY_VERIFY(servidor.hasPendingConnections());
                balanca.reset(servidor.nextPendingConnection());
                QTRY_COMPARE(ligacao->estado(), LigacaoDispositivo::Estado::Ligada);
            }
        } else {
            avanco += LigacaoBalanca::kValidadeLeituraMs + 1000;
            QVERIFY(estacao->btnConfirma->isEnabled());  // no check has run yet
        }
        QCOMPARE(armada(), caso == "vencida");
        f5();
        QVERIFY(pesosGravados().isEmpty());
        QVERIFY(!armada());
        QCOMPARE(mensagens.texts().contains(kNaoConfirmado), caso == "vencida");
        // a fresh stable frame arms the piece again and it is recorded
        avanco = 0;
        if (balanca->state() != QAbstractSocket::ConnectedState) {
            QTRY_VERIFY(servidor.hasPendingConnections());
            balanca.reset(servidor.nextPendingConnection());
            QTRY_COMPARE(ligacao->estado(), LigacaoDispositivo::Estado::Ligada);
        }
        pesa(21.5);
        QTRY_VERIFY(armada());
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
    }

    // The product typed, another window takes the focus and gives it back, then the box is left: the
    // product is still checked and its tare set, so the empty hook arms nothing and the piece is
    // recorded over the product's tare.
    void produtoDepoisDeOutraJanela()
    {
        MessageRecorder mensagens;
        abre();
        etiqueta(kEtiqueta1);
        estacao->edtProduto->setFocus();
        QTest::keyClicks(estacao->edtProduto, kProduto);
        {
            QWidget outra;
            outra.show();
            QApplication::setActiveWindow(&outra);
            QTRY_VERIFY(!estacao->isActiveWindow());
        }
        QApplication::setActiveWindow(estacao.get());
        QTRY_VERIFY(estacao->edtProduto->hasFocus());
        QTest::keyClick(estacao->edtProduto, Qt::Key_Tab);
        QCOMPARE(estacao->txtProduto->text(), QString("PONTA DE AGULHA BOVINA"));
        // packaging 0.05, trolley 4.5 and hook 12 of the demo's parameters
        QCOMPARE(estacao->edtTara->Value(), 16.55);
        pesa(16.55);
        QVERIFY(!armada());
        pesa(29.05);
        QVERIFY(armada());
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{12.5, 16.55}));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // Product codes from the reader: one whose digits cannot be read is refused with a message; one
    // read in the middle of a hook (its product fixed by its first piece) is refused and changes
    // nothing, so the next piece is recorded with the hook's product.
    void codigoDeProdutoDoLeitor()
    {
        MessageRecorder mensagens;
        abre();
        etiqueta(kEtiqueta1);
        emit estacao->estacao->codigoLido(QStringLiteral("P0000X0009"));
        QCOMPARE(mensagens.texts(), QStringList{"Código de Produto inválido: P0000X0009"});
        QVERIFY(estacao->edtProduto->text().isEmpty());
        mensagens.clear();
        primeiraPeca();
        pesa(21.5);
        f5();
        QVERIFY(estacao->edtProduto->isReadOnly());
        pesa(21.5);
        emit estacao->estacao->codigoLido(QStringLiteral("P000010009"));
        QCOMPARE(mensagens.texts(),
                 QStringList{"O Produto da gancheira não pode ser alterado! Para outro Produto inicie uma nova pesagem <F6>."});
        QCOMPARE(estacao->edtProduto->text(), kProduto);
        mensagens.clear();
        etiqueta(kEtiqueta2);
        pesa(39.0);
        f5();
        QCOMPARE(db.adminValue("SELECT string_agg(DISTINCT sequencial_produto::text, ',') FROM zelta_pcp.quarteio WHERE nome_terminal = $1",
                               {terminal})
                     .toString(),
                 QStringLiteral("1003"));
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5, 17.5, 1.5}));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // The labels of a committed piece cannot be handed over (the parameters cannot be read again):
    // the operator is told in words, and the station goes on as after a recorded piece, so the same
    // load, with a new label and the automatic weighing on, is not recorded again.
    void falhaDepoisDoCommit()
    {
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        const auto devolve = qScopeGuard([this] { db.admin("GRANT SELECT ON zelta_pcp.parametros TO \"ZELTA_USER\""); });
        QMetaObject::Connection falha = connect(estacao->estacao, &EstacaoPesagem::pecaGravada, this, [this] {
            db.admin("REVOKE SELECT ON zelta_pcp.parametros FROM \"ZELTA_USER\"");
        });
        pesa(21.5);
        f5();
        disconnect(falha);
        db.admin("GRANT SELECT ON zelta_pcp.parametros TO \"ZELTA_USER\"");
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QCOMPARE(mensagens.texts(),
                 QStringList{"A pesagem foi gravada, mas a etiqueta não foi impressa: Usuário sem permissão para esta operação!"});
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 21.5);
        QCOMPARE(estacao->lblContador->text(), QString("1"));
        QVERIFY(estacao->edtProduto->isReadOnly());
        QVERIFY(!armada());
        mensagens.clear();
        estacao->chkPesagemAuto->setChecked(true);
        etiqueta(kEtiqueta2);
        pesa(21.5);
        pesa(21.5);
        QVERIFY(!armada());
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // Two hooks weighed with the older one chosen in the hooks grid: F11 offers the newest label, and
    // F6 with the newest hook's whole load on the scale offers to continue that hook, not the chosen one.
    void gancheiraMaisNova()
    {
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        f5();
        const qint64 primeira = qint64(estacao->estado().id_pallet);
        pesa(0);
        NovaGancheira();
        primeiraPeca(QStringLiteral("R000000100000222"));
        pesa(13.5);
        f5();
        const qint64 segunda = qint64(estacao->estado().id_pallet);
        QCOMPARE(estacao->estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")).toLongLong(), primeira);

        const QString caixa = db.adminValue("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE id_pallet = $1", {segunda}).toString();
        QVERIFY(!caixa.isEmpty());
        QString oferecida;
        QVERIFY(ComDialogo<TF_PesagemGancheiraDetalheEtiqueta>(*estacao, Qt::Key_F11,
                                                              [&](TF_PesagemGancheiraDetalheEtiqueta& d) { oferecida = d.Edit1->text(); }));
        QCOMPARE(oferecida, caixa);

        pesa(13.5);
        NovaGancheira();
        pesa(13.51);  // the second hook's whole load, seen from an empty hook with its tare of 1.5
        mensagens.answers = {0};
        tecla(Qt::Key_F6);
        QCOMPARE(mensagens.texts(), QStringList{"Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?"});
        QCOMPARE(qint64(estacao->estado().id_pallet), segunda);
        QCOMPARE(estacao->lblContador->text(), QString("1"));
    }
};

QTEST_MAIN(TestPesoNaBalanca)
#include "tst_pesonabalanca.moc"
