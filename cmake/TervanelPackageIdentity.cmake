# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Who makes the program and where it lives, the same in every platform's package.
include_guard(GLOBAL)

set(CPACK_PACKAGE_NAME tervanel)
set(CPACK_PACKAGE_VENDOR "Orvalis - Quendra")
set(CPACK_PACKAGE_CONTACT "Tervanel developers <dev@tervanel.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tervanel.org")
