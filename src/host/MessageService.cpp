/*
 * Sends messages, modal screens and sounds through replaceable hooks, falling back to the real
 * box, dialog or player when no hook is installed. The standard helpers build a Message and pass
 * it to show, while exec handles a screen that already has its own buttons. Answers travel as
 * button indexes, so the order of the captions carries the meaning. The hooks and the table of
 * sound players are function-local statics, shared by the whole process.
 */
#include "MessageService.h"

#include "Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

namespace {
MessageService::Presenter& presenterSlot()
{
    static MessageService::Presenter presenter;
    return presenter;
}

MessageService::SoundListener& soundListenerSlot()
{
    static MessageService::SoundListener listener;
    return listener;
}

QMessageBox::Icon iconOf(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::Warning:
        return QMessageBox::Warning;
    case Message::Kind::Error:
        return QMessageBox::Critical;
    case Message::Kind::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}
}

int MessageService::show(const Message& message, QWidget* parent)
{
    if (presenterSlot())
        return presenterSlot()(message);
    return showOnScreen(message, parent);
}

// The answer is the clicked button's position in the caption order, because the value box.exec()
// returns for custom buttons is not that index.
int MessageService::showOnScreen(const Message& message, QWidget* parent)
{
    QMessageBox box(iconOf(message.kind), message.title.isEmpty() ? QApplication::applicationDisplayName() : message.title,
                    message.text, QMessageBox::NoButton, parent);
    const QStringList captions = message.buttons.isEmpty() ? QStringList{QCoreApplication::translate("MessageService", "OK")} : message.buttons;
    QList<QAbstractButton*> buttons;
    for (const QString& caption : captions)
        buttons << box.addButton(caption, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    // Esc acts as the last button, or as the only one: with Sim and Não it yields 1, with a single
    // OK it yields 0.
    box.setEscapeButton(buttons.size() > 1 ? buttons.last() : buttons.first());
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void MessageService::warning(const QString& text, QWidget* parent)
{
    show({Message::Kind::Warning, QCoreApplication::translate("MessageService", "Atenção"), text, {}, 0, false}, parent);
}

void MessageService::error(const QString& text, QWidget* parent)
{
    show({Message::Kind::Error, QCoreApplication::translate("MessageService", "Erro"), text, {}, 0, false}, parent);
}

void MessageService::information(const QString& text, QWidget* parent)
{
    show({Message::Kind::Information, QCoreApplication::translate("MessageService", "Informação"), text, {}, 0, false}, parent);
}

bool MessageService::question(const QString& text, QWidget* parent)
{
    // Index 0 is Sim; Não, Esc and a presenter's -1 all count as no.
    return show({Message::Kind::Question, QCoreApplication::translate("MessageService", "Confirmação"), text,
                 {QCoreApplication::translate("MessageService", "&Sim"), QCoreApplication::translate("MessageService", "&Não")}, 0, false},
                parent) == 0;
}

MessageService::Presenter MessageService::setPresenter(Presenter presenter)
{
    // The old function is moved out before the slot is overwritten, so the caller can install it
    // again later. Installing an empty one brings the real boxes back.
    Presenter previous = std::move(presenterSlot());
    presenterSlot() = std::move(presenter);
    return previous;
}

int MessageService::exec(QDialog* screen, Message message, const QList<QAbstractButton*>& buttons)
{
    message.screen = screen;
    // The captions are rebuilt from the buttons, whatever the caller filled in, so that an answer
    // index means the same position in both lists.
    message.buttons.clear();
    for (const QAbstractButton* button : buttons)
        message.buttons << button->text();
    if (!presenterSlot())
        return screen->exec();
    // The dialog's exec() is not called on this path: click() runs the button's handler before
    // returning, and the result is what that handler left. An answer outside the list, such as -1,
    // presses nothing.
    const int answer = presenterSlot()(message);
    if (answer >= 0 && answer < buttons.size())
        buttons.at(answer)->click();
    return screen->result();
}

QString MessageService::soundFolder()
{
    const QString fallback = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath(QStringLiteral("pesagem/sons"));
    // The settings table gives this key an empty default, and an empty value selects the fallback.
    return Settings::instance().value(QStringLiteral("sounds/folder"), fallback);
}

namespace {
// Keyed by full path. The players are children of qApp, so a QPointer turns null if the
// application deletes its player first, and releaseSounds then skips it.
QHash<QString, QPointer<QSoundEffect>>& soundPlayers()
{
    static QHash<QString, QPointer<QSoundEffect>> players;
    return players;
}
}

void MessageService::releaseSounds()
{
    for (QPointer<QSoundEffect>& player : soundPlayers()) {
        if (player) {
            player->stop();
            delete player.data();
        }
    }
    soundPlayers().clear();
}

void MessageService::playSound(const QString& fileName)
{
    const QString file = QDir(soundFolder()).filePath(fileName);
    const bool exists = QFileInfo(file).isFile();
    // The listener stands in for the player and the beep alike, so it is asked before the branch
    // for a missing file.
    if (soundListenerSlot()) {
        soundListenerSlot()(exists ? file : QString());
        return;
    }
    if (!exists) {
        QApplication::beep();
        return;
    }
    try {
        // one player per file, kept until the library goes so a sound plays to its end
        QPointer<QSoundEffect>& player = soundPlayers()[file];
        // True on the first play of a file and again after its player has been destroyed;
        // otherwise the existing player is reused.
        if (!player) {
            player = new QSoundEffect(qApp);
            player->setSource(QUrl::fromLocalFile(file));
        }
        player->play();
    } catch (...) {
        // a sound that cannot play is no reason to stop the operator
    }
}

MessageService::SoundListener MessageService::setSoundListener(SoundListener listener)
{
    SoundListener previous = std::move(soundListenerSlot());
    soundListenerSlot() = std::move(listener);
    return previous;
}
