/**
 * shxfont: read SHX shape fonts (shapes fonts, big fonts and Unicode fonts)
 * and lay out text as vector geometry: straight segments, circular arcs and
 * full circles, never flattened. The library runs as a WebAssembly module in
 * browsers, in workers and in Node (18 or later).
 *
 * ```js
 * import { openFont } from 'shxfont';
 * const font = await openFont(new URL('linea.shx', import.meta.url));
 * const layout = font.layout('Hello, world', { height: 10 });
 * // layout.segments holds x0, y0, x1, y1 of each segment, one after another
 * font.dispose();
 * ```
 *
 * Coordinates are drawing units with y up. Every failure is thrown as a
 * {@link ShxError} whose message is the library's reason.
 *
 * @packageDocumentation
 */

/** The library's version, the same as the C++ library's. */
export const version: string;

/** How many numbers each segment takes in {@link Geometry.segments}: x0, y0, x1, y1. */
export const SEGMENT_STRIDE: 4;
/**
 * How many numbers each arc takes in {@link Geometry.arcs}: centre x, centre
 * y, radius, start, end, axis x (x, y), axis y (x, y). The arc's points are
 * `centre + axisX cos t + axisY sin t` for t from start to end (start < end).
 * While the style keeps circles round, axis x is (radius, 0) and axis y is
 * (0, radius), so start and end are angles in radians counter-clockwise from
 * +x; otherwise the arc is an ellipse's and radius is 0.
 */
export const ARC_STRIDE: 9;
/** How many numbers each circle takes in {@link Geometry.circles}: centre x, centre y, radius, axis x (x, y), axis y (x, y). */
export const CIRCLE_STRIDE: 7;

/** The kind of a failure. */
export type ErrorCode =
  | 'not-found'          // no file at the URL
  | 'not-readable'       // it could not be read or fetched
  | 'not-shx'            // the bytes are no SHX font
  | 'damaged'            // an SHX font whose contents cannot be read (offset tells where)
  | 'wrong-kind'         // a font of the wrong kind for its place (a shapes font as the big font, ...)
  | 'needs-normal-font'  // a big font given as the font
  | 'invalid-argument'   // a style or option value out of range or of the wrong type
  | 'invalid-text'       // text that is not valid UTF-16, such as a lone surrogate (offset tells where)
  | 'work-limit'         // the call used up its work limit (see LayoutOptions.workLimit)
  | 'geometry-limit'     // the call would hold more geometry than its limit (see LayoutOptions.geometryLimit)
  | 'out-of-memory'
  | 'disposed'           // the font was disposed
  | 'aborted'            // the module stopped on a fault; open the fonts again
  | 'error';

/** A failure: the library's reason as the message, its kind, and where it was found. */
export class ShxError extends Error {
  readonly name: 'ShxError';
  readonly code: ErrorCode;
  /** Where in the font file ('damaged') or in the text ('invalid-text', in UTF-16 code units) it was found, or -1. */
  readonly offset: number;
}

/**
 * A font given as its bytes, or as a URL to fetch. In Node a file: URL, or a
 * string that is a file's path, is read from disk.
 */
export type FontSource = Uint8Array | ArrayBuffer | ArrayBufferView | URL | string;

export interface InitOptions {
  /**
   * The WebAssembly module: its URL, its bytes or a compiled module. By
   * default the `libshx.wasm` beside this package's `index.js`.
   */
  wasm?: URL | string | Uint8Array | ArrayBuffer | WebAssembly.Module;
}

/**
 * Starts the WebAssembly module. Every other call starts it on first use;
 * call this first only to say where the .wasm file is (for a bundler or a
 * page that serves it elsewhere). Later calls return the same promise.
 */
export function init(options?: InitOptions): Promise<void>;

export interface OpenOptions {
  /** The big font for double-byte text, beside the normal font. */
  big?: FontSource;
  /** The font's file name; by default the URL's last part, or "font.shx" for bytes. */
  name?: string;
  /**
   * The big font's file name, which picks its encoding class ("nippa1.shx"
   * Japanese, ...); by default the URL's last part, or "bigfont.shx" for bytes.
   */
  bigName?: string;
}

/** Opens a font, or a pair of a normal font and a big font. */
export function openFont(source: FontSource, options?: OpenOptions): Promise<Font>;

/**
 * What the bytes are, also when they are no font (then `isFont` is false and
 * `defects` says why).
 */
export function describeFont(source: FontSource, options?: { name?: string }): Promise<FontDescription>;

/** What a font file says of itself. */
export interface FontDescription {
  isFont: boolean;
  kind: 'shapes' | 'bigfont' | 'unifont' | null;
  /** The version in the file's signature ("1.0", ...). */
  version: string;
  /** The font's information shape: its name, ascent ("above") and descent ("below"), and modes. */
  info: { name: string; above: number; below: number; modes: number; encoding?: number; type?: number; width?: number } | null;
  /** A shapes font's first and last code. */
  firstCode?: number;
  lastCode?: number;
  /** A big font's lead-byte ranges, [first, last]. */
  ranges: Array<[number, number]>;
  /**
   * Every shape in the file, in file order: its code, name, program size in
   * bytes, and why its program stops before its end ('' when it does not).
   */
  shapes: Array<{ code: number; name: string; size: number; problem: string }>;
  /** Where the file cannot be read, and why. */
  defects: Array<{ offset: number; reason: string }>;
}

/** A shape's program, command by command. */
export interface ShapeProgram {
  name: string;
  size: number;
  commands: Array<{
    offset: number;
    /** The command's bytes in hex ("0A 04 00"). */
    bytes: string;
    /** The statement of the font source format, or "" when the command spreads over several. */
    source: string;
    /** What the command does, in words. */
    words: string;
  }>;
  /** Why the program stops before its end, or "". */
  stops: string;
}

export type HAlign = 'left' | 'center' | 'right' | 'aligned' | 'middle' | 'fit';
export type VAlign = 'baseline' | 'bottom' | 'middle' | 'top';

/** How text sits. Angles are degrees counter-clockwise; lengths are drawing units. */
export interface Style {
  /** The height of the font's ascent (its capitals). Default 1. */
  height?: number;
  /** Default 1. */
  widthFactor?: number;
  /** Slant, within -85 to 85; positive leans the tops towards +x. Default 0. */
  oblique?: number;
  /** The baseline's direction (not used by 'aligned' and 'fit'). Default 0. */
  rotation?: number;
  /** Mirror along the baseline. */
  backward?: boolean;
  /** Mirror across the baseline. */
  upsideDown?: boolean;
  /** Baseline to baseline, as a multiple of the height. Default 1.6. */
  lineSpacing?: number;
  /** Default 'left'. 'aligned' and 'fit' fill position to second; 'middle' centres both ways. */
  halign?: HAlign;
  /** Default 'baseline'. */
  valign?: VAlign;
  /** The insertion point (for 'aligned' and 'fit' the start of the baseline). Default (0, 0). */
  position?: { x: number; y: number };
  /** The end of the baseline for 'aligned' and 'fit'. */
  second?: { x: number; y: number };
}

export interface LayoutOptions {
  /** Read %%d, %%p, %%c, %%%, %%nnn, %%o and %%u. Default true. */
  escapes?: boolean;
  /**
   * The work a call may do, in the engines' units (one command of a shape
   * program, ...): workLimit + workPerCharacter x the text's characters.
   * Past it the call throws a 'work-limit' error. 0 means no limit. Default
   * 20,000,000 (ordinary text costs 20 to 100 a character).
   */
  workLimit?: number;
  /** Default 0. */
  workPerCharacter?: number;
  /** Distance between tab stops, as a multiple of the height. Default 4. */
  tabWidth?: number;
  /**
   * The most segments, arcs and circles together that the layout may hold;
   * past it the call throws a 'geometry-limit' error. 0 means no limit.
   * Default 2,000,000 (a few hundred MB at most; a character of a drafting
   * font draws a few dozen).
   */
  geometryLimit?: number;
}

/** An axis-aligned box in drawing units. */
export interface Box {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export interface Point {
  x: number;
  y: number;
}

/** Geometry as rows of numbers (see the strides). */
export interface Geometry {
  segments: Float64Array;
  arcs: Float64Array;
  circles: Float64Array;
}

/**
 * One character as drawn: its geometry is the given rows of the layout's
 * arrays (firstSegment is a row index; its numbers start at firstSegment x
 * SEGMENT_STRIDE). Overscore and underscore lines come as characters of
 * their own, U+0305 and U+0332, after the line's characters.
 */
export interface Glyph {
  /** The character's code point (after escapes). */
  code: number;
  /** Its line's index. */
  line: number;
  firstSegment: number;
  segmentCount: number;
  firstArc: number;
  arcCount: number;
  firstCircle: number;
  circleCount: number;
  /** True when the font has no glyph for it: what was drawn is the font's fallback. */
  missing: boolean;
  /** The pen where the character starts. */
  origin: Point;
  /** How far it moves the pen along the baseline. */
  advance: number;
  /** The box of its geometry; null when it draws nothing. */
  ink: Box | null;
}

export interface Line {
  /** Where its baseline starts. */
  origin: Point;
  /** The pen's travel along the baseline. */
  advance: number;
  /** The box of its geometry; null when it draws nothing. */
  ink: Box | null;
  /** The box of the rectangle from descender to cap line over the advance. */
  advanceBox: Box | null;
  firstGlyph: number;
  glyphCount: number;
}

/** A laid-out text. It is a copy: it stays valid after the font is disposed. */
export interface Layout extends Geometry {
  glyphs: Glyph[];
  lines: Line[];
  /** Every line's ink box together; null when nothing is drawn. */
  ink: Box | null;
  /** Every line's advance box together. */
  advanceBox: Box | null;
  /** The longest line's advance. */
  advance: number;
  /** Code points without a glyph, each once, in order of appearance. */
  missing: number[];
}

/** How an SVG document shows a layout. Lengths are drawing units. */
export interface SvgOptions {
  /** The part of the drawing shown, before the margin; by default the layout's ink box. */
  view?: Box | null;
  /** Space around the view; half the stroke width is added to it. Default 0. */
  margin?: number;
  /** Default 0.1. */
  strokeWidth?: number;
  /** Document units per drawing unit. Default 1. */
  scale?: number;
  /** The document's unit: '' (CSS pixels, the default), 'mm' or 'in'. */
  unit?: '' | 'mm' | 'in';
  /** The stroke colour, an SVG colour. Default '#000000'. */
  color?: string;
  /** The fill behind the drawing; '' or 'none' for none (the default). */
  background?: string;
  /** The document's title; '' for none. */
  title?: string;
}

/**
 * The layout as an SVG document, written by the library's one SVG writer:
 * the same bytes the C++ library, the C API, the Python module and the shx
 * tool write for the same layout. A group `<g class="line" data-line="N">`
 * per line, a path element per glyph, circles as circle or ellipse elements.
 */
export function toSvg(layout: Layout, options?: SvgOptions): string;

/**
 * An open font or pair. Call dispose() when done: the font is also freed
 * when it is garbage-collected, but the collector does not see the memory it
 * holds inside the module.
 */
export class Font {
  private constructor();
  /** The file names it was opened with (bigName null without a big font). */
  readonly name: string;
  readonly bigName: string | null;
  /** The normal font's kind. */
  readonly kind: 'shapes' | 'unifont';
  readonly hasBigFont: boolean;
  /** Font units above and below the baseline, from the font's information. */
  readonly ascent: number;
  readonly descent: number;
  /** The big font's encoding class from its name (1 Japanese, 2 traditional Chinese, 3 Korean, 5 simplified Chinese); 0 without one. */
  readonly encodingClass: number;

  /** Lays out text (lines end at \n, \r\n or \r) with a style; throws a ShxError with the library's reason when it refuses. */
  layout(text: string, style?: Style, options?: LayoutOptions): Layout;
  /** Whether the font draws the character (a string's first character, or a code point) with a glyph of its own. */
  hasGlyph(character: string | number): boolean;
  /** What the normal font's file says of itself, or with {big: true} the big font's (null without one). */
  describe(options?: { big?: boolean }): FontDescription | null;
  /**
   * Lays out the glyph stored under this code (a big font's double-byte code
   * with {big: true}), as a chart's cell does: the character that reaches the
   * code, alone, placed by the style, without escapes. Its glyph's `missing`
   * tells that the font's fallback was drawn. Throws an 'invalid-argument'
   * ShxError when no character reaches the code.
   */
  layoutGlyph(code: number, style?: Style, options?: LayoutOptions & { big?: boolean }): Layout;
  /**
   * The character whose drawing reaches the glyph stored under this code:
   * with {big: true} the character of the pair's encoding class that the
   * library draws with that big-font code; for a shapes font the code, but
   * 256, 257 and 258 are reached by the degree, plus-minus and diameter signs
   * (and so 0xB0, 0xB1, 0x2205 and 0x2300 by none); for a Unicode font the
   * code itself. null when no character reaches the code (also 0, 10 and 13).
   */
  characterOf(code: number, options?: { big?: boolean }): string | null;
  /** The program of the shape with this code; null when the file has none. */
  program(code: number, options?: { big?: boolean }): ShapeProgram | null;
  /** Frees the font inside the module; later calls throw a 'disposed' error. Calling it again does nothing. */
  dispose(): void;
}
