#!/usr/bin/env bash
# Checks what a built module exports: on Linux exactly the data symbols Linkage, ImportTable and
# BitmapResources; on Windows exactly ImportTable (ordinal 1) and Linkage (ordinal 2), both data, no
# function, and no import of a DLL that a plain Windows installation lacks.
# Usage: check_exports.sh linux MODULE.so | windows MODULE.dll
set -euo pipefail
platform=$1 file=$2
fail() { echo "FAIL $file: $*" >&2; exit 1; }
[ -f "$file" ] || fail "no such file"

case "$platform" in
linux)
  got=$(nm -D --defined-only "$file" | awk '{print $2, $3}' | sort)
  want=$(printf '%s\n' "D BitmapResources" "B ImportTable" "D Linkage" | sort)
  # The records may live in .data, .bss or .data.rel.ro; what matters is that they are data.
  names=$(echo "$got" | awk '{print $2}' | sort | tr '\n' ' ')
  [ "$names" = "BitmapResources ImportTable Linkage " ] || fail "exports [$names], want [BitmapResources ImportTable Linkage]"
  echo "$got" | awk '{print $1}' | grep -qv '^[BDdbRrVv]$' && fail "a non-data export: $got"
  ;;
windows)
  dump=$(x86_64-w64-mingw32-objdump -p "$file")
  # "[index] +base[ordinal] RVA Export RVA" lines, and the name table "[index] Name".
  ordinals=$(echo "$dump" | sed -nE 's/^\s*\[ *([0-9]+)\] \+base\[ *([0-9]+)\].*/\1 \2/p' | sort -u)
  names=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -nE 's/^\s*\[ *([0-9]+)\] (.*)/\1 \2/p')
  got=$(join <(echo "$ordinals") <(echo "$names" | sort) | awk '{print $3 "@" $2}' | sort | tr '\n' ' ')
  [ "$got" = "ImportTable@1 Linkage@2 " ] || fail "exports [$got], want [ImportTable@1 Linkage@2]"
  [ "$(echo "$ordinals" | wc -l)" = "2" ] || fail "more than two entries in the export address table"
  # Both exports are data, not code.
  for sym in ImportTable Linkage; do
    type=$(x86_64-w64-mingw32-nm "$file" | awk -v s="$sym" '$3 == s {print $2}')
    case "$type" in D|d|B|b|R|r) ;; *) fail "$sym is of type '$type', not data" ;; esac
  done
  imports=$(echo "$dump" | sed -nE 's/^\s*DLL Name: (.*)/\1/p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
  for dll in $imports; do
    case "$dll" in kernel32.dll|msvcrt.dll|user32.dll|advapi32.dll|ucrtbase.dll|api-ms-win-*) ;;
      *) fail "imports $dll, which would have to be shipped beside it" ;; esac
  done
  ;;
*) fail "unknown platform $platform" ;;
esac
echo "ok $file"
