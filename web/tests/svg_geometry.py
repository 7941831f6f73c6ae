"""Reads the drawn geometry out of an SVG document the page or the tool wrote:
per line group, each element with its path commands and numbers."""
import re
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
_TOKEN = re.compile(r"[MLA]|-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")
_ROTATE = re.compile(r"rotate\((-?[\d.eE+-]+)")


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
        m = _ROTATE.search(e.get("transform") or "")
        angle = float(m.group(1)) if m else 0.0
        return ("ellipse", [[float(e.get(k)) for k in ("cx", "cy", "rx", "ry")] + [angle]])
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


def primitives(line, digits):
    """A line's geometry as pieces, whatever paths they were chained into and
    whichever way each was walked: segments ("L", ends), elliptical-arc pieces
    ("A", radii, rotation, flags, ends), circles and ellipses, each number
    rounded to `digits` decimals, sorted."""
    r = lambda v: round(v, digits) + 0.0  # no -0.0
    out = []
    for tag, parts in line:
        if tag != "path":
            out.append((tag, *(r(v) for v in parts[0])))
            continue
        x = y = None
        for part in parts:
            cmd, nums = part[0], [r(v) for v in part[1:]]
            if cmd == "M":
                x, y = nums
            elif cmd == "L":
                ends = sorted([(x, y), (nums[0], nums[1])])
                out.append(("L", *ends[0], *ends[1]))
                x, y = nums
            elif cmd == "A":
                rx, ry, rot, large, sweep, ex, ey = nums
                start, end = (x, y), (ex, ey)
                if end < start:  # the same piece walked the other way
                    start, end, sweep = end, start, 1 - sweep
                out.append(("A", rx, ry, rot, large, sweep, *start, *end))
                x, y = ex, ey
    return sorted(out)
