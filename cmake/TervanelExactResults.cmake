# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The compiler settings the core's results depend on to the last bit: every double operation
# rounded once, as written, on every compiler and platform (the recorded results digest checks
# it). Given to the core's library and, through it, to everything built on it, since its
# headers are compiled there too.
include_guard(GLOBAL)

function(tervanel_exact_results target)
    if(MSVC)
        # /fp:precise keeps every operation rounded as written: no contraction into FMA.
        target_compile_options(${target} PUBLIC /fp:precise)
        return()
    endif()
    # A fused multiply-add would change results in the last bit.
    target_compile_options(${target} PUBLIC -ffp-contract=off)
    # 32-bit x86 otherwise computes doubles on the x87 in extended precision, which rounds each
    # result twice; SSE2 rounds once, like every other platform.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4
       AND CMAKE_SYSTEM_PROCESSOR MATCHES "^([iI][3-6]86|[xX]86|x86_64|AMD64|amd64)$")
        target_compile_options(${target} PUBLIC -msse2 -mfpmath=sse)
    endif()
endfunction()
