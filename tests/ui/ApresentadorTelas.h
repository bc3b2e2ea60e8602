#pragma once
// Answers the library's modal screens in tests the way an operator would: each screen passed to
// the message service is shown offscreen, pictured under build/screens/, handed to the test's
// action (keys, clicks) and hidden again. Messages without a screen are answered with 0.
#include "MessageService.h"
#include "TestSupport.h"

#include <QDialog>
#include <QTest>

#include <functional>

class ApresentadorTelas {
public:
    // The action runs while the screen is shown; its return is the button to press (-1: none,
    // the action closed the screen itself).
    using Acao = std::function<int(QDialog*)>;

    explicit ApresentadorTelas(Acao acao = [](QDialog*) { return 0; }) : acao_(std::move(acao))
    {
        anterior_ = MessageService::setPresenter([this](const Message& m) {
            Message copia = m;
            copia.screen = nullptr;
            mensagens << copia;
            if (!m.screen)
                return 0;
            m.screen->show();
            m.screen->activateWindow();
            if (!QTest::qWaitForWindowActive(m.screen))
                qWarning("a tela de mensagem não ficou ativa");
            SaveScreen(m.screen, m.screen->objectName().isEmpty() ? QStringLiteral("tela") : m.screen->objectName());
            const int resposta = acao_(m.screen);
            m.screen->hide();
            return resposta;
        });
    }
    ~ApresentadorTelas() { MessageService::setPresenter(std::move(anterior_)); }

    QList<Message> mensagens;

private:
    Acao acao_;
    MessageService::Presenter anterior_;
};

// Keeps the sounds the library asked for: the file played, or an empty text for the beep.
class OuvinteSons {
public:
    OuvinteSons()
    {
        anterior_ = MessageService::setSoundListener([this](const QString& arquivo) { sons << arquivo; });
    }
    ~OuvinteSons() { MessageService::setSoundListener(std::move(anterior_)); }
    QStringList sons;

private:
    MessageService::SoundListener anterior_;
};
