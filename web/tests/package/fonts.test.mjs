// The package as a Node user meets it, installed from its tarball: opening
// fonts and pairs from bytes and URLs, what they say of themselves, the
// failures, and the fonts' lifetime.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

import { openFont, describeFont, version, ShxError } from 'shxfont';

const ROOT = process.env.SHX_ROOT;
const FIXTURES = process.env.SHX_FIXTURES;
const bundled = (name) => path.join(ROOT, 'fonts', name);
const fixture = (name) => path.join(FIXTURES, name);

// Expects a ShxError of a kind whose message holds every given part.
async function rejects(promiseOrFn, code, ...parts) {
  let error;
  try {
    await (typeof promiseOrFn === 'function' ? promiseOrFn() : promiseOrFn);
  } catch (e) {
    error = e;
  }
  assert.ok(error instanceof ShxError && error instanceof Error, `expected a ShxError, got ${error}`);
  assert.equal(error.code, code, error.message);
  for (const part of parts) assert.ok(error.message.includes(part), `"${error.message}" lacks "${part}"`);
  return error;
}

test('the version is the library\'s, as the manifest says', async () => {
  const manifest = JSON.parse(await readFile(new URL('../node_modules/shxfont/package.json', import.meta.url)));
  assert.match(version, /^\d+\.\d+\.\d+$/);
  assert.equal(version, manifest.version);
  const cmake = await readFile(path.join(ROOT, 'CMakeLists.txt'), 'utf8');
  assert.ok(cmake.includes(`project(shx VERSION ${version}`), 'the CMake project has the same version');
});

test('a font opens from bytes, a file URL and an http URL, alike', async (t) => {
  const bytes = await readFile(bundled('linea.shx'));
  const server = createServer(async (req, res) => {
    try {
      const body = await readFile(path.join(ROOT, 'fonts', path.basename(decodeURIComponent(req.url))));
      res.writeHead(200, { 'content-type': 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => server.close());
  const base = `http://127.0.0.1:${server.address().port}/`;

  const fonts = [
    await openFont(bytes),
    await openFont(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)),
    await openFont(pathToFileURL(bundled('linea.shx'))),
    await openFont(`${base}linea.shx`),
    // In Node a path is a file.
    await openFont(path.relative(process.cwd(), bundled('linea.shx'))),
  ];
  const drawn = fonts.map((f) => f.layout('Same', { height: 5 }));
  for (const d of drawn.slice(1)) assert.deepEqual(d, drawn[0]);
  assert.deepEqual(fonts.map((f) => f.name), ['font.shx', 'font.shx', 'linea.shx', 'linea.shx', 'linea.shx']);
  const f = fonts[3];
  assert.equal(fonts[4].kind, 'shapes');
  assert.equal(f.kind, 'shapes');
  assert.equal(f.hasBigFont, false);
  assert.deepEqual([f.ascent, f.descent, f.encodingClass], [21, 7, 0]);
  assert.ok(f.hasGlyph('A') && f.hasGlyph(0x41) && !f.hasGlyph('日'));
  for (const font of fonts) font.dispose();

  await rejects(openFont(`${base}nothing.shx`), 'not-found', 'nothing.shx', '404');
  await rejects(openFont(pathToFileURL(bundled('nothing.shx'))), 'not-found', 'nothing.shx');
  await rejects(openFont(bundled('nothing.shx')), 'not-found', 'nothing.shx');
});

test('a pair draws double-byte text with the big font its name picks', async () => {
  const pair = await openFont(await readFile(bundled('linea.shx')), {
    big: await readFile(bundled('nippa1.shx')), name: 'linea.shx', bigName: 'nippa1.shx' });
  assert.equal(pair.hasBigFont, true);
  assert.equal(pair.encodingClass, 1, 'nippa1 is Japanese');
  assert.equal(pair.bigName, 'nippa1.shx');
  const r = pair.layout('日本 ok', { height: 10 });
  assert.deepEqual(r.missing, []);
  assert.ok(r.glyphs[0].segmentCount + r.glyphs[0].arcCount > 3, '日 draws its strokes');
  // Without the big font the same text falls back, and says so.
  const alone = await openFont(pathToFileURL(bundled('linea.shx')));
  assert.deepEqual(alone.layout('日本 ok').missing, [0x65E5, 0x672C]);
  // A big font whose name says nothing of its class keeps the class the
  // library takes by default, as the text API does for any path.
  const unnamed = await openFont(pathToFileURL(bundled('linea.shx')), { big: await readFile(bundled('nippa1.shx')) });
  assert.equal(unnamed.bigName, 'bigfont.shx');
  for (const f of [pair, alone, unnamed]) f.dispose();
});

test('what a font says of itself', async () => {
  const pair = await openFont(pathToFileURL(bundled('linea.shx')), { big: pathToFileURL(fixture('nippa1.shx')) });
  const normal = pair.describe();
  assert.equal(normal.isFont, true);
  assert.equal(normal.kind, 'shapes');
  assert.equal(normal.info.name, 'linea, simplex roman, from the Hershey fonts');
  assert.deepEqual([normal.info.above, normal.info.below], [21, 7]);
  assert.ok(normal.shapes.some((s) => s.code === 65 && s.size > 3));
  assert.deepEqual(normal.defects, []);
  const big = pair.describe({ big: true });
  assert.equal(big.kind, 'bigfont');
  assert.ok(big.ranges.length > 0);
  assert.deepEqual(big.shapes.map((s) => s.code).filter((c) => c).sort(), [0x8CEA, 0x93FA, 0x967B]);
  const program = pair.program(0x8CEA, { big: true });
  assert.equal(program.name, 'word');
  assert.deepEqual(program.commands[0], { offset: 0, bytes: '02', source: 'up', words: 'pen up' });
  assert.equal(program.stops, '');
  assert.equal(pair.program(0x1234, { big: true }), null);

  assert.equal((await openFont(pathToFileURL(bundled('linea.shx')))).describe({ big: true }), null);

  // Bytes that are no font, or a cut font, are described too: with why.
  const junk = await describeFont(new TextEncoder().encode('These are not the bytes of a font at all.'));
  assert.equal(junk.isFont, false);
  assert.ok(junk.defects.length > 0);
  const cut = await describeFont((await readFile(bundled('linea.shx'))).subarray(0, 400));
  assert.ok(cut.defects.length > 0 && cut.defects[0].offset > 0, JSON.stringify(cut.defects));
  pair.dispose();
});

// Bytes, options, and what the error must be.
const BAD_FONTS = [
  ['not a font', async () => ({ source: new TextEncoder().encode('no font here'), options: { name: 'notes.shx' } }),
    'not-shx', ['notes.shx']],
  ['a cut font', async () => ({ source: (await readFile(bundled('linea.shx'))).subarray(0, 400),
    options: { name: 'cut.shx' } }), 'damaged', ['cut.shx']],
  ['a big font as the font', async () => ({ source: await readFile(fixture('nippa1.shx')),
    options: { name: 'nippa1.shx' } }), 'needs-normal-font', ['nippa1.shx']],
  ['a shapes font as the big font', async () => ({ source: await readFile(bundled('linea.shx')),
    options: { big: await readFile(bundled('linea.shx')), bigName: 'other.shx' } }), 'wrong-kind', ['other.shx']],
  ['an empty file', async () => ({ source: new Uint8Array(0), options: {} }), 'not-shx', []],
];

test('a font the library refuses is an Error with its reason, naming the file, never its place in the module',
  async () => {
    for (const [what, make, code, parts] of BAD_FONTS) {
      const { source, options } = await make();
      const e = await rejects(openFont(source, options), code, ...parts);
      assert.ok(!e.message.includes('/fonts/'), `${what}: ${e.message}`);
    }
    await rejects(openFont(42), 'invalid-argument', 'bytes');
    await rejects(openFont(), 'invalid-argument');
    await rejects(openFont('http://[not a host'), 'invalid-argument', 'not a URL');
  });

test('disposed fonts throw, results outlive them, and fonts let go of are freed', async () => {
  const font = await openFont(pathToFileURL(bundled('linea.shx')));
  const kept = font.layout('kept');
  font.dispose();
  font.dispose();
  await rejects(() => font.layout('again'), 'disposed');
  await rejects(() => font.layoutGlyph(65), 'disposed');
  assert.ok(kept.segments.length > 0 && Number.isFinite(kept.segments[0]));

  // 2 MB a font: 60 of them held would take 240 MB (the file and the loaded
  // font); disposed or collected, the memory in use stays flat.
  const nippa = await readFile(bundled('nippa1.shx'));
  const linea = await readFile(bundled('linea.shx'));
  const used = () => process.memoryUsage().arrayBuffers;
  const settle = async () => {
    for (let i = 0; i < 3; ++i) {
      globalThis.gc();
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  };
  for (const dispose of [true, false]) {
    await settle();
    const before = used();
    for (let i = 0; i < 60; ++i) {
      const pair = await openFont(linea, { big: nippa, bigName: 'nippa1.shx' });
      pair.layout('日');
      if (dispose) pair.dispose();
      if (i % 10 === 9) await settle();
    }
    await settle();
    const grown = (used() - before) / 1e6;
    assert.ok(grown < 60, `${dispose ? 'disposed' : 'collected'}: ${grown.toFixed(0)} MB more in use`);
  }
});
