"""The npm package shxfont as a page's own module, the way a web developer
uses it: the files of the packed tarball (which the viewer runs on too)
imported on the page's thread, fonts fetched by URL."""


def test_the_package_opens_a_font_by_url_and_lays_out_on_a_page(viewer):
    got = viewer.page.evaluate("""async () => {
        const shx = await import('./shxfont/index.js');
        const font = await shx.openFont('fonts/linea.shx', {big: new URL('fonts/nippa1.shx', location.href)});
        const layout = font.layout('Hi 日本', {height: 10, halign: 'center'});
        const svg = shx.toSvg(layout, {title: 'Hi'});
        let refused = null;
        try { font.layout('\\ud800'); } catch (e) { refused = [e instanceof Error, e.code, e.message]; }
        let missing = null;
        try { await shx.openFont('fonts/nothing.shx'); } catch (e) { missing = [e.code, e.message]; }
        font.dispose();
        return {version: shx.version, name: font.name, big: font.encodingClass, segments: layout.segments.length,
                missing: layout.missing, centred: layout.ink.minX + layout.ink.maxX, svg: svg.slice(0, 5),
                refused, notFound: missing};
    }""")
    assert got["name"] == "linea.shx" and got["big"] == 1
    assert got["segments"] > 20 and got["missing"] == []
    assert abs(got["centred"]) < 2
    assert got["svg"] == "<?xml"
    assert got["refused"] == [True, "invalid-text", "not UTF-16: an unpaired surrogate at offset 0"]
    assert got["notFound"][0] == "not-found" and "404" in got["notFound"][1]
    assert viewer.errors == [] or all("404" in e for e in viewer.errors), viewer.errors
