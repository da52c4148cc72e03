#!/usr/bin/env bash
# scripts/display-compare and scripts/gfx-compare delete nothing they did not make: a folder of
# the user's named as OUTPUT_FOLDER keeps its files, a relative name is taken from the caller's
# folder (once it was taken below the repository: "docs" emptied the committed docs/), and a
# linux/ or wine/ in it that the tool did not make stops the tool before it runs anything.
# Stand-in builds draw nothing: their Linux program notes that it ran and fails, so that no run
# reaches Wine. Argument: the repository's root.
set -u
top=$(readlink -f "$1")
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ZV_WINE_CACHE=$scratch/wine-cache  # no Wine prefix of the machine's is looked at

mkdir -p "$scratch/host" "$scratch/windows" "$scratch/caller"
# display-compare runs simhost in OUTPUT_FOLDER/linux; gfx-compare runs gfx_picture with it.
printf '#!/bin/sh\necho ran >ran.txt\nexit 1\n' >"$scratch/host/simhost"
printf '#!/bin/sh\necho ran >"$1/ran.txt"\nexit 1\n' >"$scratch/host/gfx_picture"
chmod +x "$scratch/host/simhost" "$scratch/host/gfx_picture"

fail() {
  echo "$tool: $*"
  failed=1
}

run() {  # the tool from the caller's folder with OUTPUT_FOLDER $1; its status
  (cd "$scratch/caller" && bash "$top/scripts/$tool" "$scratch/host" "$scratch/windows" "$1") \
    >"$scratch/out.txt" 2>&1
}

for tool in display-compare gfx-compare; do
  rm -rf "$scratch/caller"/*
  # A relative folder of the user's, named as the repository's docs/ is: its file stays, the
  # results go into its linux/, and nothing is made or removed below the repository.
  mkdir "$scratch/caller/docs"
  echo mine >"$scratch/caller/docs/notes.txt"
  run docs
  [ "$(cat "$scratch/caller/docs/notes.txt" 2>/dev/null)" = mine ] ||
    fail "the user's docs/notes.txt is gone"
  [ -f "$scratch/caller/docs/linux/ran.txt" ] ||
    fail "the Linux side did not run in the caller's docs/linux: $(cat "$scratch/out.txt")"
  [ ! -e "$top/docs/linux" ] || fail "wrote below the repository's docs/"
  [ -f "$top/docs/simhost.md" ] || fail "the repository's docs/ lost its files"

  # A second run over the folders the first made: taken again, made afresh.
  echo earlier >"$scratch/caller/docs/linux/earlier.txt"
  rm "$scratch/caller/docs/linux/ran.txt"
  run docs
  [ -f "$scratch/caller/docs/linux/ran.txt" ] ||
    fail "a second run refused the folders the first made: $(cat "$scratch/out.txt")"
  [ ! -e "$scratch/caller/docs/linux/earlier.txt" ] || fail "its own linux/ was not made afresh"
  [ "$(cat "$scratch/caller/docs/notes.txt" 2>/dev/null)" = mine ] ||
    fail "a second run removed the user's docs/notes.txt"

  # An absolute folder whose wine/ is the user's: refused before anything runs, nothing touched.
  mkdir -p "$scratch/caller/results/wine"
  echo mine >"$scratch/caller/results/wine/keep.txt"
  if run "$scratch/caller/results"; then fail "ran over the user's results/wine"; fi
  grep -q "results/wine was not made by this tool" "$scratch/out.txt" ||
    fail "the refusal does not name the folder: $(cat "$scratch/out.txt")"
  [ "$(cat "$scratch/caller/results/wine/keep.txt" 2>/dev/null)" = mine ] ||
    fail "the user's results/wine/keep.txt is gone"
  [ ! -e "$scratch/caller/results/linux" ] || fail "wrote results/linux before refusing"
done
[ $failed -eq 0 ] && echo "display-compare and gfx-compare: the user's folders kept"
exit $failed
