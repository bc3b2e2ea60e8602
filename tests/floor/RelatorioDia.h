#pragma once
// The production day's report: per workstation and in all, the pieces, F5 to the piece committed and
// to the piece shown in the labels grid (p50, p99, max), the screen thread's worst stall, the
// messages shown, the reversals; what the database holds against what the workstations reported;
// the ERP's statements. As a text table and a picture (F5 to shown per piece over the run, and each
// screen thread's worst stall of every second).
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

struct PostoDia {
    QString nome;       // the workstation's role
    QString terminal;
    int pecas = 0;                // confirmed and reported committed
    QVector<double> gravar;       // F5 → committed, ms
    QVector<QPointF> mostrar;     // (run time s, F5 → shown ms)
    int naoMostradas = 0;         // committed but never seen in the grid
    double piorTravamento = -1;   // ms; -1 when not measured
    double piorTravamentoEm = 0;  // run time, s
    QVector<double> travamentoPorSegundo;
    QStringList erros;            // messages the workstation did not expect
    int estornosPedidos = 0;
    int estornosFeitos = 0;
    int ultimaDeOutro = 0;        // reversals where the line's last weighing was another station's
    int montagens = 0;            // pallets assembled (the pallet workstation)
    bool terminou = false;        // the process ended by itself, without a failure
};

struct ConferenciaBanco {
    qint64 quarteio = 0, lote = 0, pallet = 0;                  // rows added during the run
    qint64 quarteioEsperado = 0, loteEsperado = 0, palletEsperado = 0;
    qint64 duplicadas = 0;      // label numbers held by more than one lot
    qint64 perdidas = 0;        // reported committed, not in the database
    qint64 sobrando = 0;        // in the database, never reported
    qint64 deadlocks = 0;
    int estornosPedidos = 0;
    int estornosAplicados = 0;  // reported and found reversed exactly once
    qint64 estornadasNoBanco = 0;
    int montagensConferidas = 0;
    int erpTotal = 0;
    QStringList erpFalhas;
    QString erpResumo;
};

class RelatorioDia {
public:
    double minutos = 0;
    QVector<PostoDia> postos;
    ConferenciaBanco banco;

    static double percentil(QVector<double> valores, double q);
    QString progresso(double segundos) const;
    QString tabela() const;
    bool desenha(const QString& arquivo) const;

    // the goals, shown beside their figures (asserted only when asked)
    static constexpr double kMetaMostrarP99Ms = 50;
    static constexpr double kMetaTravamentoMs = 100;
    double mostrarP99Geral() const;
    double piorTravamentoGeral() const;
};
