#!/usr/bin/env bash
# Installs what building and testing Nestwick needs on Debian (idempotent).
set -euo pipefail
packages=(build-essential cmake pkg-config libwxgtk3.2-dev wx3.2-i18n libgtest-dev googletest
          gettext xvfb xauth openbox x11-utils zip libx11-dev libxtst-dev libgtk-3-dev clang libclang-rt-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
