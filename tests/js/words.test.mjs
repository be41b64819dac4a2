// The user's own words and names: Words.fromText and Words.fromEntries, the
// options words and names of toPinyin, syllables and slug against the
// filter's -d and -N with the same lists, the precedence of lists and
// entries, and the lists that cannot be read.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import { importPackage, lessAddedLineFeed, packageFolder, runFilter } from "./cases.mjs";

const { toPinyin, syllables, slug, Words } = await importPackage();

// The issue's list: deliberately odd readings, to show which word wins.
const ISSUE_LIST = "行 hang\n银行行长 yin2 hang2 xing2 zhang3\n";

test("the issue's examples", () => {
  const words = Words.fromText(ISSUE_LIST);
  // 行 alone: the one-character entry beats phrase mode's xing; 银行: the
  // built-in word beats it by length; 银行行长: the user's longer word beats
  // the built-in 银行 and 行长.
  assert.equal(toPinyin("行 银行 银行行长", { words }), "hang yin hang yin hang xing zhang");
  const names = "单雄信\n曾国藩\n尉迟恭\n解缙\n";
  assert.equal(toPinyin(names, { names: true }), "shan xiong xin\nzeng guo fan\nyu chi gong\nxie jin\n");
  assert.equal(toPinyin(names, { names: true, style: "marks" }), "shàn xióng xìn\nzēng guó fān\nyù chí gōng\nxiè jìn\n");
  // Without names, the readings of phrase mode (曾国藩 is a word of the
  // phrase table).
  assert.equal(toPinyin(names, { phrases: true }), "dan xiong xin\nzeng guo fan\nwei chi gong\njie jin\n");
});

describe("equals the filter with the same lists", () => {
  const folder = mkdtempSync(join(tmpdir(), "mivora-words-"));
  after(() => rmSync(folder, { recursive: true, force: true }));
  const texts = {
    mine: "# my words\n行 hang\n银行行长 yin2 hang2 xing2 zhang3\n重庆 chong2 qing4\n长 zhǎng\n绿 lv4\n",
    later: "行 xing2\n重庆 zhong4 qing4\n西安 xi1 an1\n乐 yue4\n",
  };
  const lists = Object.fromEntries(
    Object.entries(texts).map(([name, text]) => {
      const file = join(folder, `${name}.txt`);
      writeFileSync(file, text);
      return [name, { words: Words.fromText(text, file), file }];
    }),
  );
  // Mixed text: the lists' words, traditional forms of them (銀行 matches
  // 银行's entry), names at lines' starts, a surname in the middle, and the
  // layouts' Latin letters, punctuation and line breaks.
  const text =
    "行 银行 银行行长 銀行行長\n重庆西安，乐乐 iPhone手机\r\n单雄信\n曾国藩说：“绿色。”\n尉迟恭 解缙\n\n长孙无忌\n一个不是";
  const choices = [
    { lists: ["mine"] },
    { lists: ["mine", "later"] },
    { lists: ["later", "mine"] },
    { names: true },
    { names: true, lists: ["later"] },
  ];
  const layouts = [
    {},
    { style: "marks" },
    { style: "numbers", toneSandhi: true, keepText: true },
    { keepText: true, joinWords: true, style: "marks" },
    { phrases: true, joinWords: true, slug: true },
    { style: "zhuyin", allReadings: true },
    { initials: true, markUnknown: true, keep: true, maxLen: 12 },
  ];
  for (const choice of choices)
    for (const layout of layouts) {
      const { slug: asSlug, ...options } = layout;
      const named = choice.lists ?? [];
      if (named.length) options.words = named.length === 1 ? lists[named[0]].words : named.map((name) => lists[name].words);
      if (choice.names) options.names = true;
      test(JSON.stringify({ ...layout, ...choice }), () => {
        const got = asSlug ? slug(text, options) : toPinyin(text, options);
        const { words, ...rest } = options;
        const filterOptions = { ...rest, slug: asSlug, wordFiles: named.map((name) => lists[name].file) };
        assert.equal(got, lessAddedLineFeed(text, runFilter(text, filterOptions)));
      });
    }

  test("a word cut by the end of a block of a long text", () => {
    // Long texts convert in blocks of 2^18 UTF-16 units; the list's word
    // and a name start just before a block's end.
    const long = "a".repeat((1 << 18) - 2) + "银行行长\n" + "b".repeat((1 << 18) - 3) + "\n单雄信\n";
    const got = toPinyin(long, { words: lists.mine.words, names: true, keepText: true });
    assert.ok(got === runFilter(long, { keepText: true, names: true, wordFiles: [lists.mine.file] }));
    assert.ok(got.includes("a yin hang xing zhang\n") && got.endsWith("\nshan xiong xin\n"));
  });
});

describe("precedence", () => {
  const rows = [
    // [what it shows, lists (texts, in order), text, expected]
    ["of two lists, the later's entry wins", ["行 hang", "行 heng2"], "行", "heng"],
    ["the order of the array counts", ["行 heng2", "行 hang"], "行", "hang"],
    ["of two entries of one list, the later wins", ["银行 yin2 xing2\n银行 yin2 heng2"], "银行", "yin heng"],
    ["a list's longer word beats an earlier list's shorter one", ["银行行 yin hang xing", "银行 yin2 xing2"], "银行行长", "yin hang xing chang"],
    ["the phrase table's longer word beats a user's shorter one", ["银 ken"], "银行", "yin hang"],
    ["at equal length the user's word beats the phrase table's", ["银行 ken2 xing2"], "银行", "ken xing"],
    ["a simplified entry matches traditional text", ["银行 ken2 xing2"], "銀行", "ken xing"],
    ["a traditional entry matches only traditional text", ["銀行 ken2 xing2"], "銀行 银行", "ken xing yin hang"],
    ["the lists' words stand beside names' surnames", ["雄信 xiong2 shen1"], "单雄信", "dan xiong shen"],
  ];
  for (const [shows, texts, text, expected] of rows)
    test(shows, () => {
      const lists = texts.map((listText) => Words.fromText(listText));
      assert.equal(toPinyin(text, { words: lists }), expected);
    });

  test("a surname is read as one with names, before the lists' words", () => {
    const words = Words.fromText("雄信 xiong2 shen1\n单 dan1");
    assert.equal(toPinyin("单雄信", { words, names: true }), "shan xiong shen");
  });
});

test("syllables and slug take the lists and names", () => {
  const words = Words.fromText(ISSUE_LIST);
  assert.deepEqual(syllables("行 银行行长，A", { words }), ["hang", "yin", "hang", "xing", "zhang", null]);
  assert.deepEqual(syllables("单雄信\n曾国藩", { names: true, style: "marks" }), ["shàn", "xióng", "xìn", "zēng", "guó", "fān"]);
  // Every reading, the list's first: 行 alone hang, that of 行长 xing.
  assert.deepEqual(syllables("行 银行行长", { words, allReadings: true }), [
    ["hang", "xing", "heng"], ["yin"], ["hang", "xing", "heng"], ["xing", "hang", "heng"], ["zhang", "chang"],
  ]);
  assert.equal(slug("银行行长 Bank", { words }), "yin-hang-xing-zhang-bank");
  assert.equal(slug("尉迟恭", { names: true, joinWords: true }), "yuchi-gong");
});

test("words and names read as phrase mode reads, whatever phrases says", () => {
  const words = Words.fromText(ISSUE_LIST);
  const empty = Words.fromText("");
  assert.equal(empty.size, 0);
  // 行走 is hang zou by the table, xing zou in phrase mode.
  assert.equal(toPinyin("行走"), "hang zou");
  assert.equal(toPinyin("行走", { words: empty }), "xing zou");
  assert.equal(toPinyin("行走", { words: empty, phrases: false }), "xing zou");
  assert.equal(toPinyin("行走", { names: true, phrases: false }), "xing zou");
  // No list given: [] and null are the default, which implies nothing.
  assert.equal(toPinyin("行走", { words: [] }), "hang zou");
  assert.equal(toPinyin("行走", { words: null }), "hang zou");
  // Words written together need words, which the lists and names find.
  assert.equal(toPinyin("银行行长 行走", { words, joinWords: true, keepText: true }), "yinhangxingzhang xingzou");
  assert.equal(toPinyin("尉迟恭", { names: true, joinWords: true, keepText: true }), "yuchi gong");
  assert.throws(() => toPinyin("行走", { words: [], joinWords: true }), {
    name: "RangeError",
    message: "toPinyin(): joinWords needs phrases: words are found in phrase mode",
  });
});

test("Words.fromEntries reads as a list of the same entries", () => {
  const text = ISSUE_LIST + "绿 lü4";
  const sources = [
    { 行: "hang", 银行行长: "yin2 hang2 xing2 zhang3", 绿: "lü4" },
    new Map([["行", "hang"], ["银行行长", ["yin2", "hang2", "xing2", "zhang3"]], ["绿", ["lü4"]]]),
    [["行", "hang"], ["银行行长", "yin2 hang2 xing2 zhang3"], ["绿", "lü4"]],
  ];
  const expected = toPinyin("行 银行行长 绿", { words: Words.fromText(text), style: "numbers" });
  assert.equal(expected, "hang2 yin2 hang2 xing2 zhang3 lv4");
  for (const source of sources) {
    const words = Words.fromEntries(source);
    assert.equal(words.size, 3);
    assert.equal(words.name, "<entries>");
    assert.equal(toPinyin("行 银行行长 绿", { words, style: "numbers" }), expected);
  }
  assert.equal(Words.fromEntries({}).size, 0);
  // Syllables split at any blanks; a word may start with U+FEFF, which a
  // list's first line would drop as a byte order mark.
  assert.equal(toPinyin("行", { words: Words.fromEntries({ 行: " \thang2 \n" }), style: "numbers" }), "hang2");
  assert.throws(() => Words.fromEntries({ "\ufeff行": "hang" }), {
    message: 'Words.fromEntries(): "\ufeff行": "\ufeff" is no Chinese character of GBK',
  });
});

describe("lists that cannot be read, and wrong arguments", () => {
  const refusals = [
    // [call, error type, message]
    [() => Words.fromText("词语 ci"), RangeError, "<text>:1: 1 syllable for 2 characters"],
    [() => Words.fromText("# mine\n\n词语 ci yu\n词 ci yu zi\n", "words.txt"), RangeError, "words.txt:4: 3 syllables for 1 character"],
    [() => Words.fromText("词语\n"), RangeError, "<text>:1: no syllables for 词语"],
    [() => Words.fromText("词语 ci yx"), RangeError, '<text>:1: unknown syllable "yx"'],
    [() => Words.fromText("一二三四五六七八九十一二三四五六七 " + "yi ".repeat(17)), RangeError,
      "<text>:1: 一二三四五六七八九十一二三四五六七 has 17 characters, at most 16"],
    [() => Words.fromText("a ci"), RangeError, '<text>:1: "a" is no Chinese character of GBK'],
    [() => Words.fromText("汉😀 han xiao"), RangeError, '<text>:1: "😀" is no Chinese character of GBK'],
    // A lone surrogate is U+FFFD in UTF-8, a character that GBK lacks.
    [() => Words.fromText("汉\ud800 han xiao"), RangeError, '<text>:1: "\ufffd" is no Chinese character of GBK'],
    // An entry is named by its word, as the other faces name it.
    [() => Words.fromEntries({ 词语: "ci yu", 行: "hang xing" }), RangeError, 'Words.fromEntries(): "行": 2 syllables for 1 character'],
    [() => Words.fromEntries([["词语", ["ci", "yx"]]]), RangeError, 'Words.fromEntries(): "词语": unknown syllable "yx"'],
    [() => Words.fromEntries({ 词语: "" }), RangeError, 'Words.fromEntries(): "词语": no syllables for 词语'],
    [() => Words.fromEntries({ "": "ci" }), RangeError, 'Words.fromEntries(): "": an empty word'],
    // What the format reads as its own would make the line say something
    // else: a word cut by a blank, a comment, a second line.
    [() => Words.fromEntries({ "词 语": "ci yu" }), RangeError, 'Words.fromEntries(): "词 语": " " is no Chinese character of GBK'],
    [() => Words.fromEntries({ "词#": "ci yu" }), RangeError, 'Words.fromEntries(): "词#": "#" is no Chinese character of GBK'],
    [() => Words.fromEntries({ 词语: ["ci\n语", "yu"] }), RangeError, 'Words.fromEntries(): "词语": unknown syllable "ci\\n语"'],
    [() => Words.fromEntries({ 词语: "ci #yu" }), RangeError, 'Words.fromEntries(): "词语": unknown syllable "#yu"'],
    [() => Words.fromText(42), TypeError, "Words.fromText(): text must be a string, not number"],
    [() => Words.fromText(new Uint8Array(2)), TypeError, "Words.fromText(): text must be a string, not Uint8Array (decode the bytes first, with TextDecoder)"],
    [() => Words.fromText("行 hang", null), TypeError, "Words.fromText(): name must be a string, not null"],
    [() => Words.fromEntries("行 hang"), TypeError, "Words.fromEntries(): entries must be an object, a Map or an iterable of [word, syllables] pairs, not string"],
    [() => Words.fromEntries([["行"]]), TypeError, "Words.fromEntries(): an entry must be a [word, syllables] pair, not Array"],
    [() => Words.fromEntries(new Map([[1, "yi"]])), TypeError, "Words.fromEntries(): a word must be a string, not number"],
    [() => Words.fromEntries({ 行: 2 }), TypeError, 'Words.fromEntries(): the syllables of "行" must be a string or an array of strings, not number'],
    [() => Words.fromEntries({ 行: ["hang", 2] }), TypeError, 'Words.fromEntries(): the syllables of "行" must be a string or an array of strings, not Array'],
    [() => new Words(), TypeError, "Words: make a word list with Words.fromText or Words.fromEntries"],
    [() => toPinyin("行", { words: "行 hang" }), TypeError, "toPinyin(): words must be a Words or an array of them, not string (make one with Words.fromText)"],
    [() => syllables("行", { words: {} }), TypeError, "syllables(): words must be a Words or an array of them, not Object"],
    [() => slug("行", { words: [Words.fromText(""), {}] }), TypeError, "slug(): words[1] must be a Words, not Object"],
    [() => toPinyin("行", { names: "yes" }), TypeError, "toPinyin(): names must be a boolean, not string"],
    [() => toPinyin("行", { names: true, toneSandhi: true }), RangeError,
      "toPinyin(): toneSandhi changes tones: use it with a style that writes them (marks, numbers, zhuyin)"],
  ];
  for (const [call, type, message] of refusals)
    test(message, () => assert.throws(call, (error) => error.constructor === type && error.message === message));

  test("a list is made once and never changes", () => {
    const words = Words.fromText(ISSUE_LIST, "mine.txt");
    assert.ok(Object.isFrozen(words));
    assert.throws(() => (words.size = 0), TypeError);
    assert.throws(() => (words.extra = 1), TypeError);
    assert.deepEqual({ size: words.size, name: words.name }, { size: 2, name: "mine.txt" });
    assert.equal(toPinyin("行", { words }), "hang");
  });
});

test("the core reads again the lists that it no longer keeps", () => {
  // More lists than the core keeps, used in turn, alone and taken together,
  // with options changing between calls: each call converts with its own
  // list, whichever the core kept.
  const readings = ["hang", "heng", "xing", "ken", "yin", "zhang", "chang", "hen"];
  const lists = readings.map((reading) => Words.fromText(`行 ${reading}`));
  for (let round = 0; round < 3; ++round)
    for (let index = 0; index < lists.length; ++index) {
      const next = (index + round + 1) % lists.length;
      assert.equal(toPinyin("行", { words: lists[index] }), readings[index]);
      assert.equal(toPinyin("行", { words: lists[index], style: "first" }), readings[index][0]);
      assert.equal(toPinyin("行", { words: [lists[index], lists[next]] }), readings[next]);
      assert.equal(slug("行", { words: [lists[next], lists[index]] }), readings[index]);
    }
});

test("the build without the phrase table reads the lists and names over no words of its own", async () => {
  const small = await import(join(packageFolder(), "no-phrases.js"));
  // A Words made with the one serves the other.
  const words = Words.fromText("行走 xing2 zou3\n长 zhang3");
  assert.equal(small.toPinyin("银行 行走 重庆 长", { words }), "yin hang xing zou zhong qing zhang");
  assert.equal(toPinyin("银行 行走 重庆 长", { words }), "yin hang xing zou chong qing zhang");
  assert.equal(small.toPinyin("单雄信\n尉迟恭", { names: true, style: "marks" }), "shàn xióng xìn\nyù chí gōng");
  assert.equal(small.slug("行走", { words: small.Words.fromText("行走 xing zou"), joinWords: true }), "xingzou");
  assert.throws(() => small.toPinyin("行走", { words, phrases: true }), { name: "RangeError" });
});
