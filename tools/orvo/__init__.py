"""The build-time programs of Orvo Setup. Run one as `python3 -m orvo.NAME` with tools/ on the module path."""
