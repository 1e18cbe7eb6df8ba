#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# From nothing to the calculator on screen: installs what building and running it need and is
# missing (nothing the tests alone need), builds, opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
build=build/app
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_BUILD_TESTS=OFF
cmake --build "$build" -j2
exec "$build/window/tervanel"
