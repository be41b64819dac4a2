// match: search by pinyin, the spans in UTF-16 indices, against pinyin-grep
// (the same matcher, through its own face) on the same text.
import assert from "node:assert/strict";
import { test } from "node:test";

import { grepMatches, importPackage } from "./cases.mjs";

const { match } = await importPackage();

const texts = (text, spans) => spans.map(([start, end]) => text.slice(start, end));

test("the issue's examples", () => {
  const names = "胡长治\n北京大学\n会计\n重庆\n";
  for (const [query, expected] of [
    ["hcz", ["胡长治"]],
    ["bjdx", ["北京大学"]],
    ["kuaiji", ["会计"]],
    ["huiji", ["会计"]],
    ["chongqing", ["重庆"]],
    ["zhongqing", ["重庆"]],
    ["beijingd", ["北京大"]],
    ["xyz", []],
  ])
    assert.deepEqual(texts(names, match(names, query)), expected, query);
  assert.deepEqual(match("北京大学", "bjdx"), [[0, 4]]);
  assert.deepEqual(match("西安 先", "xian"), [[0, 2], [3, 4]]);
});

test("indices count UTF-16 units, as String.prototype.slice takes them", () => {
  for (const [text, query, expected] of [
    ["😀北京", "bj", [[2, 4]]],
    ["𠀀𠀀北京😀北京", "bj", [[4, 6], [8, 10]]],
    ["\udc80北京\ud800", "bj", [[1, 3]]],
    ["Beijing北京", "beijing", [[0, 7], [7, 9]]],
    ["\ufeff北京", "bj", [[1, 3]]],
    ["北京，北京", "bj，bj", [[0, 5]]],
    ["", "bj", []],
  ])
    assert.deepEqual(match(text, query), expected, JSON.stringify([text, query]));
});

test("finds what pinyin-grep -o finds", () => {
  let seed = 22;
  const random = (count) => Math.floor(((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31) * count);
  const alphabet = [..."北京大学会计重庆长还行胡治西安先中国银行汉字😀，。 a\n"];
  const text = Array.from({ length: 20000 }, () => alphabet[random(alphabet.length)]).join("");
  for (const query of ["bj", "bjdx", "kuaiji", "chang", "zhang", "xian", "xa", "h", "yinhang", "a", "zhongg", "ch'ang"])
    for (const classical of [false, true])
      assert.deepEqual(texts(text, match(text, query, { classical })), grepMatches(text, query, classical), query);
});

test("a long text is searched in blocks with the same spans", () => {
  // Blocks are 2^18 UTF-16 units: a span and a surrogate pair are cut by a
  // block's end here, and a span ends a text with no line feed.
  const block = 1 << 18;
  const text = "a".repeat(block - 1) + "北京" + "😀".repeat(block / 2) + "中国" + "。".repeat(block) + "北京";
  assert.deepEqual(match(text, "bj"), [[block - 1, block + 1], [3 * block + 3, 3 * block + 5]]);
  assert.deepEqual(match(text, "zg"), [[2 * block + 1, 2 * block + 3]]);
  const lines = "北京大学\n".repeat(300000);
  const spans = match(lines, "bjdx");
  assert.equal(spans.length, 300000);
  assert.ok(spans.every(([start, end], index) => start === 5 * index && end === start + 4));
});

test("queries are kept by their text, beyond as many as are kept", () => {
  // More queries than the package keeps compiled, each used twice, in both
  // reading sets.
  const text = "北京大学";
  for (let round = 0; round < 2; ++round)
    for (let count = 0; count < 100; ++count) {
      const query = "bjdx" + " ".repeat(count);
      assert.deepEqual(match(text, query, { classical: count % 2 === 1 }), [[0, 4]]);
    }
  assert.deepEqual(match(text, "bj"), [[0, 2]]);
});

test("refuses what is no query, naming it and why", () => {
  for (const [call, type, message] of [
    [() => match("北京", "xq9"), RangeError, "match(): query is not pinyin: 'xq9'"],
    [() => match("北京", "iii"), RangeError, "match(): query is not pinyin: 'iii'"],
    [() => match("北京", ""), RangeError, "match(): empty query: ''"],
    [() => match("北京", " '' "), RangeError, "match(): empty query: ' '' '"],
    [() => match("北京", "b".repeat(65)), RangeError, `match(): query longer than 64 letters and characters: '${"b".repeat(65)}'`],
    [() => match("北京", 42), TypeError, "match(): query must be a string, not number"],
    [() => match(null, "bj"), TypeError, "match(): text must be a string, not null"],
    [() => match("北京", "bj", { classical: 1 }), TypeError, "match(): classical must be a boolean, not number"],
    [() => match("北京", "bj", { phrases: true }), RangeError, 'match(): unknown option "phrases"; match takes classical'],
  ])
    assert.throws(call, (error) => error.constructor === type && error.message === message, message);
  // A refused query is refused again from the kept ones.
  assert.throws(() => match("北京", "xq9"), RangeError);
  assert.deepEqual(match("北京", "b".repeat(64)), []);
});
