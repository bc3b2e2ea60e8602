// The hook station's weighing on a copy of the demo plant: a scale string from its last byte (into
// the scale framer) until the weight panel shows it (no TempoEspera), and a confirmation from F5
// until the piece is recorded, committed and shown in the hooks grid (its checks, the label read
// again, the recording and the grids). Beside it the smaller-cut station's F5 on the deboning line,
// "Gancheira" off (a pallet a piece): its checks, the recording and its grids. bench_gravacao
// measures the recording alone beside its floor; SoAtualizacoes the grids and the launcher's summary
// a hook station's confirmation refreshes.
#include "DataAccess.h"
#include "NumEdit.h"
#include "LancadorBench.h"
#include "Settings.h"
#include "U_PesagemGancheiraDetalhe.h"
#include "U_PesagemGancheiraDetalheCorteMenor.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const QString kEtiqueta = QStringLiteral("R000000100000112");
TF_PesagemGancheira* lancador = nullptr;
TestDatabase* banco = nullptr;

QString frame(int gramas) { return QStringLiteral("\x02%1E\r").arg(gramas, 6, 10, QLatin1Char('0')); }

// The CPU time the calling (screen) thread has used, in milliseconds.
double cpuDaTela()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// F5 on an armed station until the piece is shown: the confirmation, then what the station still reads
// on its own session (the grids, the launcher's summary) while the screen thread waits for events.
// Adds the screen thread's CPU time to `cpu`.
struct CpuDaTela {
    double confirmacao = 0;  // F5's handler until it returns (its checks, the recording's hand-over, the labels)
    double depois = 0;       // until the piece is shown (the rows taken in, the grids drawn)
};
void ConfirmaAteMostrar(TelaEstacao& estacao, CpuDaTela& cpu)
{
    const double antes = cpuDaTela();
    estacao.btnConfirmaClick();
    const double confirmado = cpuDaTela();
    while (estacao.ocupada())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    cpu.confirmacao += confirmado - antes;
    cpu.depois += cpuDaTela() - confirmado;
}

void RelataCpu(benchmark::State& state, const CpuDaTela& cpu)
{
    // what the screen thread itself spent per piece (the rest of the wall time it was free)
    state.counters["tela_f5_ms"] = benchmark::Counter(cpu.confirmacao, benchmark::Counter::kAvgIterations);
    state.counters["tela_depois_ms"] = benchmark::Counter(cpu.depois, benchmark::Counter::kAvgIterations);
}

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
    double pallet = 0;
    QObject::connect(estacao->estacao, &EstacaoPesagem::pecaGravada, [&](const ResultadoGravacao& r) {
        ++gravadas;
        pallet = r.idPallet;
    });
    CpuDaTela cpu;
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
        ConfirmaAteMostrar(*estacao, cpu);
        state.PauseTiming();
        if (gravadas != antes + 1 || !estacao->estacao->Q_Pallet->locate(QStringLiteral("ID_PALLET"), pallet)) {
            state.SkipWithError("not recorded or not shown");
            break;
        }
        state.ResumeTiming();
    }
    RelataCpu(state, cpu);
}

// The smaller-cut station on line 2, the rib of order 7101 and "Gancheira" off: each piece, put on
// the scale in its box once the last one was taken away, from F5 until it is committed and shown in
// the pallets and labels grids of the order's day.
void F5AteCommitCorteMenor(benchmark::State& state)
{
    const auto linha = [](const QString& nome) {
        lancador->cmbLinha->setCurrentIndex(lancador->cmbLinha->findText(nome, Qt::MatchContains));
        emit lancador->cmbLinha->activated(lancador->cmbLinha->currentIndex());
    };
    const QString linhaAntes = lancador->cmbLinha->currentText();
    linha(QStringLiteral("LINHA 2 - DESOSSA"));
    lancador->btnPesagemClick();
    // the printer-port screen it shows at once, confirmed from its own loop
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->accept();
    });
    auto estacao = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lancador);
    estacao->show();
    QApplication::processEvents();
    // its stock labels go to a file beside the scratch printer-port file, not to "PRN" where it runs
    const QString portas = Settings::instance().value(QStringLiteral("station/printer_port_file"));
    estacao->cmbPortaImpressora->setCurrentText(QFileInfo(portas).absolutePath() + QStringLiteral("/etiquetas.prn"));
    estacao->btnAbrirPesagem->click();
    estacao->chkGancheira->click();
    estacao->edtProduto->setText(QStringLiteral("20012"));
    estacao->edtProdutoExit();
    const int caixa = qRound(estacao->edtTara->Value() * 1000);
    int gravadas = 0;
    ResultadoGravacao gravada;
    QObject::connect(estacao->estacao, &EstacaoPesagem::pecaGravada, [&](const ResultadoGravacao& r) {
        ++gravadas;
        gravada = r;
    });
    CpuDaTela cpu;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* tabela : {"zelta_pcp.quarteio", "zelta_pcp.lote_entrada", "zelta_pcp.pallet"})
            banco->admin(QStringLiteral("DELETE FROM %1 WHERE nome_terminal = 'BENCH02'").arg(QLatin1String(tabela)));
        // the empty box, then the piece of 5 kg in it: armed
        estacao->LeituraGenerica(frame(caixa));
        estacao->LeituraGenerica(frame(caixa + 5000));
        if (!estacao->btnConfirma->isEnabled()) {
            state.SkipWithError("not armed");
            break;
        }
        const int antes = gravadas;
        state.ResumeTiming();
        ConfirmaAteMostrar(*estacao, cpu);
        state.PauseTiming();
        if (gravadas != antes + 1 || estacao->estacao->Q_PesagemQuarteio->valueOf(QStringLiteral("ID_QUARTEIO")).toLongLong() != gravada.idQuarteio
            || !estacao->estacao->Q_Pallet->locate(QStringLiteral("ID_PALLET"), gravada.idPallet)) {
            state.SkipWithError("not recorded or not shown");
            break;
        }
        state.ResumeTiming();
    }
    RelataCpu(state, cpu);
    estacao.reset();
    linha(linhaAntes);
    lancador->btnPesagemClick();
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
            // the printer port the smaller-cut station's screen confirms is kept in a scratch folder
            static QTemporaryDir pasta;
            Settings::instance().set(QStringLiteral("station/printer_port_file"), pasta.path() + "/PORTIMPRESSORA.INI");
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
            benchmark::RegisterBenchmark("F5AteCommitCorteMenor", F5AteCommitCorteMenor)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("SoAtualizacoes", SoAtualizacoes)->Unit(benchmark::kMillisecond)->UseRealTime();
        });
}
