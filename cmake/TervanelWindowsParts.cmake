# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the program for Windows is made of and where this machine has it: Qt's and MinGW's DLLs,
# Qt's Spanish texts, wine with Windows' own DLLs; and the name its packages carry. Both the
# packaging and the tests include it; it only finds and names, and runs again in each folder
# that includes it, so that none depends on the order in which another was read.
include_guard(DIRECTORY)

set(TERVANEL_WINDOWS_PACKAGE "tervanel-${PROJECT_VERSION}-windows-x86_64")
# The Debian source package Qt for Windows was built from, and the release whose archive had it:
# TERVANEL_QT_SOURCE_VERSION and TERVANEL_QT_SOURCE_RELEASE, as scripts/build-qt-windows.sh
# recorded them beside that Qt. The licence texts name them.
set(qt_source "${TERVANEL_QT_WINDOWS}/tervanel-qt-source.cmake")
if(NOT EXISTS "${qt_source}")
    message(FATAL_ERROR "${qt_source} is missing: TERVANEL_QT_WINDOWS must name a Qt for Windows "
                        "that scripts/build-qt-windows.sh built")
endif()
include("${qt_source}")

get_target_property(qt_core_dll Qt6::Core LOCATION)
cmake_path(GET qt_core_dll PARENT_PATH TERVANEL_QT_BIN_DIR)

# The folders of the MinGW runtime DLLs (libstdc++, libgcc_s_seh, libwinpthread), where the
# compiler finds them.
set(TERVANEL_MINGW_RUNTIME_DIRS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${dll}")
    endif()
    cmake_path(GET dll_path PARENT_PATH dll_dir)
    cmake_path(NORMAL_PATH dll_dir)
    list(APPEND TERVANEL_MINGW_RUNTIME_DIRS "${dll_dir}")
endforeach()
list(REMOVE_DUPLICATES TERVANEL_MINGW_RUNTIME_DIRS)

find_file(TERVANEL_QT_SPANISH qtbase_es.qm PATHS /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TERVANEL_QT_SPANISH)
    message(FATAL_ERROR "Qt's Spanish texts were not found; install Debian's qt6-translations-l10n")
endif()

find_program(TERVANEL_WINE64 wine64 PATHS /usr/lib/wine)
# Windows' own DLLs, which are not shipped, are told from the others by being among wine's.
find_path(TERVANEL_WINE_DLL_DIR kernel32.dll
    PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TERVANEL_WINE64 OR NOT TERVANEL_WINE_DLL_DIR)
    message(FATAL_ERROR "wine or its Windows DLLs were not found; install Debian's wine64")
endif()

# Sets <out> to a command that runs a Windows program under wine with Qt's and MinGW's folders
# on wine's search path, as a crosscompiling emulator for what is linked against their DLLs
# (tests/windows/under_wine.sh, which says how a program that fails ended). The search path is
# written into a script, since its semicolons would split CMake's list of the command's words.
function(tervanel_wine_with_dlls out)
    set(wine_path "")
    foreach(dir IN ITEMS "${TERVANEL_QT_BIN_DIR}" ${TERVANEL_MINGW_RUNTIME_DIRS})
        string(REPLACE "/" "\\" dir "Z:${dir}")
        string(APPEND wine_path "${dir};")
    endforeach()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/wine-with-dlls.sh")
    file(WRITE "${script}" "exec bash '${PROJECT_SOURCE_DIR}/tests/windows/under_wine.sh' "
                           "'${TERVANEL_WINE64}' '${wine_path}' \"$@\"\n")
    set(${out} /bin/sh "${script}" PARENT_SCOPE)
endfunction()
