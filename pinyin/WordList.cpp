// TWordList: the reader of Detail::ReadUserEntries behind the public face,
// with the file's reading and the errors' messages.
#include "pinyin/WordList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pinyin/detail/UserWords.h"

namespace IMCode {
namespace {

std::string Message(const std::string& ListName, std::uint64_t Line,
                    const std::string& Reason) {
  return Line == 0 ? ListName + ": " + Reason
                   : ListName + ":" + std::to_string(Line) + ": " + Reason;
}

}  // namespace

TWordListError::TWordListError(const std::string& ListName, std::uint64_t Line,
                               const std::string& Reason)
    : std::runtime_error(Message(ListName, Line, Reason)),
      Name(ListName),
      LineNumber(Line),
      Fault(Reason) {}

struct TWordList::TImpl {
  Detail::TUserWords Words;
};

// A friend of TWordList, and the one way to reach its private constructor and its words, for Make
// and for Detail::UserWordsOf.
class TWordListAccess {
 public:
  static const Detail::TUserWords& WordsOf(const TWordList& List) {
    return List.Impl->Words;
  }
  static std::shared_ptr<const TWordList> Make(Detail::TUserEntries Entries) {
    // The constructor is private, so make_shared cannot call it and the list is built with new.
    return std::shared_ptr<const TWordList>(
        new TWordList(std::make_unique<TWordList::TImpl>(
            TWordList::TImpl{Detail::TUserWords(std::move(Entries))})));
  }
};

TWordList::TWordList(std::unique_ptr<TImpl> Impl) : Impl(std::move(Impl)) {}
TWordList::~TWordList() = default;

std::size_t TWordList::Size() const { return Impl->Words.Entries().Count(); }

std::shared_ptr<const TWordList> TWordList::FromText(std::string_view Text,
                                                     const std::string& Name) {
  std::optional<TWordListError> Error;
  auto List = TryFromText(Text, Name, Error);
  // FromText is TryFromText plus a throw, so both report a fault in the same way.
  if (Error) throw *Error;
  return List;
}

std::shared_ptr<const TWordList> TWordList::TryFromText(
    std::string_view Text, const std::string& Name,
    std::optional<TWordListError>& Error) {
  // Cleared first, so that a caller who reuses Error after an earlier fault finds it empty on
  // success.
  Error.reset();
  Detail::TUserEntries Entries;
  Detail::TUserListFault Fault;
  if (!Detail::ReadUserEntries(Text, Entries, Fault)) {
    Error.emplace(Name, Fault.Line, Fault.Reason);
    return nullptr;
  }
  return TWordListAccess::Make(std::move(Entries));
}

std::shared_ptr<const TWordList> TWordList::FromFile(const std::string& Path) {
  std::FILE* const File = std::fopen(Path.c_str(), "rb");
  if (File == nullptr) throw TWordListError(Path, 0, std::strerror(errno));
  std::string Text;
  char Block[1 << 16];
  std::size_t Read = 0;
  // The whole file is read into memory in 64 KiB blocks; fread gives 0 both at the end and on an
  // error, and ferror tells the two apart.
  while ((Read = std::fread(Block, 1, sizeof Block, File)) > 0)
    Text.append(Block, Read);
  // errno is taken before fclose, which may change it.
  const int Error = std::ferror(File) ? errno : 0;
  std::fclose(File);
  if (Error != 0) throw TWordListError(Path, 0, std::strerror(Error));
  return FromText(Text, Path);
}

std::shared_ptr<const TWordList> TWordList::Join(
    const std::vector<std::shared_ptr<const TWordList>>& Lists) {
  Detail::TUserEntries Entries;
  for (const auto& List : Lists)
    if (List) Entries.Append(List->Impl->Words.Entries());
  return TWordListAccess::Make(std::move(Entries));
}

namespace Detail {

const TUserWords& UserWordsOf(const TWordList& List) {
  return TWordListAccess::WordsOf(List);
}

}  // namespace Detail
}  // namespace IMCode
