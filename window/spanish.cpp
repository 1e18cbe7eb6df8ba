// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QStringList qtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

bool installQtSpanish(QCoreApplication& app, const QStringList& folders) {
    for (const QString& folder : folders) {
        // Each folder gets its own translator, owned by `app`; one that fails to load is deleted
        // at once, so at most one stays installed.
        auto* translator = new QTranslator(&app);
        // The first folder that holds qtbase_es wins, so Qt's own folder takes precedence over the
        // one beside the program.
        if (translator->load(QStringLiteral("qtbase_es"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

void useSpanishThroughout(QCoreApplication& app) {
    installQtSpanish(app, qtTranslationFolders());
    // Affects every QLocale built afterwards with no arguments; QLocale::system() still follows
    // the user's settings.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}
