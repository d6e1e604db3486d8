/*
 * Runs a separate D-Bus daemon for a test and puts a recording notification service on it. The
 * daemon prints its address, which each connection then uses to reach this bus. Notify calls are
 * recorded in the order they are handled, and a later call on the sender's connection serves as
 * the signal that earlier ones are done.
 */
#include "tests/support/PrivateBus.h"

#include <QDBusMessage>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Long enough for a loaded machine to start the daemon; a wait, not a measured time.
constexpr int kStartWaitMs = 30000;

}  // namespace

PrivateBus::PrivateBus() {
  daemon_.setProgram("dbus-daemon");
  daemon_.setArguments({"--session", "--nofork", "--nopidfile", "--print-address=1"});
  daemon_.start();
  // Leaving here keeps the address empty, which is how Running() reports the failure.
  if (!daemon_.waitForStarted(kStartWaitMs)) return;
  // Output can arrive in parts, so this waits for a complete line. The loop also ends when the
  // wait fails, for instance because the daemon has exited.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartWaitMs)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  if (daemon_.state() != QProcess::NotRunning) {
    daemon_.terminate();
    // A daemon that ignores the polite request is killed, and the second wait lets the process end
    // before its QProcess is destroyed.
    if (!daemon_.waitForFinished(kStartWaitMs)) daemon_.kill();
    daemon_.waitForFinished(kStartWaitMs);
  }
}

QDBusConnection PrivateBus::Connect(const QString& name) {
  connections_.push_back(name);
  return QDBusConnection::connectToBus(address_, name);
}

NotificationStandIn::NotificationStandIn(QDBusConnection bus) : bus_(std::move(bus)) {
  registered_ = bus_.registerService(kService) &&
                bus_.registerVirtualObject(kPath, this, QDBusConnection::SingleNode);
}

NotificationStandIn::~NotificationStandIn() {
  bus_.unregisterObject(kPath);
  bus_.unregisterService(kService);
}

std::vector<NotificationStandIn::Shown> NotificationStandIn::ShownAfterAllSentOn(
    const QDBusConnection& sender) {
  const QDBusMessage ping =
      QDBusMessage::createMethodCall(kService, kPath, kService, "GetCapabilities");
  QDBusConnection(sender).call(ping, QDBus::BlockWithGui);
  return shown_;
}

QString NotificationStandIn::introspect(const QString&) const { return {}; }

bool NotificationStandIn::handleMessage(const QDBusMessage& message,
                                        const QDBusConnection& connection) {
  if (message.member() == "Notify") {
    const QList<QVariant> args = message.arguments();
    // Notify takes eight arguments; numbers 0, 3 and 4 are the application name, the summary and
    // the body.
    if (args.size() == 8) {
      shown_.push_back({args[0].toString().toStdString(), args[3].toString().toStdString(),
                        args[4].toString().toStdString()});
    }
    // The reply is the notification's id: the count after adding, so the first one shown gets 1.
    connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(shown_.size()))));
    return true;
  }
  if (message.member() == "GetCapabilities") {
    connection.send(message.createReply(QVariant(QStringList{"body"})));
    return true;
  }
  // Tells Qt that the message was not handled here.
  return false;
}
