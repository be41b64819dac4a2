/** Options of {@link toPinyin}: the options of the filter `pinyin`. */
export interface ToPinyinOptions {
  /** Let words choose the readings: at each character the longest word of
   * the phrase table that starts there gives the readings of its characters
   * (`银行 行走` → `yin hang xing zou`); only the syllables change. */
  phrases?: boolean;
  /** The first letter of each syllable only (`中国` → `z g`). */
  initials?: boolean;
  /** `?` for a character without reading. */
  markUnknown?: boolean;
  /** Keep punctuation, spaces and every other single-byte character. */
  keep?: boolean;
  /** Cut the pinyin of each line to this many bytes before it is trimmed;
   * `null`, `undefined` or `Infinity` for no cut. */
  maxLen?: number | null;
}

/** Options of {@link syllables}. */
export interface SyllablesOptions {
  /** The syllable that a word of the phrase table gives each character. */
  phrases?: boolean;
  /** The first letter of each syllable only. */
  initials?: boolean;
}

/**
 * The pinyin of `text`, exactly as the filter `pinyin` writes it: each line
 * (ended by `\n` or `\r\n`) gives one line of pinyin, and the result ends
 * with a line feed exactly when `text` does. A leading byte order mark is
 * dropped; characters that GBK cannot hold, and lone surrogates, are
 * characters without reading.
 *
 * @throws TypeError for a `text` that is no string or an option of the
 *   wrong type; RangeError for an unknown option or a value out of range.
 * @example toPinyin("汉字转拼音") // "han zi zhuan pin yin"
 */
export function toPinyin(text: string, options?: ToPinyinOptions): string;

/**
 * One entry for each character of `text` that is a double-byte character in
 * GBK terms (a Chinese character, a full-width form, a symbol), in order: its
 * syllable (or first letter), the digits of an enumerated number, the Latin
 * letters of a Greek letter, the ASCII form of a full-width letter or digit,
 * or `null` where it has none. ASCII characters have no entry; a character
 * that GBK cannot hold has one, `null`.
 *
 * @throws TypeError and RangeError as {@link toPinyin}.
 * @example syllables("A座，①号") // ["zuo", null, "1", "hao"]
 */
export function syllables(
  text: string,
  options?: SyllablesOptions,
): (string | null)[];

// slug(text, {separator}), match(text, query) and the class Words come with
// the text layout, the matcher and the user's word lists.
