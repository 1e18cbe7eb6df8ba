# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once it has installed the files into its staging folder, before it packages
# them: every file and folder there gets SOURCE_DATE_EPOCH's time. The zip takes that time
# anyway, but NSIS stores each file's own time in the installer, which is the build's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    if(staged)
        execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
