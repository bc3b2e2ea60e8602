// The hook station's weighing on a copy of the demo plant: a scale string from its last byte (into
// the scale framer) until the weight panel shows it (no TempoEspera), and a confirmation from F5
// until the piece is recorded and committed (its checks, the label read again and the recording).
// bench_gravacao measures the recording alone beside its floor; SoAtualizacoes the grids and the
// launcher's summary a confirmation refreshes.
#include "DataAccess.h"
#include "NumEdit.h"
#include "LancadorBench.h"
#include "U_PesagemGancheiraDetalhe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const QString kEtiqueta = QStringLiteral("R000000100000112");
TF_PesagemGancheira* lancador = nullptr;
TestDatabase* banco = nullptr;

QString frame(int gramas) { return QStringLiteral("\x02%1E\r").arg(gramas, 6, 10, QLatin1Char('0')); }

// The station open with the weighing open (F1), as the benchmarks start from it.
std::unique_ptr<TF_PesagemGancheiraDetalhe> abreEstacao()
{
    auto estacao = std::make_unique<TF_PesagemGancheiraDetalhe>(lancador);
    estacao->show();
    QApplication::processEvents();
    if (!estacao->pesagemAberta())
        estacao->btnAbrirPesagem->click();
    return estacao;
}

void StringAtePainel(benchmark::State& state)
{
    auto estacao = abreEstacao();
    estacao->estado().Pesando = true;
    int gramas = 21500;
    for (auto _ : state) {
        gramas = gramas == 21500 ? 21600 : 21500;
        estacao->estacao->ComDataPacketBalanca->receber(frame(gramas));
        if (estacao->txtPesoBruto->text() != QString::number(gramas / 1000.0, 'f', 3)) {
            state.SkipWithError("weight not shown");
            break;
        }
    }
}

void F5AteCommit(benchmark::State& state)
{
    auto estacao = abreEstacao();
    int gravadas = 0;
    QObject::connect(estacao->estacao, &EstacaoPesagem::pecaGravada, [&] { ++gravadas; });
    for (auto _ : state) {
        state.PauseTiming();
        // a new hook, the label and product read, a tare of 1.5 and the scale at 21.5 kg: armed
        banco->admin("DELETE FROM zelta_pcp.quarteio WHERE nome_terminal = 'BENCH02'");
        banco->admin("DELETE FROM zelta_pcp.lote_entrada WHERE nome_terminal = 'BENCH02'");
        EstadoEstacao& e = estacao->estado();
        estacao->HabilitaEntradaPesagem(true);
        e.id_pallet = banco->adminValue(QStringLiteral("SELECT nextval('zelta_pcp.sq_pallet')")).toDouble();
        e.IniciandoNovoPallet = true;
        e.pesoGancheiraOLD = 0;
        // the full hook taken off: the scale back at zero makes the station ready for a piece
        estacao->LeituraGenerica(frame(0));
        estacao->edtManualID->setText(kEtiqueta);
        estacao->edtManualIDExit();
        estacao->edtProduto->setText(QStringLiteral("10003"));
        estacao->edtProdutoExit();
        estacao->edtTara->setValue(1.5);
        estacao->edtTaraExit();
        estacao->LeituraGenerica(frame(21500));
        if (!estacao->btnConfirma->isEnabled()) {
            state.SkipWithError("not armed");
            break;
        }
        const int antes = gravadas;
        state.ResumeTiming();
        estacao->btnConfirmaClick();
        if (gravadas != antes + 1) {
            state.SkipWithError("not recorded");
            break;
        }
    }
}
// What a confirmation refreshes after the recording: the station's grids and the launcher's summary.
void SoAtualizacoes(benchmark::State& state)
{
    auto estacao = abreEstacao();
    for (auto _ : state) {
        estacao->AtualizaGrid();
        lancador->Q_Quarteio->open();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    return RodaComLancador(
        argc, argv, "BENCH02",
        [](TestDatabase& db) {
            banco = &db;
            // a keyboard workstation without a scale: strings are handed to the scale framer
            db.admin("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor, caracter_estab, "
                     "inicio_string, fim_string, numero_decimais, posicoes_estab, posicoes_peso, tamanho_string, utiliza_estabilizacao_balanca, sleep) "
                     "VALUES (9811, 'BENCH02', 1, 'L', 'E', 2, 13, 3, 8, 2, 6, 1, 0)");
            db.admin("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (9103, 'PONTA DE AGULHA')");
            db.admin("UPDATE zelta_ven.produto SET codigo_material = 9103, peso_liquido = 9.95 WHERE sequencial_produto = 1003");
            db.admin("INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES (9901, 2, 9103)");
        },
        [](TestDatabase&, TF_PesagemGancheira& l) {
            lancador = &l;
            benchmark::RegisterBenchmark("StringAtePainel", StringAtePainel)->Unit(benchmark::kMicrosecond)->UseRealTime();
            benchmark::RegisterBenchmark("F5AteCommit", F5AteCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("SoAtualizacoes", SoAtualizacoes)->Unit(benchmark::kMillisecond)->UseRealTime();
        });
}
