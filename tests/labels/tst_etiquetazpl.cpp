// New-style label layouts: the parameter list, the filling of placeholders, and whole layouts
// printed from the plant database to a network printer on 127.0.0.1.
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "GeradorTeste.h"
#include "ImpressoraTeste.h"
#include "TestSupport.h"
#include "U_EtiquetaZPL.h"

#include <QtTest>

#include <thread>

// Checks label printing in three steps: the parameter list alone, the filling of a layout's text
// alone, and whole prints that go from a stored layout to the bytes a printer receives. In a whole
// print the parameters are bound to the layout's query, each row returned fills one copy of the
// layout, and each copy arrives as a document of its own and marks the layout as used once.
// initTestCase stores layouts 7001 to 7005 and installs the trigger that counts those marks, so
// the other tests depend on it. Tests that compare the count empty its table first.
class TestEtiquetaZPL : public QObject {
    Q_OBJECT
    TestDatabase db;
    std::unique_ptr<Connection> conn;

    // An empty result means that nothing was thrown, so one expected-error column can serve both
    // the rows that succeed and those that fail.
    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const AppError& e) {
            return e.message();
        }
        return QString();
    }
    // What reaches the printer is the filled layout in UTF-8 followed by a carriage return and a
    // line feed.
    static QByteArray comFimDeLinha(const QString& documento) { return documento.toUtf8() + "\r\n"; }
    int usos() { return UsosLayout(db); }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
        // The trigger reacts to updates of the date of use, so the inserts below are not counted
        // as uses.
        ContaUsosLayout(db);
        // Returns as many rows as QTDE asks for, with n times PESO in three decimals: for 1.25 the
        // second row gives 2.500. DESCRICAO holds the hex form of "OK", for the UNICODE marker.
        const QString consulta = QStringLiteral(
            "SELECT n AS SEQ, to_char(n * :PESO::numeric, 'FM990.000') AS PESO, '4F004B00' AS DESCRICAO, :LOTE::text AS LOTE "
            "FROM generate_series(1, :QTDE::int) n ORDER BY n");
        // Layout 7001 has texts for 203 and 300 dpi and none for 600, which one of the error rows
        // relies on. The query is bound as a value because it contains quotes itself.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi) "
                 "VALUES (7001, 'caixa', 1, ?, '^XA^FO1,1^FD<<SEQ>>|<<PESO>>|<<UNICODE DESCRICAO>>|<<LOTE>>|<<lote>>^FS^XZ', "
                 "'^XA^FD300 <<SEQ>>^FS^XZ')",
                 {consulta});
        // Each of these layouts has one defect: 7002 is not a new-style layout, 7003 has a blank
        // query, and 7004 has a blank 203 dpi text.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, novo_layout, sql, layout_etiqueta) VALUES "
                 "(7002, 0, 'SELECT 1 AS SEQ', '^XA^XZ'), (7003, 1, '   ', '^XA^XZ'), (7004, 1, 'SELECT 1 AS SEQ', ' ')");
        // dates, with the plant's Oracle masks
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, novo_layout, sql, layout_etiqueta) VALUES (7005, 1, ?, '^XA^FD<<D>>^FS^XZ')",
                 {QStringLiteral("SELECT coalesce(to_char(:DATA::timestamp, 'DD-MON-RR') || '|' || to_char(:DATA::timestamp, "
                                 "'FMDD/MM/YYYY'), 'sem data') AS D")});
    }
    void cleanupTestCase() { conn.reset(); }

    void listaDeParametros()
    {
        TParametrosEtiquetaList lista;
        // Add returns the position of the new entry, counted from 0.
        QCOMPARE(lista.Add(QStringLiteral("LOTE"), QStringLiteral("A1"), FieldType::String), 0);
        QCOMPARE(lista.Add(new TParametrosEtiqueta{QStringLiteral("ação"), 1, FieldType::Integer}), 1);
        // A name that differs only in case is not replaced or refused; it becomes a third entry.
        QCOMPARE(lista.Add(QStringLiteral("lote"), QStringLiteral("B2"), FieldType::String), 2);
        QCOMPARE(lista.Count(), 3);
        // The search ignores case, for accented letters too, and returns the first match. The
        // second "lote" can therefore be reached by position but not by name.
        QCOMPARE(lista.GetParam(QStringLiteral("Lote")), lista.Get(0));
        QCOMPARE(lista.GetParam(QStringLiteral("AÇÃO")), lista.Get(1));
        QCOMPARE(lista.GetParam(QStringLiteral("PESO")), nullptr);
        // With three entries the valid positions are 0 to 2, and the first one past the end raises
        // an error.
        QVERIFY(!erroDe([&] { lista.Get(3); }).isEmpty());
    }

    void preenchimento_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("documento");
        const QStringList peso{QStringLiteral("PESO")};
        const QStringList descricao{QStringLiteral("DESCRICAO")};
        QTest::newRow("duas ocorrências") << "^FD<<PESO>>^FS^FD<<PESO>>^FS" << peso << QStringList{"12,500"} << "^FD12,500^FS^FD12,500^FS";
        // A marker written only in another case does not count as the column's marker and stays in
        // the text.
        QTest::newRow("só minúsculas fica") << "^FD<<peso>>^FS" << peso << QStringList{"12,500"} << "^FD<<peso>>^FS";
        // One marker in the exact case is enough to have all the spellings replaced.
        QTest::newRow("exata leva as outras") << "<<peso>> <<PESO>> <<Peso>>" << peso << QStringList{"1"} << "1 1 1";
        QTest::newRow("unicode") << "^FD<<UNICODE DESCRICAO>>^FS" << descricao << QStringList{"4F004B00"} << "^FDOK^FS";
        // Each four digits are one character, low byte first: AC20 is U+20AC, 1421 is U+2114 and
        // 2B04 is U+042B.
        QTest::newRow("unicode fora do latim") << "<<UNICODE DESCRICAO>>" << descricao << QStringList{"AC2014212B04"} << "€℔Ы";
        // The word UNICODE follows the same rule as the column name: without an exact marker
        // nothing is replaced.
        QTest::newRow("unicode minúsculo fica") << "<<unicode DESCRICAO>>" << descricao << QStringList{"4F004B00"} << "<<unicode DESCRICAO>>";
        // The plain marker receives the value as it is, and the UNICODE marker receives the same
        // value decoded.
        QTest::newRow("valor e unicode da mesma coluna") << "<<DESCRICAO>>=<<UNICODE DESCRICAO>>" << descricao
                                                         << QStringList{"4F004B00"} << "4F004B00=OK";
        QTest::newRow("marcador sem coluna fica") << "<<LOTE>><<PESO>>" << peso << QStringList{"2"} << "<<LOTE>>2";
        QTest::newRow("valor vazio") << "[<<PESO>>]" << peso << QStringList{""} << "[]";
        // Columns are applied one after the other to the whole text. A puts "<<B>>" in place of
        // its marker, giving "<<B>><<B>>", and B then replaces both, so a value that looks like a
        // marker of a later column is filled as well.
        QTest::newRow("colunas em ordem") << "<<A>><<B>>" << QStringList{"A", "B"} << QStringList{"<<B>>", "x"} << "xx";
    }
    void preenchimento()
    {
        QFETCH(QString, modelo);
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, valores);
        QFETCH(QString, documento);
        QCOMPARE(PreencheLayout(modelo, colunas, valores), documento);
    }

    void nomeDaColuna_data()
    {
        QTest::addColumn<QString>("retornado");
        QTest::addColumn<QString>("nome");
        // PostgreSQL returns names written without quotes in lower case, while the layouts use
        // capitals, so an all lower-case name is raised. A name with any capital must have been
        // quoted and is kept as it is.
        QTest::newRow("simples") << "peso_liquido" << "PESO_LIQUIDO";
        QTest::newRow("entre aspas") << "Peso" << "Peso";
        QTest::newRow("maiúsculas entre aspas") << "PESO" << "PESO";
    }
    void nomeDaColuna()
    {
        QFETCH(QString, retornado);
        QFETCH(QString, nome);
        QCOMPARE(NomeColunaLayout(retornado), nome);
    }

    void imprimeLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<bool>("comLote");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<int>("marcas");
        QTest::addColumn<QString>("erro");
        // The expected text of layout 7001 for lot L-9. The lot appears twice because the exact
        // <<LOTE>> also brings <<lote>> along.
        const auto doc = [](int seq, const char* peso) {
            return QStringLiteral("^XA^FO1,1^FD%1|%2|OK|L-9|L-9^FS^XZ").arg(seq).arg(QLatin1String(peso));
        };
        QTest::newRow("três linhas") << 7001 << "1" << 3 << true << "" << QStringList{doc(1, "1.250"), doc(2, "2.500"), doc(3, "3.750")}
                                     << 3 << "";
        // A query without rows is not an error: nothing is sent or marked, and the call still
        // reports success.
        QTest::newRow("nenhuma linha") << 7001 << "1" << 0 << true << "" << QStringList{} << 0 << "";
        QTest::newRow("300 dpi") << 7001 << "2" << 1 << true << "" << QStringList{"^XA^FD300 1^FS^XZ"} << 1 << "";
        // Only codes 1 to 3 exist; any other is refused before the first label, although the query
        // would have given two.
        QTest::newRow("resolução 4: nada vai e nada conta") << 7001 << "4" << 2 << true << "" << QStringList{} << 0
                                                            << "Resolução de impressora inválida (4) para o Layout Etiqueta (7001): use 1 "
                                                               "(203 dpi), 2 (300 dpi) ou 3 (600 dpi) nos parâmetros da balança desta estação.";
        // A query passed by the caller replaces the stored one, so the quantity of 0 and the
        // absent lot do not matter. Its column "Lote" keeps its mixed case and matches neither
        // spelling of the marker, so both stay in the text. The empty DESCRICAO leaves nothing
        // between its bars.
        QTest::newRow("consulta substituta") << 7001 << "1" << 0 << false << "SELECT 7 AS SEQ, 'x' AS PESO, '' AS DESCRICAO, 'y' AS \"Lote\""
                                             << QStringList{"^XA^FO1,1^FD7|x||<<LOTE>>|<<lote>>^FS^XZ"} << 1 << "";
        // The stored query names :LOTE and the list does not have it, so the print stops with the
        // missing name in the message.
        QTest::newRow("parâmetro faltando") << 7001 << "1" << 1 << false << "" << QStringList{} << 0
                                            << "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (7001) não previsto na Rotina de Impressão";
        QTest::newRow("600 dpi vazio") << 7001 << "3" << 1 << true << "" << QStringList{} << 0
                                       << "O campo Código ZPL 600 dpi do Layout Etiqueta (7001) está vazio. Por favor verifique.";
        QTest::newRow("inexistente") << 7999 << "1" << 1 << true << "" << QStringList{} << 0
                                     << "Layout Etiqueta (7999) não localizado. Por favor verifique.";
        // The row exists, but with novo_layout at 0 it gets the same answer as an id that is not
        // there.
        QTest::newRow("layout antigo") << 7002 << "1" << 1 << true << "" << QStringList{} << 0
                                       << "Layout Etiqueta (7002) não localizado. Por favor verifique.";
        // A text of blanks counts as empty, here for the query and in the next row for the layout.
        QTest::newRow("sql em branco") << 7003 << "1" << 1 << true << "" << QStringList{} << 0
                                       << "O campo Comando SQL do Layout Etiqueta (7003) está vazio. Por favor verifique.";
        QTest::newRow("203 dpi em branco") << 7004 << "1" << 1 << true << "" << QStringList{} << 0
                                           << "O campo Código ZPL 203 dpi do Layout Etiqueta (7004) está vazio. Por favor verifique.";
    }
    void imprimeLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, resolucao);
        QFETCH(int, quantidade);
        QFETCH(bool, comLote);
        QFETCH(QString, consulta);
        QFETCH(QStringList, documentos);
        QFETCH(int, marcas);
        QFETCH(QString, erro);
        db.admin("DELETE FROM public.uso_layout_teste");
        ImpressoraTeste impressora;
        TParametrosEtiquetaList lista;
        // The query writes :QTDE and :PESO in capitals, so these spellings also show that
        // parameters are matched without regard to case.
        lista.Add(QStringLiteral("qtde"), quantidade, FieldType::Integer);
        lista.Add(QStringLiteral("Peso"), 1.25, FieldType::Float);
        // A parameter that the query does not use is ignored, not refused.
        lista.Add(QStringLiteral("NAO_USADO"), QStringLiteral("z"), FieldType::String);
        if (comLote)
            lista.Add(QStringLiteral("LOTE"), QStringLiteral("L-9"), FieldType::String);

        bool impresso = false;
        QCOMPARE(erroDe([&] { impresso = lista.ImprimeLayout(impressora.porta(), consulta, resolucao, layout); }), erro);
        // The variable starts as false and is set only when the call returns, so it must be true
        // exactly when no error was expected.
        QCOMPARE(impresso, erro.isEmpty());
        QList<QByteArray> esperados;
        for (const QString& d : documentos)
            esperados << comFimDeLinha(d);
        QCOMPARE(impressora.documentos(int(esperados.size())), esperados);
        // documentos stops once the expected number has arrived; this check catches labels sent
        // beyond it.
        QCOMPARE(impressora.pendentes(), 0);
        QCOMPARE(usos(), marcas);
    }

    void valorQueNaoServeAoTipo()
    {
        TParametrosEtiquetaList lista;
        lista.Add(QStringLiteral("QTDE"), QStringLiteral("três"), FieldType::Integer);
        lista.Add(QStringLiteral("PESO"), 1, FieldType::Float);
        lista.Add(QStringLiteral("LOTE"), QStringLiteral("L"), FieldType::String);
        // The conversion fails before any label is ready, so no printer is needed. The message
        // ends with the number of the field type, which is taken from the enum here and not
        // written out.
        QCOMPARE(erroDe([&] { lista.ImprimeLayout(QStringLiteral("/dev/null"), {}, QStringLiteral("1"), 7001); }),
                 QStringLiteral("Atenção Problemas no parâmetro QTDE com valor três e tipo de dados %1").arg(int(FieldType::Integer)));
    }

    // A date parameter nobody set is bound as NULL; a date is written with the plant's masks.
    void parametroDeData_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("documento");
        // A null date with time, a null date, a null text and an empty value must all reach the
        // query as NULL.
        QTest::newRow("data e hora sem valor") << QVariant(QDateTime()) << "^XA^FDsem data^FS^XZ";
        QTest::newRow("data sem valor") << QVariant(QDate()) << "^XA^FDsem data^FS^XZ";
        QTest::newRow("texto vazio") << QVariant(QString()) << "^XA^FDsem data^FS^XZ";
        QTest::newRow("vazia") << QVariant() << "^XA^FDsem data^FS^XZ";
        // The month name comes out in Portuguese, DEZ. In the second mask FM drops the leading
        // zero, so day 07 is written as 7.
        QTest::newRow("data") << QVariant(QDateTime(QDate(2026, 12, 7), QTime(10, 0))) << "^XA^FD07-DEZ-26|7/12/2026^FS^XZ";
    }
    void parametroDeData()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, documento);
        ImpressoraTeste impressora;
        TParametrosEtiquetaList lista;
        lista.Add(QStringLiteral("DATA"), valor, FieldType::DateTime);
        QCOMPARE(erroDe([&] { lista.ImprimeLayout(impressora.porta(), {}, QStringLiteral("1"), 7005); }), QString());
        QCOMPARE(impressora.documentos(1), QList<QByteArray>{comFimDeLinha(documento)});
    }

    // The printer refuses the first label: the error reaches the caller and nothing is marked.
    void impressoraQueRecusa()
    {
        db.admin("DELETE FROM public.uso_layout_teste");
        QString porta;
        {
            // The listener exists just long enough to be given a free port. It closes at the end
            // of the block, so connections to that port are refused.
            ImpressoraTeste desligada;
            porta = desligada.porta();
        }
        TParametrosEtiquetaList lista;
        // Two labels are asked for, but the first cannot be sent, so the count below stays at 0.
        lista.Add(QStringLiteral("QTDE"), 2, FieldType::Integer);
        lista.Add(QStringLiteral("PESO"), 1, FieldType::Float);
        lista.Add(QStringLiteral("LOTE"), QStringLiteral("L"), FieldType::String);
        // Only the line naming the port is compared; the text after the line break is left open.
        QVERIFY(erroDe([&] { lista.ImprimeLayout(porta, {}, QStringLiteral("1"), 7001); })
                    .startsWith(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\n").arg(porta)));
        QCOMPARE(usos(), 0);
    }

    // Without a resolution code the workstation's scale parameters give it; no row, or a row that
    // leaves it blank, gives 203 dpi.
    void resolucaoDaEstacao()
    {
        ImpressoraTeste impressora;
        TParametrosEtiquetaList lista;
        lista.Add(QStringLiteral("QTDE"), 1, FieldType::Integer);
        lista.Add(QStringLiteral("PESO"), 2, FieldType::Float);
        lista.Add(QStringLiteral("LOTE"), QString(), FieldType::String);
        // Removes any row for this workstation, so that the first print meets the case without
        // parameters.
        db.admin("DELETE FROM zelta_pcp.parametro_balanca WHERE estacao = ?", {NomeTerminal()});
        QCOMPARE(ResolucaoImpressoraEstacao(), QStringLiteral("1"));
        // The empty third argument is what makes the print look up the workstation's resolution;
        // the empty second one keeps the stored query.
        QVERIFY(lista.ImprimeLayout(impressora.porta(), {}, {}, 7001));
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, resolucao_impressora_zebra) "
                 "VALUES (987001, ?, 1, '2')",
                 {NomeTerminal()});
        QCOMPARE(ResolucaoImpressoraEstacao(), QStringLiteral("2"));
        QVERIFY(lista.ImprimeLayout(impressora.porta(), {}, {}, 7001));
        db.admin("UPDATE zelta_pcp.parametro_balanca SET resolucao_impressora_zebra = NULL WHERE id_parametro_balanca = 987001");
        QCOMPARE(ResolucaoImpressoraEstacao(), QStringLiteral("1"));
        QVERIFY(lista.ImprimeLayout(impressora.porta(), {}, {}, 7001));
        // One label of 1 x 2 = 2.000 kg; the lot was given as a null text and prints as nothing.
        const QByteArray a203 = comFimDeLinha(QStringLiteral("^XA^FO1,1^FD1|2.000|OK||^FS^XZ"));
        // The three prints are read together at the end, in the order they were sent: no row, code
        // 2, then a blank code.
        QCOMPARE(impressora.documentos(3), (QList<QByteArray>{a203, comFimDeLinha(QStringLiteral("^XA^FD300 1^FS^XZ")), a203}));
        db.admin("DELETE FROM zelta_pcp.parametro_balanca WHERE id_parametro_balanca = 987001");
    }

    // A label worker thread fills the layout on a connection of its own.
    void emThreadDeTrabalho()
    {
        ImpressoraTeste impressora;
        QString erro;
        // Qt allows a database connection to be used only in the thread that created it, so the
        // worker opens a copy and passes its name to ImprimeLayout.
        std::thread trabalhador([&] {
            try {
                Connection propria(QStringLiteral("Etiqueta_Teste"));
                propria.openCopyOf(kDataBase);
                TParametrosEtiquetaList lista;
                lista.Add(QStringLiteral("QTDE"), 2, FieldType::Integer);
                lista.Add(QStringLiteral("PESO"), 0.5, FieldType::Float);
                lista.Add(QStringLiteral("LOTE"), QStringLiteral("T"), FieldType::String);
                lista.ImprimeLayout(impressora.porta(), {}, QStringLiteral("2"), 7001, propria.name());
            } catch (const std::exception& e) {
                // An exception that left a std::thread would end the whole program, so the text is
                // kept and compared afterwards.
                erro = QString::fromUtf8(e.what());
            }
        });
        // After the join the main thread can read the error text without a race. The labels are
        // not lost meanwhile, because the system holds the connections until documentos accepts
        // them.
        trabalhador.join();
        QCOMPARE(erro, QString());
        QCOMPARE(impressora.documentos(2), (QList<QByteArray>{comFimDeLinha(QStringLiteral("^XA^FD300 1^FS^XZ")),
                                                               comFimDeLinha(QStringLiteral("^XA^FD300 2^FS^XZ"))}));
    }
};

QTEST_MAIN(TestEtiquetaZPL)
#include "tst_etiquetazpl.moc"
