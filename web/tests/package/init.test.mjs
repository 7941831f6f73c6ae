// Starting the module from a place of the user's choosing (a bundler or a
// page that serves the .wasm elsewhere), and a start that fails cleanly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { init, openFont, ShxError } from 'shxfont';

test('a module that cannot be read fails the start with a reason; a good one starts after it', async (t) => {
  const dir = await mkdtemp(path.join(tmpdir(), 'shxfont-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  const installed = new URL('../node_modules/shxfont/libshx.wasm', import.meta.url);
  const moved = path.join(dir, 'moved.wasm');
  await copyFile(installed, moved);

  for (const wasm of [pathToFileURL(path.join(dir, 'none.wasm')), new Uint8Array([0, 97, 115, 109, 9, 9])]) {
    await assert.rejects(init({ wasm }), (e) => e instanceof ShxError && /WebAssembly module/.test(e.message));
  }
  await init({ wasm: pathToFileURL(moved) });
  // Started: a later init changes nothing, and fonts open.
  await init({ wasm: 'not used' });
  const font = await openFont(await readFile(path.join(process.env.SHX_ROOT, 'fonts', 'linea.shx')));
  assert.ok(font.layout('ok').segments.length > 0);
  font.dispose();
});
