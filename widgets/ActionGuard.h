// The boundary of every action of the windows: an error that ends a handler stops here,
// inside our own code, so that no exception passes through Qt's frames.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// The title of the error boxes.
inline constexpr const char* kApplicationTitle = "Dravelt";

// Shows an error message to the user; tests replace it to record the message.
using TErrorBox = std::function<void(const QString& title, const QString& message)>;
void SetErrorBox(TErrorBox box);
// Shows `message` (bytes, full-stop rule applied here) titled with the application's title.
void ShowErrorMessage(const std::string& message);

// Runs one action. An error that ends it shows its message in the box and the program goes
// on with what the action left; an action the user cancelled ends without a message (the
// window says so itself). Nothing is thrown out of it.
void RunAction(const std::function<void()>& action) noexcept;

// Calls `handler` with the arguments when it takes them, else with none. A function
// template of its own, so that the call that does not fit is never compiled (clang checks
// a call in a lambda's discarded branch that depends on no parameter of its own).
template <typename Handler, typename... Args>
void CallWithWhatItTakes(const Handler& handler, Args&&... args) {
  if constexpr (std::is_invocable_v<const Handler&, Args...>) {
    handler(std::forward<Args>(args)...);
  } else {
    handler();
  }
}

// `handler` made to run inside RunAction: what a window connects to a signal or sets as a
// control's event. It gets the arguments it is called with when it takes them (a signal's
// arguments that it does not take are left out).
//
//   connect(button, &QPushButton::clicked, form, Guarded([form] { form->Button1Click(); }));
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&... args) {
    RunAction([&] { CallWithWhatItTakes(handler, std::forward<decltype(args)>(args)...); });
  };
}
