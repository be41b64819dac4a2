#include "python/PypinyinItems.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pinyin/ReadingScanner.h"
#include "python/ListBuilder.h"
#include "python/ReadingSteps.h"
#include "python/StrArgument.h"

namespace MivoraPython {
namespace {

py::str Utf8Str(const std::string& Utf8) {
  PyObject* Text = PyUnicode_DecodeUTF8(
      Utf8.data(), static_cast<Py_ssize_t>(Utf8.size()), "strict");
  if (!Text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(Text);
}

// The str of each reading in the call's spelling, made once per reading:
// a list for a long text holds millions of items but only hundreds of
// readings. None for a reading that is no syllable.
class TReadingStrs {
 public:
  explicit TReadingStrs(const IMCode::TPypinyinSpelling& Spelling)
      : Spelling(Spelling) {}

  // A borrowed reference, or nullptr where the reading is no syllable.
  PyObject* Of(std::uint16_t Reading) {
    if (Reading < DenseSlots) {
      if (!Dense) Dense = std::make_unique<TSlot[]>(DenseSlots);
      TSlot& Slot = Dense[Reading];
      if (!Slot.Known) Slot = Make(Reading);
      return Slot.Text.ptr();
    }
    auto [Entry, New] = Sparse.try_emplace(Reading);
    if (New) Entry->second = Make(Reading);
    return Entry->second.Text.ptr();
  }

  // Every reading of a character in the spelling, each text once, the
  // chosen one first.
  py::list Every(std::uint16_t Code, std::uint16_t Chosen) {
    py::list Texts;
    for (const std::uint16_t Reading :
         IMCode::EveryReading(Code, Chosen, false)) {
      PyObject* Text = Of(Reading);
      if (!Text) continue;
      const int Seen = PySequence_Contains(Texts.ptr(), Text);
      if (Seen < 0) throw py::error_already_set();
      if (!Seen) Texts.append(py::handle(Text));
    }
    return Texts;
  }

 private:
  // Readings are numbers of a syllable and a tone: they fit here.
  static constexpr std::size_t DenseSlots = 1 << 14;
  struct TSlot {
    bool Known = false;
    py::object Text;  // none where the reading is no syllable
  };
  TSlot Make(std::uint16_t Reading) const {
    const auto Text = IMCode::PypinyinText(Reading, Spelling);
    return {true, Text ? py::object(Utf8Str(*Text)) : py::object()};
  }

  const IMCode::TPypinyinSpelling& Spelling;
  std::unique_ptr<TSlot[]> Dense;
  std::unordered_map<std::uint16_t, TSlot> Sparse;
};

// Appends the items to the list that is returned.
class TItems {
 public:
  explicit TItems(bool Nested) : Nested(Nested) {}

  // One str item; in pinyin()'s lists a list of its own.
  void AddStr(PyObject* Text) {
    if (!Nested) return Append(Text);
    const py::object List = py::reinterpret_steal<py::object>(PyList_New(1));
    if (!List) throw py::error_already_set();
    Py_INCREF(Text);
    PyList_SET_ITEM(List.ptr(), 0, Text);
    Append(List.ptr());
  }

  // The readings of one character: one list in pinyin()'s lists, one item
  // each in a slug's.
  void AddReadings(const py::list& Texts) {
    if (Nested) return Append(Texts.ptr());
    for (const py::handle Text : Texts) Append(Text.ptr());
  }

  py::list Finish() { return List.Finish(); }

 private:
  void Append(PyObject* Item) { List.Append(Item); }

  const bool Nested;
  TListBuilder List;
};

// The lower-case hex of each character of a run, joined with nothing.
py::str HexOf(const TStrArgument& Input, std::size_t Begin, std::size_t End) {
  std::string Hex;
  char Digits[16];
  for (std::size_t Index = Begin; Index < End; ++Index) {
    const int Length =
        std::snprintf(Digits, sizeof Digits, "%x",
                      static_cast<unsigned>(Input.CodePointAt(Index)));
    Hex.append(Digits, static_cast<std::size_t>(Length));
  }
  return Utf8Str(Hex);
}

// The runs of a text, as str. Most runs between Chinese characters are a
// mark or two of punctuation, a space or a line break, the same ones again
// and again: a run of up to three characters is made once and shared, from
// a small table that a new run may take the place of an old one in.
class TRunStrs {
 public:
  explicit TRunStrs(const TStrArgument& Input, py::handle Text)
      : Input(Input), Text(Text) {}

  py::object Of(std::size_t Begin, std::size_t End) {
    if (End - Begin > 3) return Make(Begin, End);
    // Each character and one, so that a key of fewer characters differs.
    std::uint64_t Key = 0;
    for (std::size_t Index = Begin; Index < End; ++Index)
      Key = Key << 21 | (Input.CodePointAt(Index) + 1u);
    TEntry& Entry = Entries[(Key * 0x9E3779B97F4A7C15u) >> (64 - SlotBits)];
    if (Entry.Key != Key || !Entry.Text) {
      Entry.Text = Make(Begin, End);
      Entry.Key = Key;
    }
    return Entry.Text;
  }

 private:
  py::object Make(std::size_t Begin, std::size_t End) const {
    PyObject* Run =
        PyUnicode_Substring(Text.ptr(), static_cast<Py_ssize_t>(Begin),
                            static_cast<Py_ssize_t>(End));
    if (!Run) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(Run);
  }

  static constexpr unsigned SlotBits = 10;
  struct TEntry {
    std::uint64_t Key = 0;
    py::object Text;
  };
  const TStrArgument& Input;
  const py::handle Text;
  std::unique_ptr<TEntry[]> Entries{new TEntry[1u << SlotBits]};
};

// What errors= makes of the run [Begin, End) of the text.
void AddRun(const TCall& Call, const TStrArgument& Input, TRunStrs& Runs,
            std::size_t Begin, std::size_t End, TItems& Items) {
  if (Begin == End || Call.Errors == TErrors::Ignore) return;
  if (Call.Errors == TErrors::Replace) {
    Items.AddStr(HexOf(Input, Begin, End).ptr());
    return;
  }
  const py::object Run = Runs.Of(Begin, End);
  if (Call.Errors == TErrors::Default) {
    Items.AddStr(Run.ptr());
    return;
  }
  // A callable: a str is one item, a list one item each, None or "" none.
  const py::object Result = Call.ErrorsCallable(Run);
  const auto Refuse = [&Call](py::handle Value) {
    throw py::type_error(std::string(Call.Name) +
                         "(): errors must return str, a list of str or None, "
                         "not " +
                         Py_TYPE(Value.ptr())->tp_name);
  };
  if (Result.is_none()) return;
  if (PyUnicode_Check(Result.ptr())) {
    if (PyUnicode_GET_LENGTH(Result.ptr()) > 0) Items.AddStr(Result.ptr());
    return;
  }
  if (!PyList_Check(Result.ptr())) Refuse(Result);
  for (const py::handle Item : py::reinterpret_borrow<py::list>(Result)) {
    if (!PyUnicode_Check(Item.ptr())) Refuse(Item);
    Items.AddStr(Item.ptr());
  }
}

}  // namespace

py::list PypinyinItems(const TCall& Call) {
  TStrArgument Input(Call.Text, Call.Name, "text");
  IMCode::TReadingScanner Scanner(IMCode::TTextEncoding::Utf8, Call.Options);
  TReadingStrs Strs(Call.Spelling);
  TItems Items(Call.Function == PinyinFunction);
  TRunStrs Runs(Input, Call.Text);
  // Where the items stand, in the str and in its UTF-8 at once; RunBegin
  // is where the run of other text since the last Chinese character began.
  std::size_t Index = 0, Byte = 0, RunBegin = 0;
  const auto AddItems =
      [&](const std::vector<IMCode::TCharacterReading>& Records) {
        for (const IMCode::TCharacterReading& Record : Records) {
          PyObject* Text = Strs.Of(Record.Reading);
          if (!Text) continue;  // no syllable: part of a run
          Input.SeekUtf8(Index, Byte, Record.Offset);
          if (RunBegin != Index)
            AddRun(Call, Input, Runs, RunBegin, Index, Items);
          if (Call.Heteronym)
            Items.AddReadings(Strs.Every(Record.Code, Record.Reading));
          else
            Items.AddStr(Text);
          // A record is one character.
          Byte += Record.Length;
          RunBegin = ++Index;
        }
      };
  ForEachStepOfRecords(Input, Scanner, AddItems);
  AddRun(Call, Input, Runs, RunBegin, Input.Length(), Items);
  Input.WarnOfSurrogates();
  return Items.Finish();
}

}  // namespace MivoraPython
