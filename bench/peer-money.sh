#!/usr/bin/env bash
# Money words beside a speller nobody here wrote, Debian's python3-num2words
# (to="currency"), on the same amounts:
#
#   vesker-spell --lang en-gb --hyphens --currency usd   beside  num2words lang=en, USD
#   vesker-spell --lang sr-Latn --currency rsd           beside  num2words lang=sr, RSD
#   vesker-spell --lang sr-Latn (whole amounts)          beside  num2words lang=sr
#
#   bench/peer-money.sh BUILD [COUNT] [SEED]
#
# BUILD holds bin/vesker-spell, bin/gen-numbers and bin/words-sweep (a build
# with VESKER_TESTS=ON and VESKER_BENCH=ON); num2words comes from
# /usr/bin/python3 (apt install python3-num2words). The amounts: COUNT whole
# numbers of 1 to 15 digits (gen-numbers), the same numbers with random
# places of one, two or four digits (three after a whole would group
# thousands), and the words sweep's fixed amounts, all
# within the range both spell. Only differences of form are made alike: the
# case, the peer's commas between groups, its comma where Vesker writes "and"
# or "i" before the cents, its "zero cents" that Vesker leaves out, its two
# spaces after "minus". Every other difference is counted by its kind.
set -euo pipefail
build=$1
count=${2:-20000}
seed=${3:-20270104}
spell=$build/bin/vesker-spell
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/bin/gen-numbers" "$count" "$seed" >"$tmp/wholes"
/usr/bin/python3 - "$tmp/wholes" "$seed" >"$tmp/in" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[2]))
for line in open(sys.argv[1]):
    w = line.strip()
    print(w)
    places = rng.choice([1, 2, 2, 4])
    print(f"{w}.{rng.randrange(10 ** places):0{places}d}")
PY
"$build/bin/words-sweep" gen 0 1 | tr -d , >>"$tmp/in"
# At most four places, and a whole within the range both spell.
awk -F. 'length($2) <= 4 { w = $1; sub(/^-/, "", w); if (length(w) < 15 || (length(w) == 15 && w < "922337203685477")) print }' \
  "$tmp/in" >"$tmp/amounts"
grep -v '\.' "$tmp/amounts" | grep -v '^-' >"$tmp/whole"
echo "$(wc -l <"$tmp/amounts") amounts, $(wc -l <"$tmp/whole") of them whole and not negative"

# Every amount has words: a refused one would stop the run here.
"$spell" --lang en-gb --hyphens --case lower --currency usd <"$tmp/amounts" >"$tmp/ours-en"
"$spell" --lang sr-Latn --currency rsd <"$tmp/amounts" >"$tmp/ours-sr"
"$spell" --lang sr-Latn <"$tmp/whole" >"$tmp/ours-sr-whole"
/usr/bin/python3 - "$tmp" <<'PY'
import sys
from num2words import num2words
tmp = sys.argv[1]
def run(name, texts, **kw):
    with open(f"{tmp}/{name}", "w", encoding="utf-8") as out:
        for t in texts:
            # A string is read as a decimal, not a float: its digits as written.
            try:
                out.write(num2words(t, **kw) + "\n")
            except Exception as e:
                out.write(f"(error) {type(e).__name__}\n")
amounts = open(f"{tmp}/amounts").read().split()
whole = open(f"{tmp}/whole").read().split()
run("peer-en", amounts, lang="en", to="currency", currency="USD")
run("peer-sr", amounts, lang="sr", to="currency", currency="RSD")
run("peer-sr-whole", whole, lang="sr")
PY

/usr/bin/python3 - "$tmp" <<'PY'
import re, sys
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP
tmp = sys.argv[1]
def lines(name):
    return open(f"{tmp}/{name}", encoding="utf-8").read().split("\n")[:-1]

def cents(text, rounding):
    d = abs(Decimal(text)).quantize(Decimal("0.01"), rounding=rounding)
    return d

# The peer's money words in Vesker's form: "X dollars, Y cents" as "X
# dollars and Y cents", no "zero cents", no commas between groups, one
# space after "minus".
def english_form(peer):
    p = re.sub(r"\s+", " ", peer.lower()).strip()
    m = re.fullmatch(r"(.*) (dollars?), (.*) (cents?)", p)
    if not m:
        return p
    whole, unit, c, cunit = m.groups()
    whole = whole.replace(",", "")
    return f"{whole} {unit}" + ("" if c == "zero" else f" and {c} {cunit}")

def serbian_form(peer):
    p = re.sub(r"\s+", " ", peer.lower()).strip()
    m = re.fullmatch(r"(.*) (dinara?), (.*) (par[ae])", p)
    if not m:
        return p
    whole, unit, c, cunit = m.groups()
    return f"{whole} {unit}" + ("" if c == "nula" else f" i {c} {cunit}")

# The peer's own spellings of Serbian hundreds, word for word beside
# Vesker's, each one kind of difference.
K200 = "dvesta/trista for 200/300 outside a thousands multiplier (both forms are standard)"
K400 = "četristo for 400, a spoken form (Vesker's sr-Latn: četiristo, the standard)"
K600 = "šesto for 600, a spoken form (Vesker's sr-Latn: šeststo, the standard)"
VARIANTS = {("dvesto", "dvesta"): K200, ("tristo", "trista"): K200,
            ("četiristo", "četristo"): K400, ("šeststo", "šesto"): K600}
SCALE = ("the peer's short scale: bilion for 10^9, trilion for 10^12 (Serbian says milijarda, "
         "bilion)")

def variant_kinds(o, p):
    """The kinds of the hundreds' spellings that make word lists o and p
    differ, or None where anything else does."""
    if len(o) != len(p):
        return None
    kinds = set()
    for a, b in zip(o, p):
        if a != b:
            if (a, b) not in VARIANTS:
                return None
            kinds.add(VARIANTS[(a, b)])
    return kinds

def kind_of(text, ours, peer, serbian, again):
    kinds = set()
    # A half cent: the peer spells again the amount rounded as Vesker rounds
    # it; what still differs is looked at as for any other amount.
    if "." in text:
        even, up = cents(text, ROUND_HALF_EVEN), cents(text, ROUND_HALF_UP)
        if even != up:
            kinds.add("a half cent: Vesker rounds half to even, the peer half up")
            peer = again(("-" if text.startswith("-") else "") + str(even))
            if peer == ours:
                return " + ".join(sorted(kinds))
    if serbian:
        o, p = ours.split(), peer.split()
        v = variant_kinds(o, p)
        if v is not None:
            return " + ".join(sorted(kinds | v))
        # Beyond a milliard: the words below it must still be alike.
        whole = int(cents(text, ROUND_HALF_EVEN))
        big_o = [i for i, w in enumerate(o) if w.startswith(("milijard", "bilion", "trilion"))]
        big_p = [i for i, w in enumerate(p) if w.startswith(("bilion", "trilion"))]
        if whole >= 10 ** 9 and big_o and big_p:
            v = variant_kinds(o[big_o[-1] + 1:], p[big_p[-1] + 1:])
            if v is not None:
                return " + ".join(sorted(kinds | v | {SCALE}))
    if peer.startswith("(error)"):
        kinds.add(f"the peer fails: {peer}")
    else:
        kinds.add("other")
    return " + ".join(sorted(kinds))

def compare(title, ours, peer, texts, form, serbian, **peer_args):
    from num2words import num2words
    again = lambda t: form(num2words(t, **peer_args))
    ours, peer = lines(ours), lines(peer)
    assert len(ours) == len(peer) == len(texts), (title, len(ours), len(peer), len(texts))
    same = formed = 0
    kinds = {}
    for o, p, t in zip(ours, peer, texts):
        if o == p:
            same += 1
            continue
        f = form(p)
        if f == o:
            formed += 1
            continue
        kinds.setdefault(kind_of(t, o, f, serbian, again), []).append((t, o, p))
    n = len(texts)
    print(f"{title}: {n} amounts, {same} agree as they are, {formed} more once the forms are "
          f"made alike, {n - same - formed} differ otherwise")
    # Each kind with the rows it is found in (a row may show several).
    each = {}
    for k, rows in kinds.items():
        for part in k.split(" + "):
            each.setdefault(part, []).extend(rows)
    for k, rows in sorted(each.items(), key=lambda kv: -len(kv[1])):
        print(f"  {len(rows)} differ by {k}, e.g.")
        for t, o, p in rows[:2]:
            print(f"    {t}: ours \"{o}\", peer \"{p}\"")

amounts, whole = lines("amounts"), lines("whole")
compare("en-gb --hyphens --currency usd beside num2words en USD", "ours-en", "peer-en", amounts,
        english_form, False, lang="en", to="currency", currency="USD")
compare("sr-Latn --currency rsd beside num2words sr RSD", "ours-sr", "peer-sr", amounts,
        serbian_form, True, lang="sr", to="currency", currency="RSD")
compare("sr-Latn beside num2words sr (whole)", "ours-sr-whole", "peer-sr-whole", whole,
        lambda p: p.lower(), True, lang="sr")
PY
