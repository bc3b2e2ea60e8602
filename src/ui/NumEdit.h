#pragma once
// TNumEdit: a one-line box for one number. With the focus it shows the plain number and lets only
// a well-formed number be typed; without it, it paints the number formatted (thousands
// separators when asked) and aligned. Leaving it with a value outside MinValue..MaxValue is
// refused. Separators are those of the box's locale(): the application's default, or the number
// format its screen sets on itself (a widget's locale is inherited by its children).
#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // 0 for an empty text; otherwise the digits and the first decimal separator of the text,
    // negative when the text begins with "-".
    double Value() const;
    void setValue(double value);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment alignment) { QLineEdit::setAlignment(alignment); }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double MinValue() const { return minValue_; }
    void setMinValue(double v) { minValue_ = v; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double v) { maxValue_ = v; }

    // Raised when the focus leaves with a value out of range (the system beep when not set).
    std::function<void(TNumEdit*)> OnOutOfRange;

    // What the box shows without the focus.
    QString TextoFormatado() const;
    bool DentroDaFaixa() const;

signals:
    void OnEnter();
    // The focus left with a value in range.
    void OnExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString textoSimples(double value) const;
    // The text read as a number written with this decimal separator.
    double valorDoTexto(QChar separador) const;
    bool filtraTecla(const QString& tecla);
    void trocaSinal();

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selecionaNoClique_ = false;
    // The operator is in the box: set on entering, cleared when the focus moves to another control
    // of the screen (not by another window taking it for a while, nor by a refused exit).
    bool entrou_ = false;
    // The decimal separator the text is written with: that of the locale it was last written in.
    QChar separadorDoTexto_;
};
