# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run at install time (install(SCRIPT), set up by TervanelWindows): copies beside the program
# the DLLs that it and the plugins installed with it import, and theirs in turn, from Qt and
# MinGW, as MinGW's objdump reads their import tables; fails on an import found nowhere.
# Windows matches DLL names in any case, so they are looked up by their lower-case names.
# (CMake's own search does that too, and then finds no Qt6Core.dll on a case-sensitive file
# system.) Debian's MinGW DLLs keep their debugging data; the copies shipped are stripped,
# like the program.
#
# Set before it runs: tervanel_dll_dirs (the folders of the DLLs that may be shipped),
# tervanel_system_dll_dir (Windows' own DLLs, as wine has them), tervanel_objdump and
# tervanel_strip (MinGW's tools).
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
