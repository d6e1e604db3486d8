#include "app/WebEngine.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <stdexcept>

#include "app/ProgramModule.h"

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

TWebEngine* LoadModule() {
  MakeSharedGlContext();
  QObject* root =
      LoadProgramModule(DRAVELT_WEB_ENGINE_MODULE, DRAVELT_WEB_ENGINE_MODULE_FROM_PROGRAM,
                        "Cannot load the browser engine");
  if (auto* engine = qobject_cast<TWebEngine*>(root)) return engine;
  throw std::runtime_error("Cannot load the browser engine: not its module");
}

}  // namespace

TWebEngine& WebEngine() {
  static TWebEngine* engine = LoadModule();
  return *engine;
}
