// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"
#include "caption_fit.h"
#include "spanish.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Without a display Qt would stop with a toolkit error; say plainly what is missing instead. A
// window nobody can see would be no help, so no invisible display is suggested.
bool displayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

// Messages name the program as it was started, as command-line programs do; a start with no
// arguments at all (argc 0) is possible and gets the usual name.
const char* programName(int argc, char* argv[]) {
    if (argc < 1 || argv[0] == nullptr || *argv[0] == '\0')
        return "tervanel";
    const char* slash = std::strrchr(argv[0], '/');
    return slash == nullptr ? argv[0] : slash + 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (displayMissing()) {
        std::fprintf(stderr,
                     "%s: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "Tervanel is a window and needs a graphical session (X11 or Wayland) to run\n",
                     programName(argc, argv));
        return 1;
    }
    QApplication app(argc, argv);
    // Matches the running window to its launcher (and so to its icon in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tervanel.Tervanel"));
    useSpanishThroughout(app);
    const auto form = buildInFittingFont([] { return std::make_unique<Form1>(); });
    form->show();
    return QApplication::exec();
}
