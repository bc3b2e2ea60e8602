// Renders a ZPL file to PNG images, one per label, without a printer:
//   zpl-png [--dpmm 8] [--largura 813] [--altura 1219] etiqueta.zpl saida
// writes saida-1.png, saida-2.png, ... and lists the commands it skipped on the error output.
// --largura / --altura given are the label stock loaded in the printer: on stock with gaps or marks a
// label is drawn as long as the stock, fields below ^LL included; without them each image is the
// label's own size.
#include "OpcoesSimulador.h"
#include "RenderizadorZpl.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zpl-png"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Desenha as etiquetas de um arquivo ZPL em PNG."));
    cli.addHelpOption();
    const QCommandLineOption dpmm(QStringLiteral("dpmm"), QStringLiteral("Pontos por milímetro (padrão 8)."), QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption largura(QStringLiteral("largura"), QStringLiteral("Largura da mídia em pontos; sem ^PW, a da etiqueta (padrão 813)."), QStringLiteral("pontos"), QStringLiteral("813"));
    const QCommandLineOption altura(QStringLiteral("altura"), QStringLiteral("Altura da mídia em pontos: em mídia com vãos ou marcas (^MN que não N nem V), a da etiqueta; sem ^LL, sempre (padrão 1219)."), QStringLiteral("pontos"), QStringLiteral("1219"));
    cli.addOptions({dpmm, largura, altura});
    cli.addPositionalArgument(QStringLiteral("etiqueta.zpl"), QStringLiteral("Arquivo ZPL."));
    cli.addPositionalArgument(QStringLiteral("saida"), QStringLiteral("Início do nome das imagens."));
    cli.process(app);
    if (cli.positionalArguments().size() != 2)
        OpcoesSimulador::Recusar(QStringLiteral("informe o arquivo ZPL e o início do nome das imagens."));
    QFile arquivo(cli.positionalArguments().at(0));
    if (!arquivo.open(QIODevice::ReadOnly))
        OpcoesSimulador::Recusar(QStringLiteral("%1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    const int k = OpcoesSimulador::Inteiro(cli, dpmm, 6, 24);
    const int w = OpcoesSimulador::Inteiro(cli, largura, 1, zpl::Renderizador::kMaiorLado);
    const int h = OpcoesSimulador::Inteiro(cli, altura, 1, zpl::Renderizador::kMaiorLado);
    // the stock only when the operator names it: otherwise each label keeps its own ^LL
    const QSize midia = cli.isSet(largura) || cli.isSet(altura) ? QSize(w, h) : QSize();
    zpl::Renderizador r(k, QSize(w, h), midia);
    const zpl::Resultado res = r.renderiza(arquivo.readAll());
    for (const QString& linha : res.log)
        std::fprintf(stderr, "%s\n", qPrintable(linha));
    int n = 0;
    for (const zpl::Etiqueta& e : res.etiquetas) {
        const QString nome = QStringLiteral("%1-%2.png").arg(cli.positionalArguments().at(1)).arg(++n);
        if (!e.imagem.save(nome))
            OpcoesSimulador::Recusar(QStringLiteral("não foi possível gravar %1").arg(nome));
        std::printf("%s\n", qPrintable(nome));
    }
    return 0;
}
