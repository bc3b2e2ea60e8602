// The lookup dialog: word search with every operator and letter case, the value always bound,
// ordering by a title click, ROWID hidden, a single result closing at once, Esc giving null.
#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "MarcadoresSql.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace {
// Result columns are counted from 1 in the order of this statement: 1 the code, 2 the description,
// 3 the chamber number. The quoted aliases serve as grid titles and as names to order by, and
// :tipo has to be given a value at each opening.
const QString kCamaras = QStringLiteral(
    "select codigo_camara \"Código\", descricao \"Descrição\", numero_camara \"Número Câmara\"\n"
    "  from zelta_mat.camara\n"
    " where tipo_camara = :tipo");

// The values index the radios array in pesquisa, so the order here and there must stay the same.
enum Caixa { Maiusculas, Minusculas, Identico };

// Types the text key by key, letters with accents included.
void digita(QWidget* w, const QString& texto)
{
    // Plain ASCII goes through keyClicks; a letter such as â is sent as a key event with no known
    // key code, just its text, which is what the line edit inserts.
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
}  // namespace

class TestPesquisa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        banco_ = std::make_unique<TestDatabase>();
        conexao_ = std::make_unique<Connection>(kDataBase);
        conexao_->attach(banco_->host());
        // Four chambers of type T and one of type X, which the :tipo filter must keep out. The
        // chamber numbers run opposite to the codes, so an ordering by number shows, and "camara
        // externa" has neither accent nor capitals, so a search for "câmara" does not match it.
        banco_->admin(QStringLiteral(
            "insert into zelta_mat.camara (id_camara, codigo_camara, descricao, tipo_camara, numero_camara) values "
            "(9001, 101, 'Câmara Fria 1', 'T', 4), (9002, 102, 'Câmara de Resfriamento', 'T', 3),"
            "(9003, 203, 'Túnel de Congelamento', 'T', 2), (9004, 204, 'camara externa', 'T', 1),"
            "(9005, 305, 'Câmara de outro tipo', 'X', 5)"));
        // The handler captures this test object and gathers the error texts in erros_;
        // cleanupTestCase takes it off again before the object goes.
        SetUncaughtErrorHandler([this](const std::exception& e) { erros_ << QString::fromUtf8(e.what()); });
    }
    void cleanupTestCase()
    {
        SetUncaughtErrorHandler({});
        // The connection is attached to the database's host, so it is let go before the database.
        conexao_.reset();
        banco_.reset();
    }
    void init() { erros_.clear(); }

    void wordSearch_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("operador");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QVariant>("escolhido");  // null: several rows or none, dialog left with Esc
        QTest::addColumn<QStringList>("linhas");  // the codes the grid showed (when it stayed open)
        const QVariant nulo;
        // The typed câm is matched in capitals from the start of the description, which finds 101
        // and 102; 204 begins with "cam" without the accent and stays out.
        QTest::newRow("Iniciado, capitals: ab → AB%") << 2 << 1 << int(Maiusculas) << "câm" << nulo << QStringList{"101", "102"};
        QTest::newRow("Finalizado, capitals, one row closes") << 2 << 2 << int(Maiusculas) << "externa" << QVariant(204) << QStringList{};
        QTest::newRow("Contendo, lower case, one row closes") << 2 << 3 << int(Minusculas) << "FRIA 1" << QVariant(101) << QStringList{};
        QTest::newRow("Contendo, identical case") << 2 << 3 << int(Identico) << "Câmara " << nulo << QStringList{"101", "102"};
        QTest::newRow("Iniciado, identical case") << 2 << 1 << int(Identico) << "Câmara" << nulo << QStringList{"101", "102"};
        QTest::newRow("=, on a number") << 1 << 4 << int(Identico) << "203" << QVariant(203) << QStringList{};
        QTest::newRow("<") << 1 << 5 << int(Identico) << "102" << QVariant(101) << QStringList{};
        QTest::newRow("<=") << 1 << 6 << int(Identico) << "102" << nulo << QStringList{"101", "102"};
        QTest::newRow(">") << 1 << 7 << int(Identico) << "200" << nulo << QStringList{"203", "204"};
        // Code 305 would satisfy >= 204 too, but it is of type X. The statement's own condition
        // still holds beside the search, so one row is left and the dialog closes.
        QTest::newRow(">=") << 1 << 8 << int(Identico) << "204" << QVariant(204) << QStringList{};
        QTest::newRow("<>") << 1 << 9 << int(Identico) << "101" << nulo << QStringList{"102", "203", "204"};
        QTest::newRow("blanks around the value are dropped") << 2 << 3 << int(Maiusculas) << "  túnel " << QVariant(203) << QStringList{};
        // The text goes in whole as the bound value and matches no description, so the grid stays
        // empty instead of listing the chambers.
        QTest::newRow("quotes are a value, not SQL") << 2 << 3 << int(Maiusculas) << "x' or '1'='1" << nulo << QStringList{};
    }
    void wordSearch()
    {
        QFETCH(int, coluna);
        QFETCH(int, operador);
        QFETCH(int, caixa);
        QFETCH(QString, valor);
        QFETCH(QVariant, escolhido);
        QFETCH(QStringList, linhas);
        TF_PesquisaGlobal5 dialogo;
        QStringList vistas;
        QStringList textoSql;
        // Open blocks until the dialog closes, so the search runs inside it from the callback
        // given to abre and copies its findings out for the comparisons that follow.
        const QVariant resultado = abre(dialogo, [&] {
            const Busca busca = pesquisa(dialogo, coluna, operador, caixa, valor);
            vistas = busca.vistas;
            textoSql = busca.sql;
            // The pointer is null when a single row closed the dialog; when the dialog stayed
            // open, the focus must have moved from the word box to the grid.
            if (busca.focoAoListar)
                QCOMPARE(busca.focoAoListar, dialogo.DBGrid1);
        });
        QCOMPARE(erros_, QStringList{});
        QCOMPARE(resultado, escolhido);
        QCOMPARE(vistas, linhas);
        // one condition, with the value as a parameter
        const QStringList condicoes = linhasWhere(textoSql);
        QCOMPARE(condicoes.size(), 1);
        QVERIFY2(condicoes[0].endsWith(QStringLiteral(":pesquisa_valor")), qPrintable(condicoes[0]));
    }

    // The lookup is made once, before the host hands over the language; the operators it shows are
    // then the language's words, and each still searches as itself.
    void likeOperatorsInTheLanguageHandedOver_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QVariant>("escolhido");  // null: several rows, dialog left with Esc
        QTest::addColumn<QStringList>("linhas");
        for (const char* lingua : {"es", "en"}) {
            QTest::addRow("%s, Iniciado", lingua) << lingua << 1 << "câm" << QVariant() << QStringList{"101", "102"};
            QTest::addRow("%s, Finalizado", lingua) << lingua << 2 << "externa" << QVariant(204) << QStringList{};
            QTest::addRow("%s, Contendo", lingua) << lingua << 3 << "fria 1" << QVariant(101) << QStringList{};
        }
    }
    void likeOperatorsInTheLanguageHandedOver()
    {
        QFETCH(QString, lingua);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QVariant, escolhido);
        QFETCH(QStringList, linhas);
        TF_PesquisaGlobal5 dialogo;
        QTranslator catalogo;
        QVERIFY(catalogo.load(QStringLiteral(":/pesagem/i18n/pesagem_%1.qm").arg(lingua)));
        QVERIFY(QCoreApplication::installTranslator(&catalogo));
        // Declared after catalogo, so it runs first at the end and takes the translator off while
        // it still exists, also when a check below leaves the function early.
        const auto retira = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogo); });
        QStringList mostrados;
        QStringList vistas;
        const QVariant resultado = abre(dialogo, [&] {
            // Iniciado, Finalizado and Contendo are the first three entries. Their positions must
            // not change with the language, because pesquisa picks the operator by position and
            // not by its word.
            for (int i = 0; i < 3; ++i)
                mostrados << dialogo.ComboBox2->itemText(i);
            vistas = pesquisa(dialogo, 2, operador, Maiusculas, valor).vistas;
        });
        QCOMPARE(erros_, QStringList{});
        for (const QString& portugues : {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")})
            QVERIFY2(!mostrados.contains(portugues), qPrintable(mostrados.join(QStringLiteral(", "))));
        QCOMPARE(mostrados.size(), 3);
        QVERIFY(!mostrados.contains(QString()));
        QCOMPARE(resultado, escolhido);
        QCOMPARE(vistas, linhas);
    }

    void secondSearchReplacesTheFirstAndOrderingKeepsIt()
    {
        TF_PesquisaGlobal5 dialogo;
        QStringList depoisDaPrimeira, depoisDaSegunda, depoisDaOrdem;
        QStringList linhasSql;
        abre(dialogo, [&] {
            busca(dialogo, QStringLiteral("câmara"));
            depoisDaPrimeira = codigos(dialogo);
            // The condition of the first search must be gone: were both kept, the list would stay
            // at 101 and 102 instead of growing to the four T chambers.
            busca(dialogo, QStringLiteral("a"));
            depoisDaSegunda = codigos(dialogo);
            // order by "Número Câmara" with a title click: the search stays
            QHeaderView* h = dialogo.DBGrid1->horizontalHeader();
            // The point lies 5 pixels inside the left edge of the third section (index 2) and
            // halfway down the header.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
            depoisDaOrdem = codigos(dialogo);
            linhasSql = dialogo.Query->lines();
            SaveScreen(&dialogo, QStringLiteral("F_PesquisaGlobal5"));
            QTest::keyClick(dialogo.Word_Search, Qt::Key_Escape);
        });
        QCOMPARE(depoisDaPrimeira, (QStringList{"101", "102"}));
        QCOMPARE(depoisDaSegunda, (QStringList{"101", "102", "203", "204"}));
        // The chamber numbers are 1 for 204, 2 for 203, 3 for 102 and 4 for 101, hence the
        // reversed codes.
        QCOMPARE(depoisDaOrdem, (QStringList{"204", "203", "102", "101"}));
        QCOMPARE(linhasWhere(linhasSql).size(), 1);
        QCOMPARE(linhasSql.count(kMarcadorWhere), 1);
        QCOMPARE(linhasSql.last(), QStringLiteral("ORDER BY \"Número Câmara\""));
        QCOMPARE(erros_, QStringList{});
    }

    void escReturnsNullAndOkTheCurrentRow_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << QVariant();
        QTest::newRow("Enter in the grid") << int(Qt::Key_Return) << QVariant(QStringLiteral("Túnel de Congelamento"));
    }
    void escReturnsNullAndOkTheCurrentRow()
    {
        QFETCH(int, tecla);
        QFETCH(QVariant, esperado);
        TF_PesquisaGlobal5 dialogo;
        // Starts as true so that the check below fails if the callback did not run.
        bool painelVisivel = true;
        QWidget* foco = nullptr;
        // pick-only style, ordered by the third column: Túnel (2) comes second
        const QVariant resultado = abre(
            dialogo,
            [&] {
                painelVisivel = dialogo.Panel1->isVisible() || dialogo.B_Localiza->isVisible();
                foco = QApplication::focusWidget();
                // Ordered by number, the first row is 204 and Down leads to 203. Return gives its
                // description, as abre is asked for result column 2; Esc gives null although a row
                // is current.
                QTest::keyClick(dialogo.DBGrid1, Qt::Key_Down);
                QTest::keyClick(dialogo.DBGrid1, Qt::Key(tecla));
            },
            2, pgSingle, QStringLiteral("Número Câmara"));
        QCOMPARE(resultado, esperado);
        QVERIFY(!painelVisivel);
        QCOMPARE(foco, dialogo.DBGrid1);
        QVERIFY(!dialogo.Query->isActive());
    }

    void rowidIsHiddenAndNotSearchable()
    {
        TF_PesquisaGlobal5 dialogo;
        QStringList titulos, colunasDeBusca;
        // The callback is queued before Open, which does not return until the dialog is left; it
        // reads the titles and search columns and then rejects the dialog itself.
        QTimer::singleShot(0, &dialogo, [&] {
            for (int c = 0; c < dialogo.DBGrid1->model()->columnCount(); ++c)
                titulos << dialogo.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            for (int i = 0; i < dialogo.ComboBox1->count(); ++i)
                colunasDeBusca << dialogo.ComboBox1->itemText(i);
            dialogo.reject();
        });
        dialogo.Open(QStringLiteral("select ctid::text as rowid, codigo_camara, descricao from zelta_mat.camara"), 2, 1, 1, pgWordSearch, {}, {});
        QCOMPARE(titulos, (QStringList{"codigo_camara", "descricao"}));
        QCOMPARE(colunasDeBusca, (QStringList{"codigo_camara", "descricao"}));
    }

    // Dates and numbers are searched as the grid shows them: dd/mm/yyyy, with the time when there is
    // one; a number without trailing zeros (12.50 is "12.5").
    void searchAsTheGridShows_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("operador");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QVariant>("escolhido");  // null: several rows, dialog left with Esc
        QTest::addColumn<QStringList>("linhas");
        const QVariant nulo;
        QTest::newRow("date, Iniciado") << 2 << 1 << int(Maiusculas) << "15/03" << QVariant(1) << QStringList{};
        QTest::newRow("date, Contendo") << 2 << 3 << int(Minusculas) << "/03/2024" << nulo << QStringList{"1", "3"};
        QTest::newRow("date, =") << 2 << 4 << int(Maiusculas) << "01/04/2024" << QVariant(2) << QStringList{};
        QTest::newRow("date, Finalizado, identical case") << 2 << 2 << int(Identico) << "04/2024" << QVariant(2) << QStringList{};
        // Compared as text, "01/04/2024" would also be smaller than "20/03/2024" and two rows
        // would be found. As dates, just 15 March is earlier.
        QTest::newRow("date, < as a date") << 2 << 5 << int(Identico) << "20/03/2024" << QVariant(1) << QStringList{};
        QTest::newRow("date-time with its time") << 3 << 1 << int(Maiusculas) << "15/03/2024 10:30" << QVariant(1) << QStringList{};
        // The midnight timestamp is shown as 01/04/2024 without 00:00:00, so the date by itself
        // equals it.
        QTest::newRow("date-time at midnight: the date") << 3 << 4 << int(Maiusculas) << "01/04/2024" << QVariant(2) << QStringList{};
        QTest::newRow("number, = as shown") << 4 << 4 << int(Maiusculas) << "12.5" << QVariant(1) << QStringList{};
        QTest::newRow("whole number, =") << 4 << 4 << int(Minusculas) << "7" << QVariant(2) << QStringList{};
        QTest::newRow("number, Finalizado") << 4 << 2 << int(Identico) << ".5" << QVariant(1) << QStringList{};
        // The shown numbers are 12.5, 7 and 120.25, and "12" occurs in the first and the last.
        QTest::newRow("number, Contendo") << 4 << 3 << int(Maiusculas) << "12" << nulo << QStringList{"1", "3"};
    }
    void searchAsTheGridShows()
    {
        QFETCH(int, coluna);
        QFETCH(int, operador);
        QFETCH(int, caixa);
        QFETCH(QString, valor);
        QFETCH(QVariant, escolhido);
        QFETCH(QStringList, linhas);
        // The rows are written into the statement itself, so no table has to be filled. Their
        // types matter: a date, a timestamp with and without a time of day, and numbers with
        // trailing zeros.
        const QString datas = QStringLiteral(
            "select codigo, dia, momento, peso from (values"
            " (1, date '2024-03-15', timestamp '2024-03-15 10:30:00', 12.50),"
            " (2, date '2024-04-01', timestamp '2024-04-01 00:00:00', 7.000),"
            " (3, date '2024-03-20', timestamp '2024-03-20 08:00:00', 120.25)) v(codigo, dia, momento, peso)");
        TF_PesquisaGlobal5 dialogo;
        QStringList vistas;
        QTimer::singleShot(0, &dialogo, [&] {
            dialogo.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialogo))
                qWarning("a janela de pesquisa não ficou ativa");
            vistas = pesquisa(dialogo, coluna, operador, caixa, valor).vistas;
        });
        const QVariant resultado = dialogo.Open(datas, 1, 1, 1, pgWordSearch);
        QCOMPARE(erros_, QStringList{});
        QCOMPARE(resultado, escolhido);
        QCOMPARE(vistas, linhas);
        // the value is bound: the search condition does not hold it
        const QString sql = dialogo.Query->sqlText();
        // The statement is cut at the last marker, because the part before it holds the literal
        // rows, where a text such as 12 would be found.
        QVERIFY2(!sql.mid(sql.lastIndexOf(kMarcadorWhere)).contains(valor), qPrintable(sql));
    }

    // Each lookup binds its own parameters: a value of the previous lookup of the same statement
    // is not used again.
    void aParameterOfAnEarlierLookupIsNotReused()
    {
        TF_PesquisaGlobal5 dialogo;
        QCOMPARE(abre(dialogo, [&] { QTest::keyClick(dialogo.DBGrid1, Qt::Key_Return); }, 2, pgSingle),
                 QVariant(QStringLiteral("Câmara Fria 1")));
        // If the dialog did open, this would answer it; otherwise the test would hang in Open
        // instead of failing.
        QTimer::singleShot(0, &dialogo, [&] {
            if (dialogo.isVisible())
                QTest::keyClick(dialogo.DBGrid1, Qt::Key_Return);
        });
        // The same statement is opened with no parameter list. The T given by the first lookup
        // must be forgotten, so :tipo has no value and Open throws.
        QVERIFY_THROWS_EXCEPTION(AppError, dialogo.Open(kCamaras, 2, 2, 1, pgSingle));
    }

    void aFailingSearchReachesTheErrorScreenAndTheDialogStays()
    {
        TF_PesquisaGlobal5 dialogo;
        bool aberto = false;
        abre(dialogo, [&] {
            // Index 0 is the numeric code column and index 3 the = operator, so "abc" makes a
            // comparison that fails. F3 starts the search here in place of Return.
            dialogo.ComboBox1->setCurrentIndex(0);
            dialogo.ComboBox2->setCurrentIndex(3);
            dialogo.RadioIdentico->setChecked(true);
            QTest::keyClicks(dialogo.Word_Search, QStringLiteral("abc"));
            QTest::keyClick(dialogo.Word_Search, Qt::Key_F3);
            aberto = dialogo.isVisible();
            QTest::keyClick(dialogo.Word_Search, Qt::Key_Escape);
        });
        QVERIFY(aberto);
        QCOMPARE(erros_.size(), 1);
    }

private:
    // Opens the test's chambers (type T) in word-search mode and runs the operator's part while it shows.
    template <class Acao>
    QVariant abre(TF_PesquisaGlobal5& dialogo, Acao acao, int resultado = 1, pgStyle estilo = pgWordSearch, const QString& ordem = {})
    {
        // A zero timer fires once the dialog's own event loop runs, which is how the callback acts
        // on an open dialog. Capturing by reference works because Open does not return before the
        // dialog closes, so acao and dialogo are still there when the timer fires.
        QTimer::singleShot(0, &dialogo, [&] {
            dialogo.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialogo))
                qWarning("a janela de pesquisa não ficou ativa");
            acao();
            // Without this a callback that leaves the dialog open would keep Open waiting for
            // good.
            if (dialogo.isVisible())
                dialogo.reject();
        });
        return dialogo.Open(kCamaras, resultado, 2, 1, estilo, ordem, {{QStringLiteral("tipo"), QStringLiteral("T")}});
    }
    static QStringList linhasWhere(const QStringList& linhas)
    {
        QStringList out;
        // The search condition is a line that starts with WHERE in capitals. The lookup's own
        // condition in kCamaras is in small letters behind a blank, so it is not counted.
        for (const QString& l : linhas)
            if (l.startsWith(QStringLiteral("WHERE ")))
                out << l;
        return out;
    }
    // What a search left: the statement's lines after Return, and when the dialog stayed open, the rows it
    // listed and where the focus was then.
    struct Busca {
        QStringList sql;
        QStringList vistas;
        QWidget* focoAoListar = nullptr;
    };
    // A search as the operator makes it: the column and operator (counted from 1), the case, the word
    // and Return; a dialog left open is then left with Esc.
    static Busca pesquisa(TF_PesquisaGlobal5& dialogo, int coluna, int operador, int caixa, const QString& valor)
    {
        dialogo.ComboBox1->setCurrentIndex(coluna - 1);
        dialogo.ComboBox2->setCurrentIndex(operador - 1);
        QRadioButton* radios[] = {dialogo.RadioMaiuscula, dialogo.RadioMinuscula, dialogo.RadioIdentico};
        QTest::mouseClick(radios[caixa], Qt::LeftButton);
        dialogo.Word_Search->setFocus();
        digita(dialogo.Word_Search, valor);
        QTest::keyClick(dialogo.Word_Search, Qt::Key_Return);
        Busca busca;
        // The statement's lines are read whether or not the search closed the dialog; the rows
        // below are read while it is still open, before Esc ends the lookup and its query.
        busca.sql = dialogo.Query->lines();
        if (dialogo.isVisible()) {
            busca.vistas = codigos(dialogo);
            busca.focoAoListar = QApplication::focusWidget();
            QTest::keyClick(dialogo.DBGrid1, Qt::Key_Escape);
        }
        return busca;
    }
    static QStringList codigos(TF_PesquisaGlobal5& dialogo)
    {
        QStringList out;
        // Column 0 of the model is the code in the statements used with this helper, and the rows
        // come in the order the grid shows.
        for (int r = 0; r < dialogo.DBGrid1->model()->rowCount(); ++r)
            out << dialogo.DBGrid1->model()->index(r, 0).data().toString();
        return out;
    }
    static void busca(TF_PesquisaGlobal5& dialogo, const QString& texto)
    {
        // Fixed to the second column, the description, and the third operator, Contendo; the case
        // buttons are left as they are.
        dialogo.ComboBox1->setCurrentIndex(1);
        dialogo.ComboBox2->setCurrentIndex(2);
        dialogo.Word_Search->setFocus();
        // The word of the search before is selected so that the new one replaces it. Otherwise
        // "câmara" and "a" would run together.
        dialogo.Word_Search->selectAll();
        digita(dialogo.Word_Search, texto);
        QTest::mouseClick(dialogo.B_Localiza, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the connection, declared after the database, goes
    // first here too.
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<Connection> conexao_;
    QStringList erros_;
};

QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
