// A memo holds a long paragraph in slices: several blocks of its document,
// each after the first marked as continuing the paragraph of the block before
// it. Qt lays a block out anew, whole, on every edit, so a paste of megabytes
// without line breaks made each key typed into it take a quarter of a second;
// in slices of a few thousand characters an edit lays out its own slice only.
//
// A slice break is no character of the box's text: it is left out of the
// text the program reads and the user copies. On screen a slice starts a new
// line; slices are cut where the box wraps the paragraph anyway, so a pasted
// paragraph looks as it would whole until it is edited.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace Vcl::ParagraphSlices {

// A block longer than this (in characters) is cut in slices of about
// SliceLength, so that typing grows a slice a long way before it is cut again.
inline constexpr int LongestSlice = 4096;
inline constexpr int SliceLength = 2048;

// Where a slice that starts with Text should end: a length in 1 to
// Text.size(). Text holds SliceLength characters and some to look ahead.
using TSliceEnd = std::function<int(QStringView Text)>;

// Whether Block continues the paragraph of the block before it.
bool ContinuesParagraph(const QTextBlock& Block);

// Whether Block is a slice of a paragraph held in several.
bool IsSlice(const QTextBlock& Block);

// Whether the character at Position is the break between two slices.
bool IsSliceBreak(const QTextDocument& Document, int Position);

// Whether every character from From to To (not included) is a slice break.
bool OnlySliceBreaks(const QTextDocument& Document, int From, int To);

// Plain, the document's plain text from Position on (one character for each
// position, as QTextDocument gives it), without the slice breaks.
QString WithoutSliceBreaks(const QTextDocument& Document, const QString& Plain,
                           int Position);

// Makes every block that starts after From and no later than To a paragraph
// of its own. Qt gives a block it creates the format of the block it splits,
// so a line break typed or pasted into a slice would otherwise continue it.
void StartParagraphs(QTextCursor& Cursor, int From, int To);

// Whether Tidy would change anything between From and To.
bool NeedsTidying(const QTextDocument& Document, int From, int To);

// Cuts every block between From and To (positions) that is longer than
// LongestSlice in slices that end where SliceEnd says, and joins an empty
// slice there to its neighbour: it would show as an empty line that the text
// does not hold. Cursor is moved.
void Tidy(QTextCursor& Cursor, int From, int To, const TSliceEnd& SliceEnd);

}  // namespace Vcl::ParagraphSlices
