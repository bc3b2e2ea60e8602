// The labels that docs/labels-to-try.md offers, read over the demo plant's own rows: line 1, its
// active order 7002 (family 1) and the parameters of company 1, through both label checks (leaving
// the label box, and the reading at confirmation), as the list promises.
#include "DataAccess.h"
#include "LeituraEtiquetaCarcaca.h"
#include "TestSupport.h"

#include <QScopeGuard>
#include <QtTest>

using namespace EtiquetaCarcaca;

namespace {
// Serves three times: as the bound order of the parameter query, as idTabelaPcp of the first
// check, and as text inside the expected refusals.
constexpr qint64 kOrdem = 7002;  // line 1's active order (priority 1)
}

// Each row takes one label through ValidaEtiquetaCarcaca and then LerEtiqueta, on the same station
// state, and compares the text each of them gives. The inputs come from the database, so a change
// to the demo rows can break a row here without any change to the checks.
class TestEtiquetasDemo : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after db and so destroyed before it. The Query objects in the test are not handed a
    // connection, so this one is attached before the first row and kept until the last.
    std::unique_ptr<Connection> conn;

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    // Drops the connection once the last row is done, while the database object still exists.
    void cleanupTestCase() { conn.reset(); }

    // The seven digits before the side are the carcass: R000000100000112 is carcass 1000001, side
    // 1, type 2. Several rows reuse a carcass with another side or another parameter to show what
    // decides the result.
    void etiquetas_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<qint64>("codigoProduto");
        QTest::addColumn<QString>("ajuste");        // a parameter of company 1 changed for the row
        QTest::addColumn<QString>("aoSair");        // refusal on leaving the label box
        QTest::addColumn<QString>("naConfirmacao");  // first message of the reading at confirmation
        // An empty text means that nothing was refused; the test body produces the same when a
        // check returns no message.
        const QString ok;
        const qint64 traseiro = 10001, pontaAgulha = 10003;
        const QString ordem = QString::number(kOrdem);
        // These are pieces of an UPDATE's SET clause, written into the parameters before the row
        // is checked.
        const QString conferencia1 = "bloqueia_quarteio_pesagem_conf = 1", conferencia2 = "bloqueia_quarteio_pesagem_conf = 2";
        const QString porMotivo = "utiliza_bloq_mot_desclas_quart = 1";
        QTest::newRow("good") << "R000000100000112" << traseiro << QString() << ok << ok;
        QTest::newRow("good, side B") << "R0000001000001B2" << traseiro << QString() << ok << ok;
        QTest::newRow("good, pointed brisket product") << "R000000100000712" << pontaAgulha << QString() << ok << ok;
        // A side already consumed is noticed only at confirmation; leaving the box lets it pass.
        QTest::newRow("consumed") << "R000000100000212" << traseiro << QString() << ok << kJaLida;
        // Consumption counts per side: carcass 1000002 was read on side 1, and its side 2 is still
        // free.
        QTest::newRow("consumed carcass, other side") << "R000000100000222" << traseiro << QString() << ok << ok;
        QTest::newRow("consumed, side B") << "R0000001000008B2" << traseiro << QString() << ok << kJaLida;
        QTest::newRow("its side A") << "R000000100000812" << traseiro << QString() << ok << ok;
        // Ten days since slaughter against the line's limit of 5. The age is refused at
        // confirmation and not on leaving the box.
        QTest::newRow("too old") << "R000000100000312" << traseiro << QString() << ok << TextoDiasAbate(10, 5);
        QTest::newRow("downgraded, reason refused") << "R000000100000412" << traseiro << QString() << ok << TextoMotivoNaoPermitido("DF");
        QTest::newRow("downgraded, reason allowed") << "R000000100000712" << traseiro << QString() << ok << ok;
        // Both checks refuse, each for its own reason: the first because the material is outside
        // the order, the second because of the species.
        QTest::newRow("another species")
            << "R000000100000512" << traseiro << QString() << AvisoMateriaPrimaForaOrdem("MEIA CARCACA BUBALINA", ordem).texto
            << AvisoEspecieCarcaca("2 - BUBALINO").texto;
        // A carcass without hot weighing and one that does not exist, in the next row, give the
        // same two messages, with an empty material description in the first.
        QTest::newRow("no hot weighing") << "R000000100000612" << traseiro << QString() << AvisoMateriaPrimaForaOrdem(QString(), ordem).texto
                                         << kSemPesagemCarcaca;
        QTest::newRow("no such carcass") << "R000000100009912" << traseiro << QString() << AvisoMateriaPrimaForaOrdem(QString(), ordem).texto
                                         << kSemPesagemCarcaca;
        // The X stands in the place of the type. Leaving the box names the type as the fault,
        // while the confirmation refuses the whole text as a label.
        QTest::newRow("not a traceability label") << "R00000010000011X" << traseiro << QString() << AvisoTipo().texto
                                                  << AvisoNaoRastreabilidade("R00000010000011X").texto;
        // with the conference rules switched on (they concern leaving the box only)
        QTest::newRow("carcass rule: released") << "R000000100000112" << traseiro << conferencia1 << ok << ok;
        QTest::newRow("carcass rule: side released") << "R000000100000712" << traseiro << conferencia1 << ok << ok;
        // Cold weight 131.2 is above hot weight 130.6. With the rule off, the same label passes in
        // the row for the other side of the consumed carcass.
        QTest::newRow("carcass rule: cold above hot") << "R000000100000222" << traseiro << conferencia1
                                                      << AvisoFrioMaiorQueQuente(131.2, 130.6).texto << ok;
        // The missing conference stops the label first; the confirmation does not look at that
        // rule and reports the age.
        QTest::newRow("carcass rule: no conference") << "R000000100000312" << traseiro << conferencia1 << AvisoSemConferencia().texto
                                                     << TextoDiasAbate(10, 5);
        QTest::newRow("chamber rule: opening released") << "R000000100000112" << traseiro << conferencia2 << ok << ok;
        QTest::newRow("blocking by reason: allowed") << "R000000100000712" << traseiro << porMotivo << ok << ok;
        // The label is the one refused earlier for reason DF. With this parameter on it is still
        // refused at confirmation, but with a different text.
        QTest::newRow("blocking by reason: refused") << "R000000100000412" << traseiro << porMotivo << ok
                                                     << TextoMotivosDesclassificacao("DF");
        QTest::newRow("chamber rule: sequence waiting") << "R000000100000222" << traseiro << conferencia2 << AvisoCamara("2").texto << ok;
    }
    // The order matters: change the parameters, read them back, run the check for leaving the box,
    // then the reading at confirmation.
    void etiquetas()
    {
        QFETCH(QString, etiqueta);
        QFETCH(qint64, codigoProduto);
        QFETCH(QString, ajuste);
        QFETCH(QString, aoSair);
        QFETCH(QString, naConfirmacao);

        // the change is a fixed text of this table
        if (!ajuste.isEmpty())
            db.admin("UPDATE zelta_pcp.parametros SET " + ajuste + " WHERE codigo_empresa = 1");
        // A failing QCOMPARE or QVERIFY returns from the function at once, so the reset sits in a
        // guard that runs on every way out. Without it one failed row would leave its rule
        // switched on for the rows after it. It sets both flags to 0 rather than to what they held
        // before.
        const auto volta = qScopeGuard([&] {
            db.admin("UPDATE zelta_pcp.parametros SET bloqueia_quarteio_pesagem_conf = 0, utiliza_bloq_mot_desclas_quart = 0 WHERE codigo_empresa = 1");
        });
        Query produto;
        produto.setSql(QStringLiteral("SELECT sequencial_produto, descricao FROM zelta_ven.produto WHERE codigo_produto = :codigo"));
        produto.paramByName(QStringLiteral("codigo")).setAsInteger(codigoProduto);
        produto.open();
        Query parametros;
        // Starts from the order: the order gives its line and family, and the line gives the
        // company whose parameters apply.
        parametros.setSql(QStringLiteral(
            "SELECT p.validar_padrao_etq_rastreab, p.padrao_etq_rastreabilidade, p.bloqueia_quarteio_pesagem_conf,\n"
            "       p.utiliza_bloq_mot_desclas_quart, l.dias_limite_data_abate, f.id_familia, f.codigo_familia, f.descricao\n"
            "FROM zelta_pcp.parametros p, zelta_pcp.linha_producao l, zelta_pcp.tabela_pcp t, zelta_pcp.familia f\n"
            "WHERE p.codigo_empresa = l.codigo_empresa AND l.id_linha_producao = t.id_linha_producao\n"
            "  AND f.id_familia = t.id_familia AND t.id_tabela_pcp = :ordem"));
        parametros.paramByName(QStringLiteral("ordem")).setAsInteger(kOrdem);
        parametros.open();
        // Stops the row here if the demo data is missing, before any field is read from an empty
        // result.
        QVERIFY(!produto.isEmpty() && !parametros.isEmpty());
        const auto numero = [&](const char* c) { return parametros.fieldByName(QLatin1String(c)).asInteger(); };

        // New for each row, so nothing read by one label reaches the next. Both checks of the row
        // work on this same state.
        EstadoEstacao estado;
        LeituraEtiquetaCarcaca leitura(estado);
        LeituraEtiquetaCarcaca::EntradaValidacao v;
        v.etiqueta = etiqueta;
        v.validarPadraoEtiqueta = int(numero("validar_padrao_etq_rastreab"));
        v.padraoEtiqueta = parametros.fieldByName(QStringLiteral("padrao_etq_rastreabilidade")).asString();
        v.bloqueiaPesagemConferencia = int(numero("bloqueia_quarteio_pesagem_conf"));
        v.codigoEmpresa = 1;
        v.idTabelaPcp = kOrdem;
        v.idFamilia = numero("id_familia");
        v.codigoFamilia = parametros.fieldByName(QStringLiteral("codigo_familia")).asString();
        v.descricaoFamilia = parametros.fieldByName(QStringLiteral("descricao")).asString();
        v.sequencialProduto = produto.fieldByName(QStringLiteral("sequencial_produto")).asInteger();
        v.codigoProduto = codigoProduto;
        v.descricaoProduto = produto.fieldByName(QStringLiteral("descricao")).asString();
        const auto validada = leitura.ValidaEtiquetaCarcaca(v);
        // No refusal counts as an empty text, which is how the table writes a label that passes.
        QCOMPARE(validada.recusa ? validada.recusa->texto : QString(), aoSair);

        // Clears the error flag between the two checks, so that the reading is judged on its own
        // even in rows where leaving the box was refused.
        estado.erro = false;
        LeituraEtiquetaCarcaca::Entrada e;
        e.etiqueta = etiqueta;
        e.sequencialProduto = v.sequencialProduto;
        e.codigoProduto = codigoProduto;
        e.diasLimiteDataAbate = parametros.fieldByName(QStringLiteral("dias_limite_data_abate")).value();
        e.utilizaBloqueioMotivo = int(numero("utiliza_bloq_mot_desclas_quart"));
        e.pesagemAberta = true;
        const auto lida = leitura.LerEtiqueta(e);
        // Only the first message is compared; any that follow it are not looked at.
        QCOMPARE(lida.mensagens.isEmpty() ? QString() : lida.mensagens.first().texto, naConfirmacao);
        // The station must hold the label as read exactly when the row expects no message at
        // confirmation.
        QCOMPARE(estado.etiqueta_lida, naConfirmacao.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEtiquetasDemo)
#include "tst_etiquetasdemo.moc"
