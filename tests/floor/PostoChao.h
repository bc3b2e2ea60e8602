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
        const size_t s = size_t(std::max(0.0, agora / 1000.0));
        if (porSegundo.size() <= s)
            porSegundo.resize(s + 1, 0.0);
        porSegundo[s] = std::max(porSegundo[s], atraso);
        if (aCadaVolta)
            aCadaVolta();
    }
    QTimer timer_;
    double ultima_ = 0;
};

// When each piece first shows in a grid: every change of the grid's model (reset, rows inserted,
// data or layout changed) is looked at for the label numbers of the pieces waiting to be shown.
// The model may be replaced under the view: it is followed at each check.
class VigiaGrade : public QObject {
public:
    struct Pendente {
        QString numero;   // empty until the piece is committed
        double f5 = 0;
        double mostrada = -1;  // -1 waiting, -2 given up
    };
    // called with the piece's F5 time and the time it showed
    std::function<void(const QString& numero, double f5, double mostrada)> aoMostrar;

    explicit VigiaGrade(QAbstractItemView* grade) : grade_(grade) { segueModelo(); }

    // A piece confirmed at `f5`: its number is given once the station says it was committed.
    int aguarda(double f5)
    {
        pendentes_.push_back({QString(), f5, -1});
        return int(pendentes_.size()) - 1;
    }
    void committed(int indice, const QString& numero)
    {
        pendentes_[size_t(indice)].numero = numero;
        if (qEnvironmentVariableIsSet("FLOOR_DEBUG") && modelo_) {
            QStringList l;
            for (int r = 0; r < std::min(3, modelo_->rowCount()); ++r)
                for (int c = 0; c < modelo_->columnCount(); ++c)
                    l << modelo_->data(modelo_->index(r, c)).toString();
            Relata(QStringLiteral("debug;%1;rows %2;%3").arg(numero).arg(modelo_->rowCount()).arg(l.join('|')));
        }
        // already there: shown by the last change of the model after its F5
        if (procura(numero)) {
            const double quando = ultimaMudanca_ >= pendentes_[size_t(indice)].f5 ? ultimaMudanca_ : AgoraMs();
            mostra(size_t(indice), quando);
        }
    }
    bool mostrada(int indice) const { return pendentes_[size_t(indice)].mostrada >= 0; }
    // The model the view shows now (the station may have given it a new one).
    void segueModelo()
    {
        QAbstractItemModel* m = grade_ ? grade_->model() : nullptr;
        if (m == modelo_)
            return;
        for (const QMetaObject::Connection& c : conexoes_)
            QObject::disconnect(c);
        conexoes_.clear();
        modelo_ = m;
        coluna_ = -1;
        if (!m)
            return;
        const auto mudou = [this] { aoMudar(); };
        conexoes_ << QObject::connect(m, &QAbstractItemModel::modelReset, this, mudou)
                  << QObject::connect(m, &QAbstractItemModel::rowsInserted, this, mudou)
                  << QObject::connect(m, &QAbstractItemModel::dataChanged, this, mudou)
                  << QObject::connect(m, &QAbstractItemModel::layoutChanged, this, mudou);
        aoMudar();
    }

private:
    void aoMudar()
    {
        ultimaMudanca_ = AgoraMs();
        for (size_t i = primeiroPendente_; i < pendentes_.size(); ++i) {
            Pendente& p = pendentes_[i];
            if (p.mostrada != -1)
                continue;
            if (ultimaMudanca_ - p.f5 > kDesisteMs)
                p.mostrada = -2;  // never shown (a reversed piece may leave the grid before)
            else if (!p.numero.isEmpty() && procura(p.numero))
                mostra(i, ultimaMudanca_);
        }
        avanca();
    }
    void avanca()
    {
        while (primeiroPendente_ < pendentes_.size() && pendentes_[primeiroPendente_].mostrada != -1)
            ++primeiroPendente_;
    }
    static constexpr double kDesisteMs = 15000;
    void mostra(size_t i, double quando)
    {
        pendentes_[i].mostrada = quando;
        if (aoMostrar)
            aoMostrar(pendentes_[i].numero, pendentes_[i].f5, quando);
        avanca();
    }
    bool procura(const QString& numero)
    {
        if (!modelo_)
            return false;
        const int linhas = modelo_->rowCount();
        const int colunas = modelo_->columnCount();
        const auto naColuna = [&](int c) {
            for (int r = 0; r < linhas; ++r)
                if (modelo_->data(modelo_->index(r, c)).toString().trimmed() == numero)
                    return true;
            return false;
        };
        if (coluna_ >= 0 && coluna_ < colunas && naColuna(coluna_))
            return true;
        for (int c = 0; c < colunas; ++c)
            if (c != coluna_ && naColuna(c)) {
                coluna_ = c;
                return true;
            }
        return false;
    }

    QPointer<QAbstractItemView> grade_;
    QPointer<QAbstractItemModel> modelo_;
    QList<QMetaObject::Connection> conexoes_;
    std::vector<Pendente> pendentes_;
    size_t primeiroPendente_ = 0;
    double ultimaMudanca_ = -1;
    int coluna_ = -1;
};
