// The shank-label second copy on the demo plant's classification layouts: the old-style layout of
// the southern branch written as text lines to a pseudo-terminal and to a file, the new-style one of
// the main plant received by the virtual printer, the checks of "&Confirmar" with their messages,
// and F10 at the hook station: only a user whose employee may print second copies sees the screen,
// which keeps its port in PORT.INI.
#include "EstacaoTeste.h"
#include "ImagemTeste.h"
#include "ImpressoraVirtualTeste.h"
#include "MessageService.h"
#include "NumEdit.h"
#include "Rotinas.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PesagemGancheiraSegundaViaGarrao.h"
#include "U_VerificaSenha.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// the branch's carcass (old-style layout 36) and the main plant's carcass 1 (new-style layout 35),
// both slaughtered yesterday
constexpr int kSequenciaFilial = 21;
constexpr int kSequenciaMatriz = 1;

// Holds the piece name and side letter as the label prints them. linhasFilial looks the name up by
// its exact text, so another spelling would give index -1 and a piece digit of 0 in the expected
// barcode.
struct Peca {
    QString peca;
    QString banda;
};
// pieces and sides checked: "T", "P", "D" and "A", "B"
using Marcadas = QString;
}  // namespace
// Lets addColumn, the row streaming and QFETCH carry the list through QVariant. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Peca>)

class TestSegundaViaGarrao : public QObject, EstacaoTeste {
    Q_OBJECT
public:
    TestSegundaViaGarrao() : EstacaoTeste(QStringLiteral("BALGARRAO")) {}

private:
    // Created in initTestCase, since its folder lies under `pasta`, and shared by the slots that
    // print to or name its URL.
    std::unique_ptr<Impressora> impressora;
    // Slaughter date as DD/MM/YYYY text, used both as what is typed on the screen and as what the
    // old-style label must print.
    QString ontem;

    // The screen as the station leaves it for the operator, with the boxes filled.
    std::unique_ptr<TF_PesagemGancheiraSegundaViaGarrao> tela(const QString& data, int sequencia, const Marcadas& marcadas,
                                                               const QString& porta)
    {
        auto t = std::make_unique<TF_PesagemGancheiraSegundaViaGarrao>();
        t->show();
        t->edtSequencia->setValue(sequencia);
        t->edtDataAbate->setText(data);
        // Callers pass file paths, a terminal's path or a URL, none of them a fixed list entry;
        // setCurrentText takes such text only in an editable combo box.
        t->cmbPortaImpressora->setCurrentText(porta);
        const QList<QPair<QCheckBox*, QChar>> caixas{{t->chkTraserio, 'T'}, {t->chkPontaAgulha, 'P'}, {t->chkDianteiro, 'D'},
                                                     {t->chkBandaA, 'A'}, {t->chkBandaB, 'B'}};
        // Each box is set both ways, because the screen is expected to open with all five checked
        // (see f10). "TA" leaves Traseiro and A checked and clears the other three.
        for (const auto& [caixa, letra] : caixas)
            caixa->setChecked(marcadas.contains(letra));
        return t;
    }
    // The lines layout 36 writes for one piece and side of the branch's carcass.
    QStringList linhasFilial(const Peca& p)
    {
        // The space at the end of the weight is part of the expected text: with the " KG" that
        // follows, the line reads "126,8", two spaces, "KG", and the comparison is exact.
        const QString peso = p.banda == QLatin1String("A") ? QStringLiteral("126,8 ") : QStringLiteral("127,4 ");
        // The code is R, the slaughter record's id 1000021 padded to 13 digits, the side (1 for A,
        // 2 for B) and the piece (1 to 3 by its place in the list). TRASEIRO of side A gives
        // R000000100002111, DIANTEIRO of side B R000000100002123.
        const QString codigo = QStringLiteral("R0000001000021") + (p.banda == QLatin1String("A") ? "1" : "2")
                               + QString::number(QStringList{"TRASEIRO", "PONTA DE AGULHA", "DIANTEIRO"}.indexOf(p.peca) + 1);
        // One entry per line, without line ends, which layoutAntigo adds. The piece name is padded
        // to 16 characters, so TRASEIRO is followed by eight spaces and PONTA DE AGULHA by one.
        return {QStringLiteral("^XA^CI28^PW800^LL400"),
                QStringLiteral("^FO20,40^A0N,60,60^FD") + p.peca.leftJustified(16) + QStringLiteral("^FS"),
                QStringLiteral("^FO620,20^A0N,110,110^FD") + p.banda + QStringLiteral("^FS"),
                QStringLiteral("^FO20,135^A0N,28,28^FDABATE ") + ontem + QStringLiteral("  SEQ. 0021^FS"),
                QStringLiteral("^FO20,170^A0N,28,28^FDBANDA ") + peso + QStringLiteral(" KG  2ª VIA^FS"),
                QStringLiteral("^FO20,215^BY2^BCN,100,Y,N,N^FD") + codigo + QStringLiteral("^FS"),
                QStringLiteral("^XZ")};
    }

private slots:
    void initTestCase()
    {
        prepara();
        db.useForOwnConnections();
        impressora = std::make_unique<Impressora>(pasta.path() + "/impressora");
        QVERIFY(impressora->porta() != 0);
        // Read from the branch's own record instead of the local clock, so the date typed is the
        // one stored. The main plant's carcass is searched with the same text.
        ontem = db.adminValue("SELECT to_char(data_abate, 'DD/MM/YYYY') FROM zelta_pec.registro_abate WHERE id_registro_abate = 1000021")
                    .toString();
    }
    void cleanupTestCase()
    {
        // The label generators are ended before the station is closed, and the printer they send
        // to is destroyed last.
        EncerraGeradoresEtiqueta();
        fecha();
        encerra();
        impressora.reset();
    }

    // The old-style layout: the lines of each row, in order, each once, `copies` times; the pieces and
    // sides filtered only while the query returns ORIGEM and BANDA.
    void layoutAntigo_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::addColumn<Marcadas>("marcadas");
        // The value stored in the company's parameters. Null and 0 both still print one copy,
        // which is why the expected number has a column of its own, `copias`.
        QTest::addColumn<QVariant>("quantidade");
        QTest::addColumn<bool>("semOrigem");
        QTest::addColumn<QList<Peca>>("pecas");
        QTest::addColumn<int>("copias");
        const Peca ta{"TRASEIRO", "A"}, tb{"TRASEIRO", "B"};
        QList<Peca> todas;
        // Side outside, piece inside: the three pieces of A come first, then the three of B. The
        // whole text is compared, so this order is part of what the test expects.
        for (const QString b : {"A", "B"})
            for (const QString p : {"TRASEIRO", "PONTA DE AGULHA", "DIANTEIRO"})
                todas << Peca{p, b};
        QTest::newRow("pseudo-terminal: Traseiro e A") << true << Marcadas("TA") << QVariant() << false << QList<Peca>{ta} << 1;
        QTest::newRow("arquivo: Traseiro, duas linhas") << false << Marcadas("TAB") << QVariant(0) << false << QList<Peca>{ta, tb} << 1;
        QTest::newRow("pseudo-terminal: duas cópias") << true << Marcadas("TAB") << QVariant(2) << false << QList<Peca>{ta, tb} << 2;
        // Only Traseiro and A are checked, yet all six labels are expected: without ORIGEM neither
        // the piece nor the side filter applies, although BANDA is still in the query.
        QTest::newRow("arquivo: consulta sem ORIGEM") << false << Marcadas("TA") << QVariant() << true << todas << 1;
    }
    void layoutAntigo()
    {
        QFETCH(bool, pty);
        QFETCH(Marcadas, marcadas);
        QFETCH(QVariant, quantidade);
        QFETCH(bool, semOrigem);
        QFETCH(QList<Peca>, pecas);
        QFETCH(int, copias);
        db.admin("UPDATE zelta_pec.parametros SET quantidade_etiquetas = $1 WHERE codigo_empresa = 2", {quantidade});
        // Saved before the row changes it, so that the guard below can put the exact text back.
        const QString sql = db.adminValue("SELECT sql FROM zelta_ven.layout_exp WHERE id_layout_exp = 36").toString();
        // The replaced text must match the stored query down to its line break and indentation. If
        // it did not, replace() would change nothing and one label would come out instead of six.
        if (semOrigem)
            db.admin("UPDATE zelta_ven.layout_exp SET sql = replace(sql, ',\n       o.origem AS ORIGEM', '') WHERE id_layout_exp = 36");
        // A failing QVERIFY or QCOMPARE returns from the slot at once; the guard still runs then,
        // so the next row starts from the original query.
        const auto restaura = qScopeGuard([&] { db.admin("UPDATE zelta_ven.layout_exp SET sql = $1 WHERE id_layout_exp = 36", {sql}); });
        PtyTeste terminal;
        QVERIFY(terminal.valido());
        const QString arquivo = pasta.path() + "/garrao.txt";
        // Two rows write to this same path; removing it keeps one row's labels from being read as
        // the other's.
        QFile::remove(arquivo);

        MessageRecorder mensagens;
        auto t = tela(ontem, kSequenciaFilial, marcadas, pty ? terminal.caminho() : arquivo);
        t->B_Confirmar->click();
        QCOMPARE(mensagens.texts(), QStringList{});

        QStringList esperadas;
        // Copies repeat the whole set, not each label: two copies of sides A and B are expected as
        // A, B, A, B.
        for (int c = 0; c < copias; ++c)
            for (const Peca& p : std::as_const(pecas))
                esperadas << linhasFilial(p);
        // Every line ends in CR LF, the last one included. The size is counted in UTF-8 bytes,
        // where the "ª" of "2ª VIA" takes two.
        const QByteArray texto = (esperadas.join("\r\n") + "\r\n").toUtf8();
        QByteArray recebido;
        if (pty) {
            // The terminal may deliver the text in parts. QTRY_VERIFY evaluates the expression
            // again and again, and each time appends what was read; surplus bytes also end the
            // wait and then fail the comparison below.
            QTRY_VERIFY((recebido += terminal.ler()).size() >= texto.size());
        } else {
            // The file is read with no wait, so the labels must be completely written by the time
            // click() returns.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            recebido = f.readAll();
        }
        QCOMPARE(QString::fromUtf8(recebido), QString::fromUtf8(texto));
        QVERIFY(t->TempSQL.isEmpty());
        // the layout marked as used
        QVERIFY(!db.adminValue("SELECT data_utilizacao FROM zelta_ven.layout_exp WHERE id_layout_exp = 36").isNull());
    }

    // The new-style layout through the label generator, which reads the chosen pieces and sides on
    // its own session: one label per piece and side chosen, each the next document of the printer.
    void layoutNovo_data()
    {
        QTest::addColumn<Marcadas>("marcadas");
        // Codes in the order the documents must arrive. The last two digits are side and piece, as
        // in linhasFilial: Dianteiro of B ends in 23, Ponta de agulha of A and B in 12 and 22.
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("Traseiro e A") << Marcadas("TA") << QStringList{"R000000100000111"};
        QTest::newRow("Dianteiro e B") << Marcadas("DB") << QStringList{"R000000100000123"};
        QTest::newRow("Ponta de agulha, A e B") << Marcadas("PAB") << QStringList{"R000000100000112", "R000000100000122"};
    }
    void layoutNovo()
    {
        QFETCH(Marcadas, marcadas);
        QFETCH(QStringList, codigos);
        MessageRecorder mensagens;
        auto t = tela(ontem, kSequenciaMatriz, marcadas, impressora->url());
        t->B_Confirmar->click();
        // The generators may still be at work when click() returns. Messages and documents are
        // looked at only once none is active, with up to 20 seconds allowed.
        QTRY_COMPARE_WITH_TIMEOUT(GeradoresEtiquetaAtivos(), 0, 20000);
        QCOMPARE(mensagens.texts(), QStringList{});
        for (const QString& codigo : codigos) {
            // Each call takes the next document, so it must be made once per code and in the order
            // of `codigos`; an empty name means no label came.
            const QString nome = impressora->proximoDocumento();
            QVERIFY(!nome.isEmpty());
            const QByteArray zpl = Arquivo(nome + QStringLiteral(".zpl"));
            // The field's start and end marks are part of the search, so a longer code that merely
            // contains this one does not match. On failure the whole label is shown.
            QVERIFY2(zpl.contains("^FD" + codigo.toLatin1() + "^FS"), zpl.constData());
        }
    }

    // Each check of "&Confirmar" and of the printing stops with its message; nothing is printed.
    void verificacoes_data()
    {
        // "*" stands for the slaughter date in `ontem`; other text is typed as it is, the empty
        // one for a missing date.
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("sequencia");
        QTest::addColumn<Marcadas>("marcadas");
        // A statement run before the screen opens, or empty for none. Inside verificacoes the
        // fetched variable hides the inherited prepara().
        QTest::addColumn<QString>("prepara");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        const int info = int(Message::Kind::Information);
        const int erro = int(Message::Kind::Error);
        const QString semDados = "ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.";
        // In the rows about missing input just one thing is left out and the rest is valid, so
        // that only the check under test can answer.
        QTest::newRow("sem data") << "" << 21 << Marcadas("TPDAB") << "" << info
                                  << "ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.";
        QTest::newRow("sem sequência") << "*" << 0 << Marcadas("TPDAB") << "" << info
                                       << "ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.";
        QTest::newRow("sem peça") << "*" << 21 << Marcadas("AB") << "" << info << "É necessário informar uma das peças para realizar a impressão!";
        QTest::newRow("sem banda") << "*" << 21 << Marcadas("TPD") << "" << info << "É necessário informar uma das bandas para realizar a impressão!";
        QTest::newRow("sem abate") << "*" << 99 << Marcadas("TPDAB") << "" << erro << semDados;
        // ORIGEM is still returned, so the filter stays on, but its values are shifted by 10 and
        // match no chosen piece. The carcass is found, every row is dropped, and the message is
        // the one for a carcass not found.
        QTest::newRow("nenhuma peça escolhida na carcaça")
            << "*" << 21 << Marcadas("TA") << "UPDATE zelta_ven.layout_exp SET sql = replace(sql, 'o.origem AS ORIGEM', 'o.origem + 10 AS ORIGEM') WHERE id_layout_exp = 36"
            << erro << semDados;
        QTest::newRow("sem layout") << "*" << 21 << Marcadas("TA") << "UPDATE zelta_pec.parametros SET layout_etiqueta_classificacao = NULL WHERE codigo_empresa = 2"
                                    << int(Message::Kind::Warning)
                                    << "É necessário informar o layout e quantidade de etiquetas a ser impressa no programa \"Parâmetros Compra de Gado\" !";
        // The space at the end of the message belongs to the expected text.
        QTest::newRow("layout inativo") << "*" << 21 << Marcadas("TA") << "UPDATE zelta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 36" << erro
                                        << "O Layout (36) encontra-se inativo! Por favor, verifique! ";
    }
    void verificacoes()
    {
        QFETCH(QString, data);
        QFETCH(int, sequencia);
        QFETCH(Marcadas, marcadas);
        QFETCH(QString, prepara);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        const QString sql = db.adminValue("SELECT sql FROM zelta_ven.layout_exp WHERE id_layout_exp = 36").toString();
        if (!prepara.isEmpty())
            db.admin(prepara);
        // Undoes whatever any row's statement changed: the query, the active flag and the
        // company's layout number. It also runs when a check fails halfway.
        const auto restaura = qScopeGuard([&] {
            db.admin("UPDATE zelta_ven.layout_exp SET sql = $1, ativo = 1 WHERE id_layout_exp = 36", {sql});
            db.admin("UPDATE zelta_pec.parametros SET layout_etiqueta_classificacao = 36 WHERE codigo_empresa = 2");
        });
        const QString arquivo = pasta.path() + "/nada.txt";
        MessageRecorder mensagens;
        auto t = tela(data == "*" ? ontem : data, sequencia, marcadas, arquivo);
        t->B_Confirmar->click();
        // Exactly one message is expected, so a check that let the later ones run and complain too
        // would fail here. Past this line first() has an element to return.
        QCOMPARE(mensagens.texts(), QStringList{mensagem});
        QCOMPARE(int(mensagens.messages.first().kind), tipo);
        if (tipo == int(Message::Kind::Information))
            QCOMPARE(mensagens.messages.first().title, QString("..::Informação::.."));
        // The file was the chosen port, so its absence shows that the refusal came before anything
        // was written.
        QVERIFY(!QFile::exists(arquivo));
    }

    // F10 at the station: the login, then the right; the screen with the line's company and the port
    // kept in PORT.INI, which keeps what the operator leaves it with.
    void f10_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("mostra");
        QTest::newRow("sem permissão") << "OPERADOR" << "balanca" << false;
        QTest::newRow("com permissão") << "SUPERVISOR" << "gerente" << true;
    }
    void f10()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, mostra);
        // The station is opened by the first row and kept for the next; cleanupTestCase closes it.
        if (!estacao)
            abre(false);
        const QString ini = PastaConfiguracaoPortas() + kArquivoConfiguracaoPortas;
        // The temporary QSettings writes its value out when it is destroyed at the end of the
        // statement, before F10 is pressed. Each row thus starts from LPT2, whatever the one
        // before left.
        QSettings(ini, QSettings::IniFormat).setValue("F_PesagemGancheiraSegundaViaGarrao/PORT", "LPT2");
        MessageRecorder mensagens;
        // what the screen showed when it opened; then the operator leaves it with another port
        QStringList vista;
        QTimer olha;
        // F10 does not return while a modal window is open, so the screen is handled from a timer
        // that runs in that window's event loop.
        connect(&olha, &QTimer::timeout, this, [&] {
            auto* t = qobject_cast<TF_PesagemGancheiraSegundaViaGarrao*>(QApplication::activeModalWidget());
            // Ticks during the login find another kind of window and do nothing. Once `vista` is
            // filled, later ticks are ignored too, so the screen is recorded and left only once.
            if (!t || !vista.isEmpty())
                return;
            vista << t->windowTitle() << t->codigoEmpresa.toString() << t->cmbPortaImpressora->currentText();
            // An unchecked box adds an empty string, keeping the positions. The order, Dianteiro
            // before Ponta De Agulha, must be that of `aberta` below.
            for (QCheckBox* c : {t->chkTraserio, t->chkDianteiro, t->chkPontaAgulha, t->chkBandaA, t->chkBandaB})
                vista << (c->isChecked() ? c->text() : QString());
            t->edtSequencia->setValue(kSequenciaFilial);
            t->edtDataAbate->setText(ontem);
            SaveScreen(t, QStringLiteral("segunda_via_garrao"));
            // The port is changed only after the stored one was recorded, and before leaving,
            // since the value left in the box is what PORT.INI must hold afterwards.
            t->cmbPortaImpressora->setCurrentText(impressora->url());
            t->B_Sair->click();
        });
        olha.start(20);
        // Queued before the key is pressed, so that it runs once the login has its event loop. A
        // failure in here ends only this lambda; the comparisons after F10 show the result.
        QTimer::singleShot(0, this, [&] {
            TF_VerificaSenha* dialogo = nullptr;
            QTRY_VERIFY((dialogo = qobject_cast<TF_VerificaSenha*>(QApplication::activeModalWidget())));
            // Selecting first makes the typed name replace any name already in the box.
            dialogo->Usuario->selectAll();
            QTest::keyClicks(dialogo->Usuario, usuario);
            dialogo->Senha->setFocus();
            QTest::keyClicks(dialogo->Senha, senha);
            QTest::keyClick(dialogo->Senha, Qt::Key_Return);
        });
        tecla(Qt::Key_F10);
        const QStringList aberta{"Impressão 2ª Via Etiqueta Garrão", "1", "LPT2", "Traseiro", "Dianteiro", "Ponta De Agulha", "A", "B"};
        // Without the right the login is accepted but the screen must not appear, so nothing was
        // recorded.
        QCOMPARE(vista, mostra ? aberta : QStringList());
        QCOMPARE(mensagens.texts(), mostra ? QStringList{}
                                           : QStringList{"Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                                                         "permissões no cadastro de funcionário!"});
        // LPT2 must survive a refusal, while the permitted user's row must find the printer's URL;
        // the two values differ, so an unsaved port is noticed.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("F_PesagemGancheiraSegundaViaGarrao/PORT").toString(),
                 mostra ? impressora->url() : QString("LPT2"));
    }
};

// With QtWidgets included the macro creates a QApplication, which the windows need. The class is
// declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSegundaViaGarrao)
#include "tst_segundaviagarrao.moc"
