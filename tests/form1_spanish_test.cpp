// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spanish.h"
#include "window_fixture.h"

#ifdef TERVANEL_ATSPI_LANGUAGE
#include "atspi_language.h"
#endif

#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using Form1Spanish = WindowTest;

QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    return texts;
}

// Qt's own texts are Spanish like the window's, whatever the locale (CTest runs this under a
// Spanish and a German one too): here the context menu of every box.
TEST_F(Form1Spanish, EveryBoxsContextMenuIsSpanish) {
    const QStringList spanish{QStringLiteral("Deshacer"),        QStringLiteral("Rehacer"),
                              QStringLiteral("Cortar"),          QStringLiteral("Copiar"),
                              QStringLiteral("Pegar"),           QStringLiteral("Borrar"),
                              QStringLiteral("Seleccionar todo")};
    for (QLineEdit* box :
         {control<QLineEdit>("Text1"), control<QLineEdit>("text2"), control<QLineEdit>("text3"),
          control<QLineEdit>("text4"), materialEdit()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        EXPECT_EQ(actionTexts(*menu), spanish);
    }
}

// A folder without the translation changes nothing and reports nothing.
TEST_F(Form1Spanish, AMissingTranslationIsSilent) {
    const QTemporaryDir empty;
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    const bool found = installQtSpanish(*QCoreApplication::instance(),
                                        {empty.path(), QStringLiteral("/nonexistent")});
    qInstallMessageHandler(previous);
    EXPECT_FALSE(found);
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(installQtSpanish(*QCoreApplication::instance(), qtTranslationFolders()))
        << "Qt's Spanish translation is not installed (Debian's qt6-translations-l10n)";
}

// The process's default locale stays the user's: numbers are still written in it.
TEST_F(Form1Spanish, TheDefaultLocaleIsLeftAlone) {
    EXPECT_EQ(QLocale(), QLocale::system());
}

#ifdef TERVANEL_ATSPI_LANGUAGE
// An assistive tool asking the application's language over AT-SPI is told Spanish; every other
// call goes on to Qt's bridge.
TEST_F(Form1Spanish, AssistiveToolsAreToldSpanish) {
    const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");
    const QString application = QStringLiteral("org.a11y.atspi.Application");
    const struct {
        QString path;
        QString interface;
        QString member;
        bool answered;
    } calls[] = {
        {root, application, QStringLiteral("GetLocale"), true},
        {root, application, QStringLiteral("GetToolkitName"), false},
        {root, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetLocale"), false},
        {QStringLiteral("/org/a11y/atspi/accessible/12"), application, QStringLiteral("GetLocale"),
         false},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE((call.path + u' ' + call.interface + u' ' + call.member).toStdString());
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.tervanel.Test"), call.path, call.interface, call.member);
        message << 5U; // the message locale (LC_MESSAGES)
        const std::optional<QDBusMessage> reply = spanishLanguageReply(message);
        ASSERT_EQ(reply.has_value(), call.answered);
        if (reply) {
            EXPECT_EQ(reply->type(), QDBusMessage::ReplyMessage);
            EXPECT_EQ(reply->arguments(), QVariantList{QStringLiteral("es")});
        }
    }
}
#endif

} // namespace
