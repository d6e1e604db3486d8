/*
 * Picks a module's file by where the running program lies, then loads it and hands out its root
 * object.
 */
#include "app/ProgramModule.h"

#include <QPluginLoader>
#include <stdexcept>

#include "text/ProgramFile.h"

QObject* LoadProgramModule(const QString& builtAt, const QString& fromProgram,
                           const QString& what) {
  const std::filesystem::path exe = ProgramFile();
  QString file;
  if (!exe.empty()) {
    file = InBuildTree(exe)
               ? builtAt
               : QString::fromStdString(
                     (exe.parent_path() / fromProgram.toStdString()).lexically_normal().string());
  }
  // Deleted only on failure; after a success the loader has no owner and stays alive with its
  // module.
  auto* loader = new QPluginLoader(file);
  if (QObject* root = loader->instance()) return root;
  const QString error = loader->errorString();
  delete loader;
  throw std::runtime_error((what + ": " + error).toStdString());
}
