// The numeric edit field: key filter, sign, decimal separator, painting and the range check.
#include "ApresentadorTelas.h"
#include "NumEdit.h"
#include "TestSupport.h"
#include "U_Mensagem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// A window with the numeric box and a plain line edit beside it, so that the focus has somewhere
// to go. Both are children of janela, which deletes them. numero is created first, so Tab leads
// from it to outro and Shift+Tab back.
struct Tela {
    QWidget janela;
    TNumEdit* numero;
    QLineEdit* outro;
    Tela()
    {
        auto* layout = new QVBoxLayout(&janela);
        numero = new TNumEdit(&janela);
        numero->setObjectName(QStringLiteral("numero"));
        outro = new QLineEdit(&janela);
        layout->addWidget(numero);
        layout->addWidget(outro);
        janela.resize(260, 90);
        janela.show();
        janela.activateWindow();
        // Key presses and focus changes need an active window: without one
        // QApplication::focusWidget() is null and the focus checks could not hold.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }
    // Focus on the box, text cleared, caret at the end.
    void comeca(int decimais, const QString& texto = {})
    {
        // The order matters. setDecimals rewrites the text the box holds, so it comes before
        // setText; entering the box selects its text, so the focus is given first and end(false)
        // then drops any selection and puts the caret last.
        numero->setDecimals(decimais);
        numero->setFocus();
        numero->setText(texto);
        numero->end(false);
    }
};
}  // namespace

class TestNumEdit : public QObject {
    Q_OBJECT
private slots:
    // Some tests make pt_BR the default locale, which would otherwise stay for the next row; each
    // row starts from the C locale again.
    void init() { QLocale::setDefault(QLocale::c()); }

    void typing_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");  // -1: at the end
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("no decimals: comma dropped") << 0 << "" << -1 << "1,5" << "15";
        QTest::newRow("two decimals: stops at the second") << 2 << "" << -1 << "1.2345" << "1.23";
        QTest::newRow("comma becomes the separator") << 2 << "" << -1 << "7,5" << "7.5";
        QTest::newRow("letters dropped") << 2 << "" << -1 << "1a2b" << "12";
        // The second separator is not inserted: the caret moves from 1 to 3, behind the existing
        // point, and the 4 goes in there, giving 12.43.
        QTest::newRow("separator again jumps behind it") << 2 << "12.3" << 1 << ".4" << "12.43";
        // The point typed after 12 gives 12.345, which has three decimals, and the last is cut to
        // keep two.
        QTest::newRow("separator cuts surplus digits") << 2 << "12345" << 2 << "." << "12.34";
        // The 9 is inserted, not written over the 2: 1.23 becomes 1.923 and the digit pushed past
        // the second decimal falls away.
        QTest::newRow("full decimals, caret inside") << 2 << "1.23" << 2 << "9" << "1.92";
        QTest::newRow("nothing in front of minus") << 2 << "-5" << 0 << "3" << "-5";
        QTest::newRow("minus toggles on") << 2 << "12" << -1 << "-" << "-12";
        QTest::newRow("minus toggles off") << 2 << "-12" << -1 << "-" << "12";
        QTest::newRow("minus on zero") << 2 << "0" << -1 << "-" << "0";
        QTest::newRow("backspace behind full decimals") << 2 << "1.23" << -1 << "\b" << "1.2";
    }
    void typing()
    {
        QFETCH(int, decimais);
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        Tela t;
        t.comeca(decimais, inicial);
        if (cursor >= 0)
            t.numero->setCursorPosition(cursor);
        // The characters are sent one at a time, so the filter sees each as a keystroke of its
        // own; \b in the data stands for the Backspace key.
        for (const QChar c : digitado) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(t.numero, Qt::Key_Backspace);
            else
                QTest::keyClicks(t.numero, QString(c));
        }
        QCOMPARE(t.numero->text(), texto);
    }

    // "," and "." typed over a selection, as after entering the box (which selects its text).
    void separatorOverASelection_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("inicio");   // -1: the box entered with Tab, its whole text selected
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("lido");
        QTest::newRow("entered, comma") << "C" << 0.0 << -1 << 0 << ",5" << ".5" << 0.5;
        QTest::newRow("entered, point") << "C" << 12.34 << -1 << 0 << ".25" << ".25" << 0.25;
        QTest::newRow("entered, point, comma locale") << "pt_BR" << 7.0 << -1 << 0 << ".5" << ",5" << 0.5;
        // The digits 34 are selected (start 2, length 2); the comma takes their place as the
        // decimal point and 12.5 remains.
        QTest::newRow("part of the digits") << "C" << 12345.0 << 2 << 2 << "," << "12.5" << 12.5;
        // Just the 1 is selected: .23456 is left once the separator replaces it, and that is cut
        // to two decimals.
        QTest::newRow("part of the digits, surplus cut") << "C" << 123456.0 << 0 << 1 << "," << ".23" << 0.23;
    }
    void separatorOverASelection()
    {
        QFETCH(QString, local);
        QFETCH(double, valor);
        QFETCH(int, inicio);
        QFETCH(int, tamanho);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(double, lido);
        // Set before the window is built, since a widget takes the default locale when it is
        // constructed.
        QLocale::setDefault(QLocale(local));
        Tela t;
        if (inicio < 0) {
            t.numero->setValue(valor);
            t.outro->setFocus();
            QTest::keyClick(t.outro, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), t.numero);
            QCOMPARE(t.numero->selectedText(), t.numero->text());
        } else {
            t.comeca(0, QString::number(valor, 'f', 0));
            t.numero->setDecimals(2);
            // setDecimals has just rewritten the text with two decimals, so the bare digits are
            // put back and the selection positions count from them.
            t.numero->setText(QString::number(valor, 'f', 0));
            t.numero->setSelection(inicio, tamanho);
        }
        QTest::keyClicks(t.numero, digitado);
        QCOMPARE(t.numero->text(), texto);
        QCOMPARE(t.numero->Value(), lido);
    }

    void minusKeepsTheCaretWithTheDigits()
    {
        Tela t;
        t.comeca(2, QStringLiteral("123"));
        // With the caret behind the 1 in 123, the sign goes in front and the caret moves to 2,
        // still behind the 1; removing the sign takes it back to 1.
        t.numero->setCursorPosition(1);
        QTest::keyClicks(t.numero, QStringLiteral("-"));
        QCOMPARE(t.numero->cursorPosition(), 2);
        QTest::keyClicks(t.numero, QStringLiteral("-"));
        QCOMPARE(t.numero->cursorPosition(), 1);
    }

    void minusReplacesAWholeSelection()
    {
        Tela t;
        t.comeca(2, QStringLiteral("12"));
        t.numero->selectAll();
        // With the whole text selected the minus does not toggle the sign of 12: it replaces the
        // selection, and the 5 follows it.
        QTest::keyClicks(t.numero, QStringLiteral("-5"));
        QCOMPARE(t.numero->text(), QStringLiteral("-5"));
        QCOMPARE(t.numero->Value(), -5.0);
    }

    void value_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("comma decimal") << "pt_BR" << "1.234,56" << 1234.56;
        QTest::newRow("point decimal") << "C" << "1,234.56" << 1234.56;
        QTest::newRow("negative") << "C" << "-12.5" << -12.5;
        QTest::newRow("empty") << "C" << "" << 0.0;
        // The first point is the decimal separator and the second is passed over, so the digits
        // read as 1.23.
        QTest::newRow("second separator skipped") << "C" << "1.2.3" << 1.23;
        QTest::newRow("lone minus") << "C" << "-" << 0.0;
    }
    void value()
    {
        QFETCH(QString, local);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QLocale::setDefault(QLocale(local));
        TNumEdit n;
        // setText goes past the key filter, so Value() meets texts here that typing would not
        // leave, such as grouped thousands or two points.
        n.setText(texto);
        QCOMPARE(n.Value(), valor);
    }

    // The box takes the number format of its screen (the station sets the C format on itself),
    // whatever the workstation's locale; a format set on the screen after the box was made
    // rewrites the text it holds.
    void screenFormatOverTheWorkstationLocale_data()
    {
        QTest::addColumn<bool>("formatoAntes");
        QTest::newRow("screen format set before the box") << true;
        QTest::newRow("screen format set after the box") << false;
    }
    void screenFormatOverTheWorkstationLocale()
    {
        QFETCH(bool, formatoAntes);
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
        QWidget tela;
        QLocale c = QLocale::c();
        // QLocale::c() leaves out group separators by its own options; the default options bring
        // them back, which the 1,234.500 expected below depends on.
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        if (formatoAntes)
            tela.setLocale(c);
        auto* tara = new TNumEdit(&tela);
        tara->setDecimals(3);
        tara->setValue(16.55);
        if (!formatoAntes) {
            QCOMPARE(tara->text(), QStringLiteral("16,550"));
            // A locale set on the parent reaches its children, and the text already in the box has
            // to change from 16,550 to 16.550 without a new setValue.
            tela.setLocale(c);
        }
        QCOMPARE(tara->text(), QStringLiteral("16.550"));
        QCOMPARE(tara->TextoFormatado(), QStringLiteral("16.550"));
        QCOMPARE(tara->Value(), 16.55);
        tara->setValue(1234.5);
        QCOMPARE(tara->TextoFormatado(), QStringLiteral("1,234.500"));
        // typed: a comma is the screen's decimal point
        tara->setText(QString());
        QTest::keyClicks(tara, QStringLiteral("2,5"));
        QCOMPARE(tara->text(), QStringLiteral("2.5"));
        QCOMPARE(tara->Value(), 2.5);
    }

    void writingValueAndDecimals()
    {
        TNumEdit n;
        n.setValue(1234.5);
        QCOMPARE(n.text(), QStringLiteral("1234.50"));
        n.setDecimals(3);
        QCOMPARE(n.text(), QStringLiteral("1234.500"));
        // Dropping the decimals rounds and does not cut: 1234.500 becomes 1235.
        n.setDecimals(0);
        QCOMPARE(n.text(), QStringLiteral("1235"));
    }

    void paintsFormattedWithoutTheFocus()
    {
        Tela t;
        t.numero->setValue(1234567.891);
        t.outro->setFocus();
        // The box holds two decimals, so .891 is down to .89. The thousands are grouped in this
        // form, while text() further down stays 1234567.89.
        QCOMPARE(t.numero->TextoFormatado(), QStringLiteral("1,234,567.89"));
        SaveScreen(&t.janela, QStringLiteral("TNumEdit_sem_foco"));
        t.numero->setShowSeparator(false);
        QCOMPARE(t.numero->TextoFormatado(), QStringLiteral("1234567.89"));
        // with the focus: the plain number, all selected
        t.numero->setShowSeparator(true);
        QTest::keyClick(t.outro, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), t.numero);
        QCOMPARE(t.numero->text(), QStringLiteral("1234567.89"));
        QCOMPARE(t.numero->selectedText(), t.numero->text());
        SaveScreen(&t.janela, QStringLiteral("TNumEdit_com_foco"));
    }

    void mouseClickSelectsAll()
    {
        Tela t;
        t.numero->setValue(42);
        t.outro->setFocus();
        // A click near the left edge would normally just leave the caret there; entering with the
        // mouse must select the text as entering with Tab does.
        QTest::mouseClick(t.numero, Qt::LeftButton, {}, QPoint(5, t.numero->height() / 2));
        QCOMPARE(QApplication::focusWidget(), t.numero);
        QCOMPARE(t.numero->selectedText(), QStringLiteral("42.00"));
    }

    void rangeCheckOnExit_data()
    {
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("sai");
        QTest::newRow("above the range") << 1.0 << 10.0 << "11" << false;
        QTest::newRow("below the range") << 1.0 << 10.0 << "0.5" << false;
        QTest::newRow("at the top") << 1.0 << 10.0 << "10" << true;
        // Minimum and maximum both 0 mean that there is no range, so 99999 may leave.
        QTest::newRow("no range") << 0.0 << 0.0 << "99999" << true;
    }
    void rangeCheckOnExit()
    {
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        QFETCH(QString, digitado);
        QFETCH(bool, sai);
        Tela t;
        int foraDaFaixa = 0;
        int entradas = 0;
        int saidas = 0;
        t.numero->OnOutOfRange = [&](TNumEdit*) { ++foraDaFaixa; };
        // The focus is parked on the other field before OnEnter is connected, so the entry counted
        // is the one made by comeca.
        t.outro->setFocus();
        QObject::connect(t.numero, &TNumEdit::OnEnter, [&] { ++entradas; });
        QObject::connect(t.numero, &TNumEdit::OnExit, [&] { ++saidas; });
        t.numero->setMinValue(minimo);
        t.numero->setMaxValue(maximo);
        t.comeca(2);
        QTest::keyClicks(t.numero, digitado);
        QTest::keyClick(t.numero, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget() == t.outro, sai);
        // A refused exit calls the handler once and emits no OnExit; an accepted one does the
        // reverse.
        QCOMPARE(foraDaFaixa, sai ? 0 : 1);
        QCOMPARE(saidas, sai ? 1 : 0);
        // sent back into the box: still the one entry
        QCOMPARE(entradas, 1);
        if (!sai)
            QCOMPARE(t.numero->selectedText(), t.numero->text());
    }

    // A screen that tells the operator why in a message box: the box's window loses the focus to
    // the message and gets it back, and the operator is still in the same entry.
    void aMessageOnARefusedExitIsNoNewEntry()
    {
        Tela t;
        ApresentadorTelas telas;
        int entradas = 0;
        t.numero->OnOutOfRange = [](TNumEdit*) { ExibeMensagem(QStringLiteral("Valor fora da faixa!"), 20, true); };
        t.outro->setFocus();
        QObject::connect(t.numero, &TNumEdit::OnEnter, [&] { ++entradas; });
        t.numero->setMinValue(1);
        t.numero->setMaxValue(10);
        t.comeca(0);
        QTest::keyClicks(t.numero, QStringLiteral("11"));
        QTest::keyClick(t.numero, Qt::Key_Tab);
        // The message took the activation, so the window is made active again before the focus is
        // looked at.
        t.janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.janela));
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(QApplication::focusWidget(), t.numero);
        QCOMPARE(t.numero->text(), QStringLiteral("11"));
        QCOMPARE(entradas, 1);
        // a real exit and a new entry count again
        QTest::keyClicks(t.numero, QStringLiteral("5"));
        QTest::keyClick(t.numero, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.outro);
        QTest::keyClick(t.outro, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(entradas, 2);
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
