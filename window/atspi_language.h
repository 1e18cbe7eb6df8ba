// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

#include <optional>

// Qt's AT-SPI bridge answers an assistive tool that asks the application's language
// (org.a11y.atspi.Application.GetLocale) with the default locale's name, the user's; but the
// window is Spanish in every locale, and a screen reader picks its voice by that answer. This
// stands in front of the bridge on the accessibility bus: it answers that one question with
// "es" and hands every other message to the bridge. The bridge registers itself right after
// it tells the activation observers that it is active, so the takeover follows that news.
class AtSpiSpanishLanguage : public QDBusVirtualObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit AtSpiSpanishLanguage(QObject* parent);
    ~AtSpiSpanishLanguage() override;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    [[nodiscard]] QString introspect(const QString& path) const override;

Q_SIGNALS:
    // Queued to the takeover, which must wait until the bridge has registered.
    void bridgeActivated();

private:
    void accessibilityActiveChanged(bool active) override;
    void standInFrontOfTheBridge();

    QPointer<QDBusVirtualObject> bridge_;
};

// The reply to `call` when it asks the application's language; nothing for any other call.
[[nodiscard]] std::optional<QDBusMessage> spanishLanguageReply(const QDBusMessage& call);
