// The recording of a piece on the demo plant's line 1 (order 7002, product 10001, address 201 of
// chamber 1): the label number formats, the rows a hook's first and second pieces write, a failure
// in the middle that leaves nothing behind, the smaller-cut station's differences and the rear-quarter rule.
#include "DataAccess.h"
#include "Errors.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// Snapshot of three table counts. Rows recorded by one test stay for those after it, so the tests
// compare a snapshot with an earlier one plus the expected growth, not with fixed totals.
struct Contagem {
    qint64 pesagens, lotes, pallets;
    // The defaulted comparison covers all three fields, which lets QCOMPARE check a whole snapshot
    // at once.
    bool operator==(const Contagem&) const = default;
};

}  // namespace

// The slots share one database and one connection, and Qt Test runs them in declaration order. A
// typical test builds a station state and the recording data, passes both to Grava, then compares
// the returned result with the rows read back through db. Settings changed in initTestCase hold
// for all the tests, while each test builds its own station state.
class TestGravacaoPesagem : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after db, so it is destroyed first even when cleanupTestCase has not released it.
    std::unique_ptr<Connection> conn;

    // Counts every row, whichever test wrote it, so take the snapshot right before the recording
    // under test.
    Contagem conta()
    {
        // The values must follow the field order of Contagem. All three are qint64, so a swapped
        // pair would still compile.
        return {db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio").toLongLong(),
                db.adminValue("SELECT count(*) FROM zelta_pcp.lote_entrada").toLongLong(),
                db.adminValue("SELECT count(*) FROM zelta_pcp.pallet").toLongLong()};
    }

    // with a shelf life counted from a known opening day and the pallet label asked for
    static EstadoEstacao novaGancheira()
    {
        EstadoEstacao e = GancheiraLinha1();
        e.desmontar_automatico = 1;
        // These two tares belong to the lot row, which is expected to hold 0.050 in tara_total and
        // in tara_embalagem. The hook's own tare of 1.5 goes to quarteio.tara instead.
        e.tara_produto = 0.05;
        e.tara_embalagem = 0.05;
        // A fixed day keeps the expected shelf life a constant: with no slaughter date the lot
        // must expire on 2026-03-16, fifteen days later, whatever day the tests run. The movement
        // date does not come from here, it is compared with the real clock.
        e.data_servidor = QDateTime(QDate(2026, 3, 1), QTime(6, 0));
        return e;
    }
    static DadosGravacao dadosLinha1()
    {
        DadosGravacao d = DadosOrdemLinha1();
        // Asking for the pallet label is not enough to make it due: the hook's first piece gets
        // it, the second piece and the smaller-cut station do not.
        d.imprimirEtiquetaPallet = true;
        return d;
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        // The user given here is the one expected later in usuario_abertura, usuario_encerramento
        // and usuario_criacao.
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
        // This SIF and the language set on layout 31 are copied into each lot, so
        // duasPecasDeUmaGancheira expects 1234 and 3 in the lot row. Change them together with
        // that expectation.
        db.admin("UPDATE zelta_fis.empresa SET sif = '1234' WHERE codigo_empresa = 1");
        db.admin("UPDATE zelta_ven.layout_exp SET id_idioma = 3 WHERE id_layout_exp = 31");
    }
    void cleanupTestCase() { conn.reset(); }

    void numeroCaixa_data()
    {
        QTest::addColumn<QVariant>("formato");
        QTest::addColumn<int>("imprimeEmpresa");
        QTest::addColumn<int>("codigoFabrica");
        QTest::addColumn<qint64>("sequencia");
        QTest::addColumn<bool>("processoEtiqueta");
        QTest::addColumn<QString>("esperado");
        // The format's length sets the padding: 4521 in nine digits is 000004521, and factory 7,
        // padded to three digits, adds 007 at the end.
        QTest::newRow("nine zeros with the factory") << QVariant("000000000") << 1 << 7 << qint64(4521) << true << "000004521007";
        // Without a format the number is padded to eight digits, and an empty format in the next
        // row behaves the same. With imprimeEmpresa at 0 factory 7 leaves no trace in the number.
        QTest::newRow("no format, no factory") << QVariant() << 0 << 7 << qint64(4521) << true << "00004521";
        QTest::newRow("empty format") << QVariant("") << 0 << 7 << qint64(4521) << true << "00004521";
        // Padding is only a minimum. Eight digits under a six-digit format are kept whole, as
        // cutting them could give two boxes the same number.
        QTest::newRow("number longer than the format") << QVariant("000000") << 1 << 12 << qint64(12345678) << true << "12345678012";
        // The three digits of the factory are a minimum too: 1234 is appended in full after
        // 00004521.
        QTest::newRow("factory code of four digits") << QVariant("00000000") << 1 << 1234 << qint64(4521) << true << "000045211234";
        // Here the format, the factory and the sequence are all ignored, and the station's
        // CodBarra becomes the box number.
        QTest::newRow("no stock label: the carcass label") << QVariant("000000000") << 1 << 7 << qint64(4521) << false << "R000000100000112";
    }
    void numeroCaixa()
    {
        QFETCH(QVariant, formato);
        QFETCH(int, imprimeEmpresa);
        QFETCH(int, codigoFabrica);
        QFETCH(qint64, sequencia);
        QFETCH(bool, processoEtiqueta);
        QFETCH(QString, esperado);
        db.admin("UPDATE zelta_pcp.parametro_numero_etiqueta SET formato_numero_caixa = $1, imprime_empresa = $2 WHERE codigo_empresa = 1",
                 {formato, imprimeEmpresa});
        db.admin("UPDATE zelta_pcp.linha_producao SET codigo_fabrica = $1 WHERE id_linha_producao = 1", {codigoFabrica});
        // The false argument makes the next draw return exactly this value instead of the one
        // after it. One draw leaves last_value at 4521, a second would move it to 4522, which the
        // last check of this test would notice.
        db.admin("SELECT setval('zelta_pcp.sq_numero_caixa', $1, false)", {sequencia});
        EstadoEstacao e = novaGancheira();
        e.ProcessoEtiqueta = processoEtiqueta;
        e.CodBarra = QStringLiteral("R000000100000112");
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, dadosLinha1());
        QCOMPARE(r.numeroCaixa, esperado);
        QCOMPARE(db.adminValue("SELECT numero_caixa FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1", {r.idLoteEntrada}).toString(), esperado);
        // The result carries the factory code unpadded, "7" and not "007", even when the number is
        // printed without it.
        QCOMPARE(r.codigoFabrica, QString::number(codigoFabrica));
        // a piece without a stock label gets its line in the message bar
        QCOMPARE(r.imprimeEtiquetas, processoEtiqueta);
        if (!processoEtiqueta)
            QCOMPARE(r.linhaConfirmacao, QString("Etiqueta : R000000100000112. Banda: B. Peso Liquido: 0.00, Gravada com Sucesso"));
        // the number drawn is not drawn again
        if (processoEtiqueta)
            QCOMPARE(db.adminValue("SELECT last_value FROM zelta_pcp.sq_numero_caixa").toLongLong(), sequencia);
    }

    // A hook with a tare of 1.5: pieces of 20.000 and 17.500; the first writes the pallet row.
    void duasPecasDeUmaGancheira()
    {
        const Contagem antes = conta();
        EstadoEstacao e = novaGancheira();
        // The piece weight is already net. It is stored as 20.000 beside a tare of 1.500, not
        // reduced to 18.500.
        e.peso_peca = 20.0;
        const ResultadoGravacao primeira = GravacaoPesagem::Grava(e, dadosLinha1());
        QVERIFY(primeira.palletGravado && primeira.etiquetaPalletDevida && primeira.imprimeEtiquetas);
        QVERIFY(primeira.idPallet > 0);
        // The extra parentheses are needed because the preprocessor would take the commas inside
        // the braces as separators between macro arguments.
        QCOMPARE(conta(), (Contagem{antes.pesagens + 1, antes.lotes + 1, antes.pallets + 1}));
        // Aplica carries the result back into the station state, clearing IniciandoNovoPallet and
        // filling id_pallet. The second piece depends on both to join this pallet instead of
        // opening another.
        primeira.Aplica(e);
        QVERIFY(!e.IniciandoNovoPallet);
        QCOMPARE(e.id_pallet, primeira.idPallet);

        e.peso_peca = 17.5;
        const ResultadoGravacao segunda = GravacaoPesagem::Grava(e, dadosLinha1());
        QVERIFY(!segunda.palletGravado && !segunda.etiquetaPalletDevida);
        QCOMPARE(segunda.idPallet, primeira.idPallet);
        QCOMPARE(conta(), (Contagem{antes.pesagens + 2, antes.lotes + 2, antes.pallets + 1}));

        const QVariant pallet = qint64(primeira.idPallet);
        // concat_ws skips nulls, which would shift the remaining values unnoticed, so columns
        // expected to be null are tested with IS NULL and show as t. The pallet is expected
        // already closed, with equal opening and closing times.
        QCOMPARE(db.adminValue("SELECT concat_ws('|', situacao, tipo, destino, id_camara, id_endereco_almoxarifado, codigo_almoxarifado,"
                               " desmontar_automatico, nome_terminal, usuario_abertura, usuario_encerramento, sequencial_produto IS NULL,"
                               " data_abertura = data_encerramento, data_alocacao IS NULL) FROM zelta_pcp.pallet WHERE id_pallet = $1", {pallet})
                     .toString(),
                 QString("C|M|PRD|1|201|20|1|BALANCA01|OPERADOR|OPERADOR|t|t|t"));
        // each weighing linked to its own lot, with the net weight and the tare
        QCOMPARE(db.adminValue("SELECT string_agg(concat_ws('|', q.peso, q.tara, l.peso, q.origem, q.forma_pesagem, q.id_tabela_pcp,"
                               " q.usuario_criacao, q.id_lote_anterior IS NULL, l.data_producao = CAST(q.data_movimentacao AS date)),"
                               " ';' ORDER BY q.id_quarteio)"
                               " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                               " WHERE q.id_pallet = $1", {pallet})
                     .toString(),
                 QString("20.000|1.500|20.000|G|Q|7002|OPERADOR|t|t;17.500|1.500|17.500|G|Q|7002|OPERADOR|t|t"));
        // the server's clock of the recording
        QVERIFY(qAbs(primeira.dataMovimentacao.secsTo(QDateTime::currentDateTime())) < 300);
        // The expected text lists the values in the order of this select, so a column added or
        // moved here needs the same change there.
        QCOMPARE(db.adminValue("SELECT concat_ws('|', tipo_movimento, especie_movimento, quantidade, tipo_embalagem, tara_total, reimpressao,"
                               " producao, reprocessamento, tara_embalagem, id_idioma, codigo_sif, id_camara, quarteio, corte_menor,"
                               " quarteio_sem_corte_menor, id_tabela_pcp, id_parametro_lote, id_item_tabela_pcp, id_linha_producao,"
                               " data_validade, data_abate IS NULL, id_lote_anterior IS NULL)"
                               " FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1", {primeira.idLoteEntrada})
                     .toString(),
                 QString("501|PRD|1.000|1|0.050|0|1|0|0.050|3|1234|1|1|0|1|7002|1|700201|1|2026-03-16|t|t"));
        QCOMPARE(primeira.idIdioma, qint64(3));
        QCOMPARE(GravacaoPesagem::IdiomaLayout(31), qint64(3));
        // A layout with no language to give yields 0 rather than an error.
        QCOMPARE(GravacaoPesagem::IdiomaLayout(999), qint64(0));
    }

    // A carcass piece: label fields, type 9 stored as 2, shelf life from the slaughter date.
    void pecaDeCarcaca_data()
    {
        QTest::addColumn<int>("tipoPeca");
        QTest::addColumn<int>("diasValidade");
        QTest::addColumn<int>("tipoGravado");
        QTest::addColumn<int>("diasDepoisDoAbate");
        // Fifteen days from the slaughter on 2026-02-20 give 2026-03-07. Counting from the
        // station's server date would give 2026-03-16, so the two bases cannot be confused.
        QTest::newRow("pointed brisket, 15 days") << 2 << 15 << 2 << 15;
        // With zero days the expiry date is the slaughter date itself, not a null.
        QTest::newRow("type 9 stored as 2, no shelf life") << 9 << 0 << 2 << 0;
    }
    void pecaDeCarcaca()
    {
        QFETCH(int, tipoPeca);
        QFETCH(int, diasValidade);
        QFETCH(int, tipoGravado);
        QFETCH(int, diasDepoisDoAbate);
        // Both data rows weigh the same carcass, so the pieces left by the previous row are
        // removed before the rear-quarter rule can see them.
        db.admin("DELETE FROM zelta_pcp.quarteio WHERE id_registro_abate = 1000001");
        EstadoEstacao e = novaGancheira();
        e.id_registro_abate = 1000001;
        e.id_carcaca_pesagem = 1000001;
        e.banda = 1;
        e.tipo_peca = tipoPeca;
        e.dias_validade = diasValidade;
        e.data_abate = QDate(2026, 2, 20);
        e.peso_peca = 30;
        e.ProcessoEtiqueta = false;
        e.CodBarra = QStringLiteral("R000000100000112");
        DadosGravacao d = dadosLinha1();
        d.sequencialProduto = 1003;  // not a hind quarter
        // Deliberately different from CodBarra: the lot must keep CodBarra as its number, while
        // the confirmation line must show this text.
        d.etiqueta = QStringLiteral("R0000001000001A2");
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, d);
        QVERIFY(!r.recusa);
        QCOMPARE(r.dataValidade, QDate(2026, 2, 20).addDays(diasDepoisDoAbate));
        QCOMPARE(db.adminValue("SELECT concat_ws('|', q.tipo_peca, q.banda, q.id_registro_abate, q.id_carcaca_pesagem, l.data_abate,"
                               " l.data_impressa, l.data_validade, l.numero_caixa)"
                               " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                               " WHERE q.id_quarteio = $1", {r.idQuarteio})
                     .toString(),
                 QString("%1|1|1000001|1000001|2026-02-20|2026-02-20|%2|R000000100000112")
                     .arg(tipoGravado).arg(r.dataValidade.toString(Qt::ISODate)));
        // the label box differs from the number: the box is shown
        QCOMPARE(r.linhaConfirmacao, QStringLiteral("Etiqueta : R0000001000001A2. Banda: A%1. Peso Liquido: 30.00, Gravada com Sucesso")
                                         .arg(tipoPeca == 9 ? " - Traseiro Capote" : " - PA"));
    }

    // A failure inside the recording leaves no row; the hook's next piece writes the pallet row.
    void falhaNoMeioNaoDeixaNada()
    {
        // NOT VALID leaves existing rows unchecked but still applies to new ones. The 5000 weighed
        // below therefore fails at the lot insert, and any row already written for the piece must
        // go with it.
        db.admin("ALTER TABLE zelta_pcp.lote_entrada ADD CONSTRAINT lote_entrada_peso_teste CHECK (peso < 1000) NOT VALID");
        const Contagem antes = conta();
        EstadoEstacao e = novaGancheira();
        e.peso_peca = 5000;
        try {
            GravacaoPesagem::Grava(e, dadosLinha1());
            QFAIL("recorded past a failing constraint");
        } catch (const AppError& erro) {
            QCOMPARE(erro.message(), QString("Valor não permitido para este campo!"));
        }
        QCOMPARE(conta(), antes);
        QVERIFY(!conn->inTransaction());
        // The flag has to survive the failure. Were it cleared, the next piece would count on a
        // pallet row that was rolled back.
        QVERIFY(e.IniciandoNovoPallet);

        // an error while the labels are handed over rolls the piece back too
        e.peso_peca = 20;
        try {
            // The hand-over function runs before the commit, which is why an exception thrown in
            // it can still undo the rows.
            GravacaoPesagem::Grava(e, dadosLinha1(), QString(kDataBase), [](const ResultadoGravacao&) {
                throw AppError(QStringLiteral("Impressora indisponível."));
            });
            QFAIL("recorded past a failing label hand-over");
        } catch (const AppError& erro) {
            QCOMPARE(erro.message(), QString("Impressora indisponível."));
        }
        QCOMPARE(conta(), antes);
        QVERIFY(!conn->inTransaction());

        const ResultadoGravacao r = GravacaoPesagem::Grava(e, dadosLinha1());
        QVERIFY(r.palletGravado);
        QCOMPARE(conta(), (Contagem{antes.pesagens + 1, antes.lotes + 1, antes.pallets + 1}));
        db.admin("ALTER TABLE zelta_pcp.lote_entrada DROP CONSTRAINT lote_entrada_peso_teste");
    }

    // Work the connection had pending is committed with the piece.
    void transacaoAbertaEConfirmada()
    {
        conn->startTransaction();
        Query pendente;
        pendente.setSql(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (77, 1)"));
        pendente.execSql();
        EstadoEstacao e = novaGancheira();
        e.peso_peca = 10;
        GravacaoPesagem::Grava(e, dadosLinha1());
        QVERIFY(!conn->inTransaction());
        // With the transaction already closed, finding the row proves it was committed and not
        // rolled back.
        Query q;
        q.setSql(QStringLiteral("SELECT count(*) AS n FROM zelta.clausula_in WHERE chave = 77"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("n")).asInteger(), qint64(1));
    }

    void corteMenor()
    {
        EstadoEstacao e = novaGancheira();
        e.id_linha_producao = 2;
        e.id_endereco_almox = 202;
        e.dias_validade = 10;
        e.peso_peca = 1.234;
        e.valor_tara = 0.32;
        // The station state says 0, yet the pallet row is expected with 1, so the smaller-cut
        // origin does not take this value from the state.
        e.desmontar_automatico = 0;
        DadosGravacao d;
        d.origem = DadosGravacao::Origem::CorteMenor;
        d.sequencialProduto = 2001;
        d.idTabelaPcp = 7101;
        d.idCamara = 1;
        d.imprimirEtiquetaPallet = true;
        // Unlike the hook station, which records the server's clock, this origin stores the time
        // it is given: 14:05:00 must come back unchanged.
        d.dataMovimentacao = QDateTime(QDate(2026, 3, 1), QTime(14, 5));
        // Expiry is counted from this date: ten days after 2026-03-01 is 2026-03-11.
        d.dataBaseValidade = QDate(2026, 3, 1);
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, d);
        QVERIFY(r.palletGravado && !r.etiquetaPalletDevida && r.imprimeEtiquetas);
        // The order is expected only on the lot: l.id_tabela_pcp is 7101 while q.id_tabela_pcp is
        // null. The chamber likewise appears on the lot and not on the pallet.
        QCOMPARE(db.adminValue("SELECT concat_ws('|', p.situacao, p.id_camara IS NULL, p.desmontar_automatico, q.origem,"
                               " q.id_tabela_pcp IS NULL, q.data_movimentacao, l.id_tabela_pcp, l.id_camara, l.data_producao, l.data_validade,"
                               " l.id_item_tabela_pcp)"
                               " FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                               " JOIN zelta_pcp.pallet p ON p.id_pallet = q.id_pallet WHERE q.id_quarteio = $1", {r.idQuarteio})
                     .toString(),
                 QString("E|t|1|C|t|2026-03-01 14:05:00|7101|1|2026-03-01|2026-03-11|710101"));
    }

    void quartoTraseiro_data()
    {
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<int>("banda");
        QTest::addColumn<int>("tipoPeca");
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("mensagem");
        const QString traseiroProduzido = "Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.";
        const QString paBaixada = "Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada";
        // carcass 7 side 1: a hind quarter weighed and reversed; carcass 8 side 1: a type-9 piece weighed
        QTest::newRow("brisket after a reversed hind quarter") << qint64(1000007) << 1 << 2 << qint64(1003) << traseiroProduzido;
        QTest::newRow("type 9 after the hind quarter") << qint64(1000007) << 1 << 9 << qint64(1003) << traseiroProduzido;
        // The rule looks at one side of one carcass, so a hind quarter taken from side 1 does not
        // block side 2.
        QTest::newRow("brisket of the other side") << qint64(1000007) << 2 << 2 << qint64(1003) << QString();
        QTest::newRow("hind quarter after a type-9 piece") << qint64(1000008) << 1 << 1 << qint64(1001) << paBaixada;
        QTest::newRow("forequarter after a type-9 piece") << qint64(1000008) << 1 << 3 << qint64(1002) << QString();
        QTest::newRow("hind quarter of a free side") << qint64(1000008) << 2 << 1 << qint64(1001) << QString();
    }
    void quartoTraseiro()
    {
        QFETCH(qint64, registro);
        QFETCH(int, banda);
        QFETCH(int, tipoPeca);
        QFETCH(qint64, produto);
        QFETCH(QString, mensagem);
        // This runs again for every data row with the same fixed ids, hence ON CONFLICT DO
        // NOTHING. The first piece has a reversal date and still counts against the brisket.
        db.admin("INSERT INTO zelta_pcp.quarteio (id_quarteio, sequencial_produto, id_registro_abate, banda, tipo_peca, data_estorno) VALUES"
                 " (990001, 1001, 1000007, 1, 1, LOCALTIMESTAMP), (990002, 1003, 1000008, 1, 9, NULL) ON CONFLICT DO NOTHING");
        const auto recusa = GravacaoPesagem::ValidaQuartoTraseiro(tipoPeca, banda, produto, registro);
        QCOMPARE(recusa ? recusa->texto : QString(), mensagem);
        if (!recusa)
            return;
        QCOMPARE(recusa->tamanho, 15);
        QVERIFY(recusa->somErro);
        // the recording stops before touching the database, drawing no number
        const Contagem antes = conta();
        // A sequence does not go back on rollback, so an unchanged last_value shows that no number
        // was drawn, not merely that one was undone.
        const qint64 numero = db.adminValue("SELECT last_value FROM zelta_pcp.sq_numero_caixa").toLongLong();
        EstadoEstacao e = novaGancheira();
        e.id_registro_abate = registro;
        e.banda = banda;
        e.tipo_peca = tipoPeca;
        DadosGravacao d = dadosLinha1();
        d.sequencialProduto = produto;
        // work the connection had pending is neither committed nor rolled back by a refusal
        conn->startTransaction();
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, d);
        QVERIFY(conn->inTransaction());
        // Ends the transaction this test opened itself, so the next data row can start its own.
        conn->rollback();
        QCOMPARE(r.recusa ? r.recusa->texto : QString(), mensagem);
        QCOMPARE(conta(), antes);
        QCOMPARE(db.adminValue("SELECT last_value FROM zelta_pcp.sq_numero_caixa").toLongLong(), numero);
    }
};

// No widgets are used here, so a core application without a GUI is enough. The moc include after
// it is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGravacaoPesagem)
#include "tst_gravacaopesagem.moc"
