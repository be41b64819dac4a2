#include "python/Syllables.h"

#include <array>
#include <memory>
#include <vector>

#include "pinyin/ReadingScanner.h"
#include "python/ListBuilder.h"
#include "python/ReadingSteps.h"
#include "python/StrArgument.h"

namespace MivoraPython {
namespace {

// The str of every reading in every mode and style, made the first time a
// call asks for it and kept for the module's life: a list holds millions
// of entries but only hundreds of readings, and a short call then makes no
// str at all. The tables are the module's, guarded by the GIL.
class TReadingStrs {
 public:
  explicit TReadingStrs(const IMCode::TOptions& Options) : Options(Options) {
    const int Mode = Options.Mode < 0 ? 0 : Options.Mode & ModeBits;
    Table = &Tables[static_cast<std::size_t>(Options.Style)][Mode];
  }

  // A borrowed reference: the reading's str, or None where the reading
  // has no text. Needs the GIL.
  PyObject* Of(std::uint16_t Reading) {
    if (Reading >= Slots) [[unlikely]]
      return Keep(Make(Reading));
    if (!*Table) *Table = std::make_unique<PyObject*[]>(Slots);
    PyObject*& Slot = (*Table)[Reading];
    if (!Slot) Slot = Make(Reading);
    return Slot;
  }

 private:
  // A reading is a syllable and its tone in 13 bits, which a table of this
  // size indexes; anything above would be made each time.
  static constexpr std::size_t Slots = 1 << 13;
  // The bits of the mode that ReadingText reads.
  static constexpr int ModeBits = 7;
  using TTable = std::unique_ptr<PyObject*[]>;
  static inline std::array<std::array<TTable, ModeBits + 1>,
                           static_cast<std::size_t>(IMCode::TStyle::Zhuyin) + 1>
      Tables;

  // A new reference.
  PyObject* Make(std::uint16_t Reading) const {
    const std::string_view Text =
        IMCode::ReadingText(Reading, IMCode::TTextEncoding::Utf8, Options);
    if (Text.empty()) return Py_NewRef(Py_None);
    PyObject* Str = PyUnicode_DecodeUTF8(
        Text.data(), static_cast<Py_ssize_t>(Text.size()), "strict");
    if (!Str) throw py::error_already_set();
    return Str;
  }

  // The rare str made outside the tables lives as long as the call.
  PyObject* Keep(PyObject* Str) {
    Made.push_back(py::reinterpret_steal<py::object>(Str));
    return Str;
  }

  const IMCode::TOptions& Options;
  TTable* Table;
  std::vector<py::object> Made;
};

// Every reading of a record: a list of its own (a list is mutable, so none
// is shared), each text once.
py::list AllReadingsOf(const IMCode::TCharacterReading& Record,
                       const IMCode::TOptions& Options, TReadingStrs& Strs) {
  py::list Texts;
  for (const std::uint16_t Reading : IMCode::EveryReading(
           Record.Code, Record.Reading, Options.ClassicalReadings)) {
    PyObject* const Text = Strs.Of(Reading);
    if (Text == Py_None) continue;
    const int Seen = PySequence_Contains(Texts.ptr(), Text);
    if (Seen < 0) throw py::error_already_set();
    if (!Seen && PyList_Append(Texts.ptr(), Text) < 0)
      throw py::error_already_set();
  }
  return Texts;
}

}  // namespace

py::list Syllables(const TCall& Call) {
  const IMCode::TOptions& Options = Call.Options;
  TStrArgument Input(Call.Text, Call.Name, "text");
  IMCode::TReadingScanner Scanner(IMCode::TTextEncoding::Utf8, Options);
  TReadingStrs Strs(Options);
  TListBuilder Entries;
  const auto AddEntries =
      [&](const std::vector<IMCode::TCharacterReading>& Records) {
        if (Options.AllReadings) {
          for (const IMCode::TCharacterReading& Record : Records)
            Entries.Append(AllReadingsOf(Record, Options, Strs).ptr());
          return;
        }
        for (const IMCode::TCharacterReading& Record : Records)
          Entries.Append(Strs.Of(Record.Reading));
      };
  ForEachStepOfRecords(Input, Scanner, AddEntries);
  Input.WarnOfSurrogates();
  return Entries.Finish();
}

}  // namespace MivoraPython
