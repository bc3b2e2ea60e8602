// The scale-string reader: a table of strings and what each leaves in Peso, PesoEstavel and
// StringProcessada, the raw-text framer, and a million random strings.
#include "Rotinas.h"
#include "U_RotinaBalanca.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// The stations' seven settings, plus the modes the stations leave at their initial values.
struct Configuracao {
    // Positions count from 1. In STX + "001234E" the STX is 1, the weight takes 2 to 7 and the
    // stability character is at 8.
    int posEstab = 8;
    QString caracterEstavel = QStringLiteral("E");
    int posPeso = 2;
    int tamanho = 6;
    // Decimals implied in the digits: with 3, the field 001234 is 1.234.
    int casas = 3;
    // In the rows below, 1 lets the stability character decide and 0 lets repeated equal readings
    // decide.
    int utilizaEstab = 1;
    int verificacoes = 0;
    int protocolo = 0;
    // With 0 strings of different lengths are accepted; the length rows set 20.
    int tamanhoBuffer = 0;
    int formaEnvio = 0;
    int posSequencia = 0;
    bool prt1 = false;

    // Must run before the first string is processed. The casts narrow to 16 bits, so a setting has
    // to fit that range.
    void aplicar(TBalanca& b) const
    {
        b.PosicaoCaracterEstabilizacao = qint16(posEstab);
        b.CaracterPesoEstavel = caracterEstavel;
        b.PosicaoInicioPeso = qint16(posPeso);
        b.TamanhoPeso = qint16(tamanho);
        b.CasasDecimaisPeso = qint16(casas);
        b.UtilizaEstabilizacaoBalanca = qint16(utilizaEstab);
        b.QuantidadeVerificacoesPeso = qint16(verificacoes);
        b.ProtocoloCapturaPeso = qint16(protocolo);
        b.TamanhoBuffer = qint16(tamanhoBuffer);
        b.FormaEnvioPeso = qint16(formaEnvio);
        b.PosicaoInicioIndicadorPesagem = qint16(posSequencia);
        b.UtilizaProtocoloPrt1 = prt1;
    }
};

// One string and what must hold after it; an empty optional is not checked.
struct Passo {
    QString texto;
    // Also given for a refused string, where it is the weight still held.
    double peso;
    std::optional<bool> estavel;
    bool processada;
};

// Leaves the other settings at their defaults; rows that need more change a copy in a lambda.
Configuracao Posicional(int utiliza, int verificacoes)
{
    Configuracao c;
    c.utilizaEstab = utiliza;
    c.verificacoes = verificacoes;
    return c;
}

const QString STX = QStringLiteral("\x02");

}  // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace; the test
// columns need it to carry these types.
Q_DECLARE_METATYPE(Configuracao)
Q_DECLARE_METATYPE(QList<Passo>)

class TesteBalanca : public QObject {
    Q_OBJECT
private slots:
    void processarString_data();
    void processarString();
    void geraStringLeitura();
    void geraStringLeituraNaoAcumulaSemInicio();
    void milhaoDeStringsAleatorias();
};

// The steps of one row go through the same reader in order, so each expected result depends on the
// strings before it.
void TesteBalanca::processarString_data()
{
    QTest::addColumn<Configuracao>("configuracao");
    QTest::addColumn<QList<Passo>>("passos");

    const Configuracao caracter = Posicional(1, 0);
    QTest::newRow("implied decimals") << caracter << QList<Passo>{{STX + "001234E\r", 1.234, true, true}};
    QTest::newRow("embedded blank keeps the previous weight")
        << caracter << QList<Passo>{{STX + "001234E\r", 1.234, true, true}, {STX + "00 1234I\r", 1.234, false, false}};
    // The E stands at position 8 in the damaged string too, yet it does not make the held 2.0
    // stable.
    QTest::newRow("letter keeps the previous weight, not as stable")
        << caracter << QList<Passo>{{STX + "002000E", 2.0, true, true}, {STX + "00A234E", 2.0, false, false}};
    // The field is 8 long, from 2 to 9, with stability at 11. "0,012.34" loses its comma and point
    // and becomes 001234, or 1.234. "01.2.345" loses just the first point, so 012.345 remains, and
    // three implied decimals make it 0.012345.
    QTest::newRow("first comma and first point are dropped")
        << [] { Configuracao c = Posicional(1, 0); c.tamanho = 8; c.posEstab = 11; return c; }()
        << QList<Passo>{{STX + "0,012.34 E", 1.234, true, true}, {STX + "01.2.345 E", 0.012345, true, true}};
    QTest::newRow("second comma refuses the field")
        << [] { Configuracao c = Posicional(1, 0); c.tamanho = 8; c.posEstab = 11; return c; }()
        << QList<Passo>{{STX + "00001000 E", 1.0, true, true}, {STX + "0,0,1234 E", 1.0, false, false}};
    // Four digits are left of the six: 12 / 1000 is 0.012. Position 8 lies beyond the end, so the
    // weight is not stable.
    QTest::newRow("short string gives the shorter field") << caracter << QList<Passo>{{STX + "0012", 0.012, false, true}};
    QTest::newRow("field beyond the end keeps the previous weight")
        << caracter << QList<Passo>{{STX + "005000E", 5.0, true, true}, {STX, 5.0, false, false}};
    // With posPeso 1 both strings give the field 001234. The leading \r moves the E to position 8
    // of the raw string; without it the E is at 7 and position 8 holds the \r.
    QTest::newRow("line breaks are not counted for the weight, but are for the stability position")
        << [] { Configuracao c = Posicional(1, 0); c.posPeso = 1; return c; }()
        << QList<Passo>{{"\r001234E", 1.234, true, true}, {"001234E\r", 1.234, false, true}};
    QTest::newRow("stability character decides, repeated readings do not")
        << caracter
        << QList<Passo>{{STX + "001000I", 1.0, false, true}, {STX + "001000I", 1.0, false, true}, {STX + "001000I", 1.0, false, true},
                        {STX + "001000E", 1.0, true, true}, {STX + "001500E", 1.5, true, true}};
    // The first string is the reference and the next three are the verifications. 001001 differs
    // and starts a new run.
    QTest::newRow("three verifications: the fourth equal string is stable")
        << Posicional(0, 3)
        << QList<Passo>{{STX + "001000 ", 1.0, false, true}, {STX + "001000 ", 1.0, false, true}, {STX + "001000 ", 1.0, false, true},
                        {STX + "001000 ", 1.0, true, true}, {STX + "001001 ", 1.001, false, true}};
    // One verification would make a second equal reading stable; the refused string holds the same
    // 1.234 but must not count as that reading.
    QTest::newRow("a sign keeps the weight, and that is no equal reading")
        << Posicional(0, 1) << QList<Passo>{{STX + "001234 ", 1.234, false, true}, {STX + "-01234 ", 1.234, false, false}};
    QTest::newRow("no verifications: never stable")
        << Posicional(0, 0)
        << QList<Passo>{{STX + "001000E", 1.0, false, true}, {STX + "001000E", 1.0, false, true}, {STX + "001000E", 1.0, false, true}};
    QTest::newRow("other stability setting: never stable")
        << Posicional(2, 1) << QList<Passo>{{STX + "001000E", 1.0, false, true}, {STX + "001000E", 1.0, false, true}};
    QTest::newRow("protocol Prt1: every accepted reading is stable")
        << [] { Configuracao c = Posicional(0, 0); c.prt1 = true; return c; }() << QList<Passo>{{STX + "003000I", 3.0, true, true}};

    Configuracao comprimento = Posicional(1, 0);
    comprimento.tamanhoBuffer = 20;
    // STX, seven characters and 12 blanks make 20. With 11 blanks the string is 19 long and is
    // refused, although its weight field is readable.
    QTest::newRow("length check")
        << comprimento
        << QList<Passo>{{STX + "001000E" + QString(12, QLatin1Char(' ')), 1.0, true, true},
                        {STX + "002000E" + QString(11, QLatin1Char(' ')), 1.0, false, false}};

    Configuracao colchetes = Posicional(1, 0);
    colchetes.protocolo = 2;
    // The value carries its own point, so the three implied decimals are not applied. The line
    // break after the third string does not make it a different one.
    QTest::newRow("bracketed: accepted on the third equal string")
        << colchetes
        << QList<Passo>{{"[12.345]", 0.0, {}, false}, {"[12.345]", 0.0, {}, false}, {"[12.345]\r\n", 12.345, true, true}};
    QTest::newRow("bracketed: U marks an unstable weight")
        << colchetes << QList<Passo>{{"[U12.345]", 0.0, {}, false}, {"[U12.345]", 0.0, {}, false}, {"[U12.345]", 12.345, false, true}};
    QTest::newRow("bracketed: a different value restarts the count")
        << colchetes
        << QList<Passo>{{"[1.000]", 0.0, {}, false}, {"[1.000]", 0.0, {}, false}, {"[1.000]", 1.0, true, true},
                        {"[2.000]", 1.0, {}, false}, {"[2.000]", 1.0, {}, false}, {"[2.000]", 2.0, true, true}};
    // A refused string keeps the previous reading, which in this format is the weight held before
    // the last string was read: here the 0 from before the three [5.000].
    QTest::newRow("bracketed: damaged strings are refused")
        << colchetes
        << QList<Passo>{{"[5.000]", 0.0, {}, false}, {"[5.000]", 0.0, {}, false}, {"[5.000]", 5.0, true, true},
                        {"[[12.345]", 0.0, false, false}, {"[12.3.45]", 0.0, false, false}, {"[12U.345]", 0.0, false, false},
                        {"[UU12.345]", 0.0, false, false}, {"[12a345]", 0.0, false, false}};
    // A minus sign is part of the value in this format, whereas the positional field refuses it.
    QTest::newRow("bracketed: a negative weight is stable")
        << colchetes << QList<Passo>{{"[-0.500]", 0.0, {}, false}, {"[-0.500]", 0.0, {}, false}, {"[-0.500]", -0.5, true, true}};

    // A weight is stable only when it was read from the current string and the stability rule
    // holds for it; a string that cannot be read never makes or keeps a weight stable.
    QTest::newRow("stale: damaged first frame after a reconnect keeps the weight, not its stability")
        << caracter
        << QList<Passo>{{STX + "012345E\r", 12.345, true, true}, {STX + "0\u00ff2345E\r", 12.345, false, false},
                        {STX + "012345E\r", 12.345, true, true}};
    // The two refused frames leave 12.345 in place but add nothing to the count. 123456 then needs
    // its own reference and two verifications.
    QTest::newRow("stale: unreadable motion frames are no equal readings")
        << Posicional(0, 2)
        << QList<Passo>{{STX + "012345 ", 12.345, false, true}, {STX + "12345- ", 12.345, false, false},
                        {STX + "1234-- ", 12.345, false, false}, {STX + "123456 ", 123.456, false, true},
                        {STX + "123456 ", 123.456, false, true}, {STX + "123456 ", 123.456, true, true}};
    // If the damaged frame did not break the run, the fourth string would already be the third
    // equal reading and come out stable.
    QTest::newRow("stale: an unreadable frame breaks a run of equal readings")
        << Posicional(0, 2)
        << QList<Passo>{{STX + "012345 ", 12.345, false, true}, {STX + "012345 ", 12.345, false, true},
                        {STX + "01-345 ", 12.345, false, false}, {STX + "012345 ", 12.345, false, true},
                        {STX + "012345 ", 12.345, false, true}, {STX + "012345 ", 12.345, true, true}};
    QTest::newRow("stale: a refused length never keeps the weight stable")
        << comprimento
        << QList<Passo>{{STX + "001000E" + QString(12, QLatin1Char(' ')), 1.0, true, true}, {STX + "001000E", 1.0, false, false}};
    // While 30.250 is being confirmed the old 25.0 is still reported, so it must not pass as a
    // stable reading of the new load.
    QTest::newRow("stale: bracketed weight being confirmed is not stable")
        << colchetes
        << QList<Passo>{{"[U25.000]", 0.0, false, false}, {"[U25.000]", 0.0, false, false}, {"[U25.000]", 25.0, false, true},
                        {"[U25.000]", 25.0, false, true}, {"[30.250]", 25.0, false, false}, {"[30.250]", 25.0, false, false},
                        {"[30.250]", 30.25, true, true}};
    QTest::newRow("stale: an unreadable bracketed string breaks the confirmation")
        << colchetes
        << QList<Passo>{{"[5.000]", 0.0, false, false}, {"[5.000]", 0.0, false, false}, {"[5.00x]", 0.0, false, false},
                        {"[5.000]", 0.0, false, false}, {"[5.000]", 0.0, false, false}, {"[5.000]", 5.0, true, true}};

    Configuracao sequencia = Posicional(1, 0);
    sequencia.formaEnvio = 1;
    sequencia.posSequencia = 2;
    // The first string with number 0042 gives 0 and the same string again gives 1.234, so a change
    // of number always shows a zero between two weighings. Both count as stable without an E. The
    // weight comes from the digits after the number, although posPeso is still 2.
    QTest::newRow("sequence mode: a new weighing reports a stable zero, then its weight")
        << sequencia
        << QList<Passo>{{STX + "0042 001234\r", 0.0, true, true}, {STX + "0042 001234\r", 1.234, true, true},
                        {STX + "0043 002000\r", 0.0, true, true}, {STX + "0043 002000\r", 2.0, true, true}};
    // 00X2 is not taken as a new number, so the string gives its 1.5 at once and no zero comes
    // first.
    QTest::newRow("sequence mode: an unreadable number keeps the weighing")
        << sequencia << QList<Passo>{{STX + "0042 001234", 0.0, true, true}, {STX + "00X2 001500", 1.5, true, true}};
}

// Each row gets a fresh reader, configured once and then fed every step.
void TesteBalanca::processarString()
{
    QFETCH(Configuracao, configuracao);
    QFETCH(QList<Passo>, passos);
    TBalanca balanca;
    configuracao.aplicar(balanca);
    for (qsizetype i = 0; i < passos.size(); ++i) {
        const Passo& p = passos.at(i);
        balanca.processarString(p.texto);
        const QByteArray onde = QStringLiteral("string %1 %2").arg(i + 1).arg(p.texto.toHtmlEscaped()).toUtf8();
        // qFuzzyCompare is relative and fails to match tiny differences around 0, so 1.0 is added
        // to both sides for the rows that expect a weight of 0.
        QVERIFY2(qFuzzyCompare(1.0 + balanca.Peso(), 1.0 + p.peso), (onde + " peso " + QByteArray::number(balanca.Peso())).constData());
        if (p.estavel)
            QVERIFY2(balanca.PesoEstavel() == *p.estavel, (onde + " estabilidade").constData());
        QVERIFY2(balanca.StringProcessada == p.processada, (onde + " processada").constData());
    }
}

void TesteBalanca::geraStringLeitura()
{
    TBalanca b;
    // 2 is the code of the STX character.
    b.CaracterInicioString = 2;
    // 25 characters, the length of a reading while TamanhoBuffer keeps its initial value.
    const QString leitura = QStringLiteral("0123456789ABCDEFGHIJKLMNO");
    // "ab" is dropped and the STX opens a reading, which is why the next piece completes one
    // without a start character of its own.
    QCOMPARE(b.geraStringLeitura(QStringLiteral("ab") + STX), QString());
    QCOMPARE(b.geraStringLeitura(leitura), leitura);
    // the accumulator was emptied: the next reading starts afresh
    QCOMPARE(b.geraStringLeitura(STX + leitura.left(10)), QString());
    // Ten characters are held and fifteen more complete the reading; "xyz" is beyond the length
    // and is not returned.
    QCOMPARE(b.geraStringLeitura(leitura.mid(10) + QStringLiteral("xyz")), leitura.left(10) + leitura.mid(10));

    TBalanca curto;
    curto.CaracterInicioString = 2;
    curto.TamanhoBuffer = 5;
    // "12345" is returned and the second STX with "678" stays held, so "90" is enough to complete
    // the next five.
    QCOMPARE(curto.geraStringLeitura(QStringLiteral("zz") + STX + QStringLiteral("12345") + STX + QStringLiteral("678")), QStringLiteral("12345"));
    QCOMPARE(curto.geraStringLeitura(QStringLiteral("90")), QStringLiteral("67890"));
}

void TesteBalanca::geraStringLeituraNaoAcumulaSemInicio()
{
    TBalanca b;
    b.CaracterInicioString = 2;
    // One piece is 29 characters, longer than a reading, so text kept without a start character
    // would come back as one.
    for (int i = 0; i < 10000; ++i)
        QCOMPARE(b.geraStringLeitura(QStringLiteral("lixo sem caractere de inicio ")), QString());
    QCOMPARE(b.geraStringLeitura(STX + QString(25, QLatin1Char('7'))), QString(25, QLatin1Char('7')));
}

// A plain parse of the positional field, written independently of the reader: the field after
// its first comma and first point, digits with at most one more point, blanks only at the ends.
static std::optional<double> CampoEsperado(const QString& s, int posicao, int tamanho, int casas)
{
    // Line breaks go before the field is cut, because they do not count for the weight position.
    QString t = s;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    // mid() gives a shorter field when the string ends early and an empty one when it starts
    // beyond the end; the pattern below then refuses the empty one.
    QString campo = t.mid(posicao - 1, tamanho);
    if (const auto i = campo.indexOf(QLatin1Char(',')); i >= 0)
        campo.remove(i, 1);
    if (const auto i = campo.indexOf(QLatin1Char('.')); i >= 0)
        campo.remove(i, 1);
    // At least one digit is required, so blanks or a lone point are no weight, and signs, letters
    // and inner blanks are refused. Being static, it is compiled once for all the calls.
    static const QRegularExpression numero(QStringLiteral("^ *(\\d+\\.?\\d*|\\.\\d+) *$"));
    if (!numero.match(campo).hasMatch())
        return std::nullopt;
    return campo.trimmed().toDouble() / std::pow(10.0, casas);
}

// The strings go to three readers in turn, each keeping its state throughout. All must stay
// finite; only the positional one is compared with CampoEsperado.
void TesteBalanca::milhaoDeStringsAleatorias()
{
    constexpr int kStrings = 1000000;
    const QString alfabeto = QStringLiteral("0123456789012345678901234567890123456789 .,-+EeIU[]\r\n\x02\x03\xff");
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    QRandomGenerator gerador(20240601);
    Configuracao posicional = Posicional(0, 2);
    Configuracao colchetes = Posicional(1, 0);
    colchetes.protocolo = 2;
    Configuracao sequencia = Posicional(1, 0);
    sequencia.formaEnvio = 1;
    sequencia.posSequencia = 2;
    TBalanca leitores[3];
    posicional.aplicar(leitores[0]);
    colchetes.aplicar(leitores[1]);
    sequencia.aplicar(leitores[2]);

    int aceitos = 0;
    for (int i = 0; i < kStrings; ++i) {
        // Lengths run from 0 to 13, so some strings end before or inside the field at 2 to 7.
        const int tamanho = int(gerador.bounded(0, 14));
        QString s(tamanho, Qt::Uninitialized);
        // About one string in ten draws from all codes 0 to 255 instead of the alphabet.
        const bool binario = gerador.bounded(10) == 0;
        for (int k = 0; k < tamanho; ++k)
            s[k] = binario ? QChar(char16_t(gerador.bounded(256))) : alfabeto.at(gerador.bounded(int(alfabeto.size())));
        TBalanca& leitor = leitores[i % 3];
        // Taken before the string is processed, since a refused string must leave exactly this
        // weight.
        const double anterior = leitor.Peso();
        leitor.processarString(s);
        if (!std::isfinite(leitor.Peso()))
            QFAIL(qPrintable(QStringLiteral("peso não finito para %1").arg(s.toHtmlEscaped())));
        if (&leitor != &leitores[0])
            continue;
        const std::optional<double> esperado = CampoEsperado(s, posicional.posPeso, posicional.tamanho, posicional.casas);
        const double peso = esperado.value_or(anterior);
        // Compared exactly, so the division in CampoEsperado matters: multiplying by 0.001 instead
        // could differ in the last bit.
        if (leitor.Peso() != peso)
            QFAIL(qPrintable(QStringLiteral("%1: peso %2, esperado %3 (anterior %4)").arg(s.toHtmlEscaped()).arg(leitor.Peso()).arg(peso).arg(anterior)));
        if (!esperado && leitor.PesoEstavel())
            QFAIL(qPrintable(QStringLiteral("%1: string ilegível deu peso estável").arg(s.toHtmlEscaped())));
        // Counts the readable strings; the minimum below, 33333, keeps the test from passing on
        // refusals alone.
        aceitos += esperado.has_value();
    }
    // the alphabet is mostly digits, so a fair share of the strings carry a readable weight
    QVERIFY(aceitos > kStrings / 3 / 10);
}

QTEST_GUILESS_MAIN(TesteBalanca)
#include "tst_balanca.moc"
