// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspi_language.h"

#include <QDBusConnection>

namespace {

// The names Qt's bridge uses: its connection to the accessibility bus, and the path under
// which it serves every accessible object, the application's being `root`.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kAccessibles = QStringLiteral("/org/a11y/atspi/accessible");

} // namespace

std::optional<QDBusMessage> spanishLanguageReply(const QDBusMessage& call) {
    if (call.type() != QDBusMessage::MethodCallMessage ||
        call.path() != kAccessibles + QStringLiteral("/root") ||
        call.interface() != QStringLiteral("org.a11y.atspi.Application") ||
        call.member() != QStringLiteral("GetLocale"))
        return std::nullopt;
    return call.createReply(QStringLiteral("es"));
}

AtSpiSpanishLanguage::AtSpiSpanishLanguage(QObject* parent) : QDBusVirtualObject(parent) {
    connect(this, &AtSpiSpanishLanguage::bridgeActivated, this,
            &AtSpiSpanishLanguage::standInFrontOfTheBridge, Qt::QueuedConnection);
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive())
        Q_EMIT bridgeActivated();
}

AtSpiSpanishLanguage::~AtSpiSpanishLanguage() {
    QAccessible::removeActivationObserver(this);
}

void AtSpiSpanishLanguage::accessibilityActiveChanged(bool active) {
    if (active)
        Q_EMIT bridgeActivated();
}

// The bridge is a virtual object, found by its path like any other; should this one fail to
// take its place, the bridge gets it back.
void AtSpiSpanishLanguage::standInFrontOfTheBridge() {
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected())
        return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kAccessibles));
    if (bridge == nullptr || bridge == this)
        return;
    bus.unregisterObject(kAccessibles);
    if (bus.registerVirtualObject(kAccessibles, this, QDBusConnection::SubPath)) {
        bridge_ = bridge;
        return;
    }
    bus.registerVirtualObject(kAccessibles, bridge, QDBusConnection::SubPath);
}

bool AtSpiSpanishLanguage::handleMessage(const QDBusMessage& message,
                                         const QDBusConnection& connection) {
    if (const std::optional<QDBusMessage> reply = spanishLanguageReply(message))
        return QDBusConnection(connection).send(*reply);
    return bridge_ != nullptr && bridge_->handleMessage(message, connection);
}

QString AtSpiSpanishLanguage::introspect(const QString& path) const {
    return bridge_ != nullptr ? bridge_->introspect(path) : QString();
}
