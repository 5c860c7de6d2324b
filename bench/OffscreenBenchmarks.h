#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

namespace pelvane {

// The main function of a benchmark that needs widgets: an application on the offscreen platform
// (unless QT_QPA_PLATFORM names another), then every benchmark the arguments select.
inline int runOffscreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pelvane
