// The program's modules: parts with libraries of their own that a start should not pay for
// (the browser engine, the rate chart), loaded on their first use.
#pragma once

#include <QObject>
#include <QString>

// The root object of the module whose file the build tree has at `builtAt` and an
// installation at `fromProgram`, relative to the program's folder. The build tree's file
// serves only the build tree's programs (tests, benchmarks), so an installed program never
// loads code from a build folder. Never unloaded: a module's objects live to the end. Throws
// "<what>: <the loader's message>" when it cannot be loaded.
QObject* LoadProgramModule(const QString& builtAt, const QString& fromProgram, const QString& what);
