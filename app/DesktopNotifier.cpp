#include "app/DesktopNotifier.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "app/Application.h"

namespace {

// The service chooses how long a notification stays.
constexpr int kServerTimeout = -1;

}  // namespace

void TDesktopNotifier::Notify(const std::string& title, const std::string& body) const {
  if (!bus_) bus_ = QDBusConnection::sessionBus();
  if (!bus_->isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                                     kNotificationsService, "Notify");
  call << QString(kApplicationTitle) << 0u << QString("dravelt") << QString::fromStdString(title)
       << QString::fromStdString(body) << QStringList() << QVariantMap() << kServerTimeout;
  // The answer, or the bus's word that no service runs, is of no use to the program.
  bus_->send(call);
}
