"""The toolkit's core on the board: fonts, shapes, images, the pointer, and another driver's window."""

GROUND, ORANGE, PAPER, INK = 0x161718, 0xF08040, 0x204080, 0xFFFF00


def test_draws_and_follows_the_tablet(board):
    board.remove_file("OrvoSetup")
    board.add_image("WindowHost")
    board.add_image("ToolkitDemo")
    board.power_on()
    board.wait_for_log("toolkit demo: ready")
    board.move(900, 600)
    first = board.shot()
    for line in range(3):
        assert first.crop((40, 40 + 50 * line, 300, 36)).count(0xFFFFFF) > 100
    assert first.count(0xFF1010) > 50
    assert first.pixel(100, 270) == ORANGE
    assert not first.crop((900, 600, 32, 32)).is_blank()

    board.move(700, 600)
    moved = board.shot()
    assert moved.crop((700, 600, 32, 32)) == first.crop((900, 600, 32, 32))
    assert moved.crop((900, 600, 32, 32)).count(GROUND) == 32 * 32

    board.click(620, 220)
    board.drag((700, 190), (700, 390))
    window = board.shot()
    assert (window.pixel(625, 425), window.pixel(850, 500), window.pixel(850, 300)) == (INK, PAPER, GROUND)
