// How a TypeScript program uses the package: types.test.mjs type-checks
// this file against the package's declarations, strictly; each call marked
// below as an expected error must be refused by them.
import { Words, match, slug, syllables, toPinyin } from "mivora-pinyin";
import type { MatchOptions, SlugOptions, Style, SyllablesOptions, ToPinyinOptions } from "mivora-pinyin";
import * as small from "mivora-pinyin/no-phrases";

const style: Style = "marks";
const options: ToPinyinOptions = {
  style,
  phrases: true,
  keepText: true,
  separator: "_",
  initials: false,
  markUnknown: false,
  keep: false,
  maxLen: null,
  toneSandhi: true,
  joinWords: true,
  allReadings: false,
  classical: false,
};
const pinyin: string = toPinyin("汉字", options);

// The user's words: a list, or lists of which the later wins; names.
const words: Words = Words.fromText("行 hang\n", "mine.txt");
const entries = Words.fromEntries({ 银行: "yin2 hang2" });
const fromMap = Words.fromEntries(new Map([["行长", ["hang2", "zhang3"]]]));
const counted: number = words.size + entries.size + fromMap.size;
const listName: string = words.name;
const withWords: string =
  toPinyin("行", { words, names: true }) +
  slug("行", { words: [words, entries], names: false }) +
  syllables("行", { words: null }).length +
  small.toPinyin("行", { words: small.Words.fromText("") });
const slugOptions: SlugOptions = { separator: "-", style: "plain", phrases: true, joinWords: true };
const slugged: string = slug("汉字", slugOptions);

// One reading per character, or the list of them.
const one: (string | null)[] = syllables("汉字", { style: "numbers", phrases: true, initials: false });
const every: (string[] | null)[] = syllables("重庆", { allReadings: true });
const classical: (string[] | null)[] = syllables("重庆", { classical: true });
const chosen: SyllablesOptions = { allReadings: Math.random() > 0.5 };
const either: (string | null)[] | (string[] | null)[] = syllables("重庆", chosen);
const first: string | undefined = every[0]?.[0];

const matchOptions: MatchOptions = { classical: true };
const spans: [number, number][] = match("北京大学", "bjdx", matchOptions);
const [start, end] = spans[0];
const found: string = "北京大学".slice(start, end);
const fromSmall: string = small.toPinyin("汉字") + small.slug("汉字") + small.match("北京", "bj").length;

// @ts-expect-error: no such style
toPinyin("汉字", { style: "tone" });
// @ts-expect-error: slug takes no keepText
slug("汉字", { keepText: true });
// @ts-expect-error: syllables takes no separator
syllables("汉字", { separator: "-" });
// @ts-expect-error: a text is a string
toPinyin(new Uint8Array(2));
// @ts-expect-error: every reading gives lists, not strings
const wrong: (string | null)[] = syllables("重庆", { allReadings: true });
// @ts-expect-error: match takes a query
match("北京");
// @ts-expect-error: words takes Words, not the text of a list
toPinyin("行", { words: "行 hang" });
// @ts-expect-error: a Words is made by Words.fromText or Words.fromEntries
new Words();
// @ts-expect-error: a Words never changes
words.size = 0;
// @ts-expect-error: match takes no words
match("行", "hang", { words });

export { pinyin, counted, listName, withWords, slugged, one, classical, either, first, found, fromSmall, wrong };
