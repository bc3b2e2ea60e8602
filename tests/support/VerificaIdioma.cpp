/*
 * Finds text of a window that is still in Portuguese or does not fit its widget. The constructor
 * reads one translation catalogue into whole source texts and a set of words found only on the
 * Portuguese side; emPortugues judges a text against these, and problemas walks a window's widgets
 * and actions, returning one readable line per finding. Nothing changes after construction, so one
 * object can check many windows. The window must already be translated and laid out, since the
 * current texts and sizes are what is measured.
 */
#include "VerificaIdioma.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {
// The accelerator marks of a caption ("&Sair" is read "Sair"; "&&" is an ampersand).
QString semAceleradores(QString texto)
{
    // The pair is parked as a control character first, or the removal of single marks would take
    // both of its halves: "A && &B" becomes "A & B".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// Collapsing white space as well lets a caption match its catalogue entry even when the line
// breaks differ.
QString normaliza(const QString& texto)
{
    return semAceleradores(texto).simplified();
}

// Runs of at least four letters, accented ones included; shorter words are never used as evidence
// of a language.
const QRegularExpression kPalavra(QStringLiteral("\\p{L}{4,}"));

QSet<QString> palavras(const QString& texto)
{
    QSet<QString> r;
    for (auto it = kPalavra.globalMatch(semAceleradores(texto)); it.hasNext();)
        r.insert(it.next().captured().toLower());
    return r;
}

// Also true for a text without letters, such as "123".
bool emMaiusculas(const QString& texto)
{
    return texto == texto.toUpper();
}

QString nomeDe(const QWidget* w)
{
    QString nome = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        nome += QLatin1Char(' ') + w->objectName();
    return nome;
}

// Rich text is reduced to what the reader sees, so that tags count neither as words nor as width.
QString textoDoRotulo(const QLabel* l)
{
    QString t = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    return t;
}

// The widest line of a text in the widget's font.
int larguraDoTexto(const QWidget* w, const QString& texto)
{
    int maior = 0;
    for (const QString& linha : semAceleradores(texto).split(QRegularExpression(QStringLiteral("[\r\n]"))))
        maior = qMax(maior, w->fontMetrics().horizontalAdvance(linha));
    return maior;
}
}

VerificaIdioma::VerificaIdioma(int idioma)
{
    // 2 selects Spanish; any other number selects English.
    QFile arquivo(QStringLiteral(PESAGEM_SOURCE_DIR "/translations/pesagem_%1.ts").arg(idioma == 2 ? "es" : "en"));
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("catalogue not found: %s", qPrintable(arquivo.fileName()));
    QXmlStreamReader xml(&arquivo);
    QString fonte;
    QSet<QString> palavrasTraduzidas;
    QSet<QString> palavrasFonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            // In a catalogue message the source stands before its translation, so this still holds
            // the matching text when the translation is reached.
            fonte = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const QString traducao = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Done before the identical texts are skipped, so that their words too count as
            // belonging to the translated language.
            palavrasTraduzidas.unite(palavras(traducao));
            // a text that reads the same in both languages ("OK", "Terminal: %1") is not Portuguese
            if (normaliza(traducao) == normaliza(fonte))
                continue;
            palavrasFonte.unite(palavras(fonte));
            const QString n = normaliza(fonte);
            if (n.contains(QRegularExpression(QStringLiteral("%\\d")))) {
                QString padrao = QRegularExpression::escape(n);
                padrao.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
                fontes_.append({n, QRegularExpression(QStringLiteral("^") + padrao + QStringLiteral("$"),
                                                      QRegularExpression::DotMatchesEverythingOption)});
            } else {
                exatas_.insert(n);
                fontes_.append({n, {}});
            }
        }
    }
    // Has to wait for the whole catalogue, as a word may turn up in a later translation. If the
    // sources hold "terminal" and "pesagem" and some translation holds "terminal", only "pesagem"
    // remains as proof of Portuguese.
    palavrasPortuguesas_ = palavrasFonte - palavrasTraduzidas;
}

bool VerificaIdioma::emPortugues(const QString& texto) const
{
    const QString n = normaliza(texto);
    if (n.isEmpty())
        return false;
    // A whole catalogue text counts whatever its length or case, so short and upper-case captions
    // are caught here though the word test below would pass them over.
    if (exatas_.contains(n))
        return true;
    for (const Fonte& f : fontes_)
        if (f.padrao.isValid() && !f.padrao.pattern().isEmpty() && f.padrao.match(n).hasMatch()
            && f.texto.count(QRegularExpression(QStringLiteral("\\p{L}"))) >= 4)
            return true;
    // Upper-case text that matched no catalogue entry is not judged by its single words.
    if (emMaiusculas(n))
        return false;
    // a path or address in the text (a port, a file) is the workstation's, not a word of the screen
    QString semCaminhos = n;
    // Drops each run without spaces that holds a slash or backslash: "Porta /dev/ttyS0" leaves
    // "Porta". One Portuguese word in the remainder is enough to report the text.
    semCaminhos.remove(QRegularExpression(QStringLiteral("\\S*[/\\\\]\\S*")));
    return palavras(semCaminhos).intersects(palavrasPortuguesas_);
}

QStringList VerificaIdioma::problemas(QWidget* janela) const
{
    QStringList r;
    // An empty text is never reported, so callers pass tips and titles without testing them.
    auto portugues = [&](const QWidget* w, const QString& onde, const QString& texto) {
        if (emPortugues(texto))
            r << QStringLiteral("%1 %2 em português: \"%3\"").arg(nomeDe(w), onde, texto);
    };
    // Needing exactly the space there is still counts as fitting.
    auto cortado = [&](const QWidget* w, const QString& texto, int precisa, int tem) {
        if (precisa > tem)
            r << QStringLiteral("%1 corta \"%2\": precisa de %3 px, tem %4").arg(nomeDe(w), texto).arg(precisa).arg(tem);
    };

    portugues(janela, QStringLiteral("título"), janela->windowTitle());
    QList<QWidget*> widgets = janela->findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose own tip and actions need checking too.
    widgets.prepend(janela);
    for (QWidget* w : std::as_const(widgets)) {
        // Visibility is taken relative to the window, so the check works before it is shown, when
        // the window itself counts as hidden and needs the exception. Widgets on a hidden page are
        // skipped; the page must be brought to the front to be checked.
        if (!w->isVisibleTo(janela) && w != janela)
            continue;
        portugues(w, QStringLiteral("dica"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = textoDoRotulo(l);
            portugues(w, QStringLiteral("texto"), t);
            // A label showing a picture has no text to measure.
            if (t.isEmpty() || !l->pixmap().isNull())
                continue;
            const QRect area = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
            // Wrapped text grows downwards, so its height at the present width is compared;
            // unwrapped text is compared by its widest line. A negative indent, Qt's automatic
            // setting, adds nothing.
            if (l->wordWrap())
                cortado(w, t, l->heightForWidth(l->width()), l->height());
            else
                cortado(w, t, larguraDoTexto(l, t) + l->indent() * (l->indent() > 0), area.width());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            portugues(w, QStringLiteral("texto"), b->text());
            if (b->text().isEmpty())
                continue;
            // The style's size hint already includes the indicator and its gap, which the sum
            // below does not know.
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                cortado(w, b->text(), b->sizeHint().width(), b->width());
                continue;
            }
            // the text beside the icon, within the button's frame (a tool button may show only one)
            int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            int margem = 6;
            if (auto* tb = qobject_cast<QToolButton*>(b)) {
                margem = 4;
                // Without an icon such a button falls back to its text, so it is still measured.
                if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && icone > 0)
                    continue;
                if (tb->toolButtonStyle() == Qt::ToolButtonTextOnly || tb->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                    icone = 0;
            }
            // With a 16 px icon and 50 px of text, a push button needs 50 + 20 + 6 = 76 px, while
            // a tool button with its text under the icon needs 50 + 4 = 54.
            cortado(w, b->text(), larguraDoTexto(b, b->text()) + icone + margem, b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            portugues(w, QStringLiteral("título"), g->title());
            if (!g->title().isEmpty())
                cortado(w, g->title(), larguraDoTexto(g, g->title()) + 8, g->width());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Only the placeholder is checked; what the field contains is data, not a caption.
            portugues(w, QStringLiteral("texto de ajuda"), e->placeholderText());
        } else if (auto* s = qobject_cast<QStatusBar*>(w)) {
            portugues(w, QStringLiteral("mensagem"), s->currentMessage());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            // Every tab's caption is read, even when its page is hidden and therefore skipped by
            // this walk.
            for (int i = 0; i < t->count(); ++i)
                portugues(w, QStringLiteral("aba"), t->tabText(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model() && h->orientation() == Qt::Horizontal) {
            for (int i = 0; i < h->count(); ++i) {
                // A column nobody can see would otherwise be reported as cut.
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                    continue;
                const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
                portugues(w, QStringLiteral("coluna"), t);
                cortado(w, t, larguraDoTexto(h, t) + 6, h->sectionSize(i));
            }
        }
        for (QAction* a : w->actions()) {
            portugues(w, QStringLiteral("ação"), a->text());
            // Qt returns the caption as the tip of an action that has none, so an equal tip is
            // passed as empty to avoid reporting one text twice.
            portugues(w, QStringLiteral("dica da ação"), a->toolTip() == semAceleradores(a->text()) ? QString() : a->toolTip());
        }
    }
    // the actions of menus the window owns (popup menus are not children widgets until shown)
    for (QAction* a : janela->findChildren<QAction*>())
        portugues(janela, QStringLiteral("ação %1").arg(a->objectName()), a->text());
    // Widgets of one class without object names can give identical lines; one of each is kept, in
    // the order found.
    r.removeDuplicates();
    return r;
}
