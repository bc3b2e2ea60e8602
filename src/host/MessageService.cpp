#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageService::Presenter& presenterSlot()
{
    static MessageService::Presenter presenter;
    return presenter;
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

int MessageService::showOnScreen(const Message& message, QWidget* parent)
{
    QMessageBox box(iconOf(message.kind), message.title.isEmpty() ? QApplication::applicationDisplayName() : message.title,
                    message.text, QMessageBox::NoButton, parent);
    const QStringList captions = message.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : message.buttons;
    QList<QAbstractButton*> buttons;
    for (const QString& caption : captions)
        buttons << box.addButton(caption, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    box.setEscapeButton(buttons.size() > 1 ? buttons.last() : buttons.first());
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void MessageService::warning(const QString& text, QWidget* parent)
{
    show({Message::Kind::Warning, QStringLiteral("Atenção"), text, {}, 0, false}, parent);
}

void MessageService::error(const QString& text, QWidget* parent)
{
    show({Message::Kind::Error, QStringLiteral("Erro"), text, {}, 0, false}, parent);
}

void MessageService::information(const QString& text, QWidget* parent)
{
    show({Message::Kind::Information, QStringLiteral("Informação"), text, {}, 0, false}, parent);
}

bool MessageService::question(const QString& text, QWidget* parent)
{
    return show({Message::Kind::Question, QStringLiteral("Confirmação"), text,
                 {QStringLiteral("&Sim"), QStringLiteral("&Não")}, 0, false},
                parent) == 0;
}

MessageService::Presenter MessageService::setPresenter(Presenter presenter)
{
    Presenter previous = std::move(presenterSlot());
    presenterSlot() = std::move(presenter);
    return previous;
}
