#include "bench/WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "app/Application.h"

int RunWindowBenchmarks(int argc, char** argv, void (*printTable)()) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says so for every window it shows; keep the table readable.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.contains("propagateSizeHints")) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable();
  return 0;
}
