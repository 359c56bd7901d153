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
Usage: check-help-pages.py [source root]
"""
import html.parser
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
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
