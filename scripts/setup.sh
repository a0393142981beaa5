#!/usr/bin/env bash
# Installs every Debian package the project needs to build and test. Safe to run again.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  libcairo2-dev libimagequant-dev libpng-dev libwebp-dev zlib1g-dev
  fonts-b612 fonts-dseg fontconfig
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64
  binutils python3
  clang libclang-rt-dev
  libcpp-httplib-dev nlohmann-json3-dev dpkg-dev xz-utils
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

# cpp-httplib for the Windows server. Debian builds it as a Linux library only; the Windows host uses it
# header-only, from Debian's source package of the very version installed above (its patches applied).
# The source is fetched with apt from this machine's own Debian sources, read as source indexes into a
# temporary folder (the system's apt settings stay as they are), and its header unpacked into
# deps/httplib/, where the Windows build finds it.
httplib_dir="$(cd "$(dirname "$0")/.." && pwd)/deps/httplib"
httplib_version=$(dpkg-query -W -f='${Version}' libcpp-httplib-dev)
if [ "$(cat "$httplib_dir/VERSION" 2>/dev/null)" != "$httplib_version" ]; then
  src=$(mktemp -d)
  trap 'rm -rf "${fetch:-}" "$src"' EXIT
  mkdir -p "$src/lists/partial" "$src/parts" "$src/cache" "$src/get"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f"
  done >"$src/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >"$src/parts/$(basename "$f")"
  done
  apt_src=(-q -o "Dir::Etc::SourceList=$src/sources.list" -o "Dir::Etc::SourceParts=$src/parts"
           -o "Dir::State::Lists=$src/lists" -o "Dir::Cache=$src/cache")
  quiet() { "$@" 2>&1 >/dev/null | grep -v 'unsandboxed' >&2 || true; }
  quiet apt-get "${apt_src[@]}" update
  (cd "$src/get" && quiet apt-get "${apt_src[@]}" source --download-only "cpp-httplib=$httplib_version")
  dsc=$(ls "$src"/get/cpp-httplib_*.dsc 2>/dev/null | head -n 1)
  if [ -z "$dsc" ]; then
    echo "setup: cannot fetch Debian's source of cpp-httplib $httplib_version (apt-get source cpp-httplib)" >&2
    exit 2
  fi
  # apt checked the files against the signed source index; dpkg-source checks them against the .dsc.
  if ! dpkg-source -x "$dsc" "$src/tree" >/dev/null 2>"$src/unpack.log"; then
    cat "$src/unpack.log" >&2
    exit 2
  fi
  mkdir -p "$httplib_dir.new"
  install -m 0644 "$src/tree/httplib.h" "$src/tree/LICENSE" "$httplib_dir.new/"
  echo "$httplib_version" >"$httplib_dir.new/VERSION"
  rm -rf "$httplib_dir"
  mv "$httplib_dir.new" "$httplib_dir"
fi
