#pragma once

#include "KoDBFileBase.h"
#include "MedianReporter.h"
#include "main/ImagesFrm.h"
#include "main/ProgramModules.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

// The home folder of a benchmark of the program's windows and data files: a folder of the run's own, so
// that the user's settings and files are never read or touched.
inline QTemporaryDir& BenchmarkHome()
{
    static QTemporaryDir home;
    return home;
}

// Runs work as the program runs: on the offscreen platform, with its modules and image lists, BenchmarkHome()
// as home. The open data file is closed at the end.
inline int RunInProgram(int& argc, char** argv, const std::function<void()>& work)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", BenchmarkHome().path().toUtf8());
    qputenv("XDG_CONFIG_HOME", BenchmarkHome().filePath(QStringLiteral(".config")).toUtf8());
    QApplication app(argc, argv);
    StartProgramModules();
    const TImagesForm images;
    work();
    TKoDBFileBase::GetInstance()->Close(false);
    StopProgramModules();
    return 0;
}

// Runs the benchmarks as the program runs (RunInProgram). prepare makes what they measure, outside the timed
// part; compare prints the comparison from the medians of the repetitions.
inline int RunProgramBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
    const std::function<void(const TMedianReporter&)>& compare)
{
    return RunInProgram(argc, argv, [&] {
        prepare();
        InitializeInterleaved(argc, argv);
        TMedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        compare(reporter);
        benchmark::Shutdown();
    });
}
