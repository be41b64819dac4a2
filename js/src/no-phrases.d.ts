// The functions of mivora-pinyin over a core without the phrase table: the
// option phrases is taken only as false (true raises RangeError), and so
// joinWords, which needs it.
export { toPinyin, syllables, slug, match, Words } from "./index.js";
export type {
  Style,
  ToPinyinOptions,
  SyllablesOptions,
  SlugOptions,
  MatchOptions,
} from "./index.js";
