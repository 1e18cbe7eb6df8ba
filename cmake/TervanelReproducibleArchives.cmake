# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Packages that `cpack` makes give the same bytes from two builds of one commit: their times
# come from SOURCE_DATE_EPOCH (the last commit's time when it is not set), the files they hold
# are given that time too, and their modes do not depend on the umask, since directories are
# installed with fixed modes. Gives TERVANEL_PACKAGE_DATE_FILE, for cpack to read (include it
# from CPACK_PROJECT_CONFIG_FILE).
include_guard(GLOBAL)

set(directory_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                    WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${directory_modes})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${directory_modes})
set(TERVANEL_PACKAGE_DATE_FILE "${CMAKE_BINARY_DIR}/TervanelPackageDate.cmake")
configure_file("${CMAKE_CURRENT_LIST_DIR}/TervanelPackageDate.cmake.in"
               "${TERVANEL_PACKAGE_DATE_FILE}" @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/TervanelStagedTimes.cmake")
