#!/usr/bin/env bash
# Sets up, builds and starts Vendrasel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec ./build/src/vendrasel
