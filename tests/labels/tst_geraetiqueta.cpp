// The label generator's worker threads against the plant database and a network printer on
// 127.0.0.1: numbering, new-style layouts, second-copy marks, the lock of direct-port printing,
// the screen updated by queued calls, and the end of the workers at unload.
#include "DataAccess.h"
#include "FuncoesBanco.h"
#include "GeradorTeste.h"
#include "ImpressoraTeste.h"
#include "TestSupport.h"
#include "U_GeraEtiquetaProducao.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs label requests through real worker threads and checks the outcome at its outer ends: the
// documents a local test printer receives, the rows left in the database and the messages recorded
// for the user. A request starts as the return value of pedido, is adjusted by the test, and goes
// to Gera, which returns while the worker runs, or to GeraEAguarda, after which results are
// compared directly. The tests share one database, one box number sequence, the lock from
// SecaoCriticaEtiquetas and one message recorder. Between tests only the recorder is cleared, so a
// test that depends on a sequence value or an empty table sets that up itself. Workers can be
// started again after a shutdown, which the last tests rely on.
class TestGeraEtiqueta : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Declared after db, so it is destroyed before it even if cleanupTestCase did not run.
    std::unique_ptr<Connection> conn;
    MessageRecorder mensagens;
    // Holds the named pipes that stand in for printer devices, and the socket path with no spooler
    // behind it. It is deleted together with the test object.
    QTemporaryDir pasta;

    // One label of layout 7101.
    static TEtiqueta pedido(const QString& porta, const QString& numeroCaixa, int pecas = 1)
    {
        // pecas decides how many rows the layout's query returns, hence how many documents one
        // label request yields. The number of labels is a separate field, qtdEtiquetas, set by the
        // tests that need it.
        return PedidoTeste(porta, 7101, numeroCaixa, pecas);
    }
    // What layout 7101 prints for a box and a row.
    static QByteArray doc(const QString& caixa, int linha = 1)
    {
        // The lowercase nome placeholder stays in the output as it is, because the query's column
        // is NOME and placeholder names are matched by case. The weight carries a decimal comma,
        // and each document ends with CR LF after the layout text.
        return QStringLiteral("^XA^FD%1|1,250|%2|OK|<<nome>>^FS^XZ\r\n").arg(caixa).arg(linha).toUtf8();
    }
    static int bytesNaFila(int leitor)
    {
        // FIONREAD reports the unread bytes without consuming them, so measuring the pipe does not
        // make room for the writer. A failed call gives -1, which no minimum size check can
        // mistake for data.
        int n = 0;
        return ::ioctl(leitor, FIONREAD, &n) == 0 ? n : -1;
    }
    // setval marks its value as already used, so the next draw returns the one after it: for n =
    // 1234 the sequence is set to 1233 and the next box gets 1234.
    void proximoNumero(int n) { db.admin(QStringLiteral("SELECT setval('zelta_pcp.sq_numero_caixa', %1)").arg(n - 1)); }

private slots:
    // The rows inserted here stay for the whole run. Tests that change them must leave values the
    // later tests can work with.
    void initTestCase()
    {
        // No spooler of this machine may receive a test job.
        qputenv("CUPS_SERVER", QFile::encodeName(pasta.filePath(QStringLiteral("sem-cups.sock"))));
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
        ContaUsosLayout(db);
        // Each layout serves one case: 7101 returns one row per piece, 7102 asks for a parameter
        // the routine does not supply, and 7103 writes its parameter in lowercase, which must
        // still be filled in. The first query is bound as a value, which spares doubling its
        // quotes.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES "
                 "(7101, 'caixa', 1, ?, '^XA^FD<<CAIXA>>|<<PESO>>|<<N>>|<<UNICODE NOME>>|<<nome>>^FS^XZ'), "
                 "(7102, 'lote', 1, 'SELECT 1 AS N WHERE :LOTE::text IS NULL', '^XA^XZ'), "
                 "(7103, 'secundaria', 1, 'SELECT :numero_caixa::text AS CAIXA', '^XA^FDSEC <<CAIXA>>^FS^XZ')",
                 {QStringLiteral("SELECT :NUMERO_CAIXA::text AS CAIXA, "
                                 "to_char(:PESO::numeric, 'FM990D000', 'NLS_NUMERIC_CHARACTERS='',.''') AS PESO, "
                                 "n AS N, '4F004B00' AS NOME FROM generate_series(1, :QUANTIDADE::int) n ORDER BY n")});
        // a line of company 1 whose factory code is missing
        db.admin("INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, tipo_processo) "
                 "VALUES (9, 1, 'LINHA SEM FABRICA', NULL, 'T')");
        // The stored weight of 12.5 differs from the 1,250 that layout 7101 prints, so a second
        // copy that overwrote the box's weight would be noticed in segundaVia.
        db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso, segunda_via) VALUES (99001, 'SV0001', 12.5, 0)");
    }
    void cleanupTestCase()
    {
        // The workers end before the connection is released, so none of them is still running when
        // it goes away.
        EncerraGeradoresEtiqueta();
        conn.reset();
    }
    void init() { mensagens.clear(); }

    // Digits fill the mask from the right. A 0 position always prints a digit, a # position prints
    // nothing when no digit is left for it, and separators keep their place. Digits beyond the
    // mask go in front: 1234567 under 000-000 puts 567 in the right group, 234 in the left one and
    // 1 before it, giving 1234-567. A minus sign precedes the padding, so -5 under 000 is -005.
    void mascaraDeNumero_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::newRow("oito dígitos") << qint64(1234) << "00000000" << "00001234";
        QTest::newRow("maior que a máscara") << qint64(123456789) << "00000000" << "123456789";
        QTest::newRow("três dígitos") << qint64(7) << "000" << "007";
        QTest::newRow("com separador") << qint64(5) << "000-000" << "000-005";
        QTest::newRow("separador e excesso") << qint64(1234567) << "000-000" << "1234-567";
        QTest::newRow("opcionais") << qint64(42) << "#####0" << "42";
        QTest::newRow("zero sem posições fixas") << qint64(0) << "##" << "";
        QTest::newRow("zero nas posições fixas") << qint64(0) << "#00" << "00";
        QTest::newRow("negativo") << qint64(-5) << "000" << "-005";
    }
    void mascaraDeNumero()
    {
        QFETCH(qint64, numero);
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QCOMPARE(FormataNumeroMascara(numero, mascara), texto);
    }

    void numeroDeCaixa_data()
    {
        QTest::addColumn<double>("linha");
        QTest::addColumn<QString>("formato");  // of company 1
        QTest::addColumn<int>("imprimeEmpresa");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fabrica");
        // With the company printed, its code follows the number as three digits: 00001234 and
        // company 1 give 00001234001.
        QTest::newRow("linha com fábrica") << 1.0 << "00000000" << 1 << "00001234001" << "1";
        QTest::newRow("máscara da empresa") << 1.0 << "000000" << 0 << "001234" << "1";
        QTest::newRow("máscara vazia") << 1.0 << "" << 0 << "00001234" << "1";
        // Without a production line no company is known, so company 1's six-digit mask and the
        // company suffix are both ignored and the eight-digit default applies.
        QTest::newRow("sem linha") << 0.0 << "000000" << 1 << "00001234" << "";
        QTest::newRow("empresa sem parâmetro") << 4.0 << "000000" << 1 << "00001234" << "2";
        // A line without a factory code gets no number at all: the result is empty rather than a
        // default.
        QTest::newRow("fábrica em branco") << 9.0 << "00000000" << 1 << "" << "";
    }
    void numeroDeCaixa()
    {
        QFETCH(double, linha);
        QFETCH(QString, formato);
        QFETCH(int, imprimeEmpresa);
        QFETCH(QString, numero);
        QFETCH(QString, fabrica);
        // An empty mask in the data is stored as SQL NULL through a typed null variant, so that
        // row tests a missing format, not an empty text.
        db.admin("UPDATE zelta_pcp.parametro_numero_etiqueta SET formato_numero_caixa = ?, imprime_empresa = ? WHERE codigo_empresa = 1",
                 {formato.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(formato), imprimeEmpresa});
        proximoNumero(1234);
        // The output argument starts with a junk value, so the rows expecting an empty factory
        // code fail if the function merely leaves it untouched.
        QString codigoFabrica = QStringLiteral("lixo");
        QCOMPARE(GeraNumeroCaixa(linha, codigoFabrica), numero);
        QCOMPARE(codigoFabrica, fabrica);
        db.admin("UPDATE zelta_pcp.parametro_numero_etiqueta SET formato_numero_caixa = '00000000', imprime_empresa = 1 WHERE codigo_empresa = 1");
    }

    // Requests printed on a worker: every document the printer receives, the layout's marks of
    // use and the messages shown.
    void geraEtiquetas_data()
    {
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("numeroCaixa");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<double>("layout");
        QTest::addColumn<double>("secundaria");
        QTest::addColumn<QString>("resolucao");  // the workstation's; empty: it has no row
        QTest::addColumn<QList<QByteArray>>("documentos");
        // In each row the marks equal the documents printed, secondary ones included, and a
        // request that prints nothing leaves none.
        QTest::addColumn<int>("marcas");
        QTest::addColumn<QStringList>("avisos");
        const QByteArray sec = "^XA^FDSEC C1^FS^XZ\r\n";
        QTest::newRow("três linhas, três etiquetas e três marcas")
            << 1 << "C1" << 3 << 7101.0 << 0.0 << "" << QList<QByteArray>{doc("C1", 1), doc("C1", 2), doc("C1", 3)} << 3 << QStringList{};
        QTest::newRow("nenhuma etiqueta pedida é uma") << 0 << "C1" << 1 << 7101.0 << 0.0 << "" << QList<QByteArray>{doc("C1")} << 1
                                                       << QStringList{};
        QTest::newRow("sem número: um da sequência por etiqueta")
            << 3 << "" << 1 << 7101.0 << 0.0 << "" << QList<QByteArray>{doc("00001234"), doc("00001235"), doc("00001236")} << 3
            << QStringList{};
        // The given number is used up by the first label. The second draws from the sequence,
        // whose next value is 1234 because the first label did not touch it.
        QTest::newRow("número dado fica na primeira")
            << 2 << "C9" << 1 << 7101.0 << 0.0 << "" << QList<QByteArray>{doc("C9"), doc("00001234")} << 2 << QStringList{};
        // The word is recognised in lowercase and printed as typed on both labels, with no draw
        // from the sequence.
        QTest::newRow("isento em minúsculas nunca é numerado")
            << 2 << "isento" << 1 << 7101.0 << 0.0 << "" << QList<QByteArray>{doc("isento"), doc("isento")} << 2 << QStringList{};
        // The secondary layout receives the same box number as the main one and prints after it.
        QTest::newRow("secundária depois da principal")
            << 1 << "C1" << 1 << 7101.0 << 7103.0 << "" << QList<QByteArray>{doc("C1"), sec} << 2 << QStringList{};
        // A secondary id below 1 counts as none. Rounding 0.9 up to 1 would send the worker after
        // a layout nobody asked for.
        QTest::newRow("secundária 0,9 não existe") << 1 << "C1" << 1 << 7101.0 << 0.9 << "" << QList<QByteArray>{doc("C1")} << 1
                                                   << QStringList{};
        // Two pieces are requested but one message is expected: the resolution is refused for the
        // request, not once per row.
        QTest::newRow("resolução 4: não imprime, e diz por quê")
            << 1 << "C1" << 2 << 7101.0 << 0.0 << "4" << QList<QByteArray>{} << 0
            << QStringList{"Resolução de impressora inválida (4) para o Layout Etiqueta (7101): use 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi) "
                           "nos parâmetros da balança desta estação. [20, som]"};
        // Two labels are requested, yet the message appears once, since the first failure ends the
        // job instead of being repeated for the second label.
        QTest::newRow("layout inexistente encerra o trabalho")
            << 2 << "C1" << 1 << 7999.0 << 0.0 << "" << QList<QByteArray>{} << 0
            << QStringList{"Verifique a existência do Layout Informado(7999)! [20, som]"};
        // The valid secondary layout 7103 must not print either: a failure in the main layout
        // stops the label before its second part.
        QTest::newRow("parâmetro que a rotina não prevê")
            << 1 << "C1" << 1 << 7102.0 << 7103.0 << "" << QList<QByteArray>{} << 0
            << QStringList{"Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (7102) não previsto na Rotina de Impressão [20, som]"};
    }
    void geraEtiquetas()
    {
        QFETCH(int, quantidade);
        QFETCH(QString, numeroCaixa);
        QFETCH(int, pecas);
        QFETCH(double, layout);
        QFETCH(double, secundaria);
        QFETCH(QString, resolucao);
        QFETCH(QList<QByteArray>, documentos);
        QFETCH(int, marcas);
        QFETCH(QStringList, avisos);
        db.admin("DELETE FROM public.uso_layout_teste");
        // Removing the station's row makes an empty resolucao mean that no row exists, and frees
        // the fixed id 987001 for the next insert.
        db.admin("DELETE FROM zelta_pcp.parametro_balanca WHERE estacao = ?", {NomeTerminal()});
        if (!resolucao.isEmpty())
            db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, resolucao_impressora_zebra) "
                     "VALUES (987001, ?, 1, ?)",
                     {NomeTerminal(), resolucao});
        // Every data row starts again at 1234, whatever the previous rows drew, so the expected
        // numbers do not depend on which rows ran.
        proximoNumero(1234);
        ImpressoraTeste impressora;
        TEtiqueta e = pedido(impressora.porta(), numeroCaixa, pecas);
        e.qtdEtiquetas = quantidade;
        e.idLayoutImpressao = layout;
        e.idLayoutImpressaoSecundaria = secundaria;
        GeraEAguarda(e);
        QCOMPARE(MensagensMostradas(mensagens), avisos);
        // Asks for the expected number of documents; the check of pendentes that follows catches
        // any surplus one.
        QCOMPARE(impressora.documentos(int(documentos.size())), documentos);
        QCOMPARE(impressora.pendentes(), 0);
        QCOMPARE(UsosLayout(db), marcas);
    }

    // A second copy marks the box and logs it; a printing that fails takes the mark back, and the
    // piece's own data stays as it was.
    void segundaVia_data()
    {
        QTest::addColumn<QString>("impressora");  // "ok", "recusa"
        QTest::addColumn<double>("layout");
        QTest::addColumn<int>("marca");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("impressa") << "ok" << 7101.0 << 1 << "";
        QTest::newRow("impressora recusa a conexão")
            << "recusa" << 7101.0 << 0
            << "Problemas ao abrir conexão com a porta %1 da impressora !\nA impressora %1 recusou a conexão (está ligada e na porta "
               "certa?). [20, som]";
        // Only the beginning of this message is given, because the text after it is not compared;
        // the check at the end of segundaVia uses startsWith.
        QTest::newRow("spooler sem a impressora") << "GENERIC" << 7101.0 << 0
                                                  << "Problemas ao abrir conexão com a porta %1 da impressora !\nNenhuma impressora do spooler";
        QTest::newRow("layout inexistente encerra") << "ok" << 7999.0 << 0 << "Verifique a existência do Layout Informado(7999)! [20, som]";
    }
    void segundaVia()
    {
        QFETCH(QString, impressora);
        QFETCH(double, layout);
        QFETCH(int, marca);
        QFETCH(QString, aviso);
        // The log is emptied for each row, so the aggregated text compared later must consist of
        // exactly one entry.
        db.admin("DELETE FROM zelta_pcp.segunda_via");
        QString porta;
        std::unique_ptr<ImpressoraTeste> ligada;
        if (impressora == QLatin1String("ok")) {
            ligada = std::make_unique<ImpressoraTeste>();
            porta = ligada->porta();
        } else if (impressora == QLatin1String("GENERIC")) {
            porta = impressora;
        } else {
            // This printer exists only to obtain a port number. It is destroyed at the end of the
            // block, so nothing listens on that port when the worker connects.
            ImpressoraTeste desligada;
            porta = desligada.porta();
        }
        TEtiqueta e = pedido(porta, QStringLiteral("SV0001"));
        e.idLayoutImpressao = layout;
        e.seta2ViaImpressa = true;
        e.idLoteEntrada = 99001;
        e.idMotivoSegundaVia = 3;
        GeraEAguarda(e);
        if (ligada && layout == 7101)
            QCOMPARE(ligada->documentos(1), QList<QByteArray>{doc("SV0001")});
        // The box's mark is not reset between rows. After the successful row leaves it at 1, the
        // next failing row must bring it back to 0.
        QCOMPARE(db.adminValue("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 99001").toInt(), marca);
        QCOMPARE(db.adminValue("SELECT peso FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 99001").toDouble(), 12.5);
        // The log entry is expected in every row, the failing ones too: taking back the mark on
        // the box does not delete the record of the attempt.
        QCOMPARE(db.adminValue("SELECT string_agg(concat_ws('/', id_lote_entrada, id_motivo_segunda_via, estacao), ';') "
                               "FROM zelta_pcp.segunda_via")
                     .toString(),
                 QStringLiteral("99001/3/BALANCA09"));
        const QStringList mostradas = MensagensMostradas(mensagens);
        QCOMPARE(mostradas.size(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty())
            QVERIFY2(mostradas.first().startsWith(QString(aviso).replace(QLatin1String("%1"), porta)), qPrintable(mostradas.first()));
    }

    // Workers printing straight to a port wait for the library-wide lock and keep it for their
    // whole run; workers printing through the spooler do not take it.
    void portaDiretaEmSerie()
    {
        ImpressoraTeste impressora;
        // as if a long direct-port printing were under way
        std::unique_lock<TFixCriticalSection> secao(SecaoCriticaEtiquetas());
        // Both workers use the direct port and block on the lock this thread is holding. Gera
        // returns at once, so the test can go on while they wait.
        const auto a = Gera(pedido(impressora.porta(), QStringLiteral("A"), 3));
        const auto b = Gera(pedido(impressora.porta(), QStringLiteral("B"), 3));
        TEtiqueta spool = pedido(impressora.porta(), QStringLiteral("C"));
        // Only this flag exempts the request from the lock; the port is the same one A and B are
        // waiting to use.
        spool.usaSpoolImpressora = true;
        const auto c = Gera(spool);
        spool.numeroCaixa = QStringLiteral("D");
        const auto d = Gera(spool);
        // Waiting here while the lock is still held is the proof: a spooler worker that took the
        // lock could not finish.
        AguardaGerador(c);
        AguardaGerador(d);
        QList<QByteArray> lado = impressora.documentos(2);
        // C and D run at the same time and may arrive in either order, so they are sorted before
        // comparing.
        std::sort(lado.begin(), lado.end());
        QCOMPARE(lado, (QList<QByteArray>{doc("C"), doc("D")}));
        QCOMPARE(impressora.pendentes(), 0);
        QVERIFY(!a.isNull() && !b.isNull());
        QVERIFY(!a->processoTerminado() && !b->processoTerminado());
        // Must come before the waits below, since A and B cannot finish while this thread holds
        // the lock.
        secao.unlock();
        AguardaGerador(a);
        AguardaGerador(b);
        // one request's labels, then the other's: never interleaved
        const QList<QByteArray> emSerie = impressora.documentos(6);
        // Which worker gets the lock first is not fixed, so both orders are accepted, but each
        // request's three rows must stay together.
        const QList<QByteArray> ab{doc("A", 1), doc("A", 2), doc("A", 3), doc("B", 1), doc("B", 2), doc("B", 3)};
        const QList<QByteArray> ba{doc("B", 1), doc("B", 2), doc("B", 3), doc("A", 1), doc("A", 2), doc("A", 3)};
        QVERIFY2(emSerie == ab || emSerie == ba, emSerie.join(' ').constData());
        QVERIFY(mensagens.messages.isEmpty());
    }

    // The screen's controls follow the labels through queued calls.
    void telaAtualizada()
    {
        ImpressoraTeste impressora;
        QProgressBar barra;
        QStatusBar status;
        Query resumo;
        resumo.setSql(QStringLiteral("SELECT count(*) AS N FROM zelta_ven.layout_exp"));
        resumo.open();
        // Created after the first open, so it counts reopenings alone: two labels, two signals.
        QSignalSpy reaberturas(&resumo, &Query::opened);
        TEtiqueta e = pedido(impressora.porta(), QStringLiteral("ISENTO"));
        e.qtdEtiquetas = 2;
        // The request carries plain pointers to these local objects, so they have to outlive the
        // worker; GeraEAguarda ends it before they go out of scope.
        e.BarraProgressao = &barra;
        e.BarraStatus = &status;
        e.Q_Resumo = &resumo;
        GeraEAguarda(e);
        QCOMPARE(impressora.documentos(2).size(), 2);
        // Nothing here runs the event loop before these checks, so the queued updates must already
        // have been delivered when GeraEAguarda returns.
        QCOMPARE(barra.maximum(), 2);
        QCOMPARE(barra.value(), 2);
        QCOMPARE(status.currentMessage(), QStringLiteral("Etiquetas Impressas: 2 de 2"));
        QCOMPARE(reaberturas.size(), 2);
        QVERIFY(resumo.isActive());
    }

    // A device that takes nothing (a pipe without reader standing for a stalled parallel or USB
    // printer) fails its label at the port's time limit, naming it, and lets the next label print.
    void dispositivoParadoLiberaATrava()
    {
        const QString fila = pasta.filePath(QStringLiteral("lp-sem-leitor"));
        // A pipe opened for writing blocks until a reader appears, or fails at once in
        // non-blocking mode, so this device can never be opened normally.
        QVERIFY(::mkfifo(QFile::encodeName(fila).constData(), 0600) == 0);
        ImpressoraTeste impressora;
        AguardaGerador(Gera(pedido(fila, QStringLiteral("P1"))));
        // P2 also prints straight to a port and needs the same lock, so its document arrives only
        // if the failed P1 has released it.
        GeraEAguarda(pedido(impressora.porta(), QStringLiteral("P2")));
        QCOMPARE(impressora.documentos(1), QList<QByteArray>{doc("P2")});
        QCOMPARE(MensagensMostradas(mensagens),
                 QStringList{QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\nA impressora %1 não respondeu em 5 "
                                            "segundos. [20, som]")
                                 .arg(fila)});
    }

    // At unload a worker whose printer stopped taking data ends at once, without its label.
    void encerraComImpressoraParada()
    {
        // The 300000-character field is far larger than the pipe's 65536-byte buffer, so the
        // document can never be written in full while nobody reads.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES "
                 "(7104, 'grande', 1, 'SELECT repeat(''Z'', 300000) AS X', '^XA^FD<<X>>^FS^XZ') ON CONFLICT DO NOTHING");
        const QString fila = pasta.filePath(QStringLiteral("lp-que-nao-le"));
        QVERIFY(::mkfifo(QFile::encodeName(fila).constData(), 0600) == 0);
        // The reader must be open before the worker starts, so that opening the pipe for writing
        // succeeds and the worker gets as far as sending data. O_NONBLOCK lets this open return
        // although no writer exists yet. Nothing is ever read from it.
        const int leitor = ::open(QFile::encodeName(fila).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        // Closes the descriptor on every way out, including the early return of a failed check.
        const auto fecha = qScopeGuard([&] { ::close(leitor); });
        TEtiqueta e = pedido(fila, QStringLiteral("ISENTO"));
        e.idLayoutImpressao = 7104;
        const auto preso = Gera(e);
        // the pipe full: the worker waits for the printer
        QTRY_VERIFY_WITH_TIMEOUT(bytesNaFila(leitor) >= 65536, 30000);
        QVERIFY(!preso.isNull() && !preso->processoTerminado());
        // True means that all workers ended within the limit in milliseconds. The pointer checked
        // next must be null, so the worker object has to be gone, not merely finished.
        QVERIFY(EncerraGeradoresEtiquetaEm(60000));
        QVERIFY(preso.isNull());
        QCOMPARE(GeradoresEtiquetaAtivos(), 0);
    }

    // A worker held by the database (a statement waiting for a lock) does not hold the unload for
    // longer than its limit; it ends by itself once the statement returns.
    void encerraComConsultaPresa()
    {
        // The table lock needs a session of its own under a separate connection name, so that it
        // conflicts with the worker's statements.
        QSqlDatabase travadora = db.host(QStringLiteral("trava_layouts"));
        QSqlQuery trava(travadora);
        QVERIFY(trava.exec(QStringLiteral("BEGIN")));
        // ACCESS EXCLUSIVE is the one mode that blocks even a plain SELECT, so the worker stops as
        // soon as it reads its layout.
        QVERIFY(trava.exec(QStringLiteral("LOCK TABLE zelta_ven.layout_exp IN ACCESS EXCLUSIVE MODE")));
        ImpressoraTeste impressora;
        const auto preso = Gera(pedido(impressora.porta(), QStringLiteral("L1")));
        QTRY_VERIFY_WITH_TIMEOUT(db.adminValue("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                               "AND datname = current_database()")
                                         .toInt()
                                     > 0,
                                 30000);
        // Returns false after 300 ms because the worker is still inside its statement. The worker
        // must survive this, since its thread cannot be ended safely in the middle of a database
        // call.
        QVERIFY(!EncerraGeradoresEtiquetaEm(300));
        QVERIFY(!preso.isNull());
        // Ending the transaction releases the table lock; the worker's statement then returns and
        // the worker can finish.
        QVERIFY(trava.exec(QStringLiteral("ROLLBACK")));
        AguardaGerador(preso);
        QCOMPARE(GeradoresEtiquetaAtivos(), 0);
    }

    // At unload every worker ends: one still waiting for the lock gives up, one printing stops
    // after its current label, and nothing they queued for the screen is left behind.
    void encerraNaSaida()
    {
        // Held until the shutdown has returned, so the waiting worker cannot end by obtaining the
        // lock: it has to abandon the wait.
        std::unique_lock<TFixCriticalSection> secao(SecaoCriticaEtiquetas());
        ImpressoraTeste impressora;
        const auto esperando = Gera(pedido(impressora.porta(), QStringLiteral("W")));
        // The null device accepts everything at once, so this worker is busy printing rather than
        // blocked when the shutdown arrives.
        TEtiqueta muitas = pedido(QStringLiteral("/dev/null"), QStringLiteral("ISENTO"));
        muitas.usaSpoolImpressora = true;  // does not wait for the first one
        muitas.qtdEtiquetas = 100000;
        const auto imprimindo = Gera(muitas);
        EncerraGeradoresEtiqueta();
        secao.unlock();
        QCOMPARE(impressora.pendentes(), 0);
        QVERIFY(esperando.isNull());
        QVERIFY(imprimindo.isNull());
        QCOMPARE(GeradoresEtiquetaAtivos(), 0);
        // Fewer marks than the 100000 labels requested show that the job was cut short, not run to
        // its end.
        QVERIFY(UsosLayout(db) < 100000);
        // Gives any call still queued for this thread the chance to run, so that a leftover
        // message would show up in the check below.
        QCoreApplication::processEvents();
        QVERIFY(mensagens.messages.isEmpty());
    }
};

// The test uses widgets, so it needs the application object this macro creates. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestGeraEtiqueta)
#include "tst_geraetiqueta.moc"
