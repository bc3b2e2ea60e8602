#pragma once
// Every modal message and question of the library passes through here, so that a test can read
// each one and answer it without a display and without waiting.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QDialog;

struct Message {
    enum class Kind { Information, Warning, Error, Question };
    Kind kind = Kind::Information;
    QString title;
    QString text;
    QStringList buttons;   // captions, in order; empty means a single OK
    int fontSize = 0;      // 0: the standard box
    bool errorSound = false;
    // The library's own modal screen showing the message (error screen, message screens,
    // reports); null for the standard boxes. Valid only while the presenter runs.
    QDialog* screen = nullptr;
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

    // Shows one of the library's own modal screens. Without a presenter it runs modally and
    // returns its result. With one, the presenter gets the message (screen set, buttons = the
    // captions of `buttons`) and its answer presses that button (its handler runs as on a click);
    // the screen's result is returned.
    static int exec(QDialog* screen, Message message, const QList<QAbstractButton*>& buttons);

    // The wave file of that name in the sound folder (setting "sounds/folder") when it exists,
    // played without waiting; otherwise the system beep. Player failures are ignored.
    static void playSound(const QString& fileName);
    static void playErrorSound() { playSound(QStringLiteral("Erro.wav")); }
    // Stops and frees the players made so far (LibExit: the audio code must not outlive the
    // library, nor be torn down with the application after it is gone).
    static void releaseSounds();
    static QString soundFolder();
    // Replaces the playing (tests): the listener gets the file that would play, or an empty text
    // for the beep. Returns the previous listener.
    using SoundListener = std::function<void(const QString& file)>;
    static SoundListener setSoundListener(SoundListener listener);

    // Replaces the presenter (tests install one that records and answers); returns the previous one.
    static Presenter setPresenter(Presenter presenter);
    // The presenter that shows real message boxes.
    static int showOnScreen(const Message& message, QWidget* parent);
};
