// The screen bases: Enter and Esc, ordering by a column title, and the grid over a query.
#include "C_Consult_Form5.h"
#include "C_Filter5.h"
#include "C_Form5.h"
#include "DBGrid.h"
#include "MarcadoresSql.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A screen with three text boxes, a multi-line text and a grid, in this tab order:
// a, b, memo, grade, c.
template <class Tela>
struct TelaDeTeste {
    // The widgets below are children of AreaCliente and are deleted with the screen; the plain
    // pointers own nothing.
    Tela tela;
    QLineEdit* a;
    QLineEdit* b;
    QPlainTextEdit* memo;
    TDBGrid* grade;
    QLineEdit* c;
    Query linhas{kDataBase};

    TelaDeTeste()
    {
        tela.setWindowTitle(QStringLiteral("Tela de teste"));
        auto* layout = new QVBoxLayout(tela.AreaCliente);
        // Qt's default tab order follows the order of creation, not the layout, so moving one of
        // these lines changes where Enter is expected to go.
        a = new QLineEdit(tela.AreaCliente);
        b = new QLineEdit(tela.AreaCliente);
        memo = new QPlainTextEdit(tela.AreaCliente);
        grade = new TDBGrid(tela.AreaCliente);
        c = new QLineEdit(tela.AreaCliente);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(grade), static_cast<QWidget*>(c)})
            layout->addWidget(w);
        // The tests address columns by position: SEL is 0, CODIGO 1, NOME 2 and PESO 3. Row
        // numbers count from 0 as well, and the weights add up to 1019.75, which the footer test
        // relies on.
        linhas.createInMemory({QStringLiteral("SEL"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PESO")});
        const QList<QVariantList> dados = {{0, 1, QStringLiteral("Alcatra"), 12.5},
                                           {0, 2, QStringLiteral("Picanha"), 1000.25},
                                           {0, 3, QStringLiteral("Maminha"), 7.0}};
        for (const QVariantList& d : dados) {
            linhas.append();
            for (int i = 0; i < d.size(); ++i)
                linhas.field(i).setValue(d.at(i));
            linhas.post();
        }
        // Appending moves the query along, so it is put back on the first row before the grid is
        // attached.
        linhas.first();
        grade->setQuery(&linhas);
        tela.resize(640, 480);
        tela.show();
        tela.activateWindow();
        // Keys are sent to QApplication::focusWidget(), which needs an active window. A failure
        // here leaves only the constructor: the test is marked as failed, but its body still runs.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }

    // Lets the data tables name a control by text; an unknown name gives a null pointer.
    QWidget* porNome(const QString& nome)
    {
        const QHash<QString, QWidget*> w = {{"a", a}, {"b", b}, {"memo", memo}, {"grade", grade}, {"c", c}};
        return w.value(nome);
    }
};

// The key goes to whichever control has the focus now, so a second call follows a focus moved by
// the first. Some control must have the focus.
void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
}  // namespace

class TestForm5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        banco_ = std::make_unique<TestDatabase>();
        // The queries here name their connection by kDataBase, so it is attached to the test
        // database before the first test. It is released in the opposite order, the connection
        // before the database.
        conexao_ = std::make_unique<Connection>(kDataBase);
        conexao_->attach(banco_->host());
    }
    void cleanupTestCase()
    {
        conexao_.reset();
        banco_.reset();
    }

    void enterMovesOn_data()
    {
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("quebraLinha");
        // dialogo selects TFilter5 or TF_Single_Form5. Both wrap from c, the last control, to a;
        // they differ in the memo, where the screen inserts a line break and the dialog moves on
        // to the grid without one.
        QTest::newRow("screen: text to next") << false << "a" << "b" << false;
        QTest::newRow("screen: last field to first") << false << "c" << "a" << false;
        QTest::newRow("screen: multi-line text keeps Enter") << false << "memo" << "memo" << true;
        QTest::newRow("dialog: text to next") << true << "a" << "b" << false;
        QTest::newRow("dialog: last field to first") << true << "c" << "a" << false;
        QTest::newRow("dialog: multi-line text is left") << true << "memo" << "grade" << false;
    }
    void enterMovesOn()
    {
        QFETCH(bool, dialogo);
        QFETCH(QString, inicio);
        QFETCH(QString, destino);
        QFETCH(bool, quebraLinha);
        // A generic lambda, because the two forms of TelaDeTeste are unrelated types and only
        // share the names of their members.
        auto verifica = [&](auto& t) {
            t.porNome(inicio)->setFocus();
            QCOMPARE(QApplication::focusWidget(), t.porNome(inicio));
            tecla(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), t.porNome(destino));
            // Checked in every row, so a line break that reaches the memo while Enter was meant to
            // move the focus is noticed too.
            QCOMPARE(t.memo->toPlainText().contains(QLatin1Char('\n')), quebraLinha);
            QVERIFY(t.tela.isVisible());
        };
        if (dialogo) {
            TelaDeTeste<TFilter5> t;
            verifica(t);
        } else {
            TelaDeTeste<TF_Single_Form5> t;
            verifica(t);
        }
    }

    void enterInGridWalksTheColumns()
    {
        TelaDeTeste<TF_Single_Form5> t;
        t.grade->setFocus();
        // Starts at row 1 in column 2, the last but one. Enter goes to column 3, and the next one
        // wraps to column 0 of the same row instead of going down to row 2.
        t.grade->setCurrentIndex(t.grade->model()->index(1, 2));
        tecla(Qt::Key_Return);
        QCOMPARE(t.grade->currentIndex().column(), 3);
        // Key_Enter is the key of the numeric pad, which has to act like Key_Return.
        tecla(Qt::Key_Enter);
        QCOMPARE(t.grade->currentIndex().column(), 0);
        QCOMPARE(t.grade->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), t.grade);
        // The query stands on the grid's row, and walking the columns does not move it.
        QCOMPARE(t.linhas.recNo(), 1);
    }

    // Esc leaves a single-record screen from any control; a dialog with OK and Cancela has no
    // Esc: it stays open, and closing its window is Cancela.
    void escFromAnyControl_data()
    {
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QString>("foco");
        // Two kinds of screen by three controls make six rows. The memo and the grid are included
        // because they handle keys themselves and could keep Esc from the screen.
        for (const bool dialogo : {false, true})
            for (const char* nome : {"a", "memo", "grade"})
                QTest::addRow("%s, %s", dialogo ? "dialog" : "single-record screen", nome) << dialogo << QString::fromLatin1(nome);
    }
    void escFromAnyControl()
    {
        QFETCH(bool, dialogo);
        QFETCH(QString, foco);
        if (!dialogo) {
            TelaDeTeste<TF_Single_Form5> t;
            t.porNome(foco)->setFocus();
            tecla(Qt::Key_Escape);
            QVERIFY(!t.tela.isVisible());
            return;
        }
        TelaDeTeste<TFilter5> t;
        t.porNome(foco)->setFocus();
        tecla(Qt::Key_Escape);
        QVERIFY(t.tela.isVisible());
        // Esc must not move the focus in the dialog either.
        QCOMPARE(QApplication::focusWidget(), t.porNome(foco));
        // Closing the window takes the place of the Cancela button, so the result must be Rejected
        // and not merely a hidden dialog.
        t.tela.close();
        QVERIFY(!t.tela.isVisible());
        QCOMPARE(t.tela.result(), int(QDialog::Rejected));
    }

    void okAndCancelaClose_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("resultado");
        // The buttons are looked up by object name: SpeedButton2 accepts and SpeedButton1 rejects.
        QTest::newRow("OK") << "SpeedButton2" << int(QDialog::Accepted);
        QTest::newRow("Cancela") << "SpeedButton1" << int(QDialog::Rejected);
    }
    void okAndCancelaClose()
    {
        QFETCH(QString, botao);
        QFETCH(int, resultado);
        TelaDeTeste<TFilter5> t;
        t.tela.setWindowTitle(QStringLiteral("Filtro"));
        SaveScreen(&t.tela, QStringLiteral("TFilter5"));
        // The focus is put on a text box first, so the button has to work while another control is
        // being edited.
        t.b->setFocus();
        QTest::mouseClick(t.tela.findChild<QToolButton*>(botao), Qt::LeftButton);
        QVERIFY(!t.tela.isVisible());
        QCOMPARE(t.tela.result(), resultado);
    }

    void gridShowsRowsFooterAndTicks()
    {
        TelaDeTeste<TF_Single_Form5> t;
        TDBGridModel* m = t.grade->dbModel();
        // Names the field shown as a tick box, which Space toggles further down.
        m->setCampoSelecao(QStringLiteral("SEL"));
        m->setTitulo(QStringLiteral("NOME"), QStringLiteral("Produto"));
        m->setFormato(QStringLiteral("PESO"), QStringLiteral("#,##0.000"));
        // A footer format may carry fixed text: the count 3 in "Total:,0" gives "Total:3". The sum
        // is 12.5 + 1000.25 + 7 = 1019.75, shown as "1,019.750".
        m->setRodape(QStringLiteral("CODIGO"), TDBGridModel::Rodape::Contagem, QStringLiteral("Total:,0"));
        m->setRodape(QStringLiteral("PESO"), TDBGridModel::Rodape::Soma, QStringLiteral("#,##0.000"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Produto"));
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("1,000.250"));
        QCOMPARE(m->textoRodape(1), QStringLiteral("Total:3"));
        QCOMPARE(m->textoRodape(3), QStringLiteral("1,019.750"));
        QVERIFY(!(m->flags(m->index(0, 2)) & Qt::ItemIsEditable));

        // Space on the selection column ticks the row in the query
        t.grade->setFocus();
        t.grade->setCurrentIndex(m->index(2, 0));
        tecla(Qt::Key_Space);
        // The tick is stored as 1 in the query's own field, and the grid's check state is read
        // back from the same row.
        QCOMPARE(t.linhas.valueAt(2, 0).toInt(), 1);
        QCOMPARE(m->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // a row added to the query shows up and counts in the footer
        t.linhas.append();
        t.linhas.fieldByName(QStringLiteral("PESO")).setValue(0.25);
        t.linhas.post();
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->textoRodape(3), QStringLiteral("1,020.000"));
        SaveScreen(&t.tela, QStringLiteral("TF_Single_Form5"));
    }

    // A detail grid shows only its master's rows: the footer sums them, a row chosen in the grid is
    // the query's row behind it, the query's row moving shows in the grid, a tick lands on the row shown.
    void gridFilteredByAMaster()
    {
        TelaDeTeste<TF_Single_Form5> t;
        TDBGridModel* m = t.grade->dbModel();
        m->setCampoSelecao(QStringLiteral("SEL"));
        m->setRodape(QStringLiteral("PESO"), TDBGridModel::Rodape::Soma, QStringLiteral("0.00"));
        // A second row with code 3 makes the filter keep two rows, the query's rows 2 and 3, with
        // 7 + 3 = 10 in the footer.
        t.linhas.append();
        t.linhas.fieldByName(QStringLiteral("CODIGO")).setValue(3);
        t.linhas.fieldByName(QStringLiteral("PESO")).setValue(3.0);
        t.linhas.post();  // rows: codes 1, 2, 3, 3

        m->setFiltro(QStringLiteral("CODIGO"), 3.0);  // a number of another type still matches
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("3"));
        QCOMPARE(m->textoRodape(3), QStringLiteral("10.00"));
        t.grade->setFocus();
        // Row 1 of the grid is row 3 of the query. The tick must land there, and row 2, which has
        // the same code, must stay unticked.
        t.grade->setCurrentIndex(m->index(1, 0));
        QCOMPARE(t.linhas.recNo(), 3);
        tecla(Qt::Key_Space);
        QCOMPARE(t.linhas.valueAt(3, 0).toInt(), 1);
        QCOMPARE(t.linhas.valueAt(2, 0).toInt(), 0);
        // The same mapping the other way round: row 2 of the query is row 0 of the grid.
        t.linhas.moveTo(2);
        QCOMPARE(t.grade->currentIndex().row(), 0);
        t.linhas.moveTo(0);  // filtered out: the grid stays where it was
        QCOMPARE(t.grade->currentIndex().row(), 0);

        // An empty value still counts as a filter and lets no row through, with a footer of zero;
        // only limpaFiltro brings back all four rows.
        m->setFiltro(QStringLiteral("CODIGO"), QVariant());  // no master row: nothing
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(m->textoRodape(3), QStringLiteral("0.00"));
        m->limpaFiltro();
        QCOMPARE(m->rowCount(), 4);
    }

    void numberFormats_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        // Text around the digits is kept, and a comma before the 0 groups the thousands: 12345
        // gives "12,345", while "0.00" has no comma and gives "1234.50".
        QTest::newRow("count") << 12345.0 << "Total:,0" << "Total:12,345";
        QTest::newRow("weight") << 1234.5 << "#,##0.000" << "1,234.500";
        QTest::newRow("plain") << 1234.5 << "0.00" << "1234.50";
        QTest::newRow("suffix") << 7.0 << "0 kg" << "7 kg";
        QTest::newRow("negative") << -1234.0 << ",0" << "-1,234";
        // Sections are split by semicolons into positive, negative and zero. The negative section
        // formats the value without its sign, so -2.5 becomes "(2.500)"; with a single section the
        // minus sign is kept, as in "-1,234".
        QTest::newRow("negative section") << -2.5 << ",0.000;(,0.000)" << "(2.500)";
        QTest::newRow("positive of two sections") << 1234.5 << ",0.000;(,0.000)" << "1,234.500";
        QTest::newRow("zero section") << 0.0 << "0.0;-0.0;zero" << "zero";
    }
    void numberFormats()
    {
        QFETCH(double, valor);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QCOMPARE(FormataNumero(valor, formato), texto);
    }

    void titleClickOrdersByTheColumn()
    {
        TF_Consult_Form5 tela;
        tela.setWindowTitle(QStringLiteral("Consulta"));
        auto* grade = new TDBGrid(tela.AreaCliente);
        (new QVBoxLayout(tela.AreaCliente))->addWidget(grade);
        Query q(kDataBase);
        // The statement is one line without markers, so ordering has to add them. The third column
        // is named Ordem "X", with quotes inside the name, to check that they are doubled in the
        // ORDER BY.
        q.setSql(QStringLiteral("select * from (values (1, 'Picanha', 3), (2, 'Alcatra', 1), (3, 'Maminha', 2)) t(codigo, nome, \"Ordem \"\"X\"\"\")"));
        q.open();
        grade->setQuery(&q);
        QObject::connect(grade, &TDBGrid::tituloClicado, &tela, [&](int c) { tela.CliqueTitulo(grade, c); });
        tela.resize(700, 400);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));

        // A real click on the title, 5 pixels inside its left edge, so the grid's own signal has
        // to reach CliqueTitulo with the right column.
        auto clicaTitulo = [&](int coluna) {
            QHeaderView* h = grade->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
        };
        // Reads the names from the query and not from the grid, which shows that the query itself
        // was ordered again.
        auto nomes = [&] {
            QStringList out;
            for (int r = 0; r < q.recordCount(); ++r)
                out << q.valueAt(r, 1).toString();
            return out;
        };
        clicaTitulo(1);
        QCOMPARE(nomes(), (QStringList{"Alcatra", "Maminha", "Picanha"}));
        QCOMPARE(q.lines().count(kMarcadorWhere), 1);
        QCOMPARE(q.lines().last(), QStringLiteral("ORDER BY \"nome\""));
        // A second click on the same title does not reverse the order. Values 1, 2, 3 give the
        // same names as ordering by nome did, so the ORDER BY checks below are what tell the two
        // apart.
        clicaTitulo(2);
        clicaTitulo(2);
        QCOMPARE(nomes(), (QStringList{"Alcatra", "Maminha", "Picanha"}));
        QCOMPARE(q.lines().count(kMarcadorWhere), 1);
        QCOMPARE(q.lines().count(kMarcadorOrderBy), 1);
        // Each click replaces the earlier clause; after three clicks there is still one ORDER BY
        // with a quoted column and one marker of each kind.
        QCOMPARE(q.lines().filter(QStringLiteral("ORDER BY \"")).size(), 1);
        QCOMPARE(q.lines().last(), QStringLiteral("ORDER BY \"Ordem \"\"X\"\"\""));
        // Ordering by codigo gives 1, 2, 3, back to the order in which the rows were written.
        clicaTitulo(0);
        QCOMPARE(nomes(), (QStringList{"Picanha", "Alcatra", "Maminha"}));
        QCOMPARE(grade->model()->rowCount(), 3);
        SaveScreen(&tela, QStringLiteral("TF_Consult_Form5"));
    }

    void markerOnFirstLineCountsAsAbsent()
    {
        Query q(kDataBase);
        // The marker text stands on the statement's only line, so it cannot mark a place for a
        // clause. The rows come as 2, 1 unless the ordering takes effect.
        q.setSql(QStringLiteral("select 2 as n union all select 1 /* Clausula ORDER BY */"));
        OrdenaPorCampo(q, QStringLiteral("n"));
        // Three lines are added after the original one, the WHERE marker first.
        QCOMPARE(q.lines().size(), 4);
        QCOMPARE(q.lines().at(1), kMarcadorWhere);
        // The test never opens the query: OrdenaPorCampo leaves it open, already ordered, with 1
        // in the first row.
        QCOMPARE(q.valueAt(0, 0).toInt(), 1);
    }

private:
    // Members are destroyed in reverse order, so even without cleanupTestCase the connection goes
    // before the database it is attached to.
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<Connection> conexao_;
};

QTEST_MAIN(TestForm5)
#include "tst_form5.moc"
