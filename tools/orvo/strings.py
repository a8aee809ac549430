r"""Compiles .strings sources into HII string packages (UEFI 2.10, section 33.3.6) and a header that names the tokens.

    [InvalidPassword 157]        a name and, where other firmware relies on it, the token's number
    en-US: Invalid Password      one line for each of the nine languages
    *: "%d MB "                  or one line for all that have none; quotes keep the blanks at the ends

Escapes are \n, \r, \e, \\ and \x{2191}. Token 1 is the language's own name.
"""

import argparse
import re
import struct
import uuid
from dataclasses import dataclass, field

from orvo.source import Place, SourceError, enum_header, number_entries, run, source_lines, write_if_changed

ENGLISH = "en-US"
EVERY_LANGUAGE = "*"
LANGUAGE_NAMES = {
    ENGLISH: "English",
    "fr-FR": "Français",
    "zh-cht": "中文 (繁體)",
    "chs": "中文 (简体)",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}
LANGUAGE_NAME_TOKEN = 1
FIRST_UNPINNED_TOKEN = 700
NO_TOKEN = 0xFFFF

PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF
BLOCK_END = 0x00
BLOCK_STRING_UCS2 = 0x14
BLOCK_SKIP2 = 0x21

ESCAPES = {"n": "\n", "r": "\r", "e": "\x1b", "\\": "\\"}


@dataclass
class Entry:
    name: str
    number: int | None
    place: Place | None
    texts: dict = field(default_factory=dict)
    span = 1

    def text(self, language):
        return self.texts.get(language, self.texts.get(EVERY_LANGUAGE))


def unescape(text, place):
    def replace(match):
        if match[1]:
            return chr(int(match[1], 16))
        if match[2] not in ESCAPES:
            raise SourceError(place, f"unknown escape \\{match[2]}")
        return ESCAPES[match[2]]

    if len(text) >= 2 and text[0] == text[-1] == '"':
        text = text[1:-1]
    text = re.sub(r"\\x\{([0-9A-Fa-f]{1,4})\}|\\(.?)", replace, text)
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(place, "a text holds only characters of the basic plane, and no zero")
    return text


def parse(path):
    entries = []
    for place, line in source_lines(path):
        if heading := re.fullmatch(r"\[([A-Za-z]\w*)(?:\s+(\d+|0x[0-9A-Fa-f]+))?\]", line):
            token = int(heading[2], 0) if heading[2] else None
            if token is not None and not LANGUAGE_NAME_TOKEN < token < NO_TOKEN:
                raise SourceError(place, f"token {token} is out of range")
            entries.append(Entry(heading[1], token, place))
            continue
        language, colon, text = line.partition(":")
        if not entries or not colon or (language not in LANGUAGE_NAMES and language != EVERY_LANGUAGE):
            raise SourceError(place, "expected '[Name token]' or 'language: text'")
        if language in entries[-1].texts:
            raise SourceError(place, f"{entries[-1].name} has two {language} texts")
        entries[-1].texts[language] = unescape(text.strip(), place)
    return entries


def check_translations(entry, languages):
    missing = [language for language in languages if entry.text(language) is None]
    if missing:
        raise SourceError(entry.place, f"{entry.name} has no text in {', '.join(missing)}")


def load(paths, required=LANGUAGE_NAMES, first_unpinned=FIRST_UNPINNED_TOKEN):
    """The numbered entries of the sources; each must have a text in every required language."""
    entries = [Entry("LanguageName", LANGUAGE_NAME_TOKEN, None, LANGUAGE_NAMES)]
    entries += [entry for path in sorted(paths) for entry in parse(path)]
    for entry in entries:
        check_translations(entry, required)
    number_entries(entries, first_unpinned)
    return entries


def package(kind, body):
    return struct.pack("<I", kind << 24 | (4 + len(body))) + body


def string_package(entries, language):
    blocks = bytearray()
    next_token = 1
    for entry in sorted(entries, key=lambda entry: entry.number):
        if entry.text(language) is None:
            continue
        if entry.number > next_token:
            blocks += struct.pack("<BH", BLOCK_SKIP2, entry.number - next_token)
        blocks += bytes([BLOCK_STRING_UCS2]) + (entry.text(language) + "\0").encode("utf-16-le")
        next_token = entry.number + 1
    fixed = struct.Struct("<II32xH")  # Header size, offset of the blocks, language window, language name.
    code = language.encode() + b"\0"
    header_size = 4 + fixed.size + len(code)
    header = fixed.pack(header_size, header_size, LANGUAGE_NAME_TOKEN) + code
    return package(PACKAGE_STRINGS, header + blocks + bytes([BLOCK_END]))


def string_packages(entries, languages=LANGUAGE_NAMES):
    return b"".join(string_package(entries, language) for language in languages)


def package_list(guid, packages):
    """A package list around packages that are already joined."""
    body = packages + package(PACKAGE_END, b"")
    return uuid.UUID(guid).bytes_le + struct.pack("<I", 20 + len(body)) + body


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sources", nargs="*")
    parser.add_argument("--guid", required=True, help="the package list's GUID")
    parser.add_argument("--output", required=True, help="the package list to write")
    parser.add_argument("--header", required=True, help="the C++ header to write")
    arguments = parser.parse_args()

    entries = load(arguments.sources)
    write_if_changed(arguments.output, package_list(arguments.guid, string_packages(entries)))
    write_if_changed(arguments.header, enum_header("Str", "uint16_t", entries, NO_TOKEN))


if __name__ == "__main__":
    run(main)
