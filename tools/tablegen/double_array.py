"""A double-array trie: the words of the phrase table as a tree of letters
stored in one array, where the child of node s for letter c sits at
base[s] + c and is a child of s only if its check holds s + 1. A step from a
node to its child is two array reads, with no search.

Node 0 is the root. A slot that is no node has check 0. A node without
children has base 0, which tells the matcher that no longer word can follow.
The array is long enough that base[s] + c stays inside it for every node and
letter, so the matcher needs no bounds test.
"""


class DoubleArray:
    def __init__(self, words, letter_count):
        """WORDS: {tuple of letters 1..LETTER_COUNT: value > 0}. Children are
        placed breadth first, each node's at the lowest base where all fit."""
        children = {(): set()}
        for word in words:
            for depth in range(1, len(word) + 1):
                children.setdefault(word[:depth], set())
                children[word[: depth - 1]].add(word[depth - 1])
        self.base = [0]
        self.check = [1]  # the root is taken
        self.value = [0]
        self._next_free = [1]  # towards the lowest free slot at or after each
        slot_of = {(): 0}
        queue = [()]
        for prefix in queue:
            letters = sorted(children[prefix])
            if not letters:
                continue
            free = self._free_from(letters[0] + 1)
            while not all(self._is_free(free - letters[0] + letter) for letter in letters):
                free = self._free_from(free + 1)
            base = free - letters[0]
            node = slot_of[prefix]
            self.base[node] = base
            for letter in letters:
                slot = base + letter
                self._grow(slot)
                self.check[slot] = node + 1
                self._next_free[slot] = slot + 1
                slot_of[prefix + (letter,)] = slot
                queue.append(prefix + (letter,))
        for word, value in words.items():
            self.value[slot_of[word]] = value
        self._grow(max(self.base) + letter_count)

    def _free_from(self, slot):
        """The lowest free slot at or after SLOT (taken slots point onwards)."""
        path = []
        while slot < len(self.check) and self._next_free[slot] != slot:
            path.append(slot)
            slot = self._next_free[slot]
        for passed in path:
            self._next_free[passed] = slot
        return slot

    def _is_free(self, slot):
        return slot >= len(self.check) or self.check[slot] == 0

    def _grow(self, slot):
        while len(self.check) <= slot:
            self.base.append(0)
            self.check.append(0)
            self.value.append(0)
            self._next_free.append(len(self._next_free))

    def __len__(self):
        return len(self.check)

    def lookup(self, word):
        """The value of WORD, or 0; walks the array as the matcher does."""
        node = 0
        for letter in word:
            slot = self.base[node] + letter
            if self.base[node] == 0 or self.check[slot] != node + 1:
                return 0
            node = slot
        return self.value[node]
