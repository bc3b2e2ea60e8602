// The hook station's labels over the demo plant's line 1 (layouts 31 and 32 of company 1): pieces
// recorded and their labels sent to a network printer on 127.0.0.1, the layout checks, the last label
// again within its limit, a printer that is off, the day's hooks with their sums, and the
// shank-label second-copy right.
#include "DataAccess.h"
#include "Errors.h"
#include "EstacaoPesagem.h"
#include "EtiquetasEstacao.h"
#include "FuncoesBanco.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "../labels/ImpressoraTeste.h"
#include "PesagemGancheiraSql.h"
#include "TestSupport.h"
#include "U_GeraEtiquetaProducao.h"

#include <QScopeGuard>
#include <QtTest>

using namespace EtiquetasEstacao;

namespace {
// Workstation name used by most recordings and print destinations here; grades uses BALANCA78
// instead, because its sums would otherwise include pieces that other tests recorded today.
constexpr auto kTerminal = "BALANCA77";

// The two kinds of label are told apart by the graphic each one names in its ZPL, so a test can
// sort what the printer received without relying on the order of arrival.
bool Estoque(const QByteArray& zpl) { return zpl.contains("SIF.GRF"); }
bool Pallet(const QByteArray& zpl) { return zpl.contains("LOGO.GRF"); }
}  // namespace

// All tests share one database and one connection, and the pieces they record stay there for the
// tests that follow. A test must therefore look for its own lot or box number, compare counts
// before and after, or use ids or a workstation of its own. Rows of the demo plant that a test
// changes are put back by a scope guard where later tests depend on them.
class TestEtiquetasEstacao : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after db, so it is also destroyed before it; cleanupTestCase normally drops it
    // earlier, once the label workers have ended.
    std::unique_ptr<Connection> conn;
    // Collects the messages shown to the user. Refusals are returned to the caller as values,
    // while a failure inside a label worker appears only here, which is why tests that expect a
    // clean print compare it with an empty list.
    MessageRecorder mensagens;

    // The launcher's production parameters of company 1.
    ParametrosEtiquetas parametros()
    {
        // Read again from the database at each call and returned by value, so a test can change
        // the layout or the time limit in its copy without affecting the others.
        Query q(kDataBase);
        q.setSql(PesagemGancheiraSql::parametros());
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        q.open();
        return ParametrosEtiquetas::De(q);
    }
    // The last value is the company, 1. A stock label request takes its company from here, but a
    // pallet label request takes the one passed to EtiquetaPallet, as pedidos checks by passing 2.
    static DestinoEtiquetas destino(const QString& porta) { return {porta, QString::fromLatin1(kTerminal), QVariant(1)}; }

    // A new hook's first piece of 20.000 kg.
    static EstadoEstacao gancheira()
    {
        EstadoEstacao e = GancheiraLinha1(QString::fromLatin1(kTerminal));
        e.peso_peca = 20.0;
        e.CodBarra = QStringLiteral("R000000100000112");  // the box number when the stock number is not drawn
        return e;
    }
    static DadosGravacao dados(bool pallet = false)
    {
        // The pallet flag is the only thing that varies: with it set, the recording reports a
        // pallet label as due, whatever the stock label flags of the station say.
        DadosGravacao d = DadosOrdemLinha1();
        d.imprimirEtiquetaPallet = pallet;
        return d;
    }
    // Waits until every label worker has ended (their messages then shown).
    static void aguardaGeradores() { QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 60000); }
    // Counts the pieces of the whole table, including those of earlier tests, so only the
    // difference between two calls means anything.
    qint64 pesagens() { return db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio").toLongLong(); }

private slots:
    void initTestCase()
    {
        // The connection must be attached before any Query on kDataBase is opened. The same user
        // is then set for connections that the code under test opens by itself; OPERADOR is also
        // the user whose reversal right direitoUltimaEtiqueta rewrites.
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca")));
        db.useForOwnConnections(QStringLiteral("OPERADOR"), QStringLiteral("balanca"));
    }
    void cleanupTestCase()
    {
        // The workers are ended before the connection goes away, so none is still printing while
        // the database is being closed.
        EncerraGeradoresEtiqueta();
        conn.reset();
    }
    // Qt Test runs this before every data row as well as every test, so a message from one row
    // cannot fail the next.
    void init() { mensagens.clear(); }

    // After a recording: which labels print, by the station's printing flags and the parameters.
    void etiquetasDaGravacao_data()
    {
        QTest::addColumn<bool>("processoEtiqueta");
        QTest::addColumn<bool>("processoEtiquetaProduto");
        QTest::addColumn<bool>("produtoImprime");
        QTest::addColumn<bool>("palletDevido");
        QTest::addColumn<bool>("estoque");
        QTest::addColumn<bool>("pallet");
        QTest::newRow("every piece prints") << true << false << false << false << true << false;
        QTest::newRow("marked products, marked") << false << true << true << false << true << false;
        // With the general flag off and the marked-products flag on, the product's own mark
        // decides: this row and the one before differ only in that mark, and only the marked
        // product prints.
        QTest::newRow("marked products, not marked") << false << true << false << false << false << false;
        // The mark alone is not enough: with both station flags off, a marked product still gets
        // no stock label.
        QTest::newRow("no stock labels") << false << false << true << false << false << false;
        QTest::newRow("no stock labels, pallet label") << false << false << false << true << false << true;
        QTest::newRow("both") << true << false << false << true << true << true;
    }
    void etiquetasDaGravacao()
    {
        QFETCH(bool, processoEtiqueta);
        QFETCH(bool, processoEtiquetaProduto);
        QFETCH(bool, produtoImprime);
        QFETCH(bool, palletDevido);
        QFETCH(bool, estoque);
        QFETCH(bool, pallet);
        ImpressoraTeste impressora;
        EstadoEstacao e = gancheira();
        e.ProcessoEtiqueta = processoEtiqueta;
        e.ProcessoEtiquetaProduto = processoEtiquetaProduto;
        e.produtoImprimeEtiqueta = produtoImprime;
        // The station's flags are set before this call because ImprimeGravacao receives only the
        // result, not the state; whether the stock label prints has to be settled while recording.
        const ResultadoGravacao r = GravacaoPesagem::Grava(e, dados(palletDevido));
        QVERIFY(ImprimeGravacao(r, parametros(), destino(impressora.porta())).isEmpty());
        // The two expected flags add up to the number of documents: 2 for the row "both", 1 for
        // "every piece prints", 0 for "no stock labels".
        const QList<QByteArray> docs = impressora.documentos(int(estoque) + int(pallet));
        aguardaGeradores();
        // Counted again after the workers have ended, so that a label too many is noticed even if
        // it arrived after the expected ones were taken. For "not marked" this must be 0 + 0.
        QCOMPARE(docs.size() + impressora.pendentes(), int(estoque) + int(pallet));
        QCOMPARE(mensagens.texts(), QStringList());
        for (const QByteArray& zpl : docs) {
            if (Estoque(zpl)) {
                QVERIFY(estoque);
                // The 20.0 kg of the piece are printed with a decimal comma and three decimals.
                QVERIFY2(zpl.contains("20,000 KG"), zpl.constData());
                // Has to be checked before the search below it, since every byte array contains
                // the empty string and a missing box number would otherwise pass.
                QVERIFY(!r.numeroCaixa.isEmpty());
                QVERIFY2(zpl.contains(r.numeroCaixa.toLatin1()), zpl.constData());
            } else {
                QVERIFY(pallet && Pallet(zpl));
                // The pallet id is held as a floating-point number; the cast makes number() write
                // plain digits, where a double such as 1234567 would come out as 1.23457e+06.
                QVERIFY2(zpl.contains("P" + QByteArray::number(qint64(r.idPallet))), zpl.constData());
            }
        }
    }

    // A recording asks for the hook's pallet label first, then for the piece's stock label; the
    // scale's buffers are cleared once the stock layout is found configured, before its active check.
    void ordemDaGravacao_data()
    {
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QStringList>("passos");
        // Without layouts the buffers are not cleared at all, and the pallet warning still comes
        // before the stock one, so one refusal does not stop the other request.
        QTest::newRow("no layouts") << QVariant() << QStringList{"É necessário configurar o Layout de Etiqueta da Gancheira!!!",
                                                                 "É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                                                                 "Parâmetros de Produção!!!"};
        // Both labels use layout 31 here, so the leading space, which only the pallet label's text
        // has, is what shows that its message comes first.
        QTest::newRow("inactive layouts") << QVariant(31) << QStringList{"limpa buffers",
                                                                         " O Layout (31) encontra-se inativo! Por favor, verifique! ",
                                                                         "O Layout (31) encontra-se inativo! Por favor, verifique! "};
    }
    void ordemDaGravacao()
    {
        QFETCH(QVariant, layout);
        QFETCH(QStringList, passos);
        ParametrosEtiquetas p;
        p.layoutQuarteio = p.layoutGancheira = layout;
        p.ativoQuarteio = p.ativoGancheira = 0;
        // The result is filled in by hand, without a recording: both rows end in refusals, so hook
        // 777 and lot 555 need not exist and COM9 is never printed to.
        ResultadoGravacao r;
        r.imprimeEtiquetas = true;
        r.etiquetaPalletDevida = true;
        r.idPallet = 777;
        r.idLoteEntrada = 555;
        QStringList feitos;
        // The callback adds its step while ImprimeGravacao runs, whereas the messages are added
        // only after it has returned its whole list. That is why "limpa buffers" stands first in
        // the expected steps although the pallet label is asked for earlier; the list proves the
        // order among messages, and whether the buffers were cleared, but not when they were
        // cleared relative to the pallet request.
        for (const MensagemEstacao& m : ImprimeGravacao(r, p, destino(QStringLiteral("COM9")), [&] { feitos << QStringLiteral("limpa buffers"); }))
            feitos << m.texto;
        QCOMPARE(feitos, passos);
    }

    // A new-style layout whose query names the request's dates prints from the station: the dates a
    // request always carries (production, printing, expiry) are the empty date-time when the station
    // gives none, and a slaughter date it does not give is NULL.
    void layoutNovoComDatas()
    {
        // The columns LOTE and DATAS of the layout's query fill the marks of the same names in the
        // ZPL. The query reads no table, so the lot number asked for need not exist. concat_ws
        // leaves out NULL values, so a NULL among the first three dates would shorten the text
        // instead of passing unseen; the slaughter date has a coalesce to make its NULL visible.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) "
                 "VALUES (7301, 'DATAS', 1, 1, ?, '^XA^FD<<LOTE>>|<<DATAS>>^FS^XZ')",
                 {QStringLiteral("SELECT :ID_LOTE_ENTRADA::bigint AS LOTE, concat_ws('|', to_char(:DATA_PRODUCAO::timestamp, 'DD/MM/RRRR'), "
                                 "to_char(:DATA_IMPRESSA::timestamp, 'DD/MM/RRRR'), to_char(:DATA_VALIDADE::timestamp, 'DD/MM/RRRR'), "
                                 "coalesce(to_char(:DATA_ABATE::timestamp, 'DD/MM/RRRR'), 'sem abate')) AS DATAS")});
        // The other parameters stay as the plant has them; only the stock layout is replaced by
        // the one just inserted, and it must be marked active here too, because the active check
        // reads this copy.
        ParametrosEtiquetas p = parametros();
        p.layoutQuarteio = 7301;
        p.ativoQuarteio = 1;
        ImpressoraTeste impressora;
        QVERIFY(!Imprime_Etiquetas(p, destino(impressora.porta()), QVariant(), 555));
        // Lot 555 comes back as LOTE, then three times the empty date-time, which is 30/12/1899,
        // and then the text standing for a NULL slaughter date. The comparison is exact, including
        // the line end sent after the ZPL.
        QCOMPARE(impressora.documentos(1), QList<QByteArray>{"^XA^FD555|30/12/1899|30/12/1899|30/12/1899|sem abate^FS^XZ\r\n"});
        aguardaGeradores();
        QCOMPARE(mensagens.texts(), QStringList());
    }

    // Layouts missing or inactive: the warning, and no request.
    void layouts_data()
    {
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<int>("ativo");
        QTest::addColumn<QString>("estoque");
        QTest::addColumn<QString>("pallet");
        // An empty expected text means that no refusal may be returned.
        QTest::newRow("active") << QVariant(31) << 1 << QString() << QString();
        QTest::newRow("none") << QVariant() << 1
                              << "É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!"
                              << "É necessário configurar o Layout de Etiqueta da Gancheira!!!";
        QTest::newRow("inactive") << QVariant(31) << 0 << "O Layout (31) encontra-se inativo! Por favor, verifique! "
                                  << " O Layout (31) encontra-se inativo! Por favor, verifique! ";
    }
    void layouts()
    {
        QFETCH(QVariant, layout);
        QFETCH(int, ativo);
        QFETCH(QString, estoque);
        QFETCH(QString, pallet);
        ParametrosEtiquetas p;
        p.layoutQuarteio = p.layoutGancheira = layout;
        p.ativoQuarteio = p.ativoGancheira = ativo;
        // Only the requests are built here, nothing is handed to a generator, so the port and the
        // ids are never used.
        const PedidoEtiqueta e = EtiquetaEstoque(p, destino(QStringLiteral("COM9")), 3, 555);
        const PedidoEtiqueta g = EtiquetaPallet(p, destino(QStringLiteral("COM9")), 1, 777);
        QCOMPARE(e.recusa ? e.recusa->texto : QString(), estoque);
        QCOMPARE(g.recusa ? g.recusa->texto : QString(), pallet);
        if (e.recusa)
            QCOMPARE(e.recusa->tamanho, 15);
    }

    // The requests as the generator gets them: a stock label, its second copy and a pallet label.
    void pedidos()
    {
        ParametrosEtiquetas p;
        p.layoutQuarteio = 31;
        p.layoutGancheira = 32;
        p.ativoQuarteio = p.ativoGancheira = 1;
        // The language (3) and the lot (555) are given different values so that a mix-up of the
        // two arguments shows in the checks below. Without a second copy the box number is the
        // fixed text ISENTO, not the lot's own number.
        const TEtiqueta e = EtiquetaEstoque(p, destino(QStringLiteral("COM9")), 3, 555).etiqueta;
        QVERIFY(e.imprimeTesteira && !e.geraLoteEntrada && !e.validaTesteira && !e.seta2ViaImpressa);
        QCOMPARE(e.qtdEtiquetas, 1);
        QCOMPARE(e.portaImpressora, QStringLiteral("COM9"));
        QCOMPARE(e.nomeTerminal, QString::fromLatin1(kTerminal));
        QCOMPARE(e.idLayoutImpressao, 31.0);
        QCOMPARE(e.idLoteEntrada, QVariant(555));
        QCOMPARE(e.idIdioma, QVariant(3));
        QCOMPARE(e.codigoEmpresa, QVariant(1));
        QCOMPARE(e.numeroCaixa, QStringLiteral("ISENTO"));
        QVERIFY(e.sqlFixaImpressao.isEmpty() && !e.idPallet.isValid());

        // Passing a SegundaVia is what turns the request into a second copy: it sets the flag and
        // brings in the real box number and the reason, 2, in place of ISENTO.
        const TEtiqueta v = EtiquetaEstoque(p, destino(QStringLiteral("COM9")), 3, 555, SegundaVia{QStringLiteral("000004521"), 2}).etiqueta;
        QVERIFY(v.seta2ViaImpressa);
        QCOMPARE(v.numeroCaixa, QStringLiteral("000004521"));
        QCOMPARE(v.idMotivoSegundaVia, QVariant(2));

        // Company 2 is passed on purpose while the destination says 1, which shows that the
        // argument wins. The terminal name stays empty although the destination has one, and no
        // lot is set.
        const TEtiqueta g = EtiquetaPallet(p, destino(QStringLiteral("COM9")), 2, 777).etiqueta;
        QCOMPARE(g.idLayoutImpressao, 32.0);
        QCOMPARE(g.idPallet, QVariant(777.0));
        QCOMPARE(g.codigoEmpresa, QVariant(2));
        QVERIFY(!g.idLoteEntrada.isValid() && g.nomeTerminal.isEmpty());
        QCOMPARE(g.numeroCaixa, QStringLiteral("ISENTO"));
    }

    // The last label again: within the limit (5 s) it prints, after it it is refused; another user's
    // labels, and with "marked products only" a product not marked, are not the user's last label.
    void ultimaEtiqueta_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("usuario");  // empty: the station's user
        QTest::addColumn<bool>("soMarcados");
        QTest::addColumn<QString>("recusa");
        const QString limite = "ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma ultrapassou o limite de 5 segundos "
                               "parametrizados. Data Produção Etiqueta: 01/03/2026 06:00:00!";
        // The limit itself still counts as in time: a label made at 06:00:00 prints at 06:00:05
        // and is refused at 06:00:06.
        QTest::newRow("at the limit") << 5 << QString() << false << QString();
        QTest::newRow("just made") << 0 << QString() << false << QString();
        QTest::newRow("past the limit") << 6 << QString() << false << limite;
        QTest::newRow("another user") << 0 << "OUTRO" << false << QString::fromUtf8(kEtiquetaInexistente);
        // Here the product loses its mark and only marked products are searched, so the fresh
        // label counts as not existing rather than as too old.
        QTest::newRow("product not marked") << 0 << QString() << true << QString::fromUtf8(kEtiquetaInexistente);
    }
    void ultimaEtiqueta()
    {
        QFETCH(int, segundos);
        QFETCH(QString, usuario);
        QFETCH(bool, soMarcados);
        QFETCH(QString, recusa);
        if (soMarcados) {
            db.admin("UPDATE zelta_ven.produto SET imprime_etiqueta_quarteio = 0 WHERE sequencial_produto = 1001");
        }
        // Runs on every way out, including the early return of a failed check, so a failure here
        // does not leave product 1001 unmarked for the tests that follow. On rows that did not
        // change the mark it does no harm.
        const auto restaura = qScopeGuard([&] { db.admin("UPDATE zelta_ven.produto SET imprime_etiqueta_quarteio = 1 WHERE sequencial_produto = 1001"); });
        const ResultadoGravacao r = GravacaoPesagem::Grava(gancheira(), dados());
        const QDateTime feita(QDate(2026, 3, 1), QTime(6, 0));
        // The label's time is set to a known moment after recording, and the call below receives
        // its "now" as that moment plus the row's seconds, so the limit is tested exactly and does
        // not depend on how fast the test runs.
        db.admin("UPDATE zelta_pcp.lote_entrada SET data_etiqueta = $1 WHERE id_lote_entrada = $2", {feita, r.idLoteEntrada});
        ParametrosEtiquetas p = parametros();
        p.limiteTempoEstorno = 5;
        ImpressoraTeste impressora;
        // The station's user is looked up at run time, as data rows are built with an empty text
        // for it.
        const QString quem = usuario.isEmpty() ? UsuarioBanco() : usuario;
        const auto m = ImprimeUltimaEtiqueta(p, destino(impressora.porta()), quem, soMarcados, QDate::currentDate(), 1,
                                             feita.addSecs(segundos));
        QCOMPARE(m ? m->texto : QString(), recusa);
        if (recusa.isEmpty()) {
            const QList<QByteArray> docs = impressora.documentos(1);
            QCOMPARE(docs.size(), 1);
            QVERIFY2(docs[0].contains(r.numeroCaixa.toLatin1()), docs[0].constData());
        }
        aguardaGeradores();
        // Checked after the workers have ended: a refused row must have sent nothing, and a
        // printing row nothing beyond the document already taken.
        QCOMPARE(impressora.pendentes(), 0);
    }

    // An error while the last label is handed over (here the scale's port, cleared on the way): the
    // message with its box number, the station told to clear its reading, nothing printed.
    void ultimaEtiquetaComErro()
    {
        const ResultadoGravacao r = GravacaoPesagem::Grava(gancheira(), dados());
        ImpressoraTeste impressora;
        bool limpaLeitura = false;
        // The callback that throws stands for the clearing of the scale's port. The exception must
        // not leave the function: it has to come back as a message, with limpaLeitura set.
        const auto m = ImprimeUltimaEtiqueta(
            parametros(), destino(impressora.porta()), UsuarioBanco(), false, QDate::currentDate(), 1, {}, QString(kDataBase),
            [] { throw AppError(QStringLiteral("A porta da balança foi fechada.")); }, &limpaLeitura);
        QVERIFY(m);
        // The message names the box number, so the label had already been found when the error
        // happened; the text of the exception itself is not shown.
        QCOMPARE(m->texto, QStringLiteral("Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!").arg(r.numeroCaixa));
        QCOMPARE(m->tamanho, 20);
        QCOMPARE(int(m->forma), int(MensagemEstacao::Forma::Aviso));
        QVERIFY(limpaLeitura);
        aguardaGeradores();
        QCOMPARE(impressora.pendentes(), 0);

        // without an error the reading stays
        QVERIFY(!ImprimeUltimaEtiqueta(parametros(), destino(impressora.porta()), UsuarioBanco(), false, QDate::currentDate(), 1, {},
                                       QString(kDataBase), {}, &limpaLeitura));
        // The variable was still true from the failed call, so this proves that the function
        // writes false itself on success and does not merely leave the caller's value alone.
        QVERIFY(!limpaLeitura);
        QCOMPARE(impressora.documentos(1).size(), 1);
        aguardaGeradores();
    }

    // The last label needs a reversal right of the line's company.
    void direitoUltimaEtiqueta_data()
    {
        QTest::addColumn<QString>("permissao");  // empty: no row for the user
        QTest::addColumn<bool>("permite");
        // Either type of permission, U or T, is enough for the last label; only the missing row is
        // refused.
        QTest::newRow("own labels") << "U" << true;
        QTest::newRow("every label") << "T" << true;
        QTest::newRow("no right") << QString() << false;
    }
    void direitoUltimaEtiqueta()
    {
        QFETCH(QString, permissao);
        QFETCH(bool, permite);
        // The user's row is removed first, so the row "no right" really runs without one and the
        // others insert theirs without a duplicate.
        db.admin("DELETE FROM zelta_pcp.parametro_usuario_estorno WHERE usuario = 'OPERADOR'");
        // Puts back a row of type U for OPERADOR whatever the test did, even when a check returned
        // early.
        const auto restaura = qScopeGuard([&] {
            db.admin("DELETE FROM zelta_pcp.parametro_usuario_estorno WHERE usuario = 'OPERADOR'");
            db.admin("INSERT INTO zelta_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) "
                     "VALUES (1, 'OPERADOR', 'U', 'L')");
        });
        if (!permissao.isEmpty())
            db.admin("INSERT INTO zelta_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) "
                     "VALUES (1, 'OPERADOR', $1, 'L')",
                     {permissao});
        Query direitos(kDataBase);
        direitos.setSql(PesagemGancheiraSql::direitosEstorno());
        direitos.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        // The query must be open before the check, which judges the rights by the rows it holds;
        // for a user without a row it is empty and the refusal comes back.
        direitos.open();
        const auto recusa = RecusaDireitoUltimaEtiqueta(direitos);
        QCOMPARE(!recusa, permite);
        if (recusa)
            QVERIFY(recusa->texto.startsWith(QStringLiteral("ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta!")));
    }

    // A printer that is off: the generator's message, the piece stays recorded, and its label
    // prints again once the printer is back.
    void impressoraDesligada()
    {
        QString desligada;
        {
            // The printer lives only inside this block: it is created to obtain a valid port and
            // destroyed at once, so the port is well formed but nobody listens on it.
            ImpressoraTeste fechada;
            desligada = fechada.porta();
        }
        const qint64 antes = pesagens();
        const ResultadoGravacao r = GravacaoPesagem::Grava(gancheira(), dados());
        // No refusal is returned here, because the request itself is valid; the connection fails
        // later, in the worker, and is reported through the message recorder.
        QVERIFY(ImprimeGravacao(r, parametros(), destino(desligada)).isEmpty());
        aguardaGeradores();
        QCOMPARE(pesagens(), antes + 1);
        // the generator's message reaches the screen by a queued call, maybe after the worker ended
        QTRY_COMPARE(mensagens.messages.size(), 1);
        QVERIFY2(mensagens.texts().constFirst().contains(desligada), qPrintable(mensagens.texts().join('|')));

        // A new printer with a port of its own, so the label is sent to a different destination
        // from the one that failed; the box number below shows it is the same piece.
        ImpressoraTeste ligada;
        QVERIFY(!ImprimeUltimaEtiqueta(parametros(), destino(ligada.porta()), UsuarioBanco(), false, QDate::currentDate(), 1));
        const QList<QByteArray> docs = ligada.documentos(1);
        QCOMPARE(docs.size(), 1);
        QVERIFY(docs[0].contains(r.numeroCaixa.toLatin1()));
        aguardaGeradores();
    }

    // Two pieces of one hook (20.000 and 17.500): one hook of 2 pieces and 37.5 kg, with both labels.
    void grades()
    {
        // a workstation of its own: only these two pieces are its day
        EstadoEstacao e = GancheiraLinha1(QStringLiteral("BALANCA78"));
        e.peso_peca = 20.0;
        const ResultadoGravacao primeira = GravacaoPesagem::Grava(e, dados());
        // Carries the first result back into the station's state, so that the second piece joins
        // the same hook; the checks below expect a single hook and the first result's pallet id
        // for both labels.
        primeira.Aplica(e);
        e.peso_peca = 17.5;
        const ResultadoGravacao segunda = GravacaoPesagem::Grava(e, dados());

        EstacaoPesagem estacao;
        AberturaEstacao abertura;
        abertura.codigoEmpresa = 1;
        abertura.idLinhaProducao = 1;
        estacao.Configura(abertura);
        // The line and the workstation are set directly in the state before the grids are
        // refreshed; BALANCA78 has to match the name used for the two recordings, or their rows
        // would not be found.
        estacao.estado.id_linha_producao = 1;
        estacao.estado.nome_Terminal = QStringLiteral("BALANCA78");
        estacao.AtualizaGrid(QDate::currentDate());

        Query& pallets = *estacao.Q_Pallet;
        QCOMPARE(pallets.recordCount(), 1);
        QCOMPARE(pallets.valueOf(QStringLiteral("ID_PALLET")).toDouble(), primeira.idPallet);
        QCOMPARE(pallets.valueOf(QStringLiteral("qtd_pecas")).toLongLong(), qint64(2));
        QCOMPARE(pallets.valueOf(QStringLiteral("peso_liquido")).toDouble(), 37.5);
        // The gross weight adds 1.5 kg for each of the two pieces to the net weight: 37.5 + 3.0 =
        // 40.5.
        QCOMPARE(pallets.valueOf(QStringLiteral("peso_bruto")).toDouble(), 37.5 + 2 * 1.5);

        // the hook's labels, newest first
        Query& etiquetas = *estacao.Q_PesagemGancheira;
        QCOMPARE(etiquetas.recordCount(), 2);
        // The second piece comes first, so both the order and the pairing of box number and weight
        // are checked; each label stands for one piece, while the hook's row above counts two.
        const QList<std::pair<QString, double>> esperadas = {{segunda.numeroCaixa, 17.5}, {primeira.numeroCaixa, 20.0}};
        for (int linha = 0; linha < 2; ++linha) {
            const auto campo = [&](const char* nome) { return etiquetas.valueOf(QLatin1String(nome), linha); };
            QCOMPARE(campo("PALLET").toDouble(), primeira.idPallet);
            QCOMPARE(campo("ETIQUETA").toString(), esperadas[linha].first);
            QCOMPARE(campo("PESO").toDouble(), esperadas[linha].second);
            QCOMPARE(campo("PECAS").toLongLong(), qint64(1));
            QCOMPARE(campo("DATA_IMPRESSAO").toDate(), QDate::currentDate());
            QCOMPARE(campo("codigo_produto").toString(), QStringLiteral("10001"));
        }
    }

    // Order 7900 of item 79001 (product 10001, group 11, factor 2): its lots 3 + 2; another product of
    // group 11 (factor 0.5) 1 piece, i.e. 1 / 0.5 * 2 = 4; composition: group 12 composes it (10002:
    // 4 pieces) and it composes 10003 (1 piece), 5; two deboning weighings on the deboning line (one
    // on the hook line is not counted): 2 heads, 4 pieces in, 4 - 14 remaining.
    void rastreabilidade()
    {
        // Product 1901 shares group 11 with product 1001, the one followed here, so its pieces
        // belong in the group figure and not in the product figure.
        db.admin("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo) VALUES (1901, 19901, 'OUTRO', 11)");
        db.admin("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, prioridade, origem, situacao, id_linha_producao, codigo_empresa, "
                 "data_programacao) VALUES (7900, 9, 'T', 'A', 1, 1, CURRENT_DATE)");
        db.admin("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, fator_rastreabilidade_desossa) "
                 "VALUES (79001, 7900, 1001, 2), (79002, 7900, 1901, 0.5)");
        // The last lot belongs to order 7002 and must be left out: product 1001 gives 3 + 2 = 5
        // pieces, not 12.
        db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, quantidade, id_tabela_pcp) VALUES "
                 "(790001, 1001, 3, 7900), (790002, 1001, 2, 7900), (790003, 1901, 1, 7900), (790004, 1002, 4, 7900), (790005, 1003, 1, 7900), "
                 "(790006, 1001, 7, 7002)");
        // The two rows cover both directions: the first makes group 12 a component of product
        // 1001, the second makes group 11, that of product 1001, a component of product 1003.
        db.admin("INSERT INTO zelta_pcp.familia_composicao_produto (id_familia_composicao_produto, sequencial_produto, id_grupo) VALUES "
                 "(79001, 1001, 12), (79002, 1003, 11)");
        db.admin("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, id_linha_producao, sequencial_produto) VALUES "
                 "(79001, 7900, 2, 1002), (79002, 7900, 2, 2001), (79003, 7900, 1, 1002)");
        Query q(kDataBase);
        // The product is given by its code, 10001, while the inserted rows refer to it by its
        // sequence, 1001.
        AtualizaRastreabilidade(q, 10001, 79001);
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), 1);
        const auto v = [&](const char* campo) { return q.fieldByName(QLatin1String(campo)).asFloat(); };
        QCOMPARE(v("QUANTIDADE_PC_SAIDA_PRODUTO"), 5.0);
        QCOMPARE(v("QUANTIDADE_PC_SAIDA_GRUPO"), 4.0);
        QCOMPARE(v("QUANTIDADE_PC_COMPOSICAO"), 5.0);
        QCOMPARE(v("QUANTIDADE_CABECA_ENTRADA"), 2.0);
        // Two heads with the item's factor of 2 make 4 pieces in.
        QCOMPARE(v("QUANTIDADE_PC_ENTRADA_CONV"), 4.0);
        // Everything that went out is taken off: 4 - (5 + 4 + 5) = -10. The result may be negative
        // and is not cut off at zero.
        QCOMPARE(v("QUANTIDADE_PC_RESTANTE"), -10.0);

        // an item of another product gives no row
        AtualizaRastreabilidade(q, 10002, 79001);
        // The same query object is used again, so this also shows that the earlier row was
        // replaced; an active but empty query means no match, not an error.
        QVERIFY(q.isActive() && q.isEmpty());
    }

    // Carcasses in (order 7910 of today, item 79101 of factor 1, no deboning): one hot-weighed carcass
    // of today for each destination, one of the day before; the item counts those of its sale order's destination when
    // that destination's traceability model and classification allow, or without a sale order those of
    // the domestic destinations.
    void cabecasCarcacas_data()
    {
        QTest::addColumn<QVariant>("ordemVenda");
        QTest::addColumn<double>("cabecas");
        // Two carcasses have the domestic destination, but one was slaughtered the day before, so
        // the count is 1 and not 2.
        QTest::newRow("no sale order: domestic") << QVariant() << 1.0;
        QTest::newRow("model N, export") << QVariant(7901) << 1.0;
        // Destination 793 also has one carcass of today, so the 0 comes from its model and
        // classification, not from a lack of data.
        QTest::newRow("model S, not export") << QVariant(7902) << 0.0;
        QTest::newRow("model B, export") << QVariant(7903) << 1.0;
    }
    void cabecasCarcacas()
    {
        QFETCH(QVariant, ordemVenda);
        QFETCH(double, cabecas);
        // The test body runs once for each data row with the same ids and does not delete them, so
        // from the second row on the inserts must pass over what is already there.
        const QString seNovo = QStringLiteral(" ON CONFLICT DO NOTHING");
        db.admin("INSERT INTO zelta_pec.destino_abate (id_destino_abate, mercado_interno, tipo_destino, modelo_rastreabilidade, classificacao) "
                 "VALUES (791, 1, 'D', 'N', 'NR'), (792, 0, 'E', 'N', 'EX'), (793, 0, 'E', 'S', 'NR'), (794, 0, 'E', 'B', 'EX')" + seNovo);
        db.admin("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (7901, 792), (7902, 793), (7903, 794)" + seNovo);
        db.admin("INSERT INTO zelta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate) VALUES (7901, 1, CURRENT_DATE), "
                 "(7902, 1, CURRENT_DATE - 1)" + seNovo);
        db.admin("INSERT INTO zelta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate) VALUES "
                 "(7911, 7901, 791), (7912, 7901, 792), (7913, 7901, 793), (7914, 7901, 794), (7915, 7902, 791)" + seNovo);
        // the last carcass was slaughtered the day before: not this order's
        db.admin("INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, id_linha_abate, codigo_empresa) "
                 "VALUES (7900000001, 7911, 1000001, 1, 1), (7900000002, 7912, 1000001, 1, 1), (7900000003, 7913, 1000001, 1, 1), "
                 "(7900000004, 7914, 1000001, 1, 1), (7900000005, 7915, 1000001, 1, 1)" + seNovo);
        db.admin("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, prioridade, origem, situacao, id_linha_producao, codigo_empresa, "
                 "data_programacao) VALUES (7910, 9, 'T', 'A', 1, 1, CURRENT_DATE)" + seNovo);
        db.admin("INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, fator_rastreabilidade_desossa) "
                 "VALUES (79101, 7910, 1001, 1)" + seNovo);
        // Only the sale order changes between rows. It is written each time, NULL included,
        // because the item inserted by the first row still holds the previous value.
        db.admin("UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = $1 WHERE id_item_tabela_pcp = 79101", {ordemVenda});
        Query q(kDataBase);
        AtualizaRastreabilidade(q, 10001, 79101);
        QVERIFY(q.isActive() && !q.isEmpty());
        // The item's factor is 1 and the order has no deboning weighings, so the figure is simply
        // the number of carcasses counted.
        QCOMPARE(q.fieldByName(QStringLiteral("QUANTIDADE_CABECA_ENTRADA")).asFloat(), cabecas);
    }

    // Piece control: the sale order's destination, or the first domestic one, and the line's switch.
    void controlePecas_data()
    {
        QTest::addColumn<QVariant>("ordemVenda");
        QTest::addColumn<int>("domestico");  // utiliza_controle_peca of the domestic destinations
        QTest::addColumn<bool>("linhaDesativa");
        QTest::addColumn<bool>("controla");
        QTest::newRow("domestic, controlled") << QVariant() << 1 << false << true;
        QTest::newRow("domestic, not controlled") << QVariant() << 0 << false << false;
        // The line's switch wins over a destination that does use piece control.
        QTest::newRow("domestic, line switches it off") << QVariant() << 1 << true << false;
        // The domestic setting is the opposite of the sale order's destination, here and in the
        // next row, so the result shows which of the two was read.
        QTest::newRow("sale order, controlled") << QVariant(7906) << 0 << false << true;
        QTest::newRow("sale order, not controlled") << QVariant(7907) << 1 << false << false;
        // A sale order that does not exist gives no control, even though the domestic destinations
        // have it: there is no falling back to them.
        QTest::newRow("unknown sale order") << QVariant(7999) << 1 << false << false;
    }
    void controlePecas()
    {
        QFETCH(QVariant, ordemVenda);
        QFETCH(int, domestico);
        QFETCH(bool, linhaDesativa);
        QFETCH(bool, controla);
        const QString seNovo = QStringLiteral(" ON CONFLICT DO NOTHING");
        db.admin("INSERT INTO zelta_pec.destino_abate (id_destino_abate, mercado_interno, tipo_destino, utiliza_controle_peca) "
                 "VALUES (795, 1, 'D', 0), (796, 0, 'E', 1), (797, 0, 'E', 0)" + seNovo);
        db.admin("INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (7906, 796), (7907, 797)" + seNovo);
        // Sets all domestic destinations alike, so the outcome does not depend on which of them is
        // the first; the export destinations 796 and 797 keep their own values.
        db.admin("UPDATE zelta_pec.destino_abate SET utiliza_controle_peca = $1 WHERE mercado_interno = 1 AND tipo_destino = 'D'", {domestico});
        QCOMPARE(UtilizaControlePC(ordemVenda, linhaDesativa), controla);
    }

    // The right is read from the employee whose user name is given, and anything other than an
    // explicit permission refuses it.
    void permiteSegundaVia_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("permite");
        QTest::newRow("allowed") << "ENCARREGADO" << true;
        QTest::newRow("not allowed") << "OPERADOR2" << false;
        // This employee exists with a NULL in the permission, which has to count as no.
        QTest::newRow("not set") << "OPERADOR3" << false;
        QTest::newRow("unknown user") << "NINGUEM" << false;
    }
    void permiteSegundaVia()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, permite);
        // Each data row inserts the same three employees again, so those of the previous row are
        // removed first.
        db.admin("DELETE FROM zelta_rh.funcionario WHERE id_funcionario IN (9901, 9902, 9903)");
        db.admin("INSERT INTO zelta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) VALUES "
                 "(9901, 'ENCARREGADO', 'ENCARREGADO', 1), (9902, 'OPERADOR 2', 'OPERADOR2', 0), (9903, 'OPERADOR 3', 'OPERADOR3', NULL)");
        QCOMPARE(PermiteSegundaVia(usuario), permite);
    }
};

// Provides the application object that the queued messages of the label workers need to be
// delivered. The .moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestEtiquetasEstacao)
#include "tst_etiquetasestacao.moc"
