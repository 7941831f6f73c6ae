"""Reads the drawn geometry out of an SVG document the page or the tool wrote:
per line group, each element with its path commands and numbers."""
import re
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
_TOKEN = re.compile(r"[MLA]|-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


def _path(d):
    out = []
    for t in _TOKEN.findall(d):
        if t in "MLA":
            out.append([t])
        else:
            out[-1].append(float(t))
    return out


def _element(e):
    tag = e.tag.replace(NS, "")
    if tag == "path":
        return ("path", _path(e.get("d")))
    if tag == "circle":
        return ("circle", [[float(e.get(k)) for k in ("cx", "cy", "r")]])
    if tag == "ellipse":
        return ("ellipse", [[float(e.get(k)) for k in ("cx", "cy", "rx", "ry")]])
    return None


def lines(svg_text):
    """[[element, ...] per line group], each element (tag, [[command, numbers...], ...])."""
    root = ET.fromstring(svg_text)
    found = []
    for g in root.iter(NS + "g"):
        if g.get("class") != "line":
            continue
        found.append([x for x in (_element(e) for e in g) if x is not None])
    return found


def decimals_of(svg_text):
    """The most decimals any number in the document's line groups has."""
    most = 0
    for line in lines_raw(svg_text):
        for m in re.finditer(r"\.(\d+)", line):
            most = max(most, len(m.group(1)))
    return most


def lines_raw(svg_text):
    root = ET.fromstring(svg_text)
    for g in root.iter(NS + "g"):
        if g.get("class") == "line":
            yield ET.tostring(g, encoding="unicode")


def ink_box(svg_text):
    """The box of every point named in the line groups (path ends, circle
    extremes), in SVG coordinates."""
    xs, ys = [], []
    for line in lines(svg_text):
        for tag, parts in line:
            for part in parts:
                if tag == "path":
                    nums = part[1:]
                    xs.append(nums[-2])
                    ys.append(nums[-1])
                else:
                    cx, cy, rx = part[0], part[1], part[2]
                    ry = part[3] if len(part) > 3 else rx
                    xs += [cx - rx, cx + rx]
                    ys += [cy - ry, cy + ry]
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)
