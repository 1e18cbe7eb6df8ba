# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack after it has made the .deb. CPack writes the archive's members with modes taken
# from the umask, so the same package came out with different bytes under umasks 022 and 002.
# dpkg-deb, Debian's own tool, rebuilds it from the same contents with fixed member modes, root
# ownership and SOURCE_DATE_EPOCH's time.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    get_filename_component(dir "${deb}" DIRECTORY)
    set(tree "${dir}/normalize-tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
