"""Drives the graphical setup by keys: `setup = Setup.enter(board)`, then `setup.tab("Boot").row(0).press("enter")`."""

import hashlib

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PASSWORDS_GUID = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
PASSWORD_SALT = b"TOLVA-K110M-B setup password"
START_IN_EASY_MODE = 446
TABS = ["Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"]
EXIT_ACTIONS = ["save and reset", "save and exit", "discard and exit", "discard and reset", "save", "discard", "defaults"]

PROMPT_BLUE = 0x000098

# The middles of the front page's tiles, in their first order.
ENTER_TILE = (120, 355)
LEAVE_TILE = (315, 355)


def stored_settings(board):
    return board.variables.read("Setup", SETUP_GUID)


def encoded(password):
    """PBKDF2 with HMAC-SHA-256 (RFC 8018) over the upper-cased UTF-16 text, worked out without the driver."""
    return hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-16-le"), PASSWORD_SALT, 1000, 40)


def set_administrator_password(board, password):
    """As setup stores it, with no user password and the logo at POST."""
    board.variables.write("OXRVKSSetup", PASSWORDS_GUID, bytes(40) + encoded(password) + bytes(1), attributes=3)


def wait_for_prompt(board):
    """At POST only a prompt's box is drawn in this blue."""
    board.wait_for_screen(lambda screen: screen.count(PROMPT_BLUE) > 1000, "a password prompt")


def answer_prompt(board, password):
    board.type(password)
    board.press("enter")


class Setup:
    """The advanced mode, just entered and on its Main tab. Every action returns the object, so that they chain."""

    def __init__(self, board):
        self.board = board
        self._tab = TABS.index("Main")
        board.wait_for_setup()
        board.settle()
        if stored_settings(board)[START_IN_EASY_MODE]:
            self.press("f7")

    @classmethod
    def enter(cls, board, **options):
        board.enter_setup(**options)
        return cls(board)

    def press(self, *keys):
        self.board.press(*keys)
        return self

    def tab(self, name):
        wanted = TABS.index(name)
        steps, self._tab = wanted - self._tab, wanted
        return self.press(*["right" if steps > 0 else "left"] * abs(steps))

    def row(self, number):
        """Counts the rows that take the focus, from 0, or from -1 at the end. A sub-form's row 0 leads back."""
        return self.press("home", *["down"] * number) if number >= 0 else self.press("end", *["up"] * (-1 - number))

    def open(self, *rows):
        """Follows the link in each of these rows."""
        for number in rows:
            self.row(number).press("enter")
        return self

    def choose(self, row, option):
        return self.open(row).press("home", *["down"] * option, "enter")

    def fill(self, row, text):
        """Types a number over the old one, or a text after the old one."""
        self.row(row).board.type(text)
        return self.press("enter")

    def confirm(self):
        """Ok, in a box that opens with the focus on Cancel."""
        return self.press("left", "enter")

    def set_password(self, row, *texts):
        """Fills all the dialog's fields from the top. Enter leads from each to the next, and then to Ok."""
        self.open(row)
        for text in texts:
            self.board.type(text)
            self.press("enter")
        return self.press("enter")

    def exit_with(self, action):
        return self.tab("Exit").open(EXIT_ACTIONS.index(action)).confirm()

    def save_and_reset(self):
        self.press("f10", "enter").board.wait_for_reset()
