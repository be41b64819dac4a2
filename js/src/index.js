// mivora-pinyin: Chinese text to Hanyu Pinyin and search by pinyin, by Mivora Pinyin's
// conversion core compiled to WebAssembly. The core is loaded once, when
// the module is first imported; the functions are synchronous after that.
import createMivoraPinyin from "./mivora-pinyin-core.mjs";
import { load } from "./load.js";

const api = await load(
  createMivoraPinyin,
  new URL("./mivora-pinyin-core.wasm", import.meta.url),
);

export const toPinyin = api.toPinyin;
export const syllables = api.syllables;
export const slug = api.slug;
export const match = api.match;
export const Words = api.Words;
