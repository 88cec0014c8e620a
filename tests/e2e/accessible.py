#!/usr/bin/python3
# The window as a screen reader sees it through AT-SPI, and driven as one
# drives it: the controls' names, roles and states, each hot area's press
# action and the keys that do what the hot areas do. Run by accessible.sh,
# which starts the X server, the session and accessibility buses and the
# program; the program's folder is the first argument.
import subprocess
import sys
import time

import pyatspi

FOLDER = sys.argv[1]
failures = 0


def check(name, want, got):
    global failures
    if want == got:
        print(f"ok   {name}")
    else:
        failures += 1
        print(f"FAIL {name}: expected {want!r}, got {got!r}")


def wait_for(what, seconds=20):
    """What's value once it is true, or its last value after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = what()
        except Exception:  # the program's objects are not there yet
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def tree(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from tree(child)


def the_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Vesker":
            return app.getChildAtIndex(0)
    return None


def text_of(acc):
    return acc.queryText().getText(0, -1)


def clipboard():
    try:
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                              text=True, timeout=5).stdout
    except subprocess.TimeoutExpired:
        return None


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


window = wait_for(the_window)
if window is None:
    print("FAIL the window is not on the accessibility bus")
    sys.exit(1)
check("the window: a frame named Vesker", ("frame", "Vesker"), (window.getRoleName(), window.name))

# Only what is on screen and means something, each named.
children = [window.getChildAtIndex(i) for i in range(window.childCount)]
check("the window's controls", [
    ("push button", "Close"),
    ("push button", "Hide Window"),
    ("radio button", "English"),
    ("radio button", "Indonesia"),
    ("radio button", "Check Clipboard"),
    ("radio button", "Don't Check"),
    ("label", "Check Clipboard"),
    ("text", "Amount"),
    ("text", "Words"),
], [(c.getRoleName(), c.name) for c in children])
everything = list(tree(window))
check("nothing hidden is told (the Convert button, scroll bars, pictures)", [],
      [(a.getRoleName(), a.name) for a in everything
       if a.getRoleName() in ("scroll bar", "image", "filler") or a.name == "Convert"
       or "showing" not in states(a)])
named = {c.name: c for c in children if c.getRoleName() != "label"}
close, hide, english, indonesia, checking, not_checking, field, words = (
    named[n] for n in ("Close", "Hide Window", "English", "Indonesia", "Check Clipboard",
                       "Don't Check", "Amount", "Words"))

# Each hot area has one action, Press, with its key where it has one.
actions = {}
for area, binding in ((close, ""), (hide, ""), (english, "Alt+E"), (indonesia, "Alt+I"),
                      (checking, "Alt+C"), (not_checking, "Alt+D")):
    action = area.queryAction()
    actions[area.name] = action
    check(f"{area.name}: its action and key",
          [("Press", binding)],
          [(action.getName(i), action.getKeyBinding(i)) for i in range(action.nActions)])
check("the language shown is checked", (False, True),
      ("checked" in states(english), "checked" in states(indonesia)))
check("the clipboard mode is checked", (True, False),
      ("checked" in states(checking), "checked" in states(not_checking)))

# The words box: enabled, read-only text whose words can be read.
check("the words box reads as enabled read-only text",
      {"enabled", "sensitive", "read only", "multi line"} - {"editable"},
      states(words) & {"enabled", "sensitive", "read only", "multi line", "editable"})

# Typing into the field (accessible.sh gave the window the focus): its text
# and the words, as the clipboard has them.
check("the field has the focus", True, bool(wait_for(lambda: "focused" in states(field))))
subprocess.run(["xdotool", "type", "--delay", "20", "1250"], check=True)
check("the field's text", "1250", wait_for(lambda: text_of(field) == "1250" and "1250") or
      text_of(field))
indonesian = wait_for(lambda: text_of(words) == clipboard() and text_of(words))
check("the words box reads the words copied", "Seribu Dua Ratus Lima Puluh", indonesian)


def press(area, until, what):
    actions[area.name].doAction(0)
    check(f"pressing {area.name}: {what}", True, bool(wait_for(until)))


press(english, lambda: "checked" in states(english) and "checked" not in states(indonesia),
      "English checked, Indonesia not")
english_words = wait_for(lambda: text_of(words) != indonesian and text_of(words))
check("pressing English spells the field in English (and copies it)",
      ("One Thousand Two Hundred Fifty", "One Thousand Two Hundred Fifty"),
      (english_words, wait_for(lambda: clipboard() == english_words and english_words)))
press(indonesia, lambda: "checked" in states(indonesia) and "checked" not in states(english),
      "Indonesia checked, English not")
check("pressing Indonesia spells it in Indonesian", indonesian,
      wait_for(lambda: text_of(words) == indonesian and indonesian))
label = children[6]
press(not_checking, lambda: "checked" in states(not_checking) and label.name == "Don't Check",
      "Don't Check checked, the caption reads Don't Check")
check("Check Clipboard no longer checked", False, "checked" in states(checking))
press(checking, lambda: "checked" in states(checking) and label.name == "Check Clipboard",
      "Check Clipboard checked, the caption reads Check Clipboard")

# The keys, typed into the field: each does what its hot area's press does,
# and the field's text stays as it was; other letters with Alt are refused.
for keys, area, other in (("alt+e", english, indonesia), ("alt+i", indonesia, english),
                          ("alt+d", not_checking, checking), ("alt+c", checking, not_checking)):
    key(keys)
    check(f"{keys} chooses {area.name}", True,
          bool(wait_for(lambda: "checked" in states(area) and "checked" not in states(other))))
    check(f"{keys} types nothing into the field", "1250", text_of(field))
key("alt+x", "alt+v", "x")
subprocess.run(["xdotool", "type", "--delay", "20", "12345678901234567"], check=True)
check("the field still takes digits only, 15 at most", "125012345678901",
      wait_for(lambda: text_of(field) == "125012345678901" and text_of(field)) or text_of(field))

# Hide Window hides the window into the tray; Close ends the program.
press(hide, lambda: "showing" not in states(window), "the window is hidden")
actions["Close"].doAction(0)
sys.exit(1 if failures else 0)
