#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "DBGrid.h"
#include "DataAccess.h"
#include "Errors.h"
#include "FuncoesBanco.h"
#include "MessageService.h"
#include "Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Relação Inconsistências Contabilização");
const QString kRodape = QStringLiteral("Zelta - Sistemas Corporativos - RB");

// The report could not go where it was sent: a PDF file or a printer.
QString naoImpresso(const QPrinter& impressora)
{
    return impressora.outputFileName().isEmpty()
        ? QStringLiteral("Não foi possível imprimir o relatório na impressora %1.").arg(impressora.printerName())
        : QStringLiteral("Não foi possível gravar o relatório em %1.").arg(impressora.outputFileName());
}

QString html(const QString& texto) { return texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    resize(1104, 652);
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                              QStyle::SP_DialogSaveButton);
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));

    Q_Inconsistencia = new ::Query(kDataBase, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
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
    const QList<QPair<QString, QString>> colunas = {{"codigo_empresa", "Empresa"}, {"data", "Data"},
                                                    {"chave", "Chave"},          {"especie", "Espécie"},
                                                    {"documento", "Documento"}, {"descricao", "Descrição"}};
    QStringList campos;
    for (const auto& [campo, titulo] : colunas) {
        campos << campo;
        modelo->setTitulo(campo, titulo);
    }
    modelo->setCampos(campos);
    modelo->setRodape(QStringLiteral("codigo_empresa"), TDBGridModel::Rodape::Contagem, QStringLiteral("Total:,0"));

    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = DataHoraServidor().date().toString(DataText::shortDateFormat());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

int TF_ProcessarContabilizacaoInconsistencia::Exibe()
{
    return MessageService::exec(this, {Message::Kind::Information, windowTitle(), windowTitle(), {}, 0, false}, {B_Sair});
}

QString TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    QString arquivo;
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (!padrao.isNull()) {
        impressora.setPrinterName(padrao.printerName());
    } else {
        const QString pasta = Settings::instance().value(QStringLiteral("reports/folder"), PastaTemporaria());
        QDir().mkpath(pasta);
        arquivo = QDir(pasta).filePath(QStringLiteral("Inconsistencias_%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
    }
    Imprime(impressora);
    if (!arquivo.isEmpty() && QFileInfo(arquivo).size() == 0)
        throw AppError(naoImpresso(impressora));
    if (!arquivo.isEmpty())
        MessageService::information(QStringLiteral("Não há impressora instalada. O relatório foi gravado em %1").arg(arquivo), this);
    return arquivo;
}

void TF_ProcessarContabilizacaoInconsistencia::Imprime(QPrinter& impressora)
{
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    impressora.setDocName(kTitulo);

    QString corpo = QStringLiteral("<h2 align=center>%1</h2><p><b>Empresa:</b> %2<br><b>Período:</b> %3</p>")
                        .arg(html(kTitulo), html(sEmpresaContabil), html(sPeriodoContabil));
    corpo += QStringLiteral("<table width=100% border=1 cellspacing=0 cellpadding=3><thead><tr>");
    for (const char* titulo : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"})
        corpo += QStringLiteral("<th align=left bgcolor=#E6ECF7>%1</th>").arg(QString::fromUtf8(titulo));
    corpo += QStringLiteral("</tr></thead>");
    for (int r = 0; r < Q_Inconsistencia->recordCount(); ++r) {
        corpo += QStringLiteral("<tr>");
        for (const char* campo : {"codigo_empresa", "data", "chave", "especie", "documento", "descricao_erro"})
            corpo += QStringLiteral("<td>%1</td>").arg(html(DataText::fromVariant(Q_Inconsistencia->valueAt(r, Q_Inconsistencia->fieldIndex(QString::fromLatin1(campo))))));
        corpo += QStringLiteral("</tr>");
    }
    corpo += QStringLiteral("</table>");

    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(&impressora);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    documento.setDefaultFont(fonte);
    documento.setHtml(corpo);
    const QRectF area(QPointF(0, 0), QSizeF(impressora.width(), impressora.height()));
    const double alturaRodape = impressora.logicalDpiY() * 0.3;
    const QSizeF pagina(area.width(), area.height() - alturaRodape);
    documento.setPageSize(pagina);

    QPainter p;
    if (!p.begin(&impressora))
        throw AppError(naoImpresso(impressora));
    const QString emissao = QDateTime::currentDateTime().toString(DataText::shortDateFormat());
    const int paginas = documento.pageCount();
    for (int i = 0; i < paginas; ++i) {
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
        p.drawText(rodape, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Emissão: ") + emissao);
        p.drawText(rodape, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pag.: %1").arg(i + 1));
    }
    if (!p.end())
        throw AppError(naoImpresso(impressora));
}
