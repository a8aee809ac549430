"""The setup-data compiler's complaints. What it writes is read back by the engine's host tests."""

import pytest
from orvo.setup_data import compile_source
from orvo.source import SourceError

PRELUDE = "guid G 8BE4DF61-93CA-11D2-AA0D-00E098032B8C\nvariable 0 First G\n"


@pytest.mark.parametrize(
    "line, message",
    [
        ("varable 1 A G", "unknown statement"),
        ("variable 0 A G", "defined twice"),
        ("variable 2 A G", "variable 1 is not defined"),
        ("variable 1 A H", "not a GUID"),
        ("variable 1 A G size=65536", "bad number"),
        ("variable 1 A G attributes=nv,xx", "unknown attribute"),
        (f"variable 1 {'A' * 40} G", "longer than 39"),
        ("special G kind=nothing", "unknown kind"),
        ("page 1", "needs a formset"),
        ("root", "wrong number of arguments"),
    ],
)
def test_a_bad_line_is_named(tmp_path, line, message):
    source = tmp_path / "setup_data.txt"
    source.write_text(PRELUDE + line)
    with pytest.raises(SourceError, match=f"setup_data.txt:3: error: .*{message}"):
        compile_source(source)
