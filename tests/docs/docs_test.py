#!/usr/bin/env python3
"""Checks the README and the pages in docs/ against the repository they describe.

    docs_test.py SOURCE-DIR        the README and docs/*.md of SOURCE-DIR
    docs_test.py --self-check      the checks themselves, on small made-up trees

The rules: every relative link and picture resolves to a file or folder of the repository, and
an anchor after '#' into a page to one of its headings (web addresses are left alone); every tools/... path the text
names exists, and a script named as a command (not sourced with '.' or 'source') is executable;
the README's set-up table names the commands that build and play the game and that build and
run every test, both of which set up a fresh clone through tools/deps.sh, and continuous
integration (.ci/run) runs that same test command. What sits in an HTML comment is not shown to
readers and is not checked.

Prints PASS or FAIL for each rule; exits 1 when any failed.
"""
import os
import re
import sys
import tempfile

# [text](target) and ![alt](target), with an optional "title" after the target.
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
# [label]: target, a reference definition on a line of its own.
REFERENCE_LINK = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$", re.MULTILINE)
# <img src="..."> and <a href="...">.
HTML_LINK = re.compile(r"<(?:img|a)\b[^>]*\b(?:src|href)=\"([^\"]+)\"", re.IGNORECASE)
# A path under tools/, not part of a longer path such as build/test/tools/artgen.
TOOLS_PATH = re.compile(r"(?<![\w./-])tools/[\w+-]+(?:[./][\w+-]+)*")
SCHEME = re.compile(r"^[a-z][a-z0-9+.-]*:", re.IGNORECASE)
FENCE = re.compile(r"^\s*(```|~~~).*?^\s*\1[^\n]*$", re.MULTILINE | re.DOTALL)
COMMENT = re.compile(r"<!--.*?-->", re.DOTALL)
CODE_SPAN = re.compile(r"(`+)(.+?)\1", re.DOTALL)


def visible(text):
    """The text a reader sees: without HTML comments."""
    return COMMENT.sub("", text)


def prose(text):
    """The visible text without code blocks and code spans, where links are not links."""
    return CODE_SPAN.sub("", FENCE.sub("", visible(text)))


def pages(root):
    """README.md and every page in docs/, as (path relative to root, text)."""
    found = ["README.md"]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        found += sorted("docs/" + name for name in os.listdir(docs) if name.endswith(".md"))
    result = []
    for relative in found:
        with open(os.path.join(root, relative), encoding="utf-8") as handle:
            result.append((relative, handle.read()))
    return result


def link_targets(text):
    body = prose(text)
    targets = INLINE_LINK.findall(body) + REFERENCE_LINK.findall(body) + HTML_LINK.findall(body)
    return [t for t in targets if not SCHEME.match(t)]


def anchors(text):
    """The anchors a page's headings get where it is shown: lower case, without punctuation,
    spaces as hyphens, a repeated one numbered."""
    seen = {}
    result = set()
    for heading in re.findall(r"^#{1,6}\s+(.+?)\s*#*\s*$", FENCE.sub("", visible(text)),
                              re.MULTILINE):
        slug = re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        result.add(slug if count == 0 else "%s-%d" % (slug, count))
    return result


def broken_links(root, page, text):
    """The relative links and pictures of one page that name nothing in the repository, or a
    heading that is not in the page they name."""
    broken = []
    base = os.path.dirname(os.path.join(root, page))
    real_root = os.path.realpath(root)
    for target in link_targets(text):
        path, _, anchor = target.split("?", 1)[0].partition("#")
        resolved = os.path.realpath(os.path.join(base, path)) if path else \
            os.path.realpath(os.path.join(root, page))
        inside = resolved == real_root or resolved.startswith(real_root + os.sep)
        if not inside or not os.path.exists(resolved):
            broken.append(target)
        elif anchor and resolved.endswith(".md"):
            with open(resolved, encoding="utf-8") as handle:
                if anchor not in anchors(handle.read()):
                    broken.append(target + " (no such heading)")
    return broken


def tools_problems(root, text):
    """tools/ paths named by a page that are missing, or scripts named as commands that cannot
    be run."""
    problems = []
    shown = visible(text)
    for match in TOOLS_PATH.finditer(shown):
        name = match.group(0).rstrip(".")
        path = os.path.join(root, name)
        if not os.path.exists(path):
            problems.append(name + " does not exist")
            continue
        before = shown[max(0, match.start() - 7):match.start()]
        sourced = re.search(r"(^|[\s`])(\.|source) $", before) is not None
        if name.endswith(".sh") and not sourced and not os.access(path, os.X_OK):
            problems.append(name + " is not executable")
    return sorted(set(problems))


def setup_commands(readme):
    """The README's set-up table: rows whose last cell is one tools/ command in a code span,
    as {what the row says: command}."""
    rows = {}
    for line in visible(readme).splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 2:
            continue
        command = re.fullmatch(r"`(tools/[\w.-]+)`", cells[-1])
        if command:
            rows[cells[0]] = command.group(1)
    return rows


def setup_problems(root, readme):
    problems = []
    rows = setup_commands(readme)
    play = [cmd for what, cmd in rows.items() if "play" in what.lower() or "start" in what.lower()]
    test = [cmd for what, cmd in rows.items() if "test" in what.lower()]
    if len(play) != 1:
        problems.append("the README's set-up table has no single command that starts the game")
    if len(test) != 1:
        problems.append("the README's set-up table has no single command that runs the tests")
    for command in play + test:
        path = os.path.join(root, command)
        if not os.path.isfile(path):
            problems.append(command + " does not exist")
            continue
        with open(path, encoding="utf-8") as handle:
            script = handle.read()
        if not re.search(r"^\s*(\.|source) tools/deps\.sh\s*$", script, re.MULTILINE):
            problems.append(command + " does not set the machine up through tools/deps.sh")
    ci_path = os.path.join(root, ".ci", "run")
    with open(ci_path, encoding="utf-8") as handle:
        ci = handle.read()
    for command in test:
        if not re.search(r"^\s*" + re.escape(command) + r"\s*$", ci, re.MULTILINE):
            problems.append(".ci/run does not run the README's test command " + command)
    return problems


def check(root):
    """Every rule on the tree at root, as a list of (rule, problems)."""
    results = []
    all_pages = pages(root)
    for page, text in all_pages:
        results.append((page + ": links and pictures resolve",
                        ["broken: " + t for t in broken_links(root, page, text)]))
        results.append((page + ": the tools/ commands it names exist",
                        tools_problems(root, text)))
    results.append(("README.md: its set-up commands are the ones CI relies on",
                    setup_problems(root, all_pages[0][1])))
    return results


def report(results):
    failed = 0
    for rule, problems in results:
        if problems:
            failed += 1
            print("FAIL " + rule)
            for problem in problems:
                print("     " + problem)
        else:
            print("PASS " + rule)
    return failed


# The self-check: a tree that passes, then one fault at a time, each of which must fail.
GOOD_README = """# Game
![picture](docs/a.png) See [the guide](docs/guide.md#start-here-then-on), [the web](https://example.org/).
<!-- Later: [the release](docs/release.md), `tools/release.sh` -->

| what | command |
|---|---|
| build and start the game | `tools/play.sh` |
| build and run every test | `tools/test.sh` |

`tools/helper.sh` is sourced: `. tools/lib.sh`. The folder [tools](tools/) too.
"""
GOOD_GUIDE = """# The guide
## Start: `here`, then on
Back to the [README](../README.md#game); `build/test/tools/artgen` is built. [Up](#the-guide).
"""
FAULTS = {
    "a broken link": ("docs/guide.md", GOOD_GUIDE + "[gone](missing.md)\n"),
    "a missing picture": ("README.md", GOOD_README + "![gone](docs/gone.png)\n"),
    "a link out of the repository": ("docs/guide.md", GOOD_GUIDE + "[out](../../x)\n"),
    "a missing heading": ("README.md", GOOD_README + "[gone](docs/guide.md#gone)\n"),
    "a missing heading on the page": ("docs/guide.md", GOOD_GUIDE + "[gone](#start)\n"),
    "a missing tool": ("README.md", GOOD_README + "Run `tools/gone.sh`.\n"),
    "a tool that cannot run": ("README.md", GOOD_README + "Run `tools/lib.sh`.\n"),
    "a test command CI does not run": (".ci/run", "tools/other.sh\n"),
    "a set-up command without deps.sh": ("tools/test.sh", "#!/bin/sh\ncmake --build .\n"),
    "no test row": ("README.md", GOOD_README.replace("| build and run every test |", "| x |")),
}


def make_tree(root, fault=None):
    files = {
        "README.md": GOOD_README,
        "docs/guide.md": GOOD_GUIDE,
        "docs/a.png": "",
        ".ci/run": "#!/bin/sh\ntools/test.sh\n",
        "tools/play.sh": "#!/bin/sh\n. tools/deps.sh\n",
        "tools/test.sh": "#!/bin/sh\n. tools/deps.sh\n",
        "tools/helper.sh": "#!/bin/sh\n",
        "tools/lib.sh": "",
    }
    if fault:
        path, content = FAULTS[fault]
        files[path] = content
    for path, content in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as handle:
            handle.write(content)
        if path.startswith("tools/") and path != "tools/lib.sh":
            os.chmod(full, 0o755)


def self_check():
    failed = 0
    for fault in [None] + list(FAULTS):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, fault)
            problems = [p for _, ps in check(root) for p in ps]
        ok = bool(problems) == (fault is not None)
        what = "a good tree passes" if fault is None else fault + " fails"
        print(("PASS " if ok else "FAIL ") + what)
        for problem in problems if not ok else []:
            print("     " + problem)
        failed += not ok
    return failed


def main():
    if sys.argv[1:] == ["--self-check"]:
        return 1 if self_check() else 0
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    return 1 if report(check(sys.argv[1])) else 0


if __name__ == "__main__":
    sys.exit(main())
