#!/bin/bash
# Each translation against the template drawn from the sources: merged with it, the
# catalogue passes msgfmt's checks and has every text translated, none fuzzy. A text
# that changed in the sources and was not translated again shows here.
#   check_translations.sh TEMPLATE PO_FOLDER LANGUAGE...
set -u
pot=$1
folder=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for lang in "$@"; do
  merged=$work/$lang.po
  if ! msgmerge --quiet --no-fuzzy-matching -o "$merged" "$folder/$lang.po" "$pot"; then
    echo "FAIL $lang: msgmerge failed"
    failures=$((failures + 1))
    continue
  fi
  statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$merged" 2>&1)
  status=$?
  echo "$lang: $statistics"
  if [ "$status" -ne 0 ] || grep -Eq 'untranslated|fuzzy' <<<"$statistics"; then
    echo "FAIL $lang: not every text is translated, or msgfmt found a fault"
    { msgattrib --untranslated "$merged"; msgattrib --only-fuzzy "$merged"; } 2>/dev/null | grep '^msgid' | head -20
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
