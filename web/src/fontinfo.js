// What the page shows about a font file, from the library's font model: its
// kind, header fields, shapes and defects, in the shape the page uses.

/// The page's view of a font's description (see describeFont in the shxfont package).
export function fontInfo(d) {
  const info = { kind: d.isFont ? d.kind : null, version: d.version || '', glyphs: [], defects: d.defects || [] };
  if (!d.isFont) return info;
  const seen = new Set();
  for (const { code, name, size, problem } of d.shapes) {
    // A code stored twice draws as its first shape.
    if (seen.has(code)) continue;
    seen.add(code);
    info.glyphs.push({ code, name, size, problem });
  }
  info.glyphs.sort((a, b) => a.code - b.code);
  if (d.info) {
    info.title = d.info.name;
    info.above = d.info.above;
    info.below = d.info.below;
    info.modes = d.info.modes;
    info.encoding = d.info.encoding;
  }
  info.firstCode = d.firstCode;
  info.lastCode = d.lastCode;
  info.ranges = d.ranges;
  const codes = info.glyphs.map((g) => g.code).filter((c) => c !== 0);
  if (codes.length) {
    info.minCode = codes[0];
    info.maxCode = codes[codes.length - 1];
  }
  return info;
}

/// The first defect in words, or ''.
export function firstDefect(info) {
  if (!info.defects.length) return '';
  const { offset, reason } = info.defects[0];
  const more = info.defects.length > 1 ? ` (and ${info.defects.length - 1} more)` : '';
  return `${reason} at byte ${offset}${more}`;
}
