#pragma once
// Every modal message and question of the library passes through here, so that a test can read
// each one and answer it without a display and without waiting.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

struct Message {
    enum class Kind { Information, Warning, Error, Question };
    Kind kind = Kind::Information;
    QString title;
    QString text;
    QStringList buttons;   // captions, in order; empty means a single OK
    int fontSize = 0;      // 0: the standard box
    bool errorSound = false;
};

class MessageService {
public:
    // Returns the index of the button pressed (0 for a single OK; -1 when closed with Esc).
    using Presenter = std::function<int(const Message&)>;

    static int show(const Message& message, QWidget* parent = nullptr);

    // The standard boxes.
    static void warning(const QString& text, QWidget* parent = nullptr);
    static void error(const QString& text, QWidget* parent = nullptr);
    static void information(const QString& text, QWidget* parent = nullptr);
    // True for "Sim".
    static bool question(const QString& text, QWidget* parent = nullptr);

    // Replaces the presenter (tests install one that records and answers); returns the previous one.
    static Presenter setPresenter(Presenter presenter);
    // The presenter that shows real message boxes.
    static int showOnScreen(const Message& message, QWidget* parent);
};
