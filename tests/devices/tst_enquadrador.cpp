// The packet framer: start and stop strings kept or cut, delivery without a stop string, text
// split across pieces, garbage and the 1024-character limit.
#include "EnquadradorPacotes.h"

#include <QSignalSpy>
#include <QTest>

// Each row configures a fresh framer with a start string, a stop string and whether to keep them,
// feeds it the pieces in order and collects what pacoteRecebido delivers. The collected list must
// equal the expected one in content, number and order, so a packet too many fails as surely as a
// missing one.
class TesteEnquadrador : public QObject {
    Q_OBJECT
private slots:
    void pacotes_data();
    void pacotes();
};

void TesteEnquadrador::pacotes_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<QStringList>("pedacos");
    QTest::addColumn<QStringList>("esperados");

    const QString stx = QStringLiteral("\x02");
    const QString etx = QStringLiteral("\x03");
    QTest::newRow("reader: delimiters cut") << stx << etx << false << QStringList{stx + "R1234" + etx} << QStringList{"R1234"};
    QTest::newRow("scale: delimiters kept") << stx << "\r" << true << QStringList{stx + "001234E\r"} << QStringList{stx + "001234E\r"};
    // The first ETX comes before any start string, so it ends nothing.
    QTest::newRow("text before the start string is dropped")
        << stx << etx << false << QStringList{"lixo" + etx + "mais" + stx + "A" + etx} << QStringList{"A"};
    // The last STX and "6" have no stop string yet, so they deliver nothing.
    QTest::newRow("a packet split across pieces")
        << stx << etx << false << QStringList{"xx" + stx + "12", "34", "5" + etx + stx + "6"} << QStringList{"12345"};
    QTest::newRow("several packets in one piece")
        << stx << etx << true << QStringList{stx + "1" + etx + stx + "2" + etx + stx + "3"} << QStringList{stx + "1" + etx, stx + "2" + etx};
    // The first piece ends in half a start string and the last brings half a stop string, so a
    // partial delimiter must survive between pieces.
    QTest::newRow("multi-character delimiters split across pieces")
        << "<<" << ">>" << false << QStringList{"ruido<", "<ETQ1>", ">"} << QStringList{"ETQ1"};
    QTest::newRow("without a start string a packet starts after the previous one")
        << "" << "\r\n" << false << QStringList{"A\r\nB", "C\r\n"} << QStringList{"A", "BC"};
    QTest::newRow("without a stop string every piece is a packet, the start string plays no part")
        << stx << "" << false << QStringList{"abc", stx + "def"} << QStringList{"abc", stx + "def"};
    QTest::newRow("a start string inside a packet is part of it")
        << stx << etx << true << QStringList{stx + "a" + stx + "b" + etx} << QStringList{stx + "a" + stx + "b" + etx};
    QTest::newRow("binary bytes pass as Latin-1 characters")
        << stx << etx << false << QStringList{stx + QString(QChar(0xff)) + QChar(0) + etx} << QStringList{QString(QChar(0xff)) + QChar(0)};

    const QString longo(1100, QLatin1Char('9'));
    // The packet is given up, so the "fim" and ETX that follow belong to none and are dropped;
    // framing resumes at the next STX.
    QTest::newRow("1024 characters without a stop are thrown away")
        << stx << etx << false << QStringList{stx + longo, "fim" + etx + stx + "OK" + etx} << QStringList{"OK"};
    // STX, 1021 digits and ETX make 1023: the delimiters count towards the limit.
    QTest::newRow("a 1023-character packet still passes")
        << stx << etx << true << QStringList{stx + QString(1021, QLatin1Char('5')) + etx}
        << QStringList{stx + QString(1021, QLatin1Char('5')) + etx};
    // One digit more makes 1024, refused even though its stop string arrives in the same piece.
    // The next packet is unaffected.
    QTest::newRow("a 1024-character packet does not")
        << stx << etx << true << QStringList{stx + QString(1022, QLatin1Char('5')) + etx, stx + "B" + etx}
        << QStringList{stx + "B" + etx};
    // With no start string to wait for, the 5000 characters would otherwise become the beginning
    // of the "ok" packet.
    QTest::newRow("an overlong piece without a start string does not pile up")
        << "" << etx << false << QStringList{QString(5000, QLatin1Char('x')), "ok" + etx} << QStringList{"ok"};
}

void TesteEnquadrador::pacotes()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(bool, incluir);
    QFETCH(QStringList, pedacos);
    QFETCH(QStringList, esperados);

    EnquadradorPacotes enquadrador;
    enquadrador.setStringInicio(inicio);
    enquadrador.setStringFim(fim);
    enquadrador.setIncluirStrings(incluir);
    QStringList recebidos;
    // The framer lives in this thread, so the signal calls the lambda directly and the list is
    // complete when the loop ends.
    connect(&enquadrador, &EnquadradorPacotes::pacoteRecebido, this, [&](const QString& p) { recebidos << p; });
    for (const QString& pedaco : pedacos)
        enquadrador.receber(pedaco);
    QCOMPARE(recebidos, esperados);
}

QTEST_GUILESS_MAIN(TesteEnquadrador)
#include "tst_enquadrador.moc"
