#pragma once
// What the ERP writes and reads on the plant database while the floor weighs, on sessions of its
// own (one thread each, plain Qt SQL connections as an ERP user): lot quantity changes on the lots
// the stations just wrote, allocations of the hooks' pallets once they are closed, a long report
// query every so often, and once in the run a transaction that holds the row of order 7002 in
// zelta_pcp.tabela_pcp for 10 s (the stations' recording needs it: their inserts' foreign keys wait
// on it). Every statement is timed and its failure kept: the ERP's work must never fail because of
// the stations'.
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ErpSimulado {
public:
    struct Configuracao {
        QString host;
        int porta = 0;
        QString banco;
        QString usuario = QStringLiteral("ZELTA");
        QString senha = QStringLiteral("zelta");
        QString senhaPapel;
        QStringList terminais;       // whose lots get quantity changes
        double enderecoAlocacao = 209;  // a shared address of chamber 1
        double camaraAlocacao = 1;
        int seguraAposMs = 30000;    // when the order's row is held (from the start)
        int seguraPorMs = 10000;
        int relatorioACadaMs = 20000;
    };
    struct Registro {
        QString tipo;   // "lote", "alocacao", "relatorio", "segura_ordem"
        double inicioMs = 0;
        double duracaoMs = 0;
        bool ok = true;
        QString erro;
    };

    explicit ErpSimulado(Configuracao configuracao);
    ~ErpSimulado();
    ErpSimulado(const ErpSimulado&) = delete;
    ErpSimulado& operator=(const ErpSimulado&) = delete;

    void inicia();
    // A hook's pallet is closed: the ERP allocates it at its next turn.
    void palletFechado(qint64 idPallet);
    void para();
    QList<Registro> registros() const;

private:
    void rotina();
    void seguraOrdem();
    void registra(const Registro& r);
    double agoraMs() const;

    Configuracao cfg_;
    std::atomic<bool> parar_{false};
    std::thread rotina_;
    std::thread segura_;
    mutable std::mutex mutex_;
    QList<Registro> registros_;
    std::vector<qint64> palletsFechados_;
    qint64 inicio_ = 0;
};
