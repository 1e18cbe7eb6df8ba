# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a test program on the tests a GoogleTest filter chooses, and fails when any one of the
# filter's patterns chose none: GoogleTest passes a pattern that matches nothing, so a renamed
# test would otherwise drop out of the run unseen.
#
#   cmake -DFILTER=<pattern>:<pattern>... -P filtered_run.cmake -- <program> [<argument>...]

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(command STREQUAL "" OR FILTER STREQUAL "")
    message(FATAL_ERROR "usage: cmake -DFILTER=<patterns> -P filtered_run.cmake -- <program>...")
endif()

execute_process(COMMAND ${command} --gtest_filter=${FILTER}
                OUTPUT_VARIABLE output ECHO_OUTPUT_VARIABLE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the test program failed (${status})")
endif()

# The names of the tests that ran, one a line.
string(REGEX MATCHALL "\\[ RUN      \\] [^\r\n]+" runs "${output}")
list(TRANSFORM runs REPLACE "^\\[ RUN      \\] " "")
string(REPLACE ":" ";" patterns "${FILTER}")
set(unmatched "")
foreach(pattern IN LISTS patterns)
    # GoogleTest's wildcards as a regular expression: `*` any run, `?` any one character.
    string(REGEX REPLACE "([][.+^$()|\\\\])" "\\\\\\1" regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    string(REPLACE "?" "." regex "${regex}")
    set(matched FALSE)
    foreach(name IN LISTS runs)
        if(name MATCHES "^${regex}$")
            set(matched TRUE)
            break()
        endif()
    endforeach()
    if(NOT matched)
        list(APPEND unmatched "${pattern}")
    endif()
endforeach()
if(unmatched)
    list(JOIN unmatched ", " unmatched)
    message(FATAL_ERROR "no test matches: ${unmatched}")
endif()
