// The hook station weighing pieces end to end: a TCP scale on 127.0.0.1 played by the test, labels
// and products typed by the operator, the confirmation by F5 or by the automatic weighing, and the
// rows the recording leaves in the demo plant.
#include "ConfirmacaoPesagem.h"
#include "DBGrid.h"
#include "EstacaoTeste.h"
#include "MessageService.h"
#include "U_GeraEtiquetaProducao.h"

namespace {
const QString kTerminal = QStringLiteral("CAPTURA01");
}  // namespace

class TestCaptura : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestCaptura() : EstacaoTeste(kTerminal) {}

private:
    // The rows a recording writes and the numbers it draws.
    QList<qint64> contagem()
    {
        QList<qint64> c;
        for (const char* sql : {"SELECT count(*) FROM zelta_pcp.quarteio", "SELECT count(*) FROM zelta_pcp.lote_entrada",
                                "SELECT count(*) FROM zelta_pcp.pallet", "SELECT last_value FROM zelta_pcp.sq_quarteio",
                                "SELECT last_value FROM zelta_pcp.sq_lote_entrada", "SELECT last_value FROM zelta_pcp.sq_numero_caixa"})
            c << db.adminValue(QString::fromLatin1(sql)).toLongLong();
        return c;
    }

    // The net weight of the day's pieces of the product in the launcher's summary.
    double resumoDoProduto()
    {
        Query* q = lancador->Q_Quarteio;
        double total = 0;
        for (q->first(); !q->eof(); q->next())
            if (q->fieldByName(QStringLiteral("codigo_produto")).asInteger() == kProduto.toLongLong())
                total += q->fieldByName(QStringLiteral("peso_liquido")).asFloat();
        return total;
    }

private slots:
    void initTestCase() { prepara(); }
    void cleanupTestCase() { encerra(); }
    void cleanup() { fecha(); }

    // "<F6>" with the whole last hook still on the scale asks whether to go on with it: Sim takes
    // back its number, its piece count and its weight; Não leaves the new hook as it was.
    void f6ComAUltimaGancheiraNaBalanca_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("continua");
        QTest::newRow("Sim") << 0 << true;
        QTest::newRow("Não") << 1 << false;
    }
    void f6ComAUltimaGancheiraNaBalanca()
    {
        QFETCH(int, resposta);
        QFETCH(bool, continua);
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        f5();
        const qint64 gravada = qint64(estacao->estado().id_pallet);
        pesa(21.5);       // the next reading shows no new piece on the hook: a new one starts without asking
        NovaGancheira();
        QVERIFY(mensagens.messages.isEmpty());
        const qint64 nova = qint64(estacao->estado().id_pallet);
        pesa(21.51);  // the whole hook, seen from an empty one with its tare of 1.5
        mensagens.answers = {resposta};
        tecla(Qt::Key_F6);
        QCOMPARE(mensagens.texts(), QStringList{"Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?"});
        EstadoEstacao& e = estacao->estado();
        QCOMPARE(qint64(e.id_pallet), continua ? gravada : nova);
        QCOMPARE(estacao->lblContador->text(), continua ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(e.IniciandoNovoPallet, !continua);
        if (continua)
            QCOMPARE(e.pesoGancheiraOLD, 21.51);
    }

    // An empty hook with a tare of 1.5: a gross 21.5 gives a piece of 20.000; once it is recorded the
    // hook weighs 21.5, and a second piece bringing it to 39.0 gives 17.500. Between them the scale
    // back at the hook's weight makes the station ready without arming it.
    void duasPecas()
    {
        MessageRecorder mensagens;
        lancador->Q_Quarteio->open();  // as it stands now: earlier cases deleted what they recorded
        const double resumoAntes = resumoDoProduto();
        abre();
        primeiraPeca();
        pesa(21.5);
        QCOMPARE(estacao->txtTara->text(), QString("-1.500"));
        QCOMPARE(estacao->txtPesoLiquido->text(), QString("20.000"));
        QVERIFY(estacao->btnConfirma->isEnabled());
        QVERIFY(estacao->LedConfirma->property("aceso").toBool());
        SaveScreen(estacao.get(), QStringLiteral("captura"));
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 21.5);
        QCOMPARE(estacao->lblContador->text(), QString("1"));
        QVERIFY(!estacao->btnConfirma->isEnabled());
        QVERIFY(estacao->edtProduto->isReadOnly());
        QCOMPARE(estacao->estacao->Q_PesagemGancheira->recordCount() > 0, true);

        pesa(21.5);
        QVERIFY(estacao->estado().Nova_Pesagem);
        QVERIFY(!estacao->btnConfirma->isEnabled());
        etiqueta(kEtiqueta2);
        pesa(39.0);
        QCOMPARE(estacao->txtPesoLiquido->text(), QString("17.500"));
        QVERIFY(estacao->btnConfirma->isEnabled());
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5, 17.5, 1.5}));
        QCOMPARE(estacao->lblContador->text(), QString("2"));
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 39.0);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        // the launcher's summary of the day shows both pieces
        QCOMPARE(resumoDoProduto(), resumoAntes + 37.5);
        // one pallet row for the hook, written by its first piece
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.pallet WHERE nome_terminal = 'CAPTURA01'").toInt(), 1);
    }

    // The hooks grid lists the day's hooks with the sums of pieces and net weight; the labels grid
    // shows the labels of the hook chosen in it. With piece control on the order (operation "P" and a
    // domestic destination that controls pieces) the traceability box shows the order item's counts.
    void gradesDasGancheiras()
    {
        MessageRecorder mensagens;
        db.admin("UPDATE zelta_pcp.tabela_pcp SET operacao = 'P' WHERE id_tabela_pcp = 7002");
        db.admin("INSERT INTO zelta_pec.destino_abate (id_destino_abate, mercado_interno, tipo_destino, utiliza_controle_peca) "
                 "VALUES (9951, 1, 'D', 1)");
        const auto volta = qScopeGuard([this] {
            db.admin("UPDATE zelta_pcp.tabela_pcp SET operacao = 'N' WHERE id_tabela_pcp = 7002");
            db.admin("DELETE FROM zelta_pec.destino_abate WHERE id_destino_abate = 9951");
        });
        abre();
        QVERIFY(!estacao->grpRastreabilidade->isVisible());
        primeiraPeca();
        pesa(21.5);
        f5();
        const qint64 primeira = qint64(estacao->estado().id_pallet);
        pesa(21.5);
        etiqueta(kEtiqueta2);
        pesa(39.0);
        f5();
        pesa(0);
        NovaGancheira();
        const qint64 segunda = qint64(estacao->estado().id_pallet);
        primeiraPeca(QStringLiteral("R000000100000222"));
        pesa(13.5);
        f5();
        QCOMPARE(estacao->lblContador->text(), QString("1"));

        TDBGridModel* pallets = estacao->grdPallet->dbModel();
        TDBGridModel* etiquetas = estacao->grdPesagemGancheira->dbModel();
        QCOMPARE(pallets->rowCount(), 2);
        QCOMPARE(pallets->index(0, 0).data().toString(), QString::number(segunda));
        QCOMPARE(pallets->textoRodape(1), QStringLiteral("3"));
        QCOMPARE(pallets->textoRodape(2), QStringLiteral("49.5"));
        // the hook chosen before the recording stays chosen; choosing the newest shows its one label
        QCOMPARE(estacao->estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")).toLongLong(), primeira);
        estacao->grdPallet->setCurrentIndex(pallets->index(0, 0));
        QCOMPARE(etiquetas->rowCount(), 1);
        QCOMPARE(etiquetas->index(0, etiquetas->coluna(QStringLiteral("PESO"))).data().toString(), QStringLiteral("12.0"));
        // choosing the first hook shows its two labels, newest first, and makes its newest the current label
        estacao->grdPallet->setCurrentIndex(pallets->index(1, 0));
        QCOMPARE(etiquetas->rowCount(), 2);
        QCOMPARE(etiquetas->index(0, etiquetas->coluna(QStringLiteral("PESO"))).data().toString(), QStringLiteral("17.5"));
        QCOMPARE(estacao->estacao->Q_PesagemGancheira->valueOf(QStringLiteral("PALLET")).toLongLong(), primeira);
        QCOMPARE(estacao->estacao->Q_PesagemGancheira->valueOf(QStringLiteral("PESO")).toDouble(), 17.5);
        // a refresh keeps the hook chosen
        estacao->AtualizaGrid();
        QCOMPARE(estacao->estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")).toLongLong(), primeira);
        QCOMPARE(etiquetas->rowCount(), 2);

        QVERIFY(estacao->grpRastreabilidade->isVisible());
        QCOMPARE(estacao->lblProduzidas->text(), QStringLiteral("3.00"));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        SaveScreen(estacao.get(), QStringLiteral("captura_grades"));
    }

    // Printing never holds the station up: with the printer off the piece is recorded and the label
    // generator says so; once the printer is back, Ctrl+F3 prints the last label (the piece's, with
    // its box number) within the time limit.
    void impressoraDesligada()
    {
        MessageRecorder mensagens;
        QTcpServer impressora;
        QVERIFY(impressora.listen(QHostAddress::LocalHost, 0));
        const quint16 porta = impressora.serverPort();
        impressora.close();  // off: connections refused
        abre();
        const QString endereco = QStringLiteral("tcp://127.0.0.1:%1").arg(porta);
        estacao->cmbPortaImpressora->addItem(endereco);
        estacao->cmbPortaImpressora->setCurrentText(endereco);
        primeiraPeca();
        pesa(21.5);
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        // the piece's label and the new hook's label, each refused
        QTRY_COMPARE(mensagens.messages.size(), 2);
        for (const QString& texto : mensagens.texts())
            QVERIFY2(texto.contains(endereco), qPrintable(texto));
        QCOMPARE(estacao->lblContador->text(), QString("1"));

        mensagens.clear();
        QVERIFY(impressora.listen(QHostAddress::LocalHost, porta));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        QVERIFY(impressora.hasPendingConnections() || impressora.waitForNewConnection(10000));
        QTcpSocket* s = impressora.nextPendingConnection();
        QByteArray zpl;
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(10000))
            zpl += s->readAll();
        zpl += s->readAll();
        const QString caixa = db.adminValue("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE nome_terminal = 'CAPTURA01'").toString();
        QVERIFY(!caixa.isEmpty());
        QVERIFY2(zpl.contains(caixa.toLatin1()), zpl.constData());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // The tare box on a product accepted for a new hook: the packaging (0.05 for a piece and a box)
    // and, for a "CCO" product, the trolley and (when it uses the hook) the hook tare, the product's
    // own when set, else the parameters' (4.5 and 12).
    void taraDoProduto_data()
    {
        QTest::addColumn<QString>("altera");
        QTest::addColumn<double>("tara");
        QTest::newRow("dos parâmetros") << QString() << 16.55;
        QTest::newRow("do produto") << "UPDATE zelta_ven.produto SET tara_carretilha = 2, tara_gancheira = 3 WHERE sequencial_produto = 1003" << 5.05;
        QTest::newRow("sem gancheira") << "UPDATE zelta_ven.produto SET utiliza_gancheira = 0 WHERE sequencial_produto = 1003" << 4.55;
        QTest::newRow("sem classificação") << "UPDATE zelta_ven.produto SET tipo_classificacao = 'DES' WHERE sequencial_produto = 1003" << 0.05;
    }
    void taraDoProduto()
    {
        QFETCH(QString, altera);
        QFETCH(double, tara);
        if (!altera.isEmpty())
            db.admin(altera);
        abre();
        etiqueta(kEtiqueta1);
        estacao->edtProduto->setFocus();
        QTest::keyClicks(estacao->edtProduto, kProduto);
        QTest::keyClick(estacao->edtProduto, Qt::Key_Tab);
        db.admin("UPDATE zelta_ven.produto SET tara_carretilha = NULL, tara_gancheira = NULL, utiliza_gancheira = 1, tipo_classificacao = 'CCO' "
                 "WHERE sequencial_produto = 1003");
        QCOMPARE(estacao->edtTara->Value(), tara);
        QCOMPARE(estacao->estado().tara_produto, 0.05);
        QVERIFY(estacao->estado().Pesando);
    }

    // After a confirmed reversal the station says so on every string and records nothing until the
    // hook is lighter by the minimum piece weight; the hook's weight is then what the scale shows.
    void estorno()
    {
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        pesa(21.5);
        f5();
        QCOMPARE(pesosGravados().size(), 2);
        estacao->estado().Estorno = true;  // what a reversal confirmed in its dialog leaves
        etiqueta(kEtiqueta2);
        pesa(39.0);
        QCOMPARE(estacao->lblMensagem->text(), QString("Modo de Estorno, retire a peça da Balança...."));
        if (estacao->btnConfirma->isEnabled())
            f5();
        QCOMPARE(pesosGravados().size(), 2);
        pesa(16.6);
        QVERIFY(estacao->estado().Estorno);
        pesa(16.5);
        QVERIFY(!estacao->estado().Estorno);
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 16.5);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // The smallest new piece is 5 kg: a stable rise of 4.9 does not arm the confirmation, 5 does;
    // an unstable weight, or a frame that cannot be read, never arms it.
    void armaConfirmacao_data()
    {
        QTest::addColumn<QByteArray>("string");
        QTest::addColumn<bool>("arma");
        // a new hook with a tare of 1.5: the piece is the rise over the tare (6.4 on the scale is 4.9)
        QTest::newRow("4.9") << frame(6.4) << false;
        QTest::newRow("5") << frame(6.5) << true;
        QTest::newRow("5 instável") << frame(6.5, false) << false;
        QTest::newRow("ilegível") << QByteArray("\x02" "0X5000E\r") << false;
    }
    void armaConfirmacao()
    {
        QFETCH(QByteArray, string);
        QFETCH(bool, arma);
        abre();
        primeiraPeca();
        QCOMPARE(estacao->estado().PesoMinimoNovaPesagem, 5.0);
        QSignalSpy recebidas(estacao->estacao, &EstacaoPesagem::stringBalanca);
        balanca->write(string);
        QTRY_COMPARE(recebidas.count(), 1);
        QCOMPARE(estacao->btnConfirma->isEnabled(), arma);
        QCOMPARE(estacao->LedConfirma->property("aceso").toBool(), arma);
    }

    // A weight armed before the hook's tare was set is not a piece: setting the tare disarms, F5 then
    // records nothing, and the next scale string arms the piece over the new tare.
    void taraMudadaDesarma()
    {
        MessageRecorder mensagens;
        abre();
        etiqueta(kEtiqueta1);
        pesa(21.5);
        QVERIFY(estacao->btnConfirma->isEnabled());
        estacao->edtTara->setFocus();
        estacao->edtTara->setValue(1.5);
        QVERIFY(!estacao->btnConfirma->isEnabled());
        QVERIFY(!estacao->LedConfirma->property("aceso").toBool());
        f5();
        QVERIFY(pesosGravados().isEmpty());
        estacao->edtProduto->setFocus();
        QTest::keyClicks(estacao->edtProduto, kProduto);
        QTest::keyClick(estacao->edtProduto, Qt::Key_Tab);
        estacao->edtTara->setValue(1.5);
        QTest::keyClick(estacao->edtTara, Qt::Key_Tab);
        pesa(21.5);
        QCOMPARE(estacao->txtPesoLiquido->text(), QString("20.000"));
        f5();
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
    }

    // With "Pesagem Automática" a stable qualifying weight records without a key. F5 pressed again,
    // or while the confirmation runs (here: while its labels are handed over, inside the recording),
    // and a scale string handled meanwhile record nothing more and do not change the weight recorded.
    void umaPecaSo_data()
    {
        QTest::addColumn<bool>("automatica");
        QTest::newRow("F5 duas vezes") << false;
        QTest::newRow("F5 durante a pesagem automática") << true;
    }
    void umaPecaSo()
    {
        QFETCH(bool, automatica);
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        int dentro = 0;
        // inside the recording's transaction (on the station session's thread) the operator goes on
        // at the screen: F5 again and a scale string
        estacao->estacao->entregaEtiquetas = [&](const ResultadoGravacao&) {
            QMetaObject::invokeMethod(estacao.get(), [&] {
                ++dentro;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                estacao->ProcessaStringBalanca(QString::fromLatin1(frame(30.0)));
            }, Qt::BlockingQueuedConnection);
        };
        estacao->chkPesagemAuto->setChecked(automatica);
        balanca->write(frame(21.5));
        if (automatica) {
            QTRY_COMPARE(dentro, 1);
        } else {
            QTRY_VERIFY(estacao->btnConfirma->isEnabled());
            f5();
            f5();
        }
        QTRY_VERIFY(!estacao->ocupada());
        QCOMPARE(dentro, 1);
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
        QVERIFY(!estacao->btnConfirma->isEnabled());
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 21.5);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // A reading from before the scale link dropped is never armed nor recorded, even when it is
    // handled after the drop.
    void pesoAntesDaQueda()
    {
        MessageRecorder mensagens;
        abre();
        primeiraPeca();
        balanca->abort();
        QTRY_VERIFY(estacao->lblEstadoBalanca->text() != QString("Balança: Ligada"));
        const QList<qint64> antes = contagem();
        estacao->LeituraGenerica(QString::fromLatin1(frame(21.5)));
        QCOMPARE(estacao->txtPesoBruto->text(), QString("21.500"));
        QVERIFY(!estacao->btnConfirma->isEnabled());
        f5();
        QCOMPARE(contagem(), antes);
        QVERIFY(mensagens.texts().join('|').contains("A comunicação com a balança foi perdida"));
    }

    // Whether a hook may go to an address: a single address holding another pallet of the day's
    // orders or allocated, a full collective one, one that does not mix products holding another
    // product, one that is not active. The address 9950 is made for each case; another hook
    // (pallet 99501, product 10002) stands there when the case says so.
    void validaEndereco_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("outroPallet");
        QTest::addColumn<QString>("mensagem");
        const QString prefixo = QStringLiteral("Operação não permitida! O Endereço \"C9A01 - TESTE\" é do tipo ");
        QTest::newRow("único livre") << "'U', 1, 0, NULL, 1" << false << QString();
        QTest::newRow("único ocupado") << "'U', 1, 0, NULL, 1" << true << prefixo + "Único e já existe um Pallet endereçado!";
        QTest::newRow("único alocado") << "'U', 1, 1, NULL, 1" << false << "Operação não permitida! Endereço já alocado!";
        QTest::newRow("coletivo cheio") << "'C', 1, 0, NULL, 1" << true
                                        << prefixo + "Coletivo com Capacidade para 1 Pallets, e já existem 1 Pallets endereçadas!";
        QTest::newRow("coletivo com lugar") << "'C', 2, 0, NULL, 1" << true << QString();
        QTest::newRow("sem misturar") << "'C', 5, 0, 0, 1" << true
                                      << "Já existem 1 Pallets do Produto 10002 - QUARTO DIANTEIRO BOVINO endereçadas neste endereço, e não é "
                                         "permitido misturar Produtos! Por favor, verifique!";
        QTest::newRow("misturando") << "'C', 5, 0, 1, 1" << true << QString();
        QTest::newRow("inativo") << "'U', 1, 0, NULL, 0" << false << "Operação não permitida! Endereço não localizado ou não disponível!";
    }
    void validaEndereco()
    {
        QFETCH(QString, endereco);
        QFETCH(bool, outroPallet);
        QFETCH(QString, mensagem);
        db.admin("INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, codigo_almoxarifado, id_camara, busca, "
                 "tipo_endereco, numero_posicoes, alocado, permite_misturar_produtos, ativo) VALUES (9950, 'TESTE', 20, 1, 'C9A01', "
                 + endereco + ")");
        if (outroPallet) {
            db.admin("INSERT INTO zelta_pcp.pallet (id_pallet, id_endereco_almoxarifado, data_alocacao, nome_terminal) "
                     "VALUES (99501, 9950, LOCALTIMESTAMP, 'CAPTURA01')");
            db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, id_pallet, sequencial_produto, id_item_tabela_pcp, nome_terminal) "
                     "VALUES (99501, 99501, 1002, 700202, 'CAPTURA01')");
            db.admin("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_pallet, sequencial_produto, origem, forma_pesagem, nome_terminal) "
                     "VALUES (99501, 99501, 99501, 1002, 'G', 'Q', 'CAPTURA01')");
        }
        const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::ValidaEndereco(99502, 1003, 9950);
        db.admin("DELETE FROM zelta_pcp.quarteio WHERE nome_terminal = 'CAPTURA01'");
        db.admin("DELETE FROM zelta_pcp.lote_entrada WHERE nome_terminal = 'CAPTURA01'");
        db.admin("DELETE FROM zelta_pcp.pallet WHERE nome_terminal = 'CAPTURA01'");
        db.admin("DELETE FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 9950");
        QCOMPARE(m ? m->texto : QString(), mensagem);
        if (m) {
            QCOMPARE(m->tamanho, 15);
            QVERIFY(m->somErro);
        }
    }

    // Each refusal of the confirmation shows its message and leaves nothing written and no number
    // drawn; the piece stays unrecorded and the hook's weight unchanged.
    void recusas_data()
    {
        QTest::addColumn<QString>("altera");
        QTest::addColumn<QString>("desfaz");
        QTest::addColumn<bool>("semGancheira");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tamanho");
        QTest::newRow("abaixo do mínimo do item")
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 1 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_pcp.item_tabela_pcp SET limite_minimo_peso = 25, limite_maximo_peso = 60 WHERE id_item_tabela_pcp = 700203"
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 0 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_pcp.item_tabela_pcp SET limite_minimo_peso = NULL, limite_maximo_peso = NULL WHERE id_item_tabela_pcp = 700203"
            << false << "Peso Inválido!!\rO peso deve estar entre 25.000 Kg e 60.000 Kg." << 24;
        QTest::newRow("acima do máximo do produto")
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 1 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_ven.produto SET limite_peso_maximo = 15 WHERE sequencial_produto = 1003"
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 0 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_ven.produto SET limite_peso_maximo = 60 WHERE sequencial_produto = 1003"
            << false << "Peso Inválido!!\rO peso deve estar entre 10.000 Kg e 15.000 Kg." << 24;
        QTest::newRow("sem máximo")
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 1 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_ven.produto SET limite_peso_minimo = NULL, limite_peso_maximo = NULL WHERE sequencial_produto = 1003"
            << "UPDATE zelta_pcp.parametro_lote SET valida_peso = 0 WHERE id_parametro_lote = 1; "
               "UPDATE zelta_ven.produto SET limite_peso_minimo = 10, limite_peso_maximo = 60 WHERE sequencial_produto = 1003"
            << false << "Peso Inválido!!\rO peso deve estar entre 0.000 Kg e 0.000 Kg." << 24;
        QTest::newRow("ordem parada")
            << "UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = LOCALTIMESTAMP WHERE id_tabela_pcp = 7002"
            << "UPDATE zelta_pcp.historico_horas_tabela_pcp SET data_fim = NULL WHERE id_tabela_pcp = 7002" << false
            << "Não é possível Realizar a Pesagem, pois a Ordem de Produção 7002, não esta Ativa!" << 12;
        QTest::newRow("endereço inativo") << "UPDATE zelta_mat.endereco_almoxarifado SET ativo = 0 WHERE id_endereco_almoxarifado = 101"
                                          << "UPDATE zelta_mat.endereco_almoxarifado SET ativo = 1 WHERE id_endereco_almoxarifado = 101" << false
                                          << "Endereço do Almoxarifado Inválido!!" << 12;
        QTest::newRow("sem gancheira") << QString() << QString() << true << "É Necessário Iniciar uma Nova Gancheira!" << 18;
    }
    void recusas()
    {
        QFETCH(QString, altera);
        QFETCH(QString, desfaz);
        QFETCH(bool, semGancheira);
        QFETCH(QString, mensagem);
        QFETCH(int, tamanho);
        abre();
        primeiraPeca();
        if (semGancheira)
            estacao->estado().id_pallet = 0;
        pesa(21.5);
        QVERIFY(estacao->btnConfirma->isEnabled());
        const QList<qint64> antes = contagem();
        if (!altera.isEmpty())
            db.admin(altera);
        MessageRecorder mensagens;
        f5();
        if (!desfaz.isEmpty())
            db.admin(desfaz);
        QCOMPARE(contagem(), antes);
        QVERIFY2(!mensagens.messages.isEmpty(), "no message");
        QCOMPARE(mensagens.messages.first().text.replace('\n', '\r'), mensagem);
        QCOMPARE(mensagens.messages.first().fontSize, tamanho);
        QCOMPARE(estacao->estado().pesoGancheiraOLD, 0.0);
        QVERIFY(!estacao->btnConfirma->isEnabled());
        QVERIFY(estacao->edtManualID->text().isEmpty());
    }
};

QTEST_MAIN(TestCaptura)
#include "tst_captura.moc"
