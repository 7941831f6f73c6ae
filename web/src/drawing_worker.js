// The viewer's drawing worker: the library (the shxfont package) runs here,
// off the page's thread, so that a long text or a hostile font never blocks
// the page. It keeps the files the page gave it and the pair in use, lays out
// and writes the drawings as SVG with the library's SVG writer; the page
// only shows them.
import { openFont, describeFont, toSvg } from './shxfont/index.js';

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
    return drawing(layout, text, style, boxes, drawn);
  },

  // The drawings of a chart page's cells: each glyph as its character lays
  // it out, marked when it does not draw as stored.
  chart({ codes, big, height }) {
    return codes.map((code) => {
      const cell = glyphCell(code, big, height);
      return { code, svg: cell.svg, complete: cell.complete, why: cell.why, character: cell.character };
    });
  },

  glyph({ code, big, height }) {
    const cell = glyphCell(code, big, height);
    return { ...cell, program: font.program(code, { big }) };
  },
};

// A number for an SVG attribute the page adds: at most ten decimals.
function fmt(v) {
  if (!Number.isFinite(v)) return '0';
  let s = v.toFixed(10);
  if (s.includes('.')) s = s.replace(/0+$/, '').replace(/\.$/, '');
  return s === '-0' ? '0' : s;
}

function rect(b, cls) {
  return `<rect class="${cls}" x="${fmt(b.minX)}" y="${fmt(-b.maxY)}" width="${fmt(b.maxX - b.minX)}" ` +
    `height="${fmt(b.maxY - b.minY)}" fill="none"/>`;
}

function union(a, b) {
  if (!a) return b;
  if (!b) return a;
  return { minX: Math.min(a.minX, b.minX), minY: Math.min(a.minY, b.minY), maxX: Math.max(a.maxX, b.maxX),
    maxY: Math.max(a.maxY, b.maxY) };
}

function drawing(layout, text, style, showBoxes, drawn) {
  const size = Number.isFinite(style.height) && style.height > 0 ? style.height : 1;
  const options = { margin: 0.25 * size, strokeWidth: 0.08 * size, scale: 4, title: text };
  if (showBoxes) options.view = union(layout.ink, layout.advanceBox);
  let svg = toSvg(layout, options);
  if (showBoxes) {
    // The advance box (descender to cap line over the pen's travel) and the
    // ink box of each line, over the drawing, inside its stroke group.
    let boxes = `<g class="box" stroke-width="${fmt(0.04 * size)}">\n`;
    for (const line of layout.lines) {
      if (line.advanceBox) boxes += rect(line.advanceBox, 'advance') + '\n';
      if (line.ink) boxes += rect(line.ink, 'ink') + '\n';
    }
    boxes += '</g>\n';
    const end = svg.lastIndexOf('</g>');
    svg = svg.slice(0, end) + boxes + svg.slice(end);
  }
  return { svg, lines: layout.lines.length, drawn, missing: layout.missing };
}

// A glyph in a square around its cap height and descender, or what is
// wrong with it.
function glyphCell(code, big, height) {
  const character = font.characterOf(code, { big });
  let layout;
  try {
    layout = font.layoutGlyph(code, { height }, { big });
  } catch (e) {
    return { svg: '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"/>', complete: false, drawn: false,
      why: e.message, character };
  }
  const g = layout.glyphs[0];
  const box = union(layout.ink, layout.advanceBox) || { minX: 0, minY: 0, maxX: height, maxY: height };
  const side = Math.max(box.maxX - box.minX, box.maxY - box.minY, 1e-9);
  const cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
  const view = { minX: cx - side / 2, minY: cy - side / 2, maxX: cx + side / 2, maxY: cy + side / 2 };
  // Shown inside the page: no XML declaration.
  const svg = toSvg(layout, { view, margin: 0.075 * side, strokeWidth: side / 40 }).replace(/^<\?xml[^>]*>\n/, '');
  const drawn = layout.segments.length + layout.arcs.length + layout.circles.length > 0;
  return { svg, complete: !g.missing, drawn, why: g.missing ? 'drawn as the font\'s fallback' : '', character };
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
