"""A screen dump, and the questions that tests ask of one. A box is (left, top, width, height)."""

from PIL import ImageChops


def as_rgb(colour):
    return (colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF) if isinstance(colour, int) else colour


class Screen:
    def __init__(self, image):
        self.image = image
        self.size = image.size

    def __eq__(self, other):
        return self.size == other.size and self.changed_box(other) is None

    def crop(self, box):
        left, top, width, height = box
        return Screen(self.image.crop((left, top, left + width, top + height)))

    def pixel(self, x, y):
        red, green, blue = self.image.getpixel((x, y))
        return red << 16 | green << 8 | blue

    def colours(self):
        """{(red, green, blue): number of pixels}"""
        return {colour: count for count, colour in self.image.getcolors(self.size[0] * self.size[1])}

    def count(self, colour):
        """The number of pixels of a colour, given as 0xRRGGBB or as a tuple."""
        return self.colours().get(as_rgb(colour), 0)

    def is_blank(self):
        return len(self.colours()) == 1

    def changed_box(self, other):
        """The smallest box around all pixels that differ, or None."""
        corners = ImageChops.difference(self.image, other.image).getbbox()
        return corners and (corners[0], corners[1], corners[2] - corners[0], corners[3] - corners[1])

    def save(self, path):
        self.image.save(path)
