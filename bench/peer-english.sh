#!/usr/bin/env bash
# English words beside two spellers nobody here wrote: ICU's spell-out rules
# (libicu, through bench/icu-spell) and Debian's python3-num2words. Each peer
# and vesker-spell spell the same amounts, lower-cased; the script counts the
# lines that agree as they are, those that agree once the peer's commas
# between groups are dropped, and sorts every other line by what differs.
#
#   vesker-spell --lang en-gb --hyphens   beside  ICU en-GB %spellout-cardinal-verbose
#                                         and     num2words lang=en (British "and")
#   vesker-spell --lang en --hyphens      beside  ICU en %spellout-cardinal (no "and")
#   vesker-spell --lang en-gb             beside  num2words, its hyphens as spaces
#
#   bench/peer-english.sh BUILD [COUNT] [SEED]
#
# BUILD holds bin/vesker-spell, bin/icu-spell, bin/gen-numbers and
# bin/words-sweep (a build with VESKER_TESTS=ON and VESKER_BENCH=ON); num2words
# comes from /usr/bin/python3 (apt install python3-num2words). The amounts:
# COUNT whole numbers of 1 to 15 digits (gen-numbers), then the words sweep's
# fixed amounts (every order's edges, both signs, one to four places),
# written without thousands commas. ICU is asked for the whole ones only: its
# spell-out of a fraction goes through a double.
set -euo pipefail
build=$1
count=${2:-20000}
seed=${3:-20270104}
spell=$build/bin/vesker-spell
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/bin/gen-numbers" "$count" "$seed" >"$tmp/in"
"$build/bin/words-sweep" gen 0 1 | tr -d , >>"$tmp/in"
# Within the range both peers and vesker-spell spell, and at most four places.
awk -F. 'length($1) <= 16 && length($2) <= 4 && $1 !~ /^-?9223/' "$tmp/in" |
  awk '{ w = $0; sub(/^-/, "", w); sub(/\..*/, "", w); if (length(w) < 15 || w <= "922337203685477") print }' >"$tmp/amounts"
grep -v '\.' "$tmp/amounts" >"$tmp/whole"
echo "$(wc -l <"$tmp/amounts") amounts, $(wc -l <"$tmp/whole") of them whole"

"$spell" --lang en-gb --hyphens --case lower <"$tmp/amounts" >"$tmp/gb-hyphens"
"$spell" --lang en-gb --case lower <"$tmp/amounts" >"$tmp/gb"
"$spell" --lang en-gb --hyphens --case lower <"$tmp/whole" >"$tmp/gb-hyphens-whole"
"$spell" --lang en --hyphens --case lower <"$tmp/whole" >"$tmp/us-hyphens-whole"
"$build/bin/icu-spell" --lang en-GB --rules %spellout-cardinal-verbose <"$tmp/whole" >"$tmp/icu-gb"
"$build/bin/icu-spell" --lang en --rules %spellout-cardinal <"$tmp/whole" >"$tmp/icu-us"
/usr/bin/python3 - "$tmp/amounts" >"$tmp/num2words" <<'EOF'
import sys
from num2words import num2words
for line in open(sys.argv[1]):
    # A string is read as a decimal, not a float: its digits as written.
    print(num2words(line.strip(), lang="en"))
EOF

/usr/bin/python3 - "$tmp" <<'EOF'
import re, sys
tmp = sys.argv[1]
def lines(name):
    return open(f"{tmp}/{name}", encoding="utf-8").read().split("\n")[:-1]
amounts, whole = lines("amounts"), lines("whole")

def kind(ours, peer, text):
    """Why two spellings differ, in a few words."""
    if peer.replace(",", "") == ours:
        return None
    p = peer.replace(",", "")
    if p.replace("-", " ") == ours.replace("-", " "):
        return "hyphens"
    if re.sub(r" and\b", "", p) == re.sub(r" and\b", "", ours):
        return '"and"'
    if ours.startswith("minus zero ") and ours[len("minus "):] == p:
        return "the peer's minus lost below one"
    # The peer splits a fraction through a binary float: where the float's
    # whole part, or its places cut to as many digits as written, are not
    # the digits written, or the float's shortest form has fewer places, it
    # speaks the float's (99999999999.9999 as ".9998", 9999999999999.9999 as
    # "ten trillion point zero", 777777777777777.12 as ".1").
    if "." in text:
        whole, places = text.lstrip("-").split(".")
        f = abs(float(text))
        shortest = repr(f).split(".")[1] if "." in repr(f) else ""
        if (int(f) != int(whole) or int((f - int(f)) * 10 ** len(places)) != int(places)
                or len(shortest) < len(places.rstrip("0"))):
            return "the peer's digits of a binary float"
    if "." in text and text.rstrip("0") != text:
        if p.startswith(ours) and set(p[len(ours):].split()) <= {"zero"}:
            return "trailing zeros of the places spoken"
    return "other"

def compare(title, ours, peer, texts):
    ours, peer = lines(ours), lines(peer)
    assert len(ours) == len(peer) == len(texts), (title, len(ours), len(peer), len(texts))
    same = commas = 0
    kinds = {}
    for o, p, t in zip(ours, peer, texts):
        p = p.lower()
        if o == p:
            same += 1
            continue
        k = kind(o, p, t)
        if k is None:
            commas += 1
            continue
        kinds.setdefault(k, []).append((t, o, p))
    n = len(texts)
    print(f"{title}: {n} amounts, {same} agree as they are, {commas} more once the peer's "
          f"commas are dropped, {n - same - commas} differ otherwise")
    for k, rows in sorted(kinds.items()):
        print(f"  {len(rows)} differ by {k}, e.g.")
        for t, o, p in rows[:4]:
            print(f"    {t}: ours \"{o}\", peer \"{p}\"")

compare("en-gb --hyphens beside num2words en", "gb-hyphens", "num2words", amounts)
compare("en-gb beside num2words en", "gb", "num2words", amounts)
compare("en-gb --hyphens beside ICU en-GB %spellout-cardinal-verbose", "gb-hyphens-whole",
        "icu-gb", whole)
compare("en --hyphens beside ICU en %spellout-cardinal", "us-hyphens-whole", "icu-us", whole)
EOF
