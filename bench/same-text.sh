#!/usr/bin/env bash
# Compares this tree's TNumberToText with the one of an older revision: the
# same words, or the same message, for random tables (custom ones with empty
# words, odd exponents and forms among them), separators, IgnoreOne and
# numbers, read through Text, a copy and AppendWholeText; built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bench/same-text.sh REVISION [SEED...]     e.g. bench/same-text.sh 609e788 1 2 3
set -euo pipefail
cd "$(dirname "$0")/.."
rev=$1
shift
seeds=("${@:-1}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/old"
# Older revisions have the component in one file; later ones add the rules
# both ways share, the prepared words (NumberWords.cpp, later
# NumberPrepared.cpp) and the tables (NumberLanguages.*) in files of their own.
for f in NumberConvert.h NumberConvert.cpp NumberRules.h NumberWords.cpp NumberPrepared.cpp \
  NumberLanguages.h NumberLanguages.cpp; do
  git cat-file -e "$rev:spelling/$f" 2>/dev/null || continue
  git show "$rev:spelling/$f" >"$tmp/old/$f"
done
g++ -std=c++20 -O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined \
  -I spelling -I "$tmp" -I bench/same-text \
  bench/same-text/Old.cpp bench/same-text/New.cpp bench/same-text/Main.cpp spelling/NumberConvert.cpp \
  spelling/NumberLanguages.cpp spelling/NumberPrepared.cpp -o "$tmp/same-text"
failed=0
for seed in "${seeds[@]}"; do
  echo "== seed $seed"
  "$tmp/same-text" "$seed" || failed=1
done
exit $failed
