// The carcass label checks that need no database: decoding, padding, side letters, piece types,
// flag columns, reader product codes and the refusal of texts that are not traceability labels.
#include "EtiquetaCarcaca.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace EtiquetaCarcaca;

namespace {
// The outcome a row expects from VerificaFormato: Aceita stands for an empty optional, and the
// other three for the one notice that must come back.
enum class Resultado { Aceita, NaoRastreabilidade, Banda, Tipo };
}
// Makes the enum known to Qt's meta-type system, through which a test table stores its columns and
// QFETCH reads them back. The macro specializes a Qt template, so it has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Resultado)

class TestEtiquetaCarcaca : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot ending in _data first and then runs formato once for each row. The
    // rows that break a single rule keep the others intact, so the notice shows which rule refused
    // the text.
    void formato_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Resultado>("resultado");
        // Sixteen characters: R, the 13-digit record 0000001234567, side 1 and type 2.
        QTest::newRow("side 1, type 2") << "R000000123456712" << Resultado::Aceita;
        QTest::newRow("side B, blanks, small letters") << "  r0000001234567b2 " << Resultado::Aceita;
        // Acceptance therefore does not prove that there is a label: a text of blanks passes too,
        // and a caller that needs a label has to test for emptiness itself.
        QTest::newRow("empty: nothing to check") << "   " << Resultado::Aceita;
        QTest::newRow("another letter") << "X000000123456712" << Resultado::NaoRastreabilidade;
        QTest::newRow("a product code") << "P000012345" << Resultado::NaoRastreabilidade;
        // 15 characters here and 17 in the next row, one on each side of the exact length of 16.
        QTest::newRow("too short") << "R00000012345612" << Resultado::NaoRastreabilidade;
        QTest::newRow("too long") << "R0000001234567122" << Resultado::NaoRastreabilidade;
        QTest::newRow("letter in the record") << "R00000012X456712" << Resultado::NaoRastreabilidade;
        // The blank takes the place of a digit, so the length is still 16 and only the content of
        // the record can cause the refusal.
        QTest::newRow("blank in the record") << "R00000012 456712" << Resultado::NaoRastreabilidade;
        // U+0663 is a digit by Unicode, and QChar::isDigit says yes to it. The record must hold 0
        // to 9 only, so a check built on isDigit would wrongly let this row through.
        QTest::newRow("non-ASCII digit in the record") << QString("R00000012") + QChar(0x0663) + "456712" << Resultado::NaoRastreabilidade;
        QTest::newRow("side 3") << "R000000123456732" << Resultado::Banda;
        QTest::newRow("side C") << "R0000001234567C2" << Resultado::Banda;
        // Types 1 and 3 are refused here although Decodifica reads them: this check takes type 2
        // alone, while decoding is wider.
        QTest::newRow("type 1") << "R000000123456711" << Resultado::Tipo;
        QTest::newRow("type 3") << "R0000001234567A3" << Resultado::Tipo;
        QTest::newRow("type letter") << "R0000001234567AX" << Resultado::Tipo;
    }
    void formato()
    {
        QFETCH(QString, texto);
        QFETCH(Resultado, resultado);
        const std::optional<Aviso> recusa = VerificaFormato(texto);
        switch (resultado) {
        case Resultado::Aceita: QVERIFY(!recusa); break;
        // The notice quotes the label as Normaliza leaves it, so the expected one is built from
        // the normalized text and not from the raw column.
        case Resultado::NaoRastreabilidade: QCOMPARE(*recusa, AvisoNaoRastreabilidade(Normaliza(texto))); break;
        case Resultado::Banda: QCOMPARE(*recusa, AvisoBanda()); break;
        case Resultado::Tipo: QCOMPARE(*recusa, AvisoTipo()); break;
        }
    }

    // Pins the operator messages character by character, including the carriage returns, the
    // double blanks and the blank inside "(0 )". Any change of wording or spacing in the library
    // shows up here.
    void mensagens()
    {
        QCOMPARE(AvisoNaoRastreabilidade("X1").texto,
                 QString("Operação não permitida! A Etiqueta Lida \"X1\" não é uma etiqueta de Rastreabilidade válida!"));
        QCOMPARE(AvisoNaoRastreabilidade("X1").tamanhoPainel, 18);
        QCOMPARE(AvisoBanda().tamanhoPainel, 12);
        QCOMPARE(AvisoBanda().tamanhoTexto, 18);
        // The weights go in as numbers: 130.5 keeps its decimal point and 128 is written without
        // decimals.
        QCOMPARE(AvisoFrioMaiorQueQuente(130.5, 128).texto,
                 QString("\rAtenção! Carcaça não pode ser quarteada pois esta com Peso Frio(130.5) maior que o Peso Quente(128)!"));
        QCOMPARE(AvisoLinhaAbate("LINHA B").texto,
                 QString("\rOperação não permitida! \rA carcaça lida pertence a linha  \"LINHA B\",  que não é permitida para esse produto."));
        QCOMPARE(TextoDiasAbate(5, 0), QString("Essa carcaça foi abatida a (5) dias! Não é permitido quartear carcaças com mais de (0 ) dias de abate!"));
    }

    void decodifica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("legivel");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<int>("banda");
        QTest::addColumn<int>("tipo");
        QTest::newRow("side 1") << "R000000123456712" << true << qint64(1234567) << 1 << 2;
        // The largest 13-digit record, 9999999999999, does not fit in 32 bits, which is why the
        // record travels as qint64. Side letter B becomes 2, as A becomes 1 in the next row.
        QTest::newRow("side B, type 3") << "R9999999999999B3" << true << qint64(9999999999999) << 2 << 3;
        QTest::newRow("side A, type 1") << "R0000000000001A1" << true << qint64(1) << 1 << 1;
        // In the unreadable rows the three zeros only fill the columns; decodifica does not fetch
        // them.
        QTest::newRow("side unreadable") << "R0000000000001C1" << false << qint64(0) << 0 << 0;
        QTest::newRow("type unreadable") << "R0000000000001AB" << false << qint64(0) << 0 << 0;
        // The minus sign sits in the last place of the record and the length stays 16, so this row
        // tests the digits and not the size.
        QTest::newRow("record unreadable") << "R000000000000-12" << false << qint64(0) << 0 << 0;
        QTest::newRow("short") << "R00000000000112" << false << qint64(0) << 0 << 0;
        QTest::newRow("no R") << "A000000123456712" << false << qint64(0) << 0 << 0;
    }
    void decodifica()
    {
        QFETCH(QString, texto);
        QFETCH(bool, legivel);
        const auto etiqueta = Decodifica(texto);
        QCOMPARE(bool(etiqueta), legivel);
        if (legivel) {
            QFETCH(qint64, registro);
            QFETCH(int, banda);
            QFETCH(int, tipo);
            // The extra parentheses keep the commas inside the braces from being taken as
            // separators of macro arguments. The values stand in the order record, side, type.
            QCOMPARE(*etiqueta, (Etiqueta{registro, banda, tipo}));
        }
    }

    void completaManual_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("etiqueta");
        // Counts the characters added to reach 16, and that includes the R when it was not typed.
        QTest::addColumn<int>("zeros");
        // Nine characters typed, so 16 - 9 = 7 are added: the R and six zeros.
        QTest::newRow("digits only") << "1234567B2" << "R0000001234567B2" << 7;
        QTest::newRow("starts with R") << "R12345672" << "R000000012345672" << 7;
        // A leading A is kept in the same way as an R, and the zeros go in behind it: one letter,
        // seven zeros and eight digits make 16.
        QTest::newRow("starts with A") << "A12345672" << "A000000012345672" << 7;
        QTest::newRow("one digit") << "2" << "R000000000000002" << 15;
        QTest::newRow("only R") << "R" << "R000000000000000" << 15;
        // The typed text holds 14 characters, so 16 - 14 = 2: the R and one zero.
        QTest::newRow("15 characters") << "000001234567B2" << "R0000001234567B2" << 2;
        QTest::newRow("already 16") << "R0000001234567B2" << "R0000001234567B2" << 0;
    }
    void completaManual()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, etiqueta);
        QFETCH(int, zeros);
        const Preenchida p = CompletaManual(digitado);
        QCOMPARE(p.etiqueta, etiqueta);
        QCOMPARE(p.qtd_dig, zeros);
    }

    // Pattern N turns the side into a digit and pattern A turns it into a letter. Only the next to
    // last character may change; the record and the type stay as they were.
    void normalizaBanda_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("B numeric") << "R0000001234567B2" << "N" << "R000000123456722";
        QTest::newRow("A numeric") << "R0000001234567A2" << "N" << "R000000123456712";
        QTest::newRow("1 numeric stays") << "R000000123456712" << "N" << "R000000123456712";
        QTest::newRow("1 letters") << "R000000123456712" << "A" << "R0000001234567A2";
        QTest::newRow("2 letters") << "R000000123456722" << "A" << "R0000001234567B2";
        QTest::newRow("B letters stays") << "R0000001234567B2" << "A" << "R0000001234567B2";
        QTest::newRow("unknown pattern") << "R0000001234567B2" << "X" << "R0000001234567B2";
        // With 14 characters the text is not a full label and comes back untouched, although a B
        // stands next to last.
        QTest::newRow("short label") << "R00001234567B2" << "N" << "R00001234567B2";
    }
    void normalizaBanda()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, padrao);
        QFETCH(QString, resultado);
        QCOMPARE(NormalizaBanda(etiqueta, padrao), resultado);
    }

    void tiposECampos()
    {
        QCOMPARE(TiposPecaPermitidos(1), QString("1, 4, 6"));
        QCOMPARE(TiposPecaPermitidos(2), QString("2, 4, 6"));
        // Type 3 does not allow 4, unlike types 1 and 2. A type outside 1 to 3 gives an empty
        // list.
        QCOMPARE(TiposPecaPermitidos(3), QString("3, 6"));
        QCOMPARE(TiposPecaPermitidos(0), QString());
        QCOMPARE(TiposPecaPermitidos(4), QString());
        QCOMPARE(CampoRegistroAbate(1, "2"), QString("A2"));
        QCOMPARE(CampoRegistroAbate(2, "3"), QString("B3"));
        QCOMPARE(CampoRegistroAbate(2, "1"), QString("B1"));
        QCOMPARE(CampoRegistroAbate(1, "4"), QString());
        QCOMPARE(CampoRegistroAbate(3, "1"), QString());
        // The result names a column, and SQL cannot take a column name as a bound parameter. The
        // whole piece type must therefore match a known one; a text that merely begins with 1
        // gives nothing.
        QCOMPARE(CampoRegistroAbate(1, "1 OR 1=1"), QString());
        QCOMPARE(CampoRegistroAbate(1, ""), QString());
    }

    void codigosDoLeitor_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("produto");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("product") << "P000012345" << true << qint64(12345);
        QTest::newRow("product, 12 characters") << "P00000123456" << true << qint64(123456);
        QTest::newRow("PA is not a product") << "PA" << false << qint64(0);
        QTest::newRow("a carcass label") << "R0000001234567B2" << false << qint64(0);
        // The text has the form of a product code but its number cannot be read. The -1 in the row
        // stands for that missing number.
        QTest::newRow("product code unreadable") << "P0X0012345" << true << qint64(-1);
    }
    void codigosDoLeitor()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, produto);
        QFETCH(qint64, valor);
        QCOMPARE(EhCodigoProduto(codigo), produto);
        const auto lido = CodigoProduto(codigo);
        // When the text is not a product code no number may come back either, so -1 is expected
        // and the row's own value is ignored.
        QCOMPARE(lido.value_or(-1), produto ? valor : -1);
    }

    void validaNaConfirmacao()
    {
        QVERIFY(ValidaNaConfirmacao("R0000001234567B2", 0));
        QVERIFY(!ValidaNaConfirmacao("R0000001234567B", 0));
        QVERIFY(!ValidaNaConfirmacao("X0000001234567B9", 0));
        // The same text was refused with 0 just above, so the second argument alone makes the
        // difference.
        QVERIFY(ValidaNaConfirmacao("X0000001234567B9", 16));
        // Compared with the refused X label only the last digit changes, from 9 to 3: the leading
        // X is not what this check refuses.
        QVERIFY(ValidaNaConfirmacao("X0000001234567B3", 0));
    }

    // Random and mutated labels through the checks: nothing crashes (the sanitizers watch), no
    // label outside the format is accepted or decoded, no flag column outside the fixed list.
    void fuzz()
    {
        // Two patterns, because the format check accepts type 2 only while decoding takes any
        // digit as the type.
        static const QRegularExpression aceitavel(QStringLiteral("^R[0-9]{13}[12AB]2$"));
        static const QRegularExpression legivel(QStringLiteral("^R[0-9]{13}[12AB][0-9]$"));
        static const QStringList campos = {"A1", "A2", "A3", "B1", "B2", "B3"};
        // Mostly characters that occur in labels, so that many mutations stay close to a valid
        // one, plus quotes, blanks and SQL signs. U+0663 and U+FF11 are digits by Unicode but not
        // ASCII.
        const QString alfabeto = QStringLiteral("0123456789RABPXrab12 '\";-%_\t") + QChar(0x0663) + QChar(0x00C7) + QChar(0xFF11);
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator rng(20261215);
        const auto caractere = [&] { return alfabeto.at(rng.bounded(int(alfabeto.size()))); };
        for (int i = 0; i < 100000; ++i) {
            QString texto = QStringLiteral("R0000001234567B2");
            // One text in four is built from nothing, with 0 to 23 characters; the others are a
            // good label with one to three edits.
            if (i % 4 == 0) {
                texto = QString();
                for (int n = int(rng.bounded(24)); n > 0; --n)
                    texto += caractere();
            } else {
                for (int n = 1 + int(rng.bounded(3)); n > 0; --n) {
                    // The position may equal the length, which lets an insertion append at the
                    // end. Replacing and removing need an existing character and skip that
                    // position.
                    const int pos = int(rng.bounded(int(texto.size()) + 1));
                    switch (rng.bounded(3)) {
                    case 0: if (pos < texto.size()) texto[pos] = caractere(); break;
                    case 1: texto.insert(pos, caractere()); break;
                    default: if (pos < texto.size()) texto.remove(pos, 1); break;
                    }
                }
            }
            const QString normal = Normaliza(texto);
            // Checks one direction only: what is accepted must match the pattern. Empty texts are
            // left out because VerificaFormato accepts them.
            if (!VerificaFormato(texto) && !normal.isEmpty() && !aceitavel.match(normal).hasMatch())
                QFAIL(qPrintable("accepted: " + texto));
            const auto etiqueta = Decodifica(normal);
            // Checks both directions: a label must decode exactly when the pattern matches, so a
            // refused good label fails as well.
            if (bool(etiqueta) != legivel.match(normal).hasMatch())
                QFAIL(qPrintable("decoded wrongly: " + texto));
            if (etiqueta) {
                const QString campo = CampoRegistroAbate(etiqueta->banda, normal.right(1));
                if (!campo.isEmpty() && !campos.contains(campo))
                    QFAIL(qPrintable("column: " + campo));
            }
            // Sides 0 to 3 take in one invalid value at each end, and the whole random text serves
            // as the piece type.
            const QString campo = CampoRegistroAbate(int(rng.bounded(4)), texto);
            if (!campo.isEmpty() && !campos.contains(campo))
                QFAIL(qPrintable("column: " + campo));
            const Preenchida p = CompletaManual(texto);
            // Only texts that are not empty and are shorter than a label once normalized must come
            // out at exactly kTamanho characters.
            if (!normal.isEmpty() && normal.size() < kTamanho && p.etiqueta.size() != kTamanho)
                QFAIL(qPrintable("padded wrongly: " + texto));
            // The results of these last three calls are not compared; they run so that a crash or
            // a sanitizer report would surface. A text that did not decode passes -1 as its type.
            TiposPecaPermitidos(etiqueta ? etiqueta->tipo_peca : -1);
            CodigoProduto(texto);
            ValidaNaConfirmacao(normal, int(rng.bounded(20)));
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEtiquetaCarcaca)
#include "tst_etiquetacarcaca.moc"
