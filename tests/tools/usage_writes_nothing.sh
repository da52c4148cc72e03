#!/usr/bin/env bash
# Every tool given --help prints its usage on standard output and exits 0, and given an option it
# does not take prints the usage on standard error and exits 2; neither run writes a file into
# the folder it runs in (gen_world_navdata once took "--help" for its folder and wrote 13 MB
# there). Arguments: the tools' paths.
set -u
failed=0
for tool in "$@"; do
  tool=$(readlink -f "$tool")
  name=$(basename "$tool")
  for option in --help --no-such-option; do
    dir=$(mktemp -d)
    (cd "$dir" && "$tool" "$option" >out.txt 2>err.txt)
    rc=$?
    want=2 stream=err.txt
    [ "$option" = --help ] && want=0 stream=out.txt
    if [ $rc -ne $want ]; then
      echo "$name $option: exit $rc, wanted $want"; failed=1
    fi
    if ! grep -q "usage" "$dir/$stream"; then
      echo "$name $option: no usage on $( [ $stream = out.txt ] && echo stdout || echo stderr)"; failed=1
    fi
    written=$(cd "$dir" && find . -mindepth 1 ! -name out.txt ! -name err.txt | head -3)
    if [ -n "$written" ]; then
      echo "$name $option: wrote $written"; failed=1
    fi
    rm -rf "$dir"
  done
done
[ $failed -eq 0 ] && echo "usage: ok ($# tools)"
exit $failed
