#include "NumEdit.h"

#include "Errors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>

#include <utility>

namespace {
QChar separadorDecimal(const QLocale& local) { return local.decimalPoint().at(0); }

bool ehControleCopiaColagem(QChar c) { return c == QChar(0x03) || c == QChar(0x16) || c == QChar(0x18); }
const QChar kBackspace(0x08);

// A move between the controls of the screen, not a window or a menu taking the focus or giving it back.
bool ehMovimentoNaTela(Qt::FocusReason motivo) { return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason; }
}

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent), separadorDoTexto_(separadorDecimal(locale()))
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(textoSimples(0));
}

double TNumEdit::Value() const { return valorDoTexto(separadorDecimal(locale())); }

double TNumEdit::valorDoTexto(QChar separador) const
{
    const QString texto = text();
    if (texto.isEmpty())
        return 0;
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            numero += c;
        } else if (c == separador && !temSeparador) {
            numero += QLatin1Char('.');
            temSeparador = true;
        }
    }
    const double valor = numero.toDouble();
    return valor != 0 && texto.startsWith(QLatin1Char('-')) ? -valor : valor;
}

QString TNumEdit::textoSimples(double value) const
{
    QLocale local = locale();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(value, 'f', decimals_);
}

QString TNumEdit::TextoFormatado() const
{
    QLocale local = locale();
    local.setNumberOptions(showSeparator_ ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return local.toString(Value(), 'f', decimals_);
}

void TNumEdit::setValue(double value)
{
    setText(textoSimples(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double valor = Value();
    decimals_ = qBound(0, decimals, 255);
    setValue(valor);
}

void TNumEdit::setShowSeparator(bool show)
{
    showSeparator_ = show;
    update();
}

bool TNumEdit::DentroDaFaixa() const
{
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    const double valor = Value();
    return minValue_ <= valor && valor <= maxValue_;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Sent back after a refused exit, or back from another window: the operator never left the box.
    if (std::exchange(entrou_, true))
        return;
    setText(textoSimples(Value()));
    selectAll();
    selecionaNoClique_ = event->reason() == Qt::MouseFocusReason;
    emit OnEnter();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selecionaNoClique_) {
        selectAll();
        selecionaNoClique_ = false;
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // Only a move to another control of the screen is checked, not a window or menu taking over.
    const bool saidaNaTela = ehMovimentoNaTela(event->reason());
    if (saidaNaTela && !DentroDaFaixa()) {
        GuardedCall([this] {
            if (OnOutOfRange)
                OnOutOfRange(this);
            else
                QApplication::beep();
        });
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    if (saidaNaTela) {
        entrou_ = false;
        emit OnExit();
    }
}

void TNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::LocaleChange)
        return;
    // The screen's number format reaches the box (its own, or inherited from the screen): the text
    // written with the old decimal separator is written again with the new one.
    const QChar separador = separadorDecimal(locale());
    if (separador == separadorDoTexto_)
        return;
    const double valor = valorDoTexto(std::exchange(separadorDoTexto_, separador));
    const bool tudoSelecionado = hasFocus() && !text().isEmpty() && selectedText() == text();
    setText(textoSimples(valor));
    if (tudoSelecionado)
        selectAll();
    update();
}

void TNumEdit::hideEvent(QHideEvent* event)
{
    // a screen shown again is entered anew
    entrou_ = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(area, int(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
               TextoFormatado());
}

void TNumEdit::trocaSinal()
{
    const double valor = Value();
    if (valor == 0)
        return;
    const int cursor = cursorPosition();
    QString texto = text();
    if (valor < 0) {
        texto.remove(0, 1);
        setText(texto);
        setCursorPosition(qMax(0, cursor - 1));
    } else {
        setText(QLatin1Char('-') + texto);
        setCursorPosition(cursor + 1);
    }
}

// Returns true when the key was dealt with here (dropped, or its effect applied by hand); false
// lets the box type it.
bool TNumEdit::filtraTecla(const QString& tecla)
{
    const QChar separador = separadorDecimal(locale());
    QChar c = tecla.at(0);
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separador;
    const bool permitida = c.isDigit() || c == QLatin1Char('-') || c == separador || c == kBackspace || ehControleCopiaColagem(c);
    if (!permitida) {
        QApplication::beep();
        return true;
    }
    const QString texto = text();
    const bool tudoSelecionado = !texto.isEmpty() && selectedText() == texto;
    // nothing may be typed in front of the minus sign
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-')) {
        QApplication::beep();
        return true;
    }
    if (c == separador && decimals_ == 0) {
        QApplication::beep();
        return true;
    }
    if (c == QLatin1Char('-')) {
        if (tudoSelecionado)
            return false;
        trocaSinal();
        return true;
    }
    const int posSeparador = int(texto.indexOf(separador));
    if (c == separador) {
        if (posSeparador >= 0 && !tudoSelecionado) {
            deselect();
            setCursorPosition(posSeparador + 1);
            return true;
        }
        // Typed by hand, also over a selection: the box would insert the raw "," or ".".
        if (hasSelectedText())
            del();
        const QString restante = text();
        // digits that would stand more than Decimals places behind the new separator go
        const int cursor = cursorPosition();
        if (restante.size() - cursor > decimals_) {
            setText(restante.left(cursor + decimals_));
            setCursorPosition(cursor);
        }
        insert(QString(separador));
        return true;
    }
    // a digit behind the separator when the decimals are complete
    if (c.isDigit() && posSeparador >= 0 && !hasSelectedText() && cursorPosition() > posSeparador
        && texto.size() - posSeparador - 1 >= decimals_) {
        if (cursorPosition() >= texto.size()) {
            QApplication::beep();
            return true;
        }
        const int cursor = cursorPosition();
        setText(texto.left(texto.size() - 1));
        setCursorPosition(cursor);
    }
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString tecla = event->text();
    const bool atalho = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Enter, Esc and the like are not typing: they go on to the screen
    const bool teclaDeControle = !tecla.isEmpty() && tecla.at(0).unicode() < 0x20 && tecla.at(0) != kBackspace
        && !ehControleCopiaColagem(tecla.at(0));
    if (tecla.isEmpty() || teclaDeControle || atalho || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    bool tratada = false;
    GuardedCall([&] { tratada = filtraTecla(tecla); });
    if (tratada) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
