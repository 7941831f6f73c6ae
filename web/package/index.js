// shxfont: SHX shape fonts in JavaScript. The library runs as a WebAssembly
// module; this file is its JavaScript face (see index.d.ts for the API).
//
// Fonts are written into the module's own file system under the name they
// came with (a big font's name picks its encoding class) and opened from
// there; every result is copied out of the module's memory, so it stays
// valid after later calls and after the font is disposed.
import createShxModule from './libshx.js';
import { version } from './version.js';

export { version };

/// Rows of the geometry arrays: how many numbers each piece takes.
export const SEGMENT_STRIDE = 4;
export const ARC_STRIDE = 9;
export const CIRCLE_STRIDE = 7;

const GLYPH_ROW = 16;
const LINE_ROW = 13;

// The text API's error codes, by number.
const ERROR_CODES = ['none', 'not-found', 'not-readable', 'not-shx', 'damaged', 'wrong-kind', 'needs-normal-font',
  'invalid-argument', 'invalid-text', 'work-limit', 'out-of-memory', 'geometry-limit'];

const HALIGN = { left: 0, center: 1, right: 2, aligned: 3, middle: 4, fit: 5 };
const VALIGN = { baseline: 0, bottom: 1, middle: 2, top: 3 };

const STYLE_DEFAULTS = {
  height: 1, widthFactor: 1, oblique: 0, rotation: 0, backward: false, upsideDown: false, lineSpacing: 1.6,
  halign: 'left', valign: 'baseline', position: { x: 0, y: 0 }, second: { x: 0, y: 0 },
};
// An option left out keeps the library's own default.
const OPTION_DEFAULTS = { escapes: undefined, workLimit: undefined, workPerCharacter: undefined,
  tabWidth: undefined, geometryLimit: undefined };

/// A failure of the library or of a call: `code` names its kind, `offset`
/// says where in the file or the text it was found (or is -1).
export class ShxError extends Error {
  constructor(message, code, offset = -1) {
    super(message);
    this.name = 'ShxError';
    this.code = code;
    this.offset = offset;
  }
}

const invalid = (message) => new ShxError(message, 'invalid-argument');

// ---- the module ------------------------------------------------------------

function isBytes(v) {
  return v instanceof ArrayBuffer || ArrayBuffer.isView(v);
}

function asBytes(v) {
  if (v instanceof Uint8Array) return v;
  if (v instanceof ArrayBuffer) return new Uint8Array(v);
  return new Uint8Array(v.buffer, v.byteOffset, v.byteLength);
}

const inNode = typeof process == 'object' && typeof process.versions == 'object' &&
  typeof process.versions.node == 'string' && typeof window != 'object';

// Bytes of a URL: fetched, or read from disk for a file: URL or a path in
// Node (whose fetch does not read files).
async function readUrl(url, what) {
  let u;
  // In Node a string that names no scheme is a file's path (a drive letter
  // is no scheme).
  if (inNode && typeof url === 'string' && (!/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(url) || /^[a-zA-Z]:[\\/]/.test(url))) {
    const { pathToFileURL } = await import(/* webpackIgnore: true */ 'node:url');
    url = pathToFileURL(url);
  }
  try {
    u = url instanceof URL ? url : new URL(String(url), globalThis.location ? globalThis.location.href : undefined);
  } catch (e) {
    throw invalid(`${what}: ${String(url)} is not a URL`);
  }
  if (u.protocol === 'file:' && inNode) {
    const { readFile } = await import(/* webpackIgnore: true */ 'node:fs/promises');
    try {
      return new Uint8Array(await readFile(u));
    } catch (e) {
      throw new ShxError(`cannot read ${u.href}: ${e.message}`, e.code === 'ENOENT' ? 'not-found' : 'not-readable');
    }
  }
  let response;
  try {
    response = await fetch(u);
  } catch (e) {
    throw new ShxError(`cannot fetch ${u.href}: ${e.message}`, 'not-readable');
  }
  if (!response.ok) {
    throw new ShxError(`cannot fetch ${u.href} (${response.status})`, response.status === 404 ? 'not-found' : 'not-readable');
  }
  return new Uint8Array(await response.arrayBuffer());
}

async function instantiate(source, imports) {
  if (source instanceof WebAssembly.Module) return WebAssembly.instantiate(source, imports);
  if (isBytes(source)) return (await WebAssembly.instantiate(asBytes(source), imports)).instance;
  const url = source === undefined ? new URL('./libshx.wasm', import.meta.url) : source;
  const u = url instanceof URL ? url : new URL(String(url), import.meta.url);
  if (!(u.protocol === 'file:' && inNode) && WebAssembly.instantiateStreaming) {
    const response = await fetch(u);
    if (!response.ok) throw new Error(`cannot fetch ${u.href} (${response.status})`);
    // Streaming needs the wasm content type; a server that sends another
    // still gets the module read whole.
    if ((response.headers.get('content-type') || '').startsWith('application/wasm')) {
      return (await WebAssembly.instantiateStreaming(response, imports)).instance;
    }
    return (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance;
  }
  return (await WebAssembly.instantiate(await readUrl(u, 'the module'), imports)).instance;
}

// One instance of the module, with the helpers every call needs. An abort
// (a fault inside the module) leaves it unusable; the next init makes a new one.
class Runtime {
  constructor(m) {
    this.m = m;
    this.dead = null;
    this.serial = 0;
    m.FS.mkdir('/fonts');
  }

  // Calls an export; strings are copied in as UTF-8 for the call.
  call(name, ...args) {
    if (this.dead) throw this.dead;
    const m = this.m;
    const held = [];
    try {
      const converted = args.map((v) => {
        if (typeof v !== 'string') return v;
        const size = m.lengthBytesUTF8(v) + 1;
        const ptr = m._malloc(size);
        if (!ptr) throw new ShxError('out of memory', 'out-of-memory');
        held.push(ptr);
        m.stringToUTF8(v, ptr, size);
        return ptr;
      });
      return m['_' + name](...converted);
    } catch (e) {
      throw this.fault(e);
    } finally {
      if (!this.dead) held.forEach((p) => m._free(p));
    }
  }

  fault(e) {
    if (e instanceof ShxError) return e;
    this.dead = new ShxError(`the WebAssembly module stopped (${e && e.message ? e.message : e}); ` +
      'open the fonts again', 'aborted');
    if (current && current.runtime === this) current = null;
    return this.dead;
  }

  // Memory in the module for a call; 8-byte aligned (malloc's own).
  alloc(bytes) {
    if (this.dead) throw this.dead;
    const ptr = this.m._malloc(Math.max(bytes, 8));
    if (!ptr) throw new ShxError('out of memory in the module', 'out-of-memory');
    return ptr;
  }

  free(ptr) {
    if (!this.dead) this.m._free(ptr);
  }

  // Calls fn with a copy of the row of doubles in the module's memory.
  withRow(row, fn) {
    const ptr = this.alloc(row.length * 8);
    try {
      this.m.HEAPF64.set(row, ptr / 8);
      return fn(ptr);
    } finally {
      this.free(ptr);
    }
  }

  string(ptr) { return this.m.UTF8ToString(ptr); }
  json(ptr) { return JSON.parse(this.m.UTF8ToString(ptr)); }

  lastError() {
    const m = this.m;
    const number = m._shxweb_error_code();
    return new ShxError(this.string(m._shxweb_error_message()), ERROR_CODES[number] || 'error',
      m._shxweb_error_offset());
  }

  // Doubles at ptr, copied out (views are taken after the call: the heap may
  // have grown during it).
  doubles(ptr, n) {
    return n > 0 ? this.m.HEAPF64.slice(ptr / 8, ptr / 8 + n) : new Float64Array(0);
  }

  // Writes bytes under their own name in a folder of their own; returns the path.
  writeFile(name, bytes) {
    if (this.dead) throw this.dead;
    const dir = `/fonts/${++this.serial}`;
    const safe = String(name).replace(/[/\\\0]/g, '_') || 'font.shx';
    try {
      this.m.FS.mkdir(dir);
      this.m.FS.writeFile(`${dir}/${safe}`, bytes);
    } catch (e) {
      this.removeFile(`${dir}/${safe}`);
      throw e instanceof Error && /Aborted|RuntimeError/.test(e.message) ? this.fault(e)
        : new ShxError(`cannot hold ${safe} in memory`, 'out-of-memory');
    }
    return `${dir}/${safe}`;
  }

  removeFile(path) {
    if (this.dead) return;
    try {
      this.m.FS.unlink(path);
    } catch (e) { /* not written */ }
    try {
      this.m.FS.rmdir(path.slice(0, path.lastIndexOf('/')));
    } catch (e) { /* not made */ }
  }
}

let current = null;  // {runtime: Promise<Runtime>, ...} of the module in use

/// Starts the module (once; later calls return the same promise until it
/// stopped). Every other call starts it on first use; call init to say
/// where the .wasm file is.
export function init(options = {}) {
  return start(options).then(() => undefined);
}

function start(options = {}) {
  if (current && !current.failed) return current.promise;
  const entry = { failed: false };
  entry.promise = (async () => {
    let failLoad;
    const loadFailed = new Promise((_, reject) => { failLoad = reject; });
    const factory = createShxModule({
      // The core prints a short line for some load failures; the API
      // reports every failure itself.
      print: () => {},
      printErr: () => {},
      instantiateWasm(imports, receive) {
        instantiate(options.wasm, imports).then((instance) => receive(instance), (e) => failLoad(e));
        return {};
      },
    });
    let m;
    try {
      m = await Promise.race([factory, loadFailed]);
    } catch (e) {
      entry.failed = true;
      throw new ShxError(`cannot start the WebAssembly module: ${e && e.message ? e.message : e}`, 'not-readable');
    }
    entry.runtime = new Runtime(m);
    return entry.runtime;
  })();
  current = entry;
  return entry.promise;
}

async function runtime() {
  for (;;) {
    const r = await start();
    if (!r.dead) return r;
  }
}

// ---- fonts ----------------------------------------------------------------

function nameOf(source, fallback) {
  if (isBytes(source)) return fallback;
  const text = source instanceof URL ? source.pathname : String(source).split(/[?#]/)[0];
  const last = decodeURIComponent(text.slice(text.lastIndexOf('/') + 1));
  return last || fallback;
}

async function bytesOf(source, what) {
  if (isBytes(source)) return asBytes(source);
  if (typeof source === 'string' || source instanceof URL) return readUrl(source, what);
  throw invalid(`${what} must be bytes (Uint8Array or ArrayBuffer), a URL or a URL string`);
}

function describeJson(d) {
  const out = {
    isFont: d.font,
    kind: d.font ? d.kind : null,
    version: d.version || '',
    info: null,
    ranges: d.ranges || [],
    shapes: (d.shapes || []).map(([code, name, size, problem]) => ({ code, name, size, problem })),
    defects: (d.defects || []).map(([offset, reason]) => ({ offset, reason })),
  };
  if (d.info) out.info = { ...d.info };
  if (d.firstCode !== undefined) {
    out.firstCode = d.firstCode;
    out.lastCode = d.lastCode;
  }
  return out;
}

/// What the bytes are: the font's kind, header, information, shapes and
/// defects, or what is wrong with them (also for bytes that are no font).
export async function describeFont(source, options = {}) {
  const bytes = await bytesOf(source, 'the font');
  const r = await runtime();
  const path = r.writeFile(options.name || nameOf(source, 'font.shx'), bytes);
  try {
    return describeJson(r.json(r.call('shxweb_describe_file', path)));
  } finally {
    r.removeFile(path);
  }
}

// Fonts the program let go of without dispose(): their handle and files
// are freed when they are collected.
const collected = typeof FinalizationRegistry === 'function'
  ? new FinalizationRegistry((held) => release(held)) : null;

function release(held) {
  if (held.released) return;
  held.released = true;
  const r = held.runtime;
  if (!r.dead) {
    try {
      r.m._shxweb_font_close(held.handle);
    } catch (e) {
      r.fault(e);
    }
  }
  for (const p of held.paths) r.removeFile(p);
}

/// Opens a font, or a pair of a normal font and a big font (options.big),
/// from bytes or a URL.
export async function openFont(source, options = {}) {
  if (source === undefined || source === null) throw invalid('no font given');
  const [normalBytes, bigBytes] = await Promise.all([
    bytesOf(source, 'the font'),
    options.big === undefined || options.big === null ? null : bytesOf(options.big, 'the big font'),
  ]);
  const r = await runtime();
  const name = options.name || nameOf(source, 'font.shx');
  const bigName = bigBytes ? options.bigName || nameOf(options.big, 'bigfont.shx') : '';
  const paths = [r.writeFile(name, normalBytes)];
  try {
    if (bigBytes) paths.push(r.writeFile(bigName, bigBytes));
    const handle = r.call('shxweb_font_open', paths[0], paths[1] || '');
    if (!handle) {
      const e = r.lastError();
      // The module knows the files by their place in its file system.
      e.message = e.message.split(paths[0]).join(name);
      if (paths[1]) e.message = e.message.split(paths[1]).join(bigName);
      throw e;
    }
    return new Font(r, handle, paths, name, bigName);
  } catch (e) {
    for (const p of paths) r.removeFile(p);
    throw e;
  }
}

function number(value, key) {
  if (typeof value !== 'number') throw invalid(`${key} must be a number, not ${typeof value}`);
  return value;
}

function point(value, key) {
  if (!value || typeof value !== 'object') throw invalid(`${key} must be a point {x, y}`);
  return [number(value.x, `${key}.x`), number(value.y, `${key}.y`)];
}

function merged(given, defaults, what) {
  if (given === undefined || given === null) return { ...defaults };
  if (typeof given !== 'object') throw invalid(`the ${what} must be an object`);
  for (const key of Object.keys(given)) {
    if (!(key in defaults)) throw invalid(`the ${what} has no field ${key}`);
  }
  return { ...defaults, ...given };
}

function box(a, at) {
  return Number.isNaN(a[at]) ? null : { minX: a[at], minY: a[at + 1], maxX: a[at + 2], maxY: a[at + 3] };
}

/// An open font or pair. Dispose of it when done (it is also freed when it
/// is collected, but memory in the module is not seen by the collector).
export class Font {
  constructor(r, handle, paths, name, bigName) {
    this._held = { runtime: r, handle, paths, released: false };
    if (collected) collected.register(this, this._held, this);
    const facts = r.json(r.call('shxweb_font_facts', handle));
    this.name = name;
    this.bigName = bigName || null;
    this.kind = facts.kind;
    this.hasBigFont = facts.hasBigFont;
    this.ascent = facts.ascent;
    this.descent = facts.descent;
    this.encodingClass = facts.encodingClass;
  }

  _use() {
    const held = this._held;
    if (held.released) throw new ShxError('the font was disposed', 'disposed');
    if (held.runtime.dead) throw held.runtime.dead;
    return held.runtime;
  }

  /// Frees the font in the module. Calls after this throw.
  dispose() {
    if (this._held.released) return;
    if (collected) collected.unregister(this);
    release(this._held);
  }

  /// What the normal font's file (or with {big: true} the big font's) says
  /// of itself; null for the big font of a font without one.
  describe(options = {}) {
    const r = this._use();
    const d = r.json(r.call('shxweb_font_describe', this._held.handle, options.big ? 1 : 0));
    return d === null ? null : describeJson(d);
  }

  /// Whether the font draws the character (a one-character string or a code
  /// point) with a glyph of its own.
  hasGlyph(character) {
    const r = this._use();
    const code = typeof character === 'string' ? character.codePointAt(0) : character;
    if (!Number.isInteger(code) || code < 0) throw invalid('hasGlyph takes a character or a code point');
    return r.call('shxweb_font_has_glyph', this._held.handle, code) === 1;
  }

  /// Lays out text (lines end at \n, \r\n or \r) with a style; throws a
  /// ShxError with the library's reason when it refuses.
  layout(text, style, options) {
    const r = this._use();
    if (typeof text !== 'string') throw invalid('the text must be a string');
    const row = styleRow(style, options);
    const m = r.m;
    // The string's own UTF-16 code units: the library reads them, and
    // refuses a lone surrogate as it refuses any text that is not UTF-16.
    const ptr = r.alloc(text.length * 2);
    let ok;
    try {
      const units = m.HEAPU16;
      for (let i = 0, at = ptr / 2; i < text.length; ++i) units[at + i] = text.charCodeAt(i);
      ok = r.withRow(row, (rowPtr) => r.call('shxweb_layout', this._held.handle, ptr, text.length, rowPtr));
    } finally {
      r.free(ptr);
    }
    if (!ok) throw r.lastError();
    return readLayout(r);
  }

  /// Lays out the glyph stored under `code` (of the big font with
  /// options.big), as a chart's cell does: the character that reaches the
  /// code, alone, without escapes. Throws when no character reaches it.
  layoutGlyph(code, style, options = {}) {
    const r = this._use();
    checkCode(code);
    const { big, ...rest } = options || {};
    const row = styleRow(style, rest);
    const ok = r.withRow(row, (rowPtr) => r.call('shxweb_layout_glyph', this._held.handle, code, big ? 1 : 0, rowPtr));
    if (!ok) throw r.lastError();
    return readLayout(r);
  }

  /// The character whose drawing reaches the glyph stored under `code` (of
  /// the big font with {big: true}): for a big font the character of the
  /// pair's encoding class; for a shapes font the code, but for 256, 257 and
  /// 258, reached by the degree, plus-minus and diameter signs; for a Unicode
  /// font the code itself. null when no character reaches it.
  characterOf(code, options = {}) {
    const r = this._use();
    checkCode(code);
    const c = r.call('shxweb_font_character', this._held.handle, code, options.big ? 1 : 0);
    return c > 0 ? String.fromCodePoint(c) : null;
  }

  /// The program of the shape `code` as commands (of the big font with
  /// {big: true}); null when the file has no such shape.
  program(code, options = {}) {
    const r = this._use();
    checkCode(code);
    const p = r.json(r.call('shxweb_font_program', this._held.handle, code, options.big ? 1 : 0));
    if (p === null) return null;
    return {
      name: p.name,
      size: p.size,
      commands: p.commands.map(([offset, bytes, source, words]) => ({ offset, bytes, source, words })),
      stops: p.stops,
    };
  }
}

function checkCode(code) {
  if (!Number.isInteger(code) || code < 0 || code > 0xFFFF) throw invalid('a glyph code is a whole number from 0 to 65535');
}

// The style and options as the module reads them: one row of numbers.
function styleRow(style, options) {
  const s = merged(style, STYLE_DEFAULTS, 'style');
  const o = merged(options, OPTION_DEFAULTS, 'options');
  const halign = HALIGN[s.halign], valign = VALIGN[s.valign];
  if (halign === undefined) throw invalid(`halign must be one of ${Object.keys(HALIGN).join(', ')}`);
  if (valign === undefined) throw invalid(`valign must be one of ${Object.keys(VALIGN).join(', ')}`);
  const [x, y] = point(s.position, 'position');
  const [x2, y2] = point(s.second, 'second');
  for (const key of ['workLimit', 'workPerCharacter', 'geometryLimit']) {
    if (o[key] !== undefined && (!Number.isSafeInteger(o[key]) || o[key] < 0)) {
      throw invalid(`${key} must be a whole number of at least 0`);
    }
  }
  const given = (v, fn) => (v === undefined ? NaN : fn(v));
  return new Float64Array([number(s.height, 'height'), number(s.widthFactor, 'widthFactor'),
    number(s.oblique, 'oblique'), number(s.rotation, 'rotation'), s.backward ? 1 : 0, s.upsideDown ? 1 : 0,
    number(s.lineSpacing, 'lineSpacing'), halign, valign, x, y, x2, y2, given(o.escapes, (v) => (v ? 1 : 0)),
    given(o.workLimit, Number), given(o.workPerCharacter, Number), given(o.tabWidth, (v) => number(v, 'tabWidth')),
    given(o.geometryLimit, Number)]);
}

const SVG_DEFAULTS = { view: null, margin: 0, strokeWidth: 0.1, scale: 1, unit: '', color: '#000000',
  background: '', title: '' };

/// The layout as an SVG document, written by the library's one SVG writer
/// (the same bytes as the C++, C, Python and tool front ends write).
export function toSvg(layout, options) {
  const r = current && current.runtime;
  if (!r || r.dead) throw invalid('the module is not started: open a font first');
  if (!layout || !(layout.segments instanceof Float64Array) || !Array.isArray(layout.glyphs) ||
      !Array.isArray(layout.lines)) {
    throw invalid('toSvg takes a layout that Font.layout or Font.layoutGlyph gave');
  }
  const o = merged(options, SVG_DEFAULTS, 'SVG options');
  for (const key of ['unit', 'color', 'background', 'title']) {
    if (typeof o[key] !== 'string') throw invalid(`${key} must be a string`);
  }
  const view = o.view === null ? [NaN, NaN, NaN, NaN]
    : [number(o.view.minX, 'view.minX'), number(o.view.minY, 'view.minY'), number(o.view.maxX, 'view.maxX'),
      number(o.view.maxY, 'view.maxY')];
  const glyphs = new Float64Array(layout.glyphs.length * GLYPH_ROW);
  layout.glyphs.forEach((g, i) => {
    glyphs.set([g.code, g.line, g.firstSegment, g.segmentCount, g.firstArc, g.arcCount, g.firstCircle,
      g.circleCount, g.missing ? 1 : 0, g.origin.x, g.origin.y, g.advance, ...boxRow(g.ink)], i * GLYPH_ROW);
  });
  const lines = new Float64Array(layout.lines.length * LINE_ROW);
  layout.lines.forEach((l, i) => {
    lines.set([l.origin.x, l.origin.y, l.advance, ...boxRow(l.ink), ...boxRow(l.advanceBox), l.firstGlyph,
      l.glyphCount], i * LINE_ROW);
  });
  const totals = new Float64Array([...boxRow(layout.ink), ...boxRow(layout.advanceBox), layout.advance]);
  const numbers = new Float64Array([...view, number(o.margin, 'margin'), number(o.strokeWidth, 'strokeWidth'),
    number(o.scale, 'scale')]);
  const rows = [layout.segments, layout.arcs, layout.circles, glyphs, lines, totals, numbers];
  const ptrs = rows.map((a) => r.alloc(a.length * 8));
  try {
    rows.forEach((a, i) => r.m.HEAPF64.set(a, ptrs[i] / 8));
    const svg = r.call('shxweb_svg', ptrs[0], layout.segments.length / SEGMENT_STRIDE, ptrs[1],
      layout.arcs.length / ARC_STRIDE, ptrs[2], layout.circles.length / CIRCLE_STRIDE, ptrs[3], layout.glyphs.length,
      ptrs[4], layout.lines.length, ptrs[5], ptrs[6], o.unit, o.color, o.background, o.title);
    if (!svg) throw r.lastError();
    return r.string(svg);
  } finally {
    ptrs.forEach((p) => r.free(p));
  }
}

function boxRow(b) {
  return b ? [b.minX, b.minY, b.maxX, b.maxY] : [NaN, NaN, NaN, NaN];
}

function readLayout(r) {
  const m = r.m;
  const glyphCount = m._shxweb_result_glyph_count();
  const lineCount = m._shxweb_result_line_count();
  const g = r.doubles(m._shxweb_result_glyphs(), glyphCount * GLYPH_ROW);
  const l = r.doubles(m._shxweb_result_lines(), lineCount * LINE_ROW);
  const t = r.doubles(m._shxweb_result_totals(), 9);
  const glyphs = new Array(glyphCount);
  for (let i = 0, a = 0; i < glyphCount; ++i, a += GLYPH_ROW) {
    glyphs[i] = {
      code: g[a], line: g[a + 1], firstSegment: g[a + 2], segmentCount: g[a + 3], firstArc: g[a + 4],
      arcCount: g[a + 5], firstCircle: g[a + 6], circleCount: g[a + 7], missing: g[a + 8] !== 0,
      origin: { x: g[a + 9], y: g[a + 10] }, advance: g[a + 11], ink: box(g, a + 12),
    };
  }
  const lines = new Array(lineCount);
  for (let i = 0, a = 0; i < lineCount; ++i, a += LINE_ROW) {
    lines[i] = {
      origin: { x: l[a], y: l[a + 1] }, advance: l[a + 2], ink: box(l, a + 3), advanceBox: box(l, a + 7),
      firstGlyph: l[a + 11], glyphCount: l[a + 12],
    };
  }
  const missingCount = m._shxweb_result_missing_count();
  const at = m._shxweb_result_missing() / 4;
  return {
    segments: r.doubles(m._shxweb_result_segments(), m._shxweb_result_segment_count() * SEGMENT_STRIDE),
    arcs: r.doubles(m._shxweb_result_arcs(), m._shxweb_result_arc_count() * ARC_STRIDE),
    circles: r.doubles(m._shxweb_result_circles(), m._shxweb_result_circle_count() * CIRCLE_STRIDE),
    glyphs,
    lines,
    ink: box(t, 0),
    advanceBox: box(t, 4),
    advance: t[8],
    missing: Array.from(m.HEAPU32.subarray(at, at + missingCount)),
  };
}
