// Geometry records to SVG, written the way the shx tool writes its drawings:
// y up in drawing units becomes y down in SVG, touching segments chain into
// one path, arcs become elliptical-arc commands of at most 120 degrees and
// circles become circles (or ellipses once the placement stretches them).

const TWO_PI = 6.283185307179586;
const Kinds = { SEGMENT: 1, ARC: 2, CIRCLE: 3 };

// A piece of the package's geometry arrays as the writer's record: an arc or
// circle is c + M (cos t, sin t), t from t0 to t0 + sweep, the columns of M
// being its axes.
function segmentRecord(a, i) {
  return { kind: Kinds.SEGMENT, x0: a[i], y0: a[i + 1], x1: a[i + 2], y1: a[i + 3] };
}
function arcRecord(a, i) {
  return { kind: Kinds.ARC, cx: a[i], cy: a[i + 1], m: [a[i + 5], a[i + 7], a[i + 6], a[i + 8]], t0: a[i + 3],
    sweep: a[i + 4] - a[i + 3] };
}
function circleRecord(a, i) {
  return { kind: Kinds.CIRCLE, cx: a[i], cy: a[i + 1], m: [a[i + 3], a[i + 5], a[i + 4], a[i + 6]], t0: 0,
    sweep: TWO_PI };
}

function rowsOf(geometry, segments, arcs, circles, out) {
  for (let i = segments[0]; i < segments[1]; ++i) out.push(segmentRecord(geometry.segments, 4 * i));
  for (let i = arcs[0]; i < arcs[1]; ++i) out.push(arcRecord(geometry.arcs, 9 * i));
  for (let i = circles[0]; i < circles[1]; ++i) out.push(circleRecord(geometry.circles, 7 * i));
}

/// A drawn glyph's records: its segments, then its arcs, then its circles.
export function glyphRecords(g) {
  const out = [];
  rowsOf(g, [0, g.segments.length / 4], [0, g.arcs.length / 9], [0, g.circles.length / 7], out);
  return out;
}

/// A layout line's records, character by character.
export function layoutRecords(layout, line) {
  const out = [];
  for (let k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
    const g = layout.glyphs[k];
    rowsOf(layout, [g.firstSegment, g.firstSegment + g.segmentCount], [g.firstArc, g.firstArc + g.arcCount],
      [g.firstCircle, g.firstCircle + g.circleCount], out);
  }
  return out;
}
const JOIN = 1e-7;

/// A number for SVG: ten decimals at most, trailing zeros dropped.
export function fmt(v) {
  if (!Number.isFinite(v)) return '0';
  let s = v.toFixed(10);
  if (s.includes('.')) s = s.replace(/0+$/, '').replace(/\.$/, '');
  return s === '-0' ? '0' : s;
}

function point(x, y) {
  return `${fmt(x)},${fmt(-y)}`;
}

// Semi-axes and direction of the ellipse the 2x2 matrix makes of the unit circle.
function ellipseOf(a, b, c, d) {
  const e = (a + d) / 2, f = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
  const q = Math.hypot(e, h), r = Math.hypot(f, g);
  let rx = q + r, ry = Math.abs(q - r);
  let angle = (Math.atan2(g, f) + Math.atan2(h, e)) / 2;
  if (rx - ry <= 1e-9 * rx) {
    rx = ry = (rx + ry) / 2;
    angle = 0;
  }
  return { rx, ry, angle };
}

/// A bounding box that may be empty.
export class Box {
  constructor() { this.empty = true; }
  add(x, y) {
    if (this.empty) {
      this.minX = this.maxX = x;
      this.minY = this.maxY = y;
      this.empty = false;
      return;
    }
    this.minX = Math.min(this.minX, x);
    this.maxX = Math.max(this.maxX, x);
    this.minY = Math.min(this.minY, y);
    this.maxY = Math.max(this.maxY, y);
  }
  addBox(b) {
    if (b && !b.empty && b.minX !== undefined) {
      this.add(b.minX, b.minY);
      this.add(b.maxX, b.maxY);
    }
  }
}

/// Turns records into SVG elements (a string) and tracks the ink's box.
export class SvgWriter {
  constructor() {
    this.body = '';
    this.path = '';
    this.open = false;
    this.lastX = 0;
    this.lastY = 0;
    this.ink = new Box();
  }

  flush() {
    if (!this.open) return;
    this.body += `<path d="${this.path}"/>\n`;
    this.path = '';
    this.open = false;
  }

  joins(x, y) {
    return this.open && Math.abs(x - this.lastX) <= JOIN && Math.abs(y - this.lastY) <= JOIN;
  }

  moveOrContinue(x, y) {
    if (this.joins(x, y)) return;
    this.flush();
    this.path = 'M' + point(x, y);
    this.open = true;
  }

  add(items) {
    for (const r of items) {
      if (r.kind === Kinds.SEGMENT) this.segment(r);
      else if (r.kind === Kinds.ARC) this.arc(r);
      else if (r.kind === Kinds.CIRCLE) this.circle(r);
    }
  }

  segment(r) {
    this.moveOrContinue(r.x0, r.y0);
    this.path += ' L' + point(r.x1, r.y1);
    this.lastX = r.x1;
    this.lastY = r.y1;
    this.ink.add(r.x0, r.y0);
    this.ink.add(r.x1, r.y1);
  }

  circle(r) {
    this.flush();
    const [a, b, c, d] = r.m;
    const { rx, ry, angle } = ellipseOf(a, b, -c, -d);
    if (Math.abs(rx - ry) <= 1e-9 * Math.max(1, rx)) {
      this.body += `<circle cx="${fmt(r.cx)}" cy="${fmt(-r.cy)}" r="${fmt(rx)}"/>\n`;
    } else {
      const deg = fmt(angle * 180 / Math.PI);
      this.body += `<ellipse cx="${fmt(r.cx)}" cy="${fmt(-r.cy)}" rx="${fmt(rx)}" ry="${fmt(ry)}" ` +
        `transform="rotate(${deg} ${fmt(r.cx)} ${fmt(-r.cy)})"/>\n`;
    }
    this.ink.add(r.cx - Math.hypot(a, b), r.cy - Math.hypot(c, d));
    this.ink.add(r.cx + Math.hypot(a, b), r.cy + Math.hypot(c, d));
  }

  arc(r) {
    const [a, b, c, d] = r.m;
    const at = (t) => [r.cx + a * Math.cos(t) + b * Math.sin(t), r.cy + c * Math.cos(t) + d * Math.sin(t)];
    const { rx, ry, angle } = ellipseOf(a, b, -c, -d);
    const head = ` A${fmt(rx)},${fmt(ry)} ${fmt(angle * 180 / Math.PI)} 0 `;
    const det = a * d - b * c;
    const sweepFlag = -det > 0 ? '1 ' : '0 ';
    const otherFlag = -det > 0 ? '0 ' : '1 ';
    const [x0, y0] = at(r.t0);
    const [x1, y1] = at(r.t0 + r.sweep);
    // An arc drawn clockwise by the font arrives with its ends exchanged:
    // drawn from its end it continues the stroke that led to it.
    const reversed = this.open && !this.joins(x0, y0) && this.joins(x1, y1);
    this.moveOrContinue(reversed ? x1 : x0, reversed ? y1 : y0);
    const pieces = Math.ceil(r.sweep / (TWO_PI / 3) - 1e-9);
    for (let i = 1; i <= pieces; ++i) {
      const [x, y] = at(r.t0 + r.sweep * (reversed ? pieces - i : i) / pieces);
      this.path += head + (reversed ? otherFlag : sweepFlag) + point(x, y);
      this.lastX = x;
      this.lastY = y;
    }
    this.arcBounds(r);
  }

  arcBounds(r) {
    const [a, b, c, d] = r.m;
    const t0 = r.t0, t1 = r.t0 + r.sweep;
    const add = (t) => this.ink.add(r.cx + a * Math.cos(t) + b * Math.sin(t), r.cy + c * Math.cos(t) + d * Math.sin(t));
    add(t0);
    add(t1);
    for (const root of [Math.atan2(b, a), Math.atan2(d, c)]) {
      for (let k = -4; k <= 4; ++k) {
        const t = root + k * (TWO_PI / 2);
        if (t > t0 && t < t1) add(t);
      }
    }
  }

  group(attributes, fn) {
    this.flush();
    this.body += attributes ? `<g ${attributes}>\n` : '<g>\n';
    fn();
    this.flush();
    this.body += '</g>\n';
  }

  element(text) {
    this.flush();
    this.body += text.endsWith('\n') ? text : text + '\n';
  }

  finish() {
    this.flush();
    return this.body;
  }
}

export function escapeXml(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/// A standalone SVG document around a body, with a view of `view` (a Box in
/// drawing units) and the stroke width given.
export function svgDocument(body, view, stroke, title, pxPerUnit = 4) {
  const w = view.maxX - view.minX, h = view.maxY - view.minY;
  return `<?xml version="1.0" encoding="UTF-8"?>\n` +
    `<svg xmlns="http://www.w3.org/2000/svg" width="${fmt(w * pxPerUnit)}" height="${fmt(h * pxPerUnit)}" ` +
    `viewBox="${fmt(view.minX)} ${fmt(-view.maxY)} ${fmt(w)} ${fmt(h)}">\n` +
    (title ? `<title>${escapeXml(title)}</title>\n` : '') +
    `<g fill="none" stroke="#000" stroke-width="${fmt(stroke)}" stroke-linecap="round" stroke-linejoin="round">\n` +
    body + '</g>\n</svg>\n';
}
