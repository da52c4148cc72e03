#!/usr/bin/env python3
"""Finds the places where code uses a bare number for a shared state that has named values.

Run by scripts/check-named-states with the list of states; `--self-test` checks the finder against
planted forms (scripts/check-named-states runs it first, so a form it stops catching fails the
check). The source is read as code, not as lines: comments and string literals are blanked
(their line breaks kept, for the line numbers), and every form below may span lines:

  state == 3, 3 != state, (state) >= 3, state = 3, state += 1, state -= 1
  state = cond ? 1 : 4            (a number as either branch of a conditional assigned to it)
  state == cond ? 1 : 4           (the same compared)
  switch (state) { case 3: }, switch (static_cast<int>(state)) { case 3: }, switch ((int)state)
  GnsXlsLineState(kX) == 1, State(kX) = 1, State(7)   (the GNS-XLS line states' accessors)
"""
import argparse
import re
import sys
from pathlib import Path

NUMBER = r"(?:-\s*)?(?:0[xX][0-9A-Fa-f]+|[0-9]+(?:\.[0-9]*)?)[uUlLfF]*\b"
COMPARE = r"(?:==|!=|<=|>=|<(?![<=])|>(?![>=]))"
ASSIGN = r"(?:\+=|-=|\*=|/=|=(?!=))"


def blank(text):
    """Comments and string or character literals become spaces; line breaks stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A raw string R"( ... )" is rare here; a plain literal ends at its unescaped quote.
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def state_ref(states):
    """One of the globals, maybe in parentheses; not a member of another object."""
    names = "|".join(re.escape(state) for state in sorted(states, key=len, reverse=True))
    return rf"(?:\(\s*)*(?<![\w.>:])(?P<state>{names})(?!\w)(?:\s*\))*"


def matching(text, open_at):
    """The index of the brace or parenthesis closing the one at open_at, or -1."""
    pair = {"(": ")", "{": "}"}[text[open_at]]
    depth = 0
    for k in range(open_at, len(text)):
        if text[k] == text[open_at]:
            depth += 1
        elif text[k] == pair:
            depth -= 1
            if depth == 0:
                return k
    return -1


def find(text, states):
    """(offset, what) for every bare number used with one of the states."""
    found = []
    ref = state_ref(states)
    for rx in (rf"{ref}\s*(?:{COMPARE}|{ASSIGN})\s*(?:\(\s*)*{NUMBER}",
               rf"(?<![\w.)\]]){NUMBER}\s*(?:\)\s*)*{COMPARE}\s*{ref}"):
        for m in re.finditer(rx, text):
            found.append((m.start(), m.group("state")))
    # A conditional assigned to it: a bare number as either branch. (Compared, "state == c ? 1 : 4"
    # compares with c alone.)
    for m in re.finditer(rf"{ref}\s*{ASSIGN}", text):
        end = text.find(";", m.end())
        expression = text[m.end():end if end >= 0 else len(text)]
        q = expression.find("?")
        if q >= 0 and re.search(rf"\?\s*(?:\(\s*)*{NUMBER}\s*(?:\)\s*)*:|:\s*(?:\(\s*)*{NUMBER}\s*(?:\)\s*)*$",
                                expression[q:]):
            found.append((m.start(), m.group("state")))
    # case labels inside a switch on it, a cast around it or not.
    cast = r"(?:static_cast\s*<[^<>]*>\s*|\(\s*\w[\w\s:]*\)\s*)?"
    names = "|".join(re.escape(state) for state in states)
    for m in re.finditer(rf"\bswitch\s*\(\s*{cast}\(?\s*(?<![\w.>:])(?P<state>{names})(?!\w)\s*\)?\s*\)\s*\{{", text):
        close = matching(text, m.end() - 1)
        body = text[m.end():close if close > 0 else len(text)]
        for c in re.finditer(rf"\bcase\s+{NUMBER}\s*:", body):
            found.append((m.end() + c.start(), m.group("state")))
    # The GNS-XLS line states through their accessors and the pages' State(line) shorthand.
    accessor = r"(?<![\w.>])(?:GnsXlsLineState|GnsXlsLineStateOfKey|State)\s*\("
    for m in re.finditer(accessor, text):
        close = matching(text, m.end() - 1)
        if close < 0:
            continue
        inside = text[m.end():close]
        after = text[close + 1:close + 200]
        before = text[max(0, m.start() - 200):m.start()]
        if re.fullmatch(rf"\s*{NUMBER}\s*", inside) or \
                re.match(rf"\s*(?:{COMPARE}|{ASSIGN})\s*{NUMBER}", after) or \
                re.search(rf"(?<![\w.)\]]){NUMBER}\s*{COMPARE}\s*$", before):
            found.append((m.start(), "line state"))
    return sorted(set(found))


def check(paths, states):
    bad = 0
    for path in paths:
        raw = Path(path).read_text(encoding="utf-8", errors="replace")
        text = blank(raw)
        lines = raw.split("\n")
        for offset, state in find(text, states):
            line = text.count("\n", 0, offset) + 1
            print(f"{path}:{line}: {state}: {lines[line - 1].strip()}")
            bad += 1
    return bad


PLANTED = """
void f() {
  if (st == 3) a();                       // caught
  if (3 != st) a();                       // caught
  if ((st) >= 3) a();                     // caught: in parentheses
  st = 3;                                 // caught
  st += 1;                                // caught
  st -= 1;                                // caught
  st = ok ? 1 : 4;                        // caught: a conditional
  st = ok ? kA                            // caught: its second branch, on the next line
           : 4;
  if (st                                  // caught: over two lines
      == 2) a();
  if (2 ==                                // caught
      st) a();
  switch (static_cast<int>(st)) {
    case 2: break;                        // caught: a cast in the switch
  }
  switch ((int)st) { case 5: break; }     // caught
  switch (st) {
    case 1: break;                        // caught
  }
  if (State(kLeft1) == 1) a();            // caught
  if (State(7) == kArmed) a();            // caught
}
void g() {
  if (st == kA) a();
  st = ok ? kA : kB;
  x.st = 3;
  p->st = 3;
  other_st = 3;
  st_other = 3;
  log("st = 3");                          /* st = 3 */
  arr[st] = 3;
  switch (st) { case kA: break; }
  switch (y) { case 3: break; }
  if (st == kA && z == 3) a();
  q = (st == kA) ? 1 : 0;
  if (State(kLeft1) == kArmed) a();
}
"""


def self_test():
    text = blank(PLANTED)
    found = find(text, ["st"])
    lines = PLANTED.split("\n")
    got = {text.count("\n", 0, offset) for offset, _ in found}
    want = {i for i, line in enumerate(lines) if line.rstrip().endswith("caught") or "// caught:" in line}
    ok = True
    for i in sorted(want - got):
        print(f"named states self-test: missed line {i}: {lines[i].strip()}")
        ok = False
    for i in sorted(got - want):
        print(f"named states self-test: wrongly found line {i}: {lines[i].strip()}")
        ok = False
    return ok


def main():
    parser = argparse.ArgumentParser(
        prog="scripts/named_states.py", description=__doc__,
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("states", nargs="?", help="the states' names, separated by blanks")
    arguments = parser.parse_args()
    if arguments.self_test == (arguments.states is not None):
        parser.error("either --self-test or the states")
    if arguments.self_test:
        sys.exit(0 if self_test() else 1)
    states = [s for s in arguments.states.split() if s]
    files = sorted(str(p) for p in Path("src").rglob("*") if p.suffix in (".cpp", ".h", ".inc"))
    sys.exit(1 if check(files, states) else 0)


if __name__ == "__main__":
    main()
