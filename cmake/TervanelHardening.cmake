# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The hardening Debian's dpkg-buildflags gives its packages, for Tervanel's own targets built
# with GCC or Clang for Linux. A flag of the same kind that the packager already passes (in
# CMAKE_<LANG>_FLAGS, which the CXXFLAGS environment variable fills on the first configure, the
# configuration's flags or the linker flags) wins: ours is then left out, since our target
# options would otherwise come last on the command line and override it. CMake hands CPPFLAGS
# to no compiler, so a flag there counts for nothing: ours stays.
include_guard(GLOBAL)
include(CheckPIESupported)

option(TERVANEL_HARDENING "Build with the distribution's hardening flags (GCC or Clang on Linux)"
       ON)

function(tervanel_packager_sets pattern out)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    string(JOIN " " given ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}
           ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}})
    if(given MATCHES "${pattern}")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Gives the target the options (COMPILE or LINK) unless the packager passes a flag of the kind
# the pattern matches.
function(tervanel_harden_unless_given target kind pattern)
    tervanel_packager_sets("${pattern}" given)
    if(given)
        return()
    endif()
    if(kind STREQUAL "LINK")
        target_link_options(${target} PRIVATE ${ARGN})
    else()
        target_compile_options(${target} PRIVATE ${ARGN})
    endif()
endfunction()

function(tervanel_harden target)
    if(NOT TERVANEL_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
       OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        return()
    endif()
    tervanel_harden_unless_given(${target} COMPILE "-f(no-)?stack-protector"
                                 -fstack-protector-strong)
    # Fortified functions need the optimiser; without it the compiler warns and does nothing.
    set(optimising "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    tervanel_harden_unless_given(${target} COMPILE "_FORTIFY_SOURCE"
                                 "$<${optimising}:-U_FORTIFY_SOURCE>"
                                 "$<${optimising}:-D_FORTIFY_SOURCE=2>")
    tervanel_harden_unless_given(${target} COMPILE "-f(no-)?stack-clash-protection"
                                 -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8)
        tervanel_harden_unless_given(${target} COMPILE "-f(no-)?cf-protection" -fcf-protection)
    endif()
    tervanel_harden_unless_given(${target} LINK "-z,?(no)?relro" LINKER:-z,relro)
    tervanel_harden_unless_given(${target} LINK "-z,?(now|lazy)" LINKER:-z,now)
    # A fully static program (the cross builds' tests) cannot also be position-independent.
    tervanel_packager_sets("(^| )-static( |$)" static_given)
    if(NOT static_given)
        check_pie_supported(LANGUAGES CXX)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
endfunction()
