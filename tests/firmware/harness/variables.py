"""The board's non-volatile variables, read from and seeded into its flash file."""

from firmware import nvram


class Variables:
    def __init__(self, state, is_powered):
        self._state = state
        self._is_powered = is_powered

    def all(self):
        """{(name, vendor GUID): Variable(data, attributes)}; the firmware's writes show at once."""
        return nvram.read_variables(self._state.read_nvram())

    def find(self, name, guid=None):
        """The Variable or None. The vendor GUID is needed only where two variables share a name."""
        found = [v for key, v in self.all().items() if key[0] == name and (guid is None or key[1] == guid.upper())]
        assert len(found) < 2, f"several variables are called {name}"
        return found[0] if found else None

    def read(self, name, guid=None):
        variable = self.find(name, guid)
        return variable and variable.data

    def write(self, name, guid, data, attributes=nvram.NON_VOLATILE_RUNTIME):
        self._store({**self.all(), (name, guid.upper()): nvram.Variable(bytes(data), attributes)})

    def patch(self, name, offset, data, guid=None):
        """Changes some bytes of a variable that exists."""
        old = self.find(name, guid)
        new = old._replace(data=old.data[:offset] + bytes(data) + old.data[offset + len(data) :])
        self._store({key: new if key[0] == name and value == old else value for key, value in self.all().items()})

    def delete(self, name, guid):
        self._store({key: value for key, value in self.all().items() if key != (name, guid.upper())})

    def _store(self, variables):
        assert not self._is_powered(), "variables can be seeded only while the board is off"
        self._state.write_nvram(nvram.write_variables(self._state.read_nvram(), variables))
