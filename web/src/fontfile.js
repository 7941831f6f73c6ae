// What the page shows about a font file beside its drawing: its kind, header
// fields and the list of its shapes with their bytes. Every read is bounds
// checked: a damaged file gives what could be read and the reason it stopped.

const SIGNATURES = [
  ['Tessarn-86 shapes', 'shapes'],
  ['Tessarn-86 bigfont', 'bigfont'],
  ['Tessarn-86 unifont', 'unifont'],
];

class Reader {
  constructor(bytes, at = 0) {
    this.b = bytes;
    this.at = at;
  }
  left() { return this.b.length - this.at; }
  need(n, what) {
    if (this.left() < n) throw new Error(`the file ends inside ${what} (offset ${this.at})`);
  }
  u8(what) { this.need(1, what); return this.b[this.at++]; }
  u16(what) { this.need(2, what); const v = this.b[this.at] | (this.b[this.at + 1] << 8); this.at += 2; return v; }
  i16(what) { const v = this.u16(what); return v >= 0x8000 ? v - 0x10000 : v; }
  u32(what) { const lo = this.u16(what), hi = this.u16(what); return lo + hi * 0x10000; }
  bytes(n, what) { this.need(n, what); const v = this.b.subarray(this.at, this.at + n); this.at += n; return v; }
}

function ascii(bytes) {
  let s = '';
  for (const c of bytes) s += c >= 0x20 && c < 0x7F ? String.fromCharCode(c) : '?';
  return s;
}

// A definition: name bytes up to a zero byte, then the program.
function splitDefinition(def) {
  const zero = def.indexOf(0);
  if (zero < 0) return { name: ascii(def), program: new Uint8Array(0) };
  return { name: ascii(def.subarray(0, zero)), program: def.subarray(zero + 1) };
}

function signatureOf(bytes) {
  for (const [sig, kind] of SIGNATURES) {
    if (bytes.length >= sig.length && ascii(bytes.subarray(0, sig.length)) === sig) return kind;
  }
  return null;
}

/// The kind of font the bytes are, or null when they are not an SHX font.
export function fontKind(bytes) {
  return signatureOf(bytes);
}

/// Reads what the page shows of a font. Never throws: `error` says where
/// reading stopped.
export function readFontFile(bytes) {
  const info = { kind: signatureOf(bytes), version: '', glyphs: [], error: null };
  if (!info.kind) {
    info.error = 'not an SHX font';
    return info;
  }
  try {
    if (info.kind === 'shapes') info.version = ascii(bytes.subarray(18, 21));
    if (info.kind === 'unifont') info.version = ascii(bytes.subarray(19, 22));
    let end = bytes.indexOf(0x1A, 19);
    if (end < 0) throw new Error('the header has no end');
    const r = new Reader(bytes, end + 1);
    if (info.kind === 'shapes') readShapes(r, info);
    else if (info.kind === 'bigfont') readBigFont(r, bytes, info);
    else readUnifont(new Reader(bytes, 25), info);
  } catch (e) {
    info.error = e.message;
  }
  const infoGlyph = info.glyphs.find((g) => g.code === 0);
  if (infoGlyph) {
    const p = infoGlyph.program;
    info.above = p.length > 0 ? p[0] : undefined;
    info.below = p.length > 1 ? p[1] : undefined;
    info.modes = p.length > 2 ? p[2] : undefined;
    if (info.kind === 'unifont') info.encoding = p.length > 3 ? p[3] : undefined;
    info.title = infoGlyph.name;
  }
  const codes = info.glyphs.map((g) => g.code).filter((c) => c !== 0);
  if (codes.length) {
    info.minCode = Math.min(...codes);
    info.maxCode = Math.max(...codes);
  }
  return info;
}

function readShapes(r, info) {
  info.firstCode = r.u16('the code range');
  info.lastCode = r.u16('the code range');
  const count = r.i16('the shape count');
  if (count <= 0) throw new Error('the font has no shapes');
  const index = [];
  for (let i = 0; i < count; ++i) index.push({ code: r.u16('the index'), length: r.i16('the index') });
  for (const e of index) {
    if (e.length < 0) throw new Error(`shape ${e.code} has a negative length`);
    const at = r.at;
    const def = r.bytes(e.length, `shape ${e.code}`);
    info.glyphs.push({ code: e.code, offset: at, ...splitDefinition(def) });
  }
}

function readBigFont(r, bytes, info) {
  r.u16('the header');
  const size = r.i16('the index size');
  const ranges = r.i16('the range count');
  info.ranges = [];
  for (let i = 0; i < ranges; ++i) info.ranges.push([r.u16('the ranges'), r.u16('the ranges')]);
  if (size < 0) throw new Error('the index size is negative');
  for (let i = 0; i < size; ++i) {
    const code = r.u16('the index'), length = r.i16('the index'), position = r.u32('the index');
    if (position === 0) continue;
    if (length < 0 || position + length > bytes.length) {
      info.error = `shape ${code} lies outside the file`;
      continue;
    }
    info.glyphs.push({ code, offset: position, ...splitDefinition(bytes.subarray(position, position + length)) });
  }
  info.glyphs.sort((a, b) => a.code - b.code);
}

function readUnifont(r, info) {
  const count = r.u16('the glyph count');
  const seen = new Set();
  for (let i = 0; i < count; ++i) {
    const code = r.u16('a glyph record'), length = r.u16('a glyph record');
    const at = r.at;
    const def = r.bytes(length, `glyph ${code}`);
    if (seen.has(code)) continue;
    seen.add(code);
    info.glyphs.push({ code, offset: at, ...splitDefinition(def) });
  }
  info.glyphs.sort((a, b) => a.code - b.code);
}

export function hexBytes(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(' ');
}
