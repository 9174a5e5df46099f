// Where the web build put its site and where tests leave pictures.
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export function siteDir() {
  const dir = process.env.LANECODE_SITE_DIR ?? path.join(repository, 'build/web/site');
  if (!existsSync(path.join(dir, 'lanecode.wasm'))) {
    throw new Error(`no web build in ${dir}: build it with "cmake --workflow --preset web" or scripts/setup.sh web`);
  }
  return dir;
}

export function screenshotPath(name) {
  const dir = process.env.LANECODE_SCREENSHOT_DIR ?? path.join(repository, 'build/web/screenshots');
  mkdirSync(dir, { recursive: true });
  return path.join(dir, name);
}
