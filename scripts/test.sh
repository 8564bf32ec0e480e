#!/usr/bin/env bash
# Sets up, builds and runs every test (offscreen; the browser engine needs no sandbox as root).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings fail the test build. They are looked for in the build's output rather than
# turned into errors with -Werror, so that the compiler cache of an ordinary build serves.
mkdir -p build
bash scripts/setup.sh 2>&1 | tee build/build-output.log
if grep -qE "\.(c|cc|cpp|h|hpp):[0-9]+(:[0-9]+)?: warning:" build/build-output.log; then
  echo "The build printed compiler warnings (see above); the tests do not run." >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
(cd build && ctest --output-on-failure --timeout 600 -j 2)
# Fuzz targets, each for 20 seconds, in their own sanitized clang build.
bash scripts/fuzz.sh
