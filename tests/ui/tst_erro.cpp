// The error screen: the guard, the translation by the server's error package, the technical
// copy, the accounting inconsistency report, and the global screens' life cycle.
#include "ApresentadorTelas.h"
#include "C_Form5.h"
#include "C_PesquisaGlobal5.h"
#include "DBGrid.h"
#include "DataAccess.h"
#include "Settings.h"
#include "TelasGlobais.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Raises the error of a statement the server refuses, or an error of the system's own.
void falha(const QString& comando)
{
    // A text that begins with "select" goes to the server, so the error comes from the database
    // driver; other texts are thrown as they are. A select that opens without an error falls
    // through to the throw below, so this helper never returns normally.
    if (comando.startsWith(QStringLiteral("select"))) {
        Query q;
        q.setSql(comando);
        q.open();
    }
    throw AppError(comando);
}
}  // namespace

class TestErro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // host_ is taken from the test database, so banco_ has to exist first. host_ is a member
        // because LibraryDBSync receives its address, which stays valid through all the tests this
        // way.
        banco_ = std::make_unique<TestDatabase>();
        host_ = banco_->host();
        LigaTelasGlobais(Hooks());
        LibraryLoad();
        QVERIFY(F_Erro);
        QVERIFY(F_PesquisaGlobal5);
        LibraryDBSync(&host_);
    }
    void cleanupTestCase()
    {
        // LibraryExit must also clear the two global pointers, since the guard call below runs
        // when there is no error screen left to show.
        LibraryExit();
        QCOMPARE(F_Erro, nullptr);
        QCOMPARE(F_PesquisaGlobal5, nullptr);
        // with the screens gone, an error is only logged
        GuardedCall([] { throw AppError(QStringLiteral("depois do fim")); });
        // Drops this object's copy of the connection before the TestDatabase that supplied it is
        // destroyed.
        host_ = QSqlDatabase();
        banco_.reset();
    }

    void translate_data()
    {
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("mostrado");
        // The first row is refused by the server itself, the second only carries a known code in
        // its text, and the third has no known code and must come back unchanged.
        QTest::newRow("known server error") << "select 1/0" << "Divisão por zero!";
        QTest::newRow("known text in a system message") << "ORA-00001: chave duplicada" << "Registro já cadastrado!";
        QTest::newRow("unknown: the package's text") << "Etiqueta 123 fora da ordem de produção." << "Etiqueta 123 fora da ordem de produção.";
    }
    void translate()
    {
        QFETCH(QString, erro);
        QFETCH(QString, mostrado);
        bool fechouComEnter = false;
        // The action closes the screen with Enter and returns -1, as no button is left to press.
        // Visibility and result are read here because the presenter hides the screen right after
        // the action, when a hidden screen would no longer prove that Enter closed it.
        ApresentadorTelas telas([&](QDialog* tela) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela, Qt::Key_Return);
            fechouComEnter = !tela->isVisible() && tela->result() == QDialog::Accepted;
            return -1;
        });
        // an event handler of a screen: the button's click goes through the guard
        QPushButton botao;
        // The button is never shown; click() emits the signal all the same and runs the handler
        // before it returns, so the message can be checked on the next line.
        QObject::connect(&botao, &QPushButton::clicked, &botao, Guarded([&] { falha(erro); }));
        botao.click();
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(telas.mensagens[0].kind, Message::Kind::Error);
        QCOMPARE(telas.mensagens[0].text, mostrado);
        QCOMPARE(F_Erro->Memo1->toPlainText(), mostrado);
        QVERIFY(fechouComEnter);

        // The copy is triggered after the screen has closed, so Memo1 and sMensagemTecnica must
        // keep the last error until the next one. The expected text uses CRLF line ends.
        F_Erro->CopiarInformacoesTecnicas->trigger();
        const QString esperado = QStringLiteral("****** Mensagem Exibida ******\r\n") + mostrado + QStringLiteral("\r\n\r\n")
            + QStringLiteral("****** Mensagem Técnica ******\r\n") + F_Erro->sMensagemTecnica + QStringLiteral("\r\n");
        QCOMPARE(QApplication::clipboard()->text(), esperado);
        // A thrown text must be kept exactly. For a server error only a part is compared, because
        // the driver puts its own words around the server's message.
        if (!erro.startsWith(QStringLiteral("select")))
            QCOMPARE(F_Erro->sMensagemTecnica, erro);
        else
            QVERIFY(F_Erro->sMensagemTecnica.contains(QStringLiteral("division by zero")));
    }

    void silentAbortShowsNothing()
    {
        ApresentadorTelas telas;
        GuardedCall([] { throw SilentAbort(); });
        QCOMPARE(telas.mensagens.size(), 0);
    }

    void aFailingTranslationShowsTheRawMessage()
    {
        // Renaming the function makes the translation call itself fail, while the rest of the
        // database keeps working.
        banco_->admin(QStringLiteral("ALTER FUNCTION pkg_erro.mensagem_erro(text) RENAME TO mensagem_erro_fora"));
        ApresentadorTelas telas;
        GuardedCall([] { throw AppError(QStringLiteral("Falha crua do sistema")); });
        // The name is restored before the first comparison: a failing QCOMPARE leaves the function
        // at once, and the later tests would then run without a translation.
        banco_->admin(QStringLiteral("ALTER FUNCTION pkg_erro.mensagem_erro_fora(text) RENAME TO mensagem_erro"));
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(telas.mensagens[0].text, QStringLiteral("Falha crua do sistema"));
        // and the next error is translated again
        GuardedCall([] { throw AppError(QStringLiteral("ORA-01476")); });
        // value(1) gives an empty Message when no second one arrived, so the comparison fails
        // cleanly where an index would be out of range.
        QCOMPARE(telas.mensagens.value(1).text, QStringLiteral("Divisão por zero!"));
    }

    // An error raised while the screen is open (a timer, a device) is shown when the first is
    // closed, not in its place.
    void aSecondErrorWaitsForTheFirst()
    {
        // abertas is the number of actions running at this moment and maisAbertas its peak. A
        // second screen opened inside the first would raise the peak to 2.
        int abertas = 0;
        int maisAbertas = 0;
        QStringList aoFechar;
        ApresentadorTelas telas([&](QDialog*) {
            maisAbertas = qMax(maisAbertas, ++abertas);
            // The presenter adds the message to the list before it runs the action, so the size is
            // 1 during the first screen and 2 during the second. The second error is therefore
            // raised once only.
            if (telas.mensagens.size() == 1)
                GuardedCall([] { throw AppError(QStringLiteral("Segundo erro")); });
            // Read after the second error was raised: the first text must still be on the screen
            // at this point.
            aoFechar << F_Erro->Memo1->toPlainText();
            --abertas;
            return 0;
        });
        // Both screens have been shown by the time this call returns; the checks below do not wait
        // for anything.
        GuardedCall([] { throw AppError(QStringLiteral("Primeiro erro")); });
        QCOMPARE(maisAbertas, 1);
        QCOMPARE(aoFechar, (QStringList{"Primeiro erro", "Segundo erro"}));
        QCOMPARE(telas.mensagens.size(), 2);
        QCOMPARE(telas.mensagens[1].text, QStringLiteral("Segundo erro"));
        QCOMPARE(F_Erro->sMensagemTecnica, QStringLiteral("Segundo erro"));
    }

    // When the accounting inconsistency cannot be handled, the operator still sees the error.
    void aFailingAccountingReportShowsTheError()
    {
        // With this function renamed, handling the inconsistency fails halfway. As above, the name
        // is put back before the comparisons.
        banco_->admin(QStringLiteral("ALTER FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RENAME TO grava_fora"));
        ApresentadorTelas telas;
        const QString erro = QStringLiteral("ORA-20001: CTB_ONLINE - lançamento sem conta contábil");
        GuardedCall([&] { throw DatabaseError(erro); });
        banco_->admin(QStringLiteral("ALTER FUNCTION pkg_inconsistencia_contabil.grava_fora() RENAME TO grava_inconsistencia"));
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(telas.mensagens[0].kind, Message::Kind::Error);
        QVERIFY(telas.mensagens[0].text.contains(QStringLiteral("lançamento sem conta contábil")));
        // The technical message is the original error, not the failure that came up while handling
        // it.
        QCOMPARE(F_Erro->sMensagemTecnica, erro);
    }

    void accountingInconsistencyWithoutRows()
    {
        // Nothing is pending, but a row of an earlier report is left for company 1. It must be
        // gone afterwards, and no screen may open for an empty report.
        banco_->admin(QStringLiteral("delete from zelta_fis.inconsistencia_pendente"));
        banco_->admin(QStringLiteral("insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave, descricao_erro) "
                                     "values (1, 'resto', 'linha de um relatório anterior')"));
        ApresentadorTelas telas;
        GuardedCall([] { throw DatabaseError(QStringLiteral("ORA-20001: CTB_ONLINE - lançamento sem conta contábil")); });
        QCOMPARE(telas.mensagens.size(), 0);
        // both blocks ran: the company's earlier report row was replaced by nothing, the table emptied
        QCOMPARE(banco_->adminValue(QStringLiteral("select count(*) from zelta_fis.inconsistencia_contabilizacao")).toInt(), 0);
    }

    void accountingInconsistencyWithRows()
    {
        QTemporaryDir pasta;
        Settings::instance().set(QStringLiteral("reports/folder"), pasta.path());
        // Two rows belong to company 1 and one to company 2, which must stay out of the report.
        // The first description is 45 characters repeated 12 times, 540 in all, so the report also
        // has to cope with a long text.
        banco_->admin(QStringLiteral(
            "insert into zelta_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) values "
            "(1, date '2024-03-02', 'NF-77', 'NFE', '000077', repeat('Conta contábil não informada para o produto. ', 12)),"
            "(1, date '2024-03-01', 'NF-12', 'NFE', '000012', 'Centro de custo inativo'),"
            "(2, date '2024-03-01', 'NF-99', 'NFE', '000099', 'De outra empresa')"));
        // Starts at -1 so that a report that never opened differs from one with no rows. The
        // values are copied out and compared after the call, as QCOMPARE holds a bare return and
        // does not fit in a lambda that returns int.
        int linhas = -1;
        QString rodape, titulo, arquivo;
        QStringList colunas;
        ApresentadorTelas telas([&](QDialog* tela) {
            auto* relatorio = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(tela);
            if (!relatorio)
                return 0;
            titulo = relatorio->windowTitle();
            TDBGridModel* m = relatorio->DBGrid1->dbModel();
            linhas = m->rowCount();
            rodape = m->textoRodape(0);
            for (int c = 0; c < m->columnCount(); ++c)
                colunas << m->headerData(c, Qt::Horizontal).toString();
            // Printing is tried only without a printer, when the click handler returns the path of
            // the file it wrote; otherwise the test would use real paper.
            if (QPrinterInfo::availablePrinters().isEmpty())
                arquivo = relatorio->B_ImprimeClick();
            return 0;  // Sair
        });
        // This text has CTB_ONLINE but not the ORA-20001 code of the other tests, and must lead to
        // the report just the same.
        GuardedCall([] { throw DatabaseError(QStringLiteral("ERRO: CTB_ONLINE inconsistência na contabilização")); });
        QCOMPARE(titulo, QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(linhas, 2);
        QCOMPARE(rodape, QStringLiteral("Total:2"));
        QCOMPARE(colunas, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        // After the report is closed its table is empty and the pending rows of company 1 are used
        // up, while the row of company 2 is still waiting.
        QCOMPARE(banco_->adminValue(QStringLiteral("select count(*) from zelta_fis.inconsistencia_contabilizacao")).toInt(), 0);
        QCOMPARE(banco_->adminValue(QStringLiteral("select count(*) from zelta_fis.inconsistencia_pendente where codigo_empresa = 1")).toInt(), 0);
        QCOMPARE(banco_->adminValue(QStringLiteral("select count(*) from zelta_fis.inconsistencia_pendente where codigo_empresa = 2")).toInt(), 1);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            QVERIFY(QFileInfo(arquivo).size() > 1000);
            QVERIFY(telas.mensagens.last().text.contains(arquivo));
        }
    }

    // A report that could not be written is never announced as written.
    void aReportThatCannotBeWrittenSaysSo()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed: the report goes to it, not to a file");
        QTemporaryDir pasta;
        QFile ocupado(pasta.filePath(QStringLiteral("arquivo")));
        QVERIFY(ocupado.open(QIODevice::WriteOnly));
        ocupado.close();
        // a folder that cannot exist: its parent is a file
        const QString destino = QDir(ocupado.fileName()).filePath(QStringLiteral("relatorios"));
        Settings::instance().set(QStringLiteral("reports/folder"), destino);
        // The screen is built directly and its query opened by hand, so the print button can be
        // tried without an accounting error.
        TF_ProcessarContabilizacaoInconsistencia relatorio;
        relatorio.Q_Inconsistencia->open();
        ApresentadorTelas telas;
        relatorio.B_Imprime->click();
        QCOMPARE(telas.mensagens.size(), 1);
        QCOMPARE(telas.mensagens[0].kind, Message::Kind::Error);
        QVERIFY(telas.mensagens[0].text.startsWith(QStringLiteral("Não foi possível gravar o relatório em ") + destino));
    }

    void theErrorScreenPicture()
    {
        // The text is set directly, without an error, as only the picture matters. F_Erro is the
        // shared global screen, so it is hidden again and not deleted.
        F_Erro->Memo1->setPlainText(QStringLiteral("Registro já cadastrado!"));
        F_Erro->show();
        SaveScreen(F_Erro, QStringLiteral("F_Erro"));
        F_Erro->hide();
    }

private:
    std::unique_ptr<TestDatabase> banco_;
    QSqlDatabase host_;
};

QTEST_MAIN(TestErro)
#include "tst_erro.moc"
