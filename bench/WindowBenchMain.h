// The main of a benchmark that drives the program's windows.
#pragma once

// Runs the registered benchmarks inside the program's application object, offscreen unless
// QT_QPA_PLATFORM names a platform, then calls `printTable` with the results gathered.
int RunWindowBenchmarks(int argc, char** argv, void (*printTable)());
