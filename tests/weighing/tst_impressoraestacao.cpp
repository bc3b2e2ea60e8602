// The stations' printer-port screen: its list (with the virtual printer when one is configured),
// and the port kept in the stations' printer-port file when the operator leaves it.
#include "EstacaoPesagem.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_PesagemGancheiraImpressora.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestImpressoraEstacao : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

    static QStringList itens(const QComboBox* lista)
    {
        QStringList saida;
        for (int i = 0; i < lista->count(); ++i)
            saida << lista->itemText(i);
        return saida;
    }

private slots:
    void initTestCase() { Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.filePath(QStringLiteral("PORTIMPRESSORA.INI"))); }

    void listaDePortas_data()
    {
        QTest::addColumn<QString>("virtual_");
        QTest::addColumn<QStringList>("esperados");
        const QStringList portas{"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3"};
        QTest::newRow("sem impressora virtual") << "" << portas;
        QTest::newRow("com impressora virtual") << "tcp://127.0.0.1:9100" << (QStringList(portas) << "tcp://127.0.0.1:9100");
    }
    void listaDePortas()
    {
        QFETCH(QString, virtual_);
        QFETCH(QStringList, esperados);
        Settings::instance().set(QStringLiteral("labels/virtual_printer"), virtual_);
        TF_PesagemGancheiraImpressora tela;
        QCOMPARE(itens(tela.cmbPortaImpressora), esperados);
        QCOMPARE(tela.cmbPortaImpressora->currentText(), QString());
        Settings::instance().set(QStringLiteral("labels/virtual_printer"), QString());
    }

    // The operator types a network printer and leaves with Esc: the port is kept, as typed, in the
    // screen's own section; the stations' section is left alone.
    void saidaGuardaAPorta()
    {
        EstacaoPesagem::GravaPortaImpressora(QStringLiteral("F_PesagemGancheiraDetalhe"), QStringLiteral("LPT1"));
        TF_PesagemGancheiraImpressora tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        tela.cmbPortaImpressora->setFocus();
        QTest::keyClicks(tela.cmbPortaImpressora->lineEdit(), QStringLiteral(" tcp://10.0.0.5:9100"));
        SaveScreen(&tela, QStringLiteral("impressora_estacao"));
        QTest::keyClick(tela.cmbPortaImpressora, Qt::Key_Escape);
        QTRY_VERIFY(!tela.isVisible());
        QCOMPARE(EstacaoPesagem::LePortaImpressora(TF_PesagemGancheiraImpressora::kSecao, {}), QStringLiteral("tcp://10.0.0.5:9100"));
        QCOMPARE(EstacaoPesagem::LePortaImpressora(QStringLiteral("F_PesagemGancheiraDetalhe"), {}), QStringLiteral("LPT1"));
    }
};

QTEST_MAIN(TestImpressoraEstacao)
#include "tst_impressoraestacao.moc"
