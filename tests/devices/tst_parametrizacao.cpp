// Loading a workstation's peripheral parameters from the private copy of the plant database.
#include "DataAccess.h"
#include "Rotinas.h"
#include "TestSupport.h"

#include <QTest>

// All tests share one database, and the rows they insert stay until the end. Qt Test runs the
// slots in declaration order, and that order matters: itemPadraoSobrepoeColunaPorColuna creates
// the station COM-ITENS, which later tests load, and gravaPortaSerialDoItem changes its port after
// the others have read it. New tests need ids and station names of their own.
class TesteParametrizacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void semLinhaFicamOsValoresIniciais();
    void estacaoSemItensUsaALinhaDaEstacao();
    void itemPadraoSobrepoeColunaPorColuna();
    void itemEscolhidoPelaChave();
    void itensSemPadraoOuDeOutraEstacaoNaoCarregam();
    void decodificacaoDeParidadeEFluxo_data();
    void decodificacaoDeParidadeEFluxo();
    void portaTcpQueNaoCabeNoCampo();
    void gravaPortaSerialDoItem();
    void estacoesDeDemonstracao();

private:
    // The optional columns and values are two matching lists of SQL text, in the same order.
    void estacao(double id, const QString& nome, const QString& colunas = {}, const QString& valores = {});
    void item(double id, double estacao, const QString& colunas, const QString& valores);

    TestDatabase* banco_ = nullptr;
    Connection* conexao_ = nullptr;
};

void TesteParametrizacao::initTestCase()
{
    // The connection attaches to the host of the test database, so the database is created first,
    // and cleanupTestCase deletes the two in the opposite order.
    banco_ = new TestDatabase;
    conexao_ = new Connection(kDataBase);
    conexao_->attach(banco_->host());
    // Model 9101 supplies the routine, the sending form and the indicator position and size that
    // item 9201 leaves out.
    banco_->admin(QStringLiteral("INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, "
                                 "posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES "
                                 "(9101, 'Toledo 9091', 't', 1, 3, 4), (9102, 'Sem rotina', NULL, NULL, NULL, NULL)"));
}

void TesteParametrizacao::cleanupTestCase()
{
    delete conexao_;
    delete banco_;
}

void TesteParametrizacao::estacao(double id, const QString& nome, const QString& colunas, const QString& valores)
{
    // The id and name are bound, while the extra columns and values are pasted as SQL, which lets
    // a test pass expressions such as chr(2). With empty lists no comma is added, and the row has
    // only its key, name and company 1.
    banco_->admin(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa%1) "
                                 "VALUES (?, ?, 1%2)")
                      .arg(colunas.isEmpty() ? QString() : ", " + colunas, valores.isEmpty() ? QString() : ", " + valores),
                  {id, nome});
}

// Here estacao is the id of the station row that owns the item, not its name. At least one column
// is required, because the comma before the list is fixed.
void TesteParametrizacao::item(double id, double estacao, const QString& colunas, const QString& valores)
{
    banco_->admin(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, %1) "
                                 "VALUES (?, ?, %2)")
                      .arg(colunas, valores),
                  {id, estacao});
}

void TesteParametrizacao::semLinhaFicamOsValoresIniciais()
{
    // With no row the structure keeps its initial values. They are not all zero: both
    // stabilization flags start at 1.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("ESTACAO-INEXISTENTE"));
    QVERIFY(!p.Parametrizado);
    QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
    QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
    QCOMPARE(p.BitsSegundos, 0);
    QCOMPARE(p.BitsParada, 0.0);
    QCOMPARE(p.Paridade, ppNenhum);
    QCOMPARE(p.ControleFluxo, cfNenhum);
    QCOMPARE(p.id_parametro_balanca, 0.0);
    QVERIFY(p.PortaComunicacao.isEmpty());
}

void TesteParametrizacao::estacaoSemItensUsaALinhaDaEstacao()
{
    // The values are chosen to show the clean-up on loading: 'com4' becomes COM4, 'Filizola'
    // becomes FILIZOLA and 'S ' loses its trailing space. The stabilization flag is stored as 0
    // because its initial value is 1, so the test can tell that it was read.
    estacao(9001, QStringLiteral("SO-ESTACAO"),
            QStringLiteral("balanca, porta, bits_segundos, bits_parada, caracter_estab, posicoes_peso, utiliza_estabilizacao_balanca, "
                           "porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, variacao_verificacao_peso, "
                           "equip_clas_bits_parada, terminal_sem_porta_serial"),
            QStringLiteral("'Filizola', 'com4', 9600, 1.5, 'S ', 2, 0, 'com2', 'S', chr(2), chr(3), 7, 2, 0"));
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("SO-ESTACAO"));
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.Balanca, QStringLiteral("FILIZOLA"));
    // The station names no model, so no routine letter comes from the model table, and the result
    // is G.
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM4"));
    QCOMPARE(p.BitsSegundos, 9600);
    QCOMPARE(p.BitsParada, 1.5);
    QCOMPARE(p.CaracterEstab, QStringLiteral("S"));
    QCOMPARE(p.PosicoesInicioPeso, 2);
    QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0);
    QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
    QCOMPARE(p.StringInicioLeitor, QStringLiteral("\x02"));
    QCOMPARE(p.VariacaoVerificacaoPeso, 7.0);
    QCOMPARE(p.EquipClasBitsParada, 2.0);
    // These fields come from an item, and this station has none, so they stay empty or zero. A
    // station without items still counts as configured.
    QVERIFY(p.balancaComunicacao.isEmpty());
    QVERIFY(p.balancaIP.isEmpty());
    QCOMPARE(p.balancaIpPorta, qint16(0));
    QCOMPARE(p.TamanhoBuffer, 0);
    QCOMPARE(p.id_parametro_balanca, 9001.0);
    QCOMPARE(p.id_parametro_balanca_item, 0.0);
}

void TesteParametrizacao::itemPadraoSobrepoeColunaPorColuna()
{
    // Three sources are layered here. Each column is taken from the item if it has a value there,
    // and otherwise from the station or the scale model, so the station sets some columns that the
    // item repeats and some that it leaves out.
    estacao(9002, QStringLiteral("COM-ITENS"), QStringLiteral("balanca, porta, bits_segundos, bits_dados, numero_decimais, porta_leitor"),
            QStringLiteral("'Modelo da estacao', 'COM1', 2400, 8, 3, '/dev/ttyUSB1'"));
    item(9201, 9002, QStringLiteral("padrao, id_balanca, porta, bits_segundos, comunicacao, ip, ip_porta, detectar_porta_serial, tamanho_buffer"),
         QStringLiteral("1, 9101, 'com7', 19200, 'I', '10.0.0.5', 4001, 1, 20"));
    item(9202, 9002, QStringLiteral("padrao, porta"), QStringLiteral("0, 'COM9'"));
    // No item key is given, so the item with padrao 1 is loaded, which is 9201 and not 9202.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS"));
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.id_parametro_balanca_item, 9201.0);
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM7"));   // item first
    QCOMPARE(p.BitsSegundos, 19200);
    QCOMPARE(p.BitsDados, 8);                                 // station, where the item has none
    QCOMPARE(p.NumeroDecimais, 3);
    QCOMPARE(p.Balanca, QStringLiteral("TOLEDO 9091"));       // the model's name
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("T"));
    QCOMPARE(p.FormaEnvioPeso, 1);                            // the model's, where the item has none
    QCOMPARE(p.PosicaoInicioIndicadorPesagem, 3);
    QCOMPARE(p.TamanhoIndicadorPesagem, 4);
    QCOMPARE(p.balancaComunicacao, QStringLiteral("I"));
    QCOMPARE(p.balancaIP, QStringLiteral("10.0.0.5"));
    QCOMPARE(p.balancaIpPorta, qint16(4001));
    QCOMPARE(p.detectar_porta_serial, qint16(1));
    QCOMPARE(p.TamanhoBuffer, 20);
    QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("/dev/ttyUSB1"));  // a path keeps its case
}

void TesteParametrizacao::itemEscolhidoPelaChave()
{
    // Asking for an item by key works even though its padrao is 0. Item 9202 has only a port, so
    // the speed falls back to the station's 2400. It relies on the rows inserted by the previous
    // test.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS"), 9202);
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM9"));
    QCOMPARE(p.BitsSegundos, 2400);
    QCOMPARE(p.Balanca, QStringLiteral("MODELO DA ESTACAO"));  // no model: the station's scale name
}

void TesteParametrizacao::itensSemPadraoOuDeOutraEstacaoNaoCarregam()
{
    estacao(9003, QStringLiteral("SEM-PADRAO"));
    item(9301, 9003, QStringLiteral("padrao, porta"), QStringLiteral("0, 'COM1'"));
    // A padrao of 2 is not a default either; of the values tried in these tests, only 1 selects an
    // item.
    item(9302, 9003, QStringLiteral("padrao, porta"), QStringLiteral("2, 'COM2'"));
    // Once a station has items, one of them must be selected. The station row alone is not enough
    // here, unlike for a station with no items at all.
    QVERIFY(!CarregaParametrizacaoPeriferico(1, QStringLiteral("SEM-PADRAO")).Parametrizado);
    // an item of another station
    QVERIFY(!CarregaParametrizacaoPeriferico(1, QStringLiteral("SEM-PADRAO"), 9201).Parametrizado);
    // The same station loads when one of its own items is named, so the refusals above come from
    // the choice of item and not from the station.
    QVERIFY(CarregaParametrizacaoPeriferico(1, QStringLiteral("SEM-PADRAO"), 9301).Parametrizado);
    // another company
    QVERIFY(!CarregaParametrizacaoPeriferico(2, QStringLiteral("COM-ITENS")).Parametrizado);
}

// Each text is tried both as parity and as flow control, so a row also shows the fallback of the
// decoder that does not know it. Unknown or null text gives ppEspaco for parity and cfNenhum for
// flow: "hardware" decodes to ppEspaco with cfHardware, and "par" to ppPar with cfNenhum. The
// ppNenhum of a missing row is thus not what a null column gives.
void TesteParametrizacao::decodificacaoDeParidadeEFluxo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("fluxo");
    QTest::newRow("null") << QString() << int(ppEspaco) << int(cfNenhum);
    QTest::newRow("NENHUM") << "NENHUM" << int(ppNenhum) << int(cfNenhum);
    QTest::newRow("par") << "par" << int(ppPar) << int(cfNenhum);
    QTest::newRow("ímpar in lower case") << QStringLiteral("ímpar") << int(ppImpar) << int(cfNenhum);
    QTest::newRow("Marca") << "Marca" << int(ppMarca) << int(cfNenhum);
    QTest::newRow("hardware") << "hardware" << int(ppEspaco) << int(cfHardware);
    QTest::newRow("SOFTWARE") << "SOFTWARE" << int(ppEspaco) << int(cfSoftware);
}

void TesteParametrizacao::decodificacaoDeParidadeEFluxo()
{
    QFETCH(QString, texto);
    QFETCH(int, paridade);
    QFETCH(int, fluxo);
    // The function runs once per data row against the same database. The static counter gives each
    // run its own id and station name, starting at 9501 and PARIDADE-9501.
    static double proximo = 9500;
    const double id = ++proximo;
    const QString nome = QStringLiteral("PARIDADE-%1").arg(id);
    // The same text goes into the scale's and the reader's columns, so both pairs must decode
    // alike.
    banco_->admin(QStringLiteral("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, paridade, "
                                 "controle_fluxo, paridade_leitor, controle_fluxo_leitor) VALUES (?, ?, 1, ?, ?, ?, ?)"),
                  {id, nome, texto, texto, texto, texto});
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, nome);
    QVERIFY(p.Parametrizado);
    QCOMPARE(int(p.Paridade), paridade);
    QCOMPARE(int(p.ControleFluxo), fluxo);
    QCOMPARE(int(p.ParidadeLeitor), paridade);
    QCOMPARE(int(p.ControleFluxoLeitor), fluxo);
}

void TesteParametrizacao::portaTcpQueNaoCabeNoCampo()
{
    estacao(9004, QStringLiteral("TCP-ALTA"));
    // 40000 does not fit the qint16 field, whose maximum is 32767. The loader must give 0 rather
    // than the wrapped value -25536, and the rest of the row still loads.
    item(9401, 9004, QStringLiteral("padrao, comunicacao, ip, ip_porta"), QStringLiteral("1, 'I', '127.0.0.1', 40000"));
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("TCP-ALTA"));
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.balancaIpPorta, qint16(0));
}

void TesteParametrizacao::gravaPortaSerialDoItem()
{
    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS"));
    // A name made only of blanks is ignored, so the stored COM7 survives.
    GravaPortaSerialBalanca(p, QStringLiteral("   "));
    QCOMPARE(CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS")).PortaComunicacao, QStringLiteral("COM7"));
    GravaPortaSerialBalanca(p, QStringLiteral("COM12"));
    // The parameters are loaded again instead of looking at p, which proves that the new port
    // reached the database. The row written is the item p was loaded from, 9201.
    QCOMPARE(CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS")).PortaComunicacao, QStringLiteral("COM12"));
    // the other item keeps its port
    QCOMPARE(CarregaParametrizacaoPeriferico(1, QStringLiteral("COM-ITENS"), 9202).PortaComunicacao, QStringLiteral("COM9"));
}

void TesteParametrizacao::estacoesDeDemonstracao()
{
    // These stations are not inserted by the tests above; they have to be present in the database
    // copy itself. Without a key the default item is the serial one, and key 3102 below picks the
    // TCP item of the same station.
    const TParametrizacaoPeriferico serial = CarregaParametrizacaoPeriferico(1, QStringLiteral("BALANCA01"));
    QVERIFY(serial.Parametrizado);
    QCOMPARE(serial.balancaComunicacao, QStringLiteral("S"));
    QCOMPARE(serial.PortaComunicacao, QStringLiteral("/tmp/pesagem-balanca"));
    QCOMPARE(serial.PortaComunicacaoLeitor, QStringLiteral("/tmp/pesagem-leitor"));
    // The frame limits are held as character codes: 2 is \x02 and 13 is the carriage return.
    QCOMPARE(serial.CaracterInicio, 2);
    QCOMPARE(serial.CaracterFim, 13);
    QCOMPARE(serial.Balanca, QStringLiteral("TOLEDO PRIX 3"));
    const TParametrizacaoPeriferico tcp = CarregaParametrizacaoPeriferico(1, QStringLiteral("BALANCA01"), 3102);
    QCOMPARE(tcp.balancaComunicacao, QStringLiteral("I"));
    QCOMPARE(tcp.balancaIpPorta, qint16(4001));
    QCOMPARE(CarregaParametrizacaoPeriferico(1, QStringLiteral("BALANCA02")).TipoLeitor, QStringLiteral("L"));
}

QTEST_GUILESS_MAIN(TesteParametrizacao)
#include "tst_parametrizacao.moc"
