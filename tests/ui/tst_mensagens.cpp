// The message screens: texts, sizes, buttons, keys and the error sound.
#include "ApresentadorTelas.h"
#include "Settings.h"
#include "U_Mensagem.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// A short silent wave file.
void gravaWave(const QString& arquivo)
{
    // At 8000 samples a second, 800 samples last a tenth of a second. Each one is a 16-bit value,
    // so the data block holds 1600 bytes and the whole file 1644.
    const quint32 amostras = 800;
    QByteArray dados;
    // Both helpers append the number's bytes as they lie in memory, which on a little-endian
    // machine is the order a RIFF file needs.
    auto u32 = [&](quint32 v) { dados.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { dados.append(reinterpret_cast<const char*>(&v), 2); };
    dados.append("RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and of the size itself: the 36 header bytes
    // that follow plus 1600 of samples give 1636.
    u32(36 + amostras * 2);
    dados.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    dados.append("data");
    u32(amostras * 2);
    dados.append(QByteArray(int(amostras * 2), '\0'));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}
}  // namespace

class TestMensagens : public QObject {
    Q_OBJECT
private slots:
    // The sounds folder is pointed at the temporary directory, so whether the error sound finds a
    // wave file depends on what a test has written there and not on the workstation.
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        Settings::instance().set(QStringLiteral("sounds/folder"), pasta_.path());
    }
    // Qt Test calls init before each test function and each data row, so a wave file written by
    // one row does not reach the next. A test that wants the file writes it itself with gravaWave.
    void init() { QFile::remove(pasta_.filePath(QStringLiteral("Erro.wav"))); }

    void exibeMensagem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("som");
        QTest::addColumn<bool>("comArquivo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QStringList>("sons");
        // In the expected sounds an empty string stands for the beep, while an empty list means
        // that nothing was played.
        QTest::newRow("blanks trimmed, beep without the file")
            << "   Produto não encontrado!  " << 27 << true << false << "Produto não encontrado!" << QStringList{""};
        QTest::newRow("line breaks, the wave file") << "Etiqueta inválida!\rLeia novamente." << 24 << true << true
                                                    << "Etiqueta inválida!\nLeia novamente." << QStringList{"Erro.wav"};
        QTest::newRow("no sound asked: silence") << "Pesagem gravada." << 15 << false << true << "Pesagem gravada." << QStringList{};
    }
    void exibeMensagem()
    {
        QFETCH(QString, texto);
        QFETCH(int, tamanho);
        QFETCH(bool, som);
        QFETCH(bool, comArquivo);
        QFETCH(QString, mostrado);
        QFETCH(QStringList, sons);
        if (comArquivo)
            gravaWave(pasta_.filePath(QStringLiteral("Erro.wav")));
        // The listener has to exist before the message is shown: it collects the sounds in place
        // of the player, and its list is compared at the end.
        OuvinteSons ouvinte;
        QStringList visiveis;
        QString textoNaTela;
        int tamanhoNaTela = 0;
        QSize dimensoes;
        // The callback runs while the dialog is on the screen. It copies what the checks need into
        // locals, because the label, the size and the visible buttons belong to that moment, and
        // the comparisons follow after ExibeMensagem has returned.
        ApresentadorTelas telas([&](QDialog* tela) {
            if (auto* padrao = qobject_cast<TF_MensagemPadrao*>(tela)) {
                textoNaTela = padrao->lblMsg->text();
                tamanhoNaTela = padrao->lblMsg->font().pointSize();
            }
            dimensoes = tela->size();
            // isVisible is true just for a button whose window is showing too, so this list has to
            // be built here and not after the dialog closes.
            for (QPushButton* b : tela->findChildren<QPushButton*>())
                if (b->isVisible())
                    visiveis << b->text();
            return 0;
        });
        ExibeMensagem(texto, tamanho, som);
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(textoNaTela, mostrado);
        QCOMPARE(tamanhoNaTela, tamanho);
        QCOMPARE(dimensoes, QSize(710, 295));
        QCOMPARE(telas.mensagens[0].text, mostrado);
        QCOMPARE(telas.mensagens[0].fontSize, tamanho);
        QCOMPARE(telas.mensagens[0].errorSound, som);
        QCOMPARE(telas.mensagens[0].buttons, QStringList{"Ok"});
        QCOMPARE(visiveis, QStringList{"Ok"});
        QStringList ouvidos;
        // The path is cut to the file name because the temporary folder differs from run to run;
        // the empty entry of the beep is kept, so it still counts as a sound.
        for (const QString& s : ouvinte.sons)
            ouvidos << (s.isEmpty() ? QString() : QFileInfo(s).fileName());
        QCOMPARE(ouvidos, sons);
    }

    void recorderAnswersWithoutADisplay()
    {
        // With a MessageRecorder in scope both calls return without a presenter to answer a
        // dialog, and what they would have shown is read from its list.
        MessageRecorder gravador;
        ExibeMensagem(QStringLiteral(" Balança sem peso "), 12, true);
        ExibeMensagemLinhas(QStringLiteral("Linha 1\rLinha 2"), 18);
        QCOMPARE(gravador.texts(), (QStringList{"Balança sem peso", "Linha 1\nLinha 2"}));
        QCOMPARE(gravador.messages[1].fontSize, 18);
        QVERIFY(gravador.messages[1].errorSound);
        QCOMPARE(F_Mensagem, nullptr);
    }

    // Keys of the large message screen: F5 closes it with OK in either view; Esc, Enter and
    // space do nothing.
    void keysOfTheLargeMessage_data()
    {
        QTest::addColumn<bool>("linhas");
        QTest::newRow("multi-line view") << true;
        QTest::newRow("main view, Ok hidden") << false;
    }
    void keysOfTheLargeMessage()
    {
        QFETCH(bool, linhas);
        OuvinteSons ouvinte;
        QList<int> fecharam;
        bool fechouComF5 = false;
        ApresentadorTelas telas([&](QDialog* tela) {
            // A key that closes the dialog is noted and the dialog shown again, so the keys after
            // it are still tried; the list must end up empty.
            for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela, tecla);
                if (!tela->isVisible()) {
                    fecharam << tecla;
                    tela->show();
                }
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela, Qt::Key_F5);
            fechouComF5 = !tela->isVisible() && tela->result() == mrOk;
            return -1;
        });
        if (linhas) {
            ExibeMensagemLinhas(QStringLiteral("Ordem de produção encerrada.\rChame o supervisor."), 20);
        } else {
            // The main view is built by hand with its three buttons hidden, so no button can be
            // what closes it and the recorded button list must be empty.
            TF_Mensagem tela;
            tela.setObjectName(QStringLiteral("TF_Mensagem_principal"));
            QFont fonte = tela.Panel1->font();
            fonte.setPointSize(22);
            tela.Panel1->setFont(fonte);
            tela.Panel1->setCaption(QStringLiteral("Peso abaixo do mínimo para a peça!"));
            tela.SpeedButton1->hide();
            tela.SpeedButton2->hide();
            tela.SpeedButton3->hide();
            QCOMPARE(tela.Exibe(), int(mrOk));
            // value(0) gives a default entry when the list is empty, so these lines can stand
            // before the size is checked.
            QCOMPARE(telas.mensagens.value(0).buttons, QStringList{});
            QCOMPARE(telas.mensagens.value(0).fontSize, 22);
        }
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(fecharam, QList<int>{});
        QVERIFY(fechouComF5);
        // init removed the wave file and neither branch writes one, so both views are expected to
        // give one beep.
        QCOMPARE(ouvinte.sons, QStringList{""});
    }

    // The standard box: Enter presses Ok; Esc does nothing.
    void keysOfTheStandardBox()
    {
        bool abertaAposEsc = false;
        int resultado = -1;
        ApresentadorTelas telas([&](QDialog* tela) {
            QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : tela;
            QTest::keyClick(foco, Qt::Key_Escape);
            abertaAposEsc = tela->isVisible();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela, Qt::Key_Return);
            resultado = tela->isVisible() ? -1 : tela->result();
            return -1;
        });
        ExibeMensagem(QStringLiteral("Leitor desligado!"), 20, false);
        QCOMPARE(telas.mensagens.size(), 1);
        QVERIFY(abertaAposEsc);
        QCOMPARE(resultado, int(mrOk));
    }

    void labelPrintingMessage_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("resultadoModal");
        QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << int(mrOk) << int(mrOk);
        QTest::newRow("space presses OK") << int(Qt::Key_Space) << int(mrOk) << int(mrOk);
        // Esc gives two different answers: the screen's own resultado becomes mrNo, while the
        // modal result that Exibe returns is mrCancel.
        QTest::newRow("Esc answers Não") << int(Qt::Key_Escape) << int(mrNo) << int(mrCancel);
    }
    void labelPrintingMessage()
    {
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        QFETCH(int, resultadoModal);
        gravaWave(pasta_.filePath(QStringLiteral("Erro.wav")));
        OuvinteSons ouvinte;
        TF_ImpressaoEtiquetasMensagem tela;
        // With the panel caption empty the text sits in Label1, and the recorded message is
        // expected to carry the label's text.
        tela.Panel1->setCaption(QString());
        tela.Label1->setText(QStringLiteral("Pallet 123 alocado no endereço C1-02-03. Confirme a etiqueta antes de seguir."));
        tela.SpeedButton1->show();
        tela.SpeedButton2->hide();
        tela.SpeedButton3->hide();
        ApresentadorTelas telas([&](QDialog* t) {
            tela.SpeedButton1->setFocus();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t, Qt::Key(tecla));
            return -1;
        });
        // Exibe runs the dialog, so it has to be evaluated before resultado, the recorded message
        // and the sounds are read.
        QCOMPARE(tela.Exibe(), resultadoModal);
        QCOMPARE(tela.resultado, resultado);
        QCOMPARE(telas.mensagens.value(0).text, tela.Label1->text());
        QCOMPARE(ouvinte.sons.size(), 1);
        QVERIFY(ouvinte.sons[0].endsWith(QStringLiteral("Erro.wav")));
    }

    // A long notice goes to Label1 (the second-copy refusal): its carriage return breaks the line
    // there as it does in the main panel.
    void labelPrintingNoticeInTheLabelBreaksLines()
    {
        TF_ImpressaoEtiquetasMensagem tela;
        QString naTela;
        ApresentadorTelas telas([&](QDialog*) {
            naTela = tela.Label1->text();
            return int(mrOk);
        });
        tela.Aviso(QStringLiteral("Operação não Permitida! \rEssa etiqueta não foi gerada neste quarteio!"), true);
        const QString esperado = QStringLiteral("Operação não Permitida! \nEssa etiqueta não foi gerada neste quarteio!");
        QCOMPARE(naTela, esperado);
        QCOMPARE(tela.Panel1->caption(), QString());
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(telas.mensagens[0].text, esperado);
    }

    // Without a listener the real player plays the wave file: one player per file, kept and
    // asked to play again; a missing file plays nothing (the beep).
    void aRealWaveFilePlays()
    {
        const QString arquivo = pasta_.filePath(QStringLiteral("Erro.wav"));
        gravaWave(arquivo);
        // Looks below the application object and picks the players whose source is the test's
        // file, so a player of another file does not disturb the count.
        const auto tocadores = [&] {
            QList<QSoundEffect*> out;
            for (QSoundEffect* s : qApp->findChildren<QSoundEffect*>())
                if (s->source() == QUrl::fromLocalFile(arquivo))
                    out << s;
            return out;
        };
        MessageService::playErrorSound();
        MessageService::playErrorSound();
        QCOMPARE(tocadores().size(), 1);
        QFile::remove(arquivo);
        // The count is taken after the file is gone and includes the player kept from before, so
        // the next call must add none.
        const int antes = int(qApp->findChildren<QSoundEffect*>().size());
        MessageService::playErrorSound();  // the beep
        QCOMPARE(int(qApp->findChildren<QSoundEffect*>().size()), antes);
        // the players go with the library, not with the application
        MessageService::releaseSounds();
        QVERIFY(qApp->findChildren<QSoundEffect*>().isEmpty());
    }

private:
    QTemporaryDir pasta_;
};

QTEST_MAIN(TestMensagens)
#include "tst_mensagens.moc"
