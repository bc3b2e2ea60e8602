#pragma once
// The hook station as the operator has it, for the tests that drive its screen: the demo plant's
// launcher on order 7002, a workstation with a typed label reader and a TCP scale on 127.0.0.1
// played by the test, labels and products typed, keys pressed on the control that has the focus.
#include "DataAccess.h"
#include "DispositivosTeste.h"
#include "NumEdit.h"
#include "Settings.h"
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemGancheira.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraImpressora.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

// two free pointed-brisket sides (type 2) of the demo's carcasses
inline const QString kEtiqueta1 = QStringLiteral("R000000100000112");
inline const QString kEtiqueta2 = QStringLiteral("R000000100000812");
// the pointed brisket of order 7002
inline const QString kProduto = QStringLiteral("10003");

// The workstation the tests run as: its name, its own port map and printer-port file in `pasta`.
inline void NomeiaPosto(const QString& terminal, const QTemporaryDir& pasta)
{
    qputenv("ClientName", terminal.toUtf8());
    Settings::instance().set(QStringLiteral("ports/folder"), pasta.path() + "/portas");
    Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.path() + "/PORTIMPRESSORA.INI");
}

// A workstation with a typed label reader (a serial one framed by STX and ETX when a test switches it)
// and no scale.
inline void PostoDeTeclado(TestDatabase& db, const QString& terminal, int idParametroBalanca, const QTemporaryDir& pasta)
{
    NomeiaPosto(terminal, pasta);
    db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor, "
             "string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor) "
             "VALUES ($1, $2, 1, 'L', chr(2), chr(3), 9600, 8, 1)",
             {idParametroBalanca, terminal});
}

// The launcher as the operator opens it: shown, "&Pesagem" chosen on the line's active order (the
// station itself is opened by each test). What it said, if it found no order, is the failure's text.
inline void AbreLancador(std::unique_ptr<TF_PesagemGancheira>& lancador)
{
    MessageRecorder mensagens;
    lancador = std::make_unique<TF_PesagemGancheira>();
    lancador->show();
    QVERIFY(QTest::qWaitForWindowExposed(lancador.get()));
    TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
    lancador->btnPesagemClick();
    QVERIFY2(lancador->id_tabela_pcp > 0, qPrintable(mensagens.texts().join('|')));
}

// The library loaded on the operator's session of the test database, in the language the ERP hands
// over for the user (1 Portuguese, 2 Spanish, 3 English), then the launcher.
inline void AbreLancadorDoOperador(TestDatabase& db, QSqlDatabase& host, std::unique_ptr<TF_PesagemGancheira>& lancador, int idioma = 1)
{
    host = db.host(QStringLiteral("host"), QStringLiteral("OPERADOR"), QStringLiteral("balanca"));
    if (idioma != 1) {
        QSqlQuery sessao(host);
        QVERIFY(sessao.exec(QStringLiteral("DELETE FROM zelta.zelta_session")));
        QVERIFY(sessao.exec(QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '%1', 1)").arg(idioma)));
    }
    LibraryLoad();
    LibraryDBSync(&host);
    AbreLancador(lancador);
}

// The launcher on the demo plant's deboning line ("LINHA 2 - DESOSSA"), "&Pesagem" chosen there: its
// running order 7101 (the station itself is opened by each test).
inline void LancadorNaDesossa(TF_PesagemGancheira& lancador)
{
    lancador.cmbLinha->setCurrentIndex(lancador.cmbLinha->findText(QStringLiteral("LINHA 2 - DESOSSA"), Qt::MatchContains));
    emit lancador.cmbLinha->activated(lancador.cmbLinha->currentIndex());
    TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
    lancador.btnPesagemClick();
    QCOMPARE(lancador.id_tabela_pcp, 7101);
}

// A station's screen shown as the operator opens it: the printer-port screen it may show at once is
// accepted with the port it offers. Returns how many printer-port screens were shown.
inline int MostraEstacao(QWidget& tela)
{
    int mostradas = 0;
    QTimer aceita;
    QObject::connect(&aceita, &QTimer::timeout, &aceita, [&mostradas] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TF_PesagemGancheiraImpressora*>(w); d && d->isVisible()) {
                d->accept();
                ++mostradas;
            }
    });
    aceita.start(20);
    tela.show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&tela)); }();
    return mostradas;
}

// What a station still does after a key ended: a recording's grids read on its own session, the
// keys held meanwhile handed over.
inline void AguardaEstacao(QWidget& janela)
{
    if (auto* tela = qobject_cast<TelaEstacao*>(&janela))
        QTRY_VERIFY_WITH_TIMEOUT(!tela->ocupada(), 20000);
}

// A key as the operator presses it on a window: to the control that has the focus there; returns
// once the station has done what the key started.
inline void TeclaNa(QWidget& janela, Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &janela ? foco : &janela, key, modificadores);
    AguardaEstacao(janela);
}

// A text typed over what the box holds, then the box left with Tab.
inline void Digita(QLineEdit* caixa, const QString& texto)
{
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Tab);
}

// A scale string as the test workstations' scale sends it: the weight in grams over 6 digits from
// position 2, the stability mark at position 8.
inline QByteArray QuadroBalanca(double peso, bool estavel = true)
{
    return "\x02" + QByteArray::number(qRound(peso * 1000)).rightJustified(6, '0') + (estavel ? "E" : "M") + "\r";
}

// The scale on `balanca` shows a weight; returns when the station has handled the string.
inline void PesaNa(TelaEstacao& tela, QTcpSocket& balanca, double bruto, bool estavel = true)
{
    QSignalSpy lidas(tela.estacao, &EstacaoPesagem::stringBalanca);
    balanca.write(QuadroBalanca(bruto, estavel));
    QTRY_COMPARE(lidas.count(), 1);
}

// A key pressed on the station, on the control that has the focus; the label dialog of that class it
// opens is handed to the action while it is shown (Cancel closes it afterwards when the action left
// it open). False when no such dialog opened.
template <class Dialogo>
bool ComDialogo(QWidget& estacao, Qt::Key tecla, const std::function<void(Dialogo&)>& acao,
                Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    bool aberto = false;
    QTimer::singleShot(0, &estacao, [&] {
        auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aberto = true;
        // the offscreen platform leaves the station active under its modal dialog
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            qWarning("dialog not active");
        acao(*d);
        if (d->isVisible())
            d->SpeedButton1->click();
    });
    TeclaNa(estacao, tecla, modificadores);
    return aberto;
}

// The smaller-cut station as a workstation on the deboning line opens it for loose pieces: shown
// (the printer-port screen it offers accepted), its scale connected from `servidor`, its labels to a
// file in `pasta`, the weighing opened, "Gancheira" off and the rib of order 7101 typed.
inline void AbreCorteMenorSoltas(std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor>& tela, TF_PesagemGancheira* lancador,
                                 QTcpServer& servidor, std::unique_ptr<QTcpSocket>& balanca, const QTemporaryDir& pasta)
{
    tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador);
    QCOMPARE(MostraEstacao(*tela), 1);
    QTRY_VERIFY(servidor.hasPendingConnections());
    balanca.reset(servidor.nextPendingConnection());
    tela->cmbPortaImpressora->setCurrentText(pasta.filePath(QStringLiteral("etiquetas.prn")));
    TeclaNa(*tela, Qt::Key_F1);
    QVERIFY(tela->pesagemAberta());
    tela->chkGancheira->click();
    QVERIFY(!tela->chkGancheira->isChecked());
    Digita(tela->edtProduto, QStringLiteral("20012"));
    QCOMPARE(tela->txtProduto->text(), QString("COSTELA BOVINA RESFRIADA"));
}

class EstacaoTeste {
public:
    explicit EstacaoTeste(const QString& terminal) : terminal(terminal) {}

    TestDatabase db;
    const QString terminal;
    QSqlDatabase host;
    QTemporaryDir pasta;
    QTcpServer servidor;
    std::unique_ptr<TF_PesagemGancheira> lancador;
    std::unique_ptr<TF_PesagemGancheiraDetalhe> estacao;
    std::unique_ptr<QTcpSocket> balanca;

    static QByteArray frame(double peso, bool estavel = true) { return QuadroBalanca(peso, estavel); }

    // The workstation, the pointed brisket as a raw material weighing 10 kg gross (with the demo's
    // limit of 50 % a new piece is 5 kg or more), the operator's session and the launcher on its order.
    // idioma: the language the ERP hands over for the operator (1 Portuguese, 2 Spanish, 3 English).
    void prepara(int idioma = 1)
    {
        preparaPosto();
        preparaProduto();
        AbreLancadorDoOperador(db, host, lancador, idioma);
        QCOMPARE(lancador->id_tabela_pcp, 7002);
    }
    // The pointed brisket as a raw material weighing 10 kg gross.
    void preparaProduto()
    {
        db.admin("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (9103, 'PONTA DE AGULHA')");
        db.admin("UPDATE zelta_ven.produto SET codigo_material = 9103, peso_liquido = 9.95 WHERE sequencial_produto = 1003");
        db.admin("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES (9901, 2, 9103)");
    }
    // The workstation with its typed reader and the TCP scale played by the test (its records under
    // idParametro and the next number: each workstation on one database has its own).
    void preparaPosto(int idParametro = 9911)
    {
        NomeiaPosto(terminal, pasta);
        QVERIFY(OuvirPortaBaixa(servidor));
        // a typed reader (a serial one framed by STX and ETX when a test asks) and a TCP scale: 6 weight digits from position 2, 3 decimals, "E" at 8 when stable
        db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor, caracter_estab, "
                 "inicio_string, fim_string, numero_decimais, posicoes_estab, posicoes_peso, tamanho_string, utiliza_estabilizacao_balanca, "
                 "quantidade_verificacao_peso, sleep, terminal_sem_porta_serial, string_inicio_leitor, string_fim_leitor, "
                 "bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor) "
                 "VALUES ($2, $1, 1, 'L', 'E', 2, 13, 3, 8, 2, 6, 1, 3, 0, 1, chr(2), chr(3), 9600, 8, 1)",
                 {terminal, idParametro});
        db.admin("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao, comunicacao, ip, ip_porta) "
                 "VALUES ($2 + 1, $2, 1, 'I', '127.0.0.1', $1)",
                 {int(servidor.serverPort()), idParametro});
    }
    void encerra()
    {
        TF_PesagemGancheira::telas() = {};
        lancador.reset();
        LibraryExit();
    }
    // The station closed and what it recorded gone.
    void fecha()
    {
        estacao.reset();
        balanca.reset();
        // connections a reconnecting station left behind belong to no station now
        QTest::qWait(10);
        while (servidor.hasPendingConnections())
            delete servidor.nextPendingConnection();
        for (const char* tabela : {"zelta_pcp.quarteio", "zelta_pcp.lote_entrada", "zelta_pcp.pallet"})
            db.admin(QStringLiteral("DELETE FROM %1 WHERE nome_terminal = $1").arg(QLatin1String(tabela)), {terminal});
    }

    // The station opened with its scale connected; then, when asked, the weighing open (F1) and a
    // new hook started.
    void abre(bool pesando = true)
    {
        estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador.get());
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        if (!pesando)
            return;
        tecla(Qt::Key_F1);
        QVERIFY(estacao->pesagemAberta());
        // the caption in the operator's language ("F1-E&ncerrar Pesagem" in Portuguese)
        QCOMPARE(estacao->btnAbrirPesagem->text(), QCoreApplication::translate("TelaEstacao", "F1-E&ncerrar Pesagem"));
        NovaGancheira();
    }
    // "<F6>" with nothing hanging: a new pallet number from the sequence, counter 0, the hook empty.
    void NovaGancheira()
    {
        EstadoEstacao& e = estacao->estado();
        const qint64 anterior = qint64(e.id_pallet);
        tecla(Qt::Key_F6);
        const qint64 sorteado = db.adminValue(QStringLiteral("SELECT last_value FROM zelta_pcp.sq_pallet")).toLongLong();
        QVERIFY(qint64(e.id_pallet) != anterior);
        QCOMPARE(qint64(e.id_pallet), sorteado);
        QVERIFY(e.IniciandoNovoPallet);
        QCOMPARE(e.pesoGancheiraOLD, 0.0);
        QCOMPARE(estacao->lblPallet->text(), QString::number(sorteado));
        QCOMPARE(estacao->lblContador->text(), QStringLiteral("0"));
    }
    // A label typed over the label box's text, which is then left.
    void etiqueta(const QString& texto) { Digita(estacao->edtManualID, texto); }
    // A product code typed into the product box, which is then left.
    void produto(const QString& codigo) { Digita(estacao->edtProduto, codigo); }
    // The first piece of a hook: label, product and a tare of 1.5 typed.
    void primeiraPeca(const QString& rotulo = kEtiqueta1)
    {
        etiqueta(rotulo);
        produto(kProduto);
        QCOMPARE(estacao->txtProduto->text(), QString("PONTA DE AGULHA BOVINA"));
        estacao->edtTara->setFocus();
        estacao->edtTara->setValue(1.5);
        QTest::keyClick(estacao->edtTara, Qt::Key_Tab);
        QCOMPARE(estacao->estado().valor_tara, 1.5);
    }
    // The scale shows a weight; returns when the station has shown it.
    void pesa(double bruto, bool estavel = true)
    {
        PesaNa(*estacao, *balanca, bruto, estavel);
        QCOMPARE(estacao->txtPesoBruto->text(), QString::number(bruto, 'f', 3));
    }
    // A key as the operator presses it: to the control that has the focus.
    void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier) { TeclaNa(*estacao, key, modificadores); }

    void f5() { tecla(Qt::Key_F5); }

    // The weight and tare of each weighing the workstation recorded, in order.
    QList<double> pesosGravados()
    {
        QList<double> pesos;
        const QString lista = db.adminValue(QStringLiteral("SELECT string_agg(peso || ' ' || tara, ' ' ORDER BY id_quarteio) "
                                                           "FROM zelta_pcp.quarteio WHERE nome_terminal = $1"),
                                            {terminal})
                                  .toString();
        for (const QString& n : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            pesos << n.toDouble();
        return pesos;
    }
};
