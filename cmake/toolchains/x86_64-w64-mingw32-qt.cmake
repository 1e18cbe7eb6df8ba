# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# 64-bit Windows with mingw-w64 (posix threads), linked against shared libraries, as Qt for
# Windows is built and as the whole program is delivered. TERVANEL_QT_WINDOWS names the folder
# of that Qt (scripts/build-qt-windows.sh prints it); without it only Qt itself can be built.
# The host's Qt, whose tools both builds run, is named here only: the script reads it here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
find_program(TERVANEL_WINE64 wine64 PATHS /usr/lib/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TERVANEL_WINE64})

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(TERVANEL_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH "${TERVANEL_QT_WINDOWS}")
    list(APPEND CMAKE_PREFIX_PATH "${TERVANEL_QT_WINDOWS}")
    # Qt's tools run on this machine: the host's, of the same version.
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
