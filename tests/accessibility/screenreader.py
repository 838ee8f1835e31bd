#!/usr/bin/python3
"""What a screen reader finds in the reader, over AT-SPI.

Run by run-screenreader: the reader is already running on a private session
bus with its accessibility on. Drives it with xdotool, reads it with pyatspi,
as Orca would, and exits 1 with what was wrong.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    else:
        print("ok:", what, flush=True)
    return ok


def pump(seconds):
    """Lets the events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        try:
            value = condition()
        except Exception:  # an object going away while it is read
            value = None
        if value:
            return value
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, predicate):
    for node in walk(root):
        try:
            if predicate(node):
                return node
        except Exception:
            pass
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def click(node):
    """Focus by a click at the middle, as grabFocus does not reach every widget."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True)
    wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), 5)


def line_at_caret(text):
    caret = text.caretOffset
    line, start, _ = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    return caret, start, line


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower().startswith("ketrova"):
            return app
    return None


app = wait_for(find_application, 30)
if not check(app is not None, "the reader is on the accessibility bus"):
    sys.exit(1)
view = wait_for(lambda: find(app, lambda n: n.name == "经文" and n.getRole() == pyatspi.ROLE_TEXT))
# The box, not its caption of the same name.
keyword = find(app, lambda n: n.name == "查询关键字" and n.getState().contains(pyatspi.STATE_EDITABLE))
report = find(app, lambda n: n.description == "查询结果")
if not check(view and keyword and report, "the text, the keyword box and the report field by their names"):
    sys.exit(1)
wait_for(lambda: report.name)

# Every object the keys reach has a name.
unnamed = [f"{n.getRoleName()} #{n.getIndexInParent()}" for n in walk(app)
           if n.getState().contains(pyatspi.STATE_FOCUSABLE)
           and n.getState().contains(pyatspi.STATE_SHOWING) and not n.name.strip()]
check(not unnamed, "every focusable object named: " + (", ".join(unnamed) or "all"))

# The keys go to the window under the pointer: no window manager here.
click(view)

# What the report says, as Orca hears it: a notification that shows anew,
# with its new name.
names = []
pyatspi.Registry.registerEventListener(
    lambda event: names.append(event.source.name) if event.source == report else None,
    "object:property-change:accessible-name")
shown = []
pyatspi.Registry.registerEventListener(
    lambda event: shown.append(event.source.name)
    if event.source == report and event.detail1 else None,
    "object:state-changed:showing")
check(report.getRole() == pyatspi.ROLE_NOTIFICATION, f"the report is a notification: {report.getRoleName()}")

# A look-up: the caret on the verse, the report said once.
click(keyword)
keys("ctrl+a")
type_text("2:255")
keys("Return")
text = view.queryText()
wait_for(lambda: line_at_caret(text)[2].startswith("[2:255]"))
caret, start, line = line_at_caret(text)
check(line.startswith("[2:255]") and caret == start, f"after 2:255 the caret starts the verse: {line[:30]!r}")
pump(0.5)
check(len(names) == 1 and "第 255 节" in names[0], f"the report renamed once: {names}")
check(shown == names, f"and announced once: {shown}")

# The next verse, a key away.
click(keyword)
keys("ctrl+a")
type_text("2")
keys("Return")
wait_for(lambda: text.getText(0, 7).startswith("[2:1]"))
click(view)
keys("ctrl+Home")
# From the sura's heading: its first verse, then the next, and the next.
for verse in ("[2:1]", "[2:2]", "[2:3]"):
    keys("ctrl+Down")
    wait_for(lambda: line_at_caret(text)[2].startswith(verse), 5)
    caret, start, line = line_at_caret(text)
    selected = text.getSelection(0) if text.getNSelections() else (0, 0)
    check(line.startswith(verse) and caret == start and selected[0] == start
          and text.getText(*selected).startswith(line),
          f"Ctrl+Down: {verse} selected, the caret at its start: {line[:30]!r}")
keys("ctrl+Up")
wait_for(lambda: line_at_caret(text)[2].startswith("[2:2]"), 5)
check(line_at_caret(text)[2].startswith("[2:2]"), "Ctrl+Up: the verse before")

# A search: the chart's items, named with their counts; the count said.
names.clear()
shown.clear()
click(keyword)
keys("ctrl+a")
keyword.queryEditableText().setTextContents("安拉")
keys("Return")
chart = wait_for(lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST
                              and n.getState().contains(pyatspi.STATE_SHOWING)
                              and n.childCount > 0))
if check(chart is not None, "the chart is a list with items"):
    items = [chart.getChildAtIndex(i) for i in range(chart.childCount)]
    pattern = re.compile(r"^第 (\d+) 章 .+：(\d+) 节$")
    matched = [pattern.match(item.name) for item in items]
    check(all(matched), f"each item named with its sura and count: {[i.name for i in items[:3]]}")
    verses = sum(int(m.group(2)) for m in matched if m)
    wait_for(lambda: names, 5)
    said = names[-1] if names else ""
    check(len(names) == 1 and said.startswith("“安拉”：") and f"{verses} 节" in said,
          f"the count said once, as the chart's items add up ({verses} 节): {names}")
    check(shown == names, f"and announced once: {shown}")
    check(all(item.getRole() == pyatspi.ROLE_LIST_ITEM for item in items), "items are list items")
    # From the text, Tab reaches the chart; the arrow keys move the focus over its items.
    focused = []
    pyatspi.Registry.registerEventListener(
        lambda event: focused.append(event.source.name) if event.detail1 else None,
        "object:state-changed:focused")
    click(view)
    keys("Tab")
    wait_for(lambda: chart.getState().contains(pyatspi.STATE_FOCUSED), 5)
    focused.clear()
    keys("Down")
    keys("Down")
    wait_for(lambda: len(focused) >= 2, 5)
    check(focused[-2:] == [items[0].name, items[1].name], f"the arrow keys' item said: {focused}")

if failures:
    print(f"{len(failures)} failed", flush=True)
    sys.exit(1)
print("all passed", flush=True)
