#!/usr/bin/env bash
# Installs every Debian package the project needs to build and test. Safe to run again.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  libcairo2-dev libimagequant-dev libpng-dev libwebp-dev zlib1g-dev
  fonts-b612 fonts-dseg fontconfig
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64
  binutils python3
  clang libclang-rt-dev
  libcpp-httplib-dev nlohmann-json3-dev
  chromium
)
# Node and npm come with these machines; Debian's own are installed only where node is missing (its npm
# conflicts with the Node that is there).
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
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

# The browser tests' one npm package (Playwright's library, which drives the Chromium above and
# downloads no browser of its own), pinned by its lock file.
browser_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.installed-from-lock"; then
  (cd "$browser_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
   cp package-lock.json node_modules/.installed-from-lock)
fi

# The flight model: JSBSim's stand-alone program, from Debian's flightgear package. Installing that
# package would pull over a gigabyte of scenery, so the one package is fetched and only the program is
# unpacked, into deps/jsbsim/ (it needs only libc, libstdc++, zlib and expat). The build copies it
# beside gaugehost.
jsbsim_dir="$(cd "$(dirname "$0")/.." && pwd)/deps/jsbsim"
if [ ! -x "$jsbsim_dir/JSBSim" ]; then
  fetch=$(mktemp -d)
  trap 'rm -rf "$fetch"' EXIT
  download() { (cd "$fetch" && apt-get download -q flightgear 2>&1 | grep -v 'unsandboxed' >&2 || true); }
  download
  # The package lists may be older than the package's current version: fetched again once, as root.
  if ! ls "$fetch"/flightgear_*.deb >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
    apt-get update -q && download
  fi
  deb=$(ls "$fetch"/flightgear_*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    echo "setup: cannot fetch Debian's flightgear package for JSBSim (apt-get download flightgear)" >&2
    exit 2
  fi
  dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$fetch" ./usr/games/JSBSim
  mkdir -p "$jsbsim_dir"
  install -m 0755 "$fetch/usr/games/JSBSim" "$jsbsim_dir/JSBSim.new"
  mv "$jsbsim_dir/JSBSim.new" "$jsbsim_dir/JSBSim"
  "$jsbsim_dir/JSBSim" --version >/dev/null
fi
