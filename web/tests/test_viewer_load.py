"""The viewer under load and under hostile input: typing into a long text
never blocks the page, a hostile font's text ends in a clear error with the
page still usable, and text that is no UTF-16 is refused as the library
refuses it."""
import pytest

# The page's thread is busy no longer than this at a time while the user
# types into a long text (a task over 50 ms is what the browser calls long).
# Showing a drawing of 400 lines takes about 0.2 s here; drawing it on the
# page's thread took 0.8 s a keystroke, and a burst of keystrokes one task
# of several seconds.
LONGEST_TASK_MS = 500

LONG_TEXT = "\n".join(f"Line {i:03}: the quick brown fox jumps over the lazy dog" for i in range(400))


def _set_text_by_script(viewer, js_string):
    """Puts text into the text box as one input event; js_string is a
    JavaScript string literal (Python cannot hand over a lone surrogate)."""
    before = viewer.drawn()
    viewer.page.evaluate(f"""() => {{
        const t = document.getElementById('text');
        t.value = {js_string};
        t.dispatchEvent(new Event('input', {{bubbles: true}}));
    }}""")
    viewer.page.wait_for_function(f"Number(document.body.dataset.drawn) > {before}", timeout=60000)


def _watch_long_tasks(page):
    page.evaluate("""() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const e of list.getEntries()) window.longTasks.push(e.duration);
        }).observe({type: 'longtask'});
    }""")


def _status(viewer):
    return viewer.page.inner_text("#drawing-status")


def test_typing_into_a_long_text_never_blocks_the_page(viewer):
    page = viewer.page
    _set_text_by_script(viewer, repr(LONG_TEXT))
    assert _status(viewer).startswith("400 lines"), _status(viewer)
    _watch_long_tasks(page)
    drawn_before = viewer.drawn()
    page.focus("#text")
    page.keyboard.press("Control+End")
    typed = " and runs"
    page.keyboard.type(typed, delay=15)
    # Every keystroke reached the box at once, and the drawing catches up
    # with the last of them.
    assert page.input_value("#text").endswith(typed)
    page.wait_for_function(
        "document.getElementById('drawing').dataset.drawnText?.endsWith(' and runs')", timeout=60000)
    assert _status(viewer).startswith("400 lines")
    tasks = page.evaluate("window.longTasks")
    assert max(tasks, default=0) < LONGEST_TASK_MS, f"tasks of {sorted(tasks)[-5:]} ms"
    # Coalesced: fewer drawings than keystrokes were needed to catch up.
    assert viewer.drawn() - drawn_before < len(typed)
    assert viewer.errors == []


def test_a_hostile_font_ends_in_an_error_and_the_page_stays_usable(viewer, fixture_fonts):
    page = viewer.page
    viewer.open_font(fixture_fonts["fanout"])
    assert viewer.message() == ""
    _watch_long_tasks(page)
    # Each 'A' calls sub-shapes that would draw a billion strokes.
    _set_text_by_script(viewer, "'A'.repeat(60)")
    status = _status(viewer)
    assert status.startswith("Cannot draw:") and "limit" in status, status
    assert "alert-text" in page.get_attribute("#drawing-status", "class")
    # The page answered all along, and still draws.
    assert max(page.evaluate("window.longTasks"), default=0) < LONGEST_TASK_MS
    viewer.set_text("\t")
    assert _status(viewer).startswith("1 line"), _status(viewer)
    assert not any("Aborted" in e for e in viewer.errors), viewer.errors
    assert viewer.errors == []


def test_a_long_hostile_text_while_typing_stays_responsive(viewer, fixture_fonts):
    """A user who keeps typing into a hostile text: each drawing under way
    is given up for the newest, and the page never waits for one."""
    page = viewer.page
    viewer.open_font(fixture_fonts["fanout"])
    _set_text_by_script(viewer, "'A'.repeat(3000)")
    _watch_long_tasks(page)
    page.focus("#text")
    page.keyboard.press("Control+End")
    page.keyboard.type("AAAA", delay=200)
    page.wait_for_function(
        "document.getElementById('text').value.length === 3004 && "
        "document.getElementById('drawing-status').dataset.busy === undefined", timeout=60000)
    assert "limit" in _status(viewer), _status(viewer)
    assert max(page.evaluate("window.longTasks"), default=0) < LONGEST_TASK_MS
    assert viewer.errors == []


@pytest.mark.parametrize("js_text,offset", [("'\\ud800 a'", 0), ("'ok \\udc00'", 3)])
def test_a_lone_surrogate_is_refused_as_the_library_refuses_it(viewer, js_text, offset):
    viewer.set_text("Good text")
    good = viewer.svg()
    _set_text_by_script(viewer, js_text)
    status = _status(viewer)
    # The library's own reason, not a drawing of some other character.
    assert status == f"Cannot draw: not UTF-16: an unpaired surrogate at offset {offset}.", status
    assert viewer.svg() == good
    viewer.set_text("Good again")
    assert _status(viewer).startswith("1 line")
    assert viewer.errors == []
