# The frames' menu tables as the programs build their menus from them (app/FrameTables.cpp,
# app/FrameTablesPhoto.cpp): a row an entry, a popup holding the rows after it that stand deeper.
# The sessions read them to know which Add items the keyboard reaches.
import os
import re

_ROW = re.compile(r'\{(\w+), (\d+), (\d+), L"((?:[^"\\]|\\.)*)"\}')


def rows(source_dir, frame_file):
    """The rows of the frame's menu table, (kind, depth, command, text), the text as written."""
    text = open(os.path.join(source_dir, "app", frame_file), encoding="utf-8").read()
    start = text.index("constexpr MenuRow kMenuRows[]")
    body = text[start:text.index("\n};", start)]
    return [(kind, int(depth), int(command), label) for kind, depth, command, label in _ROW.findall(body)]


def popup(table, accept):
    """The rows inside the first popup whose title accept approves: the rows after it that
    stand deeper. None such: no rows."""
    for at, (kind, depth, _, title) in enumerate(table):
        if kind == "Popup" and accept(title):
            inner = []
            for row in table[at + 1:]:
                if row[1] <= depth:
                    break
                inner.append(row)
            return inner
    return []


def command_items(inner):
    """The (command, text) of the command items directly in a popup's rows, in order."""
    top = min((row[1] for row in inner), default=0)
    return [(command, text) for kind, depth, command, text in inner if kind == "Command" and depth == top]


def enabled_labels(source_dir, items):
    """The texts of the items whose command selects a tool the tool table makes, in order: the
    program greys the others, and the keyboard passes over them."""
    table = open(os.path.join(source_dir, "tools", "ToolTable.cpp"), encoding="utf-8").read()
    tool_of = {int(c): int(i) for i, _, c in re.findall(r'\{(\d+), "(\w+)", (\d+)\}', table)}
    made = {int(n) for n in re.findall(r"case (\d+): return new", table)}
    return [label for command, label in items if tool_of.get(command) in made]
