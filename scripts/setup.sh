#!/usr/bin/env bash
# Installs every Debian package the project needs to build and test. Safe to run again.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  libcairo2-dev libimagequant-dev libpng-dev
  fonts-b612 fonts-dseg fontconfig
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64
  binutils python3
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 2
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
