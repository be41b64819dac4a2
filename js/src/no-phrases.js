// mivora-pinyin/no-phrases: the same functions over a core built without
// the phrase table, a third of the size (498 KB of WebAssembly against
// 1.47 MB). Every reading is the table's own; the option phrases is taken
// only as false, and so joinWords, which needs it.
import createMivoraPinyin from "./mivora-pinyin-core-no-phrases.mjs";
import { load } from "./load.js";

const api = await load(
  createMivoraPinyin,
  new URL("./mivora-pinyin-core-no-phrases.wasm", import.meta.url),
);

export const toPinyin = api.toPinyin;
export const syllables = api.syllables;
export const slug = api.slug;
export const match = api.match;
export const Words = api.Words;
