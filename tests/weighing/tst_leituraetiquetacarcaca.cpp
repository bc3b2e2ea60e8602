// The carcass label read at confirmation, on a small fixture of slaughter data: good, consumed,
// too old, downgraded, other-species and unweighed carcasses, and quarters already weighed.
#include "DataAccess.h"
#include "LeituraEtiquetaCarcaca.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace EtiquetaCarcaca;

namespace {
// The expected texts are written out whole, carriage returns and double spaces included, because
// the read compares complete strings; a change of wording in the reader has to be repeated here.
const QString kEspecieOutra = QStringLiteral("\rOperação não permitida! \rA carcaça lida é da espécie \"92 - BUBALINO\" que não é permitida para esse produto.");
const QString kLinhaB = QStringLiteral("\rOperação não permitida! \rA carcaça lida pertence a linha  \"ABATE B\",  que não é permitida para esse produto.");
}

// Qt Test runs the slots in the order declared, all over one database, and rows a slot adds stay
// for the later ones. A slot that needs particular rows therefore inserts or deletes them itself,
// which also lets it be run alone by name. New fixture rows should keep clear of the ids used
// further down.
class TestLeituraEtiquetaCarcaca : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after the database, so it would be destroyed before it in any case. The checks take
    // no connection as an argument, so this one must be attached before the first of them runs.
    std::unique_ptr<Connection> conn;

private slots:
    void initTestCase()
    {
        // Each record has a weighing of the same number (9106 has none), which lets the read
        // compare the two ids directly. A flag column is named by side and piece type: a2 is what
        // label 9102A2 looks at. Sequences are the id less 9100 plus 1, so 9103 gets 4 and 9105
        // gets 6; the second UPDATE must follow the first, as it replaces the 3 of 9102 by 7. Hot
        // weights are 130 on side 1 and 131 on side 2, just under the 131.5 of 9101's newer side 2
        // conference.
        db.admin(R"(
INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (91, 'BOVINO', 'M'), (92, 'BUBALINO', 'M');
INSERT INTO zelta_pec.linha_abate (id_linha_abate, descricao) VALUES (91, 'ABATE A'), (92, 'ABATE B');
INSERT INTO zelta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2)
    SELECT g, 130, 131 FROM generate_series(9101, 9110) g;
INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, id_especie, id_carcaca_pesagem, id_linha_abate, id_linha_abate_b,
                                      sexo, codigo_empresa, a2, b1) VALUES
    (9101, current_date - 1, 91, 9101, 91, 92, 'M', 1, 0, 0),     -- good
    (9102, current_date - 1, 91, 9102, 91, NULL, 'M', 1, 1, 0),   -- side A pointed brisket consumed
    (9103, current_date - 10, 91, 9103, 91, NULL, 'M', 1, 0, 0),  -- too old
    (9104, current_date, 91, 9104, 91, NULL, 'M', 1, 0, 0),       -- downgraded with a reason not allowed
    (9105, current_date, 92, 9105, 91, NULL, 'M', 1, 0, 0),       -- another species
    (9106, current_date, 91, NULL, 91, NULL, 'M', 1, 0, 0),       -- no carcass weighing
    (9107, current_date, 91, 9107, 91, NULL, 'M', 1, 0, 0),       -- side B weighed
    (9108, current_date, 91, 9108, 91, NULL, 'M', 1, 0, 0),       -- side B weighed and reversed
    (9109, current_date, 91, 9109, 91, NULL, 'M', 1, 0, 1),       -- side B hind quarter consumed (composition)
    (9110, current_date, 91, 9110, 91, NULL, 'M', 1, 0, 0);       -- downgraded with an allowed reason
INSERT INTO zelta_pec.motivo_desclassificacao (sigla, descricao) VALUES ('DF', 'DEFEITO'), ('CT', 'CONTUSAO') ON CONFLICT DO NOTHING;
INSERT INTO zelta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao) VALUES
    (1, 9104, 'DF'), (2, 9110, 'CT');
INSERT INTO zelta_pcp.parametro_quarteio_motivo (sequencial_produto, sigla) VALUES (1001, 'CT') ON CONFLICT DO NOTHING;
INSERT INTO zelta_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1001, 91);
INSERT INTO zelta_pcp.parametro_quarteio_linha (sequencial_produto, id_linha_abate) VALUES (1001, 91), (1001, 1), (1001, 2);
INSERT INTO zelta_pcp.quarteio (id_quarteio, id_registro_abate, tipo_peca, banda, data_estorno) VALUES
    (99101, 9107, 2, 2, NULL), (99102, 9108, 2, 2, current_date);
UPDATE zelta_pec.registro_abate SET sequencia_abate = id_registro_abate - 9100 + 1 WHERE id_registro_abate BETWEEN 9101 AND 9110;
UPDATE zelta_pec.registro_abate SET sequencia_abate = 7 WHERE id_registro_abate = 9102;
INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, conferir_pesagem) VALUES
    (1, 1, 9101, 1, 1), (2, 1, 9106, 1, 1),
    (3, 2, 9101, 1, 1), (4, 2, 9102, 1, 1), (5, 2, 9103, 2, 1), (6, 2, 9104, 1, 0), (7, 2, 9105, 1, 1),
    (8, 3, 9103, 2, 1);
INSERT INTO zelta_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_carcaca_pesagem, id_registro_abate, banda, situacao,
                                                   data_conferencia, peso_conferencia) VALUES
    (1, 9101, 9101, 1, 'L', now() - interval '2 hours', 128),
    (2, 9101, 9101, 2, 'B', now() - interval '3 hours', 129),
    (3, 9101, 9101, 2, 'B', now() - interval '1 hour', 131.5),
    (4, 9103, 9103, NULL, 'L', now(), 127);
UPDATE zelta_pec.especie_gado SET sequencial_produto = 1001 WHERE id_especie_gado = 91;
UPDATE zelta_pec.carcaca_pesagem SET sequencial_produto_carcaca_1 = 1001 WHERE id_carcaca_pesagem = 9110;
-- product 1001 is made of a hind-quarter family material as well
INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (99101, 'TRASEIRO');
INSERT INTO zelta_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES (99101, 991, 'TRASEIROS', 1);
INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES (99101, 99101, 99101);
INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material) VALUES (99101, 99101, 'TRASEIRO MP', 99101);
INSERT INTO zelta_ven.composicao_rastreabilidade (id_composicao_rastreabilidade, sequencial_produto, sequencial_produto_composicao)
    VALUES (99101, 1001, 99101);
)");
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    // Lets go of the connection while the database object is still alive.
    void cleanupTestCase() { conn.reset(); }

    // Each row gives a label, how it was entered, whether a product is set, the exact list of
    // messages expected and whether the label ends up read.
    void lerEtiqueta_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("comProduto");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("lida");
        const QStringList nada;
        const QString jaLida = kJaLida;
        // A full label has 16 characters: R, 13 digits of the record, the side (1 or 2, or A or B)
        // and the piece type. Here they are 0000000009101, side 1, type 2.
        QTest::newRow("good, side A") << "R000000000910112" << false << true << nada << true;
        // Only a typed label may leave out the R and the leading zeros; the result must still come
        // back in the full form, since the read takes the record from its fixed positions.
        QTest::newRow("good, typed short") << "9101A2" << true << true << nada << true;
        QTest::newRow("side B from a line the product refuses") << "R0000000009101B2" << false << true << QStringList{kLinhaB} << false;
        QTest::newRow("side B without product") << "R0000000009101B2" << false << false << nada << true;
        // Record 9102 has a2 set, so A2 is refused, while B2 of the same carcass in the next row
        // is still free: consumption is kept by side and piece type, not by carcass.
        QTest::newRow("consumed flag") << "R0000000009102A2" << false << true << QStringList{jaLida} << false;
        QTest::newRow("other side of the consumed carcass") << "R0000000009102B2" << false << true << nada << true;
        // Slaughtered 10 days ago against the limit of 5 that the test sets for every row; both
        // numbers appear in the message.
        QTest::newRow("too old") << "R0000000009103A2" << false << true
                                 << QStringList{TextoDiasAbate(10, 5)} << false;
        // Product 1001 permits the reason CT and not DF, so 9104 is refused and 9110, downgraded
        // with CT, passes in the next row.
        QTest::newRow("downgrade reason not allowed") << "R0000000009104A2" << false << true << QStringList{TextoMotivoNaoPermitido("DF")} << false;
        QTest::newRow("downgrade reason allowed") << "R0000000009110A2" << false << true << nada << true;
        QTest::newRow("another species: the checks go on") << "R0000000009105A2" << false << true << QStringList{kEspecieOutra} << false;
        // A record without a weighing and a record that does not exist, in the next row, give the
        // same message.
        QTest::newRow("no carcass weighing") << "R0000000009106A2" << false << true << QStringList{kSemPesagemCarcaca} << false;
        QTest::newRow("no such record") << "R000000000999912" << false << true << QStringList{kSemPesagemCarcaca} << false;
        // The flags of 9107 are clear; it is the quarter already recorded for side 2, type 2 that
        // refuses the label. The one of 9108 has a reversal date and no longer counts.
        QTest::newRow("weighed already") << "R0000000009107B2" << false << true << QStringList{jaLida} << false;
        QTest::newRow("weighing reversed") << "R0000000009108B2" << false << true << nada << true;
        // The label is of type 2 but the flag set is b1. Product 1001 is also composed of the
        // hind-quarter material, so that piece's flag is looked at too. Without a product there is
        // no composition to follow, and the same label passes in the next row.
        QTest::newRow("composition consumed") << "R0000000009109B2" << false << true << QStringList{jaLida} << false;
        QTest::newRow("composition ignored without product") << "R0000000009109B2" << false << false << nada << true;
        // One character short of 16. A typed label may be short, a scanned one may not.
        QTest::newRow("short, not manual") << "R00000000091012" << false << true << QStringList{kCodigoInvalido} << false;
        // The length is right but the record has an X in it, so the refusal is another one, and it
        // quotes the label as it was read.
        QTest::newRow("letters in the record") << "R00000000091X112" << false << true
                                               << QStringList{AvisoNaoRastreabilidade("R00000000091X112").texto} << false;
        QTest::newRow("no flag for type 5") << "R000000000910115" << false << true
                                            << QStringList{AvisoNaoRastreabilidade("R000000000910115").texto} << false;
        // A quote where the type digit belongs must end in the same refusal as an unknown type,
        // and not in a failed statement.
        QTest::newRow("quote in the type") << "R00000000091011'" << false << true
                                          << QStringList{AvisoNaoRastreabilidade("R00000000091011'").texto} << false;
    }
    // Runs once for each row above, with a new station state each time, so no row depends on what
    // the one before left behind.
    void lerEtiqueta()
    {
        QFETCH(QString, etiqueta);
        QFETCH(bool, manual);
        QFETCH(bool, comProduto);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, lida);
        EstadoEstacao estado;
        LeituraEtiquetaCarcaca leitura(estado);
        LeituraEtiquetaCarcaca::Entrada entrada;
        entrada.etiqueta = etiqueta;
        entrada.manual = manual;
        // 1001 is the product's internal sequence and 10001 the code the operator knows. Without a
        // product both keep their defaults, and the checks on species, line, reason and
        // composition have nothing to compare with.
        if (comProduto) {
            entrada.sequencialProduto = 1001;
            entrada.codigoProduto = 10001;
        }
        entrada.diasLimiteDataAbate = 5;
        entrada.pesagemAberta = true;
        const auto r = leitura.LerEtiqueta(entrada);
        QStringList vistas;
        // Only the texts are compared here, as a whole list, so an extra message or another order
        // fails as well. How a message is shown is tested in sinalizacaoDasMensagens.
        for (const auto& m : r.mensagens)
            vistas << m.texto;
        QCOMPARE(vistas, mensagens);
        QCOMPARE(estado.etiqueta_lida, lida);
        QCOMPARE(estado.erro, !lida);
        QCOMPARE(estado.Pesando, lida);
        // A refusal must either clear the label box or give it the focus, whichever fits the
        // message; an accepted label must do neither.
        QCOMPARE(r.limpaEtiqueta || r.focoEtiqueta, !lida);
        // The record is read from the returned label, not from the input, so the short 9101A2 is
        // held to the same positions: characters 1 to 13 give 9101 and character 14 the side. Type
        // 2 can be fixed because every accepted row is of that type.
        if (lida) {
            QCOMPARE(estado.id_registro_abate, r.etiqueta.mid(1, 13).toLongLong());
            QCOMPARE(estado.id_carcaca_pesagem, estado.id_registro_abate);
            QCOMPARE(estado.tipo_peca, 2);
            QCOMPARE(estado.banda, BandaNumerica(r.etiqueta.at(14)));
            QCOMPARE(estado.sexo_carcaca, QString("M"));
            QVERIFY(estado.data_abate.isValid());
        }
    }

    // The rule is 0 for no check, 1 for the conference of the carcass itself and 2 for that of
    // everything in the chamber opening it belongs to. An empty message means that nothing is
    // refused.
    void pesagemConferencia_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<int>("banda");
        QTest::addColumn<QString>("mensagem");
        // latest opening of 9101 side 1: 9101 released, 9102 (sequence 7) and 9105 (6) not released,
        // 9103 (4) released without side, which stands for side 1 here and not for its side 2;
        // 9104 needs none; the older opening's 9106 does not count
        QTest::newRow("chamber: sequences not released") << 2 << qint64(9101) << 1 << AvisoCamara("4,6,7").texto;
        // Opening 3 holds only side 2 of 9103, whose conference has no side. Such a conference
        // counts for the side being asked about: asked for side 2 it covers this item, while the
        // row above asks for side 1 and so finds sequence 4 not released.
        QTest::newRow("chamber: every carcass released") << 2 << qint64(9103) << 2 << QString();
        QTest::newRow("chamber: no opening") << 2 << qint64(9107) << 1 << QString();
        QTest::newRow("carcass: released") << 1 << qint64(9101) << 1 << QString();
        QTest::newRow("carcass: released without side") << 1 << qint64(9103) << 2 << QString();
        // Side 2 of 9101 has two conferences, neither released. The newer one, at 131.5, is the
        // one reported, against the hot weight of 131.
        QTest::newRow("carcass: not released") << 1 << qint64(9101) << 2 << AvisoFrioMaiorQueQuente(131.5, 131).texto;
        QTest::newRow("carcass: no conference") << 1 << qint64(9102) << 1 << AvisoSemConferencia().texto;
        // The carcass refused for lack of a conference in the row above passes when the rule is 0.
        QTest::newRow("no rule") << 0 << qint64(9102) << 1 << QString();
    }
    void pesagemConferencia()
    {
        QFETCH(int, regra);
        QFETCH(qint64, registro);
        QFETCH(int, banda);
        QFETCH(QString, mensagem);
        const auto recusa = LeituraEtiquetaCarcaca::VerificaPesagemConferencia(regra, registro, banda, 1);
        // An absent refusal is turned into an empty string, so that one column can express both
        // outcomes.
        QCOMPARE(recusa ? recusa->texto : QString(), mensagem);
        if (recusa)
            QCOMPARE(recusa->tamanhoPainel, 12);
    }

    void dadosEtiqueta()
    {
        // without side products: the species' product
        auto d = LeituraEtiquetaCarcaca::AbreDadosEtiqueta(9101, 2, 2);
        // QVERIFY leaves the slot when it fails, so the lines below never read through an empty
        // result.
        QVERIFY(d);
        QCOMPARE(d->ID_REGISTRO_ABATE, qint64(9101));
        QCOMPARE(d->DESCRICAO_ESPECIE, QString("BOVINO"));
        QCOMPARE(d->BANDA, 2);
        QCOMPARE(d->DESCRICAO_TIPO, QString("Ponta de Agulha"));
        // Weighing 9101 has no product for either side, so the sequence is 0 and the stock
        // description empty, while the code 10001 comes from the product set on species 91.
        QCOMPARE(d->SEQUENCIAL_PRODUTO_CARCACA, qint64(0));
        QCOMPARE(d->DESCRICAO_PRODUTO_ESTOQUE, QString());
        QCOMPARE(d->CODIGO_PRODUTO, qint64(10001));
        QCOMPARE(d->SEXO, QString("M"));
        QCOMPARE(d->DATA_ABATE, QDate::currentDate().addDays(-1));
        // with a side product on side 1 only
        d = LeituraEtiquetaCarcaca::AbreDadosEtiqueta(9110, 1, 3);
        QVERIFY(d);
        QCOMPARE(d->SEQUENCIAL_PRODUTO_CARCACA, qint64(1001));
        QCOMPARE(d->DESCRICAO_PRODUTO_ESTOQUE, QString("10001 - QUARTO TRASEIRO BOVINO"));
        QCOMPARE(d->DESCRICAO_GRUPO, QString("101 - TRASEIRO"));
        QCOMPARE(d->DESCRICAO_TIPO, QString("Dianteiro"));
        // The species' product is no fallback here: once one side of the weighing has a product of
        // its own, the side without one gives no data at all, unlike 9101 above.
        QVERIFY(!LeituraEtiquetaCarcaca::AbreDadosEtiqueta(9110, 2, 2));
        QVERIFY(!LeituraEtiquetaCarcaca::AbreDadosEtiqueta(9106, 1, 2));  // no hot weighing
    }

    void ordem()
    {
        // Takes the lowest order already in the database, so the test does not depend on a fixed
        // id.
        const qint64 op = db.adminValue("SELECT min(id_tabela_pcp) FROM zelta_pcp.tabela_pcp").toLongLong();
        const QString ordem = QString::number(op);
        DadosEtiqueta d = *LeituraEtiquetaCarcaca::AbreDadosEtiqueta(9101, 1, 2);  // slaughtered yesterday
        // Product 0 leaves out the check of the chosen product, so only the raw material and its
        // slaughter date are held against the order. At this point the order does not list the raw
        // material yet.
        QCOMPARE(LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 0, {})->texto,
                 AvisoMateriaPrimaForaOrdem("QUARTO TRASEIRO BOVINO", ordem).texto);
        // The material is now in the order, but for carcasses slaughtered today, and 9101 is from
        // yesterday: the refusal moves on from the material to the date.
        db.admin("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, data_abate) VALUES (99101, $1, 1001, current_date)", {op});
        QCOMPARE(LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 0, {})->texto,
                 AvisoDataAbateForaOrdem(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"), ordem, "QUARTO TRASEIRO BOVINO").texto);
        // An order line without a date accepts any slaughter date.
        db.admin("UPDATE zelta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 99101");
        QVERIFY(!LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 0, {}));
        // With a product given, a further check follows: it must be an item of the order. The raw
        // material being listed is not enough, and the insert below is what lets it through.
        QCOMPARE(LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 1001, "10001 - QUARTO")->texto, AvisoProdutoForaOrdem("10001 - QUARTO", ordem).texto);
        db.admin("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES (99101, $1, 1001)", {op});
        QVERIFY(!LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 1001, "10001 - QUARTO"));
        // A dated line passes as well when its date is the day of slaughter.
        db.admin("UPDATE zelta_pcp.ordem_producao SET data_abate = current_date - 1 WHERE id_ordem_producao = 99101");
        QVERIFY(!LeituraEtiquetaCarcaca::VerificaOrdem(d, op, 1001, "10001 - QUARTO"));
    }

    void materiaPrimaEspecieSexo()
    {
        const qint64 op = db.adminValue("SELECT min(id_tabela_pcp) FROM zelta_pcp.tabela_pcp").toLongLong();
        // side product 99101 (material 99101 of family 1) feeds group 11 (TRASEIRO, family 1)
        db.admin("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES (99102, 1, 99101)");
        db.admin("INSERT INTO zelta_pcp.grupo_materia_prima (id_grupo_materia_prima, sequencial_produto, id_grupo) VALUES (99101, 99101, 11)");
        // Makes sure of the group the row above relies on; with product 10001 in another group the
        // lists below would be empty for the wrong reason.
        QCOMPARE(db.adminValue("SELECT id_grupo FROM zelta_ven.produto WHERE codigo_produto = 10001").toInt(), 11);
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op + 1000, 0, 0), QList<qint64>());  // not items of that order
        // The product may already be an item of this order if ordem ran before; the conflict
        // clause lets the slot work both after it and alone.
        db.admin("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES (99102, $1, 1001) ON CONFLICT DO NOTHING", {op});
        // The arguments are the side product, family, order, product code and piece type, with 0
        // for no restriction by code or type. The result holds product codes (10001), not
        // sequences (1001).
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op, 0, 0), QList<qint64>{10001});
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op, 10001, 0), QList<qint64>{10001});
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op, 10002, 0), QList<qint64>());
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 2, op, 0, 0), QList<qint64>());  // another family
        // product 10001 is a hind quarter (type 1): allowed for a type-1 label, not for a type-2 one
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op, 0, 1), QList<qint64>{10001});
        QCOMPARE(LeituraEtiquetaCarcaca::ProdutosMateriaPrima(99101, 1, op, 0, 2), QList<qint64>());
        // the station's product lookup follows the same rule, and the piece types of the label's
        // position 16 when it is longer than 15 characters
        const auto pesquisa = [op](const QString& etiqueta, qint64 carcaca) {
            // The lookup returns its SQL and its parameters apart, so the test has to bind each
            // value by name before opening the query, as a caller would.
            const LeituraEtiquetaCarcaca::PesquisaProduto p = LeituraEtiquetaCarcaca::PesquisaProdutos(op, etiqueta, carcaca, 1);
            Query q;
            q.setSql(p.sql);
            for (const auto& [nome, valor] : p.parametros)
                q.paramByName(nome).setValue(valor);
            q.open();
            QList<qint64> codigos;
            for (q.first(); !q.eof(); q.next())
                codigos << q.fieldByName(QStringLiteral("Código")).asInteger();
            return codigos;
        };
        // Position 16 is 1, a hind quarter, which product 10001 is. The next label differs only in
        // ending in 2 and finds nothing; the one after has 15 characters, so no type is looked for
        // and the product is back.
        QCOMPARE(pesquisa("R000009910100011", 99101), QList<qint64>{10001});
        QCOMPARE(pesquisa("R000009910100012", 99101), QList<qint64>());
        QCOMPARE(pesquisa("R00000991010001", 99101), QList<qint64>{10001});
        QCOMPARE(pesquisa("R000009910100014", 99101), QList<qint64>());  // a type without permitted types
        // Being longer than 15 characters is enough to bring in the type rule, so an X there finds
        // nothing instead of lifting the rule.
        QCOMPARE(pesquisa("R00000991010001X", 99101), QList<qint64>());  // no type at all
        QVERIFY(pesquisa(QString(), 0).contains(10001));  // no label rule, no side product: the whole order
        // The type rule holds without a side product too: a label of type 2 still leaves the hind
        // quarter out.
        QVERIFY(!pesquisa("R000009910100012", 0).contains(10001));

        QVERIFY(LeituraEtiquetaCarcaca::EspeciePermitida(1001, 91));
        QVERIFY(!LeituraEtiquetaCarcaca::EspeciePermitida(1001, 92));
        QVERIFY(LeituraEtiquetaCarcaca::SexoConfere(1001, "M"));
        QVERIFY(!LeituraEtiquetaCarcaca::SexoConfere(1001, "F"));
        // With the flag on, the product takes either sex. It is put back afterwards because the
        // later slots use the same product.
        db.admin("UPDATE zelta_ven.produto SET ignorar_sexo = 1 WHERE sequencial_produto = 1001");
        QVERIFY(LeituraEtiquetaCarcaca::SexoConfere(1001, "F"));
        db.admin("UPDATE zelta_ven.produto SET ignorar_sexo = 0 WHERE sequencial_produto = 1001");
    }

    void validaEtiquetaCarcaca()
    {
        const qint64 op = db.adminValue("SELECT min(id_tabela_pcp) FROM zelta_pcp.tabela_pcp").toLongLong();
        // Clears what ordem may have left for this order, so that the undated line inserted next
        // is the only one and no slaughter date can be refused.
        db.admin("DELETE FROM zelta_pcp.ordem_producao WHERE id_tabela_pcp = $1", {op});
        db.admin("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) VALUES (99109, $1, 1001)", {op});
        // Gives carcass 9105, of species 92, a raw material that the order contains; this way it
        // gets as far as the species check expected below.
        db.admin("UPDATE zelta_pec.especie_gado SET sequencial_produto = 1001 WHERE id_especie_gado = 92");
        db.admin("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES (99109, $1, 1001) ON CONFLICT DO NOTHING", {op});
        EstadoEstacao estado;
        LeituraEtiquetaCarcaca leitura(estado);
        LeituraEtiquetaCarcaca::EntradaValidacao e;
        e.validarPadraoEtiqueta = 1;
        // With the standard turned on and set to A, the side digit comes back as a letter: a label
        // ending in 12 is returned ending in A2.
        e.padraoEtiqueta = "A";
        e.codigoEmpresa = 1;
        e.idTabelaPcp = op;
        e.idFamilia = 1;
        e.sequencialProduto = 1001;
        e.codigoProduto = 10001;
        e.etiqueta = "R000000000910112";
        auto r = leitura.ValidaEtiquetaCarcaca(e);
        // The text is only read when there is a refusal, so building the failure message cannot
        // touch an empty one.
        QVERIFY2(!r.recusa, qPrintable(r.recusa ? r.recusa->texto : QString()));
        QCOMPARE(r.etiqueta, QString("R0000000009101A2"));
        QVERIFY(r.dados && r.saidaProduto && !estado.erro);

        // The same carcass with type 1: only type 2 is accepted when the label box is left.
        e.etiqueta = "R000000000910111";
        r = leitura.ValidaEtiquetaCarcaca(e);
        QCOMPARE(r.recusa->texto, AvisoTipo().texto);
        QVERIFY(estado.erro);

        // The state is shared by all the calls in this slot. Clearing the error by hand makes sure
        // that an error seen afterwards was raised by the next call.
        estado.erro = false;
        e.bloqueiaPesagemConferencia = 1;
        e.etiqueta = "R000000000910212";
        r = leitura.ValidaEtiquetaCarcaca(e);
        QCOMPARE(r.recusa->texto, AvisoSemConferencia().texto);

        estado.erro = false;
        e.bloqueiaPesagemConferencia = 0;
        e.etiqueta = "R000000000910512";  // another species
        r = leitura.ValidaEtiquetaCarcaca(e);
        QCOMPARE(r.recusa->texto, AvisoEspecie().texto);
        QVERIFY(estado.erro && !r.saidaProduto);

        estado.erro = false;
        e.sequencialProduto = e.codigoProduto = 0;  // without product: no species check, nothing to leave
        r = leitura.ValidaEtiquetaCarcaca(e);
        QVERIFY(!r.recusa && !r.saidaProduto && !estado.erro);
    }

    // Mutated labels of the fixture's carcasses through both checks over the database: no
    // statement fails (every value is bound, the flag column comes from the fixed list) and no
    // label outside the format is accepted.
    void fuzzNoBanco()
    {
        // Leaving the box accepts type 2 only, so this format is stricter than the one used after
        // the read, which allows any digit as the type.
        static const QRegularExpression formato(QStringLiteral("^R[0-9]{13}[12AB]2$"));
        // The last character is an Arabic-Indic three, which Unicode counts as a digit. It must
        // not pass for one of 0 to 9.
        const QString alfabeto = QStringLiteral("0123456789RABP '\";-%") + QChar(0x0663);
        // A fixed seed gives the same 1,500 labels on every run, so a failure repeats. Adding or
        // moving a draw inside the loop changes all the labels after it.
        QRandomGenerator rng(20261215);
        for (int i = 0; i < 1500; ++i) {
            QString texto = QStringLiteral("R00000000091%1%2").arg(rng.bounded(10)).arg(QLatin1String(rng.bounded(2) ? "A2" : "B2"));
            // Replaces none, one or two characters; the length stays the same, and two
            // replacements may fall on the same position.
            for (int n = int(rng.bounded(3)); n > 0; --n) {
                const int pos = int(rng.bounded(int(texto.size())));
                texto[pos] = alfabeto.at(rng.bounded(int(alfabeto.size())));
            }
            EstadoEstacao estado;
            LeituraEtiquetaCarcaca leitura(estado);
            LeituraEtiquetaCarcaca::EntradaValidacao v;
            v.etiqueta = texto;
            // Draws the conference rules 0, 1 and 2 alike, so that the queries of both checks also
            // run with mutated labels.
            v.bloqueiaPesagemConferencia = int(rng.bounded(3));
            v.codigoEmpresa = 1;
            const auto validada = leitura.ValidaEtiquetaCarcaca(v);
            // A refusal is always a good outcome here; only the labels that get through are held
            // to the format.
            if (!validada.recusa && !formato.match(validada.etiqueta).hasMatch())
                QFAIL(qPrintable("accepted on leaving the box: " + texto));
            LeituraEtiquetaCarcaca::Entrada entrada;
            entrada.etiqueta = texto;
            entrada.manual = rng.bounded(2);
            entrada.diasLimiteDataAbate = 5;
            leitura.LerEtiqueta(entrada);
            if (estado.etiqueta_lida && !QRegularExpression(QStringLiteral("^R[0-9]{13}[12AB][0-9]$")).match(estado.CodBarra).hasMatch())
                QFAIL(qPrintable("read at confirmation: " + texto));
        }
    }

    // Checks how each refusal is presented, one label for each kind: its form, its size and
    // whether it sounds the error. The same reader and state serve all four reads.
    void sinalizacaoDasMensagens()
    {
        EstadoEstacao estado;
        LeituraEtiquetaCarcaca leitura(estado);
        LeituraEtiquetaCarcaca::Entrada entrada;
        entrada.sequencialProduto = 1001;
        entrada.codigoProduto = 10001;
        entrada.diasLimiteDataAbate = QVariant();  // an empty limit refuses every carcass of before today
        entrada.etiqueta = QStringLiteral("R000000000910112");
        auto r = leitura.LerEtiqueta(entrada);
        // The size is checked first in each case, and a mismatch leaves the slot, so the first
        // message is not read from an empty list.
        QCOMPARE(r.mensagens.size(), 1);
        QCOMPARE(r.mensagens[0].forma, MensagemEstacao::Forma::Exibe);
        QCOMPARE(r.mensagens[0].tamanho, 18);
        QVERIFY(!r.mensagens[0].somErro);
        // A carcass refused for its age clears the product as well as the label and marks a bar
        // code error.
        QVERIFY(r.limpaProduto && r.limpaEtiqueta && estado.erro_codigo_barras);

        // The limit has to be set again, or the carcasses from yesterday used below would be
        // refused for their age too.
        entrada.diasLimiteDataAbate = 5;
        entrada.etiqueta = QStringLiteral("R0000000009104A2");
        r = leitura.LerEtiqueta(entrada);
        QCOMPARE(r.mensagens.size(), 1);
        QCOMPARE(r.mensagens[0].tamanho, 24);
        QVERIFY(r.mensagens[0].somErro);

        entrada.etiqueta = QStringLiteral("R0000000009102A2");
        r = leitura.LerEtiqueta(entrada);
        QCOMPARE(r.mensagens.size(), 1);
        QCOMPARE(r.mensagens[0].forma, MensagemEstacao::Forma::Aviso);
        QCOMPARE(r.mensagens[0].tamanho, 28);

        entrada.etiqueta = QStringLiteral("R0000000009101B2");
        r = leitura.LerEtiqueta(entrada);
        QCOMPARE(r.mensagens.size(), 1);
        QCOMPARE(r.mensagens[0].forma, MensagemEstacao::Forma::AvisoLinhas);
        QCOMPARE(r.mensagens[0].tamanho, 12);
        QCOMPARE(r.mensagens[0].tamanhoTexto, 0);
        // The refusal by line gives the focus back to the label box.
        QVERIFY(r.focoEtiqueta);
    }
};

// Runs the slots under a QCoreApplication, without a GUI, so nothing tested here may create a
// widget. The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLeituraEtiquetaCarcaca)
#include "tst_leituraetiquetacarcaca.moc"
