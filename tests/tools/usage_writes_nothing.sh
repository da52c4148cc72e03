#!/usr/bin/env bash
# Every tool given --help prints its usage on standard output and exits 0, and given an option it
# does not take prints the usage on standard error and exits 2; neither run writes a file into
# the folder it runs in (gen_world_navdata once took "--help" for its folder and wrote 13 MB
# there). A folder among the arguments is the scripts' folder: each program in it (a file that
# opens with "#!") answers the same way before it does anything, run with only bash, env,
# dirname and python3 on its PATH, any other command it calls noted and not found
# (scripts/make-sound-fixtures once took --help for a run and deleted the committed sound set),
# and carries its run bit; a bash file the scripts source answers in the same way that it is sourced.
# Arguments: the tools' paths, and the scripts' folder.
set -u
failed=0 count=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in bash env dirname; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
# The interpreter itself, not a version manager's shim that would need more commands.
ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$scratch/bin/python3"
# Sourced by every non-interactive bash: a command not found is noted.
echo "command_not_found_handle() { echo \"\$1\" >>\"$scratch/called\"; return 127; }" \
  >"$scratch/hook"

check() {  # the name to report, then the command that runs it
  local name=$1 option dir rc want stream written
  shift
  count=$((count + 1))
  for option in --help --no-such-option; do
    dir=$(mktemp -d)
    rm -f "$scratch/called"
    (cd "$dir" && "$@" "$option" >out.txt 2>err.txt)
    rc=$?
    want=2 stream=err.txt
    [ "$option" = --help ] && want=0 stream=out.txt
    if [ $rc -ne $want ]; then
      echo "$name $option: exit $rc, wanted $want"; failed=1
    fi
    if ! grep -q "usage" "$dir/$stream"; then
      echo "$name $option: no usage on $( [ $stream = out.txt ] && echo stdout || echo stderr)"; failed=1
    fi
    if [ -s "$scratch/called" ]; then
      echo "$name $option: called $(sort -u "$scratch/called" | tr '\n' ' ')"; failed=1
    fi
    written=$(cd "$dir" && find . -mindepth 1 ! -name out.txt ! -name err.txt | head -3)
    if [ -n "$written" ]; then
      echo "$name $option: wrote $written"; failed=1
    fi
    rm -rf "$dir"
  done
}

for arg in "$@"; do
  arg=$(readlink -f "$arg")
  if [ ! -d "$arg" ]; then
    check "$(basename "$arg")" "$arg"
    continue
  fi
  for script in "$arg"/*; do
    [ -f "$script" ] || continue
    interpreter=bash
    if [ "$(head -c 2 "$script")" = "#!" ]; then
      # README runs them as scripts/NAME: a program without its run bit answers nothing (a
      # Python module and a bash file the scripts source are not run so).
      if [ ! -x "$script" ] && [[ $script != *.py ]] && [[ "$(sed -n 2p "$script")" != "# Sourced"* ]]; then
        echo "scripts/$(basename "$script"): not executable"; failed=1
      fi
      [[ "$(head -1 "$script")" == *python3* ]] && interpreter=python3
    else
      # A bash file the scripts source (a Python module is imported, never run) answers too,
      # saying that it is sourced.
      [[ $script == *.py ]] && continue
    fi
    check "scripts/$(basename "$script")" \
      env PATH="$scratch/bin" BASH_ENV="$scratch/hook" "$interpreter" "$script"
  done
done
[ $failed -eq 0 ] && echo "usage: ok ($count tools and scripts)"
exit $failed
