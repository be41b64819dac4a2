// The functions of mivora-pinyin over a core without the phrase table: the
// option phrases is taken only as false (true raises RangeError).
export { toPinyin, syllables } from "./index.js";
export type { ToPinyinOptions, SyllablesOptions } from "./index.js";
