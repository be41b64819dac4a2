#include "app/vcl/Memo.h"

#include <QSignalBlocker>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

#include "app/vcl/ParagraphSlices.h"
#include "pinyin/GBKEncoding.h"

namespace Vcl {
namespace {

// CR, LF and CR LF all become CR LF. Neither byte can be the trail byte of a
// GBK character, so the bytes can be rewritten one by one.
std::string WithCrLf(std::string_view Text) {
  std::string Result;
  Result.reserve(Text.size() + Text.size() / 8);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r' || Text[I] == '\n') {
      Result += "\r\n";
      if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    } else {
      Result += Text[I];
    }
  }
  return Result;
}

}  // namespace

std::string TMemoLines::Text() const {
  QString Content = FBox.PlainText();
  Content.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  // QString::toStdString writes an unpaired surrogate as "?", which the
  // conversion would take for the user's question mark; the encoder writes
  // U+FFFD, which GBK lacks, so it becomes a character without reading.
  // Stateless, because the text is whole: a high surrogate at its very end
  // would otherwise wait in the encoder for a partner and be lost.
  QStringEncoder ToUtf8(QStringEncoder::Utf8,
                        QStringConverter::Flag::Stateless);
  const QByteArray Utf8 = ToUtf8(Content);
  return IMCode::Encoding::Utf8ToGbk(std::string_view(
      Utf8.constData(), static_cast<std::size_t>(Utf8.size())));
}

void TMemoLines::SetText(std::string_view Gbk) {
  const std::string Normalised = WithCrLf(Gbk);
  if (Normalised == Text()) return;
  QString Content =
      QString::fromStdString(IMCode::Encoding::GbkToUtf8(Normalised));
  Content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  FBox.SetPlainText(Content);
}

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  // Tab moves the focus on; Enter stays a line break.
  setTabChangesFocus(true);
  SetScrollBars(ssNone);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int From, int, int Added) { KeepSlicesShaped(From, Added); });
}

// Qt drops a block's shaped glyphs after laying it out, to save memory, and
// shapes the whole block again for every paint. A slice keeps them: that
// halves the time of a key typed into a long paragraph.
void TMemo::KeepSlicesShaped(int From, int Added) {
  for (QTextBlock Block = document()->findBlock(From);
       Block.isValid() && Block.position() <= From + Added;
       Block = Block.next())
    if (ParagraphSlices::IsSlice(Block)) Block.layout()->setCacheEnabled(true);
}

QString TMemo::PlainText() const {
  return ParagraphSlices::WithoutSliceBreaks(*document(), toPlainText(), 0);
}

void TMemo::SetPlainText(const QString& Text) {
  setPlainText(Text);
  if (Text.size() <= ParagraphSlices::LongestSlice) return;
  {
    // The replacement has told its listeners already; the slices change no
    // character.
    const QSignalBlocker Quiet(this);
    QTextCursor Edit(document());
    Edit.beginEditBlock();
    TidySlices(Edit, 0, document()->characterCount());
    Edit.endEditBlock();
  }
  // As after setPlainText: a history of its own, nothing modified.
  document()->clearUndoRedoStacks();
  document()->setModified(false);
}

QStringList TMemo::LineList() const {
  QStringList Result = PlainText().split(QLatin1Char('\n'));
  if (!Result.isEmpty() && Result.back().isEmpty()) Result.removeLast();
  return Result;
}

void TMemo::SetLineList(const QStringList& Value) {
  QString Content;
  for (const QString& Line : Value) Content += Line + QLatin1Char('\n');
  SetPlainText(Content);
}

int TMemo::SliceEnd(QStringView Text) const {
  using ParagraphSlices::SliceLength;
  // The width QPlainTextEdit lays its blocks out in.
  const qreal Width = viewport()->width() - 2 * document()->documentMargin();
  if (lineWrapMode() == WidgetWidth && Width > 0) {
    QTextLayout Layout(Text.toString(), document()->defaultFont());
    Layout.setTextOption(document()->defaultTextOption());
    Layout.beginLayout();
    int LastStart = 0;
    for (QTextLine Line = Layout.createLine();
         Line.isValid() && Line.textStart() <= SliceLength;
         Line = Layout.createLine()) {
      LastStart = Line.textStart();
      Line.setLineWidth(Width);
    }
    Layout.endLayout();
    if (LastStart > 0) return LastStart;
  }
  // Not wrapped, or one line longer than a slice: where a line may break,
  // else between two characters as the user sees them.
  QTextBoundaryFinder Breaks(QTextBoundaryFinder::Line, Text);
  Breaks.setPosition(SliceLength);
  const qsizetype Break =
      Breaks.isAtBoundary() ? SliceLength : Breaks.toPreviousBoundary();
  if (Break > SliceLength / 2) return static_cast<int>(Break);
  QTextBoundaryFinder Characters(QTextBoundaryFinder::Grapheme, Text);
  Characters.setPosition(SliceLength);
  return static_cast<int>(Characters.isAtBoundary()
                              ? SliceLength
                              : Characters.toPreviousBoundary());
}

void TMemo::TidySlices(QTextCursor& Edit, int From, int To) {
  ParagraphSlices::Tidy(Edit, From, To,
                        [this](QStringView Slice) { return SliceEnd(Slice); });
}

void TMemo::SettleInsertedText(QTextCursor& Edit, int From, int To) {
  ParagraphSlices::StartParagraphs(Edit, From, To);
  TidySlices(Edit, From, To);
}

bool TMemo::DeleteAcrossSliceBreak(QKeyEvent* Event) {
  // The keys as Qt's text control tells them apart.
  const bool BackwardCharacter = Event->key() == Qt::Key_Backspace &&
                                 !(Event->modifiers() & ~Qt::ShiftModifier);
  const bool BackwardWord = Event->matches(QKeySequence::DeleteStartOfWord);
  const bool Character =
      BackwardCharacter || Event->matches(QKeySequence::Delete);
  const bool Word =
      BackwardWord || Event->matches(QKeySequence::DeleteEndOfWord);
  const bool Backward = BackwardCharacter || BackwardWord;
  QTextCursor Cursor = textCursor();
  if ((!Character && !Word) || isReadOnly()) return false;
  if (Cursor.hasSelection()) {
    // A selection of slice breaks alone (a drag of the mouse can make one)
    // holds no text and counts as none.
    if (!ParagraphSlices::OnlySliceBreaks(*document(), Cursor.selectionStart(),
                                          Cursor.selectionEnd()))
      return false;
    Cursor.clearSelection();
    setTextCursor(Cursor);
  }
  const QTextDocument& Document = *document();
  int Position = Cursor.position();
  if (Backward)
    while (Position > 0 &&
           ParagraphSlices::IsSliceBreak(Document, Position - 1))
      --Position;
  else
    while (ParagraphSlices::IsSliceBreak(Document, Position)) ++Position;
  if (Position == Cursor.position()) return false;
  QTextCursor Beyond(document());
  Beyond.setPosition(Position);
  if (Word) {
    Beyond.movePosition(
        Backward ? QTextCursor::PreviousWord : QTextCursor::NextWord,
        QTextCursor::KeepAnchor);
    Beyond.removeSelectedText();
  } else if (Backward) {
    Beyond.deletePreviousChar();
  } else {
    Beyond.deleteChar();
  }
  Event->accept();
  return true;
}

bool TMemo::BreakParagraph(QKeyEvent* Event) {
  if (!Event->matches(QKeySequence::InsertParagraphSeparator) || isReadOnly())
    return false;
  // Inserted here rather than by Qt's text control, which would give the new
  // block the format, and so the mark, of a slice it splits.
  QTextCursor Edit = textCursor();
  Edit.beginEditBlock();
  const int From = Edit.selectionStart();
  Edit.insertBlock();              // in place of the selection, if any
  const QTextCursor After = Edit;  // follows the changes below
  SettleInsertedText(Edit, From, After.position());
  Edit.endEditBlock();
  ensureCursorVisible();
  Event->accept();
  return true;
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
  if (DeleteAcrossSliceBreak(Event) || BreakParagraph(Event)) return;
  const QTextCursor Before = textCursor();
  const int Revision = document()->revision();
  QPlainTextEdit::keyPressEvent(Event);
  const int Now = textCursor().position();
  const int From = std::min(Before.selectionStart(), Now);
  // A selection replaced or removed may leave a slice empty; typing may
  // grow a paragraph past the longest slice.
  if (document()->revision() != Revision &&
      ParagraphSlices::NeedsTidying(*document(), From, Now)) {
    QTextCursor Edit(document());
    // Qt removes a selection in an edit block, which the tidying can join
    // for undo; a single key typed is no block to join.
    if (Before.hasSelection())
      Edit.joinPreviousEditBlock();
    else
      Edit.beginEditBlock();
    TidySlices(Edit, From, Now);
    Edit.endEditBlock();
    ensureCursorVisible();
  }
  StepOverSliceBreak(Event, Before);
}

void TMemo::StepOverSliceBreak(QKeyEvent* Event, const QTextCursor& Before) {
  const bool Select = Event->matches(QKeySequence::SelectNextChar) ||
                      Event->matches(QKeySequence::SelectPreviousChar);
  // Moving with a selection only ends it, at one of its edges.
  const bool Move = !Before.hasSelection() &&
                    (Event->matches(QKeySequence::MoveToNextChar) ||
                     Event->matches(QKeySequence::MoveToPreviousChar));
  if (!Select && !Move) return;
  const QTextDocument& Document = *document();
  const int Was = Before.position();
  const int Now = textCursor().position();
  // A step over a slice break alone went nowhere in the text.
  if (std::abs(Now - Was) == 1 &&
      ParagraphSlices::IsSliceBreak(Document, std::min(Now, Was)))
    QPlainTextEdit::keyPressEvent(Event);
  // A selection of a slice break alone holds no text: it is none.
  QTextCursor Cursor = textCursor();
  if (Cursor.hasSelection() &&
      ParagraphSlices::OnlySliceBreaks(Document, Cursor.selectionStart(),
                                       Cursor.selectionEnd())) {
    Cursor.clearSelection();
    setTextCursor(Cursor);
  }
}

void TMemo::inputMethodEvent(QInputMethodEvent* Event) {
  const int From = textCursor().selectionStart();
  QPlainTextEdit::inputMethodEvent(Event);
  // An input method seldom commits a line break; when it does, the break
  // must not continue the slice it splits (Qt gave it the slice's format).
  const QString& Committed = Event->commitString();
  if (!Committed.contains(QLatin1Char('\n')) &&
      !Committed.contains(QLatin1Char('\r')) &&
      !Committed.contains(QChar(QChar::ParagraphSeparator)))
    return;
  const int To = textCursor().position();
  QTextCursor Edit(document());
  Edit.beginEditBlock();
  SettleInsertedText(Edit, From, To);
  Edit.endEditBlock();
  ensureCursorVisible();
}

QMimeData* TMemo::createMimeDataFromSelection() const {
  // Plain text alone, as the box holds it.
  const QTextCursor Cursor = textCursor();
  auto* Data = new QMimeData;
  Data->setText(ParagraphSlices::WithoutSliceBreaks(
      *document(), Cursor.selection().toPlainText(), Cursor.selectionStart()));
  return Data;
}

void TMemo::insertFromMimeData(const QMimeData* Source) {
  if (!Source || isReadOnly()) return;
  const QString Text = Source->text();
  if (Text.isNull()) return;
  // Inserted and cut in slices in one edit, so that Qt lays out the slices
  // it shows, not the paragraph whole.
  QTextCursor Edit = textCursor();
  Edit.beginEditBlock();
  const int From = Edit.selectionStart();
  Edit.insertText(Text);
  const QTextCursor After = Edit;  // follows the changes below
  SettleInsertedText(Edit, From, After.position());
  Edit.endEditBlock();
  setTextCursor(After);
  ensureCursorVisible();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  const bool Horizontal = Value == ssHorizontal || Value == ssBoth;
  const bool Vertical = Value == ssVertical || Value == ssBoth;
  setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn
                                          : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn
                                      : Qt::ScrollBarAlwaysOff);
}

bool TMemo::WordWrap() const {
  return lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

void TMemo::SetWordWrap(bool Value) {
  setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

}  // namespace Vcl
