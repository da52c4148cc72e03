#!/usr/bin/env bash
# scripts/mutate-sample puts the source file back however it is stopped: by every signal a program
# can catch (once only Ctrl-C restored, and SIGTERM or SIGHUP left the fault in the tree), and
# after a SIGKILL, which nothing catches, it leaves a note naming the file and the way back, and
# the next run refuses to start over it. A stand-in tree and build: the build step waits until it
# is stopped, so each signal arrives while the fault is planted. Argument: the repository's root.
set -u
top=$(readlink -f "$1")
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
mkdir -p "$tree/src/x" "$tree/build/host" "$scratch/bin"
printf 'int Less(int a, int b) {\n    return a < b;\n}\n' >"$tree/src/x/less.cpp"
cp "$tree/src/x/less.cpp" "$scratch/original.cpp"
echo "build src/x/less.cpp" >"$tree/build/host/build.ninja"
printf '#!/bin/sh\necho "test_x: CXX_EXECUTABLE_LINKER__test_x_"\n' >"$scratch/bin/ninja"
# The build: says it started, then waits to be stopped.
printf '#!/bin/sh\necho $$ >"%s/building"\nexec sleep 120\n' "$scratch" >"$scratch/bin/cmake"
chmod +x "$scratch/bin/ninja" "$scratch/bin/cmake"

fail() {
  echo "$*"
  failed=1
}

start() {  # runs the tool in the stand-in tree and waits for its build step
  rm -f "$scratch/building"
  (cd "$tree" && exec env PATH="$scratch/bin:$PATH" python3 "$top/scripts/mutate-sample" -n 1 src/x \
    >"$scratch/out.txt" 2>&1) &
  pid=$!
  for _ in $(seq 200); do
    [ -e "$scratch/building" ] && return 0
    sleep 0.05
  done
  fail "the stand-in build never started: $(cat "$scratch/out.txt")"
  return 1
}

for sig in TERM HUP INT QUIT USR1 ALRM; do
  start || continue
  cmp -s "$tree/src/x/less.cpp" "$scratch/original.cpp" && fail "$sig: no fault was planted"
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  cmp -s "$tree/src/x/less.cpp" "$scratch/original.cpp" ||
    fail "$sig: the planted fault stayed in src/x/less.cpp: $(sed -n 2p "$tree/src/x/less.cpp")"
  [ -e "$tree/build/host/mutate-sample.planted" ] && fail "$sig: the restore note stayed behind"
  [ "$rc" -gt 128 ] || fail "$sig: exit $rc, a run stopped by a signal must fail"
done

# SIGKILL: the fault stays, the note says what to put back, and the next run refuses to start.
if start; then
  kill -s KILL "$pid"
  wait "$pid" 2>/dev/null
  kill "$(cat "$scratch/building")" 2>/dev/null  # the build step, left running by the kill
  note=$tree/build/host/mutate-sample.planted
  if [ ! -f "$note" ]; then
    fail "KILL: no note of the planted fault"
  else
    grep -q "src/x/less.cpp" "$note" || fail "KILL: the note does not name the file: $(cat "$note")"
    if (cd "$tree" && env PATH="$scratch/bin:$PATH" python3 "$top/scripts/mutate-sample" -n 1 src/x \
      >"$scratch/again.txt" 2>&1); then
      fail "KILL: a second run started over the planted fault"
    fi
    grep -q "src/x/less.cpp" "$scratch/again.txt" || fail "KILL: the refusal names no file"
    # The way back the note gives puts the original back.
    way=$(sed -n 's/^put it back with: *//p' "$note")
    (cd "$tree" && eval "$way") || fail "KILL: the note's command failed: $way"
    cmp -s "$tree/src/x/less.cpp" "$scratch/original.cpp" || fail "KILL: the note's way back is wrong"
    [ -e "$note" ] && fail "KILL: the note's command leaves the note"
  fi
fi
[ $failed -eq 0 ] && echo "mutate-sample: ok (every signal restores; a kill leaves its way back)"
exit $failed
