// Compiled (not run) against the installed package's declarations, strictly:
// the API a TypeScript user writes type-checks, and mistakes do not.
import { openFont, describeFont, init, toSvg, version, ShxError, Font, Layout, Style, ARC_STRIDE } from 'shxfont';

async function use(bytes: Uint8Array): Promise<number> {
  await init({ wasm: new URL('https://example.invalid/libshx.wasm') });
  const font: Font = await openFont(bytes, { big: new URL('https://example.invalid/nippa1.shx'), bigName: 'nippa1.shx' });
  const style: Style = { height: 10, halign: 'center', position: { x: 1, y: 2 }, upsideDown: true };
  const layout: Layout = font.layout('text', style, { workLimit: 1000, escapes: false });
  const first: number = layout.segments[0] + layout.arcs.length / ARC_STRIDE;
  const box = layout.lines[0].ink;
  const width = box ? box.maxX - box.minX : 0;
  const described = await describeFont(bytes);
  const kind: 'shapes' | 'bigfont' | 'unifont' | null = described.kind;
  const glyph = font.layoutGlyph(0x41, { height: 2 }, { big: false });
  const svg: string = toSvg(glyph, { unit: 'mm', view: glyph.ink });
  // @ts-expect-error: not a unit
  toSvg(glyph, { unit: 'cm' });
  const program = font.program(0x41, { big: false });
  try {
    font.layout('\ud800');
  } catch (e) {
    if (e instanceof ShxError && e.code === 'invalid-text') return e.offset;
  }
  // @ts-expect-error: not a justification
  font.layout('x', { halign: 'centre' });
  // @ts-expect-error: a height is a number
  font.layout('x', { height: '10' });
  font.dispose();
  return first + width + version.length + svg.length + (kind ? 1 : 0) + (glyph ? glyph.segments.length : 0) +
    (program ? program.commands.length : 0);
}
export { use };
