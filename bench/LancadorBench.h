#pragma once
// A benchmark program over the hook-weighing launcher on the demo plant: the workstation named, a
// copy of the demo database, the library loaded on its host connection and the order chosen by
// "&Pesagem" (the station itself is opened by the benchmarks). `antes` prepares the database before
// the launcher opens, `depois` after it; the benchmarks registered there then run. Messages the
// screens showed are printed at the end.
#include "TestSupport.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemGancheira.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

inline int RodaComLancador(int argc, char** argv, const char* terminal, const std::function<void(TestDatabase&)>& antes,
                           const std::function<void(TestDatabase&, TF_PesagemGancheira&)>& depois)
{
    qputenv("ClientName", terminal);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestDatabase db;
    antes(db);
    QSqlDatabase host = db.host();
    LibraryLoad();
    LibraryDBSync(&host);
    {
        MessageRecorder mensagens;
        auto lancador = std::make_unique<TF_PesagemGancheira>();
        lancador->show();
        TF_PesagemGancheira::telas().estacao = [](TF_PesagemGancheira*, const QString&) {};
        lancador->btnPesagemClick();
        depois(db, *lancador);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (!mensagens.messages.isEmpty())
            std::fprintf(stderr, "mensagens: %s\n", qPrintable(mensagens.texts().join(QStringLiteral(" | "))));
        TF_PesagemGancheira::telas() = {};
    }
    LibraryExit();
    return 0;
}
