// A memo holds a long paragraph in pieces: several blocks of its document,
// each after the first marked as continuing the paragraph of the block before
// it. Qt lays a block out anew, whole, on every edit, so a paste of megabytes
// without line breaks made each key typed into it take a quarter of a second;
// in pieces of a few thousand characters an edit lays out its own piece only.
//
// A piece break is no character of the box's text: it is left out of the
// text the program reads and the user copies. On screen a piece starts a new
// line; pieces are cut where the box wraps the paragraph anyway, so a pasted
// paragraph looks as it would whole until it is edited.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace Vcl::ParagraphPieces {

// A block longer than this (in characters) is cut in pieces of about
// PieceLength, so that typing grows a piece a long way before it is cut again.
inline constexpr int LongestPiece = 4096;
inline constexpr int PieceLength = 2048;

// Where a piece that starts with Text should end: a length in 1 to
// Text.size(). Text holds PieceLength characters and some to look ahead.
using TPieceEnd = std::function<int(QStringView Text)>;

// Whether Block continues the paragraph of the block before it.
bool ContinuesParagraph(const QTextBlock& Block);

// Whether Block is a piece of a paragraph held in several.
bool IsPiece(const QTextBlock& Block);

// Whether the character at Position is the break between two pieces.
bool IsPieceBreak(const QTextDocument& Document, int Position);

// Whether every character from From to To (not included) is a piece break.
bool OnlyPieceBreaks(const QTextDocument& Document, int From, int To);

// Plain, the document's plain text from Position on (one character for each
// position, as QTextDocument gives it), without the piece breaks.
QString WithoutPieceBreaks(const QTextDocument& Document, const QString& Plain,
                           int Position);

// Makes every block that starts after From and no later than To a paragraph
// of its own. Qt gives a block it creates the format of the block it splits,
// so a line break typed or pasted into a piece would otherwise continue it.
void StartParagraphs(QTextCursor& Cursor, int From, int To);

// Whether Tidy would change anything between From and To.
bool NeedsTidying(const QTextDocument& Document, int From, int To);

// Cuts every block between From and To (positions) that is longer than
// LongestPiece in pieces that end where PieceEnd says, and joins an empty
// piece there to its neighbour: it would show as an empty line that the text
// does not hold. Cursor is moved.
void Tidy(QTextCursor& Cursor, int From, int To, const TPieceEnd& PieceEnd);

}  // namespace Vcl::ParagraphPieces
