"""Fixtures of the viewer's browser tests: the built page served on loopback,
a real Chromium driven by Playwright, and fonts made for the tests.

The page is taken from SHX_WEB_DIST (default: web/dist of this tree), the
browser from SHX_CHROMIUM or the first chromium on PATH, the native tool (for
comparisons) from SHX_TOOL (default: build/bin/shx of this tree).
"""
import os
import shutil
import socket
import subprocess
import sys
import time
from pathlib import Path

import pytest
from playwright.sync_api import sync_playwright

import fixtures

ROOT = Path(__file__).resolve().parents[2]


def tool_path():
    tool = Path(os.environ.get("SHX_TOOL", ROOT / "build" / "bin" / "shx"))
    if not os.access(tool, os.X_OK):
        pytest.fail(f"the native tool {tool} is not built (set SHX_TOOL)")
    return tool


@pytest.fixture(scope="session")
def fixture_fonts(tmp_path_factory):
    """The fixture fonts, compiled from their sources: {name: path}."""
    return fixtures.compile_all(tool_path(), tmp_path_factory.mktemp("fonts"))


def _dist():
    dist = Path(os.environ.get("SHX_WEB_DIST", ROOT / "web" / "dist"))
    if not (dist / "index.html").is_file():
        pytest.fail(f"no built page in {dist}: run web/build.sh first")
    return dist


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@pytest.fixture(scope="session")
def site():
    """The base URL of the page, served from the built folder on loopback the
    way the README says to serve it: python3 -m http.server."""
    port = _free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "-d", str(_dist()),
                               str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                if time.monotonic() > deadline or server.poll() is not None:
                    pytest.fail("the page's static server did not start")
                time.sleep(0.05)
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait(timeout=10)


def _chromium():
    path = os.environ.get("SHX_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        pytest.fail("no Chromium found: install Debian's chromium or set SHX_CHROMIUM")
    return path


@pytest.fixture(scope="session")
def browser():
    args = ["--disable-background-networking", "--disable-dev-shm-usage"]
    # The sandbox cannot start as root; users run the browser with it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")
    with sync_playwright() as p:
        b = p.chromium.launch(executable_path=_chromium(), headless=True, args=args)
        yield b
        b.close()


class Viewer:
    """The page in a fresh tab, with every console error and page error kept."""

    def __init__(self, page):
        self.page = page
        self.errors = []
        page.on("console", lambda m: self.errors.append(m.text) if m.type == "error" else None)
        page.on("pageerror", lambda e: self.errors.append(str(e)))

    def open(self, url):
        self.page.goto(url)
        self.page.wait_for_selector("body[data-ready]", timeout=30000)
        assert self.page.get_attribute("body", "data-ready") == "true", self.message()
        return self

    def message(self):
        box = self.page.locator("#message")
        return "" if box.is_hidden() else box.inner_text()

    def drawn(self):
        return int(self.page.get_attribute("body", "data-drawn") or 0)

    def charted(self):
        return int(self.page.get_attribute("body", "data-charted") or 0)

    def svg(self):
        """The drawn text as the page offers it for download."""
        return self.page.evaluate("window.shxViewer.state.svg")

    def set_text(self, text):
        before = self.drawn()
        self.page.fill("#text", text)
        self.page.wait_for_function(f"Number(document.body.dataset.drawn) > {before}")

    def show_glyph(self, code):
        """Clicks a chart cell and waits until its glyph is shown."""
        self.page.evaluate("delete document.body.dataset.glyphShown")
        self.page.click(f'#chart .cell[data-code="{code}"]')
        self.page.wait_for_function(f"document.body.dataset.glyphShown === '{code}'")

    def open_font(self, path, big=False):
        """Opens a font through the file input, as a user picks one."""
        before = (self.charted(), self.page.locator("#message").inner_text())
        self.page.set_input_files("#big-file" if big else "#normal-file", str(path))
        self.page.wait_for_function(
            "([c, m]) => Number(document.body.dataset.charted) > c || "
            "(!document.getElementById('message').hidden && document.getElementById('message').innerText !== m)",
            arg=list(before))


@pytest.fixture
def viewer(browser, site):
    context = browser.new_context(viewport={"width": 1200, "height": 1000}, accept_downloads=True)
    # A step that waits longer than this has failed: fail it quickly.
    context.set_default_timeout(10000)
    page = context.new_page()
    v = Viewer(page).open(site)
    yield v
    context.close()
