"""Sodwick Retoucher's help pages (help/sodwickre/), made by make_help_pages.py beside the design
programs' pages, from the editor's own tables as its sources write them:

- the help topics it asks: its tools' topic operations (F1 while a tool is current), its option
  panels' and dialogs' topics (F1 and their Help buttons), the main tool bar's and the tooltip
  table's rows (the tooltips' "Click for more help.") and the document's topic when no tool names
  one (the general page);
- what each page says: the tool's, command's or dialog's name (the window's own caption for a
  dialog), its menu and its keys (the menu table and the key table of the main window), where its
  button sits (the main tool bar or the tool bar at the left), its tooltip's text and steps and its
  help-bar prompt (the string table), the rows and controls its panel or dialog makes, in their
  order, and the words of retoucher_help_topics.txt beside this script: what it is for, its steps
  where the tables give none, and what each option does.

Beside the pages: the contents (index.html), the index (helpindex.html) and the search
(search.html). The program opens "index.html" for Help Contents and "topic_<n>.html" for a topic.
"""
import html
import os
import re
import sys

FOLDER = 'help/sodwickre'
PRODUCT = 'Sodwick Retoucher'
KIND_ORDER = ['main', 'tool', 'dialog', 'command']
KIND_HEADINGS = {'main': 'Getting started', 'tool': 'Tools', 'dialog': 'Dialogs', 'command': 'Commands'}
# Where a command's button sits, by the table that lists it.
BARS = {'main': 'the main tool bar', 'left': 'the tool bar at the left of the window'}


def _read(root, name):
    with open(os.path.join(root, 'retoucher', name), encoding='utf-8') as f:
        return f.read()


def _block(text, start):
    """The text of the braces that open at or after start, without them."""
    at = text.index('{', start)
    depth = 0
    for i in range(at, len(text)):
        depth += {'{': 1, '}': -1}.get(text[i], 0)
        if depth == 0:
            return text[at + 1:i]
    return text[at + 1:]


def _table(text, name):
    return _block(text, text.index(name))


def _function(text, qualified):
    """The body of the function defined as qualified(...), or ''."""
    m = re.search(r'\b%s\([^)]*\)(?: const)?\s*(?::[^{]*)?\{' % re.escape(qualified), text)
    return _block(text, m.end() - 1) if m else ''


def _literal(text):
    """The text of one or more adjacent L"..." literals."""
    return ''.join(re.findall(r'L"((?:[^"\\]|\\.)*)"', text)).replace('\\"', '"').replace('\\t', '\t')


def _plain(text):
    return re.sub(r'&(?=\w)', '', text).split('\t')[0].replace('...', '').strip()


# ---- the editor's tables


def menu_table(root):
    """command -> (menu path, item text, key text of the item) from the main window's menu."""
    rows = [(int(c), _literal(t) if t != 'nullptr' else None, int(n or 0)) for c, t, n in re.findall(
        r'\{(\d+), (L"(?:[^"\\]|\\.)*"|nullptr)(?:, (\d+))?\}', _table(_read(root, 'AppWin.cpp'), 'kMenu[]'))]
    found = {}

    def walk(at, count, path):
        for _ in range(count):
            if at >= len(rows):
                break
            command, text, items = rows[at]
            at += 1
            if items:
                at = walk(at, items, path + [_plain(text)])
            elif command and text:
                key = text.split('\t')[1] if '\t' in text else ''
                found.setdefault(command, (path, _plain(text), key))
        return at

    at = 0
    while at < len(rows):
        command, text, items = rows[at]
        at = walk(at + 1, items, [_plain(text)])
    return found


def key_table(root):
    """command -> the keys that run it (the main window's key table)."""
    names = {'VK_DELETE': 'Del'}
    keys = {}
    for key, control, shift, command in re.findall(r"\{('\w'|VK_\w+), (true|false), (true|false), (\d+)\}",
                                                   _table(_read(root, 'AppWin.cpp'), 'kKeys[]')):
        text = ('Ctrl+' if control == 'true' else '') + ('Shift+' if shift == 'true' else '') + \
            (key.strip("'") if key.startswith("'") else names.get(key, key))
        keys.setdefault(int(command), []).append(text)
    return keys


def tool_table(root):
    """tool class -> (topic, command): the tools' topic operations and the commands that make each
    tool current (the paste tool's is Paste, which the tooltip table gives the same topic)."""
    topics = {}
    for name in sorted(os.listdir(os.path.join(root, 'retoucher'))):
        if not name.endswith('.h'):
            continue
        text = _read(root, name)
        for m in re.finditer(r'GetHelpId\(\) const override \{ return (\d+); \}', text):
            owner = re.findall(r'\nclass (\w+)', text[:m.start()])[-1]
            topics[owner] = int(m.group(1))
    commands = {tool: int(c) for c, tool in re.findall(r'\{(\d+), &(\w+)::ClassId\}',
                                                       _table(_read(root, 'CreatorRegistry.cpp'), 'kToolCommands[]'))}
    return {tool: (topic, commands.get(tool, 0)) for tool, topic in topics.items()}


def tooltip_table(root):
    """command -> (body string, topic), and the tooltip macros ($SELECT...) -> string."""
    text = _read(root, 'UiTables.cpp')
    rows = {int(c): (int(b), int(t)) for c, b, t in re.findall(r'\{(\d+), (\d+), (\d+)\}', _table(text, 'kTooltipRows[]'))}
    macros = [(name, int(n)) for name, n in re.findall(r'\{L"(\$\w+)", (\d+)\}', _table(text, 'kTooltipMacros[]'))]
    return rows, macros


def bar_table(root):
    """command -> (bar, topic or 0) of the main tool bar and the tool bar at the left."""
    bars = {}
    for c, t in re.findall(r'\{(\d+), \d+, (\d+)\}', _table(_read(root, 'MainTools.cpp'), 'kButtons = {')):
        if int(c):
            bars[int(c)] = ('main', int(t))
    left = _function(_read(root, 'AppWin.cpp'), 'AppWin::ToolbarEntries')
    for c in re.findall(r'\{(\d+), [^}]*\}', left):
        if int(c):
            bars.setdefault(int(c), ('left', 0))
    return bars


def general_topic(root):
    """The topic F1 opens when no tool names one (the document's context help)."""
    return int(re.search(r'id = (\d+);', _function(_read(root, 'Scene.cpp'), 'Scene::ShowContextHelp')).group(1))


class Window:
    """A dialog or an option panel: its class, caption, topic, command and rows in order."""

    def __init__(self, name, caption, topic, command=0, panel=False, preview=False):
        self.name, self.caption, self.topic, self.command = name, caption, topic, command
        self.panel, self.preview, self.rows, self.tools = panel, preview, [], []


def _member_types(header):
    types = {}
    for kind, names in re.findall(r'^\s*(\w+) ((?:m_\w+(?:, )?)+);', header, re.M):
        for name in re.findall(r'm_\w+', names):
            types[name] = kind
    return types


def _rows(body, code, types, strings):
    """The rows that the body of an OnInitDialog makes, in order: (kind, label, detail)."""
    rows = []
    color = _literal(_function(code, 'OptionsDlg::AddColor'))
    toggles = re.findall(r'\{\d+, \d+, L"([^"]+)"\}', _table(code, 'kModeToggles[3]')) if 'kModeToggles' in code else []
    pattern = (r'AddValue\(L"([^"]+)", \d+, \d+, (-?\d+), (-?\d+)|(AddColor)\(|AddCheck\(\d+, L"([^"]+)"|'
               r'AddText\(L"([^"]+)"|(AddToggles)\(\)|swatchRow\(L"([^"]+)"|'
               r'const wchar_t\* labels\[\d+\] = \{([^}]*)\}|'
               r'\b(m_\w+|text|unit)(?:\.|->)Create\((?:this, )?Rect\{[^}]*\}, [^,]+,\s*((?:L"(?:[^"\\]|\\.)*"\s*)+)\)|'
               r'\b(m_\w+)\.Create\(kWndVisible, Rect\{[^}]*\}, this, \d+\)|LoadStr\((\d+)\)')
    for m in re.finditer(pattern, body):
        if m.group(1):
            rows.append(('slider', m.group(1), (int(m.group(2)), int(m.group(3)))))
        elif m.group(4):
            rows.append(('colour', color, None))
        elif m.group(5):
            rows.append(('check', m.group(5), None))
        elif m.group(6):
            rows.append(('note', m.group(6), None))
        elif m.group(7):
            rows += [('toggle', t, None) for t in toggles]
        elif m.group(8):
            rows.append(('colour', m.group(8), None))
        elif m.group(9):
            # Number fields of pixels (the resize dialog's), in the range the dialog clamps to.
            low, high = re.search(r'side < (\d+) \? \d+ : side > (\d+)', code).groups()
            rows += [('number', label, (int(low), int(high))) for label in re.findall(r'L"([^"]+)"', m.group(9))]
        elif m.group(10):
            text = _literal(m.group(11))
            kind = {'Groupbox': 'group', 'RadioButton': 'choice', 'Checkbox': 'check', 'Button': 'button',
                    'Static': 'label', 'ColorWindow': 'colour'}.get(types.get(m.group(10), 'Static'), 'label')
            if text == 'pixels':
                continue
            if m.group(10) == 'text':
                kind = 'note'
            rows.append((kind, text, None))
        elif m.group(12) and rows and rows[-1][0] == 'label':
            # A drop-down list beside its label: its choices follow from the string table.
            rows[-1] = ('list', rows[-1][1], None)
        elif m.group(13) and rows and rows[-1][0] == 'list':
            rows[-1] = ('list', rows[-1][1], strings.get(int(m.group(13)), '').split(','))
    return rows


def window_table(root, strings, menus):
    """topic -> Window for every dialog and option panel that names a topic."""
    windows = []
    for source, header in (('FilterDialogs.cpp', 'FilterDialogs.h'), ('SettingsDialogs.cpp', 'SettingsDialogs.h'),
                           ('OptionsDlg.cpp', 'OptionsDlg.h')):
        code = _read(root, source)
        declared = _read(root, header)
        types = _member_types(declared)
        for m in re.finditer(r'\n(\w+)::\1\(([^)]*)\)\s*:\s*(\w+)\(((?:[^()]|\((?:[^()]|\([^()]*\))*\))*)\)', code):
            name, base, args = m.group(1), m.group(3), m.group(4)
            if base not in ('AmountFilterDlg', 'PreviewDialog', 'BaseDialog', 'OptionsDlg', 'SelectOptionsDlg'):
                continue
            caption = _literal(args)
            numbers = re.findall(r'(?<![\w.])(\d+)(?![\w.])', args.split('L"')[-1])
            body = _function(code, name + '::' + name)
            topic = int(numbers[0]) if numbers else int((re.findall(r'SetHelpTopic\((\d+)\)', body) or ['0'])[0])
            if not caption or not topic:
                continue
            command = int(numbers[1]) if len(numbers) > 1 else next(
                (c for c, (_, text, _) in menus.items() if text.lower() == caption.lower()), 0)
            window = Window(name, caption, topic, command, panel=source == 'OptionsDlg.cpp',
                            preview=base in ('AmountFilterDlg', 'PreviewDialog'))
            init = _function(code, name + '::OnInitDialog') or _function(code, base + '::OnInitDialog')
            # A dialog's OK, Cancel and Help are on every dialog's page; a panel's buttons are its own.
            window.rows = [r for r in _rows(init, code + declared, types, strings)
                           if window.panel or r[0] != 'button' or r[1] not in ('OK', 'Cancel', 'Help')]
            window.tools = re.findall(r'(\w+)::ClassId', _function(code, name + '::BelongsToTool'))
            windows.append(window)
    return windows


# ---- the pages' words


def own_words(root):
    """retoucher_help_topics.txt: topic -> (title or '', words, steps); option label -> words."""
    topics, options = {}, {}
    path = os.path.join(root, 'scripts', 'data', 'retoucher_help_topics.txt')
    with open(path, encoding='utf-8') as f:
        for line in f.read().splitlines():
            if line.startswith('#') or not line.strip():
                continue
            fields = line.split('\t')
            if fields[0] == 'option' and len(fields) == 3:
                options[fields[1]] = fields[2]
            elif fields[0].isdigit() and len(fields) in (3, 4):
                steps = [s.strip() for s in fields[3].split(' | ')] if len(fields) == 4 else []
                topics[int(fields[0])] = (fields[1], fields[2], steps)
            else:
                sys.exit('retoucher_help_topics.txt: a line needs a number, a title (or nothing), its words and '
                         'maybe its steps, or "option", a label and its words: %r' % line)
    return topics, options


def tooltip_parts(body, macros, strings):
    """A tooltip's body as (sentences, steps): its numbered lines are its steps; the macros become
    their texts; a line in parentheses (the button's key) is left out."""
    for name, number in macros:
        body = body.replace(name, strings.get(number, ''))
    sentences, steps = [], []
    for line in re.sub(r'<[^>]+>', '', body).split('\n'):
        line = line.strip()
        step = re.match(r'\d+\.\s*(.*)', line)
        if step:
            steps.append(step.group(1).strip())
        elif line and not re.fullmatch(r'\(.*\)', line) and line != 'Steps:':
            sentences.append(line)
    return sentences, steps


def prompt_text(prompt):
    """A help-bar prompt in words: "Draw $BAR $LCLICK and drag to draw." -> "Click and drag to draw."."""
    words = {'Right-$RCLICK': 'right-click', '$LCLICK': 'click', '$RCLICK': 'right-click', '$LDRAG': 'drag',
             '$RDRAG': 'right-drag', '$SHIFT': 'Shift',
             '$CTRL': 'Ctrl', '$ENTER': 'Enter', '$ESC': 'Esc', '$SELECT': ''}
    text = prompt.split('$BAR', 1)[-1]
    for token, word in words.items():
        text = text.replace(token, word)
    text = re.sub(r'\s+', ' ', text).strip()
    return text[:1].upper() + text[1:] if text else ''


def where_text(command, menus, bars, keys):
    """How a person reaches a command: its menu, its button and its keys."""
    ways = []
    if command in menus:
        path, text, _ = menus[command]
        ways.append('choose %s in the %s menu' % (text, ' > '.join(path)))
    if command in bars:
        ways.append('click its button on %s' % BARS[bars[command][0]])
    if keys.get(command):
        ways.append('press %s' % ' or '.join(keys[command]))
    if not ways:
        return ''
    return (', '.join(ways[:-1]) + ' or ' + ways[-1]) if len(ways) > 1 else ways[0]


def row_item(row, options, topic):
    kind, label, detail = row
    name = label.rstrip(':')
    words = options.get('%d %s' % (topic, name)) or options.get(name, '')
    if kind == 'slider':
        what = 'a slider from %d to %d with a number field beside it: drag the slider, or type a number and ' \
               'press Tab.' % detail
    elif kind == 'number':
        what = 'a number field of pixels, %d to %d: type a number and press Tab.' % detail
    elif kind == 'colour':
        what = 'the colour swatch: click it to choose a colour, or click the eyedropper beside it and then a ' \
               'pixel of the picture to take its colour.'
    elif kind == 'check':
        what = 'a check box: tick it to switch this on, clear it to switch it off.'
    elif kind == 'toggle':
        what = 'a toggle button: click it to work this way; the button of the way in use is pressed.'
    elif kind == 'choice':
        what = 'one of the choices of its group: click it to choose it.'
    elif kind == 'list':
        what = 'a list: choose %s.' % (' or '.join(', '.join(detail).rsplit(', ', 1)) if detail else 'one of its entries')
    elif kind == 'group':
        what = 'the group of the controls below it.'
    elif kind == 'button':
        what = 'a button: click it and the panel does what its name says.'
        if words:
            return '<b>%s</b>: %s' % (html.escape(name), html.escape(words))
    elif kind == 'note':
        return '<b>Note</b>: %s' % html.escape(name)
    else:
        what = 'a label of the dialog.'
    return '<b>%s</b>: %s' % (html.escape(name), html.escape(words + ' ' + what[:1].upper() + what[1:] if words else what))


def build(root, page, search_page, search_words, string_table):
    """{relative path: bytes} of the editor's help folder. The design programs' page frame,
    search page and string table reader are make_help_pages.py's."""
    strings = string_table(os.path.join(root, 'resources', 'retoucher', 'strings.txt'))
    menus, keys, bars = menu_table(root), key_table(root), bar_table(root)
    tips, macros = tooltip_table(root)
    tools = tool_table(root)
    windows = window_table(root, strings, menus)
    general = general_topic(root)
    prose, options = own_words(root)

    def name_of(command):
        return _plain(strings.get(command, '').split('\n')[0]) or (menus[command][1] if command in menus else '')

    # Every topic the editor asks, with what asks it.
    asked = {general: [('main', None)]}
    for tool, (topic, command) in sorted(tools.items()):
        asked.setdefault(topic, []).append(('tool', (tool, command)))
    for window in windows:
        asked.setdefault(window.topic, []).append(('panel' if window.panel else 'dialog', window))
    for command, (bar, topic) in sorted(bars.items()):
        if topic:
            asked.setdefault(topic, []).append(('command', command))
    for command, (_, topic) in sorted(tips.items()):
        if topic:
            asked.setdefault(topic, []).append(('command', command))

    def kind_of(topic):
        kinds = {k for k, _ in asked[topic]}
        return 'main' if 'main' in kinds else 'tool' if 'tool' in kinds else 'dialog' if 'dialog' in kinds else 'command'

    def commands_of(topic):
        found = []
        for kind, what in asked[topic]:
            command = what if kind == 'command' else what[1] if kind == 'tool' else what.command if kind != 'main' else 0
            if command and command not in found:
                found.append(command)
        return found

    titles = {}
    for topic in asked:
        kind = kind_of(topic)
        dialog = next((w for k, w in asked[topic] if k == 'dialog'), None)
        tool = next((w for k, w in asked[topic] if k == 'tool'), None)
        if prose.get(topic, ('',))[0]:
            titles[topic] = prose[topic][0]
        elif dialog:
            titles[topic] = dialog.caption
        elif tool and tool[1]:
            titles[topic] = name_of(tool[1])
        else:
            titles[topic] = ' and '.join(filter(None, [name_of(c) for c in commands_of(topic)])) or 'Topic %d' % topic
        del kind

    files, words = {}, {}
    for topic in sorted(asked):
        kind = kind_of(topic)
        title = titles[topic]
        commands = commands_of(topic)
        panel = next((w for k, w in asked[topic] if k == 'panel'), None)
        dialog = next((w for k, w in asked[topic] if k == 'dialog'), None)
        if not panel and kind == 'tool':
            tool_names = [w[0] for k, w in asked[topic] if k == 'tool']
            panel = next((w for w in windows if w.panel and set(tool_names) & set(w.tools)), None)
        paras, steps = [], []
        if topic in prose:
            paras.append(prose[topic][1])
        tip_sentences, tip_steps = [], []
        for command in commands:
            if command in tips and strings.get(tips[command][0]):
                sentences, numbered = tooltip_parts(strings[tips[command][0]], macros, strings)
                if len(commands) > 1 and sentences:
                    sentences[0] = '%s: %s' % (name_of(command), sentences[0])
                tip_sentences += [s for s in sentences if s not in tip_sentences]
                tip_steps = tip_steps or numbered
        paras += tip_sentences
        ways = [(name_of(c), where_text(c, menus, bars, keys)) for c in commands]
        ways = [(n, w) for n, w in ways if w]
        if kind == 'main':
            paras.append('Choose a tool on the tool bars or in the menus and work in the picture with the mouse; '
                         'the options of the tool in use are in its panel over the picture, and the help bar at '
                         'the bottom of the window says what each mouse button does.')
        for name, way in ways:
            paras.append('To use %s, %s.' % (name, way))
        prompts = [strings.get(c, '').split('\n')[2] for c in commands if len(strings.get(c, '').split('\n')) > 2]
        tool = next((w for k, w in asked[topic] if k == 'tool'), None)
        # A tool no command makes current (the paste tool) by its class's name.
        tool_name = (name_of(tool[1]) if tool[1] else re.sub(r'(?<=[a-z])(?=[A-Z])', ' ', tool[0][:-4])) if tool else title
        if kind == 'tool' and prompts:
            paras.append('While %s is the current tool, the help bar at the bottom of the window says: "%s"'
                         % (tool_name, prompt_text(prompts[0])))
        paras.append({
            'main': 'This page opens when you press F1 over the picture while the current tool has no page '
                    'of its own, and from Help > Context-sensitive help.',
            'tool': 'This page opens when you press F1 over the picture while %s is the current tool%s, and '
                    'from "Click for more help." in the tooltip of its button.'
                    % (tool_name, ', or in its %s panel' % panel.caption if panel else ''),
            'dialog': 'This page opens when you click Help, or press F1, in the %s dialog%s.'
                      % (dialog.caption if dialog else title, ', and from "Click for more help." in the tooltip '
                                                              'of its button' if any(c in tips for c in commands) else ''),
            'command': 'This page opens from "Click for more help." in the tooltip of the button.'}[kind])
        # The steps: the words' own, else the tooltip's numbered lines, else by the kind.
        reach = ways[0][1] if ways else ''
        if topic in prose and prose[topic][2]:
            steps = prose[topic][2]
        elif kind == 'tool':
            steps = ['To make it the current tool, %s.' % reach] if reach else []
            if panel:
                steps.append('Set its options in the %s panel over the picture.' % panel.caption)
            steps += tip_steps or [prompt_text(p) for p in prompts[:1]]
            steps.append('Choose another tool when you are done.' + (
                ' Edit > Undo (Ctrl+Z) takes back what the tool did.' if panel else ''))
        elif kind == 'dialog':
            steps = ['To open the dialog, %s.' % reach] if reach else []
            steps.append('Set its values: drag a slider or type a number and press Tab.' if dialog.preview else
                         'Set its controls.')
            if dialog.preview:
                steps.append('Look at the picture: it shows the result a moment after each change.')
            steps.append('Click OK (or press Enter) to keep the change; Cancel (or Esc) leaves the picture as it was.')
        elif kind == 'command':
            steps = ['Select the part of the picture it should work on first, where it works on a selection.',
                     '%s%s.' % (reach[:1].upper(), reach[1:]) if reach else 'Run the command.',
                     'The picture changes at once; Edit > Undo (Ctrl+Z) takes the change back.']
        rows = []
        for window in filter(None, [panel, dialog]):
            rows += [row_item(r, options, topic) for r in window.rows]
        if dialog:
            rows += ['<b>OK</b>: closes the dialog and keeps what it changed.',
                     '<b>Cancel</b>: closes the dialog and changes nothing.',
                     '<b>Help</b>: opens this page.']
        shortcuts = ['<b>%s</b>: %s' % (k, html.escape(name_of(c))) for c in commands for k in keys.get(c, [])]
        shortcuts.append('<b>F1</b>: %s' % {
            'main': 'over the picture, opens the page of the current tool, or this page.',
            'tool': 'over the picture or in its panel, opens this page while the tool is current.',
            'dialog': 'in the dialog, opens this page.',
            'command': 'over the picture, opens the page of the current tool.'}[kind])
        if kind == 'dialog':
            shortcuts += ['<b>Enter</b>: OK.', '<b>Esc</b>: Cancel.']
        if kind in ('tool', 'main'):
            shortcuts += ['<b>Middle mouse button</b>: drag to pan the picture, whatever the tool.',
                          '<b>Mouse wheel</b>: zooms in and out, whatever the tool.',
                          '<b>Z</b>: fits the picture to the window.']
        related = [general] if topic != general else sorted(t for t in asked if t != general)
        if kind == 'tool':
            related += sorted(t for t in asked if t != topic and kind_of(t) == 'tool' and
                              titles[t].split()[0] == title.split()[0])
        out = ''.join('<p>%s</p>\n' % html.escape(p) for p in paras)
        out += '<h2>How to use it</h2>\n<ol>\n%s</ol>\n' % ''.join('  <li>%s</li>\n' % html.escape(s) for s in steps)
        if rows:
            out += '<h2>Options</h2>\n<ul>\n%s</ul>\n' % ''.join('  <li>%s</li>\n' % r for r in rows)
        out += '<h2>Keys</h2>\n<ul>\n%s</ul>\n' % ''.join('  <li>%s</li>\n' % k for k in shortcuts)
        out += '<h2>%s</h2>\n<ul>\n%s</ul>\n' % ('Topics' if topic == general else 'See also', ''.join(
            '  <li><a href="topic_%d.html">%s</a></li>\n' % (t, html.escape(titles[t])) for t in related))
        text = page(title, PRODUCT, out)
        files['%s/topic_%d.html' % (FOLDER, topic)] = text.encode()
        words['topic_%d.html' % topic] = search_words(title, text)
    contents = '<p>%s</p>\n' % html.escape(prose[general][1]) if general in prose else ''
    for kind in KIND_ORDER:
        listed = sorted((t for t in asked if kind_of(t) == kind), key=lambda t: (titles[t].lower(), t))
        if listed:
            contents += '<h2>%s</h2>\n<ul>\n%s</ul>\n' % (KIND_HEADINGS[kind], ''.join(
                '  <li><a href="topic_%d.html">%s</a></li>\n' % (t, html.escape(titles[t])) for t in listed))
    files['%s/index.html' % FOLDER] = page('%s Help' % PRODUCT, PRODUCT, contents).encode()
    # The index: every page by its title, and every command by its own name where it shares a page.
    entries = {(titles[t], t) for t in asked}
    for topic in asked:
        entries |= {(name_of(c), topic) for c in commands_of(topic) if name_of(c)}
    index = '<ul>\n%s</ul>\n' % ''.join('  <li><a href="topic_%d.html">%s</a></li>\n' % (t, html.escape(name))
                                       for name, t in sorted(entries, key=lambda e: (e[0].lower(), e[1])))
    files['%s/helpindex.html' % FOLDER] = page('Index', PRODUCT, index).encode()
    files['%s/search.html' % FOLDER] = search_page(words, PRODUCT).encode()
    return files
