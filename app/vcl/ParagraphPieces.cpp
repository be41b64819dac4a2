#include "app/vcl/ParagraphPieces.h"

#include <QTextBlockFormat>
#include <QTextFormat>
#include <algorithm>
#include <vector>

namespace Vcl::ParagraphPieces {
namespace {

// The block format property that marks a continuing piece. Being part of
// the format, it travels with the block through undo and redo.
constexpr int ContinuesProperty = QTextFormat::UserProperty + 1;

// Characters PieceEnd is shown beyond PieceLength. The line that holds
// character PieceLength starts where the lines before it end, so it needs
// next to none; a few let the breaks around PieceLength see their context.
constexpr int LookAhead = 16;

void RemoveCharacter(QTextCursor& Cursor, int Position) {
  Cursor.setPosition(Position);
  Cursor.setPosition(Position + 1, QTextCursor::KeepAnchor);
  Cursor.removeSelectedText();
}

// Where Text, a block longer than LongestPiece, is to be cut: offsets into
// it, increasing, leaving no piece longer than LongestPiece.
std::vector<int> CutsOf(const QString& Text, const TPieceEnd& PieceEnd) {
  std::vector<int> Cuts;
  int Start = 0;
  while (Text.size() - Start > LongestPiece) {
    const QStringView Ahead =
        QStringView(Text).mid(Start, PieceLength + LookAhead);
    const int End = std::clamp(PieceEnd(Ahead), 1, LongestPiece);
    Start += End;
    Cuts.push_back(Start);
  }
  return Cuts;
}

void Cut(QTextCursor& Cursor, const QTextBlock& Block,
         const TPieceEnd& PieceEnd) {
  const int Position = Block.position();
  QTextBlockFormat Continuing = Block.blockFormat();
  Continuing.setProperty(ContinuesProperty, true);
  int Inserted = 0;
  for (const int At : CutsOf(Block.text(), PieceEnd)) {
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

bool IsPiece(const QTextBlock& Block) {
  return ContinuesParagraph(Block) || ContinuesParagraph(Block.next());
}

bool IsPieceBreak(const QTextDocument& Document, int Position) {
  const QTextBlock Block = Document.findBlock(Position);
  return Block.isValid() && Position == Block.position() + Block.length() - 1 &&
         ContinuesParagraph(Block.next());
}

bool OnlyPieceBreaks(const QTextDocument& Document, int From, int To) {
  for (int Position = From; Position < To; ++Position)
    if (!IsPieceBreak(Document, Position)) return false;
  return true;
}

QString WithoutPieceBreaks(const QTextDocument& Document, const QString& Plain,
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
    if (Block.length() - 1 > LongestPiece) return true;
    if (IsEmpty(Block) && IsPiece(Block)) return true;
  }
  return false;
}

void Tidy(QTextCursor& Cursor, int From, int To, const TPieceEnd& PieceEnd) {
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
    if (Block.length() - 1 > LongestPiece) {
      Cut(Cursor, Block, PieceEnd);
      continue;  // its first piece, looked at again, is short now
    }
    if (!Block.next().isValid()) break;
    Position = Block.next().position();
  }
}

}  // namespace Vcl::ParagraphPieces
