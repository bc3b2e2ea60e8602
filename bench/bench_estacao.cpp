// The hook station on a copy of the demo plant: opening it from the launcher's "&Pesagem" until it
// is shown (a workstation with the keyboard as reader and no scale, so no device waits), and a
// carcass label from a reader packet until its carcass data are shown, beside the label checks'
// statements alone. Beside them the smaller-cut station opened the same way on the deboning line
// (its printer-port screen, which it shows at once, confirmed as soon as it is up). The resident size
// of the process with the station open is reported.
#include "DataAccess.h"
#include "LancadorBench.h"
#include "Settings.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const QString kEtiqueta = QStringLiteral("R000000100000112");
TF_PesagemGancheira* lancador = nullptr;

double residenteMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// From the click on "&Pesagem" to the station shown; it is closed outside the timing.
void AbreEstacao(benchmark::State& state)
{
    std::unique_ptr<TF_PesagemGancheiraDetalhe> aberta;
    TF_PesagemGancheira::telas().estacao = [&](TF_PesagemGancheira* l, const QString&) {
        aberta = std::make_unique<TF_PesagemGancheiraDetalhe>(l);
        aberta->show();
    };
    double mb = 0;
    for (auto _ : state) {
        lancador->btnPesagemClick();
        state.PauseTiming();
        mb = residenteMb();
        aberta->close();
        aberta.reset();
        state.ResumeTiming();
    }
    state.counters["residente_MB"] = mb;
}

// The same on line 2: the smaller-cut station, from the click until it is shown and its printer-port
// screen confirmed. The launcher goes back to line 1 afterwards.
void AbreEstacaoCorteMenor(benchmark::State& state)
{
    const auto linha = [](const QString& nome) {
        lancador->cmbLinha->setCurrentIndex(lancador->cmbLinha->findText(nome, Qt::MatchContains));
        emit lancador->cmbLinha->activated(lancador->cmbLinha->currentIndex());
    };
    const QString linhaAntes = lancador->cmbLinha->currentText();
    linha(QStringLiteral("LINHA 2 - DESOSSA"));
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> aberta;
    TF_PesagemGancheira::telas().estacao = [&](TF_PesagemGancheira* l, const QString&) {
        // the printer-port screen runs its own loop inside the opening: confirmed from there
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->accept();
        });
        aberta = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(l);
        aberta->show();
    };
    double mb = 0;
    for (auto _ : state) {
        lancador->btnPesagemClick();
        state.PauseTiming();
        if (!aberta || !aberta->isVisible() || lancador->id_tabela_pcp != 7101) {
            state.SkipWithError("smaller-cut station not open on order 7101");
            break;
        }
        mb = residenteMb();
        aberta->close();
        aberta.reset();
        state.ResumeTiming();
    }
    state.counters["residente_MB"] = mb;
    linha(linhaAntes);
}

// A reader packet through the station's framer until the carcass data are shown.
void PacoteAteDados(benchmark::State& state)
{
    TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
    lancador->btnPesagemClick();
    TF_PesagemGancheiraDetalhe estacao(lancador);
    estacao.show();
    // the keyboard workstation's framer has no start or stop string: the text is one packet
    const QString pacote = kEtiqueta;
    for (auto _ : state) {
        estacao.estacao->ComDataPacketLeitor->receber(pacote);
        if (estacao.lblDescricaoEspecie->text().isEmpty()) {
            state.SkipWithError("label not read");
            break;
        }
        state.PauseTiming();
        estacao.LimpaLeitura(false);
        estacao.edtManualID->clear();
        state.ResumeTiming();
    }
    state.counters["residente_MB"] = residenteMb();
}

// The statements of the same label's checks, without the screen.
void SoAsConsultas(benchmark::State& state)
{
    EstadoEstacao estado;
    LeituraEtiquetaCarcaca leitura(estado);
    LeituraEtiquetaCarcaca::EntradaValidacao entrada;
    entrada.etiqueta = kEtiqueta;
    entrada.codigoEmpresa = 1;
    entrada.idTabelaPcp = lancador->id_tabela_pcp;
    entrada.idFamilia = lancador->id_familia;
    for (auto _ : state) {
        estado.erro = false;
        const auto r = leitura.ValidaEtiquetaCarcaca(entrada);
        if (r.recusa || !r.dados) {
            state.SkipWithError("label refused");
            break;
        }
    }
}
}  // namespace

int main(int argc, char** argv)
{
    return RodaComLancador(
        argc, argv, "BENCH01",
        [](TestDatabase& db) {
            // the printer port the smaller-cut station's screen confirms is kept in a scratch folder
            static QTemporaryDir pasta;
            Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.path() + "/PORTIMPRESSORA.INI");
            db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor, "
                     "string_inicio_leitor, string_fim_leitor) VALUES (9801, 'BENCH01', 1, 'L', chr(2), chr(3))");
        },
        [](TestDatabase& db, TF_PesagemGancheira& l) {
            lancador = &l;
            // the order takes the carcasses' raw material, whatever the demo names
            db.admin("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (99901, 99901, 'MEIA CARCACA TESTE')");
            db.admin("UPDATE zelta_pec.especie_gado SET sequencial_produto = 99901 WHERE sequencial_produto IS NULL");
            db.admin("INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) "
                     "SELECT 799001, $1, e.sequencial_produto FROM zelta_pec.especie_gado e WHERE e.id_especie_gado = 1 "
                     "AND NOT EXISTS (SELECT 1 FROM zelta_pcp.ordem_producao o WHERE o.id_tabela_pcp = $1 AND o.sequencial_produto = e.sequencial_produto)",
                     {l.id_tabela_pcp});
            benchmark::RegisterBenchmark("AbreEstacao", AbreEstacao)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("AbreEstacaoCorteMenor", AbreEstacaoCorteMenor)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("PacoteAteDados", PacoteAteDados)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("SoAsConsultas", SoAsConsultas)->Unit(benchmark::kMillisecond)->UseRealTime();
        });
}
