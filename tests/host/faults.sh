#!/usr/bin/env bash
# Faults injected into real runs of the host (tests/host/fault_shim.c, preloaded): a full disk, a failing
# rename, and a run signalled or killed with -9 in the middle of a write, while saving a state, writing
# a picture and writing a replay (a WebP clip or a folder of frames). Each leaves nothing partial
# behind, an existing output as it was, and a message; what a killed run left, the next write removes.
#   faults.sh HOST SHIM FLIGHT MAP PANEL
set -u
host=$1 shim=$2 flight=$3 map=$4 panel=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A sanitizer build wants its runtime first; the shim goes before it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the host with the shim and FAULT settings (the words before --), keeps its messages in $out.
faulty() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  out=$(env LD_PRELOAD="$shim" "${env[@]}" "$host" "$@" 2>&1)
  status=$?
}
# What the case's folder holds besides the inputs the case put there.
left() { (cd "$dir" && ls -A | grep -v -e '^save\.scn$' | sort | tr '\n' ' '); }
expect_left() { [ "$(left)" = "$1" ] || fail "$case: left '$(left)', wanted '$1'"; }
expect_failed() {
  [ "$status" -eq 2 ] || fail "$case: exit status $status, wanted 2 ($out)"
  grep -q -- "$1" <<<"$out" || fail "$case: no '$1' in: $out"
}
# Waits until a temporary beside $1 exists.
await_temporary() {
  for _ in $(seq 200); do compgen -G "$1.tmp-*" >/dev/null && return 0; sleep 0.05; done
  return 1
}

# Each output kind: how to write it to $dir/$name with the host's words.
write_state() { printf 'load Tarrow\ngauge "Altitude Alerter"\nsave %s\n' "$dir/$name" >"$dir/save.scn"; echo run "$dir/save.scn"; }
write_picture() { echo render Tarrow Airspeed -o "$dir/$name"; }
write_clip() { echo replay "$flight" --map "$map" "$panel" --from 140 --to 141 -o "$dir/$name"; }
write_frames() { echo replay "$flight" --map "$map" "$panel" --from 140 --to 141 -o "$dir/$name/"; }

for kind in state:state.bin picture:picture.png clip:clip.webp frames:frames; do
  what=${kind%%:*} name=${kind#*:}
  for fault in full rename; do
    for existing in none old; do
      case="$what, $fault, $existing before"
      dir=$work/$what-$fault-$existing
      mkdir -p "$dir"
      # shellcheck disable=SC2046
      words=$(write_$what)
      if [ "$existing" = old ]; then
        if [ "$what" = frames ]; then mkdir "$dir/$name"; else echo old >"$dir/$name"; fi
      fi
      if [ "$fault" = full ]; then
        # shellcheck disable=SC2086
        faulty FAULT_FULL_AFTER=2 -- $words
        expect_failed "No space left on device"
      else
        # shellcheck disable=SC2086
        faulty FAULT_RENAME="/$name" -- $words
        expect_failed "Input/output error"
      fi
      if [ "$existing" = old ]; then
        expect_left "$name "
        if [ "$what" = frames ]; then
          [ -z "$(ls -A "$dir/$name")" ] || fail "$case: the empty folder was filled"
        else
          [ "$(cat "$dir/$name")" = old ] || fail "$case: the existing file was changed"
        fi
      else
        expect_left ""
      fi
    done
  done

  # A run signalled in the middle of a write takes its temporary with it.
  for signal in INT TERM HUP; do
    case="$what, SIG$signal mid-write"
    dir=$work/$what-$signal
    mkdir -p "$dir"
    words=$(write_$what)
    # A job in the background of a script starts with SIGINT ignored, unlike a command Ctrl-C stops.
    # shellcheck disable=SC2086
    env --default-signal=INT LD_PRELOAD="$shim" FAULT_STALL_WRITE=1 "$host" $words >/dev/null 2>&1 &
    pid=$!
    await_temporary "$dir/$name" || fail "$case: no temporary appeared"
    kill -s "$signal" "$pid"
    wait "$pid"
    [ $? -ne 0 ] || fail "$case: the run ended with status 0"
    expect_left ""
  done

  # A run killed with -9 leaves its temporary; the next write to the same output removes it.
  case="$what, killed with -9 mid-write"
  dir=$work/$what-kill
  mkdir -p "$dir"
  words=$(write_$what)
  # shellcheck disable=SC2086
  env LD_PRELOAD="$shim" FAULT_STALL_WRITE=1 "$host" $words >/dev/null 2>&1 &
  pid=$!
  await_temporary "$dir/$name" || fail "$case: no temporary appeared"
  kill -s KILL "$pid"
  wait "$pid" 2>/dev/null
  compgen -G "$dir/$name.tmp-*" >/dev/null || fail "$case: the killed run left nothing to clean"
  # shellcheck disable=SC2086
  out=$("$host" $words 2>&1) || fail "$case: the next write failed: $out"
  expect_left "$name "
done

[ "$failures" -eq 0 ] || exit 1
echo "faults: every case left nothing partial behind"
