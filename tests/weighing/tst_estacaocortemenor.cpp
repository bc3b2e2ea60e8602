// The smaller-cut station end to end on the demo plant's deboning line ("LINHA 2 - DESOSSA"): the
// launcher's "&Pesagem" on that line, the order and products of the line typed at the station, the
// TCP scale played by the test, F5; then the rows the recordings leave (weighings of origin 'C',
// their lots on the order, pallets waiting to be assembled, the movement day and the shelf life) and
// the labels the virtual printer received.
#include "EstacaoTeste.h"
#include "Errors.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "MessageService.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "DBGrid.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kTerminal = QStringLiteral("CORTEMENOR01");
// the demo's packaging of the deboning cuts (0.020 a piece, 0.300 a box): the tare the station takes
constexpr double kCaixa = 0.32;

QByteArray Peso(double kg) { return QByteArray::number(kg, 'f', 3).replace('.', ','); }
bool Estoque(const QByteArray& zpl) { return zpl.contains("SIF.GRF"); }
bool Pallet(const QByteArray& zpl) { return zpl.contains("LOGO.GRF"); }
QByteArray Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1(); }
}  // namespace

class TestEstacaoCorteMenor : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestEstacaoCorteMenor() : EstacaoTeste(kTerminal) {}

private:
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;
    std::unique_ptr<Impressora> impressora;

    // The station opened on line 2 (the printer-port screen it shows at once is confirmed), its scale
    // connected, the weighing open.
    void abreCorteMenor(bool pesando = true)
    {
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        QCOMPARE(MostraEstacao(*tela), 1);
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        if (pesando) {
            teclaNa(Qt::Key_F1);
            QCOMPARE(tela->btnAbrirPesagem->text(), QString("F1-E&ncerrar Pesagem"));
        }
    }
    void teclaNa(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) { TeclaNa(*tela, key, mod); }
    void pesaNa(double bruto, bool estavel = true) { PesaNa(*tela, *balanca, bruto, estavel); }
    bool armada() const { return tela->btnConfirma->isEnabled(); }
    // The station's labels go to the virtual printer: its port kept for this screen, as the operator
    // left it the last time.
    void imprimeNaImpressoraVirtual()
    {
        QSettings ini(pasta.path() + "/PORTIMPRESSORA.INI", QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor/PORTIMPRESSORA"), impressora->url());
    }
    // The next documents the printer keeps, once every label worker has ended.
    QList<QByteArray> documentos(int quantos)
    {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000); }();
        return impressora->proximosDocumentos(quantos);
    }
    // One row of a statement as column → value.
    QVariantMap linha(const QString& sql, const QVariantList& binds)
    {
        const QString json = db.adminValue(QStringLiteral("SELECT row_to_json(x)::text FROM (%1) x").arg(sql), binds).toString();
        return QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
    }
    // The newest weighing of the workstation with its lot.
    QVariantMap ultimaPesagem()
    {
        return linha("SELECT q.id_quarteio, q.origem, q.peso::float8 AS peso, q.tara::float8 AS tara, q.id_tabela_pcp, q.id_linha_producao, "
                     "  q.id_pallet, CAST(q.data_movimentacao AS date)::text AS dia, to_char(q.data_movimentacao, 'HH24:MI:SS') AS hora, "
                     "  le.id_lote_entrada, le.numero_caixa, le.peso::float8 AS peso_lote, le.quantidade, le.id_tabela_pcp AS ordem_lote, "
                     "  le.id_item_tabela_pcp, le.data_producao::text AS producao, le.data_validade::text AS validade, le.id_pallet AS pallet_lote "
                     "FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada "
                     "WHERE q.nome_terminal = $1 ORDER BY q.id_quarteio DESC LIMIT 1",
                     {terminal});
    }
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
        impressora = std::make_unique<Impressora>(pasta.path() + "/impressora");
        QVERIFY(impressora->porta() != 0);
        Settings::instance().set(QStringLiteral("labels/virtual_printer"), impressora->url());
        preparaPosto();
        AbreLancadorDoOperador(db, host, lancador);
        LancadorNaDesossa(*lancador);
        cleanup();
    }
    void cleanupTestCase()
    {
        tela.reset();
        encerra();
        impressora.reset();
    }
    void cleanup()
    {
        tela.reset();
        fecha();
        lancador->id_tabela_pcp = 7101;
        lancador->ativa = true;
        lancador->setDataMovimento(QDate::currentDate());
        // the next test prints to a file of its own, the port the operator confirmed last time
        QFile::remove(pasta.path() + "/PORTIMPRESSORA.INI");
        QSettings ini(pasta.path() + "/PORTIMPRESSORA.INI", QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor/PORTIMPRESSORA"), pasta.path() + "/etiquetas.prn");
    }

    // Two pieces weighed on a movement day two days back. With "Gancheira" on, the rib (10 days of
    // shelf life) on one pallet, the second piece weighed over the first; with it off, the trimmings
    // (valid on the day) one pallet each, the product kept for the next piece, F6 and the pallet
    // button disabled. Each piece: a weighing of origin 'C' (the order only on its lot) on the
    // movement day at the workstation's time, its lot, its pallet waiting ('E', no chamber, taken apart
    // by itself), and its stock label with its label number, weight and dates. F9 then prints the
    // label of the pallet chosen in the grid, in both modes; F7 does nothing.
    void pesagens_data()
    {
        QTest::addColumn<bool>("gancheira");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("dias");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<double>("peca1");
        QTest::addColumn<double>("peca2");
        QTest::newRow("gancheira: costela, 10 dias") << true << "20012" << "COSTELA BOVINA RESFRIADA" << 10 << qint64(710105) << 5.0 << 4.25;
        QTest::newRow("peças soltas: retalho, válido no dia") << false << "20013" << "RETALHO BOVINO INDUSTRIAL" << 0 << qint64(710106) << 6.5
                                                              << 5.75;
    }
    void pesagens()
    {
        QFETCH(bool, gancheira);
        QFETCH(QString, produto);
        QFETCH(QString, descricao);
        QFETCH(int, dias);
        QFETCH(qint64, item);
        QFETCH(double, peca1);
        QFETCH(double, peca2);
        const QDate dia = QDate::currentDate().addDays(-2);
        lancador->setDataMovimento(dia);
        imprimeNaImpressoraVirtual();
        MessageRecorder mensagens;
        abreCorteMenor();
        QCOMPARE(tela->cmbPortaImpressora->currentText(), impressora->url());
        if (!gancheira) {
            tela->chkGancheira->click();
            QVERIFY(!tela->btnGancheira->isEnabled());
            QVERIFY(!tela->btnEtiquetaPallet->isEnabled());
        }
        Digita(tela->edtProduto, produto);
        QCOMPARE(tela->txtProduto->text(), descricao);
        QCOMPARE(tela->edtTara->Value(), kCaixa);
        // the scale string shown, and the message bar telling the station waits for the piece
        const auto pesa = [this](double bruto, bool estavel = true) {
            pesaNa(bruto, estavel);
            QCOMPARE(tela->lblMensagem->text(), QString("Aguardando Pesagem"));
        };

        const QList<double> pecas{peca1, peca2};
        QList<QVariantMap> pesagens;
        for (int i = 0; i < pecas.size(); ++i) {
            double bruto = kCaixa + pecas[i];
            if (i == 1 && gancheira) {
                pesa(kCaixa + peca1);  // the scale still shows the first piece: ready for the next
                bruto += peca1;
            } else if (i == 1) {
                QCOMPARE(tela->edtProduto->text(), produto);
                pesa(0);  // the piece taken off; the next one on the empty scale
            }
            pesa(bruto + 0.4, false);  // still swinging
            QVERIFY(!armada());
            pesa(bruto);
            QVERIFY(armada());
            const QTime antes = QTime::currentTime();
            teclaNa(Qt::Key_F5);
            const QTime depois = QTime::currentTime();
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
            QVERIFY(!armada());

            const QVariantMap p = ultimaPesagem();
            QVERIFY(!p.isEmpty());
            QVERIFY(pesagens.isEmpty() || p.value("id_quarteio") != pesagens.last().value("id_quarteio"));
            pesagens << p;
            QCOMPARE(p.value("origem").toString(), QStringLiteral("C"));
            QCOMPARE(p.value("peso").toDouble(), pecas[i]);
            QCOMPARE(p.value("tara").toDouble(), kCaixa);
            QVERIFY(p.value("id_tabela_pcp").isNull());
            QCOMPARE(p.value("id_linha_producao").toInt(), 2);
            // the movement day with the workstation's time of the confirmation
            QCOMPARE(p.value("dia").toString(), dia.toString(Qt::ISODate));
            const QTime hora = QTime::fromString(p.value("hora").toString(), QStringLiteral("HH:mm:ss"));
            QVERIFY2(hora >= antes.addSecs(-1) && hora <= depois.addSecs(1), qPrintable(p.value("hora").toString()));
            QCOMPARE(p.value("peso_lote").toDouble(), pecas[i]);
            QCOMPARE(p.value("quantidade").toInt(), 1);
            QCOMPARE(p.value("ordem_lote").toLongLong(), qint64(7101));
            QCOMPARE(p.value("id_item_tabela_pcp").toLongLong(), item);
            QCOMPARE(p.value("producao").toString(), dia.toString(Qt::ISODate));
            QCOMPARE(p.value("validade").toString(), dia.addDays(dias).toString(Qt::ISODate));
            QCOMPARE(p.value("pallet_lote"), p.value("id_pallet"));

            // its stock label, and no pallet label with it
            const QByteArray numero = p.value("numero_caixa").toString().toLatin1();
            QVERIFY(!numero.isEmpty());
            const QList<QByteArray> docs = documentos(1);
            QCOMPARE(docs.size(), 1);
            const QByteArray& zpl = docs[0];
            QVERIFY2(Estoque(zpl) && !Pallet(zpl), zpl.constData());
            QVERIFY2(zpl.contains("^FD" + numero + "^FS"), zpl.constData());
            QVERIFY2(zpl.contains("^FD" + Peso(pecas[i]) + " KG^FS"), zpl.constData());
            QVERIFY2(zpl.contains("PRODUCAO " + Dia(dia)), zpl.constData());
            QVERIFY2(zpl.contains("VALIDADE " + Dia(dia.addDays(dias)) + " (" + QByteArray::number(dias) + " DIAS)"), zpl.constData());
        }
        QVERIFY(pesagens[0].value("numero_caixa") != pesagens[1].value("numero_caixa"));
        const qint64 pallet1 = pesagens[0].value("id_pallet").toLongLong();
        const qint64 pallet2 = pesagens[1].value("id_pallet").toLongLong();
        QCOMPARE(pallet1 == pallet2, gancheira);
        if (gancheira)
            QCOMPARE(tela->estado().pesoGancheiraOLD, kCaixa + peca1 + peca2);
        // each pallet row written once, by its first piece: waiting at the exit, no chamber
        for (qint64 pallet : {pallet1, pallet2}) {
            const QVariantMap r = linha("SELECT count(*) OVER () AS linhas, situacao, id_camara, desmontar_automatico, tipo, destino, "
                                        "  nome_terminal, id_endereco_almoxarifado FROM zelta_pcp.pallet WHERE id_pallet = $1",
                                        {pallet});
            QCOMPARE(r.value("linhas").toInt(), 1);
            QCOMPARE(r.value("situacao").toString(), QStringLiteral("E"));
            QVERIFY(r.value("id_camara").isNull());
            QCOMPARE(r.value("desmontar_automatico").toInt(), 1);
            QCOMPARE(r.value("tipo").toString(), QStringLiteral("M"));
            QCOMPARE(r.value("destino").toString(), QStringLiteral("PRD"));
            QCOMPARE(r.value("nome_terminal").toString(), terminal);
        }
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal}).toInt(), 2);

        // F6 and F7 with "Gancheira" off start no pallet; F7 does nothing in either mode
        const qint64 palletAtual = qint64(tela->estado().id_pallet);
        const QVariant sorteados = db.adminValue(QStringLiteral("SELECT last_value FROM zelta_pcp.sq_pallet"));
        QWidget* foco = QApplication::focusWidget();
        teclaNa(Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), foco);
        if (!gancheira)
            teclaNa(Qt::Key_F6);
        QCOMPARE(qint64(tela->estado().id_pallet), palletAtual);
        QCOMPARE(db.adminValue(QStringLiteral("SELECT last_value FROM zelta_pcp.sq_pallet")), sorteados);
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));

        // F9 (also with its button disabled): the pallet chosen in the grid (newest first), its label
        const int linhaEscolhida = gancheira ? 0 : 1;
        tela->grdPallet->setCurrentIndex(tela->grdPallet->dbModel()->index(linhaEscolhida, 0));
        QCOMPARE(tela->estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")).toLongLong(), pallet1);
        const int pecasNoPallet = gancheira ? 2 : 1;
        const bool dialogo = ComDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(*tela, Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            QCOMPARE(d.edtEtiqueta->text(), QString::number(pallet1));
            QCOMPARE(d.lblQuantidade->text(), QString::number(pecasNoPallet));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F5);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dialogo);
        const QList<QByteArray> etiquetaPallet = documentos(1);
        QCOMPARE(etiquetaPallet.size(), 1);
        const QByteArray& zpl = etiquetaPallet[0];
        QVERIFY2(Pallet(zpl) && zpl.contains("^FDP" + QByteArray::number(pallet1) + "^FS"), zpl.constData());
        QVERIFY2(zpl.contains("^FD" + QByteArray::number(pecasNoPallet) + "^FS"), zpl.constData());
        QVERIFY2(zpl.contains("^FD" + Peso(gancheira ? peca1 + peca2 : peca1) + "^FS"), zpl.constData());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        SaveScreen(tela.get(), gancheira ? QStringLiteral("corte_menor") : QStringLiteral("corte_menor_soltas"));
    }

    // "Ctrl+F3-&Última Etiqueta" prints again the user's highest label number of the order, whatever
    // its day and line; not another user's, another order's or a reversed one. The key moves the
    // focus to the product box first.
    void ultimaEtiqueta()
    {
        imprimeNaImpressoraVirtual();
        MessageRecorder mensagens;
        abreCorteMenor();
        Digita(tela->edtProduto, QStringLiteral("20012"));
        pesaNa(kCaixa + 5.0);
        teclaNa(Qt::Key_F5);
        QCOMPARE(documentos(1).size(), 1);
        const QVariantMap hoje = ultimaPesagem();
        QVERIFY(!hoje.isEmpty());
        // copies of today's piece, with a higher label number each, weighed elsewhere and on other days
        const auto copia = [&](qint64 id, const QString& numero, const QString& usuario, int ordem, bool estornada) {
            db.admin("INSERT INTO zelta_pcp.lote_entrada SELECT (jsonb_populate_record(NULL::zelta_pcp.lote_entrada, to_jsonb(l) || "
                     "  jsonb_build_object('id_lote_entrada', $2::bigint, 'numero_caixa', $3::text, 'usuario_criacao', $4::text, "
                     "  'id_tabela_pcp', $5::int, 'id_linha_producao', 1, 'data_producao', current_date - 5))).* "
                     "FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = $1",
                     {hoje.value("id_lote_entrada"), id, numero, usuario, ordem});
            db.admin("INSERT INTO zelta_pcp.quarteio SELECT (jsonb_populate_record(NULL::zelta_pcp.quarteio, to_jsonb(q) || "
                     "  jsonb_build_object('id_quarteio', $2::bigint, 'id_lote_entrada', $2::bigint, 'id_linha_producao', 1, "
                     "  'data_movimentacao', localtimestamp(0) - interval '5 days', 'data_estorno', "
                     "  CASE WHEN $3 THEN localtimestamp(0) END))).* "
                     "FROM zelta_pcp.quarteio q WHERE q.id_quarteio = $1",
                     {hoje.value("id_quarteio"), id, estornada});
        };
        copia(990001, QStringLiteral("90000001001"), QStringLiteral("OPERADOR"), 7101, false);
        copia(990002, QStringLiteral("95000001001"), QStringLiteral("SUPERVISOR"), 7101, false);
        copia(990003, QStringLiteral("96000001001"), QStringLiteral("OPERADOR"), 7102, false);
        copia(990004, QStringLiteral("97000001001"), QStringLiteral("OPERADOR"), 7101, true);
        tela->chkGancheira->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tela->chkGancheira));
        teclaNa(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tela->edtProduto));
        const QList<QByteArray> docs = documentos(1);
        QCOMPARE(docs.size(), 1);
        QVERIFY2(Estoque(docs[0]) && docs[0].contains("^FD90000001001^FS"), docs[0].constData());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // The printer-port screen is shown at once when the station opens for a launcher with its order
    // running ("ativa"), with the last-label, second-copy and printer buttons; otherwise none of them.
    void impressoraAoAbrir_data()
    {
        QTest::addColumn<bool>("ativa");
        QTest::newRow("ativa") << true;
        QTest::newRow("não ativa") << false;
    }
    void impressoraAoAbrir()
    {
        QFETCH(bool, ativa);
        lancador->ativa = ativa;
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        QCOMPARE(MostraEstacao(*tela), ativa ? 1 : 0);
        for (QToolButton* b : {tela->btnImpressora, tela->btnUltimaEtiqueta, tela->btnSegundaVia})
            QCOMPARE(b->isVisible(), ativa);
    }

    // The printer port kept for this screen: a blank one stays blank (the operator confirms one at
    // opening); one that cannot be kept at closing is told, and the station closes all the same.
    void portaDaImpressora()
    {
        MessageRecorder mensagens;
        {
            QSettings ini(pasta.path() + "/PORTIMPRESSORA.INI", QSettings::IniFormat);
            ini.setValue(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor/PORTIMPRESSORA"), QString());
        }
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        QCOMPARE(MostraEstacao(*tela), 1);
        QCOMPARE(tela->cmbPortaImpressora->currentText(), QString());
        // the file's folder is a file: nothing can be written there
        QFile bloqueio(pasta.path() + "/bloqueio");
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        Settings::instance().set(QStringLiteral("station/printer_port_file"), bloqueio.fileName() + "/PORTIMPRESSORA.INI");
        tela->cmbPortaImpressora->setCurrentText(QStringLiteral("LPT1"));
        QStringList erros;
        SetUncaughtErrorHandler([&erros](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
        tela->close();
        SetUncaughtErrorHandler({});
        Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.path() + "/PORTIMPRESSORA.INI");
        QVERIFY(!tela->isVisible());
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].startsWith("Não foi possível gravar a porta da impressora (LPT1)"), qPrintable(erros[0]));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // A serial scale is opened on the workstation's port as it is: no other port is searched, even
    // with the search asked for and nothing answering on that port yet.
    void balancaSerialSemBusca()
    {
        PtyTeste pty;
        QVERIFY(pty.valido());
        // no COM port of the workstation leads to a device
        const QString mapa = pasta.path() + "/mapa.ini";
        {
            QSettings ini(mapa, QSettings::IniFormat);
            for (int n = 1; n <= 20; ++n)
                ini.setValue(QStringLiteral("portas/COM%1").arg(n), QStringLiteral("/nonexistent/tty-ausente"));
        }
        Settings::instance().set(QStringLiteral("ports/map_file"), mapa);
        db.admin("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, porta = $1 WHERE id_parametro_balanca = 9911", {pty.caminho()});
        db.admin("UPDATE zelta_pcp.parametro_balanca_item SET comunicacao = 'S', porta = $1, detectar_porta_serial = 1 "
                 "WHERE id_parametro_balanca_item = 9912",
                 {pty.caminho()});
        MessageRecorder mensagens;
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        QCOMPARE(MostraEstacao(*tela), 1);
        const QString porta = db.adminValue("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 9912").toString();
        db.admin("UPDATE zelta_pcp.parametro_balanca SET terminal_sem_porta_serial = 1, porta = NULL WHERE id_parametro_balanca = 9911");
        db.admin("UPDATE zelta_pcp.parametro_balanca_item SET comunicacao = 'I', porta = NULL, detectar_porta_serial = NULL "
                 "WHERE id_parametro_balanca_item = 9912");
        Settings::instance().set(QStringLiteral("ports/map_file"), QString());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        QCOMPARE(porta, pty.caminho());
        // the configured port is the station's scale
        teclaNa(Qt::Key_F1);
        Digita(tela->edtProduto, QStringLiteral("20012"));
        pty.escrever(QuadroBalanca(kCaixa + 5.0));
        QTRY_COMPARE(tela->txtPesoBruto->text(), QString::number(kCaixa + 5.0, 'f', 3));
        QVERIFY(armada());
    }

    // A code read goes to no box (it only moves the focus and empties the message bar), and typing in
    // the product box stops the weighing at once: the lit lamp goes out; leaving the box with the
    // accepted product resumes it, and the next string says the station waits again.
    void entradasQueNaoPesam()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        Digita(tela->edtProduto, QStringLiteral("20012"));
        const double tara = tela->edtTara->Value();
        pesaNa(tara + 5.0);
        QVERIFY(armada());
        emit tela->estacao->codigoLido(QStringLiteral("R000000100000112"));
        QCOMPARE(tela->edtProduto->text(), QString("20012"));
        QCOMPARE(tela->edtOrdemProducao->text(), QString("7101"));
        QVERIFY(tela->lblMensagem->text().isEmpty());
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
        QCOMPARE(tela->lblMensagem->text(), QString("Aguardando Pesagem"));
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
    }

    // A product that is not an item of the order, and one without gross weight: told, the code kept
    // in the box, and the weighing stopped (a piece on the scale does not arm).
    void produtoRecusado_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("20011, item de outra ordem") << "20011" << "Produto não Encontrado!";
        QTest::newRow("20014, sem peso bruto") << "20014"
                                               << "Produto sem Peso Bruto Informado no cadastro!\nAcesse o cadastro de Produtos e informe o Peso Bruto";
    }
    void produtoRecusado()
    {
        QFETCH(QString, produto);
        QFETCH(QString, mensagem);
        MessageRecorder mensagens;
        abreCorteMenor();
        Digita(tela->edtProduto, produto);
        QCOMPARE(mensagens.texts(), QStringList{mensagem});
        QCOMPARE(tela->edtProduto->text(), produto);
        QVERIFY(!tela->estado().Pesando);
        pesaNa(kCaixa + 12.0);
        QVERIFY(!armada());
        QVERIFY(gravadas().isEmpty());
    }

    // The order box: an order of another line is told and adopted (the confirmation then refuses it);
    // an order that is not running is told and not adopted; the box left unchanged does nothing.
    void ordemNaCaixa()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        Digita(tela->edtOrdemProducao, QStringLiteral("7101"));
        QVERIFY(mensagens.messages.isEmpty());
        Digita(tela->edtOrdemProducao, QStringLiteral("7103"));
        QCOMPARE(mensagens.texts(),
                 QStringList{"ATENÇÃO! A Ordem de Produção 7103 não está ativa no controle de produção. Por favor verifique."});
        QCOMPARE(lancador->id_tabela_pcp, 7101);
        mensagens.clear();
        Digita(tela->edtOrdemProducao, QStringLiteral("7002"));
        QCOMPARE(mensagens.texts(), QStringList{"ATENÇÃO! Ordem de Produção não localizada para a linha de produção 2. Por favor verifique."});
        QCOMPARE(lancador->id_tabela_pcp, 7002);
    }

    // Piece control on order 7102 (tenderloin, 6 pieces left): a piece is taken while pieces remain;
    // with none left the piece is refused with the traceability message and nothing is written.
    void rastreabilidade()
    {
        MessageRecorder mensagens;
        abreCorteMenor();
        Digita(tela->edtOrdemProducao, QStringLiteral("7102"));
        Digita(tela->edtProduto, QStringLiteral("20011"));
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
        Digita(tela->edtProduto, QStringLiteral("20011"));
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
