// The demo plant's labels as they reach the virtual printer over TCP: the graphics packages sent
// the way the graphics upload sends them, then the hook label printed by the label generator. The
// ZPL received must be the golden document byte for byte, and its picture must match the golden
// picture, logo included.
#include "DataAccess.h"
#include "GeradorTeste.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "RenderizadorZpl.h"
#include "TestSupport.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kGolden = QStringLiteral(PESAGEM_GOLDEN_DIR);
}

class TestImpressaoDemo : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;
    MessageRecorder mensagens;

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
    }
    void cleanupTestCase()
    {
        EncerraGeradoresEtiqueta();
        conn.reset();
    }

    void etiquetaGancheiraComLogo()
    {
        QTemporaryDir pasta;
        Impressora impressora(pasta.path());

        Query arquivos(kDataBase);
        arquivos.setSql(QStringLiteral("SELECT nome_arquivo, arquivo FROM zelta_pcp.arquivos_grf ORDER BY id_arquivos_grf"));
        arquivos.open();
        int enviados = 0;
        for (; !arquivos.eof(); arquivos.next(), ++enviados) {
            EnviaArquivoGrf(impressora.url(), arquivos.fieldByName(QStringLiteral("arquivo")).asString());
            const QString base = impressora.proximoDocumento();
            QVERIFY2(Arquivo(base + QStringLiteral(".log")).contains("guardado"),
                     qPrintable(arquivos.fieldByName(QStringLiteral("nome_arquivo")).asString()));
        }
        QVERIFY(enviados >= 2);

        // the demo plant's dates follow the day it was loaded; the golden label has fixed ones
        db.admin("UPDATE zelta_pcp.pallet SET data_abertura = '2026-03-07 06:10' WHERE id_pallet = 1");
        db.admin("UPDATE zelta_pcp.lote_entrada SET data_validade = '2026-03-22' WHERE id_pallet = 1");
        TEtiqueta e = PedidoTeste(impressora.url(), 32, QStringLiteral("ISENTO"));
        e.idLoteEntrada = 1;
        e.idPallet = 1;
        GeraEAguarda(e);
        QCOMPARE(mensagens.messages.size(), 0);
        const QString base = impressora.proximoDocumento();
        QVERIFY(!base.isEmpty());

        const QByteArray recebido = Arquivo(base + QStringLiteral(".zpl"));
        const QString goldenZpl = QDir(kGolden).filePath(QStringLiteral("demo-gancheira.zpl"));
        if (qEnvironmentVariableIsSet("PESAGEM_ATUALIZA_GOLDEN")) {
            QFile::remove(goldenZpl);
            QFile::copy(base + QStringLiteral(".zpl"), goldenZpl);
            QFile::remove(QDir(kGolden).filePath(QStringLiteral("demo-gancheira.png")));
            QFile::copy(base + QStringLiteral("-1.png"), QDir(kGolden).filePath(QStringLiteral("demo-gancheira.png")));
        }
        QCOMPARE(recebido, Arquivo(goldenZpl));

        const QImage imagem(base + QStringLiteral("-1.png"));
        const QImage golden(QDir(kGolden).filePath(QStringLiteral("demo-gancheira.png")));
        QCOMPARE(imagem.size(), golden.size());
        const double diferenca = zpl::DiferencaPercentual(golden, imagem);
        qInfo("diferença do golden: %.3f%%", diferenca);
        QVERIFY(diferenca < 0.5);
        QVERIFY2(Tinta(imagem, QRect(20, 20, 100, 40)) > 0.05, "o logotipo não foi desenhado");
        QDir().mkpath(QStringLiteral(PESAGEM_SCREENS_DIR));
        imagem.save(QDir(QStringLiteral(PESAGEM_SCREENS_DIR)).filePath(QStringLiteral("etiqueta_gancheira_demo.png")));
    }
};

QTEST_MAIN(TestImpressaoDemo)
#include "tst_impressaodemo.moc"
