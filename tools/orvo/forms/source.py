"""Reads a forms source into a tree of lines. A line's children are the lines indented under it."""

import re
import uuid
from dataclasses import dataclass, field

from orvo.source import Place, SourceError

WORD = re.compile(r'(?:[^\s"#]|"[^"]*")+|#.*')
SETTING = re.compile(r"([a-z][a-z-]*)=(.+)")


@dataclass
class Line:
    place: Place
    words: list
    children: list = field(default_factory=list)

    @property
    def keyword(self):
        return self.words[0]

    def fail(self, message):
        raise SourceError(self.place, message)

    def integer(self, word, bits=64):
        try:
            value = int(word, 0)
        except ValueError:
            self.fail(f"'{word}' is not a number")
        if not -(1 << bits - 1) <= value < 1 << bits:
            self.fail(f"{word} does not fit into {bits} bits")
        return value & (1 << bits) - 1

    def choice(self, word, choices):
        if word not in choices:
            self.fail(f"'{word}' is not one of: {', '.join(choices)}")
        return choices[word]

    def guid(self, word):
        try:
            return uuid.UUID(word)
        except ValueError:
            self.fail(f"'{word}' is not a GUID")

    def after(self, marker):
        """The text that follows the word `marker`: an expression."""
        if marker not in self.words[:-1]:
            self.fail(f"expected '{marker}' and an expression")
        return " ".join(self.words[self.words.index(marker) + 1 :])

    def arguments(self, names, settings=(), flags=()):
        """The words after the keyword, by name: positional ones (optional with a '?'), then key=value and flags."""
        found, positional = {}, []
        for word in self.words[1:]:
            if setting := SETTING.fullmatch(word):
                if setting[1] not in settings:
                    self.fail(f"'{self.keyword}' has no setting '{setting[1]}'")
                found[setting[1]] = setting[2]
            elif word in flags:
                found[word] = True
            else:
                positional.append(word)
        if not sum(not name.endswith("?") for name in names) <= len(positional) <= len(names):
            self.fail(f"expected: {self.keyword} {' '.join(names).upper()}")
        return found | {name.rstrip("?"): word for name, word in zip(names, positional)}


def read_lines(path, files):
    """The top-level lines of a file, with its includes in place. Adds every file read to `files`."""
    files.append(path)
    top = Line(Place(path, 0), [])
    open_lines = [(-1, top)]
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = Line(Place(path, number), [word for word in WORD.findall(text) if not word.startswith("#")])
        if not line.words:
            continue
        indent = len(text) - len(text.lstrip(" "))
        closed = None
        while indent <= open_lines[-1][0]:
            closed = open_lines.pop()[0]
        if closed not in (None, indent):
            line.fail("the indentation matches no line above")
        siblings = open_lines[-1][1].children
        if line.keyword == "include":
            included = path.parent / line.arguments(["file"])["file"]
            if not included.is_file() or included in files:
                line.fail(f"{included} is missing, or included already")
            siblings.extend(read_lines(included, files))
        else:
            siblings.append(line)
            open_lines.append((indent, line))
    return top.children
