"""The tests run against the installed package, never the source tree."""
from __future__ import annotations

from pathlib import Path

import pytest

import shx

_SOURCE_PACKAGE = Path(__file__).resolve().parents[1] / "shx"

if Path(shx.__file__).resolve().parent == _SOURCE_PACKAGE:
    raise pytest.UsageError(
        "shx was imported from the source tree; install it (pip install .) "
        "and run pytest from outside the repository")


@pytest.fixture
def linea() -> "shx.Font":
    return shx.Font("linea")
