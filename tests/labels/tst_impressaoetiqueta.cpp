// Label printing: old-style field layouts (select list, number and date masks on the database,
// print file, sending), the printed marks of the slaughter records, and the demo plant's layouts
// printed to a network printer on 127.0.0.1.
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "GeradorTeste.h"
#include "ImpressaoEtiqueta.h"
#include "ImpressoraTeste.h"
#include "TestSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// QTest looks up a column's type through Qt's meta-type system, so the struct is declared to it
// before the data functions use it as a column.
Q_DECLARE_METATYPE(CampoLayoutExp)

class TestImpressaoEtiqueta : public QObject {
    Q_OBJECT
    TestDatabase db;
    // Created in initTestCase, because attaching needs the host of db. It is declared after db, so
    // it is destroyed before it even if cleanupTestCase does not run.
    std::unique_ptr<Connection> conn;
    // Shared by all the tests: init() empties it, and the generator tests compare what was shown
    // through MensagensMostradas.
    MessageRecorder mensagens;

    // The box number is fixed to C1. The text built by linhas() and the etiqueta_C1* file search
    // in layoutAntigo both depend on that value.
    static TEtiqueta pedido(const QString& porta, double layout, int pecas = 1)
    {
        return PedidoTeste(porta, layout, QStringLiteral("C1"), pecas);
    }
    // What layout 7201 writes for one row.
    static QString linhas(int n) { return QStringLiteral("^XA^FD  C1    1,250   ^FSDATA 07/03/2026 %1^XZ").arg(n, 2, 10, QLatin1Char('0')); }

    // Builds one layout field without touching the database. The record order is fixed at 3, which
    // is where the X3 of the expected aliases comes from. Leaving out the size gives an invalid
    // QVariant, as for a NULL column.
    static CampoLayoutExp campo(const QString& tipo, const QString& conteudo, bool fixo, bool trim, const QString& formato = {},
                                const QVariant& tamanho = {})
    {
        CampoLayoutExp c;
        c.ordemRegistro = 3;
        c.tipo = tipo;
        c.conteudo = conteudo;
        c.fixo = fixo;
        c.eliminaEspacoVazio = trim;
        c.formato = formato;
        c.tamanho = tamanho;
        return c;
    }

private slots:
    void initTestCase()
    {
        conn = std::make_unique<Connection>(kDataBase);
        conn->attach(db.host());
        ContaUsosLayout(db);
        // The casts matter, since the column's type decides whether a mask is applied as a number
        // or as a date. generate_series gives one row per piece: 2 pieces give N = 1 and 2, and 0
        // pieces give no row at all, which is the "nenhuma linha" case.
        const QString dados = QStringLiteral("SELECT :NUMERO_CAIXA::text AS CAIXA, :PESO::numeric AS PESO, :DATA_PRODUCAO::date AS PRODUCAO, "
                                             "n AS N FROM generate_series(1, :QUANTIDADE::int) n ORDER BY n");
        // 7201 is the normal old-style layout. 7202 has a NULL novo_layout and must still print as
        // old-style. 7203 differs by being inactive, and 7204 has a field naming a column its
        // query does not return.
        db.admin("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES "
                 "(7201, 'ANTIGO', 1, 0, ?), (7202, 'ANTIGO UNICODE', 1, NULL, ?), (7203, 'ANTIGO INATIVO', 0, 0, ?), "
                 "(7204, 'ANTIGO CAMPO ERRADO', 1, 0, ?)",
                 {dados, QStringLiteral("SELECT :NUMERO_CAIXA::text AS CAIXA, '4F004B00'::text AS NOME"), dados, dados});
        // Of the records of 7201, 72012 alone is marked fixo, so the sizes of its fields pad the
        // text while the other records are written at their natural length.
        db.admin("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES "
                 "(72011, 7201, 1, 0), (72012, 7201, 2, 1), (72013, 7201, 3, 0), (72014, 7201, 4, 0), (72021, 7202, 1, 0), "
                 "(72041, 7204, 1, 0)");
        // For box C1 and weight 1.25, record 72012 gives "^FD  " (5), "C1    " (6), "1,250   " (8)
        // and "^FS" (3). In 72013 the mask 00 leaves a blank for the sign, so N = 1 prints as "
        // 01" after the date. The leading blank of ' DATA ' does not reach the printer. linhas()
        // holds the joined result, so a change here must be made there too.
        db.admin("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, "
                 "conteudo, elimina_espaco_vazio) VALUES "
                 "(1, 72011, 1, 'C', NULL, NULL, '^XA', 1), "
                 "(2, 72012, 1, 'C', NULL, 5, '^FD', 0), "
                 "(3, 72012, 2, 'V', NULL, 6, 'CAIXA', 0), "
                 "(4, 72012, 3, 'V', 'FM990D000', 8, 'PESO', 0), "
                 "(5, 72012, 4, 'C', NULL, 3, '^FS', 0), "
                 "(6, 72013, 1, 'C', NULL, NULL, ' DATA ', 0), "
                 "(7, 72013, 2, 'V', 'DD/MM/YYYY', NULL, 'PRODUCAO', 1), "
                 "(8, 72013, 3, 'V', '00', NULL, 'N', 0), "
                 "(10, 72014, 1, 'C', NULL, NULL, '^XZ', 1), "
                 "(11, 72021, 1, 'C', NULL, NULL, '^XA^FD', 1), "
                 "(12, 72021, 2, 'V', NULL, NULL, 'CAIXA', 0), "
                 "(13, 72021, 3, 'U', NULL, NULL, 'NOME', 0), "
                 "(14, 72021, 4, 'C', NULL, NULL, '^FS^XZ', 1), "
                 "(15, 72041, 1, 'V', NULL, NULL, 'CAIXA', 0), "
                 "(16, 72041, 2, 'V', 'FM990D000', NULL, 'PESO_LIQ', 0)");
        // The four rows separate the search conditions for a label with badge AB12XY on
        // 2026-03-06: 9101 and 9102 share the first four characters, 9103 differs in the fourth,
        // and 9104 has the right badge on another day.
        db.admin("INSERT INTO zelta_pec.registro_abate (id_registro_abate, data_abate, cracha, codigo_empresa) VALUES "
                 "(9101, '2026-03-06', 'AB12', 1), (9102, '2026-03-06', 'AB12ZZ', 1), (9103, '2026-03-06', 'AB13', 1), "
                 "(9104, '2026-03-05', 'AB12', 1)");
    }
    void cleanupTestCase()
    {
        // The generators are ended while the connection still exists; the connection goes after
        // them.
        EncerraGeradoresEtiqueta();
        conn.reset();
    }
    // QTest calls this before each data row as well as before each test, so messages of one row
    // are not counted in the next.
    void init() { mensagens.clear(); }

    // Each row gives a field and the SQL text expected for it. The rows cross the field type (C,
    // V, U) with fixed or free record and with trimming on or off, using the column types listed
    // in confereCampo.
    void montaCampo_data()
    {
        QTest::addColumn<CampoLayoutExp>("campo");
        QTest::addColumn<QString>("expressao");  // empty: none; "!" and the error raised
        QTest::addColumn<QString>("alias");
        // The doubled quotes are SQL escapes: the database receives NLS_NUMERIC_CHARACTERS=',.', a
        // comma for decimals and a point for thousands.
        const QString nls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
        QTest::newRow("constante fixa") << campo("C", "A'B", true, false, {}, 5) << "RPAD('A''B', 5)" << "X3";
        // Trimming wins over padding: the size 5 is given, yet no RPAD appears.
        QTest::newRow("constante fixa sem espaços") << campo("C", "A'B", true, true, {}, 5) << "TRIM('A''B')" << "X3";
        QTest::newRow("constante livre") << campo("C", "A'B", false, false) << "'A''B'" << "X3";
        QTest::newRow("constante livre sem espaços") << campo("C", "A'B", false, true) << "TRIM('A''B')" << "X3";
        // The number is trimmed before it is padded, so the blank a mask keeps for the sign does
        // not use up part of the 8 characters. The name PESO is matched to the column peso without
        // regard to case, and the column's own spelling is what gets quoted.
        QTest::newRow("número fixo") << campo("V", "PESO", true, false, "FM990D000", 8)
                                     << "RPAD(TRIM(TO_CHAR(\"peso\", 'FM990D000', " + nls + ")), 8)" << "X3";
        QTest::newRow("número fixo sem espaços") << campo("V", "peso", true, true, "990D00", 8)
                                                 << "TRIM(TO_CHAR(\"peso\", '990D00', " + nls + "))" << "X3";
        // With neither padding nor trimming the mask's blanks stay in the text, so 1 under 00
        // comes out as " 01".
        QTest::newRow("inteiro livre") << campo("V", "n", false, false, "00") << "TO_CHAR(\"n\", '00', " + nls + ")" << "X3";
        QTest::newRow("número livre sem espaços") << campo("V", "PESO", false, true, "990D00")
                                                  << "TRIM(TO_CHAR(\"peso\", '990D00', " + nls + "))" << "X3";
        // A date mask gets no NLS argument and no inner TRIM, unlike the number case.
        QTest::newRow("data fixa") << campo("V", "PRODUCAO", true, false, "DD/MM/YYYY", 10) << "RPAD(TO_CHAR(\"producao\", 'DD/MM/YYYY'), 10)"
                                   << "X3";
        QTest::newRow("data fixa sem espaços") << campo("V", "PRODUCAO", true, true, "DD/MM/YYYY", 10)
                                               << "TRIM(TO_CHAR(\"producao\", 'DD/MM/YYYY'))" << "X3";
        QTest::newRow("data livre") << campo("V", "PRODUCAO", false, false, "YYMMDD") << "TO_CHAR(\"producao\", 'YYMMDD')" << "X3";
        QTest::newRow("texto fixo") << campo("V", "Caixa", true, false, {}, 6) << "RPAD(\"caixa\", 6)" << "X3";
        // A field without a size still gets its RPAD, with the literal NULL as the length.
        QTest::newRow("texto fixo sem tamanho") << campo("V", "CAIXA", true, false) << "RPAD(\"caixa\", NULL)" << "X3";
        QTest::newRow("texto livre sem espaços") << campo("V", "CAIXA", false, true) << "TRIM(\"caixa\")" << "X3";
        // A U field is selected as it stands, and the UNICODE suffix on its alias is what sets it
        // apart from a V field.
        QTest::newRow("unicode") << campo("U", "CAIXA", false, false) << "\"caixa\"" << "X3UNICODE";
        // The double quote inside the column name is doubled, so the name stays one SQL
        // identifier.
        QTest::newRow("nome com aspas") << campo("V", "Di\"a", false, false) << "\"Di\"\"a\"" << "X3";
        QTest::newRow("coluna que não existe") << campo("V", "PESO_LIQ", false, false)
                                               << "!O campo PESO_LIQ do layout não existe na consulta de dados do layout." << "";
        // A known column whose type has no rule yields no expression and no error, unlike the
        // missing column above, which raises one.
        QTest::newRow("coluna de outro tipo") << campo("V", "BLOB", false, false) << "" << "";
    }
    // Default-constructed rules are the ones of the ordinary layouts; montaCampoGarrao runs the
    // same check with the other set.
    void montaCampo() { confereCampo({}); }

    // The shank-label rules: every field padded to its width, whatever its record and trim mark say;
    // a "U" field is a constant.
    void montaCampoGarrao_data()
    {
        QTest::addColumn<CampoLayoutExp>("campo");
        QTest::addColumn<QString>("expressao");
        QTest::addColumn<QString>("alias");
        const QString nls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
        // The trim mark is set and the record is free, yet the constant is padded to 5. Under the
        // default rules the same marks give TRIM('A''B').
        QTest::newRow("constante livre sem espaços") << campo("C", "A'B", false, true, {}, 5) << "RPAD('A''B', 5)" << "X3";
        QTest::newRow("número livre") << campo("V", "PESO", false, false, "FM990D000", 8)
                                      << "RPAD(TRIM(TO_CHAR(\"peso\", 'FM990D000', " + nls + ")), 8)" << "X3";
        QTest::newRow("data livre sem espaços") << campo("V", "PRODUCAO", false, true, "DD/MM/YYYY", 10)
                                                << "RPAD(TO_CHAR(\"producao\", 'DD/MM/YYYY'), 10)" << "X3";
        QTest::newRow("texto livre") << campo("V", "CAIXA", false, false, {}, 6) << "RPAD(\"caixa\", 6)" << "X3";
        // CAIXA is also the name of a column, but here it becomes the quoted text 'CAIXA', and the
        // alias has no UNICODE suffix.
        QTest::newRow("unicode é constante") << campo("U", "CAIXA", false, false, {}, 6) << "RPAD('CAIXA', 6)" << "X3";
    }
    void montaCampoGarrao() { confereCampo(kRegrasEtiquetaGarrao); }

private:
    // Kept outside the slots section so that QTest does not run it as a test. QFETCH still works
    // here, because it reads the current data row of whichever test called.
    void confereCampo(const RegrasCampoLayout& regras)
    {
        QFETCH(CampoLayoutExp, campo);
        QFETCH(QString, expressao);
        QFETCH(QString, alias);
        // Names and types are paired by position: peso is Float, producao DateTime, n Integer and
        // blob Variant. An insertion in one list needs the same insertion in the other.
        const QStringList colunas{"caixa", "peso", "producao", "n", "blob", "Di\"a"};
        const QVector<FieldType> tipos{FieldType::String, FieldType::Float,   FieldType::DateTime,
                                       FieldType::Integer, FieldType::Variant, FieldType::String};
        // Stays empty when no expression is made, which the comparison below turns into two empty
        // strings.
        std::optional<ExpressaoCampo> feita;
        try {
            feita = MontaCampoLayout(campo, colunas, tipos, regras);
        } catch (const AppError& e) {
            // Puts a raised error into the same shape as a result, so one pair of comparisons
            // covers expressions, absent expressions and errors.
            feita = ExpressaoCampo{QLatin1Char('!') + e.message(), QString()};
        }
        QCOMPARE(feita ? feita->expressao : QString(), expressao);
        QCOMPARE(feita ? feita->alias : QString(), alias);
    }

private slots:

    // The masks of the demo layouts and of the plant's number fields, run on the database.
    void mascaras_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("idioma");  // the session's date language; empty: the plant's
        const QDateTime momento(QDate(2026, 3, 7), QTime(14, 5, 9));  // a Saturday
        const QDateTime dezembro(QDate(2026, 12, 7), QTime(9, 0));   // a Monday
        QTest::newRow("peso de etiqueta") << QVariant(97.013) << "FM99990D000" << "97,013" << "";
        // G prints a point, D a comma, and the third decimal is rounded away: 1234567.891 gives
        // 1.234.567,89.
        QTest::newRow("milhar") << QVariant(1234567.891) << "FM9G999G990D00" << "1.234.567,89" << "";
        QTest::newRow("total de pallet") << QVariant(537.273) << "FM999G990D000" << "537,273" << "";
        // Without FM the number keeps its full width: one blank for the sign and one for each
        // unused 9, so 0.5 gets three blanks before 0,50.
        QTest::newRow("com sinal") << QVariant(0.5) << "990D00" << "   0,50" << "";
        QTest::newRow("negativo") << QVariant(-2.5) << "FM990D00" << "-2,50" << "";
        // The zeros fill the five digits, and the blank in front is the place of the sign.
        QTest::newRow("código com zeros") << QVariant(42) << "00000" << " 00042" << "";
        QTest::newRow("inteiro sem máscara decimal") << QVariant(qint64(7)) << "FM00" << "07" << "";
        // A point written in the mask is literal and does not follow the decimal comma, unlike D.
        QTest::newRow("ponto literal fica") << QVariant(12.5) << "990.00" << "  12.50" << "";
        QTest::newRow("data") << QVariant(momento) << "DD/MM/YYYY" << "07/03/2026" << "";
        QTest::newRow("data GS1") << QVariant(momento) << "YYMMDD" << "260307" << "";
        QTest::newRow("data e hora") << QVariant(momento) << "DD/MM/YYYY HH24:MI" << "07/03/2026 14:05" << "";
        // the Oracle masks of the plant's layouts, with what Oracle writes
        QTest::newRow("ano RR") << QVariant(momento) << "DD/MM/RR" << "07/03/26" << "";
        QTest::newRow("ano RRRR") << QVariant(momento) << "DDMMRRRR" << "07032026" << "";
        // FM holds until the end of the mask, so both 07 and 03 lose their zero.
        QTest::newRow("FM até o fim") << QVariant(momento) << "FMDD/MM/YYYY" << "7/3/2026" << "";
        // The second FM switches the first one off: the day prints as 7, but the month keeps its
        // zero as 03.
        QTest::newRow("FM de novo desliga") << QVariant(momento) << "FMDD/FMMM/YYYY" << "7/03/2026" << "";
        QTest::newRow("FM nos minutos") << QVariant(momento) << "FMHH24:MI" << "14:5" << "";
        QTest::newRow("mês abreviado") << QVariant(dezembro) << "DD-MON-YYYY" << "07-DEZ-2026" << "";
        QTest::newRow("mês abreviado em inglês") << QVariant(dezembro) << "DD-MON-YYYY" << "07-DEC-2026" << "AMERICAN";
        QTest::newRow("mês abreviado em espanhol") << QVariant(dezembro) << "DD-MON-RR" << "07-DIC-26" << "SPANISH";
        // The full month name is padded to nine characters, so the five letters of Março are
        // followed by four blanks.
        QTest::newRow("mês por extenso") << QVariant(momento) << "Month" << "Março    " << "";
        QTest::newRow("mês por extenso sem espaços") << QVariant(momento) << "FMDD \"de\" Month \"de\" YYYY" << "7 de Março de 2026" << "";
        // The case of the mask sets the case of the name: month, Month and MON give dezembro,
        // Março and DEZ.
        QTest::newRow("mês em minúsculas") << QVariant(dezembro) << "FMmonth" << "dezembro" << "";
        QTest::newRow("dia da semana") << QVariant(momento) << "DY DD/MM" << "SÁB 07/03" << "";
        QTest::newRow("dia da semana por extenso") << QVariant(dezembro) << "Day" << "Segunda-Feira" << "";
        QTest::newRow("dia da semana em inglês") << QVariant(dezembro) << "FMDay" << "Monday" << "ENGLISH";
        // The marker follows the hour and not the letters in the mask: 14:05:09 under AM prints
        // PM.
        QTest::newRow("12 horas") << QVariant(momento) << "HH12:MI:SS AM" << "02:05:09 PM" << "";
        // Mask codes inside double quotes are copied as text; the RR after them is still replaced
        // by 26.
        QTest::newRow("texto entre aspas") << QVariant(momento) << "\"RR MON\" RR" << "RR MON 26" << "";
    }
    void mascaras()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QFETCH(QString, idioma);
        // The last argument of set_config is false, so the language holds for the whole session
        // and not just for one transaction. That is why it has to be put back afterwards.
        const auto idiomaDaSessao = [](const QString& nome) {
            Query ajuste;
            ajuste.setSql(QStringLiteral("SELECT set_config('zelta.nls_date_language', :IDIOMA, false)"));
            ajuste.paramByName(QStringLiteral("IDIOMA")).setAsString(nome);
            ajuste.open();
        };
        if (!idioma.isEmpty())
            idiomaDaSessao(idioma);
        // A failing QCOMPARE returns from the function at once. The guard still restores the
        // language then, so the next rows do not run in the wrong one.
        const auto restaura = qScopeGuard([&] {
            if (!idioma.isEmpty())
                idiomaDaSessao(QStringLiteral("BRAZILIAN PORTUGUESE"));
        });
        Query dados;
        // The cast gives the column a definite type, and MontaCampoLayout picks the date or the
        // number form from it.
        dados.setSql(valor.metaType().id() == QMetaType::QDateTime ? QStringLiteral("SELECT :V::timestamp AS v")
                     : valor.metaType().id() == QMetaType::LongLong ? QStringLiteral("SELECT :V::bigint AS v")
                                                                     : QStringLiteral("SELECT :V::numeric AS v"));
        dados.paramByName(QStringLiteral("V")).setValue(valor);
        dados.open();
        // The field is free and untrimmed, so the blanks made by the mask reach the comparison.
        const auto expressao = MontaCampoLayout(campo("V", "V", false, false, formato), dados.fieldNames(), {dados.fieldType(0)});
        QVERIFY(expressao);
        Query q;
        // The expression names a column of the data query, so that query becomes the subselect D.
        // Its text still holds the :V parameter, which is why the value is bound a second time.
        q.setSql(QStringLiteral("SELECT %1 AS T FROM (%2) D").arg(expressao->expressao, dados.sqlText()));
        q.paramByName(QStringLiteral("V")).setValue(valor);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("T")).asString(), texto);
    }

    void nomeDoArquivo()
    {
        QTemporaryDir temporaria;
        const QString pasta = temporaria.path() + QStringLiteral("/ZELTA/");
        // A fixed clock makes the time part of the second file name predictable.
        SetHoraLocal([] { return QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)); });
        const QString primeiro = NomeArquivoImpressao(pasta, QStringLiteral("C1"));
        QCOMPARE(primeiro, pasta + QStringLiteral("etiqueta_C1"));
        QVERIFY(QFileInfo(pasta).isDir());
        // The file has to exist for the name to count as taken; asking for a name does not create
        // it.
        QFile(primeiro).open(QIODevice::WriteOnly);
        const QString segundo = NomeArquivoImpressao(pasta, QStringLiteral("C1"));
        // A taken name gets the day, month and two-digit year, then the time: 7 March 2026 at
        // 14:05:09 becomes 070326_14_05_09.
        QCOMPARE(segundo, pasta + QStringLiteral("etiqueta_C1070326_14_05_09"));
        QFile(segundo).open(QIODevice::WriteOnly);
        // With both the plain name and the name for this second taken, the result is an empty
        // string.
        QCOMPARE(NomeArquivoImpressao(pasta, QStringLiteral("C1")), QString());  // the clock stands still
        SetHoraLocal({});
        // a typed box number names a file of the folder, never another path
        QCOMPARE(NomeArquivoImpressao(pasta, QStringLiteral("../../x y")), pasta + QStringLiteral("etiqueta_______x_y"));
    }

    void enviaArquivo_data()
    {
        QTest::addColumn<QString>("conteudo");  // "-": no file
        QTest::addColumn<QString>("impressora");  // "ok", "recusa", "pasta"
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<QByteArray>("documento");
        QTest::addColumn<QString>("aviso");  // the start of the message; %1 the port
        QTest::newRow("sem arquivo") << "-" << "ok" << true << QByteArray() << "";
        // The line feeds of the file are dropped, and one CR LF is added at the end of the whole
        // document.
        QTest::newRow("linhas juntas") << "^XA\n^FDA^FS\n^XZ\n" << "ok" << false << QByteArray("^XA^FDA^FS^XZ\r\n") << "";
        // An empty file counts as success although nothing goes to the printer; a file that does
        // not exist counts as a failure.
        QTest::newRow("arquivo vazio") << "" << "ok" << false << QByteArray() << "";
        QTest::newRow("impressora recusa") << "^XA^XZ\n" << "recusa" << true << QByteArray()
                                           << "Problemas ao abrir a porta %1 da impressora !\rA impressora %1 recusou a conexão";
        QTest::newRow("porta que não abre") << "^XA^XZ\n" << "pasta" << true << QByteArray()
                                            << "Problemas ao abrir a porta %1 da impressora !\rNão foi possível abrir %1 para escrita";
    }
    void enviaArquivo()
    {
        QFETCH(QString, conteudo);
        QFETCH(QString, impressora);
        QFETCH(bool, falhou);
        QFETCH(QByteArray, documento);
        QFETCH(QString, aviso);
        QTemporaryDir temporaria;
        const QString arquivo = temporaria.filePath(QStringLiteral("etiqueta_C1"));
        if (conteudo != QLatin1String("-")) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo.toUtf8());
        }
        std::unique_ptr<ImpressoraTeste> ligada;
        // The folder itself is the port unless a printer replaces it below. It exists but cannot
        // be opened for writing, which is the "pasta" case.
        QString porta = temporaria.path();
        if (impressora == QLatin1String("ok")) {
            ligada = std::make_unique<ImpressoraTeste>();
            porta = ligada->porta();
        } else if (impressora == QLatin1String("recusa")) {
            // The printer lives just for this block. Its port number is kept after it closes, so
            // the connection made later is refused.
            ImpressoraTeste desligada;
            porta = desligada.porta();
        }
        QStringList avisos;
        // Text, font size and sound are joined into one string, so a single comparison covers all
        // three, as in "[9, som]".
        const AvisoOperador anota = [&](const QString& texto, int fonte, bool som) {
            avisos << QStringLiteral("%1 [%2%3]").arg(texto).arg(fonte).arg(som ? QStringLiteral(", som") : QString());
        };
        // The function returns true when sending failed, not when it worked.
        QCOMPARE(EnviaArquivoImpressora(arquivo, porta, anota), falhou);
        if (ligada)
            QCOMPARE(ligada->documentos(documento.isEmpty() ? 0 : 1), documento.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{documento});
        if (aviso.isEmpty()) {
            QCOMPARE(avisos, QStringList());
        } else {
            QCOMPARE(avisos.size(), 1);
            // The message is compared from its start alone, with %1 replaced by the port in both
            // places; its end is checked separately through the font and sound mark.
            QVERIFY2(avisos.first().startsWith(QString(aviso).replace(QLatin1String("%1"), porta)), qPrintable(avisos.first()));
            QVERIFY(avisos.first().endsWith(QLatin1String("[9, som]")));
        }
    }

    // Old-style layouts through the generator: the print file's lines joined into one document.
    void layoutAntigo_data()
    {
        QTest::addColumn<double>("layout");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QList<QByteArray>>("documentos");
        QTest::addColumn<int>("marcas");
        QTest::addColumn<QStringList>("avisos");  // the start of each message
        QTest::newRow("uma linha") << 7201.0 << 1 << QList<QByteArray>{(linhas(1) + "\r\n").toUtf8()} << 1 << QStringList{};
        QTest::newRow("duas linhas, cada linha uma vez")
            << 7201.0 << 2 << QList<QByteArray>{(linhas(1) + linhas(2) + "\r\n").toUtf8()} << 1 << QStringList{};
        QTest::newRow("unicode, novo_layout nulo") << 7202.0 << 1 << QList<QByteArray>{"^XA^FDC1OK^FS^XZ\r\n"} << 1 << QStringList{};
        // No row means no document, but the use of the layout is still counted once. The expected
        // text stops before the value of the date.
        QTest::newRow("nenhuma linha")
            << 7201.0 << 0 << QList<QByteArray>{} << 1
            << QStringList{"Etiqueta não impressa, faça a pesagem novamente.Layout (7201) ! Parametros: NUMERO_CAIXA = C1\rPESO = 1.25\r"
                           "DATA_PRODUCAO = "};
        // The error comes while the field is being turned into SQL, so nothing is printed and no
        // use is counted.
        QTest::newRow("campo de coluna que a consulta não tem")
            << 7204.0 << 1 << QList<QByteArray>{} << 0
            << QStringList{"Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r7204 - ANTIGO CAMPO ERRADO!\r\rO campo PESO_LIQ do "
                           "layout não existe na consulta de dados do layout. [9, som]"};
        // Two messages in this order: the one about the inactive layout, then the general one,
        // whose place for the reason is empty.
        QTest::newRow("inativo") << 7203.0 << 1 << QList<QByteArray>{} << 0
                                 << QStringList{"O Layout Informado(7203) encontra-se inativo! Por favor, verifique! [20, som]",
                                                "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r7203 - ANTIGO INATIVO!\r\r [9, som]"};
    }
    void layoutAntigo()
    {
        QFETCH(double, layout);
        QFETCH(int, pecas);
        QFETCH(QList<QByteArray>, documentos);
        QFETCH(int, marcas);
        QFETCH(QStringList, avisos);
        // The count is kept in the database across rows, so it is emptied before each one.
        db.admin("DELETE FROM public.uso_layout_teste");
        ImpressoraTeste impressora;
        GeraEAguarda(pedido(impressora.porta(), layout, pecas));
        QCOMPARE(impressora.documentos(int(documentos.size())), documentos);
        QCOMPARE(impressora.pendentes(), 0);
        QCOMPARE(UsosLayout(db), marcas);
        const QStringList mostradas = MensagensMostradas(mensagens);
        QCOMPARE(mostradas.size(), avisos.size());
        for (int i = 0; i < avisos.size(); ++i)
            QVERIFY2(mostradas[i].startsWith(avisos[i]), qPrintable(mostradas[i]));
        // No print file may stay behind, whether the label was printed or failed. The pattern also
        // catches names with the date and time added.
        QVERIFY(QDir(PastaArquivosImpressao()).entryList({QStringLiteral("etiqueta_C1*")}, QDir::Files).isEmpty());
    }

    // The slaughter records of the badge (first four characters), day and company are marked printed;
    // a second copy marks those already printed, or only prints them when none was.
    void registroAbate_data()
    {
        QTest::addColumn<bool>("segundaVia");
        QTest::addColumn<int>("jaImpresso");
        QTest::addColumn<QString>("registros");  // id:imprimiu:segunda_via:usuario
        QTest::newRow("impressa") << false << 0 << "9101:1:0:;9102:1:0:;9103:0:0:;9104:0:0:";
        QTest::newRow("segunda via nunca impressa") << true << 0 << "9101:1:0:;9102:1:0:;9103:0:0:;9104:0:0:";
        // All four records start as printed, but just the two that match the badge and day get the
        // second-copy mark and the user.
        QTest::newRow("segunda via") << true << 1 << "9101:1:1:ZELTA;9102:1:1:ZELTA;9103:1:0:;9104:1:0:";
    }
    void registroAbate()
    {
        QFETCH(bool, segundaVia);
        QFETCH(int, jaImpresso);
        QFETCH(QString, registros);
        // Resets all three columns, since each row of the test changes the same four records.
        db.admin("UPDATE zelta_pec.registro_abate SET imprimiu = ?, segunda_via = 0, usuario_segunda_via = NULL "
                 "WHERE id_registro_abate BETWEEN 9101 AND 9104",
                 {jaImpresso});
        ImpressoraTeste impressora;
        TEtiqueta e = pedido(impressora.porta(), 7201);
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        // No record holds this badge in full; 9101 and 9102 match through AB12 alone.
        e.cracha = QStringLiteral("AB12XY");
        e.dataAbate = QDate(2026, 3, 6);
        e.codigoEmpresa = 1;
        e.seta2ViaImpressa = segundaVia;
        GeraEAguarda(e);
        QCOMPARE(impressora.documentos(1).size(), 1);
        // concat_ws skips NULL arguments, so the coalesce is needed to keep the last colon when
        // there is no user.
        QCOMPARE(db.adminValue("SELECT string_agg(concat_ws(':', id_registro_abate, imprimiu, segunda_via, coalesce(usuario_segunda_via, '')), ';' "
                               "ORDER BY id_registro_abate) FROM zelta_pec.registro_abate WHERE id_registro_abate BETWEEN 9101 AND 9104")
                     .toString(),
                 registros);
        QCOMPARE(MensagensMostradas(mensagens), QStringList());
    }

    // The demo plant's layouts print from its data.
    void layoutsDaPlanta_data()
    {
        QTest::addColumn<double>("layout");
        QTest::addColumn<QStringList>("trechos");
        // The weight shows in two forms: 97,013 KG as text and 009701 in the barcode, where 3102
        // means a net weight in kilograms with two decimals (97.01, without its point, filled to
        // six digits).
        QTest::newRow("quarteio") << 31.0
                                  << QStringList{"^FO20,20^XGR:SIF.GRF,1,1^FS", "^FDQUARTO TRASEIRO BOVINO^FS", "^FD97,013 KG^FS",
                                                 "^BCN,60,Y,N,N^FD00000001001^FS",
                                                 "^FD(01)17890000100011(3102)009701(11)", "(10)00000001001^FS", "DIAS)^FS"};
        QTest::newRow("gancheira") << 32.0 << QStringList{"^XGR:LOGO.GRF,1,1^FS", "^FD00000001^FS", "^FD6^FS", "^FD537,273^FS", "^FDP1^FS"};
        // The last piece includes the closing CR LF, so it also shows that the document ends
        // there.
        QTest::newRow("quarteio antiga") << 34.0 << QStringList{"^XA^CI28^PW800^LL640^FO30,30^A0N,40,40^FDQUARTO TRASEIRO BOVINO 10001^FS",
                                                                "^FDPESO LIQ.: 97,013 KG  BRUTO: 97,063 KG^FS",
                                                                "^BCN,80,Y,N,N^FD00000001001^FS^XZ\r\n"};
    }
    void layoutsDaPlanta()
    {
        QFETCH(double, layout);
        QFETCH(QStringList, trechos);
        ImpressoraTeste impressora;
        TEtiqueta e = pedido(impressora.porta(), layout);
        e.idLoteEntrada = 1;
        e.idPallet = 1;
        e.numeroCaixa = QStringLiteral("ISENTO");
        GeraEAguarda(e);
        const QList<QByteArray> documentos = impressora.documentos(1);
        QCOMPARE(documentos.size(), 1);
        // The layouts are checked by pieces and not as whole documents; on a failure the full
        // document is printed, which shows what came out instead.
        for (const QString& trecho : trechos)
            QVERIFY2(documentos.first().contains(trecho.toUtf8()), documentos.first().constData());
        QCOMPARE(MensagensMostradas(mensagens), QStringList());
    }
};

// The test class is declared in this source file and not in a header, so the moc output has to be
// included here, after the class.
QTEST_MAIN(TestImpressaoEtiqueta)
#include "tst_impressaoetiqueta.moc"
