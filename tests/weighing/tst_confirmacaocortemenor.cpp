// The smaller-cut station's order, product, traceability and address checks on the demo plant's
// deboning line (line 2): orders 7101 and 7102 running, 7103 stopped, 7002 of the hook line; the
// tenderloin 20011 of 7102 is piece-controlled with 6 pieces to weigh.
#include "ConfirmacaoCorteMenor.h"
#include "DataAccess.h"
#include "TestSupport.h"

#include <QtTest>

using ConfirmacaoCorteMenor::SituacaoOrdem;
using ConfirmacaoPesagem::ContagemEndereco;

// Makes the enum storable in a QVariant, which addColumn and QFETCH use to carry it in leOrdem's
// table. The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(SituacaoOrdem)

namespace {

// Passed to LeOrdem and PesquisaOrdens. The "not found" texts in leOrdem_data spell this number
// out, so a change here has to be made there as well.
constexpr qint64 kLinha = 2;

// The first column of every row of a lookup opened with its parameters.
QList<qint64> linhasDaPesquisa(const LeituraEtiquetaCarcaca::PesquisaProduto& p)
{
    // The parameters are set by name between setSql and open, because the query needs its values
    // when it runs. Column names differ between lookups, so the first one is taken from the open
    // result. Rows keep the order the query returns, and callers compare ordered lists, so a
    // lookup's sort order is part of what they check.
    Query q;
    q.setSql(p.sql);
    for (const auto& [nome, valor] : p.parametros)
        q.paramByName(nome).setValue(valor);
    q.open();
    QList<qint64> r;
    for (q.first(); !q.eof(); q.next())
        r << q.valueOf(q.fieldNames().first()).toLongLong();
    return r;
}

}  // namespace

// The cases share one demo database and build on its standing rows. Those that write use ids kept
// for the purpose (99601, 9960, 99701 to 99703) or change one product, and undo it before they
// end, since later cases count the same orders, pallets and products.
class TestConfirmacaoCorteMenor : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Held by pointer so that it is made in initTestCase rather than with the test object, and
    // closed in cleanupTestCase while the test database still exists.
    std::unique_ptr<Connection> conn;

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
    }
    void cleanupTestCase() { conn.reset(); }

    // Leaving the order box: the order read on the station's line, and the box the operator sees.
    void leOrdem_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<SituacaoOrdem>("situacao");
        QTest::addColumn<bool>("ativaNaConfirmacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("7101 running") << qint64(7101) << SituacaoOrdem::Ativa << true << QString();
        QTest::newRow("7102 running") << qint64(7102) << SituacaoOrdem::Ativa << true << QString();
        QTest::newRow("7103 stopped") << qint64(7103) << SituacaoOrdem::Inativa << false
                                      << "ATENÇÃO! A Ordem de Produção 7103 não está ativa no controle de produção. Por favor verifique.";
        // LeOrdem is given the line, so an order of another line reads the same as the unknown
        // 9999. OrdemAtiva is not given the line, yet it is expected to refuse 7002 as well.
        QTest::newRow("7002 of the hook line") << qint64(7002) << SituacaoOrdem::NaoLocalizada << false
                                               << "ATENÇÃO! Ordem de Produção não localizada para a linha de produção 2. Por favor verifique.";
        QTest::newRow("9999 unknown") << qint64(9999) << SituacaoOrdem::NaoLocalizada << false
                                      << "ATENÇÃO! Ordem de Produção não localizada para a linha de produção 2. Por favor verifique.";
    }
    void leOrdem()
    {
        QFETCH(qint64, ordem);
        QFETCH(SituacaoOrdem, situacao);
        QFETCH(bool, ativaNaConfirmacao);
        QFETCH(QString, mensagem);
        const SituacaoOrdem lida = ConfirmacaoCorteMenor::LeOrdem(ordem, kLinha);
        QCOMPARE(lida, situacao);
        // The inactive text names the order and the not-found text names the line, which is why
        // 7002 and 9999 expect the same message. A running order shows nothing, an empty string.
        const QString mostrada = lida == SituacaoOrdem::Inativa        ? ConfirmacaoCorteMenor::TextoOrdemInativa(QString::number(ordem))
                                 : lida == SituacaoOrdem::NaoLocalizada ? ConfirmacaoCorteMenor::TextoOrdemNaoLocalizada(kLinha)
                                                                        : QString();
        QCOMPARE(mostrada, mensagem);
        QCOMPARE(ConfirmacaoCorteMenor::OrdemAtiva(1, ordem), ativaNaConfirmacao);
        // The first argument is the company: 7101 and 7102 are active for 1, and the same numbers
        // must give false for 2.
        QVERIFY(!ConfirmacaoCorteMenor::OrdemAtiva(2, ordem));  // another company's
    }

    void produtoDaOrdem_data()
    {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<bool>("encontrado");
        QTest::addColumn<int>("diasValidade");
        QTest::addColumn<double>("pesoBruto");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QVariant>("ordemVenda");
        QTest::newRow("20012: 10 days") << qint64(20012) << qint64(7101) << true << 10 << 6.32 << qint64(710105) << QVariant();
        QTest::newRow("20013: valid on the day") << qint64(20013) << qint64(7101) << true << 0 << 10.32 << qint64(710106) << QVariant();
        QTest::newRow("20014: no gross weight") << qint64(20014) << qint64(7101) << true << 0 << 0.0 << qint64(710107) << QVariant();
        // Code 20011 belongs to 7102, so the pair is not found. The remaining columns only fill
        // the row, as the test stops once it has compared "encontrado".
        QTest::newRow("20011 under 7101") << qint64(20011) << qint64(7101) << false << 0 << 0.0 << qint64(0) << QVariant();
        QTest::newRow("20011 under 7102: sold for export") << qint64(20011) << qint64(7102) << true << 30 << 2.32 << qint64(710201)
                                                           << QVariant(qint64(8501));
    }
    void produtoDaOrdem()
    {
        QFETCH(qint64, codigo);
        QFETCH(qint64, ordem);
        QFETCH(bool, encontrado);
        QFETCH(int, diasValidade);
        QFETCH(double, pesoBruto);
        QFETCH(qint64, item);
        QFETCH(QVariant, ordemVenda);
        const std::optional<ConfirmacaoPesagem::Produto> p = ConfirmacaoCorteMenor::ProdutoDaOrdem(codigo, ordem);
        QCOMPARE(p.has_value(), encontrado);
        if (!p)
            return;
        QCOMPARE(p->codigo, codigo);
        QCOMPARE(p->diasValidade, diasValidade);
        // QCOMPARE on doubles allows a relative tolerance, so 6.32 may differ in its last bits,
        // but an expected 0.0 (product 20014) matches only an exact zero.
        QCOMPARE(p->pesoBruto, pesoBruto);
        QCOMPARE(p->idItemTabelaPcp, item);
        QCOMPARE(p->operacao, QStringLiteral("P"));
        // Null is compared before the number, because a null QVariant converts to 0 and the number
        // alone would not tell "no sales order" from an id of 0.
        QCOMPARE(p->idOrdemVenda.isNull(), ordemVenda.isNull());
        if (!ordemVenda.isNull())
            QCOMPARE(p->idOrdemVenda.toLongLong(), ordemVenda.toLongLong());
    }

    // 3 heads × 2 tenderloins: 6 pieces; lots of the order eat into them, down to 0 and below.
    void rastreabilidade()
    {
        // An empty result shows up as -99 in the failure output instead of being dereferenced, and
        // cannot be taken for a real count here.
        QCOMPARE(ConfirmacaoCorteMenor::PecasRestantes(710201, 20011).value_or(-99), 6.0);
        QVERIFY(!ConfirmacaoCorteMenor::PecasRestantes(710201, 20012));  // not that item's product
        // The lot stores the product's sequential number 2011, while PecasRestantes is asked by
        // its code 20011; both stand for the same product.
        const auto lote = [this](qint64 id, int pecas) {
            db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_tabela_pcp, id_item_tabela_pcp, quantidade) "
                     "VALUES ($1, 2011, 7102, 710201, $2)",
                     {id, pecas});
        };
        // Builds the expected refusal with two decimals: the last step gives "(7.00)" produced and
        // "possível(-1.00)" remaining.
        const auto recusa = [](double produzidas, double restante) {
            return QStringLiteral("Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (%1) ultrapassou a quantidade restante "
                                  "possível(%2) em Relação a Matéria Prima que Entrou na Produção!")
                .arg(produzidas, 0, 'f', 2)
                .arg(restante, 0, 'f', 2);
        };
        // "pecas" goes into the new lot, "produzidas" is the running total handed to the check,
        // and "restante" is what must be left after that lot.
        struct Passo {
            int pecas;
            double produzidas, restante;
            bool recusada;
        };
        qint64 id = 99701;
        // The lots add up, so the steps depend on their order. From 6 pieces, a lot of 3 leaves 3,
        // and 3 produced against 3 left is accepted, so equality passes. Another 3 leaves 0, and 6
        // against 0 is refused. One more leaves -1: the count is not held at zero.
        for (const Passo& passo : {Passo{3, 3, 3, false}, Passo{3, 6, 0, true}, Passo{1, 7, -1, true}}) {
            lote(id++, passo.pecas);
            const std::optional<double> restante = ConfirmacaoCorteMenor::PecasRestantes(710201, 20011);
            QVERIFY(restante);
            QCOMPARE(*restante, passo.restante);
            const std::optional<MensagemEstacao> m = ConfirmacaoCorteMenor::RecusaRastreabilidade(passo.produzidas, *restante);
            QCOMPARE(m.has_value(), passo.recusada);
            if (m) {
                QCOMPARE(m->texto, recusa(passo.produzidas, passo.restante));
                QCOMPARE(m->forma, MensagemEstacao::Forma::Exibe);
                QCOMPARE(m->tamanho, 24);
                QVERIFY(m->somErro);
            }
        }
        // The range covers the three ids drawn from 99701 on; a further step needs a wider one, or
        // its lot stays and lowers the count of 710201.
        db.admin("DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 99701 AND 99703");
    }

    // The same address under the two stations' counts of the pallets already at it.
    void validaEndereco_data()
    {
        QTest::addColumn<double>("endereco");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("corteMenor");
        QTest::addColumn<QString>("gancheira");
        const QString tendal = QStringLiteral("Operação não permitida! O Endereço \"TENDAL - SAIDA DA LINHA TENDAL\" é do tipo Único e já existe um Pallet endereçado!");
        const QString teste = QStringLiteral("Operação não permitida! O Endereço \"T9960 - TESTE\" é do tipo Único e já existe um Pallet endereçado!");
        // a single address 9960 with one pallet on it: waiting, or allocated with a hook piece
        const QString palletEsperando = QStringLiteral("INSERT INTO zelta_pcp.pallet (id_pallet, id_endereco_almoxarifado) VALUES (99601, 9960); ");
        // %1 is the weighing's address and %2 its reversal time, both put in as bare SQL, so
        // LOCALTIMESTAMP and NULL work unquoted.
        const QString pesagemQ = QStringLiteral(
            "INSERT INTO zelta_pcp.quarteio (id_quarteio, id_pallet, id_endereco_almoxarifado, sequencial_produto, origem, forma_pesagem, data_estorno) "
            "VALUES (99601, 99601, %1, 2012, 'C', 'Q', %2)");
        // Needs no fixture: the pallets already at address 101 in the demo plant fill it for the
        // smaller-cut count, while the hook count leaves them out.
        QTest::newRow("the hook line's exit: four pallets waiting") << 101.0 << QString() << tendal << QString();
        QTest::newRow("waiting pallet") << 9960.0 << palletEsperando << teste << QString();
        // A weighing reversed at this same address takes the waiting pallet out of the smaller-cut
        // count. The next two rows show the limits: with no reversal date, or reversed at address
        // 102, the pallet still counts.
        QTest::newRow("waiting pallet whose weighing was reversed there") << 9960.0 << palletEsperando + pesagemQ.arg("9960", "LOCALTIMESTAMP") << QString()
                                                                         << QString();
        QTest::newRow("waiting pallet with a live weighing") << 9960.0 << palletEsperando + pesagemQ.arg("9960", "NULL") << teste << QString();
        QTest::newRow("reversed at another address") << 9960.0 << palletEsperando + pesagemQ.arg("102", "LOCALTIMESTAMP") << teste << QString();
        // The opposite case: an allocated pallet holding a piece of origin "G" counts for the hook
        // station and not for the smaller-cut one.
        QTest::newRow("allocated pallet of a hook piece")
            << 9960.0
            << "INSERT INTO zelta_pcp.pallet (id_pallet, id_endereco_almoxarifado, data_alocacao) VALUES (99601, 9960, LOCALTIMESTAMP); "
               "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, id_pallet, sequencial_produto, id_item_tabela_pcp) VALUES (99601, 99601, 1002, 700202); "
               "INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_pallet, sequencial_produto, origem, forma_pesagem) "
               "VALUES (99601, 99601, 99601, 1002, 'G', 'Q')"
            << QString() << teste;
    }
    void validaEndereco()
    {
        QFETCH(double, endereco);
        QFETCH(QString, fixture);
        QFETCH(QString, corteMenor);
        QFETCH(QString, gancheira);
        // Active, not allocated and with a single position, so only the count of pallets on it can
        // decide between the two stations. It goes in before the fixture, whose pallets refer to
        // it.
        db.admin("INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, codigo_almoxarifado, busca, tipo_endereco, "
                 "numero_posicoes, alocado, ativo) VALUES (9960, 'TESTE', 10, 'T9960', 'U', 1, 0, 1)");
        if (!fixture.isEmpty())
            db.admin(fixture);
        // Pallet 99602 is the one being placed and differs from 99601, which the fixtures put at
        // the address. An accepted address becomes an empty string, to match the table.
        const auto valida = [endereco](ContagemEndereco contagem) {
            const std::optional<MensagemEstacao> m = ConfirmacaoPesagem::ValidaEndereco(99602, 2012, endereco, contagem);
            return m ? m->texto : QString();
        };
        const QString corteMenorLido = valida(ContagemEndereco::CorteMenor);
        const QString gancheiraLido = valida(ContagemEndereco::Gancheira);
        // Both answers are already read, and the rows go before the comparisons because a failing
        // QCOMPARE leaves the function; the next row inserts the same ids again. Children are
        // deleted before the pallet and the address they refer to.
        db.admin("DELETE FROM zelta_pcp.quarteio WHERE id_quarteio = 99601");
        db.admin("DELETE FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 99601");
        db.admin("DELETE FROM zelta_pcp.pallet WHERE id_pallet = 99601");
        db.admin("DELETE FROM zelta_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 9960");
        QCOMPARE(corteMenorLido, corteMenor);
        QCOMPARE(gancheiraLido, gancheira);
    }

    // The lookups, opened as the dialog opens them: the line's running orders, the order's products.
    void pesquisas()
    {
        QCOMPARE(linhasDaPesquisa(ConfirmacaoCorteMenor::PesquisaOrdens(kLinha)), (QList<qint64>{7101, 7102}));
        // 20011 is absent here and alone under 7102, in agreement with what ProdutoDaOrdem accepts
        // in produtoDaOrdem.
        QCOMPARE(linhasDaPesquisa(ConfirmacaoCorteMenor::PesquisaProdutos(7101)),
                 (QList<qint64>{20001, 20002, 20003, 20004, 20012, 20013, 20014}));
        QCOMPARE(linhasDaPesquisa(ConfirmacaoCorteMenor::PesquisaProdutos(7102)), QList<qint64>{20011});
        // a product moved by "S" is neither offered nor accepted
        db.admin("UPDATE zelta_ven.produto SET forma_movimentacao = 'S' WHERE codigo_produto = 20013");
        // The list and the acceptance are both read while the product is marked "S", and the mark
        // is removed before the checks so that a failure does not leave it behind. Without the
        // mark 20013 is listed and accepted under 7101, so its absence comes from the mark.
        const QList<qint64> semRetalho = linhasDaPesquisa(ConfirmacaoCorteMenor::PesquisaProdutos(7101));
        const bool aceito = ConfirmacaoCorteMenor::ProdutoDaOrdem(20013, 7101).has_value();
        db.admin("UPDATE zelta_ven.produto SET forma_movimentacao = NULL WHERE codigo_produto = 20013");
        QVERIFY(!semRetalho.contains(20013));
        QVERIFY(!aceito);
    }
};

// Runs with a QCoreApplication only: these checks return values and texts and open no window. A
// case that creates a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestConfirmacaoCorteMenor)
#include "tst_confirmacaocortemenor.moc"
