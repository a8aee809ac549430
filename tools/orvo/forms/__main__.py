"""Compiles a .forms source, and the strings that it names, into a C++ header that holds their HII package list."""

import argparse
import re
from pathlib import Path

from orvo import strings
from orvo.default_store import build_store
from orvo.source import Place, SourceError, number_entries, run, write_if_changed

from . import ifr
from .formset import FormSet
from .source import read_lines

PACKAGE_FORMS = 0x02


class StringTable:
    """The named strings of the .strings files, and the forms' quoted ones, which are the same in every language."""

    def __init__(self, paths):
        self.entries = [strings.Entry("LanguageName", strings.LANGUAGE_NAME_TOKEN, None, strings.LANGUAGE_NAMES)]
        self.entries += [entry for path in paths for entry in strings.parse(path)]
        for entry in self.entries:
            strings.check_translations(entry, strings.LANGUAGE_NAMES)
        self.named = {entry.name: entry for entry in self.entries}
        self._literals = {}

    # Until the strings are numbered, any token will do.
    def token(self, name):
        return name in self.named and (self.named[name].number or strings.NO_TOKEN)

    def literal(self, text):
        if text not in self._literals:
            self._literals[text] = strings.Entry(f'"{text}"', None, None, {strings.EVERY_LANGUAGE: text})
            self.entries.append(self._literals[text])
        return self._literals[text].number or strings.NO_TOKEN

    def number(self):
        # The HII database reads a package from its start for every string, so the long help texts go last.
        self.entries.sort(key=lambda entry: len(entry.text(strings.ENGLISH)))
        number_entries(self.entries, strings.LANGUAGE_NAME_TOKEN + 1)


def compile_forms(path):
    """Returns the formset and its strings."""
    lines = read_lines(path, [])
    if not lines:
        raise SourceError(Place(path, 1), "the source is empty")
    sources = []
    for line in lines:
        if line.keyword == "strings":
            sources.append(line.place.path.parent / line.arguments(["file"])["file"])
            if not sources[-1].is_file():
                line.fail(f"{sources[-1]} is missing")
    table = StringTable(sources)
    FormSet(lines, table)  # Only to collect the quoted strings.
    table.number()
    return FormSet(lines, table), table


def package_list(formset, table):
    packages = strings.package(PACKAGE_FORMS, formset.code) + strings.string_packages(table.entries)
    return strings.package_list(str(formset.guid), packages)


def identifier(name):
    return "".join(part[0].upper() + part[1:] for part in re.findall(r"[A-Za-z0-9]+", name))


def byte_array(name, data):
    return f"inline constexpr uint8_t {name}[] = {{{','.join(map(str, data))}}};\n"


def enumeration(name, numbers):
    rows = "".join(f"  {identifier(key)} = {number},\n" for key, number in numbers.items())
    return f"enum class {name} : uint16_t {{\n{rows}}};\n"


def varstore_table(stores):
    text, rows = "", ""
    for store in stores:
        defaults = f"kDefaults{store.id}" if store.is_setting else "{}"
        if store.is_setting:
            text += byte_array(defaults, store.defaults[ifr.STANDARD_DEFAULTS])
        fields = f'u"{store.name}", "{store.guid}"_guid, {store.size}, {store.attributes}, {defaults}'
        rows += f"  CompiledVarStore{{{fields}}},\n"
    return text + f"inline constexpr std::array<CompiledVarStore, {len(stores)}> kVarStores = {{\n{rows}}};\n"


def default_store(name, kind, stores):
    image = build_store((store.name, str(store.guid), store.defaults[kind]) for store in stores if store.is_setting)
    return byte_array(name, image) if image else ""


def header(name, formset, table):
    stores = [store for store in formset.varstores.values() if not store.name_value]
    parts = [
        '// Generated.\n#pragma once\n\n#include "board/common/compiled_forms.h"\n\n',
        f"namespace orvo::{name}_forms {{\n",
        enumeration("Form", formset.forms),
        enumeration("Question", formset.question_ids),
        enumeration("Text", {key: entry.number for key, entry in table.named.items()}),
        byte_array("kPackageList", package_list(formset, table)),
        varstore_table(stores),
        default_store("kStandardDefaults", ifr.STANDARD_DEFAULTS, stores),
        default_store("kManufacturingDefaults", ifr.MANUFACTURING_DEFAULTS, stores),
        f'inline constexpr CompiledForms kForms{{"{formset.guid}"_guid, kPackageList, kVarStores}};\n}}\n',
    ]
    return "".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("--header", required=True, help="the C++ header to write")
    parser.add_argument("--package", help="where to write the bare forms package as well")
    arguments = parser.parse_args()

    formset, table = compile_forms(arguments.source)
    write_if_changed(arguments.header, header(arguments.source.stem, formset, table))
    if arguments.package:
        write_if_changed(arguments.package, strings.package(PACKAGE_FORMS, formset.code))


if __name__ == "__main__":
    run(main)
