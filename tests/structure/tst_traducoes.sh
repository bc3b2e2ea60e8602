#!/usr/bin/env bash
# Every text the screens show through Qt's translation has its Spanish and English translation:
# lupdate reads the sources into copies of the catalogues; a text it adds (a new one comes in
# unfinished) or finds unfinished fails the test (run `cmake --build <build> --target pesagem_core_lupdate` and translate it).
set -uo pipefail
lupdate=${1:?usage: tst_traducoes.sh <lupdate> <repository>}
root=${2:?usage: tst_traducoes.sh <lupdate> <repository>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
for ts in "$root"/translations/pesagem_*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -no-obsolete -locations none -recursive "$root/src" -ts "$copy" >/dev/null 2>&1 || { echo "FAIL: lupdate failed on $ts"; faults=$((faults + 1)); continue; }
  unfinished=$(grep -c 'type="unfinished"' "$copy")
  if [ "$unfinished" -gt 0 ]; then
    echo "FAIL: $(basename "$ts") has $unfinished text(s) without a translation:"
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | head -20
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] && echo "PASS: every translatable text has its Spanish and English translation"
exit $((faults > 0))
