"""How the time to parse forms and evaluate their conditions grows from 200 to 2,000 questions, on the board."""

from harness import Board


def measure():
    with Board() as board:
        board.add_image("ParseBench")
        board.power_on()
        small, large = board.wait_for_log(r"parse ticks: (\d+) and (\d+)\n").groups()
    return {"parse_growth": int(large) / int(small)}
