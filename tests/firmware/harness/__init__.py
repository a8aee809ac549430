"""Drives the reference board from Python: see Board."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))

from firmware.disk import FatDisk
from firmware.nvram import GLOBAL_VARIABLE
from firmware.state import BUILD, ROOT

from .board import Board, BoardFailure
from .screen import Screen
from .setup import Setup

__all__ = ["BUILD", "GLOBAL_VARIABLE", "ROOT", "Board", "BoardFailure", "FatDisk", "Screen", "Setup"]
