#!/usr/bin/env bash
# Making the Wine prefix on a busy machine: a wineboot that fails once is tried once more after
# the server is ended, and one that fails twice says what Wine printed. Wine itself is stood in for
# by scripts that count their calls, so that no prefix of the machine's is touched.
# Argument: the repository's root.
set -u
top=$(readlink -f "$1")
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ZV_WINE_CACHE=$scratch/wine-cache

# The stand-in loader fails its first $FAILS wineboots with a line of Wine's own, then makes the
# prefix; the stand-in server notes each call.
cat >"$scratch/wine64" <<'STUB'
#!/bin/sh
[ "$1" = wineboot ] || exit 0
n=$(($(cat "$SCRATCH/boots" 2>/dev/null || echo 0) + 1))
echo $n >"$SCRATCH/boots"
echo "wineboot $n" >>"$SCRATCH/calls"
if [ "$n" -le "$FAILS" ]; then
  echo "err:wineboot:stand-in could not start the services (try $n)"
  exit 1
fi
mkdir -p "$WINEPREFIX"
STUB
cat >"$scratch/wineserver" <<'STUB'
#!/bin/sh
echo "server $1" >>"$SCRATCH/calls"
STUB
chmod +x "$scratch/wine64" "$scratch/wineserver"
export SCRATCH=$scratch

fail() {
  echo "$*"
  failed=1
}

make_prefix() {  # FAILS: runs zv_wine_make_prefix with the stand-ins; its status
  rm -f "$scratch/boots" "$scratch/calls"
  (
    source "$top/scripts/wine-env"
    zv_wine_loader64=$scratch/wine64
    zv_wineserver=$scratch/wineserver
    export WINEPREFIX=$scratch/prefix FAILS=$1
    zv_wine_make_prefix
  ) >"$scratch/out.txt" 2>&1
}

# One failure: made at the second try, the server ended in between.
make_prefix 1 || fail "a wineboot failing once was not tried again: $(cat "$scratch/out.txt")"
[ -d "$scratch/prefix" ] || fail "no prefix after the second try"
[ "$(grep -c '^wineboot' "$scratch/calls")" = 2 ] || fail "wineboot ran $(grep -c '^wineboot' "$scratch/calls") times, not 2"
sed -n '/^wineboot 1$/,/^wineboot 2$/p' "$scratch/calls" | grep -q '^server -k$' ||
  fail "the server was not ended between the two tries: $(tr '\n' ' ' <"$scratch/calls")"

# Two failures: the run fails and the log shows what Wine printed.
rm -rf "$scratch/prefix"
if make_prefix 2; then
  fail "two failed wineboots reported success"
fi
[ "$(grep -c '^wineboot' "$scratch/calls")" = 2 ] || fail "wineboot ran $(grep -c "^wineboot" "$scratch/calls") times, not 2"
grep -q 'err:wineboot:stand-in could not start the services (try 2)' "$scratch/out.txt" ||
  fail "the failure does not say what Wine printed: $(cat "$scratch/out.txt")"

[ $failed -eq 0 ] && echo "wine prefix retry: ok"
exit $failed
