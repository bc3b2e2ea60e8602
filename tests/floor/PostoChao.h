#pragma once
// What a workstation of the production day measures in its own process, on its screen thread:
// how late a 10 ms timer runs (the longest time the screen thread did not run), when each piece
// shows in the labels grid (watching the grid's model, whatever refreshes it), and the lines it
// reports to the parent on its standard output.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The run's clock in a workstation: milliseconds since the parent said go.
inline QElapsedTimer& RelogioDia()
{
    static QElapsedTimer relogio;
    return relogio;
}
inline double AgoraMs() { return RelogioDia().isValid() ? RelogioDia().nsecsElapsed() / 1e6 : 0.0; }

// One line to the parent; fields are separated by ';' (a text field goes last, its line breaks made blanks).
inline void Relata(const QString& linha)
{
    QString l = linha;
    l.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("%s\n", l.toUtf8().constData());
    std::fflush(stdout);
}

// The event loop runs until the run's clock reaches `ms` (or at once when it has already passed).
inline void AguardaAte(double ms)
{
    const double falta = ms - AgoraMs();
    if (falta <= 0)
        return;
    QEventLoop laco;
    QTimer::singleShot(int(falta), Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
}

// The event loop runs until `pronto` holds or `limiteMs` has passed; true when it holds.
inline bool AguardaQue(const std::function<bool()>& pronto, int limiteMs)
{
    const double fim = AgoraMs() + limiteMs;
    while (!pronto()) {
        if (AgoraMs() >= fim)
            return false;
        QEventLoop laco;
        QTimer::singleShot(2, Qt::PreciseTimer, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

// A 10 ms timer on the screen thread: its worst lateness over the run and when it was, and the
// worst of each second (the stall timeline). `aCadaVolta` runs at each tick.
class VigiaTravamento : public QObject {
public:
    std::function<void()> aCadaVolta;
    double pior = 0;      // ms
    double piorEm = 0;    // run time of the worst, ms
    std::vector<double> porSegundo;

    void inicia()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { volta(); });
        ultima_ = AgoraMs();
        timer_.start();
    }
    void para() { timer_.stop(); }

private:
    void volta()
    {
        const double agora = AgoraMs();
        const double atraso = std::max(0.0, agora - ultima_ - 10.0);
        ultima_ = agora;
        if (atraso > pior) {
            pior = atraso;
            piorEm = agora - atraso;
        }
        // a stall belongs to every second it covered
        const size_t de = size_t(std::max(0.0, (agora - atraso) / 1000.0));
        const size_t ate = size_t(std::max(0.0, agora / 1000.0));
        if (porSegundo.size() <= ate)
            porSegundo.resize(ate + 1, 0.0);
        for (size_t s = de; s <= ate; ++s)
            porSegundo[s] = std::max(porSegundo[s], atraso);
        if (aCadaVolta)
            aCadaVolta();
    }
    QTimer timer_;
    double ultima_ = 0;
};

// When each piece first shows in the station's grids: after every change of a grid's model (reset,
// rows inserted, data or layout changed) the grids are looked at for the pieces waiting to be shown,
// once the event loop runs again (what a handler shows for a moment and takes back before it returns
// is never painted). A piece is shown when one grid has a row holding all of its keys for that grid
// (a label number; a pallet number and its piece count). The models may be replaced under the
// views: they are followed at each check.
class VigiaGrade : public QObject {
public:
    struct Pendente {
        QList<QStringList> chaves;  // per grid; empty until the piece is committed
        double f5 = 0;
        double mostrada = -1;       // -1 waiting, -2 given up
    };
    // called with the piece's first key, its F5 time and the time it showed
    std::function<void(const QString& chave, double f5, double mostrada)> aoMostrar;

    explicit VigiaGrade(const QList<QAbstractItemView*>& grades)
    {
        for (QAbstractItemView* g : grades)
            grades_.push_back({g, nullptr, {}});
        segueModelos();
    }

    // A piece confirmed at `f5`: its keys are given once the station says it was committed.
    int aguarda(double f5)
    {
        pendentes_.push_back({{}, f5, -1});
        return int(pendentes_.size()) - 1;
    }
    void committed(int indice, const QList<QStringList>& chaves)
    {
        pendentes_[size_t(indice)].chaves = chaves;
        confereDepois();
    }
    // Pieces committed that no grid showed (or not within 15 s).
    int naoMostradas() const
    {
        return int(std::count_if(pendentes_.begin(), pendentes_.end(), [](const Pendente& p) { return !p.chaves.isEmpty() && p.mostrada < 0; }));
    }
    // The models the views show now (the station may have given them new ones).
    void segueModelos()
    {
        for (Grade& g : grades_) {
            QAbstractItemModel* m = g.vista ? g.vista->model() : nullptr;
            if (m == g.modelo)
                continue;
            for (const QMetaObject::Connection& c : g.conexoes)
                QObject::disconnect(c);
            g.conexoes.clear();
            g.modelo = m;
            if (!m)
                continue;
            const auto mudou = [this] { confereDepois(); };
            g.conexoes << QObject::connect(m, &QAbstractItemModel::modelReset, this, mudou)
                       << QObject::connect(m, &QAbstractItemModel::rowsInserted, this, mudou)
                       << QObject::connect(m, &QAbstractItemModel::dataChanged, this, mudou)
                       << QObject::connect(m, &QAbstractItemModel::layoutChanged, this, mudou);
            confereDepois();
        }
    }

private:
    struct Grade {
        QPointer<QAbstractItemView> vista;
        QPointer<QAbstractItemModel> modelo;
        QList<QMetaObject::Connection> conexoes;
    };
    void confereDepois()
    {
        if (agendada_)
            return;
        agendada_ = true;
        QTimer::singleShot(0, this, [this] {
            agendada_ = false;
            confere();
        });
    }
    void confere()
    {
        const double agora = AgoraMs();
        for (size_t i = primeiroPendente_; i < pendentes_.size(); ++i) {
            Pendente& p = pendentes_[i];
            if (p.mostrada != -1)
                continue;
            if (agora - p.f5 > kDesisteMs) {
                p.mostrada = -2;  // never shown (a reversed piece may leave the grids before)
                continue;
            }
            for (int g = 0; g < p.chaves.size() && g < int(grades_.size()); ++g)
                if (!p.chaves[g].isEmpty() && procura(grades_[size_t(g)].modelo, p.chaves[g])) {
                    p.mostrada = agora;
                    if (aoMostrar)
                        aoMostrar(p.chaves[0].value(0), p.f5, agora);
                    break;
                }
        }
        while (primeiroPendente_ < pendentes_.size() && pendentes_[primeiroPendente_].mostrada != -1)
            ++primeiroPendente_;
    }
    static constexpr double kDesisteMs = 15000;
    // A row holding every key in one of its cells.
    static bool procura(QAbstractItemModel* m, const QStringList& chaves)
    {
        if (!m)
            return false;
        const int linhas = m->rowCount();
        const int colunas = m->columnCount();
        for (int r = 0; r < linhas; ++r) {
            int achadas = 0;
            for (const QString& chave : chaves)
                for (int c = 0; c < colunas; ++c)
                    if (m->data(m->index(r, c)).toString().trimmed() == chave) {
                        ++achadas;
                        break;
                    }
            if (achadas == chaves.size())
                return true;
        }
        return false;
    }

    std::vector<Grade> grades_;
    std::vector<Pendente> pendentes_;
    size_t primeiroPendente_ = 0;
    bool agendada_ = false;
};
