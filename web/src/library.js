// The library compiled to WebAssembly, behind a small JavaScript interface:
// fonts are written into the module's file system and loaded from there;
// layouts and glyphs come back as plain geometry records.
import createShxModule from './libshx.js';

const SEGMENT = 1, ARC = 2, CIRCLE = 3, LINE = 4;

export class Library {
  static async create() {
    const module = await createShxModule({
      locateFile: (name) => new URL(name, import.meta.url).href,
      // The core prints a short line for some load failures; the page
      // reports failures itself.
      print: () => {},
      printErr: (text) => console.warn(text),
    });
    return new Library(module);
  }

  constructor(module) {
    this.m = module;
    this.serial = 0;
    module.FS.mkdir('/fonts');
  }

  /// Writes bytes under their own file name (a big font's name picks its
  /// encoding class) in a folder of their own; returns the path.
  writeFont(name, bytes) {
    const dir = `/fonts/${++this.serial}`;
    this.m.FS.mkdir(dir);
    const safe = String(name).replace(/[\/\\\0]/g, '_') || 'font.shx';
    const path = `${dir}/${safe}`;
    this.m.FS.writeFile(path, bytes);
    return path;
  }

  /// Removes a font written by writeFont.
  removeFont(path) {
    this.m.FS.unlink(path);
    this.m.FS.rmdir(path.slice(0, path.lastIndexOf('/')));
  }

  /// Loads a pair; returns null on success or the reason it failed (the
  /// fonts loaded before stay in use).
  load(normal, big) {
    const ok = this.call('shxweb_open', [normal, big || '']);
    return ok ? null : this.m.UTF8ToString(this.m._shxweb_message());
  }

  /// What the font model reads of the file at `path` (see the glue's
  /// font_description.h for the fields).
  describe(path) {
    return JSON.parse(this.m.UTF8ToString(this.call('shxweb_describe', [path])));
  }

  /// Shape `code`'s program as commands, or null when the file has no such shape.
  program(path, code) {
    return JSON.parse(this.m.UTF8ToString(this.call('shxweb_program', [path, code])));
  }

  encoding() { return this.m._shxweb_encoding(); }

  /// Lays out text with a style (see placement() in main.js); returns
  /// {lines: [{items, ink, advance}], ink, advance, missing} or {error}.
  layout(text, p) {
    const ok = this.call('shxweb_layout', [text, p.height, p.rotation, p.widthFactor, p.oblique,
      p.backward ? 1 : 0, p.upsideDown ? 1 : 0, p.lineSpacing, p.halign, p.valign, p.x2, p.y2,
      p.escapes ? 1 : 0]);
    if (!ok) return { error: this.m.UTF8ToString(this.m._shxweb_message()), lines: [] };
    const records = this.records(this.m._shxweb_geometry(), this.m._shxweb_geometry_length());
    const boxes = this.boxes();
    const lines = [];
    for (const r of records) {
      if (r.kind === LINE) lines.push({ items: [] });
      else if (lines.length) lines[lines.length - 1].items.push(r);
    }
    lines.forEach((line, i) => {
      line.ink = boxes[2 * i];
      line.advance = boxes[2 * i + 1];
    });
    const missing = JSON.parse(this.m.UTF8ToString(this.m._shxweb_missing()));
    return { lines, ink: boxes[2 * lines.length], advance: boxes[2 * lines.length + 1], missing };
  }

  /// The glyph `code` in font units, pen at the origin: {records, complete}
  /// (complete false when its program stopped part of the way), or null when
  /// it draws nothing.
  glyph(code, big) {
    const drew = this.m._shxweb_glyph(code, big ? 1 : 0);
    if (!drew) return null;
    return {
      records: this.records(this.m._shxweb_glyph_records(), this.m._shxweb_glyph_records_length()),
      complete: drew === 1,
    };
  }

  records(ptr, n) {
    // Views are taken after the call: the heap may have grown during it.
    const at = ptr / 8;
    const a = this.m.HEAPF64.subarray(at, at + n);
    const out = [];
    for (let i = 0; i < n;) {
      const kind = a[i];
      if (kind === SEGMENT) {
        out.push({ kind, x0: a[i + 1], y0: a[i + 2], x1: a[i + 3], y1: a[i + 4] });
        i += 5;
      } else if (kind === ARC || kind === CIRCLE) {
        out.push({ kind, cx: a[i + 1], cy: a[i + 2], m: [a[i + 3], a[i + 4], a[i + 5], a[i + 6]],
          t0: a[i + 7], sweep: a[i + 8] });
        i += 9;
      } else if (kind === LINE) {
        out.push({ kind, line: a[i + 1] });
        i += 2;
      } else {
        throw new Error(`unknown geometry record ${kind}`);
      }
    }
    return out;
  }

  boxes() {
    const n = this.m._shxweb_boxes_length();
    const at = this.m._shxweb_boxes() / 8;
    const a = this.m.HEAPF64.subarray(at, at + n);
    const out = [];
    for (let i = 0; i + 3 < n; i += 4) {
      out.push(Number.isNaN(a[i]) ? null : { minX: a[i], maxX: a[i + 1], minY: a[i + 2], maxY: a[i + 3] });
    }
    return out;
  }

  /// Calls an export whose string arguments are copied into the module's
  /// memory for the call and freed after it.
  call(name, args) {
    const m = this.m;
    const held = [];
    const converted = args.map((v) => {
      if (typeof v !== 'string') return v;
      const size = m.lengthBytesUTF8(v) + 1;
      const ptr = m._malloc(size);
      m.stringToUTF8(v, ptr, size);
      held.push(ptr);
      return ptr;
    });
    try {
      return m['_' + name](...converted);
    } finally {
      held.forEach((p) => m._free(p));
    }
  }
}

export const Kinds = { SEGMENT, ARC, CIRCLE, LINE };
