# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Strict settings for Tervanel's own targets only (never directory-wide), so that
# third-party and generated code keeps its own warnings: the warnings, the hardening, and the
# sanitizers when asked for. What the results depend on is in TervanelExactResults.
include_guard(GLOBAL)
include(TervanelHardening)

option(TERVANEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TERVANEL_FUZZ "Build the libFuzzer targets (clang), with sanitizer coverage" OFF)
# Off by default: a user's or packager's newer compiler may warn where ours does not, and that
# must not stop their build. The test command and CI turn it on.
option(TERVANEL_WERROR "Treat warnings in Tervanel's own targets as errors" OFF)

function(tervanel_strict target)
    tervanel_harden(${target})
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 /permissive-
            $<$<BOOL:${TERVANEL_WERROR}>:/WX>)
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
        -Wold-style-cast $<$<BOOL:${TERVANEL_WERROR}>:-Werror>)
    set(sanitizers "")
    if(TERVANEL_SANITIZE OR TERVANEL_FUZZ)
        set(sanitizers "address,undefined")
    endif()
    if(TERVANEL_FUZZ)
        set(sanitizers "fuzzer-no-link,${sanitizers}")
    endif()
    if(sanitizers)
        target_compile_options(${target} PRIVATE
            -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=${sanitizers})
    endif()
endfunction()
