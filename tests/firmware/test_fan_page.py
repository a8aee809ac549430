"""The fan tuning page, from the pointer to the fan controller and to NVRAM."""

import re

STANDARD, FULL_SPEED, MANUAL = (329, 583), (582, 583), (667, 583)
UNDO, APPLY = (368, 676), (692, 676)
CHASSIS_FAN, DC, FAN_OFF = (190, 327), (775, 217), (774, 604)


def point(temperature, duty):
    return 335 + round(4.95 * temperature), 254 + round(2.46 * (100 - duty))


def programmed_by(board, action):
    start = len(board.log)
    action()
    board.settle()
    return re.findall(r"fan controller: \((\d,\w\w,\w\w)\)", board.log[start:])


def test_profiles_and_a_dragged_curve_reach_the_fan_and_are_saved(board):
    board.enter_setup()
    board.press("f6")
    assert programmed_by(board, lambda: board.click(*STANDARD))[:12] == [
        *("2,11,00", "0,60,80", "0,61,14", "0,62,46", "0,63,33", "0,64,14"),
        *("0,65,00", "2,10,3C", "2,13,00", "2,11,BD", "2,15,00", "2,19,00"),
    ]
    assert "0,63,FF" in programmed_by(board, lambda: board.click(*FULL_SPEED))

    board.click(*MANUAL)
    before = board.shot().crop((325, 244, 515, 266))
    zfan = board.variables.read("ZFan")
    middle = point(zfan[7], zfan[9])
    assert programmed_by(board, lambda: (board.drag(middle, point(35, 90)), board.click(*UNDO))) == []
    assert board.shot().crop((325, 244, 515, 266)) == before
    board.drag(middle, point(50, 40))
    assert {"0,64,0D", "2,10,32", "2,11,B0"} <= set(programmed_by(board, lambda: board.click(*APPLY)))

    for place in (CHASSIS_FAN, DC, MANUAL, FAN_OFF, APPLY):
        board.click(*place)
    board.press("esc", "f10", "enter")
    board.wait_for_reset()
    zfan = board.variables.read("ZFan")
    assert (zfan[1], zfan[7], zfan[9]) == (3, 50, 40)
    assert (zfan[18], zfan[19], zfan[33]) == (2, 3, 1)
