#pragma once
// What a screen shows in Spanish or English: a text left in Portuguese or a text its widget cuts off.
//
// Portuguese is told by the source catalogue (translations/pesagem_es.ts): a visible text that is one
// of its sources (with %1 standing for anything) whose translation differs, or that holds a word
// only the Portuguese sources use. The second rule also catches a text never put through tr(). Texts
// in capitals are the plant's own data (products, lines) and are held to the first rule only.
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

class VerificaIdioma {
public:
    // idioma: 2 Spanish, 3 English (the host's numbers)
    explicit VerificaIdioma(int idioma);

    // The faults of the window and every visible widget in it, each named by its widget.
    QStringList problemas(QWidget* janela) const;
    // Whether a text a person reads is Portuguese (exposed for texts that are not widgets: messages).
    bool emPortugues(const QString& texto) const;
    // How many source texts the catalogue had (a check that it was read).
    int fontes() const { return fontes_.size(); }

private:
    struct Fonte {
        QString texto;
        QRegularExpression padrao; // for texts with %1..%9
    };
    QList<Fonte> fontes_;
    QSet<QString> exatas_;
    QSet<QString> palavrasPortuguesas_;
};
