#!/usr/bin/env bash
# The library's floors: a file includes headers of its own floor or lower ones, never higher.
#   host  <  ui, devices, labels  <  weighing, pallets, grf  <  plugin
set -uo pipefail
src=${1:?usage: tst_camadas.sh <src folder>}
declare -A floor=([host]=0 [ui]=1 [devices]=1 [labels]=1 [weighing]=2 [pallets]=2 [grf]=2 [plugin]=3)

# header name -> folder that holds it
declare -A home
while IFS= read -r h; do
  rel=${h#"$src"/}
  home[$(basename "$h")]=${rel%%/*}
done < <(find "$src" -name '*.h')

faults=0
while IFS= read -r f; do
  rel=${f#"$src"/}
  part=${rel%%/*}
  [ -n "${floor[$part]+x}" ] || continue
  while IFS= read -r inc; do
    target=${home[$inc]:-}
    [ -n "$target" ] || continue
    if [ "${floor[$target]}" -gt "${floor[$part]}" ]; then
      echo "FAIL: $rel includes $inc of $target, a higher floor than $part"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done < <(find "$src" -name '*.cpp' -o -name '*.h')

[ "$faults" -eq 0 ] && echo "PASS: every include stays on its floor or goes lower"
exit $((faults > 0))
