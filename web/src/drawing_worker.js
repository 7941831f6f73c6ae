// The viewer's drawing worker: the library (the shxfont package) runs here,
// off the page's thread, so that a long text or a hostile font never blocks
// the page. It keeps the files the page gave it and the pair in use, lays out
// and writes the drawings as SVG; the page only shows them.
import { openFont, describeFont } from './shxfont/index.js';
import { SvgWriter, Box, svgDocument, escapeXml, fmt, glyphRecords, layoutRecords } from './svg.js';

// The most strokes, arcs and circles one drawing may hold: beyond that the
// page would take longer to show it than anyone would wait.
const MAX_DRAWN = 1000000;

const files = new Map();  // id -> {name, bytes}
let font = null;          // the pair in use

const ops = {
  add({ id, name, bytes }) {
    files.set(id, { name, bytes });
    return describeFont(bytes, { name });
  },

  drop({ id }) {
    files.delete(id);
    return null;
  },

  // Opens the pair; the pair before stays in use when it fails.
  async open({ normal, big }) {
    const n = files.get(normal), b = big ? files.get(big) : null;
    const opened = await openFont(n.bytes, b ? { name: n.name, big: b.bytes, bigName: b.name } : { name: n.name });
    if (font) font.dispose();
    font = opened;
    return { encodingClass: font.encodingClass };
  },

  draw({ text, style, options, boxes }) {
    const layout = font.layout(text, style, options);
    const drawn = layout.segments.length / 4 + layout.arcs.length / 9 + layout.circles.length / 7;
    if (drawn > MAX_DRAWN) {
      throw new Error(`the drawing would hold ${drawn} strokes and arcs, more than the viewer shows ` +
        `(${MAX_DRAWN})`);
    }
    return drawing(layout, text, style, boxes, drawn);
  },

  // The drawings of a chart page's cells, and each glyph's character.
  chart({ codes, big, above, below }) {
    return codes.map((code) => {
      const g = font.glyph(code, { big });
      return { code, svg: glyphSvg(g, above, below), complete: Boolean(g && g.complete),
        character: font.characterOf(code, { big }) };
    });
  },

  glyph({ code, big, above, below }) {
    const g = font.glyph(code, { big });
    return { svg: glyphSvg(g, above, below), drawn: Boolean(g), program: font.program(code, { big }),
      character: font.characterOf(code, { big }) };
  },
};

function rect(b, cls) {
  return `<rect class="${cls}" x="${fmt(b.minX)}" y="${fmt(-b.maxY)}" width="${fmt(b.maxX - b.minX)}" ` +
    `height="${fmt(b.maxY - b.minY)}" fill="none"/>`;
}

function drawing(layout, text, style, showBoxes, drawn) {
  const size = Number.isFinite(style.height) && style.height > 0 ? style.height : 1;
  const stroke = 0.08 * size;
  const margin = 0.25 * size;
  const w = new SvgWriter();
  const lines = text.split(/\r\n|\r|\n/);
  layout.lines.forEach((line, i) => {
    w.group(`class="line" data-line="${i + 1}" data-text="${escapeXml(lines[i] || '')}"`,
      () => w.add(layoutRecords(layout, line)));
  });
  const view = new Box();
  if (showBoxes) {
    // The advance box (descender to cap line over the pen's travel) and the
    // ink box of each line.
    w.group(`class="box" stroke-width="${fmt(stroke / 2)}"`, () => {
      for (const line of layout.lines) {
        if (line.advanceBox) w.element(rect(line.advanceBox, 'advance'));
        if (line.ink) w.element(rect(line.ink, 'ink'));
      }
    });
    view.addBox(layout.advanceBox);
  }
  const body = w.finish();
  view.addBox(layout.ink);
  view.addBox(w.ink);
  if (view.empty) view.add(0, 0);
  const pad = margin + stroke / 2;
  view.add(view.minX - pad, view.minY - pad);
  view.add(view.maxX + pad, view.maxY + pad);
  return { svg: svgDocument(body, view, stroke, text), lines: layout.lines.length, drawn, missing: layout.missing };
}

function glyphSvg(g, above, below) {
  const w = new SvgWriter();
  if (g) w.add(glyphRecords(g));
  const body = w.finish();
  const view = new Box();
  view.add(0, -below);
  view.add(above, above);
  view.addBox(w.ink);
  const size = Math.max(view.maxX - view.minX, view.maxY - view.minY);
  const cx = (view.minX + view.maxX) / 2, cy = (view.minY + view.maxY) / 2;
  const half = size / 2 * 1.15;
  const stroke = size / 40;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${fmt(cx - half)} ${fmt(-cy - half)} ${fmt(2 * half)} ${fmt(2 * half)}" ` +
    `preserveAspectRatio="xMidYMid meet"><g fill="none" stroke="#000" stroke-width="${fmt(stroke)}" ` +
    `stroke-linecap="round" stroke-linejoin="round">${body}</g></svg>`;
}

// One message at a time, in the order they came: a drawing asked for after
// a font was opened waits for the font.
let queue = Promise.resolve();
self.onmessage = (e) => {
  const { id, op, args } = e.data;
  queue = queue.then(async () => {
    try {
      self.postMessage({ id, result: await ops[op](args) });
    } catch (error) {
      self.postMessage({ id, error: { message: error.message, code: error.code || 'error', offset: error.offset ?? -1 } });
    }
  });
};
