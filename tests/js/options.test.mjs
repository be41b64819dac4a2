// The options of the styles and of readable text in toPinyin and slug: the
// shared case files, the filter's output for the same options, and the
// filter's rules for options that make no sense together.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { importPackage, lessAddedLineFeed, readLayoutCases, readStyleCases, runFilter } from "./cases.mjs";

const { toPinyin, slug, syllables, match } = await importPackage();

describe("the style cases", () => {
  for (const row of readStyleCases())
    test(row.id, () => assert.equal(toPinyin(row.input, row.options), row.expected));
});

describe("the text layout cases", () => {
  for (const row of readLayoutCases())
    test(row.id, () => {
      const got = row.layout === "slug" ? slug(row.input, row.options) : toPinyin(row.input, { ...row.options, keepText: true });
      assert.equal(got, row.expected);
    });
});

test("the issue's examples", () => {
  assert.equal(toPinyin("汉字转拼音"), "han zi zhuan pin yin");
  assert.equal(toPinyin("为了\n银行行长\n爱好\n", { phrases: true, style: "marks" }), "wèi le\nyín háng háng zhǎng\nài hào\n");
  assert.equal(toPinyin("为了\n银行行长\n爱好", { phrases: true, style: "numbers" }), "wei4 le5\nyin2 hang2 hang2 zhang3\nai4 hao4");
  assert.equal(toPinyin("中国", { style: "initials" }), "zh g");
  assert.equal(toPinyin("中国", { style: "finals" }), "ong uo");
  assert.equal(toPinyin("一个", { phrases: true, style: "marks" }), "yī gè");
  assert.equal(toPinyin("一个", { phrases: true, style: "marks", toneSandhi: true }), "yí gè");
  assert.equal(toPinyin("Hello 世界 iPhone手机 3个人", { keepText: true }), "Hello shi jie iPhone shou ji 3 ge ren");
  assert.equal(toPinyin("一。二！", { keepText: true }), "yi. er!");
  assert.equal(toPinyin("汉字转拼音", { phrases: true, keepText: true, joinWords: true }), "hanzi zhuan pinyin");
  assert.equal(toPinyin("西安", { phrases: true, keepText: true, joinWords: true, style: "marks" }), "xī'ān");
  assert.equal(slug("Hello 世界！汉字转拼音"), "hello-shi-jie-han-zi-zhuan-pin-yin");
  assert.equal(slug("汉字转拼音", { phrases: true, joinWords: true, separator: "_" }), "hanzi_zhuan_pinyin");
  assert.equal(toPinyin("重庆", { allReadings: true }), "zhong/chong qing");
  assert.equal(toPinyin("重庆", { allReadings: true, initials: true }), "z/c q");
});

// Text that meets every rule of the layouts at once: mixed scripts, Chinese
// punctuation, CR LF, blank lines, words and the sandhi of 一 and 不, ü,
// characters outside GBK, symbols, a byte order mark and a lone surrogate.
const mixed =
  "\ufeff汉字转拼音，Hello 世界！\n他说：“你好。”\r\n一个一天不是 西安 iPhone15手机\n" +
  "银行行长在重庆😀①ＡΘ\n\n  tab\there 《红楼梦》……——\n绿女略虐鱼我有\udc80长还行\n重";

describe("equals the filter with the same options", () => {
  const combinations = [];
  for (const style of ["plain", "marks", "numbers", "first", "initials", "finals", "zhuyin"]) {
    const toned = ["marks", "numbers", "zhuyin"].includes(style);
    combinations.push(
      { style },
      { style, phrases: true, keepText: true, joinWords: true },
      { style, keepText: true, separator: "_" },
      { style, keepText: true, separator: "·–" },
      { style, keepText: true, maxLen: 20 },
      { style, keepText: true, initials: true, markUnknown: true },
      { style, phrases: true, allReadings: true },
      { style, classical: true, keepText: true },
      { style, slug: true },
      { style, slug: true, phrases: true, joinWords: true, separator: "+" },
      { style, phrases: true, keep: true, markUnknown: true, maxLen: 9 },
      ...(toned ? [{ style, phrases: true, toneSandhi: true, keepText: true }, { style, toneSandhi: true }] : []),
    );
  }
  for (const options of combinations)
    test(JSON.stringify(options), () => {
      const { slug: asSlug, ...rest } = options;
      const got = asSlug ? slug(mixed, rest) : toPinyin(mixed, rest);
      assert.equal(got, lessAddedLineFeed(mixed, runFilter(mixed, options)));
    });
});

test("the layouts equal the filter across the blocks a long text is cut into", () => {
  // Blocks are 2^18 UTF-16 units: a CR LF, a surrogate pair, a word of the
  // phrase table and a mark of Chinese punctuation are each cut by a
  // block's end here.
  const block = 1 << 18;
  const pieces = [];
  for (const cutInside of ["\r\n", "😀", "西安", "……", "一个"])
    pieces.push("a".repeat(block - 1) + cutInside + "\n");
  let seed = 20;
  const alphabet = [..."汉字转拼音西安一个不是，。“”ab 1Ａ😀\r\n\n"];
  const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
  pieces.push(Array.from({ length: 2 * block }, () => alphabet[Math.floor(random() * alphabet.length)]).join(""));
  const text = pieces.join("");
  for (const options of [
    { keepText: true, phrases: true, joinWords: true, style: "marks", toneSandhi: true },
    { slug: true, separator: "_" },
    { allReadings: true, style: "numbers" },
  ]) {
    const { slug: asSlug, ...rest } = options;
    const got = asSlug ? slug(text, rest) : toPinyin(text, rest);
    assert.ok(got === lessAddedLineFeed(text, runFilter(text, options)), JSON.stringify(options));
  }
});

test("a call after a call with other options converts with its own", () => {
  // The core keeps the options of the last call until they change.
  const calls = [
    [() => toPinyin("银行一个", { phrases: true, style: "marks", toneSandhi: true }), "yín háng yí gè"],
    [() => toPinyin("银行一个"), "yin hang yi ge"],
    [() => slug("银行 OK"), "yin-hang-ok"],
    [() => toPinyin("银行 OK", { keepText: true }), "yin hang OK"],
    [() => slug("银行 OK", { separator: "_" }), "yin_hang_ok"],
    [() => toPinyin("银行 OK", { keepText: true, separator: "_" }), "yin_hang OK"],
    [() => toPinyin("银行 OK", { keepText: true, separator: "+" }), "yin+hang OK"],
    [() => toPinyin("银行 OK"), "yin hang OK"],
  ];
  for (let round = 0; round < 2; ++round)
    for (const [call, expected] of calls) assert.equal(call(), expected);
  // Calls that name the same options as the last are not checked again: a
  // call of another function, or one refused, comes between here.
  const every = { allReadings: true };
  const between = [
    () => match("重庆", "cq"),
    () => toPinyin("重庆", every),
    () => assert.throws(() => syllables("重庆", { style: "bogus" }), RangeError),
    () => assert.throws(() => syllables("重庆", { keep: true }), RangeError),
    () => syllables("重庆"),
    () => {},
  ];
  for (const call of between) {
    assert.deepEqual(syllables("重庆", every), [["zhong", "chong"], ["qing"]]);
    call();
    assert.deepEqual(syllables("重庆", { ...every }), [["zhong", "chong"], ["qing"]]);
  }
  assert.deepEqual(match("重庆", "cq", { classical: true }), [[0, 2]]);
  assert.deepEqual(match("重庆", "cq", {}), [[0, 2]]);
  assert.deepEqual(syllables("重庆", {}), ["zhong", "qing"]);
});

describe("refuses options that make no sense, with the filter's reasons", () => {
  const styles = "plain, marks, numbers, first, initials, finals, zhuyin";
  const refusals = [
    [() => toPinyin("汉", { style: "bogus" }), RangeError, `toPinyin(): unknown style: "bogus" (use ${styles})`],
    [() => toPinyin("汉", { style: "Marks" }), RangeError, `toPinyin(): unknown style: "Marks" (use ${styles})`],
    [() => slug("汉", { style: "" }), RangeError, `slug(): unknown style: "" (use ${styles})`],
    [() => toPinyin("汉", { style: 1 }), TypeError, "toPinyin(): style must be a string, not number"],
    [() => toPinyin("汉", { keepText: true, separator: 0 }), TypeError, "toPinyin(): separator must be a string, not number"],
    [() => toPinyin("汉", { keepText: "yes" }), TypeError, "toPinyin(): keepText must be a boolean, not string"],
    [() => toPinyin("汉", { toneSandhi: true }), RangeError, "toPinyin(): toneSandhi changes tones: use it with a style that writes them (marks, numbers, zhuyin)"],
    [() => toPinyin("汉", { toneSandhi: true, style: "first" }), RangeError, "toPinyin(): toneSandhi changes tones: use it with a style that writes them (marks, numbers, zhuyin)"],
    [() => toPinyin("汉", { joinWords: true }), RangeError, "toPinyin(): joinWords needs phrases: words are found in phrase mode"],
    [() => slug("汉", { joinWords: true, phrases: false }), RangeError, "slug(): joinWords needs phrases: words are found in phrase mode"],
    [() => toPinyin("汉", { separator: "-" }), RangeError, "toPinyin(): separator is the separator of keepText and slug"],
    [() => toPinyin("汉", { separator: " ", keepText: false }), RangeError, "toPinyin(): separator is the separator of keepText and slug"],
    [() => slug("汉", { separator: "" }), RangeError, "slug(): slug needs a separator: separator is empty"],
    [() => slug("汉", { separator: "x".repeat(65) }), RangeError, "slug(): separator is longer than 64 bytes"],
    [() => toPinyin("汉", { keepText: true, separator: "汉".repeat(22) }), RangeError, "toPinyin(): separator is longer than 64 bytes"],
    [() => toPinyin("汉", { keepText: true, separator: "😀".repeat(16) + "-" }), RangeError, "toPinyin(): separator is longer than 64 bytes"],
    [() => slug("汉", { keep: true }), RangeError, 'slug(): unknown option "keep"; slug takes style, phrases, separator, joinWords, words, names'],
    [() => slug("汉", { allReadings: true }), RangeError, 'slug(): unknown option "allReadings"; slug takes style, phrases, separator, joinWords, words, names'],
    [() => slug(42), TypeError, "slug(): text must be a string, not number"],
    [() => match("汉", "han", { words: [] }), RangeError, 'match(): unknown option "words"; match takes classical'],
    [() => toPinyin("汉", { slug: true }), RangeError, 'toPinyin(): unknown option "slug"; toPinyin takes style, phrases, keepText, separator, initials, markUnknown, keep, maxLen, toneSandhi, joinWords, allReadings, classical, words, names'],
  ];
  for (const [call, type, message] of refusals)
    test(message, () => assert.throws(call, (error) => error.constructor === type && error.message === message));

  test("a separator of 64 bytes is taken", () => {
    assert.equal(toPinyin("汉字", { keepText: true, separator: "x".repeat(64) }), "han" + "x".repeat(64) + "zi");
    assert.equal(slug("汉字", { separator: "😀".repeat(16) }), "han" + "😀".repeat(16) + "zi");
  });
});
