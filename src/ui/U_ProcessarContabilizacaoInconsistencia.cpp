/*
 * Reads the accounting inconsistencies through one query, shows them in a grid and lays the same
 * rows out as an HTML table for paper or PDF. The constructor sets up the query, the grid columns
 * and the heading texts. B_ImprimeClick then picks the destination and hands the configured
 * printer to Imprime, which builds, paginates and paints the document. Both outputs depend on
 * Q_Inconsistencia, so the printed rows come in the order of its statement. Destination failures
 * leave as AppError, worded by naoImpresso.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "DBGrid.h"
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {
constexpr const char* kContexto = "TF_ProcessarContabilizacaoInconsistencia";
// Only marked for translation here. The text is translated when traduz is called, because a
// constant is set up before the application can install a translator.
const char* const kTitulo = QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Relação Inconsistências Contabilização");
const QString kRodape = QStringLiteral("Zelta - Sistemas Corporativos - RB");

// The column titles of the grid and of the printed report, in the order of kCampos.
const char* const kTitulos[] = {
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"),
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"),
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"),
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"),
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"),
    QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"),
};
// Paired by index with kTitulos: the constructor's loop runs over this array and reads the title
// at the same position, so both must keep the same length and order.
const char* const kCampos[] = {"codigo_empresa", "data", "chave", "especie", "documento", "descricao"};

QString traduz(const char* texto) { return QCoreApplication::translate(kContexto, texto); }

// The report could not go where it was sent: a PDF file or a printer.
QString naoImpresso(const QPrinter& impressora)
{
    // An output file name is set only on the PDF path, so its presence tells which destination
    // failed and which name belongs in the message.
    return impressora.outputFileName().isEmpty()
        ? QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia",
                                      "Não foi possível imprimir o relatório na impressora %1.")
              .arg(impressora.printerName())
        : QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Não foi possível gravar o relatório em %1.")
              .arg(impressora.outputFileName());
}

// Escaping comes first. If the line breaks were replaced before it, the inserted <br> tags would
// be escaped too and printed as text.
QString html(const QString& texto) { return texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(1104, 652);
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"), QStyle::SP_DialogSaveButton);
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));

    Q_Inconsistencia = new ::Query(kDataBase, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // i.* brings the whole descricao_erro for the printed report, while the grid shows descricao,
    // cut to its first 250 characters.
    Q_Inconsistencia->setSql(QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) as descricao\n"
        "  from zelta_fis.inconsistencia_contabilizacao i\n"
        " order by i.data, i.especie"));

    DBGrid1 = new TDBGrid(AreaCliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* layout = new QVBoxLayout(AreaCliente);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(DBGrid1);
    TDBGridModel* modelo = DBGrid1->setQuery(Q_Inconsistencia);
    QStringList campos;
    for (std::size_t i = 0; i < std::size(kCampos); ++i) {
        const QString campo = QString::fromLatin1(kCampos[i]);
        campos << campo;
        modelo->setTitulo(campo, traduz(kTitulos[i]));
    }
    modelo->setCampos(campos);
    // the footer's format: the count is put after the text
    //: the text before ",0" is shown before the count; keep ",0" (the count with thousands separators)
    modelo->setRodape(QStringLiteral("codigo_empresa"), TDBGridModel::Rodape::Contagem, tr("Total:,0"));

    // Heading values for the report, taken once at construction. They are public fields that
    // Imprime reads when it runs, so a value set in between is the one printed.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The period uses the server's date for both ends. The issue date in the printed footer comes
    // from the workstation's clock instead.
    const QString hoje = DataHoraServidor().date().toString(DataText::shortDateFormat());
    sPeriodoContabil = tr("%1 a %2").arg(hoje, hoje);
}

int TF_ProcessarContabilizacaoInconsistencia::Exibe()
{
    return MessageService::exec(this, {Message::Kind::Information, windowTitle(), windowTitle(), {}, 0, false}, {B_Sair});
}

QString TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    QString arquivo;
    // isNull means the system has no default printer. That alone selects the PDF path, and arquivo
    // stays empty when a real printer is used.
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (!padrao.isNull()) {
        impressora.setPrinterName(padrao.printerName());
    } else {
        // The result of mkpath is not tested. A folder that cannot be created shows up later, when
        // the painter cannot open the file or when the size check finds nothing.
        const QString pasta = Settings::instance().value(QStringLiteral("reports/folder"), PastaTemporaria());
        QDir().mkpath(pasta);
        // The name carries the time down to the second, so reports made in different seconds do
        // not overwrite each other.
        arquivo = QDir(pasta).filePath(QStringLiteral("Inconsistencias_%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
    }
    Imprime(impressora);
    // QFileInfo gives size 0 for a missing file as well as for an empty one, so this one test
    // covers both. It must come after Imprime, which ends the painter and so finishes the file.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).size() == 0)
        throw AppError(naoImpresso(impressora));
    if (!arquivo.isEmpty())
        MessageService::information(tr("Não há impressora instalada. O relatório foi gravado em %1").arg(arquivo), this);
    return arquivo;
}

void TF_ProcessarContabilizacaoInconsistencia::Imprime(QPrinter& impressora)
{
    // Page size, orientation and margins are set before anything is measured, since width() and
    // height() below return the printable area that results from them.
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    // The order is left, top, right, bottom, so the wide 19.05 mm margin is the one at the bottom.
    impressora.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    const QString titulo = traduz(kTitulo);
    impressora.setDocName(titulo);

    // The five-argument arg replaces all markers in one pass, so a company name that itself
    // contains something like %3 is not taken for a marker.
    QString corpo = QStringLiteral("<h2 align=center>%1</h2><p><b>%2</b> %3<br><b>%4</b> %5</p>")
                        .arg(html(titulo), html(tr("Empresa:")), html(sEmpresaContabil), html(tr("Período:")), html(sPeriodoContabil));
    corpo += QStringLiteral("<table width=100% border=1 cellspacing=0 cellpadding=3><thead><tr>");
    for (const char* tituloColuna : kTitulos)
        corpo += QStringLiteral("<th align=left bgcolor=#E6ECF7>%1</th>").arg(html(traduz(tituloColuna)));
    // The titles sit in a thead, which QTextDocument repeats at the top of every page the table
    // continues on.
    corpo += QStringLiteral("</tr></thead>");
    for (int r = 0; r < Q_Inconsistencia->recordCount(); ++r) {
        corpo += QStringLiteral("<tr>");
        // The same order as kTitulos, but with descricao_erro in place of the grid's shortened
        // descricao. A column added to the titles needs its field here too.
        for (const char* campo : {"codigo_empresa", "data", "chave", "especie", "documento", "descricao_erro"})
            corpo += QStringLiteral("<td>%1</td>").arg(html(DataText::fromVariant(Q_Inconsistencia->valueAt(r, Q_Inconsistencia->fieldIndex(QString::fromLatin1(campo))))));
        corpo += QStringLiteral("</tr>");
    }
    corpo += QStringLiteral("</table>");

    QTextDocument documento;
    // The layout must measure text with the printer's resolution. With the screen's resolution,
    // the 8-point text would come out tiny on a high-resolution page.
    documento.documentLayout()->setPaintDevice(&impressora);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    documento.setDefaultFont(fonte);
    documento.setHtml(corpo);
    const QRectF area(QPointF(0, 0), QSizeF(impressora.width(), impressora.height()));
    // Three tenths of an inch for the footer: 180 device pixels at 600 dpi. The document's page is
    // shortened by this band, so the table never runs into the footer.
    const double alturaRodape = impressora.logicalDpiY() * 0.3;
    const QSizeF pagina(area.width(), area.height() - alturaRodape);
    documento.setPageSize(pagina);

    QPainter p;
    if (!p.begin(&impressora))
        throw AppError(naoImpresso(impressora));
    const QString emissao = QDateTime::currentDateTime().toString(DataText::shortDateFormat());
    const int paginas = documento.pageCount();
    // The document is one tall strip cut into pages. With a page height of 3000, page index 2 is
    // moved up by 6000 and its slice from 6000 to 9000 lands at 0 to 3000. The restore undoes the
    // shift so that the footer is placed in page coordinates.
    for (int i = 0; i < paginas; ++i) {
        // The painter already starts on a first page, so newPage is called only between pages.
        // Calling it at index 0 would put out a blank sheet first.
        if (i > 0)
            impressora.newPage();
        p.save();
        p.translate(0, -i * pagina.height());
        documento.drawContents(&p, QRectF(QPointF(0, i * pagina.height()), pagina));
        p.restore();
        const QRectF rodape(0, pagina.height(), area.width(), alturaRodape);
        QFont pequena(fonte.family());
        pequena.setPointSize(7);
        p.setFont(pequena);
        p.drawLine(rodape.topLeft(), rodape.topRight());
        p.drawText(rodape, Qt::AlignLeft | Qt::AlignVCenter, kRodape);
        p.drawText(rodape, Qt::AlignHCenter | Qt::AlignVCenter, tr("Emissão: %1").arg(emissao));
        p.drawText(rodape, Qt::AlignRight | Qt::AlignVCenter, tr("Pag.: %1").arg(i + 1));
    }
    // Ended explicitly rather than by the destructor, so that a failure to finish the output can
    // still be raised.
    if (!p.end())
        throw AppError(naoImpresso(impressora));
}
