#!/usr/bin/env bash
# Builds Vendrasel as a Debian package and installs it (menu entry, icon, `vendrasel` on PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
(cd build && cpack -G DEB)
apt-get install -y "./build/vendrasel_$(sed -n 's/^project(Vendrasel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_amd64.deb"
