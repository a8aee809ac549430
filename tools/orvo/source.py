"""What the compilers share: reading sources, reporting errors with file and line, writing outputs."""

import sys
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Place:
    """A line of a source file."""

    path: Path
    line: int

    def __str__(self):
        return f"{self.path}:{self.line}"


class SourceError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: error: {message}")


def source_lines(path):
    """Yields (place, text) for each line that is neither blank nor a # comment."""
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and not line.lstrip().startswith("#"):
            yield Place(Path(path), number), line.strip()


def write_if_changed(path, content):
    """Leaves an up-to-date output alone, so that what depends on it is not built again."""
    path = Path(path)
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def number_entries(entries, first_free):
    """Checks that names and pinned numbers are unique, and numbers the entries that are not pinned.

    An entry has `name`, `place`, `number` (None when not pinned) and `span`, how many numbers it takes.
    """
    names, numbers = {}, {}
    for entry in sorted(entries, key=lambda entry: entry.number is None):
        if entry.name in names:
            raise SourceError(entry.place, f"{entry.name} is already defined at {names[entry.name].place}")
        names[entry.name] = entry
        if entry.number is None:
            while any(first_free + offset in numbers for offset in range(entry.span)):
                first_free += 1
            entry.number = first_free
        for number in range(entry.number, entry.number + entry.span):
            if number in numbers:
                other = numbers[number]
                raise SourceError(entry.place, f"{number} is already taken by {other.name} at {other.place}")
            numbers[number] = entry


def enum_header(name, underlying, entries, none):
    """A C++ header with one enumerator for each entry."""
    rows = "".join(f"  {entry.name} = {entry.number},\n" for entry in sorted(entries, key=lambda entry: entry.number))
    return (
        "// Generated.\n#pragma once\n\n#include <cstdint>\n\nnamespace orvo {\n"
        f"enum class {name} : {underlying} {{\n  None = {none},\n{rows}}};\n}}\n"
    )


def run(main):
    """Runs a program; a bad source ends it with its message and no traceback."""
    try:
        main()
    except SourceError as error:
        sys.exit(str(error))
