// The reversal of a weighing ("Estorno Pesagem", Ctrl+F2) driven as the operator drives it: at the
// hook station on line 1 (order 7002) and at the smaller-cut station on line 2 (order 7101); the
// last weighing or a label typed or read by a serial reader on a pseudo-terminal; the rights, the
// time limit, the origins and orders that refuse it; a second workstation reversing the same piece;
// and what the station and the launcher show after a reversal.
#include "EstacaoTeste.h"
#include "EstornoPesagem.h"
#include "EtiquetasEstacao.h"
#include "GancheiraTeste.h"
#include "GravacaoPesagem.h"
#include "LeitorEtiquetas.h"
#include "MessageService.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"
#include "U_PesagemGancheiraDetalheEstorno.h"

namespace {
const QString kTerminal = QStringLiteral("ESTORNO01");
const QString kSucesso = QStringLiteral("Estorno de Etiqueta realizado com sucesso!");
const QString kPerguntaUltima = QStringLiteral("Confirma o estorno da Última Pesagem?");
const QString kPerguntaEtiqueta = QStringLiteral("Confirma o estorno da Etiqueta Informada?");
const QString kSemDireitoEtiqueta = QStringLiteral("ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas!");
const QString kLimite = QStringLiteral("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.");
const QString kModoEstorno = QStringLiteral("Modo de Estorno, retire a peça da Balança....");
const QString kInexistente = QStringLiteral("Número de Etiqueta inexistente ou já expedida!");
// the smaller-cut station's packaging tare of the deboning cuts
constexpr double kCaixa = 0.32;

// Each text starts with its prefix, in order.
bool Comecam(const QStringList& textos, const QStringList& prefixos)
{
    if (textos.size() != prefixos.size())
        return false;
    for (int i = 0; i < textos.size(); ++i)
        if (!textos[i].startsWith(prefixos[i]))
            return false;
    return true;
}
}  // namespace

class TestEstorno : public QObject, EstacaoTeste {
    Q_OBJECT

public:
    TestEstorno() : EstacaoTeste(kTerminal) {}

private:
    // A piece of the pointed brisket recorded on line 1 for order 7002 by the operator's session, a hook
    // of its own.
    ResultadoGravacao gravaPeca(double peso = 20.0)
    {
        EstadoEstacao e = GancheiraLinha1(terminal);
        e.peso_peca = peso;
        e.CodBarra = kEtiqueta1;
        DadosGravacao d = DadosOrdemLinha1();
        d.sequencialProduto = 1003;
        return GravacaoPesagem::Grava(e, d);
    }
    void direito(const QString& tipo)
    {
        db.admin("UPDATE zelta_pcp.parametro_usuario_estorno SET tipo_permissao_estorno = $1 WHERE usuario = 'OPERADOR' AND codigo_empresa = 1",
                 {tipo});
    }
    bool estornada(qint64 idQuarteio)
    {
        return !db.adminValue("SELECT data_estorno FROM zelta_pcp.quarteio WHERE id_quarteio = $1", {idQuarteio}).isNull();
    }
    QDateTime dataEtiqueta(qint64 idLoteEntrada)
    {
        return db.adminValue("SELECT data_etiqueta FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1", {idLoteEntrada}).toDateTime();
    }
    // A weighing of another origin for the lot, after the station's.
    void pesagemDeOrigem(const ResultadoGravacao& r, const QString& origem)
    {
        db.admin("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, origem, peso, id_linha_producao, nome_terminal, data_movimentacao) "
                 "VALUES (nextval('zelta_pcp.sq_quarteio'), $1, $2, 20, 1, $3, localtimestamp(0))",
                 {r.idLoteEntrada, origem, terminal});
    }
    // Ctrl+F2 at the station, the reversal dialog handed to the action while it is shown.
    bool comEstorno(TelaEstacao& tela, const std::function<void(TF_PesagemGancheiraDetalheEstorno&)>& acao)
    {
        const bool aberto = ComDialogo<TF_PesagemGancheiraDetalheEstorno>(tela, Qt::Key_F2, acao, Qt::ControlModifier);
        // the offscreen platform gives the station back no active window: the operator's next keys go to it
        QApplication::setActiveWindow(&tela);
        if (!QTest::qWaitForWindowActive(&tela))
            qWarning("station not active");
        return aberto;
    }
    void leitor(const QString& tipo, const QString& porta = {})
    {
        db.admin("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = $1, porta_leitor = $2 WHERE estacao = $3",
                 {tipo, porta.isEmpty() ? QVariant() : QVariant(porta), terminal});
    }

private slots:
    void initTestCase()
    {
        prepara();
        db.admin("UPDATE zelta_pcp.parametros SET limite_tempo_estorno_etiqueta = 60 WHERE codigo_empresa = 1");
        // the deboning trimmings are stock labels too: their product has a material
        db.admin("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (9113, 'RETALHO') ON CONFLICT DO NOTHING");
        db.admin("UPDATE zelta_ven.produto SET codigo_material = 9113 WHERE sequencial_produto = 2013");
    }
    void cleanupTestCase() { encerra(); }
    void init()
    {
        direito(QStringLiteral("U"));
        leitor(QStringLiteral("L"));
    }
    void cleanup() { fecha(); }

    // The dialog's cases at the hook station, each on a newly recorded piece (the last weighing): the
    // right for the choice, the time limit of the last weighing (60 s), the origin, the cancelled lot,
    // the lot of another order of the line, the answer to the question. Refusals of the right and of
    // the time limit keep the dialog open; the others close it. Only a reversal written puts the
    // station in reversal mode.
    void casos_data()
    {
        QTest::addColumn<QString>("tipoDireito");
        QTest::addColumn<QString>("caso");       // how the piece typed is prepared: "" the last weighing
        QTest::addColumn<int>("idade");          // seconds since its label when OK is pressed
        QTest::addColumn<int>("resposta");       // to the question: 0 Sim, 1 Não
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("estornada");
        QTest::addColumn<bool>("abertoDepois");
        QTest::newRow("U: the last weighing") << "U" << "" << 0 << 0 << QStringList{kPerguntaUltima, kSucesso} << true << false;
        QTest::newRow("U: not a typed label") << "U" << "etiqueta" << 0 << 0 << QStringList{kSemDireitoEtiqueta} << false << true;
        QTest::newRow("T: a typed label") << "T" << "etiqueta" << 0 << 0 << QStringList{kPerguntaEtiqueta, kSucesso} << true << false;
        QTest::newRow("limit 60, at 60 s") << "U" << "" << 60 << 0 << QStringList{kPerguntaUltima, kSucesso} << true << false;
        QTest::newRow("limit 60, at 61 s") << "U" << "" << 61 << 0 << QStringList{kPerguntaUltima, kLimite} << false << true;
        QTest::newRow("a typed label has no limit") << "T" << "etiqueta" << 3600 << 0 << QStringList{kPerguntaEtiqueta, kSucesso} << true << false;
        QTest::newRow("Não") << "U" << "" << 0 << 1 << QStringList{kPerguntaUltima} << false << false;
        QTest::newRow("a later weighing of origin E")
            << "T" << "E" << 0 << 0 << QStringList{kPerguntaEtiqueta, "Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!"} << false
            << false;
        QTest::newRow("a later weighing of origin R")
            << "T" << "R" << 0 << 0 << QStringList{kPerguntaEtiqueta, "Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!"}
            << false << false;
        QTest::newRow("a cancelled lot") << "T" << "cancelado" << 0 << 0
                                         << QStringList{kPerguntaEtiqueta, "Esta etiqueta está cancelada no sistema!"} << false << false;
        QTest::newRow("another order of the line")
            << "T" << "OP" << 0 << 0
            << QStringList{kPerguntaEtiqueta, "Não foi possível estornar! Etiqueta não foi produzida na OP 7002, \npertence a OP 7001 do dia "}
            << false << false;
    }
    void casos()
    {
        QFETCH(QString, tipoDireito);
        QFETCH(QString, caso);
        QFETCH(int, idade);
        QFETCH(int, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, estornada);
        QFETCH(bool, abertoDepois);
        direito(tipoDireito);
        const ResultadoGravacao ultima = gravaPeca();
        ResultadoGravacao digitada = ultima;
        if (caso == "OP") {
            // a piece of the line recorded for another order: the last weighing of 7002 stays the first
            digitada = gravaPeca(18.0);
            db.admin("UPDATE zelta_pcp.lote_entrada SET id_tabela_pcp = 7001 WHERE id_lote_entrada = $1", {digitada.idLoteEntrada});
        } else if (caso == "E" || caso == "R") {
            pesagemDeOrigem(digitada, caso);
        } else if (caso == "cancelado") {
            db.admin("UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = $1", {digitada.idLoteEntrada});
        }
        abre(false);
        MessageRecorder recorder;
        recorder.answers = {resposta};
        const bool aberto = comEstorno(*estacao, [&](TF_PesagemGancheiraDetalheEstorno& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Estorno Pesagem"));
            QCOMPARE(d.Origem, QStringLiteral("G"));
            // a typed reader: manual entry, the last weighing shown
            QVERIFY(d.rdbEntradaManual->isChecked() && !d.rdbEntradaLeitor->isEnabled());
            QVERIFY(d.rdbUltimaPesagem->isChecked());
            QCOMPARE(d.lblSerie->text(), ultima.numeroCaixa);
            QCOMPARE(d.lblPesoLiquido->text(), QStringLiteral("20.000"));
            QCOMPARE(d.lblUsuario->text(), QStringLiteral("OPERADOR"));
            QVERIFY(d.SpeedButton2->isEnabled());
            if (!caso.isEmpty()) {
                TeclaNa(d, Qt::Key_F3);
                QVERIFY(d.rdbEtiqueta->isChecked());
                QCOMPARE(d.lblSerie->text(), QString());
                QVERIFY(!d.SpeedButton2->isEnabled());
                Digita(d.edtEtiqueta, digitada.numeroCaixa);
                QCOMPARE(d.lblSerie->text(), digitada.numeroCaixa);
                QVERIFY(d.SpeedButton2->isEnabled());
            }
            const QDateTime etiqueta = dataEtiqueta(ultima.idLoteEntrada);
            d.relogio = [etiqueta, idade] { return etiqueta.addSecs(idade); };
            TeclaNa(d, Qt::Key_F5);
            QCOMPARE(d.isVisible(), abertoDepois);
            QCOMPARE(d.confirmaEstorno, estornada);
        });
        QVERIFY(aberto);
        QVERIFY2(Comecam(recorder.texts(), mensagens), qPrintable(recorder.texts().join('|')));
        QCOMPARE(this->estornada(digitada.idQuarteio), estornada);
        if (caso == "OP")
            QVERIFY(!this->estornada(ultima.idQuarteio));
        QCOMPARE(estacao->estado().Estorno, estornada);
        if (estornada)
            QCOMPARE(db.adminValue("SELECT usuario_estorno FROM zelta_pcp.quarteio WHERE id_quarteio = $1", {digitada.idQuarteio}).toString(),
                     QStringLiteral("OPERADOR"));
    }

    // A label read by the serial reader is the one reversed, with the right a label needs; the last
    // weighing shown before it is not touched.
    void leitorSerial_data()
    {
        QTest::addColumn<QString>("tipoDireito");
        QTest::newRow("T") << "T";
        QTest::newRow("U") << "U";
    }
    void leitorSerial()
    {
        QFETCH(QString, tipoDireito);
        direito(tipoDireito);
        const ResultadoGravacao lida = gravaPeca(18.0);
        const ResultadoGravacao ultima = gravaPeca();
        PtyTeste pty;
        QVERIFY(pty.valido());
        leitor(QStringLiteral("S"), pty.caminho());
        abre(false);
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
        MessageRecorder recorder;
        const bool aberto = comEstorno(*estacao, [&](TF_PesagemGancheiraDetalheEstorno& d) {
            QVERIFY(d.rdbEntradaLeitor->isChecked());
            QVERIFY(!d.rdbUltimaPesagem->isEnabled() && !d.rdbEtiqueta->isEnabled());
            QVERIFY(d.ComPortLeitor->ativo());
            QVERIFY(!estacao->estacao->ComPortLeitor->ativo());
            QCOMPARE(d.lblSerie->text(), ultima.numeroCaixa);
            QSignalSpy lidos(d.leitor, &LeitorEtiquetas::codigoLido);
            pty.escrever("\x02" + lida.numeroCaixa.toLatin1() + "\x03");
            QTRY_COMPARE(lidos.count(), 1);
            QCOMPARE(d.edtEtiqueta->text(), lida.numeroCaixa);
            QCOMPARE(d.lblSerie->text(), lida.numeroCaixa);
            QCOMPARE(d.idQuarteio, lida.idQuarteio);
            SaveScreen(&d, QStringLiteral("dialogo_estorno"));
            TeclaNa(d, Qt::Key_F5);
        });
        QVERIFY(aberto);
        const bool comDireito = tipoDireito == "T";
        QVERIFY2(Comecam(recorder.texts(), comDireito ? QStringList{kPerguntaEtiqueta, kSucesso} : QStringList{kSemDireitoEtiqueta}),
                 qPrintable(recorder.texts().join('|')));
        QCOMPARE(estornada(lida.idQuarteio), comDireito);
        QVERIFY(!estornada(ultima.idQuarteio));
        // the station reads again
        QVERIFY(estacao->estacao->ComPortLeitor->ativo());
    }

    // Two workstations reverse the same piece: the other one first, while this one shows it. This one
    // then gets the not-found notice; the reversal stays the other's (its time and user) and the
    // station stays out of reversal mode. A reversal on a connection with work pending is refused:
    // nothing written, the pending work not committed with it.
    void concorrencia_data()
    {
        QTest::addColumn<bool>("outroPosto");
        QTest::newRow("another workstation first") << true;
        QTest::newRow("a transaction pending") << false;
    }
    void concorrencia()
    {
        QFETCH(bool, outroPosto);
        const ResultadoGravacao peca = gravaPeca();
        abre(false);
        const QString marca = QStringLiteral("SELECT concat(data_estorno, ' ', usuario_estorno) FROM zelta_pcp.quarteio WHERE id_quarteio = $1");
        QString primeiro;
        MessageRecorder recorder;
        const bool aberto = comEstorno(*estacao, [&](TF_PesagemGancheiraDetalheEstorno& d) {
            QCOMPARE(d.lblSerie->text(), peca.numeroCaixa);
            Connection& conexao = Connection::named(kDataBase);
            if (outroPosto) {
                Connection outro(QStringLiteral("outro_posto"));
                outro.openCopyOf(kDataBase);
                QCOMPARE(EstornoPesagem::Estorna(peca.idQuarteio, outro.name()), EstornoPesagem::Resultado::Estornado);
                db.admin("UPDATE zelta_pcp.quarteio SET data_estorno = data_estorno - interval '1 minute', usuario_estorno = 'SUPERVISOR' "
                         "WHERE id_quarteio = $1",
                         {peca.idQuarteio});
                primeiro = db.adminValue(marca, {peca.idQuarteio}).toString();
            } else {
                conexao.startTransaction();
                Query pendente;
                pendente.setSql(QStringLiteral("UPDATE zelta_pcp.lote_entrada SET quantidade = 99 WHERE id_lote_entrada = :id"));
                pendente.paramByName(QStringLiteral("id")).setAsInteger(peca.idLoteEntrada);
                pendente.execSql();
            }
            TeclaNa(d, Qt::Key_F5);
            QCOMPARE(d.isVisible(), !outroPosto);
            QVERIFY(!d.confirmaEstorno);
            if (!outroPosto) {
                QVERIFY(conexao.inTransaction());
                conexao.rollback();
            }
        });
        QVERIFY(aberto);
        QCOMPARE(recorder.texts().value(0), kPerguntaUltima);
        if (outroPosto) {
            QCOMPARE(recorder.texts(), (QStringList{kPerguntaUltima, kInexistente}));
            QCOMPARE(db.adminValue(marca, {peca.idQuarteio}).toString(), primeiro);
            QVERIFY(primeiro.endsWith(QLatin1String(" SUPERVISOR")));
        } else {
            QCOMPARE(recorder.texts().size(), 2);
            QVERIFY2(recorder.texts()[1].contains(QStringLiteral("Estorno não realizado")), qPrintable(recorder.texts()[1]));
            QVERIFY(!estornada(peca.idQuarteio));
            QCOMPARE(db.adminValue("SELECT quantidade FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1", {peca.idLoteEntrada}).toInt(), 1);
        }
        QVERIFY(!estacao->estado().Estorno);
    }

    // A piece weighed at the hook station and reversed: gone from the day's labels, from its hook's
    // sums, from the last label and from the launcher's summary. The station then asks for it to be
    // taken off: a new piece hung with it does not arm; once it is off the next piece arms.
    void depoisDoEstorno()
    {
        const auto resumo = [this] {
            lancador->B_LocalizaClick();
            double soma = 0;
            for (lancador->Q_Quarteio->first(); !lancador->Q_Quarteio->eof(); lancador->Q_Quarteio->next())
                soma += lancador->Q_Quarteio->fieldByName(QStringLiteral("peso_liquido")).asFloat();
            return soma;
        };
        const double resumoAntes = resumo();
        abre();
        primeiraPeca();
        pesa(21.5);
        f5();
        const QString numero = estacao->estado().numero_caixa;
        const qint64 pallet = qint64(estacao->estado().id_pallet);
        QVERIFY(estacao->estacao->Q_PesagemGancheira->locate(QStringLiteral("ETIQUETA"), numero));
        QVERIFY(estacao->estacao->Q_Pallet->locate(QStringLiteral("ID_PALLET"), pallet));
        QCOMPARE(resumo(), resumoAntes + 20.0);

        MessageRecorder recorder;
        const bool aberto = comEstorno(*estacao, [&](TF_PesagemGancheiraDetalheEstorno& d) {
            QCOMPARE(d.lblSerie->text(), numero);
            TeclaNa(d, Qt::Key_F5);
        });
        QVERIFY(aberto);
        QCOMPARE(recorder.texts(), (QStringList{kPerguntaUltima, kSucesso}));
        QVERIFY(!estacao->estacao->Q_PesagemGancheira->locate(QStringLiteral("ETIQUETA"), numero));
        QVERIFY(!estacao->estacao->Q_Pallet->locate(QStringLiteral("ID_PALLET"), pallet));
        const std::optional<EtiquetasEstacao::UltimaEtiqueta> ultima =
            EtiquetasEstacao::BuscaUltimaEtiqueta(QStringLiteral("OPERADOR"), false, QDate::currentDate(), 1);
        QVERIFY(!ultima || ultima->numeroCaixa != numero);
        QCOMPARE(resumo(), resumoAntes);

        // reversal mode: the reversed piece still hangs; a new piece over it does not arm
        EstadoEstacao& e = estacao->estado();
        QVERIFY(e.Estorno && e.Pesando);
        etiqueta(kEtiqueta2);
        pesa(39.0);
        QCOMPARE(estacao->lblMensagem->text(), kModoEstorno);
        QVERIFY(!estacao->btnConfirma->isEnabled());
        // both taken off: the hook is back to its tare, and the next piece arms
        pesa(1.5);
        QVERIFY(!e.Estorno);
        etiqueta(kEtiqueta2);
        pesa(19.0);
        QVERIFY(estacao->btnConfirma->isEnabled());
        QCOMPARE(pesosGravados(), (QList<double>{20.0, 1.5}));
    }

    // The smaller-cut station, loose pieces: the last weighing is the session user's own (a later one
    // of another user on the line is neither shown nor reversed). After the reversal the station waits
    // for the piece to leave the scale, and the next piece arms.
    void corteMenor()
    {
        LancadorNaDesossa(*lancador);
        QSettings(pasta.path() + "/PORTIMPRESSORA.INI", QSettings::IniFormat)
            .setValue(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor/PORTIMPRESSORA"), pasta.path() + "/etiquetas.prn");
        MessageRecorder recorder;
        auto tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador.get());
        MostraEstacao(*tela);
        QTRY_VERIFY(servidor.hasPendingConnections());
        balanca.reset(servidor.nextPendingConnection());
        TeclaNa(*tela, Qt::Key_F1);
        tela->chkGancheira->click();
        Digita(tela->edtProduto, QStringLiteral("20013"));
        QCOMPARE(tela->edtTara->Value(), kCaixa);
        PesaNa(*tela, *balanca, kCaixa + 6.5);
        QVERIFY(tela->btnConfirma->isEnabled());
        TeclaNa(*tela, Qt::Key_F5);
        const qint64 idPropria =
            db.adminValue("SELECT max(id_quarteio) FROM zelta_pcp.quarteio WHERE nome_terminal = $1", {terminal}).toLongLong();
        const QString numeroPropria = db.adminValue("SELECT l.numero_caixa FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada l "
                                                    "USING (id_lote_entrada) WHERE q.id_quarteio = $1",
                                                    {idPropria})
                                          .toString();
        QVERIFY(!numeroPropria.isEmpty());
        // a later piece of the line and order weighed by another user
        db.admin("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, "
                 "id_tabela_pcp, nome_terminal, id_linha_producao, usuario_criacao) "
                 "VALUES (nextval('zelta_pcp.sq_lote_entrada'), '99999999001', 2013, 7, 1, 0.32, 7101, $1, 2, 'SUPERVISOR')",
                 {terminal});
        db.admin("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, origem, peso, id_linha_producao, nome_terminal, usuario_criacao) "
                 "SELECT nextval('zelta_pcp.sq_quarteio'), id_lote_entrada, 'C', 7, 2, $1, 'SUPERVISOR' FROM zelta_pcp.lote_entrada "
                 "WHERE numero_caixa = '99999999001'",
                 {terminal});
        recorder.clear();
        const bool aberto = comEstorno(*tela, [&](TF_PesagemGancheiraDetalheEstorno& d) {
            QCOMPARE(d.Origem, QStringLiteral("C"));
            QCOMPARE(d.lblSerie->text(), numeroPropria);
            TeclaNa(d, Qt::Key_F5);
        });
        QVERIFY(aberto);
        QCOMPARE(recorder.texts(), (QStringList{kPerguntaUltima, kSucesso}));
        QVERIFY(estornada(idPropria));
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1 AND data_estorno IS NOT NULL", {terminal}).toInt(),
                 1);
        QVERIFY(!tela->estacao->Q_PesagemQuarteio->locate(QStringLiteral("NUMERO_CAIXA"), numeroPropria));
        // the reversed piece still on the scale
        EstadoEstacao& e = tela->estado();
        QVERIFY(e.Estorno);
        PesaNa(*tela, *balanca, kCaixa + 6.5);
        QCOMPARE(tela->lblMensagem->text(), kModoEstorno);
        QVERIFY(e.Estorno);
        // taken off: the next piece arms
        PesaNa(*tela, *balanca, 0);
        QVERIFY(!e.Estorno);
        PesaNa(*tela, *balanca, kCaixa + 5.75);
        QVERIFY(tela->btnConfirma->isEnabled());
        // recorded, and the weighing goes on with the product: the order box the reversal's key left
        // focused gives the focus up without taking the order in force for a new one
        TeclaNa(*tela, Qt::Key_F5);
        // (beside the other user's piece)
        QCOMPARE(db.adminValue("SELECT count(*) FROM zelta_pcp.quarteio WHERE nome_terminal = $1 AND data_estorno IS NULL", {terminal}).toInt(),
                 2);
        QCOMPARE(tela->edtProduto->text(), QStringLiteral("20013"));
        QVERIFY(e.Pesando);
        PesaNa(*tela, *balanca, kCaixa);
        PesaNa(*tela, *balanca, kCaixa + 5.5);
        QVERIFY(tela->btnConfirma->isEnabled());
        tela.reset();
        lancador->setDataMovimento(QDate::currentDate());
        QVERIFY2(recorder.texts().size() == 2, qPrintable(recorder.texts().join('|')));
    }
};

QTEST_MAIN(TestEstorno)
#include "tst_estorno.moc"
