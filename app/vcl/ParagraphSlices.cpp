#include "app/vcl/ParagraphSlices.h"

#include <QTextBlockFormat>
#include <QTextFormat>
#include <algorithm>
#include <vector>

namespace Vcl::ParagraphSlices {
namespace {

// The block format property that marks a continuing slice. Being part of
// the format, it travels with the block through undo and redo.
constexpr int ContinuesProperty = QTextFormat::UserProperty + 1;

// Characters SliceEnd is shown beyond SliceLength. The line that holds
// character SliceLength starts where the lines before it end, so it needs
// next to none; a few let the breaks around SliceLength see their context.
constexpr int LookAhead = 16;

void RemoveCharacter(QTextCursor& Cursor, int Position) {
  Cursor.setPosition(Position);
  Cursor.setPosition(Position + 1, QTextCursor::KeepAnchor);
  Cursor.removeSelectedText();
}

// Where Text, a block longer than LongestSlice, is to be cut: offsets into
// it, increasing, leaving no slice longer than LongestSlice.
std::vector<int> CutsOf(const QString& Text, const TSliceEnd& SliceEnd) {
  std::vector<int> Cuts;
  int Start = 0;
  while (Text.size() - Start > LongestSlice) {
    const QStringView Ahead =
        QStringView(Text).mid(Start, SliceLength + LookAhead);
    const int End = std::clamp(SliceEnd(Ahead), 1, LongestSlice);
    Start += End;
    Cuts.push_back(Start);
  }
  return Cuts;
}

void Cut(QTextCursor& Cursor, const QTextBlock& Block,
         const TSliceEnd& SliceEnd) {
  const int Position = Block.position();
  QTextBlockFormat Continuing = Block.blockFormat();
  Continuing.setProperty(ContinuesProperty, true);
  int Inserted = 0;
  for (const int At : CutsOf(Block.text(), SliceEnd)) {
    Cursor.setPosition(Position + At + Inserted);
    Cursor.insertBlock(Continuing);
    ++Inserted;
  }
}

bool IsEmpty(const QTextBlock& Block) { return Block.length() == 1; }

void SetContinues(QTextCursor& Cursor, const QTextBlock& Block,
                  bool Continues) {
  QTextBlockFormat Format = Block.blockFormat();
  if (Continues)
    Format.setProperty(ContinuesProperty, true);
  else
    Format.clearProperty(ContinuesProperty);
  Cursor.setPosition(Block.position());
  Cursor.setBlockFormat(Format);
}

// Removes the break after Block. Which of the two formats Qt keeps depends
// on whether a block is empty, so the joined block is told where it stands.
void JoinWithNext(QTextCursor& Cursor, const QTextBlock& Block) {
  const bool Continues = ContinuesParagraph(Block);
  const int Position = Block.position();
  RemoveCharacter(Cursor, Position + Block.length() - 1);
  SetContinues(Cursor, Cursor.document()->findBlock(Position), Continues);
}

}  // namespace

bool ContinuesParagraph(const QTextBlock& Block) {
  return Block.isValid() && Block.previous().isValid() &&
         Block.blockFormat().boolProperty(ContinuesProperty);
}

bool IsSlice(const QTextBlock& Block) {
  return ContinuesParagraph(Block) || ContinuesParagraph(Block.next());
}

bool IsSliceBreak(const QTextDocument& Document, int Position) {
  const QTextBlock Block = Document.findBlock(Position);
  return Block.isValid() && Position == Block.position() + Block.length() - 1 &&
         ContinuesParagraph(Block.next());
}

bool OnlySliceBreaks(const QTextDocument& Document, int From, int To) {
  for (int Position = From; Position < To; ++Position)
    if (!IsSliceBreak(Document, Position)) return false;
  return true;
}

QString WithoutSliceBreaks(const QTextDocument& Document, const QString& Plain,
                           int Position) {
  QString Result;
  qsizetype Copied = 0;
  const int End = Position + static_cast<int>(Plain.size());
  for (QTextBlock Block = Document.findBlock(Position).next();
       Block.isValid() && Block.position() <= End; Block = Block.next()) {
    if (!ContinuesParagraph(Block)) continue;
    if (Result.isEmpty()) Result.reserve(Plain.size());
    const qsizetype Break = Block.position() - 1 - Position;
    Result += QStringView(Plain).mid(Copied, Break - Copied);
    Copied = Break + 1;
  }
  if (Copied == 0) return Plain;
  Result += QStringView(Plain).mid(Copied);
  return Result;
}

void StartParagraphs(QTextCursor& Cursor, int From, int To) {
  const QTextDocument& Document = *Cursor.document();
  for (QTextBlock Block = Document.findBlock(From).next();
       Block.isValid() && Block.position() <= To; Block = Block.next()) {
    if (ContinuesParagraph(Block)) SetContinues(Cursor, Block, false);
  }
}

bool NeedsTidying(const QTextDocument& Document, int From, int To) {
  for (QTextBlock Block = Document.findBlock(From);
       Block.isValid() && Block.position() <= To; Block = Block.next()) {
    if (Block.length() - 1 > LongestSlice) return true;
    if (IsEmpty(Block) && IsSlice(Block)) return true;
  }
  return false;
}

void Tidy(QTextCursor& Cursor, int From, int To, const TSliceEnd& SliceEnd) {
  const QTextDocument& Document = *Cursor.document();
  // Blocks are found by position afresh after each change, which leaves
  // earlier block handles behind; To moves with what is inserted or removed.
  QTextCursor End(Cursor.document());
  End.setPosition(std::min(To, Document.characterCount() - 1));
  int Position = Document.findBlock(From).previous().isValid()
                     ? Document.findBlock(From).previous().position()
                     : 0;
  for (QTextBlock Block = Document.findBlock(Position);
       Block.isValid() && Block.position() <= End.position() + 1;
       Block = Document.findBlock(Position)) {
    if (IsEmpty(Block) && ContinuesParagraph(Block)) {
      Position = Block.previous().position();
      JoinWithNext(Cursor, Block.previous());
      continue;
    }
    if (IsEmpty(Block) && ContinuesParagraph(Block.next())) {
      JoinWithNext(Cursor, Block);
      continue;
    }
    if (Block.length() - 1 > LongestSlice) {
      Cut(Cursor, Block, SliceEnd);
      continue;  // its first slice, looked at again, is short now
    }
    if (!Block.next().isValid()) break;
    Position = Block.next().position();
  }
}

}  // namespace Vcl::ParagraphSlices
