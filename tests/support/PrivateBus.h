// A D-Bus session bus of the test's own, and a stand-in for the desktop's notification
// service on it that keeps what it is asked to show.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

// Starts dbus-daemon with the session configuration for as long as it lives, and stops
// that process (and only it) at the end.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool Running() const { return !address_.isEmpty(); }
  // A new connection to the bus, named `name` within the test process.
  QDBusConnection Connect(const QString& name);

 private:
  QProcess daemon_;
  QString address_;
  std::vector<QString> connections_;
};

// Answers org.freedesktop.Notifications's Notify and GetCapabilities on its own connection.
class NotificationStandIn : public QDBusVirtualObject {
 public:
  struct Shown {
    std::string app;
    std::string title;
    std::string body;
  };

  // Takes the service's name on `bus`; false in Registered() when it could not.
  explicit NotificationStandIn(QDBusConnection bus);
  ~NotificationStandIn() override;
  bool Registered() const { return registered_; }

  // What Notify was asked to show, once every call sent on `sender` before this one has
  // been answered: GetCapabilities on the same connection comes after them all.
  std::vector<Shown> ShownAfterAllSentOn(const QDBusConnection& sender);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusConnection bus_;
  bool registered_ = false;
  std::vector<Shown> shown_;
};
