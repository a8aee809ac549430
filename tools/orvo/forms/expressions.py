"""Compiles an infix expression, which has Python's syntax, into postfix IFR."""

import ast

from . import ifr
from .ifr import op, pack

OPERATORS = {
    ast.And: "AND", ast.Or: "OR", ast.Not: "NOT", ast.Invert: "BITWISE_NOT",
    ast.BitAnd: "BITWISE_AND", ast.BitOr: "BITWISE_OR", ast.LShift: "SHIFT_LEFT", ast.RShift: "SHIFT_RIGHT",
    ast.Add: "ADD", ast.Sub: "SUBTRACT", ast.Mult: "MULTIPLY", ast.Div: "DIVIDE", ast.Mod: "MODULO",
    ast.Eq: "EQUAL", ast.NotEq: "NOT_EQUAL", ast.Gt: "GREATER_THAN", ast.GtE: "GREATER_EQUAL",
    ast.Lt: "LESS_THAN", ast.LtE: "LESS_EQUAL",
}  # fmt: skip

CONSTANTS = ("true", "false", "zero", "one", "ones", "undefined", "version", "this", "dup")

# name: (opcode, operands on the stack, whether a last argument is the opcode's format byte)
FUNCTIONS = {
    "lower": ("TO_LOWER", 1, False),
    "upper": ("TO_UPPER", 1, False),
    "length": ("LENGTH", 1, False),
    "uint": ("TO_UINT", 1, False),
    "boolean": ("TO_BOOLEAN", 1, False),
    "string": ("TO_STRING", 1, True),
    "text": ("STRING_REF2", 1, False),
    "value": ("QUESTION_REF2", 1, False),
    "match": ("MATCH", 2, False),
    "join": ("CATENATE", 2, False),
    "mid": ("MID", 3, False),
    "token": ("TOKEN", 3, False),
    "find": ("FIND", 3, True),
    "span": ("SPAN", 3, True),
}


def compile_expression(source, line, formset):
    try:
        tree = ast.parse(source, mode="eval").body
    except SyntaxError as error:
        line.fail(f"{error.msg} in '{source}'")
    opcodes = _Expression(line, formset).emit(tree)
    if len(opcodes) == 1:
        return opcodes[0]
    # The first opcode of a longer expression opens a scope around the rest, as the common form compilers have it.
    first = bytearray(opcodes[0])
    first[1] |= ifr.SCOPE
    return bytes(first) + b"".join(opcodes[1:]) + op("END")


class _Expression:
    def __init__(self, line, formset):
        self.line = line
        self.formset = formset

    def emit(self, node):
        match node:
            case ast.Constant(value=str(text)):
                return [op("STRING_REF1", pack("H", self.formset.literal(text)))]
            case ast.Constant(value=int(value)) if value < 1 << 64:
                width = next(width for width in ifr.SIZE_CODES if value < 1 << 8 * width)
                return [op(f"UINT{8 * width}", ifr.number(value, width))]
            case ast.Name(id=name) if name in CONSTANTS:
                return [op(name.upper())]
            case ast.Name() | ast.Attribute():
                return [op("QUESTION_REF1", pack("H", self.question(node)))]
            case ast.UnaryOp():
                return self.postfix(node.op, node.operand)
            case ast.BinOp():
                return self.postfix(node.op, node.left, node.right)
            case ast.BoolOp(values=[*others, last]):
                return self.postfix(node.op, ast.BoolOp(node.op, others) if others[1:] else others[0], last)
            case ast.Compare(ops=[operator], comparators=[right]):
                return self.comparison(node.left, operator, right)
            case ast.IfExp():
                return self.operands([node.test, node.body, node.orelse]) + [op("CONDITIONAL")]
            case ast.Call(func=ast.Name(id=name), keywords=[]):
                return self.call(name, node.args)
        self.unsupported(node)

    def unsupported(self, node):
        self.line.fail(f"cannot express '{ast.unparse(node)}' in IFR")

    def operands(self, nodes):
        return [opcode for node in nodes for opcode in self.emit(node)]

    def postfix(self, operator, *nodes):
        if type(operator) not in OPERATORS:
            self.line.fail(f"IFR has no operator {type(operator).__name__}")
        return self.operands(nodes) + [op(OPERATORS[type(operator)])]

    def question(self, node):
        return self.formset.question_id(ast.unparse(node), self.line)

    def constant(self, node, bits):
        return self.line.integer(ast.unparse(node), bits)

    @staticmethod
    def is_question(node):
        return isinstance(node, ast.Attribute) or isinstance(node, ast.Name) and node.id not in CONSTANTS

    def comparison(self, left, operator, right):
        if self.is_question(left):
            match operator, right:
                case ast.Eq(), ast.Constant(value=int(value)) if value <= 0xFFFF:
                    return [op("EQ_ID_VAL", pack("HH", self.question(left), value))]
                case ast.Eq(), _ if self.is_question(right):
                    return [op("EQ_ID_ID", pack("HH", self.question(left), self.question(right)))]
                case ast.In(), ast.Tuple(elts=values):
                    listed = b"".join(pack("H", self.constant(value, 16)) for value in values)
                    return [op("EQ_ID_VAL_LIST", pack("HH", self.question(left), len(values)) + listed)]
        return self.postfix(operator, left, right)

    def varstore_access(self, name, node):
        field = self.formset.field(ast.unparse(node), self.line)
        return op(name, pack("HHB", field.varstore.id, field.info, ifr.SIZE_CODES[field.width]))

    def call(self, name, arguments):
        match name, arguments:
            case "id", [question]:
                return [op("UINT16", pack("H", self.question(question)))]
            case "rule", [ast.Name(id=rule)]:
                return [op("RULE_REF", pack("B", self.line.choice(rule, self.formset.rules)))]
            case "get", [field]:
                return [self.varstore_access("GET", field)]
            case "set", [field, value]:
                return self.emit(value) + [self.varstore_access("SET", field)]
            case "map", [value, *pairs] if len(pairs) % 2 == 0:
                return self.emit(value) + [op("MAP", scope=b"".join(self.operands(pairs)))]
            case "in_formset", [ast.Constant(value=str(guid)), question]:
                return self.emit(question) + [op("QUESTION_REF3", pack("H", 0) + self.line.guid(guid).bytes_le)]
            case "on_device", [ast.Constant(value=str(path)), question]:
                return self.emit(question) + [op("QUESTION_REF3", pack("H", self.formset.literal(path)))]
        opcode, count, has_format = self.line.choice(name, FUNCTIONS)
        if len(arguments) != count + has_format:
            self.line.fail(f"{name}() takes {count + has_format} arguments")
        body = pack("B", self.constant(arguments[-1], 8)) if has_format else b""
        return self.operands(arguments[:count]) + [op(opcode, body)]
