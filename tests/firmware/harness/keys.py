"""Key names and characters as QEMU key codes, for the US layout."""

ALIASES = {
    "enter": "ret",
    "escape": "esc",
    "del": "delete",
    "space": "spc",
    "pageup": "pgup",
    "pagedown": "pgdn",
}

PUNCTUATION = {
    "grave_accent": "`~",
    "minus": "-_",
    "equal": "=+",
    "bracket_left": "[{",
    "bracket_right": "]}",
    "backslash": "\\|",
    "semicolon": ";:",
    "apostrophe": "'\"",
    "comma": ",<",
    "dot": ".>",
    "slash": "/?",
}

CHARACTERS = {" ": ["spc"], "\n": ["ret"], "\t": ["tab"]}
for code, (plain, shifted) in [
    *PUNCTUATION.items(),
    *((digit, digit + sign) for digit, sign in zip("1234567890", "!@#$%^&*()")),
    *((letter, letter + letter.upper()) for letter in "abcdefghijklmnopqrstuvwxyz"),
]:
    CHARACTERS[plain] = [code]
    CHARACTERS[shifted] = ["shift", code]


def key_events(key):
    """The QMP events of one stroke of a key: a character, a name ("f10", "enter") or a chord ("ctrl+f2")."""
    codes = CHARACTERS.get(key) or [ALIASES.get(name, name) for name in key.lower().split("+")]
    strokes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
    return [{"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}} for code, down in strokes]


# Keys that the emulated keyboard queues as two scan codes (an 0xE0 prefix and the code).
EXTENDED = {"up", "down", "left", "right", "home", "end", "pgup", "pgdn", "insert", "delete", "kp_enter", "kp_divide"}
KEYBOARD_QUEUE = 16  # Scan codes; more at once are lost below the firmware.


def queued_codes(key):
    """How many places a stroke of the key takes in the emulated keyboard's queue: its presses and releases."""
    codes = CHARACTERS.get(key) or [ALIASES.get(name, name) for name in key.lower().split("+")]
    return 2 * sum(2 if code in EXTENDED else 1 for code in codes)
