// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window speaks Spanish whatever the user's locale, and so must what Qt itself supplies:
// the boxes' context menus, the standard dialogs' texts, and the language an assistive tool is
// told, which Qt takes from the default locale. The numbers are still written in the user's
// locale, which QLocale::system() gives whatever the default is.

#include <QStringList>

class QCoreApplication;

// Where Qt's Spanish translation is looked for, in order: Qt's own translations folder, then
// `translations` beside the program, where the Windows build ships it.
[[nodiscard]] QStringList qtTranslationFolders();

// Installs Qt's Spanish translation (qtbase_es) in `app` from the first of `folders` that
// holds it, and returns whether one did. Without it Qt's texts stay as they were, silently.
bool installQtSpanish(QCoreApplication& app, const QStringList& folders);

// Qt's texts in Spanish where the translation is installed, and Spanish (Spain) as the default
// locale, which is what assistive technology is told.
void useSpanishThroughout(QCoreApplication& app);
