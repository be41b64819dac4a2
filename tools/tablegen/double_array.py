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
        # Room for every node at the worst spread; trimmed at the end.
        size = 2 * (len(children) + letter_count) + 2
        self.base = [0] * size
        self.letter = [0] * size
        taken = bytearray(size)  # 1 for a slot that holds a node
        taken[0] = 1
        next_free = list(range(size))  # towards the lowest free slot from each
        next_free[0] = 1

        def free_from(slot):
            path = []
            while next_free[slot] != slot:
                path.append(slot)
                slot = next_free[slot]
            for passed in path:
                next_free[passed] = slot
            return slot

        bases = set()
        slot_of = {(): 0}
        queue = [()]
        for prefix in queue:
            letters = sorted(children[prefix])
            if not letters:
                continue
            first = letters[0]
            free = free_from(first + 1)
            while free - first in bases or any(taken[free - first + letter] for letter in letters):
                free = free_from(free + 1)
            base = free - first
            bases.add(base)
            self.base[slot_of[prefix]] = base
            for letter in letters:
                slot = base + letter
                self.letter[slot] = letter
                taken[slot] = 1
                next_free[slot] = slot + 1
                slot_of[prefix + (letter,)] = slot
                queue.append(prefix + (letter,))
        # The array ends where Base + any letter still lies inside it.
        end = max(max(slot_of.values()) + 1, max(self.base) + letter_count + 1)
        del self.base[end:], self.letter[end:]
        self.value = [None] * end
        for word, value in words.items():
            self.value[slot_of[word]] = value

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
