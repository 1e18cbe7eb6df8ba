# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program for Windows, delivered by `cpack` two ways: a portable zip and an installer made
# with NSIS, in Spanish. Both hold the same folder: tervanel.exe beside the DLLs it loads,
# Qt's windows platform and style plugins, Qt's Spanish texts, and the licences with a note on
# where each part's source is.
include_guard(GLOBAL)
include(TervanelPackageIdentity)

set(TERVANEL_WINDOWS_PACKAGE "tervanel-${PROJECT_VERSION}-windows-x86_64")
# The Debian source package Qt for Windows is built from (scripts/build-qt-windows.sh).
set(TERVANEL_QT_SOURCE_VERSION 6.4.2+dfsg-10)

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
get_target_property(qt_core_dll Qt6::Core LOCATION)
cmake_path(GET qt_core_dll PARENT_PATH TERVANEL_QT_BIN_DIR)

# Windows' own DLLs, which are not shipped, are told from the others by being among wine's.
find_path(TERVANEL_WINE_DLL_DIR kernel32.dll
    PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TERVANEL_WINE_DLL_DIR)
    message(FATAL_ERROR "wine's Windows DLLs were not found; install Debian's wine64")
endif()

# The program itself is installed with its target; beside it Qt's platform and style plugins,
# which Qt finds in the program's folder.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)

# Then the DLLs the program and the plugins import, and theirs in turn, from Qt and MinGW, as
# MinGW's objdump reads their import tables. Windows matches DLL names in any case, so they are
# looked up by their lower-case names. (CMake's own search does that too, and then finds no
# Qt6Core.dll on a case-sensitive file system.) Debian's MinGW DLLs keep their debugging data;
# the copies shipped are stripped, like the program.
install(CODE "
    set(tervanel_dll_dirs \"${TERVANEL_QT_BIN_DIR};${TERVANEL_MINGW_RUNTIME_DIRS}\")
    set(tervanel_system_dll_dir \"${TERVANEL_WINE_DLL_DIR}\")
    set(tervanel_objdump \"${CMAKE_OBJDUMP}\")
    set(tervanel_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    foreach(dir IN LISTS tervanel_dll_dirs)
        file(GLOB dlls "${dir}/*.dll")
        foreach(dll IN LISTS dlls)
            cmake_path(GET dll FILENAME name)
            string(TOLOWER "${name}" name)
            set("shippable_${name}" "${dll}")
        endforeach()
    endforeach()
    file(GLOB dlls "${tervanel_system_dll_dir}/*.dll")
    foreach(dll IN LISTS dlls)
        cmake_path(GET dll FILENAME name)
        string(TOLOWER "${name}" name)
        set("system_${name}" TRUE)
    endforeach()

    file(GLOB_RECURSE importers "${folder}/*.exe" "${folder}/*.dll")
    set(shipped "")
    while(importers)
        list(POP_FRONT importers importer)
        execute_process(COMMAND "${tervanel_objdump}" -p "${importer}"
            OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
        list(TRANSFORM imports REPLACE "DLL Name: " "")
        foreach(import IN LISTS imports)
            string(TOLOWER "${import}" name)
            if(DEFINED "shippable_${name}")
                list(FIND shipped "${name}" index)
                if(index EQUAL -1)
                    list(APPEND shipped "${name}")
                    file(INSTALL "${shippable_${name}}" DESTINATION "${folder}")
                    cmake_path(GET shippable_${name} FILENAME file_name)
                    list(APPEND importers "${folder}/${file_name}")
                endif()
            elseif(NOT DEFINED "system_${name}" AND NOT name MATCHES "^(api|ext)-ms-")
                message(FATAL_ERROR "${importer} imports ${import}, which is neither in Qt "
                                    "nor MinGW nor one of Windows' own DLLs")
            endif()
        endforeach()
    endwhile()

    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls "${folder}/*.dll")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND "${tervanel_strip}" --strip-unneeded "${dll}"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

# Qt looks for its plugins and translations in the program's folder only, never beside it.
set(windows_files "${CMAKE_CURRENT_BINARY_DIR}/windows")
file(WRITE "${windows_files}/qt.conf" "[Paths]\nPrefix = .\n")
install(FILES "${windows_files}/qt.conf" DESTINATION .)

find_file(TERVANEL_QT_SPANISH qtbase_es.qm PATHS /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TERVANEL_QT_SPANISH)
    message(FATAL_ERROR "Qt's Spanish texts were not found; install Debian's qt6-translations-l10n")
endif()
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
    "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
    "    string(APPEND CPACK_PACKAGE_FILE_NAME -setup)\n"
    "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE "${windows_files}/CPackNames.cmake")
include(CPack)
