// Node reads the module's files through the CommonJS names that an ES module
// does not have; they are made here from the module's own address. Browsers
// and workers never take this path, and bundlers are told to leave it be.
const shxInNode = typeof process == 'object' && typeof process.versions == 'object' &&
  typeof process.versions.node == 'string' && typeof window != 'object';
const require = shxInNode ? (await import(/* webpackIgnore: true */ 'node:module')).createRequire(import.meta.url) : undefined;
const __filename = shxInNode ? require('url').fileURLToPath(import.meta.url) : undefined;
const __dirname = shxInNode ? require('path').dirname(__filename) : undefined;
