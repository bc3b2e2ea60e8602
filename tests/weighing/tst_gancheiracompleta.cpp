// A whole hook weighed at the demo plant's workstations as their operators weigh it: the scale
// simulator (an empty hook, then each piece hung on with its swing) on a pseudo-terminal or on
// 127.0.0.1, the carcass labels from the reader simulator or typed, the product typed, F1, F6 and F5;
// the station's labels go to the virtual printer started by the test, F9 prints the hook's label,
// and the last piece's label is printed again with Ctrl+F3 within its time limit only.
#include "DBGrid.h"
#include "DispositivosTeste.h"
#include "EstacaoTeste.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "U_PesagemGancheiraDetalhe.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// three free pointed-brisket sides of the demo's carcasses, for the demo's pointed-brisket product
const QStringList kEtiquetas{QStringLiteral("R000000100000112"), QStringLiteral("R000000100000812"), QStringLiteral("R000000100000712")};
// the hook and trolley with the product's packaging: what the station takes as the tare of the hook
constexpr double kGancheiraVazia = 16.55;
const QList<double> kPecas{12.5, 14.25, 11.75};

bool Estoque(const QByteArray& zpl) { return zpl.contains("SIF.GRF"); }
bool Pallet(const QByteArray& zpl) { return zpl.contains("LOGO.GRF"); }
QByteArray Peso(double kg) { return QByteArray::number(kg, 'f', 3).replace('.', ','); }

// A document the virtual printer kept: what it received and whether its first label has ink.
struct Documento {
    QByteArray zpl;
    bool desenhado = false;
};
}  // namespace

class TestGancheiraCompleta : public QObject {
    Q_OBJECT
    TestDatabase db;
    QSqlDatabase host;
    QTemporaryDir pasta;
    std::unique_ptr<Impressora> impressora;
    std::unique_ptr<SimuladorTeste> balanca;
    std::unique_ptr<SimuladorTeste> leitor;
    std::unique_ptr<TF_PesagemGancheira> lancador;
    std::unique_ptr<TF_PesagemGancheiraDetalhe> estacao;

    void tecla(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) { TeclaNa(*estacao, key, mod); }
    // A command to the scale simulator, as the demo's operator sends it.
    void naBalanca(const QByteArray& comando) { QCOMPARE(balanca->comando(comando), QStringLiteral("ok")); }
    // The next documents the printer keeps, once every label worker has ended.
    QList<Documento> documentos(int quantos)
    {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000); }();
        QList<Documento> docs;
        for (int i = 0; i < quantos; ++i) {
            const QString nome = impressora->proximoDocumento();
            if (nome.isEmpty())
                break;
            const QImage imagem(nome + QStringLiteral("-1.png"));
            docs << Documento{Arquivo(nome + QStringLiteral(".zpl")), !imagem.isNull() && Tinta(imagem, imagem.rect()) > 0.005};
        }
        return docs;
    }

private slots:
    void initTestCase()
    {
        qputenv("ClientName", "BALANCA02");
        Settings::instance().set(QStringLiteral("ports/folder"), pasta.path() + "/portas");
        Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.path() + "/PORTIMPRESSORA.INI");
        impressora = std::make_unique<Impressora>(pasta.path() + "/impressora");
        QVERIFY(impressora->porta() != 0);
        Settings::instance().set(QStringLiteral("labels/virtual_printer"), impressora->url());
        host = db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca"));
        LibraryLoad();
        LibraryDBSync(&host);
    }
    void cleanupTestCase()
    {
        LibraryExit();
        impressora.reset();
    }
    void cleanup()
    {
        estacao.reset();
        TF_PesagemGancheira::telas() = {};
        lancador.reset();
        balanca.reset();
        leitor.reset();
    }

    // BALANCA01 as `make demo` runs it: its serial scale and serial reader on pseudo-terminals;
    // BALANCA02: its TCP scale, labels typed. The second hook weighs the same labels again once the
    // first hook's rows are gone.
    void gancheiraDeTresPecas_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::newRow("BALANCA01, serial scale and reader") << "BALANCA01";
        QTest::newRow("BALANCA02, TCP scale, typed labels") << "BALANCA02";
    }

    void gancheiraDeTresPecas()
    {
        QFETCH(QString, terminal);
        const bool serial = terminal == QLatin1String("BALANCA01");
        qputenv("ClientName", terminal.toUtf8());
        const QString simulador = QStringLiteral(SIMULADOR_BALANCA);
        if (serial) {
            const QString porta = pasta.filePath(QStringLiteral("balanca-serial"));
            const QString portaLeitor = pasta.filePath(QStringLiteral("leitor"));
            balanca = std::make_unique<SimuladorTeste>(simulador, QStringList{"--pty", porta, "--acomodacao", "300"});
            leitor = std::make_unique<SimuladorTeste>(QStringLiteral(SIMULADOR_LEITOR), QStringList{"--pty", portaLeitor});
            QVERIFY(leitor->iniciado());
            db.admin("UPDATE zelta_pcp.parametro_balanca SET porta = $1, porta_leitor = $2 WHERE estacao = 'BALANCA01'", {porta, portaLeitor});
        } else {
            // on a port its record can keep (below 32768)
            QTcpServer livre;
            QVERIFY(OuvirPortaBaixa(livre));
            const quint16 porta = livre.serverPort();
            livre.close();
            balanca = std::make_unique<SimuladorTeste>(simulador, QStringList{"--tcp", QString::number(porta), "--acomodacao", "300"});
            db.admin("UPDATE zelta_pcp.parametro_balanca_item SET ip_porta = $1 WHERE id_parametro_balanca_item = 3201", {int(porta)});
        }
        QVERIFY(balanca->iniciado());
        AbreLancador(lancador);
        QCOMPARE(lancador->id_tabela_pcp, 7002);

        MessageRecorder mensagens;
        estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador.get());
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QTRY_COMPARE_WITH_TIMEOUT(estacao->lblEstadoBalanca->text(), QStringLiteral("Balança: Ligada"), 20000);
        const int porta = estacao->cmbPortaImpressora->findText(impressora->url());
        QVERIFY(porta >= 0);
        estacao->cmbPortaImpressora->setCurrentIndex(porta);

        tecla(Qt::Key_F1);
        QCOMPARE(estacao->btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        tecla(Qt::Key_F6);
        const qint64 pallet = qint64(estacao->estado().id_pallet);
        QVERIFY(pallet > 0);
        naBalanca("peso " + QByteArray::number(kGancheiraVazia));

        double gancheira = kGancheiraVazia;
        QStringList numeros;  // the pieces' label numbers
        for (int i = 0; i < kPecas.size(); ++i) {
            if (serial) {
                QCOMPARE(leitor->comando(kEtiquetas[i].toLatin1()), QStringLiteral("ok"));
                QTRY_COMPARE_WITH_TIMEOUT(estacao->edtManualID->text(), kEtiquetas[i], 20000);
                // the label's carcass data are shown once its checks have passed
                QTRY_VERIFY2(estacao->estacao->Q_DadosEtiqueta.has_value(), qPrintable(mensagens.texts().join('|')));
            } else {
                Digita(estacao->edtManualID, kEtiquetas[i]);
            }
            if (i == 0) {
                Digita(estacao->edtProduto, kProduto);
                QCOMPARE(estacao->txtProduto->text(), QStringLiteral("PONTA DE AGULHA BOVINA"));
                QCOMPARE(estacao->edtTara->Value(), kGancheiraVazia);
            }
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
            naBalanca("soma " + QByteArray::number(kPecas[i]));
            gancheira += kPecas[i];
            // armed once the swing has settled on the hook with the new piece
            QTRY_VERIFY_WITH_TIMEOUT(estacao->btnConfirma->isEnabled() && estacao->txtPesoLiquido->text() == QString::number(kPecas[i], 'f', 3),
                                     20000);
            QCOMPARE(estacao->txtPesoBruto->text(), QString::number(gancheira, 'f', 3));
            tecla(Qt::Key_F5);
            QCOMPARE(estacao->lblContador->text(), QString::number(i + 1));
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));

            // what the printer got for the piece: its stock label with its weight and label number, and
            // with the first piece only the hook's pallet label; each one drawn
            const QString numero = db.adminValue("SELECT le.numero_caixa FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada le "
                                                 "ON le.id_lote_entrada = q.id_lote_entrada WHERE q.id_pallet = $1 ORDER BY q.id_quarteio DESC LIMIT 1",
                                                 {pallet})
                                       .toString();
            QVERIFY(!numero.isEmpty() && !numeros.contains(numero));
            numeros << numero;
            const int esperados = i == 0 ? 2 : 1;
            const QList<Documento> docs = documentos(esperados);
            QCOMPARE(docs.size(), esperados);
            int pallets = 0;
            for (const Documento& d : docs) {
                QVERIFY2(d.desenhado, d.zpl.constData());
                if (Pallet(d.zpl)) {
                    ++pallets;
                    QVERIFY2(d.zpl.contains("P" + QByteArray::number(pallet)), d.zpl.constData());
                } else {
                    QVERIFY2(Estoque(d.zpl) && d.zpl.contains(numero.toLatin1()) && d.zpl.contains(Peso(kPecas[i])), d.zpl.constData());
                }
            }
            QCOMPARE(pallets, esperados - 1);
            QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));
        }
        QCOMPARE(estacao->estado().pesoGancheiraOLD, gancheira);
        // the hooks grid keeps the hook chosen before (the day's newest when the station opened);
        // the operator chooses the new hook: its three labels, newest first
        estacao->grdPallet->setCurrentIndex(estacao->grdPallet->dbModel()->index(0, 0));
        QCOMPARE(estacao->estacao->Q_Pallet->valueOf(QStringLiteral("ID_PALLET")).toLongLong(), pallet);
        QCOMPARE(estacao->grdPesagemGancheira->dbModel()->rowCount(), 3);
        QCOMPARE(estacao->estacao->Q_PesagemGancheira->valueOf(QStringLiteral("ETIQUETA")).toString(), numeros.last());
        if (serial)
            SaveScreen(estacao.get(), QStringLiteral("gancheira_tres_pecas"));

        // the hook's rows: one pallet, three weighings with the hook's tare
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.pallet WHERE id_pallet = $1", {pallet}).toInt(), 1);
        const QString pesos = db.adminValue("SELECT string_agg(q.peso || ' ' || q.tara, ' ' ORDER BY q.id_quarteio) FROM zelta_pcp.quarteio q "
                                            "WHERE q.id_pallet = $1",
                                            {pallet})
                                  .toString();
        QString esperado;
        for (double peca : kPecas)
            esperado += QStringLiteral("%1 %2 ").arg(peca, 0, 'f', 3).arg(kGancheiraVazia, 0, 'f', 3);
        QCOMPARE(pesos, esperado.trimmed());

        // F9: the pallet-label dialog offers the hook just weighed; OK (F5) prints its label
        const bool dialogo = ComDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(*estacao, Qt::Key_F9, [&](TF_PesagemGancheiraDetalheEtiquetaPallet& d) {
            QCOMPARE(d.edtEtiqueta->text(), QString::number(pallet));
            QCOMPARE(d.lblQuantidade->text(), QStringLiteral("3"));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F5);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dialogo);
        const QList<Documento> etiquetaPallet = documentos(1);
        QCOMPARE(etiquetaPallet.size(), 1);
        QVERIFY2(Pallet(etiquetaPallet[0].zpl) && etiquetaPallet[0].zpl.contains("P" + QByteArray::number(pallet)), etiquetaPallet[0].zpl.constData());
        QVERIFY(etiquetaPallet[0].desenhado);

        // Ctrl+F3: the last label again within the limit, refused past it
        const int limite = db.adminValue("SELECT limite_tempo_estorno_etiqueta FROM zelta_pcp.parametros WHERE codigo_empresa = 1").toInt();
        QVERIFY(limite > 5);
        const auto etiquetaFeitaHa = [&](int segundos) {
            db.admin("UPDATE zelta_pcp.lote_entrada SET data_etiqueta = LOCALTIMESTAMP - make_interval(secs => $1) WHERE numero_caixa = $2",
                     {segundos, numeros.constLast()});
        };
        etiquetaFeitaHa(limite - 5);
        tecla(Qt::Key_F3, Qt::ControlModifier);
        const QList<Documento> denovo = documentos(1);
        QCOMPARE(denovo.size(), 1);
        QVERIFY(denovo[0].desenhado);
        QVERIFY2(Estoque(denovo[0].zpl) && denovo[0].zpl.contains(numeros.constLast().toLatin1()), denovo[0].zpl.constData());
        QVERIFY2(denovo[0].zpl.contains(Peso(kPecas.constLast())), denovo[0].zpl.constData());
        QVERIFY2(mensagens.messages.isEmpty(), qPrintable(mensagens.texts().join('|')));

        etiquetaFeitaHa(limite + 5);
        tecla(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(mensagens.messages.size(), 1);
        const QString aviso = mensagens.texts().constFirst();
        QCOMPARE(mensagens.messages.constFirst().title, QStringLiteral("Atenção"));
        QCOMPARE(mensagens.messages.constFirst().kind, Message::Kind::Warning);
        QVERIFY2(aviso.startsWith(QStringLiteral("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("A mesma ultrapassou o limite de %1 segundos parametrizados.").arg(limite)), qPrintable(aviso));
        QCOMPARE(GeradoresEtiquetaAtivos(), 0);

        // the labels are free again for the next workstation's hook
        for (const char* tabela : {"zelta_pcp.quarteio", "zelta_pcp.lote_entrada", "zelta_pcp.pallet"})
            db.admin(QStringLiteral("DELETE FROM %1 WHERE id_pallet = $1").arg(QLatin1String(tabela)), {pallet});
    }
};

QTEST_MAIN(TestGancheiraCompleta)
#include "tst_gancheiracompleta.moc"
