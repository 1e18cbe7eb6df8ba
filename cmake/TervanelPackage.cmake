# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package of the program, made with `cpack` from a build of the program. Two builds
# of one commit give the same bytes: the archive's times come from SOURCE_DATE_EPOCH (the last
# commit's time when it is not set), and its modes do not depend on the umask: directories are
# installed with fixed modes, and the archive is rebuilt by dpkg-deb.
include_guard(GLOBAL)
include(TervanelPackageIdentity)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "coil spring stiffness and natural frequency calculator (Spanish)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tervanel computes the stiffness of the coil spring of a car's front\n\
suspension from its material, end type, number of coils and diameters,\n\
and from the mass on the front axle its natural frequency in hertz.\n\
Its interface is in Spanish.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries come from the binary itself; Qt's platform plugins are loaded at run
# time, so no library names them, and without them the window cannot open. Qt's Spanish texts
# and the fonts the window is laid out in are used when present.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")

set(directory_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                    WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${directory_modes})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${directory_modes})
configure_file("${CMAKE_CURRENT_LIST_DIR}/TervanelPackageDate.cmake.in"
               "${CMAKE_BINARY_DIR}/TervanelPackageDate.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/TervanelPackageDate.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/TervanelDebNormalize.cmake")
include(CPack)
