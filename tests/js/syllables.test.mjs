// syllables: one reading (or the list of every reading), or null, per
// double-byte character.
import assert from "node:assert/strict";
import { test } from "node:test";

import { importPackage } from "./cases.mjs";

const { syllables, toPinyin } = await importPackage();

test("gives one entry per double-byte character", () => {
  for (const [text, options, expected] of [
    ["王小明", {}, ["wang", "xiao", "ming"]],
    ["王小明", { initials: true }, ["w", "x", "m"]],
    ["", {}, []],
    ["abc 123\n€", {}, []],
    ["A座，①号", {}, ["zuo", null, "1", "hao"]],
    ["A座，①号", { initials: true }, ["z", null, "1", "h"]],
    ["ＡＢ１ａ", { initials: true }, ["A", "B", "1", "a"]],
    ["Θ⑩", { initials: true }, ["th", "10"]],
    ["汉。字", {}, ["han", null, "zi"]],
    ["汉😀字𠀀", {}, ["han", null, "zi", null]],
    ["\ufeff汉", {}, [null, "han"]],
    ["汉\udc80", {}, ["han", null]],
    ["？汉?", {}, [null, "han"]],
  ])
    assert.deepEqual(syllables(text, options), expected, JSON.stringify([text, options]));
});

test("with phrases gives the reading that words choose", () => {
  for (const [text, options, expected] of [
    ["银行 行走 重庆", {}, ["yin", "hang", "xing", "zou", "chong", "qing"]],
    ["銀行", {}, ["yin", "hang"]],
    ["行走", { initials: true }, ["x", "z"]],
    ["行", {}, ["xing"]],
    ["银a行", {}, ["yin", "xing"]],
    ["银\n行", {}, ["yin", "xing"]],
    ["银€行", {}, ["yin", "xing"]],
    ["重😀庆", {}, ["zhong", null, "qing"]],
    ["A座，①号", {}, ["zuo", null, "1", "hao"]],
    ["", {}, []],
  ])
    assert.deepEqual(syllables(text, { ...options, phrases: true }), expected, text);
});

test("joined with spaces equals toPinyin of the same characters", () => {
  for (const text of ["汉字转拼音", "中华人民共和国", "汉。，字①Θ︵Ａ", "貓說開", "㐀䶵𠀀😀", "银行行走重庆", "這個會議很重要", "长还行。重庆①Θ", "銀行長長"])
    for (const initials of [false, true])
      for (const phrases of [false, true]) {
        const joined = syllables(text, { initials, phrases }).map((entry) => entry ?? "").join(" ");
        assert.equal(joined.replace(/^ +| +$/g, ""), toPinyin(text, { initials, phrases }), text);
      }
});

test("a long text keeps its words", () => {
  assert.deepEqual(syllables("银行行走".repeat(1000), { phrases: true }), Array(1000).fill(["yin", "hang", "xing", "zou"]).flat());
});

test("writes each style as toPinyin does", () => {
  for (const [text, options, expected] of [
    ["为了银行", { phrases: true, style: "marks" }, ["wèi", "le", "yín", "háng"]],
    ["为了绿", { phrases: true, style: "numbers" }, ["wei4", "le5", "lv4"]],
    ["汉字", { style: "zhuyin" }, ["ㄏㄢˋ", "ㄗˋ"]],
    ["中国", { style: "finals" }, ["ong", "uo"]],
    ["汉字", { style: "marks", initials: true }, ["h", "z"]],
    // A syllable of no text in the style is an empty entry, a character
    // without reading null.
    ["中国鱼我吃，", { style: "initials" }, ["zh", "g", "", "", "ch", null]],
    ["①ＡΘ", { style: "zhuyin" }, ["1", "A", "th"]],
  ])
    assert.deepEqual(syllables(text, options), expected, JSON.stringify([text, options]));
});

test("with allReadings gives every reading, the chosen one first", () => {
  for (const [text, options, expected] of [
    ["重庆", {}, [["zhong", "chong"], ["qing"]]],
    ["重庆", { initials: true }, [["z", "c"], ["q"]]],
    // Words choose the first reading; the character's own comes next.
    ["银行", { phrases: true }, [["yin"], ["hang", "xing", "heng"]]],
    ["为", { style: "marks" }, [["wèi", "wéi"]]],
    ["A座，①号😀\ufeff", {}, [["zuo"], null, ["1"], ["hao"], null, null]],
    ["鱼", { style: "initials" }, [[""]]],
    ["", {}, []],
  ])
    assert.deepEqual(syllables(text, { ...options, allReadings: true }), expected, JSON.stringify([text, options]));
  // The classical readings come after the modern ones, and ask for every
  // reading by themselves.
  const modern = syllables("行", { allReadings: true })[0];
  const classical = syllables("行", { classical: true })[0];
  assert.deepEqual(classical.slice(0, modern.length), modern);
  assert.deepEqual(syllables("行", { classical: true, allReadings: false }), [classical]);
});

test("every reading joined equals toPinyin's allReadings", () => {
  const text = "重庆银行行长长还为了好种子朝阳乐会计觉得率先說開😀Ａ①";
  for (const style of ["plain", "marks", "numbers", "first", "initials", "finals", "zhuyin"])
    for (const options of [{ style }, { style, phrases: true }, { style, initials: true }, { style, classical: true }]) {
      const joined = syllables(text, { ...options, allReadings: true }).map((entry) => (entry ?? [""]).join("/")).join(" ");
      assert.equal(joined.replace(/ +/g, " ").trim(), toPinyin(text, { ...options, allReadings: true }).replace(/ +/g, " "), JSON.stringify(options));
    }
});

test("refuses wrong arguments as toPinyin does", () => {
  assert.throws(() => syllables(42), { name: "TypeError", message: "syllables(): text must be a string, not number" });
  assert.throws(() => syllables("汉", { initials: 1 }), { name: "TypeError", message: "syllables(): initials must be a boolean, not number" });
  assert.throws(() => syllables("汉", { style: "tone" }), { name: "RangeError", message: 'syllables(): unknown style: "tone" (use plain, marks, numbers, first, initials, finals, zhuyin)' });
  assert.throws(() => syllables("汉", { keep: true }), { name: "RangeError", message: 'syllables(): unknown option "keep"; syllables takes style, phrases, initials, allReadings, classical, words, names' });
});
