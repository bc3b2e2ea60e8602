// The graphics upload and its printer-port screen, driven as the operator drives them: packages
// ticked in the grid, "&Enviar" answered, files received by a network printer on 127.0.0.1 or
// written to a path, and the log rows read back from the database.
#include "DBGrid.h"
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "FuncoesBanco.h"
#include "ImpressoraTeste.h"
#include "Settings.h"
#include "TelasGlobais.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_PesagemGancheira.h"
#include "U_PortaImpressao.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWidgets>

namespace {
// Set as ClientName in initTestCase. The log lines are expected to carry GRF01, so these tests
// also hold the screen to upper-casing the workstation name.
const QString kEstacao = QStringLiteral("Grf01");
const QString kSemPorta = QStringLiteral("A porta de impressão não foi selecionada!");
const QString kPergunta = QStringLiteral("Deseja enviar os arquivos selecionados para a impressora ?");
const QString kNenhum = QStringLiteral("É Necessário selecionar ao menos um arquivo!");
const QString kSucesso = QStringLiteral("Registros Enviados com Sucesso!");
// Values queued in MessageRecorder::answers: 0 lets the send go on, 1 ends it at the question.
// Tests that queue nothing get past kPergunta as well, so only a refusal has to be queued.
const int kSim = 0;
const int kNao = 1;

// The files of the test packages: 3 holds two (the second named with blanks around it), 7 one.
struct ArquivoGrf {
    int id;
    int pacote;
    const char* nome;
    const char* conteudo;
};
// The ids rise with the package number, so package order and id order agree in the expected lists.
// A package number added here must also be added to the loop in preparaPacotes, and the row count
// of 4 in preselection changes with it.
const ArquivoGrf kArquivos[] = {
    {11, 1, "UM.GRF", "~DGR:UM.GRF,2,1,FF00"},
    {31, 3, "A.GRF", "~DGR:A.GRF,4,2,F00FF00F"},
    {32, 3, " B.GRF ", "~DGR:B.GRF,2,1,0FF0"},
    {51, 5, "CINCO.GRF", "~DGR:CINCO.GRF,2,1,AA55"},
    {71, 7, "C.GRF", "~DGR:C.GRF,2,1,3CC3"},
};
// The bytes the port should receive for one file: its content plus a closing CR LF, so Linha(71)
// is "~DGR:C.GRF,2,1,3CC3\r\n". An unknown id gives an empty array, which then fails the
// comparison in the calling test.
QByteArray Linha(int id)
{
    for (const ArquivoGrf& a : kArquivos) {
        if (a.id == id)
            return QByteArray(a.conteudo) + "\r\n";
    }
    return {};
}

using Usos = QList<QPair<int, int>>;  // layout, package
}  // namespace

class TestGrf : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Held as a member so that the address given to LibraryDBSync stays valid for all the tests,
    // not just during initTestCase.
    QSqlDatabase host;
    QTemporaryDir pasta;

    QString arquivoPorta() const { return pasta.filePath(QStringLiteral("config/PORTA_GRF.INI")); }
    // Replaces the whole file, and f closes on return, so a screen opened afterwards reads the
    // finished content. A failed QVERIFY in here records the failure but leaves only this helper;
    // the calling test carries on.
    void escrevePorta(const QByteArray& conteudo)
    {
        QDir().mkpath(pasta.filePath(QStringLiteral("config")));
        QFile f(arquivoPorta());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // The marker text keeps a missing file apart from an empty one when the content is compared.
    QByteArray conteudoPorta() const
    {
        QFile f(arquivoPorta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }

    // Packages 1, 3, 5 and 7 with their files, used by the layouts as given; list 99 holds the layouts.
    void preparaPacotes(const Usos& usos, const QList<int>& lista99)
    {
        // Rows that refer to packages are deleted before the packages. The log is emptied too, so
        // what registros() returns later was written by the current test.
        db.admin("DELETE FROM zelta_ven.layout_exp_grf");
        db.admin("DELETE FROM zelta_pcp.arquivos_grf");
        db.admin("DELETE FROM zelta_pcp.pacote_grf");
        db.admin("DELETE FROM zelta_pcp.arquivos_grf_impressao");
        for (int p : {1, 3, 5, 7})
            db.admin("INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (?, ?)", {p, QStringLiteral("PACOTE %1").arg(p)});
        for (const ArquivoGrf& a : kArquivos)
            db.admin("INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES (?, ?, ?, ?)",
                     {a.id, a.pacote, QString::fromLatin1(a.nome), QString::fromLatin1(a.conteudo)});
        // The pairs may name packages that were not inserted above, such as {31, 2} or {32, 9}.
        // These inserts succeed only because initTestCase dropped the foreign key.
        for (const auto& [layout, pacote] : usos)
            db.admin("INSERT INTO zelta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (?, ?)", {layout, pacote});
        // The upload takes its layouts from list 99. With the launcher bypassed, the test has to
        // fill the list itself, and clears it first so that layouts of an earlier test do not stay
        // in it.
        LimpaClausulaIn(99);
        for (int layout : lista99)
            GravaClausulaIn(99, double(layout));
    }

    // Opens the screen with show(), not as a modal dialog, so the test keeps control and can click
    // on it. The caller owns the screen, which is destroyed when the test function ends. A window
    // that is not exposed in time gives a warning and not a failure.
    template <class Tela>
    static std::unique_ptr<Tela> abre()
    {
        auto tela = std::make_unique<Tela>();
        tela->show();
        if (!QTest::qWaitForWindowExposed(tela.get()))
            qWarning("screen not exposed");
        return tela;
    }
    // The packages ticked in the grid, as the operator sees them.
    static QStringList marcados(TF_ImpressaoEtiquetaInternaGRF& t)
    {
        QStringList out;
        QAbstractItemModel* m = t.grdPacotes->model();
        // Column 0 carries the tick and column 1 the package number. The result follows the grid's
        // row order, so expected lists must be written in that order.
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                out << m->index(r, 1).data().toString();
        }
        return out;
    }
    // Unticks everything, then ticks the packages with the space bar on their rows.
    static void marca(TF_ImpressaoEtiquetaInternaGRF& t, const QStringList& pacotes)
    {
        // The space bar toggles a tick, and the screen opens with the packages of its layouts
        // already ticked. Without this click, asking for package 3 where layout 31 uses it would
        // untick it.
        QTest::mouseClick(t.btnDesmarcarTodos, Qt::LeftButton);
        QAbstractItemModel* m = t.grdPacotes->model();
        t.grdPacotes->setFocus();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (pacotes.contains(m->index(r, 1).data().toString())) {
                t.grdPacotes->setCurrentIndex(m->index(r, 0));
                QTest::keyClick(t.grdPacotes, Qt::Key_Space);
            }
        }
    }
    // Reads back one list of zelta.clausula_in: key 99 holds the layouts, key 1 the packages that
    // were sent. Rows come sorted by number and not by insertion, and a number stored twice would
    // appear twice.
    QStringList lista(int chave)
    {
        Query q;
        q.setSql("SELECT numero FROM zelta.clausula_in WHERE chave = :chave ORDER BY numero");
        q.paramByName("chave").setAsInteger(chave);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    // The log, one "file|package|name|user|workstation|port" line per row in the order written.
    QStringList registros()
    {
        Query q;
        // concat_ws skips NULL columns, so a missing value shortens the line instead of leaving an
        // empty field. Either way it no longer matches the six fields that registro() builds.
        q.setSql("SELECT concat_ws('|', id_arquivos_grf, descricao_pacote, nome_arquivo, usuario_impressao, estacao_trabalho, "
                 "porta_impressao) FROM zelta_pcp.arquivos_grf_impressao ORDER BY id_arquivos_grf_impressao");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    // Builds the line registros() should return for a file: registro(32, "COM3") gives "32|PACOTE
    // 3|B.GRF|ZELTA|GRF01|COM3". The name is trimmed because the log must hold it without the
    // blanks stored in arquivos_grf.
    static QString registro(int id, const QString& porta)
    {
        for (const ArquivoGrf& a : kArquivos) {
            // Name and port go into one arg() call, which fills %3 and %4 in a single pass. A
            // percent sign inside the name therefore cannot be taken for a place marker of the
            // port.
            if (a.id == id)
                return QStringLiteral("%1|PACOTE %2|%3|ZELTA|GRF01|%4").arg(a.id).arg(a.pacote).arg(QString::fromLatin1(a.nome).trimmed(), porta);
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        qputenv("ClientName", kEstacao.toUtf8());
        // Points the port file into the temporary folder, so the upload and the port screen work
        // on the same file that escrevePorta and conteudoPorta use.
        Settings::instance().set(QStringLiteral("labels/grf_port_file"), arquivoPorta());
        // the ERP's table of the packages a layout uses may name a package that is gone
        db.admin("ALTER TABLE zelta_ven.layout_exp_grf DROP CONSTRAINT layout_exp_grf_id_pacote_grf_fkey");
        host = db.host();
        LigaTelasGlobais(Hooks());
        LibraryLoad();
        LibraryDBSync(&host);
        LigaCarregarGrf();
    }
    void cleanupTestCase()
    {
        // The launcher's telas() and Hooks() are shared state that outlives this object, so both
        // are emptied here. Hooks() is cleared after LibraryExit, which still runs with the hooks
        // in place.
        TF_PesagemGancheira::telas() = {};
        LibraryExit();
        Hooks() = {};
    }
    // Runs before each test and each data row, so every one starts with no port chosen. Only the
    // file is removed; the config folder stays once escrevePorta has made it.
    void init() { QFile::remove(arquivoPorta()); }

    // Runs first, on the demo plant's packages: the hook label uses the logo and the stamp, the
    // pallet label the logo again.
    void launcherOpensTheUploadWithItsLayoutsPackagesTicked()
    {
        // Has to come before the tests that call preparaPacotes, because that helper deletes the
        // demo packages and layout links checked here. Qt Test runs the slots in the order they
        // are declared.
        MessageRecorder mensagens;
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (9901, 'GRF01', 1)");
        auto lancador = abre<TF_PesagemGancheira>();
        QStringList vistos, layouts, lista99;
        bool enviarHabilitado = false;
        bool barraEmOrdem = false;
        int aba = -1;
        // The click on btnCarregarGRF does not return while the modal upload is open, so this must
        // be queued beforehand and runs inside the dialog's own event loop. Results are copied to
        // locals and compared after the dialog has closed. The starting values, such as aba = -1,
        // fail the checks if the upload was not the active dialog.
        QTimer::singleShot(0, this, [&] {
            auto* t = qobject_cast<TF_ImpressaoEtiquetaInternaGRF*>(QApplication::activeModalWidget());
            if (!t)
                return;
            vistos = marcados(*t);
            for (int r = 0; r < t->grdLayouts->model()->rowCount(); ++r)
                layouts << t->grdLayouts->model()->index(r, 0).data().toString() + " " + t->grdLayouts->model()->index(r, 1).data().toString();
            enviarHabilitado = t->B_Enviar->isEnabled();
            barraEmOrdem = t->B_Enviar->x() < t->B_Porta->x() && t->B_Porta->x() < t->B_Sair->x();
            aba = t->PageControl1->currentIndex();
            // Read while the dialog is open, since "&Sair" empties the list; the second reading
            // after the click checks exactly that.
            lista99 = lista(99);
            SaveScreen(t, "impressao_etiqueta_grf");
            t->PageControl1->setCurrentIndex(1);
            SaveScreen(t, "impressao_etiqueta_grf_layouts");
            // Closing the dialog is what lets the launcher's click return and the test go on.
            QTest::mouseClick(t->B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lancador->btnCarregarGRF, Qt::LeftButton);
        QCOMPARE(vistos, (QStringList{"1", "2"}));
        QCOMPARE(layouts, (QStringList{"31 ETIQUETA DE QUARTEIO 100X80", "32 ETIQUETA DE GANCHEIRA 100X150"}));
        QVERIFY(enviarHabilitado);
        QVERIFY(barraEmOrdem);  // Enviar, Porta, Sair from the left
        QCOMPARE(aba, 0);
        QCOMPARE(lista99, (QStringList{"31", "32"}));
        QCOMPARE(lista(99), QStringList{});  // "&Sair" emptied it
        QCOMPARE(mensagens.texts(), QStringList{});
        db.admin("DELETE FROM zelta_pcp.parametro_balanca WHERE id_parametro_balanca = 9901");
    }

    void preselection_data()
    {
        QTest::addColumn<Usos>("usos");
        QTest::addColumn<QList<int>>("lista99");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("packages 3 and 7 of the two layouts") << Usos{{31, 3}, {32, 7}} << QList<int>{31, 32} << QStringList{"3", "7"};
        QTest::newRow("a package both layouts use") << Usos{{31, 3}, {32, 3}, {32, 7}} << QList<int>{31, 32} << QStringList{"3", "7"};
        // Package 2 is linked to layout 31 but has no row in pacote_grf, so it must be passed over
        // without losing package 3 after it. The next row uses 9, beyond the last package 7, where
        // a search would run off the end.
        QTest::newRow("a package that is gone") << Usos{{31, 2}, {31, 3}, {32, 7}} << QList<int>{31, 32} << QStringList{"3", "7"};
        QTest::newRow("a gone package after the last") << Usos{{31, 3}, {32, 9}} << QList<int>{31, 32} << QStringList{"3"};
        // Layout 33 does use package 5, but list 99 holds only 31 and 32, so 5 must stay unticked.
        QTest::newRow("a layout not in the list") << Usos{{31, 3}, {33, 5}} << QList<int>{31, 32} << QStringList{"3"};
        QTest::newRow("no layouts") << Usos{{31, 3}} << QList<int>{} << QStringList{};
    }
    void preselection()
    {
        QFETCH(Usos, usos);
        QFETCH(QList<int>, lista99);
        QFETCH(QStringList, esperados);
        MessageRecorder mensagens;
        preparaPacotes(usos, lista99);
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        QCOMPARE(marcados(*t), esperados);
        QCOMPARE(t->grdPacotes->model()->rowCount(), 4);
        QCOMPARE(t->grdLayouts->model()->rowCount(), lista99.size());
        // Ticking the packages must leave the dataset at record number 0, whichever rows were
        // ticked and also when none were.
        QCOMPARE(t->Q_Pacotes->recNo(), 0);
        QCOMPARE(mensagens.texts(), QStringList{});
    }

    void selectionButtons()
    {
        preparaPacotes({{31, 3}, {32, 7}}, {31, 32});
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        // Each step starts from the ticks the previous one left: 3 and 7 preselected, inverted to
        // 1 and 5, then all four, inverted to none.
        QTest::mouseClick(t->btnInverterSelecao, Qt::LeftButton);
        QCOMPARE(marcados(*t), (QStringList{"1", "5"}));
        QTest::mouseClick(t->btnSelecionarTodos, Qt::LeftButton);
        QCOMPARE(marcados(*t), (QStringList{"1", "3", "5", "7"}));
        QTest::mouseClick(t->btnInverterSelecao, Qt::LeftButton);
        QCOMPARE(marcados(*t), QStringList{});
        marca(*t, {"5"});
        QCOMPARE(marcados(*t), QStringList{"5"});
        QTest::mouseClick(t->btnDesmarcarTodos, Qt::LeftButton);
        QCOMPARE(marcados(*t), QStringList{});
    }

    void nothingToSend()
    {
        MessageRecorder mensagens;
        // preparaPacotes is not used because it always inserts four packages. List 99 is left as
        // it was, so it is the empty package table that must disable "&Enviar".
        db.admin("DELETE FROM zelta_ven.layout_exp_grf");
        db.admin("DELETE FROM zelta_pcp.arquivos_grf");
        db.admin("DELETE FROM zelta_pcp.pacote_grf");
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        QVERIFY(!t->B_Enviar->isEnabled());
        QCOMPARE(t->grdPacotes->model()->rowCount(), 0);
    }

    // Each stops before anything is sent or logged, and the screen stays open.
    void sendRefused_data()
    {
        QTest::addColumn<QStringList>("pacotes");
        QTest::addColumn<QByteArray>("arquivoPorta");  // empty: no file
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("mensagens");
        const QByteArray porta = "[PORTA] tcp://127.0.0.1:1";
        // The rows fix the order of the checks: first the question, then the ticks, then the port.
        // The first two rows give a port, so the missing-port message cannot be what stops them.
        QTest::newRow("question answered no") << QStringList{"3"} << porta << kNao << QStringList{kPergunta};
        QTest::newRow("nothing ticked") << QStringList{} << porta << kSim << QStringList{kPergunta, kNenhum};
        QTest::newRow("no port chosen") << QStringList{"3"} << QByteArray() << kSim << QStringList{kPergunta, kSemPorta};
        QTest::newRow("a port file without a port") << QStringList{"3"} << QByteArray("[PORTA]   ") << kSim << QStringList{kPergunta, kSemPorta};
    }
    void sendRefused()
    {
        QFETCH(QStringList, pacotes);
        QFETCH(QByteArray, arquivoPorta);
        QFETCH(int, resposta);
        QFETCH(QStringList, mensagens);
        preparaPacotes({{31, 3}}, {31});
        if (!arquivoPorta.isEmpty())
            escrevePorta(arquivoPorta);
        MessageRecorder recorder;
        recorder.answers = {resposta};
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        // Package 3 is preselected through layout 31, so the "nothing ticked" row depends on
        // marca() unticking it.
        marca(*t, pacotes);
        QTest::mouseClick(t->B_Enviar, Qt::LeftButton);
        QCOMPARE(recorder.texts(), mensagens);
        QCOMPARE(registros(), QStringList{});
        QVERIFY(t->isVisible());
    }

    // Every file of the ticked packages goes to the port, in package order, and is logged once.
    void sendsAndLogsEveryFile_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::newRow("network printer") << "tcp";
        QTest::newRow("a path") << "path";
        QTest::newRow("PRN") << "PRN";
        QTest::newRow("COM3 of the port map") << "COM3";
    }
    void sendsAndLogsEveryFile()
    {
        // Starts as the tag of the data row. "tcp" and "path" are replaced below by the real port,
        // and from then on the log checks and the final branches compare with that value.
        QFETCH(QString, porta);
        ImpressoraTeste impressora;
        QTemporaryDir trabalho;
        const QString caminho = trabalho.filePath("impressora.prn");
        const QString anterior = QDir::currentPath();
        QDir::setCurrent(trabalho.path());
        // Restores the working folder even when a check fails. Being declared after trabalho, it
        // runs before that folder is deleted, so the process does not stand in a folder being
        // removed.
        const auto volta = qScopeGuard([&] { QDir::setCurrent(anterior); });
        PtyTeste serial;  // the port map names it COM3
        QSettings mapa(trabalho.filePath("portas.ini"), QSettings::IniFormat);
        mapa.setValue("portas/COM3", serial.caminho());
        // Writes the map to disk now, since the program reads it through its file name and not
        // through this QSettings object.
        mapa.sync();
        Settings::instance().set("ports/map_file", mapa.fileName());
        if (porta == "tcp")
            porta = impressora.porta();
        else if (porta == "path")
            porta = caminho;
        escrevePorta("[PORTA] " + porta.toUtf8());

        preparaPacotes({{31, 3}, {32, 7}}, {31, 32});
        MessageRecorder mensagens;
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        QTest::mouseClick(t->B_Enviar, Qt::LeftButton);

        QCOMPARE(mensagens.texts(), (QStringList{kPergunta, kSucesso}));
        QVERIFY(!t->isVisible());
        QCOMPARE(registros(), (QStringList{registro(31, porta), registro(32, porta), registro(71, porta)}));
        // One row is expected for each of the files 31, 32 and 71. The time is judged by the
        // database's clock, in whole seconds, so a clock difference with the test machine does not
        // matter.
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.arquivos_grf_impressao WHERE id_arquivos_grf_impressao >= 1000 "
                               "AND data_impressao BETWEEN LOCALTIMESTAMP(0) - interval '1 minute' AND LOCALTIMESTAMP(0)").toInt(), 3);
        QCOMPARE(lista(1), (QStringList{"3", "7"}));
        if (porta == impressora.porta()) {
            // On the network each file must arrive as a document of its own, in the order sent.
            QCOMPARE(impressora.documentos(3), (QList<QByteArray>{Linha(31), Linha(32), Linha(71)}));
        } else if (porta == caminho) {
            QFile f(caminho);  // each file is written over the one before, as on a device
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), Linha(71));
        } else if (porta == "COM3") {
            // A serial line has no document boundaries, so the three files are compared as one run
            // of bytes.
            QCOMPARE(serial.ler(), Linha(31) + Linha(32) + Linha(71));
        } else {
            QVERIFY(!QFile::exists(trabalho.filePath("etiqueta.txt")));
        }
    }

    // The second file fails, at the printer or in the log: the first stays sent and logged, and
    // the operator is told which file failed and whether it reached the printer.
    void failureOnTheSecondFile_data()
    {
        QTest::addColumn<bool>("impressoraPara");  // else the log refuses the second file
        QTest::addColumn<int>("recebidos");
        QTest::addColumn<QString>("motivo");
        // The received count differs because a file is sent before it is logged: a stopped printer
        // gets only the first, while a refused log row comes after the second has already arrived.
        QTest::newRow("the printer stops answering") << true << 1 << "recusou a conexão";
        QTest::newRow("the log refuses it") << false << 2 << "foi enviado para a porta";
    }
    void failureOnTheSecondFile()
    {
        QFETCH(bool, impressoraPara);
        QFETCH(int, recebidos);
        QFETCH(QString, motivo);
        ImpressoraTeste impressora;
        const QString porta = impressora.porta();
        escrevePorta("[PORTA] " + porta.toUtf8());
        preparaPacotes({{31, 3}}, {31});
        if (!impressoraPara) {
            db.admin("CREATE FUNCTION public.recusa_b_grf() RETURNS trigger LANGUAGE plpgsql AS "
                     "$$BEGIN IF NEW.id_arquivos_grf = 32 THEN RAISE EXCEPTION 'registro recusado'; END IF; RETURN NEW; END$$");
            db.admin("CREATE TRIGGER recusa_b_grf BEFORE INSERT ON zelta_pcp.arquivos_grf_impressao FOR EACH ROW "
                     "EXECUTE FUNCTION public.recusa_b_grf()");
        }
        // Runs on a failed check as well, so the trigger cannot disturb later tests. The trigger
        // goes first because PostgreSQL will not drop a function that a trigger still uses.
        const auto semGatilho = qScopeGuard([&] {
            if (!impressoraPara) {
                db.admin("DROP TRIGGER recusa_b_grf ON zelta_pcp.arquivos_grf_impressao");
                db.admin("DROP FUNCTION public.recusa_b_grf()");
            }
        });
        MessageRecorder mensagens;
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        QList<QByteArray> documentos;
        int maximo = 0;
        // The progress bar is the test's foothold between two files. At value 1 the first file is
        // done and the second not yet sent; the slot runs within the send loop, so collecting the
        // document and closing the printer here makes the second connection fail.
        connect(t->pbEnvio, &QProgressBar::valueChanged, this, [&](int enviados) {
            maximo = t->pbEnvio->maximum();
            if (enviados == 1 && impressoraPara) {
                documentos = impressora.documentos(1);
                impressora.fecha();
            }
        });
        QTest::mouseClick(t->B_Enviar, Qt::LeftButton);
        if (!impressoraPara)
            documentos = impressora.documentos(2);

        QCOMPARE(maximo, 2);
        QCOMPARE(documentos, (QList<QByteArray>{Linha(31), Linha(32)}.mid(0, recebidos)));
        // The row of the first file must survive the failure of the second, so the files cannot
        // share one transaction that is rolled back.
        QCOMPARE(registros(), QStringList{registro(31, porta)});
        QCOMPARE(mensagens.messages.size(), 2);
        const Message& erro = mensagens.messages.at(1);
        QCOMPARE(erro.kind, Message::Kind::Error);
        QVERIFY2(erro.text.contains("\"B.GRF\" do pacote \"PACOTE 3\"") && erro.text.contains(motivo), qPrintable(erro.text));
        QVERIFY(t->isVisible());
        QVERIFY(!t->pbEnvio->isVisible());
    }

    // ---------------------------------------------------------------- the printer-port screen

    void portScreenShowsThePortOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("arquivo");  // empty: no file
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("item");
        // Item numbers are positions in the screen's port list: 4 is LPT2 here and 9 is COM3 in
        // portScreenStoresThePort_data. A port outside the list shows as text with index -1, so
        // reordering the list breaks these rows.
        QTest::newRow("LPT2 of the list") << QByteArray("[PORTA] LPT2") << "LPT2" << 4;
        QTest::newRow("a network printer, blanks around") << QByteArray("[PORTA]   tcp://10.0.0.5:9100  \r\n") << "tcp://10.0.0.5:9100" << -1;
        QTest::newRow("no file") << QByteArray() << "" << -1;
    }
    void portScreenShowsThePortOfTheFile()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, texto);
        QFETCH(int, item);
        if (!arquivo.isEmpty())
            escrevePorta(arquivo);
        MessageRecorder mensagens;
        auto t = abre<TF_PortaImpressao>();
        QCOMPARE(t->cmbPorta->currentText(), texto);
        QCOMPARE(t->cmbPorta->currentIndex(), item);
        QCOMPARE(mensagens.texts(), QStringList{});
        if (item == 4)
            SaveScreen(t.get(), "porta_impressao");
    }

    void portScreenStoresThePort_data()
    {
        QTest::addColumn<QString>("digitado");  // empty: chosen from the list
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("gravado");
        QTest::newRow("a shared printer typed") << "//servidor/zebra" << -1 << QByteArray("[PORTA] //servidor/zebra");
        QTest::newRow("a network printer typed") << "tcp://192.168.0.50:9100" << -1 << QByteArray("[PORTA] tcp://192.168.0.50:9100");
        QTest::newRow("COM3 from the list") << "" << 9 << QByteArray("[PORTA] COM3");
    }
    void portScreenStoresThePort()
    {
        QFETCH(QString, digitado);
        QFETCH(int, item);
        QFETCH(QByteArray, gravado);
        // Begins with another port, so a screen that closed without saving would be caught by the
        // old content.
        escrevePorta("[PORTA] LPT1");
        MessageRecorder mensagens;
        auto t = abre<TF_PortaImpressao>();
        if (item >= 0) {
            t->cmbPorta->setCurrentIndex(item);
        } else {
            // The field opens showing LPT1; selecting it makes the typed text replace it instead
            // of being added to it.
            t->cmbPorta->lineEdit()->selectAll();
            QTest::keyClicks(t->cmbPorta->lineEdit(), digitado);
        }
        QTest::mouseClick(t->B_OK, Qt::LeftButton);
        QCOMPARE(mensagens.texts(), QStringList{});
        QVERIFY(!t->isVisible());
        QCOMPARE(t->result(), int(QDialog::Accepted));
        QCOMPARE(conteudoPorta(), gravado);
    }

    void portScreenRefusesAnEmptyPort_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void portScreenRefusesAnEmptyPort()
    {
        QFETCH(QString, texto);
        escrevePorta("[PORTA] LPT1");
        MessageRecorder mensagens;
        auto t = abre<TF_PortaImpressao>();
        t->cmbPorta->lineEdit()->selectAll();
        // Needed for the "empty" row, where keyClicks types nothing and the selected LPT1 would
        // otherwise remain.
        QTest::keyClick(t->cmbPorta->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(t->cmbPorta->lineEdit(), texto);
        QTest::mouseClick(t->B_OK, Qt::LeftButton);
        QCOMPARE(mensagens.texts(), QStringList{kSemPorta});
        QCOMPARE(mensagens.messages.at(0).kind, Message::Kind::Error);
        QVERIFY(t->isVisible());
        QCOMPARE(conteudoPorta(), QByteArray("[PORTA] LPT1"));
    }

    // "&Porta" of the upload opens the port screen; the port chosen there is the one sent to.
    void portButtonChoosesThePortSentTo()
    {
        ImpressoraTeste impressora;
        preparaPacotes({{31, 7}}, {31});
        MessageRecorder mensagens;
        auto t = abre<TF_ImpressaoEtiquetaInternaGRF>();
        bool aberta = false;
        // Queued before the click for the same reason as in the launcher test: "&Porta" opens a
        // modal screen. init() removed the port file, so the field is empty and the port can be
        // typed without selecting old text.
        QTimer::singleShot(0, this, [&] {
            auto* porta = qobject_cast<TF_PortaImpressao*>(QApplication::activeModalWidget());
            if (!porta)
                return;
            aberta = true;
            QTest::keyClicks(porta->cmbPorta->lineEdit(), impressora.porta());
            QTest::mouseClick(porta->B_OK, Qt::LeftButton);
        });
        QTest::mouseClick(t->B_Porta, Qt::LeftButton);
        QVERIFY(aberta);
        // The upload was opened before any port file existed, so it must read the port when
        // sending and not keep what it found on opening.
        QTest::mouseClick(t->B_Enviar, Qt::LeftButton);
        QCOMPARE(mensagens.texts(), (QStringList{kPergunta, kSucesso}));
        QCOMPARE(impressora.documentos(1), QList<QByteArray>{Linha(71)});
        QCOMPARE(registros(), QStringList{registro(71, impressora.porta())});
    }
};

QTEST_MAIN(TestGrf)
#include "tst_grf.moc"
