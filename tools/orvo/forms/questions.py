"""Compiles one question with everything in its scope."""

import re

from . import ifr
from .ifr import op, pack
from .varstores import Field

FLAGS = {"readonly": 0x01, "interactive": 0x04, "reset": 0x10}
SETTINGS = ["name", "id", "help", "default", "mfg"]
DISPLAYS = {"signed": 0x00, "hex": 0x20}
DISPLAY_UNSIGNED = 0x10
CLOCKS = {"clock": 0x10, "wakeup": 0x20}
OPTION_DEFAULTS = {ifr.STANDARD_DEFAULTS: 0x10, ifr.MANUFACTURING_DEFAULTS: 0x20}
CHECKBOX_DEFAULTS = {ifr.STANDARD_DEFAULTS: 0x01, ifr.MANUFACTURING_DEFAULTS: 0x02}
CHECKS = {"inconsistent": "INCONSISTENT_IF", "nosubmit": "NO_SUBMIT_IF"}
VALUE_TYPES = {"checkbox": ifr.TYPE_BOOLEAN, "date": ifr.TYPE_DATE, "time": ifr.TYPE_TIME, "list": ifr.TYPE_BUFFER}
NO_STORAGE = "-"

# keyword: (positional arguments, further settings, further flags)
SYNTAX = {
    "oneof": (["field", "prompt"], ["options"], []),
    "checkbox": (["field", "prompt"], [], []),
    "numeric": (["field", "prompt"], ["min", "max", "step"], list(DISPLAYS)),
    "string": (["field", "prompt"], ["min", "max"], []),
    "password": (["field", "prompt"], ["min", "max"], []),
    "date": (["field", "prompt"], [], list(CLOCKS)),
    "time": (["field", "prompt"], [], list(CLOCKS)),
    "list": (["field", "prompt"], ["options"], []),
    "action": (["prompt"], ["config"], []),
    "goto": (["form", "prompt"], ["question", "formset", "device"], ["by-value"]),
}


class Question:
    def __init__(self, line, formset):
        positional, settings, flags = SYNTAX[line.keyword]
        self.line = line
        self.formset = formset
        self.found = line.arguments(positional, SETTINGS + settings, list(FLAGS) + flags)
        storage = self.found.get("field", NO_STORAGE)
        self.field = Field(None, ifr.NO_OFFSET, 1, 1) if storage == NO_STORAGE else formset.field(storage, line)
        self.name = self.found.get("name", None if storage == NO_STORAGE else storage)
        self.id = None  # Given by the formset.

    def number(self, setting, fallback, bits):
        return self.line.integer(self.found.get(setting, str(fallback)), bits)

    def emit(self):
        # By default store: the source of each default that no opcode carries yet.
        self.defaults = {}
        if "default" in self.found:
            self.defaults[ifr.STANDARD_DEFAULTS] = self.found["default"]
            self.defaults[ifr.MANUFACTURING_DEFAULTS] = self.found.get("mfg", self.found["default"])
        for store, word in self.defaults.items():
            if self.field.varstore:
                self.field.varstore.set_default(store, self.field, self.stored_value(word))

        opcode, body = getattr(self, "_" + self.line.keyword)()
        shared = self.line.choice(self.found["options"], self.formset.option_lists) if "options" in self.found else []
        scope = self.scope(shared + self.line.children)
        if self.line.keyword == "oneof" and self.defaults:
            self.line.fail("the default is not one of the options")
        scope += b"".join(self.default(store, word) for store, word in self.defaults.items())
        return op(opcode, self.header() + body, scope if scope or self.line.keyword != "goto" else None)

    def header(self):
        flags = sum(bit for flag, bit in FLAGS.items() if flag in self.found)
        varstore = self.field.varstore.id if self.field.varstore else 0
        statement = self.formset.statement_header(self.line, self.found)
        return statement + pack("HHHB", self.id, varstore, self.field.info, flags)

    def size_code(self):
        if self.field.width not in ifr.SIZE_CODES:
            self.line.fail("the field is not a number")
        return ifr.SIZE_CODES[self.field.width]

    def limits(self, step):
        width = self.field.width
        values = (("min", 0), ("max", (1 << 8 * width) - 1), ("step", step))
        return b"".join(ifr.number(self.number(name, fallback, 8 * width), width) for name, fallback in values)

    def _oneof(self):
        return "ONE_OF", pack("B", self.size_code() | DISPLAY_UNSIGNED) + self.limits(0)

    def _numeric(self):
        display = next((code for flag, code in DISPLAYS.items() if flag in self.found), DISPLAY_UNSIGNED)
        return "NUMERIC", pack("B", self.size_code() | display) + self.limits(1)

    def _checkbox(self):
        checked = [store for store, word in self.defaults.items() if self.line.integer(word, 8)]
        for store in checked:
            del self.defaults[store]
        return "CHECKBOX", pack("B", sum(CHECKBOX_DEFAULTS[store] for store in checked))

    def _string(self):
        return "STRING", pack("BBB", self.number("min", 0, 8), self.number("max", self.field.count, 8), 0)

    def _password(self):
        return "PASSWORD", pack("HH", self.number("min", 0, 16), self.number("max", self.field.count, 16))

    def _date(self):
        return self.line.keyword.upper(), pack("B", sum(code for flag, code in CLOCKS.items() if flag in self.found))

    _time = _date

    def _list(self):
        return "ORDERED_LIST", pack("BB", self.field.count, 0)

    def _action(self):
        return "ACTION", pack("H", self.formset.token(self.found.get("config", '""'), self.line))

    def _goto(self):
        formset, line, found = self.formset, self.line, self.found
        form = formset.form_id(found["form"], line)
        question = formset.question_id(found["question"], line) if "question" in found else 0
        guid = line.guid(found["formset"]).bytes_le if "formset" in found else bytes(16)
        device = pack("H", formset.token(found.get("device", '""'), line))
        if "by-value" in found:
            self.target = pack("HH", question, form) + guid + device
            self.defaults[ifr.STANDARD_DEFAULTS] = found["form"]
            return "REF", b""
        fields = [pack("H", form), pack("H", question), guid, device]
        last = max(index for index, name in enumerate(("form", "question", "formset", "device")) if name in found)
        return "REF", b"".join(fields[: last + 1])

    def stored_value(self, word):
        """The bytes that a value written in the source has in the varstore."""
        line, width = self.line, self.field.width
        if line.keyword == "string":
            return word.strip('"').encode("utf-16-le")[: 2 * self.field.count]
        if line.keyword in ("date", "time"):
            parts = re.fullmatch(r"(\d+)[-:](\d+)[-:](\d+)", word) or line.fail(f"'{word}' is not a {line.keyword}")
            return pack("HBB" if line.keyword == "date" else "BBB", *map(int, parts.groups()))
        return b"".join(ifr.number(line.integer(part, 8 * width), width) for part in word.split(","))

    def default(self, store, word):
        if self.line.keyword == "goto":
            kind, value = ifr.TYPE_REF, self.target
        elif self.line.keyword == "string":
            kind, value = ifr.TYPE_STRING, pack("H", self.formset.token(word, self.line))
        else:
            kind, value = VALUE_TYPES.get(self.line.keyword) or self.size_code(), self.stored_value(word)
        return op("DEFAULT", pack("HB", store, kind) + value)

    def options(self, line):
        """One option, or one for each value of a range, whose text is then a format for the (scaled) value."""
        found = line.arguments(["text", "value"], ["step", "scale"])
        first, _, last = found["value"].partition("..")
        bits = 8 * self.field.width
        step = line.integer(found.get("step", "1"))
        for value in range(line.integer(first, bits), line.integer(last or first, bits) + 1, step):
            text = found["text"]
            if last:
                text = text.format(value * float(found["scale"]) if "scale" in found else value)
            encoded = ifr.number(value, self.field.width)
            stores = [store for store, word in self.defaults.items() if self.stored_value(word) == encoded]
            for store in stores:
                del self.defaults[store]
            flags = sum(OPTION_DEFAULTS[store] for store in stores)
            yield op("ONE_OF_OPTION", pack("HBB", self.formset.token(text, line), flags, self.size_code()) + encoded)

    def scope(self, lines):
        return b"".join(self.scope_line(line) for line in lines)

    def scope_line(self, line):
        formset = self.formset
        match line.words:
            case ["option", *_]:
                return b"".join(self.options(line))
            case ["suppress", *_]:
                return op("SUPPRESS_IF", scope=formset.expression(line, "if") + self.scope(line.children))
            case [("inconsistent" | "nosubmit") as check, message, *_]:
                return op(CHECKS[check], pack("H", formset.token(message, line)), formset.expression(line, "if"))
            case ["default", "is", *_]:
                value = op("VALUE", scope=formset.expression(line, "is"))
                return op("DEFAULT", pack("HB", ifr.STANDARD_DEFAULTS, ifr.TYPE_OTHER), value)
            case ["default", value, "in", "store", store]:
                return self.default(line.integer(store, 16), value)
            case [("read" | "write") as access, *_]:
                return op(access.upper()) + formset.expression(line, access)
            case ["refresh", "every", seconds]:
                return op("REFRESH", pack("B", line.integer(seconds, 8)))
            case ["refresh", "on", guid]:
                return op("REFRESH_ID", line.guid(guid).bytes_le)
            case ["device", path]:
                return op("VARSTORE_DEVICE", pack("H", formset.token(path, line)))
            case ["mark", guid]:
                return op("GUID", line.guid(guid).bytes_le)
            case ["locked"]:
                return op("LOCKED")
        line.fail(f"'{' '.join(line.words)}' cannot stand in a question")
