"""The form compiler's encoding and its error messages. The engine's tests cover the meaning of what it compiles."""

import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from orvo.forms.__main__ import compile_forms
from orvo.source import SourceError

START = """formset 3F6A1C52-9B07-4E8D-A431-7C25D0E8B9F6 "T"
varstore V 3F6A1C52-9B07-4E8D-A431-7C25D0E8B9F6 size=4
  a u8
  b u16 at=2
form F 1 "T"
"""


def compile_source(folder, text):
    (folder / "x.forms").write_text(text)
    return compile_forms(folder / "x.forms")[0]


def test_a_question_under_a_condition_is_encoded_as_uefi_says(tmp_path):
    formset = compile_source(tmp_path, START + '  grayout if V.b == 7\n    numeric V.b "T" id=9 max=500 hex reset\n')
    assert formset.code.hex(" ").endswith(
        "19 82 12 06 09 00 07 00 07 94 03 00 02 00 09 00 01 00 02 00 10 21 00 00 f4 01 01 00 29 02 29 02 29 02 29 02"
    )


def test_a_longer_expression_is_laid_out_as_the_common_compilers_do(tmp_path):
    text = '  numeric V.b "T" id=9\n  grayout if (V.b + 1 if true else 2) == 7\n    text "T"\n'
    code = compile_source(tmp_path, START + text).code.hex(" ")
    # TRUE (opening a scope around the rest), V.b, 1, ADD, 2, CONDITIONAL, 7, EQUAL, END: the value when the condition
    # holds comes before the other, as UEFI 2.10 orders CONDITIONAL's operands. Then the TEXT.
    assert "19 82 46 82 40 04 09 00 42 03 01 3a 02 42 03 02 50 02 42 03 07 2f 02 29 02 03 08" in code


@pytest.mark.parametrize(
    "line, message",
    [
        ('checkbox V.c "T"', "there is no field 'V.c'"),
        ("checkbox V.a Unknown", "there is no string 'Unknown'"),
        ('numeric V.a "T" max=256', "256 does not fit into 8 bits"),
        ('numeric V.a "T" maximum=1', "'numeric' has no setting 'maximum'"),
        ('oneof V.a "T" default=1', "the default is not one of the options"),
        ('goto G "T"', "there is no form 'G'"),
        ("suppress if V.a == 1", "no question is named 'V.a'"),
        ("suppress if 1 +", "invalid syntax"),
        ("frobnicate", "is not a statement"),
    ],
)
def test_an_error_names_its_file_and_line(tmp_path, line, message):
    with pytest.raises(SourceError, match=f"x.forms:6: error: .*{message}"):
        compile_source(tmp_path, f"{START}  {line}\n")


def test_fields_may_not_overlap(tmp_path):
    with pytest.raises(SourceError, match="x.forms:4: error: 'b' overlaps"):
        compile_source(tmp_path, START.replace("at=2", "at=0"))
