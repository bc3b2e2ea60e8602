// The hook station on a copy of the demo plant: opening it from the launcher's "&Pesagem" until it
// is shown (a workstation with the keyboard as reader and no scale, so no device waits), and a
// carcass label from a reader packet until its carcass data are shown, beside the label checks'
// statements alone. The resident size of the process with the station open is reported.
#include "DataAccess.h"
#include "LancadorBench.h"
#include "U_PesagemGancheiraDetalhe.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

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
            benchmark::RegisterBenchmark("PacoteAteDados", PacoteAteDados)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("SoAsConsultas", SoAsConsultas)->Unit(benchmark::kMillisecond)->UseRealTime();
        });
}
