// mivora-pinyin: Chinese text to toneless Hanyu Pinyin, by Mivora Pinyin's
// conversion core compiled to WebAssembly. The core is loaded once, when
// the module is first imported; the functions are synchronous after that.
import createMivoraPinyin from "./mivora-pinyin-core.mjs";
import { bindApi } from "./api.js";

const wasmUrl = new URL("./mivora-pinyin-core.wasm", import.meta.url);

// Node reads the .wasm from its folder; a browser fetches it from beside
// the module, or from where a bundler put it.
async function loadCore() {
  if (typeof process === "object" && process.versions?.node) {
    const { readFile } = await import(/* webpackIgnore: true */ "node:fs/promises");
    return createMivoraPinyin({ wasmBinary: await readFile(wasmUrl) });
  }
  return createMivoraPinyin({ locateFile: () => wasmUrl.href });
}

const api = bindApi(await loadCore());

export const toPinyin = api.toPinyin;
export const syllables = api.syllables;
