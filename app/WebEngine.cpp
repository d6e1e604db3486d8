#include "app/WebEngine.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <stdexcept>

#include "text/ProgramFile.h"

// Qt's own setter of the context that every OpenGL context of the program shares with.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The engine renders through contexts shared with one global context. Qt makes it at
// start-up when asked before the application object exists, which costs every start
// the graphics driver's load; made here, only a program that shows a page pays.
void MakeSharedGlContext() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext;
  context->create();
  qt_gl_set_global_share_context(context);
  qAddPostRoutine([] {
    delete QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
  });
}

// In the program's library folder when installed; where the build put it for the
// programs of the build tree (tests, benchmarks), and only for those, so an installed
// program never loads code from a build folder.
QStringList ModuleCandidates() {
  const std::filesystem::path exe = ProgramFile();
  if (exe.empty()) return {};
  if (InBuildTree(exe)) return {DRAVELT_WEB_ENGINE_MODULE};
  return {QString::fromStdString(
      (exe.parent_path() / DRAVELT_WEB_ENGINE_MODULE_FROM_PROGRAM).lexically_normal().string())};
}

TWebEngine* LoadModule() {
  MakeSharedGlContext();
  QString errors;
  for (const QString& file : ModuleCandidates()) {
    // Never unloaded: the engine keeps threads and processes until the program ends.
    auto* loader = new QPluginLoader(file);
    if (auto* engine = qobject_cast<TWebEngine*>(loader->instance())) return engine;
    errors += loader->errorString() + '\n';
    delete loader;
  }
  throw std::runtime_error(("Cannot load the browser engine: " + errors.trimmed()).toStdString());
}

}  // namespace

TWebEngine& WebEngine() {
  static TWebEngine* engine = LoadModule();
  return *engine;
}
