// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spanish.h"
#include "window_fixture.h"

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

// Qt tells assistive technology the default locale's name, so the default is Spanish, Spain's;
// the user's locale, which writes the numbers, is still what the environment says.
TEST_F(Form1Spanish, TheDefaultLocaleIsSpanishAndTheSystemsIsTheUsers) {
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_ES"));
    const QString chosen = qEnvironmentVariable("LC_ALL");
    if (!chosen.isEmpty()) {
        EXPECT_EQ(QLocale::system().name(), QLocale(chosen.section(u'.', 0, 0)).name());
    }
}

} // namespace
