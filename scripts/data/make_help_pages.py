#!/usr/bin/env python3
"""Makes the help pages of Sodwick Designer (help/sodwick/) and Sodwick ZezavPlan
(help/sodwickphoto/) from the code's help topics and the programs' string tables, and Sodwick
Retoucher's (help/sodwickre/) from the editor's tables (retoucher_help_pages.py beside this).

Every help topic the code names gets its page "topic_<n>.html": the tools' and property panels'
topic operations, the dialogs' topic constants, the tabbed settings pages, the tooltip table,
the wizard table and the edition tables that give the photo program its own numbers. A page
tells what the tool, panel, dialog or wizard is for (help_topics.txt beside this script, else
its tooltip, else its class), how it is used step by step (its command's help-bar prompt), the
rows and controls it shows (the labels its source gives, resolved through the string table) and
its shortcut keys (the main window's accelerator tables). A property panel's, a wizard's, a
dialog's and a settings tab page's page takes the window as the program shows it: the panels'
rows, the wizards' pages and the dialogs' controls (a tabbed dialog's page by page) that the
built program lists (help_windows_<program>.tsv beside this script, written by --rows from the
built list-panel-rows and list-photo-panel-rows). Beside them: the contents
(index.html), the index (helpindex.html) and a search page (search.html) with a small word
index of its own.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_help_pages.py [source root]   (default: the root above scripts/)
       scripts/data/make_help_pages.py --check [source root]: differs nothing from what is
       checked in (exit code 1 and the names of the pages that differ otherwise)
       scripts/data/make_help_pages.py --rows BUILD-FOLDER [source root]: first writes the
       windows' tables again from the programs built there
"""
import html
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import retoucher_help_pages  # noqa: E402  Sodwick Retoucher's pages, from its own tables
# Folders that are not the design programs' shared code.
SKIP = {'tests', 'tests-gui', 'retoucher', 'modelbridge', 'meshferry', 'scripts', 'help', 'data', 'resources',
        'platform', 'photoplan', 'cmake', 'fuzz', 'bench', 'bench-program'}
PROGRAMS = {'designer': ('help/sodwick', 'Sodwick Designer'), 'photo': ('help/sodwickphoto', 'Sodwick ZezavPlan')}
KIND_ORDER = ['main', 'tool', 'panel', 'dialog', 'page', 'wizard', 'command']
KIND_HEADINGS = {'main': 'Getting started', 'tool': 'Tools', 'panel': 'Property panels', 'dialog': 'Dialogs',
                 'page': 'Settings pages', 'wizard': 'Wizards', 'command': 'Commands'}


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def string_table(path):
    table = {}
    for line in read(path).splitlines():
        m = re.match(r'(\d+)\t(.*)$', line)
        if m:
            table[int(m.group(1))] = m.group(2).replace('\\n', '\n').replace('\\t', '\t').replace('\\\\', '\\')
    return table


def own_prose(root):
    rows = {}
    for line in read(os.path.join(root, 'scripts', 'data', 'help_topics.txt')).splitlines():
        if line.startswith('#') or not line.strip():
            continue
        fields = line.split('\t')
        if len(fields) not in (3, 4):
            sys.exit('help_topics.txt: a line needs a number, a title, its words and maybe its steps: %r' % line)
        steps = [s.strip() for s in fields[3].split(' | ')] if len(fields) == 4 else []
        rows[int(fields[0])] = (fields[1], fields[2], steps)
    return rows


# Names a user reads for the classes whose own names are short for them.
NAMES = {'RetWall': 'Retaining Wall', 'CadDim': 'Plan Dimension', 'CadRadialDim': 'Radial Dimension',
         'Cad3DLabel': '3D Label', 'CadOle': 'Embedded Document', 'AnimObj': 'Animated Object',
         'CadQLegend': 'Quantity Legend', 'ZoomRect': 'Zoom to Rectangle', 'SubRotate': 'Rotate Points',
         'SubScale': 'Scale Points', 'RoamCam': 'Walkthrough Camera', 'CadShape': 'Plan Shape',
         'CadPlantLabel': 'Plant Label', 'CadPlantLegend': 'Plant Legend'}


def words_of(camel):
    name = re.sub(r'(PropDlg|Dlg|Dialog|Tool|Wizard|Page|Win)$', '', camel)
    name = re.sub(r'^(Zezav|Add)', '', name)
    name = NAMES.get(name) or re.sub(r'^Cad(?=[A-Z])', 'Plan', name)
    return re.sub(r'(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])', ' ', name).strip()


class Source:
    """One thing of the program that asks for a topic."""

    def __init__(self, kind, owner, path, role='', command=0, text=0):
        self.kind, self.owner, self.path, self.role, self.command, self.text = kind, owner, path, role, command, text


def kind_of(owner):
    if owner.endswith('Tool'):
        return 'tool'
    if 'PropDlg' in owner or owner in ('BuildingLight', 'StreetLight', 'PoolLight'):
        return 'panel'
    if re.search(r'Settings\d$', owner):
        return 'page'
    if 'Wiz' in owner:
        return 'wizard'
    return 'dialog'


def enclosing_class(text, at, stem):
    found = None
    for m in re.finditer(r'\n(?:class|struct) (\w+)', text[:at]):
        found = m.group(1)
    return found if found and found[0].isupper() else stem


def scan_code(root):
    """(topic, Source) for every topic the shared code names."""
    found = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        # Build folders (build, build-ci, ...) hold copies; a source folder may well start
        # with the same letters (hardscape/buildings).
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith('.')
                         and not re.fullmatch(r'build([-_].*)?', d))
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            text = read(path)
            stem = os.path.splitext(name)[0]
            where = os.path.join(rel, name)
            for m in re.finditer(r'(?:Get)?(?:HelpTopic(?:Id)?|TopicNumber)\(\) const[^{;]*\{((?:[^{}]|\{[^{}]*\})*)\}', text):
                owner = enclosing_class(text, m.start(), stem)
                for returned in re.findall(r'return ([^;]+);', m.group(1)):
                    numbers = [int(n) for n in re.findall(r'\b\d{3,4}\b', returned)]
                    roles = ['defaults', 'selection'] if 'IsDefaults' in returned else ['']
                    if 'bevel' in returned:
                        roles = ['bevel', 'fillet']
                    for number, role in zip(numbers, roles):
                        found.append((number, Source(kind_of(owner), owner, where, role)))
            for m in re.finditer(r'\bk(\w*)Help(?:Topic|BeforePages|(Defaults|Selection))\s*=\s*(\d+)', text):
                owner = enclosing_class(text, m.start(), stem)
                role = {'Defaults': 'defaults', 'Selection': 'selection'}.get(m.group(1) or m.group(2), '')
                # An object's own pair of numbers is its panels' pair.
                found.append((int(m.group(3)), Source('panel' if role else kind_of(owner), owner, where, role)))
            # Panels whose numbers come in a table of their rows: the fields named help... of the
            # table's structure, at their places in each table's values.
            for name, fields in re.findall(r'struct (\w+)\s*\{([^}]*\bhelpDefaults\b[^}]*)\}', text):
                places = [f for declaration in re.findall(r'([^;]+);', re.sub(r'//.*', '', fields))
                          for f in re.findall(r'(\w+)(?:\s*=[^,]*)?(?:,|$)', declaration.strip())]
                for cpp in sorted(n for n in files if n.endswith('.cpp')):
                    body = read(os.path.join(folder, cpp))
                    for m in re.finditer(r'(\w+)::\w+\(\)\s*\{\s*static const %s \w+\{' % name, body):
                        values = top_level_items(body, m.end())
                        for field, role in (('helpDefaults', 'defaults'), ('helpSelection', 'selection')):
                            at = places.index(field) if field in places else len(values)
                            if at < len(values) and values[at].isdigit():
                                found.append((int(values[at]), Source('panel', m.group(1), os.path.join(rel, cpp), role)))
            for m in re.finditer(r'\bSetHelpTopic\((\d+)\)|noPageHelpTopic = (\d+)', text):
                found.append((int(m.group(1) or m.group(2)), Source(kind_of(stem), stem, where)))
            # Panels given their topic by their tool or their object: the defaults' topic (the
            # selection's follows it) or the panel's own.
            for m in re.finditer(r'(?:int defaultsTopic = |: CadDimPropDlg\()(\d+)', text):
                owner = enclosing_class(text, m.start(), stem)
                found += [(int(m.group(1)), Source('panel', owner, where, 'defaults')),
                          (int(m.group(1)) + 1, Source('panel', owner, where, 'selection'))]
            for m in re.finditer(r': AddCad\w*Tool\(\d+, (\d+), (\d+)\)', text):
                found.append((int(m.group(2)), Source('panel', stem.replace('Add', '').replace('Tool', 'PropDlg'), where,
                                                      'defaults', int(m.group(1)))))
            for m in re.finditer(r'make_unique<(\w+PropDlg)>\((\d+)\)', text):
                found.append((int(m.group(2)), Source('panel', m.group(1), where, 'selection')))
            for m in re.finditer(r'fewObjectsHelpTopic = (\d+)', text):
                found.append((int(m.group(1)), Source('main', 'AppWin', where)))
    return found


def top_level_items(text, start):
    """The comma-separated items of the braces opened just before start."""
    items, depth, item = [], 0, ''
    for ch in text[start:]:
        if ch in '{(':
            depth += 1
        elif ch in '})':
            if depth == 0:
                break
            depth -= 1
        if ch == ',' and depth == 0:
            items.append(item.strip())
            item = ''
        else:
            item += ch
    return items + [item.strip()]


def table_rows(text, name):
    body = text[text.find(name):]
    return body[:body.find('};')]


def tooltip_rows(text, name):
    rows = []
    for m in re.finditer(r'\{(\d+), (\d+), (\d+)(?:, (\d+))?\}, // (.*)', table_rows(text, name)):
        rows.append((int(m.group(3)), Source('command', m.group(5).strip(), '', '', int(m.group(4) or m.group(1)),
                                             int(m.group(2)))))
    return rows


def wizard_rows(text, name):
    return [(int(m.group(3)), Source('wizard', m.group(2)[2:] if m.group(2).startswith('On') else m.group(2), '', '',
                                     int(m.group(1))))
            for m in re.finditer(r'\{(\d+), "(\w+)", (\d+), \{', table_rows(text, name))]


def accelerators(root, own_file):
    names = {'VK_DELETE': 'Delete', 'VK_RETURN': 'Enter', 'VK_PAUSE': 'Pause'}
    keys = {}
    shared = table_rows(read(os.path.join(root, 'app', 'FrameMenuItems.cpp')), 'kShared[]')
    own = table_rows(read(os.path.join(root, 'app', own_file)), 'kOwnAccelerators[]')
    for m in re.finditer(r"\{('(\w)'|VK_F1 \+ (\d+)|VK_F1|VK_\w+), (true|false), (true|false), (\d+)\}", shared + own):
        key = m.group(2) or ('F%d' % (int(m.group(3)) + 1) if m.group(3) else None) or \
            ('F1' if m.group(1) == 'VK_F1' else names.get(m.group(1), m.group(1)))
        text = ('Ctrl+' if m.group(4) == 'true' else '') + ('Shift+' if m.group(5) == 'true' else '') + key
        keys.setdefault(int(m.group(6)), []).append(text)
    return keys


def topics_of(root):
    """For each program: topic -> list of Source."""
    code = scan_code(root)
    tips = read(os.path.join(root, 'ui', 'TooltipTable.cpp'))
    edition = read(os.path.join(root, 'photoplan', 'ZezavEdition.cpp'))
    wizards = read(os.path.join(root, 'app', 'WizardCommands.cpp'))
    designer = [(n, s) for n, s in code if 'Zezav' not in s.owner and 'ZezavEdition' not in s.path] + \
        tooltip_rows(tips, 'kRows[]') + wizard_rows(wizards, 'kWizardCommandRows[]')
    # The photo program: its own numbers where its tables give one, the shared code's otherwise.
    panel_map = {int(a): int(b) for a, b in re.findall(r'\{(\d+), (\d+)\}', table_rows(edition, 'kZezavHelpTopics[][2]'))}
    dialog_map = {int(a): int(b) for a, b in re.findall(r'\{(\d+), (\d+)\}',
                                                        table_rows(edition, 'kZezavDialogHelpTopics[][2]'))}
    photo_wizards = wizard_rows(wizards, 'kWizardCommandPhotoRows[]')
    photo = []
    shared = [(n, s) for n, s in code if not s.path.startswith('app/edition')] + \
        [r for r in wizard_rows(wizards, 'kWizardCommandRows[]') if r[1].command not in {w.command for _, w in photo_wizards}]
    # A dialog, its pages and a wizard ask their own number where the dialog table gives none;
    # a tool or a panel asks only the number its table gives (none for the objects the photo
    # program does not offer). A number mapped to 0 opens the contents.
    for number, source in shared + photo_wizards:
        if source.kind in ('dialog', 'page', 'wizard'):
            photo.append((dialog_map.get(number, number), source))
        else:
            photo.append((panel_map.get(number, 0), source))
    photo += tooltip_rows(edition, 'kZezavTooltipRows[]')
    for m in re.finditer(r'(\w+)HelpTopics = \{(\d+), (\d+)\}', edition):
        owner = 'ZezavMaskPropDlg' if m.group(1) == 'mask' else 'ZezavDesignPropDlg'
        photo += [(int(m.group(2)), Source('panel', owner, '', 'defaults')),
                  (int(m.group(3)), Source('panel', owner, '', 'selection'))]
    photo.append((int(re.search(r'fewObjectsHelpTopic = (\d+)', edition).group(1)), Source('main', 'AppWin', '')))
    result = {}
    for program, rows in (('designer', designer), ('photo', photo)):
        rows = rows + window_sources(root, program)
        by_topic = {}
        for number, source in rows:
            # Topic 0 is the help's first page, the contents.
            if number:
                by_topic.setdefault(number, []).append(source)
        result[program] = by_topic
    return result


# ---- the windows as the program shows them

WINDOW_TABLES = {'designer': 'help_windows_designer.tsv', 'photo': 'help_windows_photo.tsv'}
WINDOW_LISTERS = {'designer': 'list-panel-rows', 'photo': 'list-photo-panel-rows'}


def write_window_tables(root, build):
    """Runs each program's lister off screen in a home of its own and keeps what it prints."""
    for program, name in WINDOW_LISTERS.items():
        tool = os.path.join(build, 'bin', name)
        if not os.access(tool, os.X_OK):
            sys.exit('%s is not built in %s' % (name, build))
        with tempfile.TemporaryDirectory(prefix='sodwick-help-rows-') as home:
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                       XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
                       XDG_DOCUMENTS_DIR=os.path.join(home, 'Documents'), QT_QPA_PLATFORM='offscreen',
                       EGL_PLATFORM='surfaceless')
            made = subprocess.run([tool], env=env, cwd=os.path.join(build, 'bin'), capture_output=True, timeout=600)
        if made.returncode != 0:
            sys.exit('%s failed (%d): %s' % (name, made.returncode, made.stderr.decode(errors='replace')[-2000:]))
        lines = [l for l in made.stdout.decode('utf-8').splitlines() if l.split('\t')[0] in WINDOW_LINES]
        path = os.path.join(root, 'scripts', 'data', WINDOW_TABLES[program])
        with open(path + '.tmp', 'w', encoding='utf-8') as f:
            f.write('# Made by scripts/data/make_help_pages.py --rows from the built %s: do not edit.\n' % name)
            f.write(''.join(l + '\n' for l in lines))
        os.replace(path + '.tmp', path)


WINDOW_LINES = ('panel', 'row', 'wizard', 'page', 'text', 'dialog', 'tab', 'control')


def window_tables(root, program):
    """(panels, wizards) the program's lister gave: each panel a dict of its topic, mode, class,
    tool topic and rows (id, type, units, label, choices); each wizard of its topic, command,
    caption and pages (lists of (kind, text)). Panels alike in all but their tool are one."""
    path = os.path.join(root, 'scripts', 'data', WINDOW_TABLES.get(program, ''))
    panels, wizards = [], []
    if program not in WINDOW_TABLES or not os.path.isfile(path):
        return panels, wizards
    for line in read(path).splitlines():
        f = line.split('\t')
        if f[0] == 'panel':
            panels.append({'topic': int(f[1]), 'mode': f[2], 'class': f[3], 'tool_topic': int(f[4]), 'tool': f[5],
                           'rows': []})
        elif f[0] == 'row' and panels:
            span = tuple(float(v) for v in f[6].split('|')) if len(f) > 6 and f[6] else ()
            shown = len(f) <= 7 or f[7] != '0'
            panels[-1]['rows'].append((int(f[1]), int(f[2]), int(f[3]), f[4], f[5].split('|') if f[5] else [], span,
                                       shown))
        elif f[0] == 'wizard':
            wizards.append({'topic': int(f[1]), 'command': int(f[2]), 'caption': f[3], 'pages': []})
        elif f[0] == 'page' and wizards:
            wizards[-1]['pages'].append([])
        elif f[0] == 'text' and wizards and wizards[-1]['pages']:
            wizards[-1]['pages'][-1].append((f[1], f[2]))
    unique = []
    for panel in panels:
        key = (panel['topic'], panel['mode'], panel['class'], panel['tool_topic'], panel['rows'])
        if key not in [(u['topic'], u['mode'], u['class'], u['tool_topic'], u['rows']) for u in unique]:
            unique.append(panel)
    return unique, wizards, dialog_tables(read(path))


def dialog_tables(text):
    """The dialogs the lister gave: each a dict of its topic, class, title, its own controls
    (kind, text, choices) and a tabbed dialog's pages (topic, tab text, controls)."""
    dialogs = []
    for line in text.splitlines():
        f = line.split('\t')
        if f[0] == 'dialog':
            dialogs.append({'topic': int(f[1]), 'class': f[2], 'title': f[3], 'controls': [], 'tabs': []})
        elif f[0] == 'tab' and dialogs:
            dialogs[-1]['tabs'].append({'topic': int(f[1]), 'text': f[2], 'controls': []})
        elif f[0] == 'control' and dialogs:
            owner = dialogs[-1]['tabs'][-1] if dialogs[-1]['tabs'] else dialogs[-1]
            owner['controls'].append((f[1], f[2], f[3].split('|') if f[3] else []))
    return dialogs


def dialog_windows(windows, number):
    """(key, title, controls) of every dialog, and of every tab page, that asks the topic: a tabbed
    dialog's page with the dialog's own controls (its tabs, OK, Cancel, Help) after it."""
    found = []
    for dialog in windows[2] if len(windows) > 2 else []:
        if not dialog['tabs'] and dialog['topic'] == number:
            found.append(('dialog:%s' % dialog['class'], clean(dialog['title']), dialog['controls']))
        for tab in dialog['tabs']:
            if tab['topic'] == number:
                found.append(('dialog:%s:%s' % (dialog['class'], tab['text']),
                              '%s: %s' % (clean(dialog['title']), clean(tab['text'])), tab['controls']))
                found.append(('dialog:%s' % dialog['class'], clean(dialog['title']), dialog['controls']))
    return found


# The name of a control that has none of its own and follows no label of its own.
CONTROL_NAMES = {'field': 'Field', 'slider': 'Slider', 'list': 'List', 'listbox': 'List', 'check': 'Check box',
                 'choice': 'Choice', 'tabs': 'Tabs'}
CONTROL_WORDS = {
    'field': 'a field: type the value',
    'slider': 'a slider: drag it to change the value',
    'list': 'a list: click it and choose one of its entries',
    'listbox': 'a list of entries: click one to choose it',
    'check': 'a check box: tick it to switch this on, clear it to switch it off',
    'choice': 'one of a set of choices: click it to choose it',
    'button': 'a button: click it and the dialog does what its name says',
    'group': 'a group of the controls below it',
    'tabs': 'tabs: click one to show its page',
    'value': 'shows the value it is set to',
}


def dialog_items(controls):
    """A dialog's controls as its page tells them, in their order: each control with words of its
    own (a check box, a choice, a button, a group) by its words; a name ending in ":" (a label,
    a check box) with the controls after it that have no words of their own (a field, a
    slider, a list); such a control after no name by what it is. Other words of the dialog (a
    unit, a note) name nothing. Each item is [name, [(kind, choices)...]]."""
    items, named = [], None
    for kind, text, choices in controls:
        text = clean(text)
        if kind == 'label':
            named = None
            if text.endswith(':'):
                named = [text[:-1].strip(), []]
                items.append(named)
            continue
        if text:
            items.append([text.rstrip(':').strip(), [(kind, choices)]])
            named = items[-1] if text.endswith(':') else None
        elif named is not None:
            named[1].append((kind, choices))
        elif kind != 'value':
            items.append([CONTROL_NAMES.get(kind, 'Control'), [(kind, choices)]])
    return items


# What the buttons every dialog has do.
BUTTON_WORDS = {'OK': 'a button: keeps the changes and closes the dialog (Enter)',
                'Cancel': 'a button: closes the dialog and takes its changes back (Esc)',
                'Help': 'a button: opens this page', 'Close': 'a button: closes the dialog'}


def dialog_item(item):
    name, parts = item
    said = []
    for kind, choices in parts:
        words = BUTTON_WORDS.get(name) if kind == 'button' and len(parts) == 1 else None
        words = words or CONTROL_WORDS.get(kind, 'a control of the dialog')
        if choices:
            words += ' (%s)' % ', '.join('"%s"' % clean(c) for c in choices)
        said.append(words)
    # A name over a row of like controls (a check box in each column) tells how many.
    counts = {w: said.count(w) for w in said}
    text = '; '.join('%d of them, each %s' % (n, w) if n > 1 else w for w, n in counts.items()) \
        if said else 'the name of the control beside it'
    return '<b>%s</b>: %s.' % (html.escape(name), html.escape(text[0].upper() + text[1:]))


def windows_of_topic(windows, number):
    """The panels F1 (or the "?" of their title) opens the topic from, and the wizards that ask it."""
    panels, wizards = windows[:2]
    return ([p for p in panels if number in (p['topic'], p['tool_topic'])],
            [w for w in wizards if w['topic'] == number])


def panel_title(panel):
    return next((row[3] for row in panel['rows'] if row[1] == 0 and row[3]), '')


# What a number row holds, by its kind of value (the units of the row).
UNIT_WORDS = {0: 'a number', 1: 'a length', 2: 'a short length', 3: 'an angle in degrees',
              4: 'a turning speed in degrees a second', 5: 'a time', 6: 'a percentage', 7: 'a speed',
              8: 'a speed', 9: 'an area', 10: 'a volume', 11: 'a volume of water', 12: 'a length',
              13: 'a length', 14: 'a length', 15: 'a length', 16: 'a short length', 17: 'a short length',
              18: 'a colour temperature in kelvin', 19: 'a number'}
# What a row of each type is and how it is changed.
ROW_WORDS = {
    0: 'the title of the panel: the "?" at its right opens this page.',
    1: 'a heading of the panel: click it to open or close the rows below it.',
    2: 'shows the %s of the object, worked out from it; it changes as the object does.',
    3: 'a text: type it and press Enter.',
    5: 'the material: click the picture to choose another from the library.',
    6: 'the model: click the picture to choose another from the library.',
    7: 'the model: click the picture to choose another from the library.',
    9: 'the style: click the picture to choose another.',
    10: 'a button: click it and it does what its name says at once.',
    11: 'a button that switches a way of working on and off; while it is on, the view works that way.',
    12: 'a check box: tick it to switch this on, clear it to switch it off.',
    15: 'the font: choose one from the list.',
    16: 'a colour: click it to choose another.',
    17: 'the words: type them in the box.',
    18: 'the words and their look: type them in the box.',
    19: 'the plant\'s common and botanical names; the "..." button beside them edits them (Edit Plant Names).',
    21: 'tabs: click one to show its rows.',
    22: 'a check box that can also show a mixed state when the selected objects differ.',
    23: 'a choice of how the outline runs between its points',
    25: 'a button whose menu loads, saves, copies and pastes the object\'s outline.',
    26: 'the symbol: click the picture to choose another.',
    27: 'the light\'s beam: click the picture to choose another light profile.',
    28: 'the line style: click it to choose the line\'s pattern, width and colour.',
    29: 'the point buttons: Insert Points and Delete Points, Round and Bevel corners, Split and Join.',
    30: 'a choice of the corners\' shape',
    33: 'the font style: bold, italic or underlined.',
    34: 'the alignment of the text.',
    35: 'a small picture of what the camera sees.',
}
# Rows that show no label of their own are named for what they are.
ROW_NAMES = {19: 'Plant names', 25: 'Shape Options', 29: 'Point commands', 35: 'Camera view', 27: 'Light profile'}


def number_words(units, span):
    """What a number row holds: its kind of value, and the values it takes where they are plain
    numbers (a length's are shown in the drawing's units, which the page cannot know)."""
    words = UNIT_WORDS.get(units, 'a number')
    if units in (0, 19) and span and span[0] == 0 and float(span[1]).is_integer() and float(span[2]).is_integer():
        words = 'a whole number'
    if units in (0, 3, 6, 19) and len(span) == 3 and span[1] < span[2] and max(abs(span[1]), abs(span[2])) < 1e6:
        words += ' from %s to %s' % ('%g' % span[1], '%g' % span[2])
    return words


def row_item(row):
    """A row as the page lists it: its label in bold and what it holds."""
    _, kind, units, label, choices, span, shown = row
    name = clean(label) or ROW_NAMES.get(kind, 'Row')
    if kind == 4:
        text = '%s: type the value and press Enter, or drag over the field to change it.' % number_words(units, span)
        text = text[0].upper() + text[1:]
    elif kind in (13, 14):
        text = ('A choice: click it and choose one of %s.' % ', '.join('"%s"' % c for c in choices) if choices else
                'A choice: click it and choose one of its entries.')
    elif kind in (23, 30):
        text = ROW_WORDS[kind][0].upper() + ROW_WORDS[kind][1:] + (
            ': %s.' % ', '.join('"%s"' % c for c in choices) if choices else '.')
    elif kind == 2:
        text = ROW_WORDS[2] % (name[0].lower() + name[1:])
        text = text[0].upper() + text[1:]
    else:
        text = ROW_WORDS.get(kind, 'a row of the panel: change it and the objects it shows change at once.')
        text = text[0].upper() + text[1:]
    if not shown:
        text += ' The panel shows this row only while a row above calls for it.'
    return '<b>%s</b>: %s' % (html.escape(name), html.escape(text))


WIZARD_CONTROL_WORDS = {'button': 'a button of the page: click it and it does what its name says.',
                        'check': 'a check box: tick it to switch this on.', 'choice': 'one of the page\'s choices: click it to choose it.',
                        'field': 'a field: type the value.', 'list': 'a list: choose one of its entries.',
                        'group': 'a group of the controls below it.'}


def wizard_steps(wizard):
    """The wizard's pages one by one: the heading of each, then what it says and the controls it
    asks with, in the order the page shows them."""
    names = {'button': 'the button', 'check': 'the check box', 'choice': 'the choice', 'field': 'the field',
             'list': 'the list', 'group': 'the group'}
    steps = []
    for number, page in enumerate(wizard['pages'], 1):
        heading = next((t for k, t in page if k == 'heading'), '')
        said, choices = [], []
        for kind, text in page + [('', '')]:
            text = re.sub(r'\s+', ' ', text).strip()
            # A run of choices is one question: its answers listed once each.
            if kind != 'choice' and choices:
                said.append('Choose from %s.' % ', '.join('"%s"' % c for c in dict.fromkeys(choices)))
                choices = []
            if kind == 'choice':
                choices.append(clean(text))
            elif kind == 'text':
                said.append(text if text.endswith(('.', ':', '?', '!')) else text + '.')
            elif kind in names:
                said.append('Use %s "%s".' % (names[kind], clean(text)))
        step = 'Page %d%s: %s' % (number, ', "%s"' % heading if heading else '', ' '.join(said) or 'fill in what it asks.')
        go = 'Finish' if number == len(wizard['pages']) else 'Next'
        if 'click %s' % go.lower() not in step.lower():
            step = step.rstrip() + ' Click %s.' % go
        steps.append(step)
    return steps


def window_sources(root, program):
    """(topic, Source) of every panel and wizard the program's lister shows, as F1 asks them."""
    panels, wizards = window_tables(root, program)[:2]
    found = [(p['topic'], Source('panel', p['class'], '', p['mode'])) for p in panels]
    found += [(p['tool_topic'], Source('tool', p['tool'], '')) for p in panels if p['tool_topic'] != p['topic']]
    found += [(w['topic'], Source('wizard', 'Wizard', '', '', w['command'])) for w in wizards]
    return found


# ---- what a page says


def command_line(strings, command, line):
    parts = strings.get(command, '').split('\n')
    return parts[line] if len(parts) > line else ''


def prompt_steps(prompt):
    if '$BAR' not in prompt:
        return [p.strip()[0].upper() + p.strip()[1:] + '.' for p in prompt.rstrip('.').split(';') if p.strip()]
    tokens = {'$LCLICK': 'click', '$RCLICK': 'right-click', '$LDRAG': 'drag', '$BACK': 'press Backspace',
              '$CTRL': 'Ctrl', '$SHIFT': 'Shift', '$PLUS': '+', '$ENTER': 'press Enter', '$ESC': 'press Esc'}
    steps = []
    for part in prompt.split('$BAR')[1:]:
        part = part.strip()
        if not part or part == '$F1':
            continue
        for token, word in tokens.items():
            part = part.replace(token, word)
        part = re.sub(r'\s+', ' ', part.replace(' + ', '+')).strip()
        steps.append(part[0].upper() + part[1:] + '.')
    return steps


def command_of_name(strings, name):
    """The command whose menu text is the name and whose text has a help-bar prompt."""
    for number in sorted(strings):
        parts = strings[number].split('\n')
        if len(parts) >= 3 and parts[0].lower() == name.lower() and '$BAR' in parts[2]:
            return number
    return 0


def labels_in(root, source, strings):
    """The row and control labels the source of the class gives."""
    folder = os.path.dirname(os.path.join(root, source.path)) if source.path else ''
    stem = source.owner
    candidates = []
    if source.kind == 'panel':
        obj = re.sub(r'PropDlg$', '', stem)
        candidates = [obj + '.cpp', obj + 'Obj.cpp', stem + '.cpp']
    else:
        candidates = [stem + '.cpp', stem + '.h']
    labels = []
    for name in candidates:
        path = os.path.join(folder, name)
        if not folder or not os.path.isfile(path):
            continue
        text = read(path)
        header = os.path.join(folder, os.path.splitext(name)[0] + '.h')
        members = member_types(header)
        # Texts named by the source's own constants (Text(kTextWallHeight)).
        named = dict(re.findall(r'\b(k\w+)\s*=\s*(\d+)\b', text + (read(header) if os.path.isfile(header) else '')))
        calls = re.findall(r'(?:(\w+)(?:\.|->))?(Prop(?:::Make\w+)?|Create|AddLabel|AddCheck|AddButton|AddRadio|AddCombo|'
                           r'AddEdit)\((.*?)\);', text, re.S)
        for variable, call_name, call in calls:
            kind = CONTROL_HINTS.get(members.get(variable, ''), '')
            hint = kind or next((h for word, h in ROW_HINTS if re.search(word, call_name + '(' + call)), '')
            # A text joined of pieces ("label" + "," + "choices") is one row's text; the string
            # table's readers go by several names (Text, StringTable::Text, PatioText, Words).
            piece = r'(?:L"(?:[^"\\]|\\.)*"|(?:\w+::)*\w*(?:Text|Str|Words|TextRes)\((?:\d+|k\w+)\))'
            for m in re.finditer(r'%s(?:\s*\+\s*%s)*' % (piece, piece), call):
                parts = re.findall(r'L"((?:[^"\\]|\\.)*)"|\w+\((\d+|k\w+)\)', m.group(0))
                numbers = [named.get(number, number) for _, number in parts]
                label = ''.join(strings.get(int(number), '') if number.isdigit() else literal
                                for (literal, _), number in zip(parts, numbers))
                label = label.replace('\\"', '"').split('\n')[0].strip()
                if len(label) >= 3 and label[0].isupper() and re.search(r'[A-Za-z]{2}', label) and '%' not in label and '\\' not in label \
                        and not label.startswith(('fx_', 'data')) and len(label) <= 70 and \
                        label not in [l for l, _ in labels]:
                    labels.append((clean(label), hint))
        if labels:
            break
    return [l for l in labels if l[0] not in ('Help', 'Cancel', 'OK', '')][:24]


# What a row or control is, by the words of the call that makes it.
ROW_HINTS = [(r'\bk(?:Group|Title)\b', 'heading'), (r'\bkToggle\b', 'toggle'), (r'\bkCheckbox\b|AddCheck|MakeChoice', 'check'),
             (r'\bk(?:List|CurveType|CornerType|ShapeOptions)\b|AddCombo', 'list'),
             (r'\bkNumber\b|MakeFloat|MakeInt|AddEdit', 'number'), (r'\bkTexture\b', 'material'),
             (r'\bkStatic\b', 'information'), (r'MakeColor', 'colour'), (r'AddRadio', 'choice'),
             (r'AddButton|Button', 'button'), (r'AddLabel|Static', 'label')]
HINT_TEXT = {
    'heading': 'a heading of the panel: click it to open or close the rows below it.',
    'toggle': 'a button that switches a way of working on and off; while it is on, the view works that way.',
    'number': 'a number: type the value and press Enter, or drag over the field to change it; lengths are in the units of the drawing.',
    'material': 'the material: click the picture to choose another from the library.',
    'information': 'shows a value of the object; it changes as the object does.',
    'colour': 'a colour: click it to choose another.',
    'choice': 'one of a set of choices: click it to choose it.',
    'button': 'a button: click it and the dialog does what its name says at once.',
    'group': 'a group of the controls below it.',
    'check': 'a check box: tick it to switch this on, clear it to switch it off.',
    'choice': 'one of the choices beside it: click it to choose it.',
    'list': 'a list: click it and choose one of its entries.',
}


# The controls' classes of the dialogs and what a control of each is.
CONTROL_HINTS = {'Checkbox': 'check', 'CheckBox': 'check', 'RadioButton': 'choice', 'Radio': 'choice',
                 'Button': 'button', 'PushButton': 'button', 'Groupbox': 'group', 'GroupBox': 'group',
                 'Static': 'label', 'ComboBox': 'list', 'Edit': 'number', 'NumberEdit': 'number', 'Slider': 'number'}


def member_types(header):
    """The type of each member the header declares, by its name."""
    types = {}
    if os.path.isfile(header):
        for kind, names in re.findall(r'^\s*(?:std::array<)?(\w+)[>,\s\d]*\s+((?:m_\w+(?:\[\d+\])?(?:,\s*)?)+);', read(header), re.M):
            for name in re.findall(r'm_\w+', names):
                types[name] = kind
    return types


def clean(text):
    return re.sub(r'<#\d+>|&(?=\w)|\.\.\.$|\t.*', '', text).strip()


def control_item(control, kind):
    label, hint = control
    if ',' in label and not label.endswith(':'):
        name, choices = label.split(',', 1)
        if not choices.strip(' ,'):
            # Choices the program fills in as it runs.
            return '<b>%s</b>: %s' % (html.escape(name), HINT_TEXT['list'])
        return '<b>%s</b>: a list; choose one of %s.' % (html.escape(name), html.escape(choices.replace(',', ', ')))
    name = label.rstrip(':')
    lower = name[0].lower() + name[1:]
    if label.endswith(':') or hint == 'label':
        return '<b>%s</b>: the field beside this label; type the value or choose it from the field\'s list.' % html.escape(name)
    text = HINT_TEXT.get(hint) or ('a row of the panel: change it and the objects it shows change at once.'
                                   if kind == 'panel' else 'click it to choose it, or tick it to switch it on.')
    return '<b>%s</b>: %s' % (html.escape(name), html.escape(text.replace('%s', lower) if '%s' in text else text))


def ranked(sources):
    return sorted(sources, key=lambda s: KIND_ORDER.index(s.kind))


def title_of(number, sources, strings, prose):
    if number in prose:
        return prose[number][0]
    s = ranked(sources)[0]
    text = clean(command_line(strings, s.command, 0)) if s.command else ''
    if s.kind in ('wizard', 'command') and text:
        return text + (' Wizard' if s.kind == 'wizard' and 'Wizard' not in text else '')
    name = text or words_of(s.owner)
    if s.role == 'selection':
        return 'Selected %s' % name
    return {'fillet': 'Fillet Corners', 'bevel': 'Bevel Corners'}.get(s.role, name)


def page_body(root, program, number, sources, strings, prose, keys, titles):
    title = titles[number]
    product = PROGRAMS[program][1]
    paras, steps, controls, shortcuts = [], [], [], []
    if number in prose:
        paras.append(prose[number][1])
    kinds = {s.kind for s in sources}
    main_kind = next(k for k in KIND_ORDER if k in kinds)
    name = title.lower()
    panel = next((s for s in sources if s.kind == 'panel'), None)
    lead = ranked(sources)[0]
    command = lead.command
    if not command and main_kind in ('panel', 'tool'):
        command = command_of_name(strings, words_of(lead.owner))
    if not command:
        command = next((s.command for s in sources if s.command), 0)
    prompt = command_line(strings, command, 2) if command else ''
    tooltip = command_line(strings, command, 1) if command else ''
    if tooltip and not paras:
        paras.append(tooltip.rstrip('.') + '.')
    seen = {p.rstrip('.') for p in paras}
    for s in sources:
        if s.text and strings.get(s.text):
            tip = strings[s.text].replace('\n', ' ').strip()
            if s.command != command:
                tip = '%s: %s' % (clean(command_line(strings, s.command, 0)) or s.owner, tip)
            if tip.rstrip('.') not in seen and not any(tip.rstrip('.') in p for p in paras):
                paras.append(tip)
                seen.add(tip.rstrip('.'))
    if main_kind == 'main':
        bar = 'the toolbar' if program == 'photo' else 'the palette'
        paras.append('Choose a tool on %s and click in the view to add objects; select an object to change it in '
                     'the property panel. Press F1 at any time: help opens on the tool, panel or dialog in use.' % bar)
        steps = ['Start a new design from the File menu or the welcome window.',
                 ('Choose a tool on the toolbar above the photograph' if program == 'photo' else
                  'Choose a tab of the palette and one of its tools') + '; the help bar at the bottom says what to do.',
                 'Click in the view to place the object, or draw its outline point by point.',
                 'Select objects with the Select tool and change them in the property panel.',
                 'Save the design from the File menu (Ctrl+S).']
        controls = ['<b>%s</b>: %s' % pair for pair in (
            ('Tool bar' if program == 'photo' else 'Palette', 'the tools that add objects, %s.' % (
                'one button each' if program == 'photo' else 'in tabs by kind: landscape, buildings, water and more')),
            ('Tool box', 'down the left: select, rotate, scale, move and the view\'s zoom tools.'),
            ('View', 'the design itself%s: click and drag in it to work.' % (' over its photograph' if program == 'photo' else ', in the Plan or the Perspective view')),
            ('Property panel', 'at the right: the rows of the selected objects or of the tool in use.'),
            ('Help bar', 'the strip at the bottom of the window: what each mouse button does now.'))]
    elif main_kind in ('tool', 'command'):
        menu = clean(command_line(strings, command, 0)) if command else title
        where = 'the palette or the toolbar' if main_kind == 'command' else 'the palette'
        if main_kind == 'tool' or '$BAR' in prompt or prompt:
            paras.append('Choose %s on %s, or in its menu. While it is the current tool, the help bar at the bottom '
                         'of the window says what each mouse button does.' % (menu, where))
            steps = ['Choose %s on %s or in its menu.' % (menu, where)] + \
                (prompt_steps(prompt) or ['Click or drag in the view where it should work.']) + \
                ['Choose another tool, or press Esc, when you are done.']
        else:
            paras.append('%s is a command of %s: click its button on %s, choose it in its menu, or press its key.'
                         % (menu, product, where))
            steps = ['Select the objects it works on first, where it works on objects.',
                     'Click the %s button, or choose %s in its menu.' % (menu, menu),
                     'Look at the view: the change shows at once; Undo (Ctrl+Z) takes it back.']
    elif main_kind == 'panel':
        if panel.role == 'selection':
            paras.append('The panel shows these rows while one or more of these objects are selected. Every '
                         'change applies to all of them at once and is one step of Undo.')
            steps = ['Choose the Select tool and click an object of this kind in the view (hold Ctrl to add more).',
                     'Read its values in the rows of the property panel.',
                     'Change a row: type a value and press Enter, or choose from its list; the view shows the change at once.',
                     'Use Edit Points where the panel offers it to reshape the outline.',
                     'Undo (Ctrl+Z) takes a change back.']
        else:
            paras.append('While its tool is current, the property panel shows the rows that a new object of this '
                         'kind gets: set them first, then draw the object.')
            steps = ['Choose the tool on the palette%s.' % (' (%s)' % command_line(strings, command, 0) if command else '')] + \
                (prompt_steps(prompt) or ['Click in the view to place the object.']) + \
                ['Change the panel\'s rows for the next object, or select the new object to change it.']
    elif main_kind == 'wizard':
        paras.append('A wizard asks for a few things on one page after another. Next goes on to the next page, '
                     'Back returns to the page before, Finish makes the result and Cancel ends the wizard and '
                     'changes nothing.')
        menu = command_line(strings, command, 0).replace('&', '') if command else ''
        steps = ['Start the wizard%s.' % (' with the command "%s"' % menu if menu else ' from its menu'),
                 'Read the heading of each page and fill in what it asks.', 'Click Next to go on, or Back to change an earlier answer.',
                 'Click Finish on the last page: the result is added to the design and can be undone.',
                 'Press F1 or click Help on any page to see this page again.']
    else:
        host = title.split(':')[0]
        if main_kind == 'page':
            tab = title.split(':', 1)[1].strip() if ':' in title else title
            paras.append('The page is a tab of the %s dialog. Changes are kept when you click OK and taken back '
                         'by Cancel.' % host)
            steps = ['Open the %s dialog from the Settings menu.' % host, 'Click the "%s" tab at the top of the dialog.' % tab,
                     'Change its controls; where the view can show a change it does so at once.',
                     'Click OK to keep the changes, or Cancel to take them back.']
        else:
            paras.append('The dialog opens over the main window; the design waits, its animation paused, until it '
                         'is closed.')
            steps = ['Open the dialog from its menu command or its button.', 'Change the controls it shows.',
                     'Click OK to keep the changes (Enter), or Cancel to leave everything as it was (Esc).']
    if number in prose and prose[number][2]:
        steps = prose[number][2]
    paras.append({
        'main': 'This page opens when you press F1 in the main window while no tool or panel has a page of its own.',
        'tool': 'This page opens when you press F1 while %s is the current tool.' % title,
        'command': 'This page opens when you press F1 while the tooltip of its button is shown.',
        'panel': 'This page opens when you press F1, or click the "?" at the right of the panel\'s title, while '
                 'the panel shows these rows.',
        'page': 'This page opens when you press F1, or click Help, while the page is shown.',
        'wizard': 'This page opens when you press F1, or click Help, on any page of the wizard.',
        'dialog': 'This page opens when you press F1, or click Help, while the dialog is open.'}[main_kind])
    for s in sources:
        for label in labels_in(root, s, strings):
            item = control_item(label, s.kind)
            if item not in controls:
                controls.append(item)
    for k in keys.get(command, []):
        shortcuts.append('<b>%s</b>: %s' % (k, html.escape(command_line(strings, command, 0).replace('&', '').split('\t')[0] or title)))
    shortcuts.append('<b>F1</b>: %s' % {
        'main': 'opens this page from the main window when no tool or panel has a page of its own.',
        'tool': 'opens this page while the tool is current.', 'command': 'over its button\'s tooltip opens this page.',
        'panel': 'opens this page while the panel is shown.', 'page': 'opens this page while the page is shown.',
        'wizard': 'opens this page on any page of the wizard.', 'dialog': 'opens this page while the dialog is open.'}[main_kind])
    if main_kind in ('dialog', 'page'):
        shortcuts += ['<b>Enter</b>: OK.', '<b>Esc</b>: Cancel.']
    if main_kind == 'tool':
        shortcuts.append('<b>Esc</b>: ends what the tool is doing.')
    if main_kind == 'wizard':
        controls += ['<b>%s</b>: %s' % pair for pair in (
            ('&lt; Back', 'returns to the page before.'), ('Next &gt;', 'goes on to the next page once the page is filled in.'),
            ('Finish', 'on the last page: makes the result.'), ('Cancel', 'ends the wizard; the design stays as it was.'),
            ('Help', 'opens this page.'))]
    if main_kind in ('dialog', 'page'):
        controls += ['<b>OK</b>: keeps the changes and closes the dialog.',
                     '<b>Cancel</b>: closes the dialog and takes its changes back.', '<b>Help</b>: opens this page.']
    if not controls and main_kind == 'panel' and panel.role == 'selection':
        # The selected objects' panel works in its rows, not with the mouse in the view.
        controls = ['<b>Rows</b>: each row shows a value of the selected objects; change it and they change at once.',
                    '<b>?</b>: at the right of the panel\'s title: opens this page.']
    if not controls:
        controls = ['<b>Left mouse button</b>: %s' % html.escape(' '.join(prompt_steps(prompt)) or 'works in the view.'),
                    '<b>Right mouse button</b>: ends a drawn outline, or opens the menu of the object under the mouse.',
                    '<b>Help bar</b>: the strip at the bottom of the window names what each mouse button does now.']
    related = sorted({n for n, other in titles.items() if n != number and
                      (other.split(':')[0] == title.split(':')[0] and ':' in (other + title)
                       or other.lower() in ('selected ' + name, name.replace('selected ', '')))})
    return paras, steps, controls, shortcuts, related


def window_title(number, windows):
    """The topic's title as its window names itself: the wizard's caption, else the title row of
    the panel whose own topic it is; empty when no such window asks it."""
    panels, wizards = windows_of_topic(windows, number)
    for wizard in wizards:
        heading = next((t for page in wizard['pages'] for k, t in page if k == 'heading'), '')
        if wizard['caption'] or heading:
            return clean(wizard['caption'] or heading)
    # Panels of several kinds that share a topic (the general panel's) keep the page's own title.
    titles = {clean(panel_title(p)) for p in panels if p['topic'] == number and panel_title(p)}
    if len(titles) == 1:
        return titles.pop()
    # A dialog's page, or a tab page's, is titled as the window when it is the one window asking it.
    dialogs = [w for w in dialog_windows(windows, number) if w[0].count(':') == 2] or dialog_windows(windows, number)
    return dialogs[0][1] if len(dialogs) == 1 and not panels else ''


def page_sources(number, sources, windows):
    """A topic a wizard asks is the wizard's page first: its steps are the wizard's pages."""
    if windows_of_topic(windows, number)[1]:
        return [s for s in sources if s.kind == 'wizard'] or sources
    return sources


def fit_to_windows(parts, number, windows, strings):
    """The page's rows and steps as the windows that open it show them: each panel's rows in its
    order, each wizard's pages one by one."""
    paras, steps, controls, shortcuts, related = parts
    panels, wizards = windows_of_topic(windows, number)
    dialogs = dialog_windows(windows, number)
    if not panels and not wizards and not dialogs:
        return parts
    sections = []
    for wizard in wizards:
        menu = clean(command_line(strings, wizard['command'], 0))
        steps = ['Start the wizard%s.' % (' with the command "%s"' % menu if menu else ' from its menu')] + \
            wizard_steps(wizard) + ['Press F1 or click Help on any page of the wizard to see this page again.']
        items = []
        for page in wizard['pages']:
            for kind, text in page:
                item = '<b>%s</b>: %s' % (html.escape(clean(text)), WIZARD_CONTROL_WORDS[kind]) \
                    if kind in WIZARD_CONTROL_WORDS else ''
                if item and item not in items:
                    items.append(item)
        items += ['<b>%s</b>: %s' % pair for pair in (
            ('&lt; Back', 'returns to the page before.'), ('Next &gt;', 'goes on to the next page once the page is filled in.'),
            ('Finish', 'on the last page: makes the result.'), ('Cancel', 'ends the wizard; the design stays as it was.'),
            ('Help', 'opens this page.'))]
        sections.append(('The wizard\'s controls', 'wizard:%d' % wizard['command'], items))
    for panel in panels:
        title = clean(panel_title(panel)) or words_of(panel['class'])
        heading = 'The rows of the "%s" panel%s' % (title, ' (while the %s is the current tool)' % words_of(panel['tool'])
                                                   if panel['topic'] != number else '')
        sections.append((heading, 'panel:%s:%s' % (panel['class'], panel['mode']), [row_item(r) for r in panel['rows']]))
    for key, title, shown in dialogs:
        heading = 'The controls of the "%s" %s' % (title.split(': ')[-1], 'page' if key.count(':') == 2 else 'dialog')
        sections.append((heading, key, [dialog_item(i) for i in dialog_items(shown)]))
    # What the page maker found in the sources of the panels gives way to the panels' own rows.
    kept = [c for c in controls if c.startswith(('<b>Left mouse button', '<b>Right mouse button', '<b>Help bar'))] \
        if not wizards and not dialogs else []
    return paras, steps, kept, shortcuts, related, sections


def page(title, product, content):
    return ('<!DOCTYPE html>\n<html lang="en">\n<head><meta charset="utf-8"><title>%s</title></head>\n<body>\n'
            '<h1>%s</h1>\n%s<p><a href="index.html">Contents</a> &middot; <a href="helpindex.html">Index</a> &middot; '
            '<a href="search.html">Search</a></p>\n<p><small>%s Help</small></p>\n</body>\n</html>\n'
            % (html.escape(title), html.escape(title), content, product))


def topic_page(program, number, parts, titles):
    paras, steps, controls, shortcuts, related = parts[:5]
    sections = parts[5] if len(parts) > 5 else []
    out = ''.join('<p>%s</p>\n' % html.escape(p) for p in paras)
    out += '<h2>How to use it</h2>\n<ol>\n%s</ol>\n' % ''.join('  <li>%s</li>\n' % html.escape(s) for s in steps)
    out += '<h2>Rows and controls</h2>\n'
    # Each window's rows in a list of their own, named for the checker of the pages.
    out += ''.join('<h3>%s</h3>\n<ul data-window="%s">\n%s</ul>\n' % (html.escape(heading), key, ''.join(
        '  <li>%s</li>\n' % c for c in items)) for heading, key, items in sections)
    if controls or not sections:
        out += '<ul>\n%s</ul>\n' % ''.join('  <li>%s</li>\n' % c for c in controls)
    out += '<h2>Keys</h2>\n<ul>\n%s</ul>\n' % ''.join('  <li>%s</li>\n' % k for k in shortcuts)
    if related:
        out += '<h2>See also</h2>\n<ul>\n%s</ul>\n' % ''.join(
            '  <li><a href="topic_%d.html">%s</a></li>\n' % (n, html.escape(titles[n])) for n in related)
    return page(titles[number], PROGRAMS[program][1], out)


def search_words(title, text):
    """What the search page finds a page by: its title, then the words of its body."""
    plain = re.sub(r'<[^>]+>', ' ', text[text.find('<body>'):])
    return [title] + sorted({w for w in re.findall(r'[a-z0-9]{3,}', html.unescape(plain).lower())})


def search_page(words, product):
    """The search page over the pages' words ({page: [title, words...]})."""
    search = ('<form onsubmit="find(); return false;"><p><input id="q" size="40" autofocus> '
              '<button type="submit">Search</button></p></form>\n<ul id="found"></ul>\n'
              '<noscript><p>Without scripts, use the <a href="helpindex.html">Index</a>.</p></noscript>\n'
              '<script>\nconst pages = %s;\n'
              'function find() {\n'
              '  const asked = document.getElementById("q").value.toLowerCase().match(/[a-z0-9]+/g) || [];\n'
              '  const list = document.getElementById("found");\n  list.innerHTML = "";\n'
              '  for (const [name, words] of Object.entries(pages)) {\n'
              '    const title = words[0];\n'
              '    if (asked.length && asked.every(a => title.toLowerCase().includes(a) || words.some(w => w.startsWith(a)))) {\n'
              '      const item = document.createElement("li");\n      const link = document.createElement("a");\n'
              '      link.href = name;\n      link.textContent = title;\n      item.appendChild(link);\n'
              '      list.appendChild(item);\n    }\n  }\n'
              '  if (!list.firstChild) list.innerHTML = "<li>No page has all of these words.</li>";\n}\n</script>\n'
              % json.dumps(words, sort_keys=True, separators=(',', ':')))
    return page('Search', product, search)


def build(root):
    """{relative path: bytes} of both help folders."""
    prose = own_prose(root)
    files = {}
    for program, by_topic in topics_of(root).items():
        folder, product = PROGRAMS[program]
        table = 'zezavplan' if program == 'photo' else 'designer'
        strings = string_table(os.path.join(root, 'resources', table, 'strings.txt'))
        keys = accelerators(root, 'FrameTablesPhoto.cpp' if program == 'photo' else 'FrameTables.cpp')
        windows = window_tables(root, program)
        titles = {n: window_title(n, windows) or title_of(n, s, strings, prose) for n, s in by_topic.items()}
        words = {}
        groups = {k: [] for k in KIND_ORDER}
        for number in sorted(by_topic):
            sources = page_sources(number, by_topic[number], windows)
            parts = fit_to_windows(page_body(root, program, number, sources, strings, prose, keys, titles),
                                   number, windows, strings)
            text = topic_page(program, number, parts, titles)
            files['%s/topic_%d.html' % (folder, number)] = text.encode()
            words['topic_%d.html' % number] = search_words(titles[number], text)
            kinds = {s.kind for s in sources}
            groups[next(k for k in KIND_ORDER if k in kinds)].append(number)
        contents = '<p>%s</p>\n' % html.escape(prose[min(n for n in by_topic if by_topic[n][0].kind == 'main')][1])
        for kind in KIND_ORDER:
            if groups[kind]:
                contents += '<h2>%s</h2>\n<ul>\n%s</ul>\n' % (KIND_HEADINGS[kind], ''.join(
                    '  <li><a href="topic_%d.html">%s</a></li>\n' % (n, html.escape(titles[n]))
                    for n in sorted(groups[kind], key=lambda n: (titles[n].lower(), n))))
        files['%s/index.html' % folder] = page('%s Help' % product, product, contents).encode()
        entries = sorted(by_topic, key=lambda n: (titles[n].lower(), n))
        index = '<ul>\n%s</ul>\n' % ''.join('  <li><a href="topic_%d.html">%s</a></li>\n' % (n, html.escape(titles[n]))
                                           for n in entries)
        files['%s/helpindex.html' % folder] = page('Index', product, index).encode()
        files['%s/search.html' % folder] = search_page(words, product).encode()
    files.update(retoucher_help_pages.build(root, page, search_page, search_words, string_table))
    return files


def main():
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    build_folder = None
    if '--rows' in args:
        at = args.index('--rows')
        build_folder = args[at + 1] if at + 1 < len(args) else sys.exit('--rows needs the build folder')
        del args[at:at + 2]
    root = os.path.abspath(args[0] if args else os.path.join(HERE, '..', '..'))
    if build_folder:
        write_window_tables(root, os.path.abspath(build_folder))
    files = build(root)
    differing = []
    for folder in [f for f, _ in PROGRAMS.values()] + [retoucher_help_pages.FOLDER]:
        path = os.path.join(root, folder)
        stale = [n for n in (os.listdir(path) if os.path.isdir(path) else []) if '%s/%s' % (folder, n) not in files]
        for name in stale:
            if check:
                differing.append('%s/%s (not made by this script)' % (folder, name))
            else:
                os.remove(os.path.join(path, name))
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        old = open(path, 'rb').read() if os.path.isfile(path) else None
        if old == data:
            continue
        if check:
            differing.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + '.tmp', 'wb') as f:
            f.write(data)
        os.replace(path + '.tmp', path)
    if differing:
        print('help pages out of date (run scripts/data/make_help_pages.py):\n  ' + '\n  '.join(differing))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
