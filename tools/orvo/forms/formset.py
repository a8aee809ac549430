"""Compiles the lines of a forms source into one FORM_SET."""

import uuid

from . import ifr
from .expressions import compile_expression
from .ifr import op, pack
from .questions import SYNTAX, Question
from .source import Line
from .varstores import VarStore

CLASSES = {
    "platform-setup": "93039971-8545-4B04-B45E-32EB8326040E",
    "driver-health": "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3",
}
STANDARD_FORM = uuid.UUID("3BD2F4EC-E524-46E4-A9D8-510117425562")
EXTENSION = uuid.UUID("0F0B1735-87A0-4193-B266-538C38AF48CE")  # Of the GUID opcodes that give class and subclass.
EXTENSION_CODES = {"menu-class": 3, "subclass": 4}
CONDITIONS = {"suppress": "SUPPRESS_IF", "grayout": "GRAY_OUT_IF", "disable": "DISABLE_IF"}
SEPARATOR = ":--:"  # Setup draws a TEXT with this prompt as a line.
FIRST_QUESTION_ID = 0x100


class FormSet:
    """`strings` maps names to tokens with token(name), and gives texts without a name theirs with literal(text)."""

    def __init__(self, lines, strings):
        self.strings = strings
        self.varstores, self.option_lists, self.forms, self.rules, self.question_ids = {}, {}, {}, {}, {}
        self._questions = {}  # By the identity of their lines.
        if lines[0].keyword != "formset":
            lines[0].fail("a forms source begins with 'formset'")
        body = self._without_declarations(lines[1:])
        self._collect(body)
        self._number_questions()
        self.code = self._formset(lines[0], body)

    def literal(self, text):
        return self.strings.literal(text)

    def token(self, word, line):
        if word.startswith('"'):
            return self.literal(word[1:-1]) if word[1:-1] else 0
        return self.strings.token(word) or line.fail(f"there is no string '{word}'")

    def statement_header(self, line, found):
        """The prompt and its help, which is the string of the same name with 'Help' unless another is named."""
        prompt = found["prompt"]
        help_token = self.token(found["help"], line) if "help" in found else self.strings.token(prompt + "Help")
        return pack("HH", self.token(prompt, line), help_token or self.literal(""))

    def field(self, name, line):
        varstore, _, field = name.partition(".")
        if varstore not in self.varstores or field not in self.varstores[varstore].fields:
            line.fail(f"there is no field '{name}'")
        return self.varstores[varstore].fields[field]

    def question_id(self, name, line):
        if name[0].isdigit():
            return line.integer(name, 16)
        return self.question_ids.get(name) or line.fail(f"no question is named '{name}' or stores that field")

    def form_id(self, name, line):
        if name[0].isdigit():
            return line.integer(name, 16)
        return self.forms.get(name) or line.fail(f"there is no form '{name}'")

    def expression(self, line, marker):
        return compile_expression(line.after(marker), line, self)

    @staticmethod
    def _define(names, name, value, line):
        if name in names or (isinstance(value, int) and value in names.values()):
            line.fail(f"the name or the number of '{name}' is taken")
        names[name] = value

    def _without_declarations(self, lines):
        """Takes in the varstores and option lists, and returns the forms with the conditions around them."""
        rest = []
        for line in lines:
            if line.keyword == "varstore":
                varstore = VarStore(line, len(self.varstores) + 1, self)
                self._define(self.varstores, varstore.alias, varstore, line)
            elif line.keyword == "options":
                self._define(self.option_lists, line.arguments(["name"])["name"], line.children, line)
            elif line.keyword in CONDITIONS:
                rest.append(Line(line.place, line.words, self._without_declarations(line.children)))
            elif line.keyword != "strings":
                rest.append(line)
        return rest

    def _collect(self, lines):
        """Finds the forms, rules and questions, so that a line may refer to a later one."""
        for line in lines:
            if line.keyword in SYNTAX:
                self._questions[id(line)] = Question(line, self)
                continue
            if line.keyword == "form":
                found = self._form_arguments(line)
                self._define(self.forms, found["name"], line.integer(found["id"], 16), line)
            elif line.keyword == "rule" and line.words[1:]:
                self._define(self.rules, line.words[1], len(self.rules), line)
            elif line.keyword == "hidden":
                line.children = [Line(line.place, ["numeric", name, '""', "readonly"]) for name in line.words[1:]]
            self._collect(line.children)

    def _number_questions(self):
        taken = set()
        for question in self._questions.values():
            if "id" in question.found:
                question.id = question.number("id", 0, 16)
                if question.id in taken:
                    question.line.fail("another question has this id")
                taken.add(question.id)
        free = (number for number in range(FIRST_QUESTION_ID, 0x10000) if number not in taken)
        for question in self._questions.values():
            question.id = question.id or next(free)
            if "name" in question.found:
                self._define(self.question_ids, question.name, question.id, question.line)
            elif question.name:
                self.question_ids.setdefault(question.name, question.id)

    def _formset(self, line, body):
        found = line.arguments(["guid", "prompt"], ["help", "class", *EXTENSION_CODES])
        self.guid = line.guid(found["guid"])
        classes = [line.guid(CLASSES.get(word, word)) for word in found.get("class", "platform-setup").split(",")]
        header = self.guid.bytes_le + self.statement_header(line, found) + pack("B", len(classes))
        scope = b""
        for setting, code in EXTENSION_CODES.items():
            if setting in found:
                scope += op("GUID", EXTENSION.bytes_le + pack("BH", code, line.integer(found[setting], 16)))
        for store in (ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS):
            scope += op("DEFAULTSTORE", pack("HH", self.literal(""), store))
        scope += b"".join(varstore.opcode() for varstore in self.varstores.values())
        scope += self._lines(body, self._formset_line)
        return op("FORM_SET", header + b"".join(guid.bytes_le for guid in classes), scope)

    def _lines(self, lines, emit):
        code = b""
        for line in lines:
            try:
                if line.keyword in CONDITIONS:
                    scope = self.expression(line, "if") + self._lines(line.children, emit)
                    code += op(CONDITIONS[line.keyword], scope=scope)
                else:
                    code += emit(line)
            except OverflowError as error:
                line.fail(error)
        return code

    @staticmethod
    def _form_arguments(line):
        return line.arguments(["name", "id", "title"], ["method"])

    def _formset_line(self, line):
        if line.keyword != "form":
            line.fail(f"'{line.keyword}' cannot stand outside a form")
        found = self._form_arguments(line)
        header = pack("HH", self.forms[found["name"]], self.token(found["title"], line))
        scope = self._lines(line.children, self._form_line)
        if "method" not in found:
            return op("FORM", header, scope)
        method = STANDARD_FORM if found["method"] == "standard" else line.guid(found["method"])
        return op("FORM_MAP", header + method.bytes_le, scope)

    def _subtitle(self, prompt, scope):
        return op("SUBTITLE", pack("HHB", prompt, 0, 0), scope)

    def _form_line(self, line):
        if line.keyword in SYNTAX:
            return self._questions[id(line)].emit()
        match line.words:
            case ["subtitle", prompt]:
                return self._subtitle(self.token(prompt, line), self._lines(line.children, self._form_line))
            case ["hidden", *_]:
                return op("SUPPRESS_IF", scope=op("TRUE") + self._lines(line.children, self._form_line))
        if line.children:
            line.children[0].fail(f"nothing can stand under '{line.keyword}'")
        match line.words:
            case ["gap"]:
                return self._subtitle(self.literal(""), b"")
            case ["line"]:
                return op("TEXT", pack("HHH", self.literal(SEPARATOR), self.literal(""), 0))
            case ["text", *_]:
                found = line.arguments(["prompt", "value?"], ["help"])
                value = self.token(found.get("value", '""'), line) or self.literal("")
                return op("TEXT", self.statement_header(line, found) + pack("H", value))
            case ["reset-button", *_]:
                found = line.arguments(["prompt", "store"], ["help"])
                store = pack("H", line.integer(found["store"], 16))
                return op("RESET_BUTTON", self.statement_header(line, found) + store, b"")
            case ["rule", name, *_]:
                return op("RULE", pack("B", self.rules[name]), self.expression(line, "is"))
            case ["locked"]:
                return op("LOCKED")
            case ["modal"]:
                return op("MODAL_TAG")
        line.fail(f"'{' '.join(line.words)}' is not a statement")
