// Loads one build of the WebAssembly core and gives the package's
// functions over it. Node reads the .wasm from the package's folder; a
// browser fetches it from beside the module, or from where a bundler put
// it (the entry modules name it with new URL(..., import.meta.url)).
import { bindApi } from "./api.js";

export async function load(create, wasmUrl) {
  if (typeof process === "object" && process.versions?.node) {
    const { readFile } = await import(/* webpackIgnore: true */ "node:fs/promises");
    return bindApi(await create({ wasmBinary: await readFile(wasmUrl) }));
  }
  return bindApi(await create({ locateFile: () => wasmUrl.href }));
}
