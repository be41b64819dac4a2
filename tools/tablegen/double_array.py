"""A double-array trie: the words of the phrase table as a tree of letters
stored in one array, where the child of node s for letter c sits at slot
base[s] + c and is that child only if the slot's letter is c. No two nodes
share a base, so the letter alone tells whose child a slot holds; a step
from a node to its child is two reads of one small array, with no search.

Slot 0 is the root. A slot that is no node has letter 0. A node without
children has base 0, which tells the matcher that no longer word can follow.
The array is long enough that base[s] + c stays inside it for every node and
letter, so the matcher needs no bounds test.
"""


class DoubleArray:
    def __init__(self, words, letter_count):
        """WORDS: {tuple of letters 1..LETTER_COUNT: value}. Children are
        placed breadth first, in the order of their letters, each node's at
        the lowest free base where all fit: nodes of low letters come first
        and lie close together."""
        children = {(): set()}
        for word in words:
            for depth in range(1, len(word) + 1):
                children.setdefault(word[:depth], set())
                children[word[: depth - 1]].add(word[depth - 1])
        self.base = [0]
        self.letter = [0]
        self.value = [None]
        self._next_free = [1]  # towards the lowest free slot at or after each
        bases = set()
        slot_of = {(): 0}
        queue = [()]
        for prefix in queue:
            letters = sorted(children[prefix])
            if not letters:
                continue
            free = self._free_from(letters[0] + 1)
            while free - letters[0] in bases or not all(
                self._is_free(free - letters[0] + letter) for letter in letters
            ):
                free = self._free_from(free + 1)
            base = free - letters[0]
            bases.add(base)
            self.base[slot_of[prefix]] = base
            for letter in letters:
                slot = base + letter
                self._grow(slot)
                self.letter[slot] = letter
                self._next_free[slot] = slot + 1
                slot_of[prefix + (letter,)] = slot
                queue.append(prefix + (letter,))
        for word, value in words.items():
            self.value[slot_of[word]] = value
        self._grow(max(self.base) + letter_count)

    def _free_from(self, slot):
        """The lowest free slot at or after SLOT (taken slots point onwards)."""
        path = []
        while slot < len(self.letter) and self._next_free[slot] != slot:
            path.append(slot)
            slot = self._next_free[slot]
        for passed in path:
            self._next_free[passed] = slot
        return slot

    def _is_free(self, slot):
        return slot >= len(self.letter) or self.letter[slot] == 0

    def _grow(self, slot):
        while len(self.letter) <= slot:
            self.base.append(0)
            self.letter.append(0)
            self.value.append(None)
            self._next_free.append(len(self._next_free))

    def __len__(self):
        return len(self.letter)

    def lookup(self, word):
        """The value of WORD, or None; walks the array as the matcher does."""
        node = 0
        for letter in word:
            if self.base[node] == 0 or self.letter[self.base[node] + letter] != letter:
                return None
            node = self.base[node] + letter
        return self.value[node]
