#!/usr/bin/env python3
"""The help folders of both design programs and of the picture editor against the code: every help topic number the code's
tables and topic operations give has a page with a title, paragraphs and steps; every link of every
page leads to a page of the folder; the contents, the index and the search page name every topic;
and the pages are those scripts/data/make_help_pages.py makes from the code as it stands.

The topic numbers are found here on their own, from the tables as the code writes them (the
tooltip tables, the wizard table, the edition tables, the panels' tables of rows) and from every
topic operation and constant, not through the page maker. The photo program asks a tool's or
panel's topic only through its edition's table, a dialog's through its dialog table or as it is.
The picture editor's topics (help/sodwickre/) are its tools', panels' and dialogs' and its tool
bar's and tooltips' rows; each dialog's page is titled as the dialog's window.

The pages of the windows against the windows: every property panel's page lists the rows the
panel shows, no other, in their order, each told by what it holds (a number row by its kind of
value: a length, an angle, a percentage...); a panel's own page is titled as its title row; a
wizard's page is titled as the wizard's window and tells its pages one by one; a dialog's page,
and each tab page's of a tabbed dialog, lists the controls the window shows, in its order (a
list with its entries), and is titled as the window ("dialog: tab" for a tab page). The windows are
those the built programs list (list-panel-rows, list-photo-panel-rows), kept beside the page
maker; with --built BUILD-FOLDER they are listed again and must be those kept.
Usage: check-help-pages.py [source root] [--built BUILD-FOLDER]
"""
import html.parser
import os
import re
import subprocess
import sys
import tempfile

ARGS = sys.argv[1:]
BUILT = None
if '--built' in ARGS:
    BUILT = os.path.abspath(ARGS[ARGS.index('--built') + 1])
    del ARGS[ARGS.index('--built'):ARGS.index('--built') + 2]
ROOT = os.path.abspath(ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), '..', '..'))
SKIP = {'tests', 'tests-gui', 'retoucher', 'modelbridge', 'meshferry', 'scripts', 'help', 'data', 'resources',
        'platform', 'fuzz'}
failures = []


def fail(text):
    failures.append(text)


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding='utf-8') as f:
        return f.read()


def block(text, name):
    rest = text[text.index(name):]
    return rest[:rest.index('};')]


def source_dirs(dirs):
    """The folders below one that hold the programs' sources: not the build folders (build,
    build-ci, ...), though a source folder's name may start the same (hardscape/buildings)."""
    return [d for d in dirs if d not in SKIP and not d.startswith('.') and not re.fullmatch(r'build([-_].*)?', d)]


def numbers_in(statement):
    return {int(n) for n in re.findall(r'(?<![\w.])(\d{3,4})(?![\w.])', statement)}


def split_items(text):
    """The top-level comma-separated items of a brace initializer's inside."""
    items, depth, item = [], 0, ''
    for ch in text:
        if ch in '{(':
            depth += 1
        elif ch in '})':
            depth -= 1
        if ch == ',' and depth == 0:
            items.append(item.strip())
            item = ''
        else:
            item += ch
    return items + [item.strip()]


def row_table_topics(folder, header_text):
    """Panels that read their pair of topics from a table of their rows: the structure's fields
    helpDefaults and helpSelection, at their places in every table the folder's sources fill."""
    numbers = set()
    for name, body in re.findall(r'struct (\w+)\s*\{(.*?)\};', header_text, re.S):
        fields = []
        for declaration in re.sub(r'//[^\n]*', '', body).split(';'):
            declaration = re.sub(r'=[^,]*', '', declaration).strip()
            fields += [re.sub(r'.*\W', '', part.strip()) for part in declaration.split(',')] if declaration else []
        if 'helpDefaults' not in fields:
            continue
        for source in sorted(os.listdir(folder)):
            if source.endswith('.cpp'):
                with open(os.path.join(folder, source), encoding='utf-8') as f:
                    for table in re.findall(r'\b%s \w+\{(.*?)\};' % name, f.read(), re.S):
                        values = split_items(table)
                        for field in ('helpDefaults', 'helpSelection'):
                            at = fields.index(field)
                            if at < len(values) and values[at].isdigit():
                                numbers.add(int(values[at]))
    return numbers


def is_dialog_source(path):
    """Dialogs, their pages and wizards name their topics through the dialog table of the photo
    program; tools and property panels (and the objects that give their panels' numbers)
    through its tool and panel table."""
    name = os.path.basename(path)
    return not re.search(r'PropDlg', name) and bool(re.search(r'(Dlg|Dialog|Settings\d*|Wiz\w*|Props)\.(h|cpp)$', name))


def code_topics():
    """(designer topics, photo topics) as the code names them."""
    # The shared code's numbers (both programs), the designer's own and the photo program's own
    # classes' (which it asks as the shared code's, through its tables); each as a dialog's or a
    # tool's or panel's.
    shared, designer, photo_classes, photo_only = {}, set(), {}, set()
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = source_dirs(dirs)
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            numbers = set()
            # Named topic numbers: a dialog's, a panel's pair, a settings host's before its pages.
            numbers |= {int(n) for n in re.findall(
                r'Help(?:Topic|BeforePages|Defaults|Selection)\s*=\s*(\d+)', text)}
            numbers |= {int(n) for n in re.findall(r'SetHelpTopic\((\d+)\)', text)}
            numbers |= {int(n) for n in re.findall(r'\bdefaultsTopic = (\d+)', text)}
            for line in text.splitlines():
                if re.search(r'Topic', line):
                    for statement in re.findall(r'(?:Topic\w*\(\) const[^{]*\{|\A)\s*return ([^;]+);', line):
                        numbers |= numbers_in(statement)
            # Topic operations written over several lines: each numbered return in their body.
            for body in re.findall(r'Topic\w*\(\) const(?: override)?\s*\n\s*\{(.*?)\n\s*\}', text, re.S):
                for statement in re.findall(r'return ([^;]+);', body):
                    numbers |= numbers_in(statement)
            # A dimension panel's topic pair starts at its defaults topic; a drawing tool names its
            # panel's topic after its index and command.
            numbers |= {int(n) + 1 for n in re.findall(r'(?:\bdefaultsTopic = |: CadDimPropDlg\()(\d+)', text)}
            numbers |= {int(n) for n in re.findall(r'CadDimPropDlg\((\d+)\)', text)}
            numbers |= {int(n) for n in re.findall(r': AddCad\w*Tool\(\d+, \d+, (\d+)\)', text)}
            numbers |= {int(n) for n in re.findall(r'make_unique<\w+PropDlg>\((\d+)\)', text)}
            if name.endswith('.h'):
                numbers |= row_table_topics(folder, text)
            kind = 'dialog' if is_dialog_source(path) else 'panel'
            if os.path.join('app', 'edition') in path:
                designer |= numbers
            elif os.path.basename(path).startswith('Zezav'):
                photo_classes.setdefault(kind, set()).update(numbers)
            elif 'photoplan' not in path:
                shared.setdefault(kind, set()).update(numbers)
    tips = read('ui', 'TooltipTable.cpp')
    designer |= {int(n) for n in re.findall(r'\{\d+, \d+, (\d+)', block(tips, 'kRows[]'))}
    wizards = read('app', 'WizardCommands.cpp')
    wizard_rows = {int(c): int(n) for c, n in re.findall(r'\{(\d+), "\w+", (\d+),', block(wizards, 'kWizardCommandRows[]'))}
    photo_wizards = {int(c) for c in re.findall(r'\{(\d+), "\w+", \d+,', block(wizards, 'kWizardCommandPhotoRows[]'))}
    designer |= set().union(*shared.values()) | set(wizard_rows.values())
    edition = read('photoplan', 'ZezavEdition.cpp')
    photo_only |= {int(n) for n in re.findall(r'\{\d+, \d+, (\d+)', block(edition, 'kZezavTooltipRows[]'))}
    photo_only |= {int(n) for n in re.findall(r'(?:HelpTopics|HelpTopic) = \{?(\d+)(?:, (\d+))?', edition) for n in n if n}
    tables = {kind: {int(a): int(b) for a, b in re.findall(r'\{(\d+), (\d+)\}', block(edition, table))}
              for kind, table in (('panel', 'kZezavHelpTopics[][2]'), ('dialog', 'kZezavDialogHelpTopics[][2]'))}
    # The photo program asks a tool's or panel's number only where its table gives one (0, the
    # contents, otherwise); a dialog's own number where its table gives none.
    asked = {kind: shared.get(kind, set()) | photo_classes.get(kind, set()) for kind in ('panel', 'dialog')}
    asked['dialog'] |= {n for c, n in wizard_rows.items() if c not in photo_wizards} | \
        {int(n) for n in re.findall(r'\{\d+, "\w+", (\d+),', block(wizards, 'kWizardCommandPhotoRows[]'))}
    photo = {tables['panel'][n] for n in asked['panel'] if n in tables['panel']} | \
        {tables['dialog'].get(n, n) for n in asked['dialog']} | photo_only
    designer.discard(0)
    photo.discard(0)
    return designer, photo


def retoucher_topics():
    """(topics, {topic: caption of its dialog}) as the picture editor's sources name them: its
    tools' topic operations, its panels' and dialogs' topics (constructor arguments after the
    caption, SetHelpTopic), the rows of its main tool bar and tooltip table (command, image or
    body, topic) and the document's topic for F1 without a tool's."""
    topics, captions = set(), {}
    folder = os.path.join(ROOT, 'retoucher')
    for name in sorted(os.listdir(folder)):
        if not name.endswith(('.h', '.cpp')):
            continue
        text = read('retoucher', name)
        topics |= {int(n) for n in re.findall(r'GetHelpId\(\) const override \{ return (\d+);', text)}
        topics |= {int(n) for n in re.findall(r'SetHelpTopic\((\d+)\)', text)}
        for base, caption, topic in re.findall(
                r'\b(AmountFilterDlg|PreviewDialog|OptionsDlg|SelectOptionsDlg)\([^;{]*?L"([^"]+)", (\d+)', text):
            topics.add(int(topic))
            if base != 'OptionsDlg' and base != 'SelectOptionsDlg':
                captions[int(topic)] = caption
        for caption, topic in re.findall(r': BaseDialog\((?:[^()]|\([^()]*\))*L"([^"]+)"\)\s*(?:,[^{]*)?\{\s*SetHelpTopic\((\d+)\)',
                                         text):
            captions[int(topic)] = caption
        if name in ('MainTools.cpp', 'UiTables.cpp'):
            topics |= {int(n) for n in re.findall(r'\{\d+, \d+, (\d+)\}', text)}
        if name == 'Scene.cpp':
            topics |= {int(n) for n in re.findall(r'ShowContextHelp\(\)\s*\{[^}]*id = (\d+);', text)}
    topics.discard(0)
    return topics, captions


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.tags, self.title, self.text, self._in = [], {}, '', '', None

    def handle_starttag(self, tag, attrs):
        self.tags[tag] = self.tags.get(tag, 0) + 1
        self._in = tag
        for key, value in attrs:
            if key == 'href':
                self.links.append(value)

    def handle_data(self, data):
        if self._in == 'title':
            self.title += data
        if self._in != 'script':
            self.text += data

    def handle_endtag(self, tag):
        self._in = None


def parse(path):
    page = Page()
    with open(path, encoding='utf-8') as f:
        page.feed(f.read())
    return page


def check_folder(folder, topics):
    where = os.path.join(ROOT, folder)
    names = set(os.listdir(where)) if os.path.isdir(where) else set()
    for topic in sorted(topics):
        name = 'topic_%d.html' % topic
        if name not in names:
            fail('%s: topic %d has no page' % (folder, topic))
            continue
        page = parse(os.path.join(where, name))
        words = len(re.findall(r'[A-Za-z]+', page.text))
        # Two paragraphs of its own besides the foot's links and the program's name.
        if not page.title.strip() or page.tags.get('h1', 0) != 1 or page.tags.get('p', 0) < 4 or \
                page.tags.get('li', 0) < 4 or words < 80:
            fail('%s/%s: no title, heading, paragraphs and steps (%d words, tags %s)' % (folder, name, words, page.tags))
    for name in sorted(n for n in names if n.endswith('.html')):
        page = parse(os.path.join(where, name))
        for link in page.links:
            target = link.split('#')[0]
            if target and (re.match(r'\w+:', target) or target not in names):
                fail('%s/%s: broken link %r' % (folder, name, link))
    for listing in ('index.html', 'helpindex.html'):
        if listing not in names:
            fail('%s: no %s' % (folder, listing))
            continue
        linked = set(parse(os.path.join(where, listing)).links)
        for topic in sorted(topics):
            if 'topic_%d.html' % topic not in linked:
                fail('%s/%s does not link topic %d' % (folder, listing, topic))
    search = os.path.join(where, 'search.html')
    text = open(search, encoding='utf-8').read() if os.path.isfile(search) else ''
    for topic in sorted(topics):
        if '"topic_%d.html"' % topic not in text:
            fail('%s/search.html does not search topic %d' % (folder, topic))


# ---- the windows' pages against the windows

# The kinds of value of the number rows (the units the row gives its field) and a word that tells
# each on its page; a length's words on a page of any other kind are wrong.
UNIT_WORDS = {1: 'length', 2: 'length', 12: 'length', 13: 'length', 14: 'length', 15: 'length', 16: 'length',
              17: 'length', 3: 'angle', 4: 'speed', 5: 'time', 6: 'percentage', 7: 'speed', 8: 'speed', 9: 'area',
              10: 'volume', 11: 'volume', 18: 'kelvin'}
TYPE_WORDS = {5: 'material', 12: 'check box', 16: 'colour', 13: 'choice', 14: 'choice', 1: 'heading', 0: 'title'}
TABLES = {'designer': 'help_windows_designer.tsv', 'photo': 'help_windows_photo.tsv'}
LISTERS = {'designer': 'list-panel-rows', 'photo': 'list-photo-panel-rows'}


def windows(text):
    """The panels and wizards of a lister's lines."""
    panels, wizards = [], []
    for line in text.splitlines():
        f = line.split('\t')
        if f[0] == 'panel':
            panels.append({'topic': int(f[1]), 'key': 'panel:%s:%s' % (f[3], f[2]), 'tool_topic': int(f[4]), 'rows': []})
        elif f[0] == 'row':
            panels[-1]['rows'].append({'type': int(f[2]), 'units': int(f[3]), 'label': f[4],
                                       'choices': f[5].split('|') if f[5] else []})
        elif f[0] == 'wizard':
            wizards.append({'topic': int(f[1]), 'key': 'wizard:%s' % f[2], 'caption': f[3], 'pages': []})
        elif f[0] == 'page':
            wizards[-1]['pages'].append([])
        elif f[0] == 'text':
            wizards[-1]['pages'][-1].append((f[1], f[2]))
    return panels, wizards


class Lists(html.parser.HTMLParser):
    """A page's title, its steps and its lists of the windows' rows (by their data-window)."""

    def __init__(self):
        super().__init__()
        self.title, self.steps, self.lists, self._in, self._list, self._item = '', [], {}, None, None, None

    def handle_starttag(self, tag, attrs):
        self._in = tag
        if tag == 'ul':
            self._list = dict(attrs).get('data-window')
            if self._list:
                self.lists.setdefault(self._list, [])
        elif tag == 'li':
            self._item = ['', '']
            if self._list:
                self.lists[self._list].append(self._item)
            else:
                self.steps.append(self._item)

    def handle_data(self, data):
        if self._in == 'title':
            self.title += data
        if self._item is not None:
            self._item[0 if self._in == 'b' else 1] += data

    def handle_endtag(self, tag):
        self._in = None
        if tag == 'ul':
            self._list = None


def clean(label):
    return re.sub(r'<#\d+>|&(?=\w)|\.\.\.$|\t.*', '', label).strip()


def check_windows(folder, program, topics):
    path = os.path.join(ROOT, 'scripts', 'data', TABLES[program])
    if not os.path.isfile(path):
        fail('%s: no table of the windows' % path)
        return
    kept = open(path, encoding='utf-8').read()
    if BUILT:
        lister = os.path.join(BUILT, 'bin', LISTERS[program])
        if not os.access(lister, os.X_OK):
            fail('%s is not built in %s' % (LISTERS[program], BUILT))
            return
        with tempfile.TemporaryDirectory(prefix='sodwick-help-check-') as home:
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                       XDG_DATA_HOME=os.path.join(home, '.local', 'share'), QT_QPA_PLATFORM='offscreen',
                       EGL_PLATFORM='surfaceless')
            listed = subprocess.run([lister], env=env, cwd=os.path.dirname(lister), capture_output=True, timeout=300)
        shown = [l for l in listed.stdout.decode('utf-8').splitlines() if l.split('\t')[0] in
                 ('panel', 'row', 'wizard', 'page', 'text', 'dialog', 'tab', 'control')]
        if listed.returncode != 0 or shown != [l for l in kept.splitlines() if not l.startswith('#')]:
            fail('%s: the windows the built %s shows are not those kept (exit %d; run scripts/data/make_help_pages.py '
                 '--rows)' % (TABLES[program], LISTERS[program], listed.returncode))
    panels, wizards = windows(kept)
    if len(panels) < 40 or not wizards:
        fail('%s: only %d panels and %d wizards' % (TABLES[program], len(panels), len(wizards)))
    asked = {w['topic'] for w in wizards}
    pages = {}

    def page_of(topic):
        if topic not in pages:
            name = os.path.join(ROOT, folder, 'topic_%d.html' % topic)
            pages[topic] = None
            if os.path.isfile(name):
                pages[topic] = Lists()
                pages[topic].feed(open(name, encoding='utf-8').read())
        return pages[topic]

    for panel in panels:
        title = next((clean(r['label']) for r in panel['rows'] if r['type'] == 0), '')
        for topic in sorted({panel['topic'], panel['tool_topic']} - {0}):
            page = page_of(topic)
            where = '%s/topic_%d.html (%s)' % (folder, topic, panel['key'])
            if page is None:
                fail('%s: no page' % where)
                continue
            # Panels of several kinds that share a topic (the general panel's) leave the page its own.
            titles = {next((clean(r['label']) for r in p['rows'] if r['type'] == 0), '') for p in panels
                      if p['topic'] == topic}
            if topic == panel['topic'] and topic not in asked and title and len(titles) == 1 and page.title != title:
                fail('%s: titled %r, the panel %r' % (where, page.title, title))
            listed = page.lists.get(panel['key'])
            if listed is None:
                fail('%s: no list of the panel\'s rows' % where)
                continue
            names = [clean(r['label']) for r in panel['rows']]
            if len(listed) != len(names) or any(n and n != l[0].strip() for n, l in zip(names, listed)):
                fail('%s: the rows %s, the panel shows %s' % (where, [l[0] for l in listed], names))
                continue
            for row, (name, words) in zip(panel['rows'], listed):
                words = words.lower()
                want = UNIT_WORDS.get(row['units']) if row['type'] == 4 else TYPE_WORDS.get(row['type'])
                wrong = row['type'] == 4 and UNIT_WORDS.get(row['units']) != 'length' and \
                    ('length' in words or 'units of the drawing' in words)
                missing = [c for c in row['choices'] if c and c.lower() not in words] \
                    if row['type'] in (13, 14) else []
                if (want and want not in words) or wrong or missing:
                    fail('%s: the row %r (type %d, units %d) is told as %r' % (where, name, row['type'], row['units'],
                                                                            words.strip()))
    for wizard in wizards:
        # A wizard without a topic of its own opens the help's contents.
        if not wizard['topic']:
            continue
        page = page_of(wizard['topic'])
        where = '%s/topic_%d.html (%s)' % (folder, wizard['topic'], wizard['key'])
        if page is None:
            fail('%s: no page' % where)
            continue
        if wizard['caption'] and page.title != clean(wizard['caption']):
            fail('%s: titled %r, the wizard %r' % (where, page.title, wizard['caption']))
        steps = [''.join(s).strip() for s in page.steps]
        told = [next((s for s in steps if s.startswith('Page %d' % n)), None) for n in range(1, len(wizard['pages']) + 1)]
        for n, (step, shown) in enumerate(zip(told, wizard['pages']), 1):
            heading = next((t for k, t in shown if k == 'heading'), '')
            if step is None or (heading and heading not in step):
                fail('%s: no step of the wizard\'s page %d (%r)' % (where, n, heading))
        if any('Click in the view' in s for s in steps):
            fail('%s: a tool\'s steps on a wizard\'s page' % where)
    check_dialogs(folder, kept, {p['topic'] for p in panels} | asked, page_of)


def dialog_names(controls):
    """The names a dialog's page gives its controls, in the dialog's order: a control's own words
    (without a closing ":"); a label's words ending in ":" for the wordless controls after it
    (a field, a slider, a list), told once; a wordless control after no such name by its kind."""
    names, named = [], False
    kinds = {'field': 'Field', 'slider': 'Slider', 'list': 'List', 'listbox': 'List', 'check': 'Check box',
             'choice': 'Choice', 'tabs': 'Tabs'}
    for kind, text, _ in controls:
        text = clean(text)
        if kind == 'label':
            named = text.endswith(':')
            if named:
                names.append(text[:-1].strip())
        elif text:
            names.append(text.rstrip(':').strip())
            named = text.endswith(':')
        elif not named and kind != 'value':
            names.append(kinds.get(kind, 'Control'))
    return names


def check_dialogs(folder, kept, panel_topics, page_of):
    """Every listed dialog's page, and every tab page's, lists the controls the window shows, in
    its order, each a list's entries with it; a tab page is titled "dialog: tab", a dialog's page
    as the dialog's window where no other window asks its topic."""
    dialogs, windows = [], []
    for line in kept.splitlines():
        f = line.split('\t')
        if f[0] == 'dialog':
            dialogs.append({'topic': int(f[1]), 'key': 'dialog:' + f[2], 'title': clean(f[3]), 'controls': [], 'tabs': []})
        elif f[0] == 'tab':
            dialogs[-1]['tabs'].append({'topic': int(f[1]), 'key': '%s:%s' % (dialogs[-1]['key'], f[2]),
                                        'title': '%s: %s' % (dialogs[-1]['title'], clean(f[2])), 'controls': []})
        elif f[0] == 'control':
            owner = dialogs[-1]['tabs'][-1] if dialogs[-1]['tabs'] else dialogs[-1]
            owner['controls'].append((f[1], f[2], [c for c in f[3].split('|') if c]))
    if len(dialogs) < 10:
        fail('only %d dialogs listed' % len(dialogs))
    for dialog in dialogs:
        # A tabbed dialog's own controls are told on each of its pages.
        windows += [(t, dialog) for t in dialog['tabs']] or [(dialog, None)]
    for window, host in windows:
        if not window['topic']:
            continue
        page = page_of(window['topic'])
        where = '%s/topic_%d.html (%s)' % (folder, window['topic'], window['key'])
        if page is None:
            fail('%s: no page' % where)
            continue
        alone = window['topic'] not in panel_topics and \
            sum(1 for w, _ in windows if w['topic'] == window['topic']) == 1
        if (host or alone) and page.title != window['title']:
            fail('%s: titled %r, the window %r' % (where, page.title, window['title']))
        for shown in [window] + ([host] if host else []):
            listed = page.lists.get(shown['key'])
            names = dialog_names(shown['controls'])
            if listed is None:
                fail('%s: no list of the controls of %s, which shows %s' % (where, shown['key'], names))
                continue
            if [l[0].strip() for l in listed] != names:
                fail('%s: the controls %s, the window shows %s' % (where, [l[0].strip() for l in listed], names))
                continue
            lists = [c for c in shown['controls'] if c[2]]
            for kind, _, choices in lists:
                if not any(all('"%s"' % clean(c) in l[1] for c in choices) for l in listed):
                    fail('%s: the %s of %r is not told' % (where, kind, choices))


def main():
    designer, photo = code_topics()
    if len(designer) < 150 or len(photo) < 50:
        fail('only %d and %d topics found in the code' % (len(designer), len(photo)))
    check_folder(os.path.join('help', 'sodwick'), designer)
    check_folder(os.path.join('help', 'sodwickphoto'), photo)
    editor, captions = retoucher_topics()
    if len(editor) < 25 or len(captions) < 6:
        fail('only %d picture editor topics and %d dialog captions found in its code' % (len(editor), len(captions)))
    check_folder(os.path.join('help', 'sodwickre'), editor)
    for topic, caption in sorted(captions.items()):
        name = os.path.join(ROOT, 'help', 'sodwickre', 'topic_%d.html' % topic)
        if os.path.isfile(name) and parse(name).title != caption:
            fail('help/sodwickre/topic_%d.html is titled %r, not as its dialog %r' % (topic, parse(name).title, caption))
    check_windows(os.path.join('help', 'sodwick'), 'designer', designer)
    check_windows(os.path.join('help', 'sodwickphoto'), 'photo', photo)
    maker = subprocess.run([sys.executable, os.path.join(ROOT, 'scripts', 'data', 'make_help_pages.py'), '--check', ROOT],
                           capture_output=True, text=True)
    if maker.returncode != 0:
        fail(maker.stdout + maker.stderr)
    for line in failures:
        print(line)
    print('%d designer, %d photo and %d picture editor topics checked, %d failures'
          % (len(designer), len(photo), len(editor), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
