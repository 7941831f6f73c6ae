"""The font viewer in a real browser: it starts cleanly, draws what the native
tool draws, opens fonts from files, survives bad ones, and what it shows on
screen is where its geometry says."""
import io
import os
import subprocess
import xml.etree.ElementTree as ET
from pathlib import Path

import pytest
from PIL import Image

import fixtures
import svg_geometry
from conftest import ROOT, tool_path as _tool


def _set_placement(viewer, height=10, rotation=0, width=1, oblique=0, spacing=1.6, backward=False,
                   upside_down=False):
    page = viewer.page
    for sel, value in (("#height", height), ("#rotation", rotation), ("#width-factor", width),
                       ("#oblique", oblique), ("#line-spacing", spacing)):
        page.fill(sel, str(value))
    page.set_checked("#backward", backward)
    page.set_checked("#upside-down", upside_down)


def _choose_bundled(viewer, name):
    before = viewer.charted()
    viewer.page.select_option("#normal-select", name)
    viewer.page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")


def test_starts_without_console_errors_and_draws_the_default_text(viewer):
    assert viewer.errors == []
    assert viewer.message() == ""
    drawn = svg_geometry.lines(viewer.svg())
    text = viewer.page.input_value("#text").split("\n")
    assert len(drawn) == len(text)
    assert all(len(line) > 5 for line in drawn), "every line of the default text draws strokes"
    assert viewer.page.locator("#drawing svg path").count() > 10
    assert viewer.page.locator("#chart .cell").count() > 90
    info = viewer.page.inner_text("#font-info")
    assert "linea.shx" in info and "shapes font" in info and "21 / 7" in info


# Font, whether it is a Unicode font (drawn by its own engine, as the tool's
# --unifont does), text and placement.
TOOL_CASES = [
    ("linea.shx", False, "Hello, world", {}),
    ("serifa.shx", False, "Rotated 30°\nsecond line", dict(height=2.5, rotation=30, spacing=1.25)),
    ("scripta.shx", False, "Slanted & wide", dict(height=7, width=1.4, oblique=15)),
    # Slanted lines: the page lays the block out in one call, the tool each
    # line alone; both start the lines one under the other.
    ("scripta.shx", False, "Slanted lines\nstart one\nunder the other",
     dict(height=5, rotation=15, oblique=20, spacing=1.4)),
    ("fraktura.shx", False, "Mirrored", dict(height=5, backward=True, upside_down=True, rotation=-45)),
    ("polyglot.shx", True, "Ωμέγα Жж 90%%d", dict(height=4, rotation=10, width=0.8, oblique=-10)),
]


def _tool_svg(tmp_path, font_args, text, placement):
    """What the native tool draws for the text with these fonts and placement."""
    p = {"height": 10, "rotation": 0, "width": 1, "oblique": 0, "spacing": 1.6, **placement}
    out = tmp_path / "tool.svg"
    args = [str(_tool()), "render", *font_args,
            "-H", str(p["height"]), "-r", str(p["rotation"]), "-w", str(p["width"]),
            "--oblique", str(p["oblique"]), "--line-spacing", str(p["spacing"]), "-o", str(out)]
    if p.get("backward"):
        args.append("--backward")
    if p.get("upside_down"):
        args.append("--upside-down")
    args += ["--", *text.split("\n")]
    subprocess.run(args, check=True, capture_output=True)
    return out.read_text(encoding="utf-8")


def _assert_same_geometry(page_svg, tool_svg):
    """The same pieces of geometry per line, however each side chains them
    into paths. The tool prints a fixed number of decimals and the page more:
    each page number, rounded as the tool rounds, must be the tool's number."""
    page_lines = svg_geometry.lines(page_svg)
    tool_lines = svg_geometry.lines(tool_svg)
    digits = svg_geometry.decimals_of(tool_svg)
    assert len(page_lines) == len(tool_lines)
    for n, (mine, theirs) in enumerate(zip(page_lines, tool_lines)):
        a = svg_geometry.primitives(mine, digits)
        b = svg_geometry.primitives(theirs, digits)
        assert [p[0] for p in a] == [p[0] for p in b], f"line {n + 1}: the pieces differ"
        for pa, pb in zip(a, b):
            assert all(abs(x - y) <= 1e-9 for x, y in zip(pa[1:], pb[1:])), f"line {n + 1}: {pa} != {pb}"
    assert sum(len(line) for line in page_lines) > 0


@pytest.mark.parametrize("font,unicode,text,placement", TOOL_CASES)
def test_geometry_equals_the_native_tool(viewer, tmp_path, font, unicode, text, placement):
    if font != "linea.shx":
        _choose_bundled(viewer, font)
    _set_placement(viewer, **placement)
    viewer.set_text(text)
    tool = _tool_svg(tmp_path, ["-u" if unicode else "-f", str(ROOT / "fonts" / font)], text, placement)
    _assert_same_geometry(viewer.svg(), tool)


# Arcs of every kind, joined to strokes, under placements that turn circles
# into ellipses and mirror them.
ARC_PLACEMENTS = [
    dict(height=10),
    dict(height=8, rotation=20, width=1.5, oblique=12),
    dict(height=6, rotation=-70, width=0.6, backward=True),
    dict(height=12, oblique=-20, upside_down=True),
]


@pytest.mark.parametrize("placement", ARC_PLACEMENTS)
def test_arcs_equal_the_native_tool(viewer, tmp_path, fixture_fonts, placement):
    viewer.open_font(fixture_fonts["arcs"])
    assert viewer.message() == ""
    _set_placement(viewer, **placement)
    viewer.set_text("OCFB BFCO")
    tool = _tool_svg(tmp_path, ["-f", str(fixture_fonts["arcs"])], "OCFB BFCO", placement)
    _assert_same_geometry(viewer.svg(), tool)


def test_a_big_font_from_a_file_shows_its_chart_and_its_programs(viewer, fixture_fonts):
    viewer.open_font(fixture_fonts["nippa1"], big=True)
    assert viewer.message() == ""
    page = viewer.page
    page.select_option("#chart-source", "big")
    # A big font's chart has a page per lead byte; each of the three
    # characters sits on a page of its own.
    pages = page.locator("#chart-page option").evaluate_all("os => os.map(o => o.value)")
    assert pages == [str(code >> 8) for code in sorted(fixtures.SJIS.values())]
    codes = []
    for value in pages:
        before = viewer.charted()
        page.select_option("#chart-page", value)
        page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")
        codes += page.locator("#chart .cell").evaluate_all("cs => cs.map(c => Number(c.dataset.code))")
        assert page.locator("#chart .cell.failed").count() == 0
    assert codes == sorted(fixtures.SJIS.values())
    assert "967B 本" in page.inner_text("#chart")
    info = page.inner_text("#font-info")
    assert "big font" in info and "1 (Japanese)" in info

    before = viewer.charted()
    page.select_option("#chart-page", str(fixtures.SJIS["語"] >> 8))
    page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")
    viewer.show_glyph(fixtures.SJIS["語"])
    assert page.locator("#glyph-detail").is_visible()
    # The title says which character the big font's code stands for.
    assert page.inner_text("#glyph-title").startswith("0x8CEA 語 (U+8A9E) “word”")
    assert page.locator("#glyph-drawing svg path").count() >= 1
    rows = page.locator("#glyph-program tr").evaluate_all(
        "rs => rs.map(r => [...r.cells].map(c => c.textContent))")
    # Its program, disassembled: offsets, bytes, the font source's statement
    # (as the source in fonts/ has it) and the command in words.
    assert rows[0] == ["0", "02", "up", "pen up"]
    assert ["14", "0A 04 00", "arc 4 0 0 ccw", "arc of radius 4, from octant 0, full circle, counter-clockwise"] in rows
    assert rows[-1][2:] == ["end", "end"]
    assert page.inner_text("#glyph-stops") == ""



def test_text_in_a_big_font_equals_the_native_tool(viewer, tmp_path, fixture_fonts):
    big = fixture_fonts["nippa1"]
    viewer.open_font(big, big=True)
    placement = dict(height=6, rotation=15)
    _set_placement(viewer, **placement)
    viewer.set_text("日本語 ok")
    tool = _tool_svg(tmp_path, ["-f", str(ROOT / "fonts" / "linea.shx"), "-b", str(big)], "日本語 ok", placement)
    _assert_same_geometry(viewer.svg(), tool)
    # And the big font drew them, not the question mark: 語 holds a circle.
    kinds = [e[0] for e in svg_geometry.lines(viewer.svg())[0]]
    assert "circle" in kinds


def test_a_glyph_whose_program_stops_early_says_so(viewer, fixture_fonts):
    viewer.open_font(fixture_fonts["arcs"])
    page = viewer.page
    viewer.show_glyph(88)
    rows = page.locator("#glyph-program tr").evaluate_all(
        "rs => rs.map(r => [...r.cells].map(c => c.textContent))")
    assert ["5", "82", "vec 8 2", "vector of length 8 in direction 2"] in rows
    (raw,) = [r for r in rows if r[1] == "0F"]
    assert raw[2].startswith("raw 0x0F") and "15" in raw[3]
    assert "stops early" in page.inner_text("#glyph-stops") and "15" in page.inner_text("#glyph-stops")
    # What it drew before the bad byte is still shown, and the chart marks it.
    assert page.locator("#glyph-drawing svg path").count() == 1
    assert page.locator('#chart .cell.failed').evaluate_all("cs => cs.map(c => c.dataset.code)") == ["88"]
    assert viewer.errors == []


LINEA = ROOT / "fonts" / "linea.shx"


# The bundled big fonts, each with text of its code page.
BUNDLED_BIG_FONTS = [
    ("nippa1.shx", "日本語のテキスト、カタカナ"),
    ("hanzs1.shx", "简体中文的文字"),
    ("korea1.shx", "한국어 텍스트"),
]


@pytest.mark.parametrize("big,text", BUNDLED_BIG_FONTS)
def test_bundled_big_fonts_draw_as_the_native_tool_draws(viewer, tmp_path, big, text):
    _big_font_pair_equals_the_tool(viewer, tmp_path, "linea.shx", big, text)
    assert "no glyph" not in viewer.page.inner_text("#drawing-status")


def test_a_unicode_font_beside_a_big_font_draws_as_the_native_tool_draws(viewer, tmp_path):
    _choose_bundled(viewer, "polyglot.shx")
    _big_font_pair_equals_the_tool(viewer, tmp_path, "polyglot.shx", "nippa1.shx", "日本語 Latin")


def _big_font_pair_equals_the_tool(viewer, tmp_path, normal, big, text):
    page = viewer.page
    before = viewer.charted()
    page.select_option("#big-select", big)
    page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")
    assert viewer.message() == ""
    placement = dict(height=5, rotation=8)
    _set_placement(viewer, **placement)
    viewer.set_text(text + " ok")
    tool = _tool_svg(tmp_path, ["-f", str(ROOT / "fonts" / normal), "-b", str(ROOT / "fonts" / big)], text + " ok",
                     placement)
    _assert_same_geometry(viewer.svg(), tool)
    assert viewer.errors == []


# File name, its bytes from the fixture fonts, whether it is opened as the big
# font, and what the message must say.
@pytest.mark.parametrize("name,content,big,reasons", [
    ("notes.shx", lambda f: b"These are not the bytes of a font at all.\n" * 4, False, ["not an SHX font"]),
    ("linea-cut.shx", lambda f: LINEA.read_bytes()[:400], False, ["damaged", "at byte"]),
    ("nippa-cut.shx", lambda f: f["nippa1"].read_bytes()[:40], True, ["damaged", "at byte"]),
    ("nippa1.shx", lambda f: f["nippa1"].read_bytes(), False, ["is a big font"]),
    ("linea-as-big.shx", lambda f: LINEA.read_bytes(), True, ["not a big font"]),
], ids=["not-shx", "cut-shapes-font", "cut-big-font", "big-font-as-font", "shapes-font-as-big-font"])
def test_a_bad_font_shows_a_message_and_the_previous_font_stays(viewer, tmp_path, fixture_fonts, name, content,
                                                                big, reasons):
    before = viewer.svg()
    bad = tmp_path / name
    bad.write_bytes(content(fixture_fonts))
    viewer.open_font(bad, big=big)
    message = viewer.message()
    assert name in message and "previous font" in message and "/fonts/" not in message, message
    for reason in reasons:
        assert reason in message, message
    assert viewer.errors == []
    # Still drawing with linea: the same text gives the same drawing, new text draws.
    viewer.set_text(viewer.page.input_value("#text") + " ")
    assert svg_geometry.lines(viewer.svg())[0] == svg_geometry.lines(before)[0]
    viewer.set_text("Still here")
    assert len(svg_geometry.lines(viewer.svg())[0]) > 5
    assert "linea.shx" in viewer.page.inner_text("#font-info")


def _drop_files(viewer, files):
    """Drops files on the page as a user drags them from the desktop."""
    before = viewer.charted()
    viewer.page.evaluate("""(files) => {
        const dt = new DataTransfer();
        for (const [name, bytes] of files) dt.items.add(new File([new Uint8Array(bytes)], name));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true}));
    }""", [[path.name, list(path.read_bytes())] for path in files])
    viewer.page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")


def test_fonts_dropped_on_the_page_are_opened(viewer, fixture_fonts):
    # A big font alone joins the font in use as its big font.
    _drop_files(viewer, [fixture_fonts["nippa1"]])
    info = viewer.page.inner_text("#font-info")
    assert "linea.shx" in info and "nippa1.shx" in info
    assert viewer.page.locator("#chart-source option").count() == 2
    # A font and a big font dropped together become the pair.
    _drop_files(viewer, [fixture_fonts["nippa1"], fixture_fonts["arcs"]])
    info = viewer.page.inner_text("#font-info")
    assert "arcs.shx" in info and "nippa1.shx" in info and "linea.shx" not in info
    assert viewer.message() == "" and viewer.errors == []


def _ink_box_of_png(png, threshold=128):
    img = Image.open(io.BytesIO(png)).convert("L")
    dark = img.point(lambda v: 255 if v < threshold else 0)
    return dark.getbbox()


def test_the_screen_shows_the_text_where_its_geometry_is(viewer):
    """A screenshot of the drawing: its ink box is the geometry's box mapped
    through the SVG's view, give or take the stroke's half width."""
    _set_placement(viewer, height=10, rotation=20)
    viewer.set_text("Ink box")
    svg = viewer.page.locator("#drawing svg")
    shot = svg.screenshot()
    got = _ink_box_of_png(shot)
    assert got is not None

    doc = ET.fromstring(viewer.svg())
    vx, vy, vw, vh = (float(v) for v in doc.get("viewBox").split())
    size = svg.bounding_box()
    sx, sy = size["width"] / vw, size["height"] / vh
    x0, y0, x1, y1 = svg_geometry.ink_box(viewer.svg())
    half = 0.04 * 10  # half the stroke width, 0.08 x height
    expected = ((x0 - half - vx) * sx, (y0 - half - vy) * sy, (x1 + half - vx) * sx, (y1 + half - vy) * sy)
    for g, e in zip(got, expected):
        assert abs(g - e) <= 3, (got, expected)


def test_the_download_is_the_drawn_svg(viewer, tmp_path):
    viewer.set_text("Download me")
    with viewer.page.expect_download() as d:
        viewer.page.click("#download")
    saved = tmp_path / "text.svg"
    d.value.save_as(saved)
    assert d.value.suggested_filename == "text.svg"
    text = saved.read_text(encoding="utf-8")
    assert text == viewer.svg()
    root = ET.fromstring(text)
    assert root.get("viewBox")
    assert svg_geometry.lines(text)[0]


def test_the_drawing_is_the_svg_the_tool_writes(viewer, tmp_path):
    """The page writes with the library's one SVG writer: for the same text,
    placement and document (the page's stroke of 0.08 and margin of 0.25
    times the height, 4 pixels a unit), the tool writes the same bytes."""
    text = "One writer\nAngle 25%%d, two lines"
    _set_placement(viewer, height=6, rotation=12)
    viewer.set_text(text)
    out = tmp_path / "tool.svg"
    subprocess.run([str(_tool()), "render", "-H", "6", "-r", "12", "--margin", "1.5", "--stroke-width", "0.48",
                    "--scale", "4", "--measure", "strokes", "-o", str(out), "--", *text.split("\n")],
                   check=True, capture_output=True)
    assert viewer.svg() == out.read_text(encoding="utf-8")


def test_measured_boxes_are_drawn_on_demand(viewer):
    viewer.set_text("Boxes\ntwo")
    assert viewer.page.locator("#drawing .box rect").count() == 0
    before = viewer.drawn()
    viewer.page.check("#show-boxes")
    viewer.page.wait_for_function(f"Number(document.body.dataset.drawn) > {before}")
    rect = lambda r: [float(r.get_attribute(k)) for k in ("x", "y", "width", "height")]
    advances = [rect(r) for r in viewer.page.locator("#drawing .box rect.advance").all()]
    inks = [rect(r) for r in viewer.page.locator("#drawing .box rect.ink").all()]
    assert len(advances) == len(inks) == 2
    # Each line's ink box holds every point its paths pass through (as
    # written, to the writer's four decimals); its
    # advance box runs from the descender to the cap line: 21 + 7 font units
    # of a 10-unit cap height.
    for (x, y, w, h), line in zip(inks, svg_geometry.lines(viewer.svg())):
        for tag, parts in line:
            for part in parts:
                px, py = part[-2], part[-1]
                assert x - 1e-4 <= px <= x + w + 1e-4 and y - 1e-4 <= py <= y + h + 1e-4
    for x, y, w, h in advances:
        assert abs(h - 10 * 28 / 21) < 1e-6 and w > 10
    assert advances[0][2] > advances[1][2], "Boxes advances further than two"


def test_justification_and_a_refused_style(viewer):
    """Centred text sits around the insertion point; a style the library
    refuses is said under the drawing, which keeps the last good one."""
    page = viewer.page
    viewer.set_text("Centre")
    before = viewer.drawn()
    page.select_option("#halign", "center")
    page.wait_for_function(f"Number(document.body.dataset.drawn) > {before}")
    x0, _, x1, _ = svg_geometry.ink_box(viewer.svg())
    assert x0 < 0 < x1 and abs(x0 + x1) < 0.1 * (x1 - x0)
    good = viewer.svg()
    before = viewer.drawn()
    page.fill("#oblique", "89")
    page.wait_for_function(f"Number(document.body.dataset.drawn) > {before}")
    assert "oblique" in page.inner_text("#drawing-status")
    assert viewer.svg() == good
    assert viewer.errors == []


def _drop(viewer, name, js_bytes):
    """Drops one file, made in the page by the JavaScript expression js_bytes."""
    viewer.page.evaluate(f"""() => {{
        const dt = new DataTransfer();
        dt.items.add(new File([{js_bytes}], {name!r}));
        document.body.dispatchEvent(new DragEvent('drop', {{dataTransfer: dt, bubbles: true, cancelable: true}}));
    }}""")


def test_opened_files_are_let_go_and_huge_files_refused(viewer, tmp_path, fixture_fonts):
    page = viewer.page
    written = lambda: page.evaluate("window.shxViewer.state.engine.files.size")
    start = written()  # the bundled fonts described so far
    viewer.open_font(fixture_fonts["arcs"])
    viewer.open_font(fixture_fonts["nippa1"], big=True)
    bad = tmp_path / "bad.shx"
    bad.write_bytes(b"no font")
    viewer.open_font(bad)
    viewer.open_font(fixture_fonts["arcs"])
    assert viewer.message() == ""
    # Only the pair in use stays written: the first arcs and the bad file are gone.
    assert written() == start + 2

    _drop(viewer, "huge.shx", "new Uint8Array(65 * 1024 * 1024)")
    page.wait_for_function("document.getElementById('message').innerText.includes('huge.shx')")
    assert "too large" in viewer.message() and "previous font" in viewer.message()
    assert written() == start + 2
    assert "arcs.shx" in page.inner_text("#font-info")
    assert viewer.errors == []


def _tool_chart_labels(tmp_path, font):
    """The cell labels of the native tool's chart of a font, in order."""
    out = tmp_path / "chart.svg"
    subprocess.run([str(_tool()), "chart", str(font), "-o", str(out)], check=True, capture_output=True)
    root = ET.fromstring(out.read_text(encoding="utf-8"))
    return [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]


@pytest.mark.parametrize("name,big", [("arcs", False), ("nippa1", True)])
def test_chart_labels_are_the_tools(viewer, tmp_path, fixture_fonts, name, big):
    """Code labels as the tool writes them: hexadecimal, and the character
    the code stands for (for a big font, the character of its encoding class)."""
    page = viewer.page
    viewer.open_font(fixture_fonts[name], big=big)
    if big:
        before = viewer.charted()
        page.select_option("#chart-source", "big")
        page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")
    labels = []
    for value in page.locator("#chart-page option").evaluate_all("os => os.map(o => o.value)"):
        if page.input_value("#chart-page") != value:
            before = viewer.charted()
            page.select_option("#chart-page", value)
            page.wait_for_function(f"Number(document.body.dataset.charted) > {before}")
        labels += page.locator("#chart .cell .code").all_inner_texts()
    assert labels == _tool_chart_labels(tmp_path, fixture_fonts[name])
