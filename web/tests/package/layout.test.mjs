// Layouts through the installed package: the same boxes as the native tool
// measures, geometry that adds up glyph by glyph, and the library's
// refusals passed on as Errors.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { openFont, toSvg, ShxError, SEGMENT_STRIDE, ARC_STRIDE, CIRCLE_STRIDE } from 'shxfont';

const ROOT = process.env.SHX_ROOT;
const FIXTURES = process.env.SHX_FIXTURES;
const TOOL = process.env.SHX_TOOL;
const bundled = (name) => path.join(ROOT, 'fonts', name);
const fixture = (name) => path.join(FIXTURES, name);

function expectError(fn, code, ...parts) {
  assert.throws(fn, (e) => {
    assert.ok(e instanceof ShxError && e instanceof Error, `not a ShxError: ${e}`);
    assert.equal(e.code, code, e.message);
    for (const part of parts) assert.ok(e.message.includes(part), `"${e.message}" lacks "${part}"`);
    return true;
  });
}

// What the tool measures of each line's strokes, in the tool's four decimals.
function toolBoxes(fontArgs, text, style) {
  const args = ['measure', '--json', '--measure', 'strokes', ...fontArgs, '-H', String(style.height ?? 10),
    '-r', String(style.rotation ?? 0), '-w', String(style.widthFactor ?? 1), '--oblique', String(style.oblique ?? 0)];
  if (style.backward) args.push('--backward');
  if (style.upsideDown) args.push('--upside-down');
  const out = JSON.parse(execFileSync(TOOL, [...args, '--', ...text.split('\n')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
  return out.lines.map((l) => (l.empty ? null : [l.minX, l.maxX, l.minY, l.maxY]));
}

const round4 = (v) => Math.round(v * 1e4) / 1e4;

// Font (normal, big, whether a Unicode font alone), text and style.
const TOOL_CASES = [
  [['linea.shx'], 'Hello, world', { height: 10 }],
  [['serifa.shx'], 'Rotated 30°\nsecond line', { height: 2.5, rotation: 30 }],
  [['scripta.shx'], 'Slanted & wide', { height: 7, widthFactor: 1.4, oblique: 15 }],
  [['fraktura.shx'], 'Mirrored', { height: 5, backward: true, upsideDown: true, rotation: -45 }],
  [['polyglot.shx', null, true], 'Ωμεγα Жж 90%%d', { height: 4, rotation: 10, widthFactor: 0.8, oblique: -10 }],
  [['linea.shx', 'nippa1.shx'], '日本語のテキスト ok', { height: 6, rotation: 15 }],
  [['arcs'], 'OCFB\nBFCO', { height: 8, rotation: 20, widthFactor: 1.5, oblique: 12 }],
];

test('each line\'s ink box is the one the native tool measures', async () => {
  for (const [[normal, big, unicode], text, style] of TOOL_CASES) {
    const where = (name) => (name.endsWith('.shx') ? bundled(name) : fixture(`${name}.shx`));
    const font = await openFont(pathToFileURL(where(normal)), big ? { big: pathToFileURL(where(big)) } : {});
    const layout = font.layout(text, style);
    const fontArgs = unicode ? ['-u', where(normal)] : ['-f', where(normal), ...(big ? ['-b', where(big)] : [])];
    const expected = toolBoxes(fontArgs, text, style);
    const got = layout.lines.map((l) => (l.ink ? [l.ink.minX, l.ink.maxX, l.ink.minY, l.ink.maxY].map(round4) : null));
    assert.deepEqual(got, expected, `${normal}: ${text}`);
    assert.deepEqual(layout.missing, [], `${normal}: ${text}`);
    font.dispose();
  }
});

test('the geometry adds up: glyphs and lines cover the arrays in order, inside their boxes', async () => {
  const font = await openFont(pathToFileURL(fixture('arcs.shx')));
  const r = font.layout('OCFB\nBFCO X', { height: 8, rotation: 20 });
  assert.equal(r.segments.length % SEGMENT_STRIDE, 0);
  assert.equal(r.arcs.length % ARC_STRIDE, 0);
  assert.equal(r.circles.length % CIRCLE_STRIDE, 0);
  assert.ok(r.arcs.length > 0 && r.circles.length > 0);
  const next = { segment: 0, arc: 0, circle: 0 };
  const inside = (b, x, y) => b && x >= b.minX - 1e-9 && x <= b.maxX + 1e-9 && y >= b.minY - 1e-9 && y <= b.maxY + 1e-9;
  r.lines.forEach((line, li) => {
    for (let gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
      const g = r.glyphs[gi];
      assert.equal(g.line, li);
      assert.deepEqual([g.firstSegment, g.firstArc, g.firstCircle], [next.segment, next.arc, next.circle]);
      next.segment += g.segmentCount;
      next.arc += g.arcCount;
      next.circle += g.circleCount;
      for (let i = g.firstSegment; i < g.firstSegment + g.segmentCount; ++i) {
        const [x0, y0, x1, y1] = r.segments.subarray(i * SEGMENT_STRIDE, (i + 1) * SEGMENT_STRIDE);
        assert.ok(inside(g.ink, x0, y0) && inside(g.ink, x1, y1) && inside(line.ink, x1, y1));
      }
      for (let i = g.firstArc; i < g.firstArc + g.arcCount; ++i) {
        const [cx, cy, radius, start, end, axx, axy, ayx, ayy] = r.arcs.subarray(i * ARC_STRIDE, (i + 1) * ARC_STRIDE);
        // Round text: the axes are the radius's, and the arc's ends lie in the glyph's box.
        assert.ok(radius > 0 && start < end);
        assert.ok(Math.abs(axx - radius) < 1e-9 && Math.abs(ayy - radius) < 1e-9 && Math.abs(axy) < 1e-9 && Math.abs(ayx) < 1e-9);
        assert.ok(inside(g.ink, cx + radius * Math.cos(end), cy + radius * Math.sin(end)));
      }
    }
  });
  assert.deepEqual(next, { segment: r.segments.length / 4, arc: r.arcs.length / 9, circle: r.circles.length / 7 });
  // 'X' draws a stroke, then its program stops at a byte no command starts with.
  const x = r.glyphs.find((g) => g.code === 0x58);
  assert.equal(x.segmentCount, 1);
  assert.ok(r.ink.minX <= r.lines[1].ink.minX && r.ink.maxY >= r.lines[0].ink.maxY);
  font.dispose();
});

test('justification places the text around the position and between the two points', async () => {
  const font = await openFont(pathToFileURL(bundled('linea.shx')));
  const centred = font.layout('Centre', { height: 10, halign: 'center', position: { x: 50, y: 20 } });
  assert.ok(Math.abs((centred.ink.minX + centred.ink.maxX) / 2 - 50) < 1);
  const middle = font.layout('Middle', { height: 10, halign: 'middle', position: { x: 0, y: 0 } });
  assert.ok(Math.abs(middle.advanceBox.minY + middle.advanceBox.maxY) < 1e-9);
  assert.ok(Math.abs(middle.advanceBox.minX + middle.advanceBox.maxX) < 1e-9);
  const fit = font.layout('Fit', { height: 10, halign: 'fit', position: { x: 0, y: 0 }, second: { x: 100, y: 0 } });
  assert.ok(Math.abs(fit.lines[0].advance - 100) < 1e-9, String(fit.lines[0].advance));
  const top = font.layout('Top', { height: 10, valign: 'top' });
  assert.ok(Math.abs(top.advanceBox.maxY) < 1e-9);
  font.dispose();
});

test('text the library refuses is an Error with its reason and the offset', async () => {
  const font = await openFont(pathToFileURL(bundled('linea.shx')));
  // A lone surrogate is no UTF-16: the library says so, nothing is
  // re-encoded into some other character.
  for (const [text, offset] of [['\ud800 a', 0], ['ab\udc00', 2], ['a\ud800', 1]]) {
    expectError(() => font.layout(text), 'invalid-text', 'surrogate');
    try {
      font.layout(text);
    } catch (e) {
      assert.equal(e.offset, offset, text);
    }
  }
  // A character beyond the Basic Multilingual Plane is text, drawn as the fallback.
  assert.deepEqual(font.layout('\u{1D11E} a').missing, [0x1D11E]);
  assert.equal(font.layout('').lines.length, 1);
  font.dispose();
});

test('a style or options the library refuses is an Error with the reason', async () => {
  const font = await openFont(pathToFileURL(bundled('linea.shx')));
  const CASES = [
    [{ oblique: 89 }, {}, 'oblique'],
    [{ height: 0 }, {}, 'height'],
    [{ height: NaN }, {}, 'height'],
    [{ lineSpacing: -1 }, {}, 'spacing'],
    [{ halign: 'aligned' }, {}, 'point'],
    [{ height: '10' }, {}, 'height must be a number'],
    [{ halign: 'centre' }, {}, 'halign must be one of left, center'],
    [{ widthfactor: 2 }, {}, 'no field widthfactor'],
    [{ position: [1, 2] }, {}, 'position.x'],
    [{}, { workLimit: -1 }, 'workLimit'],
    [{}, { workLimit: 1.5 }, 'workLimit'],
    [{}, { tabwidth: 1 }, 'no field tabwidth'],
  ];
  for (const [style, options, part] of CASES) {
    expectError(() => font.layout('A', style, options), 'invalid-argument', part);
  }
  expectError(() => font.layout(42), 'invalid-argument', 'string');
  // The font is still good.
  assert.ok(font.layout('A', { oblique: 30 }).segments.length > 0);
  font.dispose();
});

test('a hostile font stops at its limits with a clear error, and stays usable', async () => {
  const font = await openFont(pathToFileURL(fixture('fanout.shx')));
  // Each 'A' would draw a billion strokes: the library's default bounds on
  // geometry and work stop it, whichever comes first.
  expectError(() => font.layout('A'.repeat(100)), 'geometry-limit', 'limit');
  expectError(() => font.layout('A'.repeat(10), {}, { geometryLimit: 0, workLimit: 1000000 }), 'work-limit', 'limit');
  expectError(() => font.layout('A', {}, { geometryLimit: 1000 }), 'geometry-limit');
  assert.equal(font.layout('\t', {}, { workLimit: 10 }).glyphs.length, 1);
  font.dispose();
});

test('a glyph by its code, as a chart cell lays it out, and the character that reaches it', async () => {
  const arcs = await openFont(pathToFileURL(fixture('arcs.shx')));
  const o = arcs.layoutGlyph(0x4F, { height: 21 });
  assert.equal(o.glyphs.length, 1);
  assert.equal(o.glyphs[0].missing, false);
  assert.deepEqual(Array.from(o.circles), [8, 10, 8, 8, 0, 0, 8], 'O is a circle of radius 8 about (8, 10)');
  // X stops at its invalid byte: what it drew before stays, and the
  // description says why it stops.
  assert.equal(arcs.layoutGlyph(0x58, { height: 21 }).segments.length, SEGMENT_STRIDE);
  assert.match(arcs.describe().shapes.find((s) => s.code === 0x58).problem, /15/);
  assert.equal(arcs.describe().shapes.find((s) => s.code === 0x4F).problem, '');
  expectError(() => arcs.layoutGlyph(70000), 'invalid-argument');
  arcs.dispose();

  const pair = await openFont(pathToFileURL(bundled('linea.shx')), { big: pathToFileURL(fixture('nippa1.shx')) });
  const word = pair.layoutGlyph(0x8CEA, { height: 10 }, { big: true });
  assert.equal(word.circles.length, CIRCLE_STRIDE, '語 holds one circle');
  assert.deepEqual(word.glyphs.map((g) => g.code), [0x8A9E]);
  assert.deepEqual([0x93FA, 0x967B, 0x8CEA].map((c) => pair.characterOf(c, { big: true })), ['日', '本', '語']);
  assert.equal(pair.characterOf(0x0101, { big: true }), null);
  // A shapes font's 256 to 258 are reached by the degree, plus-minus and
  // diameter signs, which leave their own codes unreached.
  assert.deepEqual([65, 256, 257, 258, 0xB0, 0].map((c) => pair.characterOf(c)), ['A', '°', '±', '∅', null, null]);
  expectError(() => pair.layoutGlyph(0xB0), 'invalid-argument');
  pair.dispose();
});

// Font (a Unicode font alone where the tool takes --unifont), lines, and the
// placement and document options, as the tool's options name them.
const SVG_CASES = [
  ['linea.shx', ['Hello, 42'], { height: 10, rotation: 0 }, { margin: 2.5, strokeWidth: 0.8, scale: 4, unit: '',
    color: '#000000', background: '' }],
  ['arcs', ['OCFB', 'BFCO'], { height: 7.5, rotation: 30 }, { margin: 1, strokeWidth: 0.3, scale: 1.5, unit: 'mm',
    color: '#102030', background: '#ffeedd' }],
  ['polyglot.shx', ['Ωμεγα', '', 'Жж'], { height: 3, rotation: -12.5 }, { margin: 0, strokeWidth: 0.2, scale: 0.25,
    unit: 'in', color: '#00ff00', background: '' }],
];

test('the SVG is the one the tool writes, byte for byte', async () => {
  const dir = await mkdtemp(path.join(tmpdir(), 'shxfont-svg-'));
  try {
    for (const [name, lines, style, svg] of SVG_CASES) {
      const file = name.endsWith('.shx') ? bundled(name) : fixture(`${name}.shx`);
      const out = path.join(dir, 'tool.svg');
      execFileSync(TOOL, ['render', name === 'polyglot.shx' ? '--unifont' : '--font', file, '-H', String(style.height),
        '--rotation', String(style.rotation), '--margin', String(svg.margin), '--stroke-width', String(svg.strokeWidth),
        '--scale', String(svg.scale), '--units', svg.unit || 'px', '--color', svg.color,
        '--background', svg.background || 'none', '--measure', 'strokes', '-o', out, '--', ...lines],
      { stdio: ['ignore', 'pipe', 'pipe'] });
      const font = await openFont(pathToFileURL(file));
      const text = lines.join('\n');
      const mine = toSvg(font.layout(text, style), { ...svg, title: text });
      assert.equal(mine, await readFile(out, 'utf8'), name);
      font.dispose();
    }
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test('toSvg refuses what is no layout', async () => {
  const font = await openFont(pathToFileURL(bundled('linea.shx')));
  const layout = font.layout('ok');
  expectError(() => toSvg({}), 'invalid-argument', 'layout');
  expectError(() => toSvg(layout, { colour: 'red' }), 'invalid-argument', 'colour');
  const broken = { ...layout, glyphs: layout.glyphs.map((g) => ({ ...g, segmentCount: g.segmentCount + 1000 })) };
  expectError(() => toSvg(broken), 'invalid-argument', 'past');
  assert.ok(toSvg(layout).startsWith('<?xml'));
  font.dispose();
});

test('fonts open at once keep their own glyphs and placements', async () => {
  const a = await openFont(pathToFileURL(bundled('linea.shx')));
  const b = await openFont(pathToFileURL(bundled('scripta.shx')), { big: pathToFileURL(fixture('nippa1.shx')) });
  const alone = [a.layout('Abc 日', { height: 3 }), b.layout('Abc 日', { height: 4, rotation: 30 })];
  for (let i = 0; i < 3; ++i) {
    assert.deepEqual(b.layout('Abc 日', { height: 4, rotation: 30 }), alone[1]);
    assert.deepEqual(a.layout('Abc 日', { height: 3 }), alone[0]);
  }
  assert.deepEqual(alone[0].missing, [0x65E5]);
  assert.deepEqual(alone[1].missing, []);
  a.dispose();
  b.dispose();
});
