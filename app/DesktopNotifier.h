// Desktop notifications through the freedesktop.org service on the session bus.
#pragma once

#include <QDBusConnection>
#include <optional>
#include <string>

inline constexpr const char* kNotificationsService = "org.freedesktop.Notifications";
inline constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";

class TDesktopNotifier {
 public:
  // On the session bus of the desktop, connected at the first notification: most starts
  // show none, and the connection costs the start its time and memory. Tests give a bus of
  // their own.
  TDesktopNotifier() = default;
  explicit TDesktopNotifier(QDBusConnection bus) : bus_(std::move(bus)) {}

  // Shows a notification titled `title` with the text `body` (both UTF-8), without waiting
  // for the service's answer, so a slow service never holds the window up. Without a bus
  // or a service nothing happens.
  void Notify(const std::string& title, const std::string& body) const;

 private:
  mutable std::optional<QDBusConnection> bus_;
};
