#!/usr/bin/env bash
# Sets up, builds and runs every test (offscreen; the browser engine needs no sandbox as root).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings fail the test build.
VENDRASEL_WERROR=ON bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
cd build
ctest --output-on-failure --timeout 600 -j 2
