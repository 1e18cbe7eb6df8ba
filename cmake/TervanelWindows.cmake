# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program for Windows, delivered by `cpack` two ways: a portable zip and an installer made
# with NSIS, in Spanish. Both hold the same folder: tervanel.exe beside the DLLs it loads,
# Qt's windows platform and style plugins, Qt's Spanish texts, and the licences with a note on
# where each part's source is.
include_guard(GLOBAL)
include(TervanelPackageIdentity)
include(TervanelWindowsParts)
include(TervanelReproducibleArchives)

# The program itself is installed with its target; beside it Qt's platform and style plugins,
# which Qt finds in the program's folder. Qt 6.8 as built here does not bring in its plugins'
# packages with its modules (QT_SKIP_AUTO_PLUGIN_INCLUSION is on), so these two are found by
# their own, where Qt Gui's and Qt Widgets' are. The Windows style's plugin has its Qt 6.7 name;
# before, it had another (the start-up comparison with Qt 6.4 builds against one).
if(Qt6Widgets_VERSION VERSION_LESS 6.7)
    set(windows_style_plugin QWindowsVistaStylePlugin)
else()
    set(windows_style_plugin QModernWindowsStylePlugin)
endif()
find_package(Qt6QWindowsIntegrationPlugin REQUIRED CONFIG
    PATHS "${Qt6Gui_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(Qt6${windows_style_plugin} REQUIRED CONFIG
    PATHS "${Qt6Widgets_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${windows_style_plugin} LIBRARY DESTINATION styles)

# Then the DLLs the program and the plugins import, and theirs in turn, from Qt and MinGW, each
# found by its import tables at install time.
install(CODE "
    set(tervanel_dll_dirs \"${TERVANEL_QT_BIN_DIR};${TERVANEL_MINGW_RUNTIME_DIRS}\")
    set(tervanel_system_dll_dir \"${TERVANEL_WINE_DLL_DIR}\")
    set(tervanel_objdump \"${CMAKE_OBJDUMP}\")
    set(tervanel_strip \"${CMAKE_STRIP}\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TervanelWindowsDlls.cmake")

# Qt looks for its plugins and translations in the program's folder only, never beside it.
set(windows_files "${CMAKE_CURRENT_BINARY_DIR}/windows")
file(WRITE "${windows_files}/qt.conf" "[Paths]\nPrefix = .\n")
install(FILES "${windows_files}/qt.conf" DESTINATION .)

install(FILES "${TERVANEL_QT_SPANISH}" DESTINATION translations)

# The licences: Tervanel's, Qt's, and GCC's runtime exception, taken from Debian's copyright
# file of the MinGW compiler, which quotes it whole.
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
file(READ "${gcc_copyright}" gcc_licences)
string(FIND "${gcc_licences}" "GCC RUNTIME LIBRARY EXCEPTION" exception_start)
set(exception_last_words "requirements of the license of GCC.")
string(FIND "${gcc_licences}" "${exception_last_words}" exception_end)
if(exception_start EQUAL -1 OR exception_end LESS exception_start)
    message(FATAL_ERROR "the GCC Runtime Library Exception was not found in ${gcc_copyright}")
endif()
string(LENGTH "${exception_last_words}" length)
math(EXPR length "${exception_end} + ${length} - ${exception_start}")
string(SUBSTRING "${gcc_licences}" ${exception_start} ${length} exception)
file(WRITE "${windows_files}/GCC-exception-3.1.txt" "${exception}\n")

string(REPLACE "+" "%2B" TERVANEL_QT_SOURCE_VERSION_URL "${TERVANEL_QT_SOURCE_VERSION}")
configure_file("${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in"
    "${windows_files}/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES
    "${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt"
    "${windows_files}/GCC-exception-3.1.txt"
    "${windows_files}/README.txt"
    DESTINATION LICENSES)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION LICENSES RENAME LGPL-3.0.txt)

set(CPACK_PACKAGE_FILE_NAME "${TERVANEL_WINDOWS_PACKAGE}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tervanel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tervanel)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)

set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/resources/windows")
set(CPACK_NSIS_PACKAGE_NAME "Tervanel ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Tervanel)
set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/tervanel.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/tervanel.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_TERVANEL_PROGRAM tervanel.exe)
# The installer is the zip's name with -setup.exe; CPack names every package alike otherwise.
file(WRITE "${windows_files}/CPackNames.cmake"
    "include(\"${TERVANEL_PACKAGE_DATE_FILE}\")\n"
    "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
    "    string(APPEND CPACK_PACKAGE_FILE_NAME -setup)\n"
    "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE "${windows_files}/CPackNames.cmake")
include(CPack)
