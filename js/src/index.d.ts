/** How a syllable is written: `plain` (the default: han, lv), `marks`
 * (hàn, lǜ), `numbers` (han4, lv4, le5), `first` (h), `initials` (the
 * initial of the Hanyu Pinyin scheme: zh; none for 鱼 and 我), `finals`
 * (ong, v, uo, iou), `zhuyin` (ㄏㄢˋ). Characters that are no syllables
 * (full-width forms, enumerated numbers, Greek letters) give the same text
 * in every style. */
export type Style =
  | "plain"
  | "marks"
  | "numbers"
  | "first"
  | "initials"
  | "finals"
  | "zhuyin";

/** Options of {@link toPinyin}: the options of the filter `pinyin`. */
export interface ToPinyinOptions {
  /** How each syllable is written; `plain` by default. */
  style?: Style;
  /** Let words choose the readings: at each character the longest word of
   * the phrase table that starts there gives the readings of its characters
   * (`银行 行走` → `yin hang xing zou`); only the syllables change. */
  phrases?: boolean;
  /** Keep every character that is no syllable as it stands (letters,
   * digits, spaces, emoji, line breaks); Chinese punctuation becomes its
   * ASCII counterpart as English spaces it. The separator stands between
   * two syllables and between a syllable and a letter or digit beside it:
   * `Hello 世界！` → `Hello shi jie!`. No cut unless `maxLen` is given. */
  keepText?: boolean;
  /** What stands between syllables with `keepText`; one space by default,
   * at most 64 bytes of UTF-8. Without `keepText` a RangeError. */
  separator?: string;
  /** The first letter of each syllable only (`中国` → `z g`). */
  initials?: boolean;
  /** `?` for a character without reading. */
  markUnknown?: boolean;
  /** Keep punctuation, spaces and every other single-byte character. */
  keep?: boolean;
  /** Cut the pinyin of each line to this many bytes before it is trimmed;
   * `null`, `undefined` or `Infinity` for no cut. */
  maxLen?: number | null;
  /** 一 and 不 as spoken before another syllable (`一个` → `yí gè`), in the
   * styles that write tones (marks, numbers, zhuyin); else a RangeError. */
  toneSandhi?: boolean;
  /** Write the syllables of a word together, an apostrophe before one that
   * starts with a, o or e (`汉字 西安` → `hanzi xi'an`); needs `phrases`. */
  joinWords?: boolean;
  /** Every reading of each character, the chosen one first, joined by `/`
   * (`重庆` → `zhong/chong qing`). */
  allReadings?: boolean;
  /** Every reading, the rare and classical ones too (implies
   * `allReadings`). */
  classical?: boolean;
  /** The user's own words ({@link Words}), or lists of them, the later
   * list's entry winning over an earlier one's: at each character the
   * longest word of the lists and of the phrase table wins, the user's at
   * equal length, and a one-character entry sets its character's reading.
   * Implies `phrases` (also where `phrases` is `false`). */
  words?: Words | readonly Words[] | null;
  /** Each line is a person's name: a surname at its start takes its
   * reading as a surname (单 shàn, 曾 zēng, 尉迟 yù chí), the given name is
   * read in phrase mode, with `words` if any. Implies `phrases`. */
  names?: boolean;
}

/** Options of {@link syllables}. */
export interface SyllablesOptions {
  /** How each syllable is written; `plain` by default. */
  style?: Style;
  /** The syllable that a word of the phrase table gives each character. */
  phrases?: boolean;
  /** The first letter of each syllable only. */
  initials?: boolean;
  /** Each entry the list of the character's readings, the chosen one
   * first. */
  allReadings?: boolean;
  /** Every reading, the rare and classical ones too (implies
   * `allReadings`). */
  classical?: boolean;
  /** The user's own words, as {@link ToPinyinOptions.words}. */
  words?: Words | readonly Words[] | null;
  /** Each line a person's name, as {@link ToPinyinOptions.names}. */
  names?: boolean;
}

/** Options of {@link slug}. */
export interface SlugOptions {
  /** What stands for every run of what is no letter or digit; `-` by
   * default, never empty, at most 64 bytes of UTF-8. */
  separator?: string;
  /** How each syllable is written; `plain` by default. */
  style?: Style;
  /** Let words choose the readings. */
  phrases?: boolean;
  /** Write the syllables of a word together (`hanzi-zhuan-pinyin`); needs
   * `phrases`. */
  joinWords?: boolean;
  /** The user's own words, as {@link ToPinyinOptions.words}. */
  words?: Words | readonly Words[] | null;
  /** Each line a person's name, as {@link ToPinyinOptions.names}. */
  names?: boolean;
}

/** Options of {@link match}. */
export interface MatchOptions {
  /** Let characters match by their rare and classical readings too. */
  classical?: boolean;
}

/**
 * The pinyin of `text`, exactly as the filter `pinyin` writes it with the
 * same options: each line (ended by `\n` or `\r\n`) gives one line of
 * pinyin, and the result ends with a line feed exactly when `text` does. A
 * leading byte order mark is dropped; characters that GBK cannot hold, and
 * lone surrogates, are characters without reading.
 *
 * @throws TypeError for a `text` that is no string or an option of the
 *   wrong type; RangeError for an unknown option, a value out of range or
 *   options that make no sense together (`joinWords` without `phrases`,
 *   `toneSandhi` with a style without tones, `separator` without
 *   `keepText`), naming the valid ones or the reason.
 * @example toPinyin("汉字转拼音") // "han zi zhuan pin yin"
 * @example toPinyin("为了爱好", { phrases: true, style: "marks" }) // "wèi le ài hào"
 * @example toPinyin("Hello 世界！", { keepText: true }) // "Hello shi jie!"
 */
export function toPinyin(text: string, options?: ToPinyinOptions): string;

/**
 * One entry for each character of `text` that is a double-byte character in
 * GBK terms (a Chinese character, a full-width form, a symbol), in order: its
 * syllable in the style (or its first letter), the digits of an enumerated
 * number, the Latin letters of a Greek letter, the ASCII form of a
 * full-width letter or digit, or `null` where it has none; `""` for a
 * syllable that has no text in the style (the initial of 鱼). ASCII
 * characters have no entry; a character that GBK cannot hold has one,
 * `null`.
 *
 * @throws TypeError and RangeError as {@link toPinyin}.
 * @example syllables("A座，①号") // ["zuo", null, "1", "hao"]
 */
export function syllables(
  text: string,
  options?: SyllablesOptions & { allReadings?: false; classical?: false },
): (string | null)[];
/**
 * With `allReadings` (or `classical`), each entry is the list of the
 * character's readings in the style, the chosen one first, then the others
 * in order of use, each text once; `null` where it has none.
 *
 * @example syllables("重庆", { allReadings: true }) // [["zhong", "chong"], ["qing"]]
 */
export function syllables(
  text: string,
  options: SyllablesOptions & ({ allReadings: true } | { classical: true }),
): (string[] | null)[];
export function syllables(
  text: string,
  options?: SyllablesOptions,
): (string | null)[] | (string[] | null)[];

/**
 * A slug of `text`: the readable text of {@link toPinyin}'s `keepText`, in
 * lower case, with one separator for every run of what is no letter or
 * digit and none at either end. Each line of `text` gives its own slug.
 *
 * @throws TypeError and RangeError as {@link toPinyin}; RangeError for an
 *   empty separator.
 * @example slug("Hello 世界！汉字转拼音") // "hello-shi-jie-han-zi-zhuan-pin-yin"
 */
export function slug(text: string, options?: SlugOptions): string;

/**
 * The spans of `text` that `query` matches, as `[start, end]` pairs of
 * indices into `text` (UTF-16 code units, as `text.slice(start, end)`
 * takes them): leftmost first, none overlapping, each as long as it can be.
 * A span of characters matches when the query (lower-cased; spaces and
 * apostrophes ignored; `v`, `u:` and `ü` alike) can be cut into one piece
 * per character: the whole toneless syllable of one of the character's
 * readings or its first letter, the last piece also any start of one; a
 * letter or a Chinese character in the query matches itself. Queries are
 * compiled once and kept for later calls.
 *
 * @throws TypeError for a `text` or `query` that is no string; RangeError
 *   for a query that cannot be searched with (empty, not pinyin such as
 *   `xq9`, longer than 64 letters and characters), naming it and why.
 * @example match("北京大学", "bjdx") // [[0, 4]]
 * @example match("会计", "kuaiji") // [[0, 2]]
 */
export function match(
  text: string,
  query: string,
  options?: MatchOptions,
): [number, number][];

/**
 * The user's own words: a word list, read once and never changed, for the
 * option `words` of {@link toPinyin}, {@link syllables} and {@link slug}.
 * It holds its text, not the core's memory, so it needs no freeing; the
 * core keeps the lists of the last few calls read and reads another again
 * when a call names it.
 *
 * The text of a list has one entry a line: the word (1 to 16 Chinese
 * characters of GBK), blanks, then one syllable for each character,
 * toneless (`ci yu`), with tone numbers (`ci2 yu3`, 5 or 0 for the neutral
 * tone) or with tone marks (`cí yǔ`); ü as `ü`, `v` or `u:`. `#` starts a
 * comment, blank lines are skipped. A toneless syllable takes the tone of
 * the character's own reading where that is the same syllable, else of the
 * first reading of that syllable among the character's readings, else none.
 * An entry in simplified characters also matches the text in traditional
 * ones; of two entries of one word the later counts.
 *
 * @example
 * const words = Words.fromText("行 hang\n银行行长 yin2 hang2 xing2 zhang3");
 * toPinyin("行 银行 银行行长", { words }) // "hang yin hang yin hang xing zhang"
 */
export class Words {
  private constructor();
  /**
   * The list of `text`, whose errors name it `name`.
   *
   * @throws TypeError for a `text` or `name` that is no string; RangeError
   *   for a line that cannot be read, with the list's name and the line:
   *   `words.txt:12: 3 syllables for 2 characters`.
   */
  static fromText(text: string, name?: string): Words;
  /**
   * The list of the entries of an object (`{"词语": "ci yu"}`), a Map or any
   * iterable of `[word, syllables]` pairs, the syllables a string or an
   * array of strings (split at blanks). Its errors name the entry by its
   * word: `Words.fromEntries(): "词语": unknown syllable "yx"`.
   *
   * @throws TypeError for entries of the wrong types; RangeError for an
   *   entry that cannot be read, a blank, line break or `#` in a word or a
   *   syllable among them.
   */
  static fromEntries(
    entries:
      | Readonly<Record<string, string | readonly string[]>>
      | Iterable<readonly [string, string | readonly string[]]>,
  ): Words;
  /** The number of entries, each counted as often as it is written. */
  readonly size: number;
  /** The name that the list's errors give it. */
  readonly name: string;
}
