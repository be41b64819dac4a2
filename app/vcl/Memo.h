// TMemo: an editable box of several lines whose text the program reads and
// replaces whole, as a GBK string with CR LF line ends.
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>

#include "app/vcl/Types.h"

namespace Vcl {

class TMemo;

// The text of a memo, in code page 936.
class TMemoLines {
 public:
  explicit TMemoLines(TMemo& Box) : FBox(Box) {}

  // The box's whole text as GBK, lines separated by CR LF, nothing added or
  // removed. A character GBK has no code for becomes the core's no-reading
  // character.
  std::string Text() const;
  // Replaces the box's whole text at once, after turning every CR, LF and
  // CR LF of Gbk into CR LF. When that equals the current text the box is
  // left alone, so its undo history and change notification stay untouched.
  void SetText(std::string_view Gbk);

 private:
  TMemo& FBox;
};

class TMemo : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(Vcl::TAlign Align MEMBER Align)
  Q_PROPERTY(int Tag MEMBER Tag)
  Q_PROPERTY(QStringList Lines READ LineList WRITE SetLineList)
  Q_PROPERTY(Vcl::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

 public:
  explicit TMemo(QWidget* Parent = nullptr);

  TAlign Align = alNone;
  int Tag = 0;
  TMemoLines Lines{*this};

  // The box's text: what the user sees, types and copies. A long paragraph
  // is held in slices (app/vcl/ParagraphSlices.h), whose breaks are no part
  // of it.
  QString PlainText() const;
  // Replaces the whole text as QPlainTextEdit::setPlainText does, which
  // also clears the undo history, holding long paragraphs in slices.
  void SetPlainText(const QString& Text);

  // The lines as a list; setting it makes each entry a whole line, ended by
  // a line break (so the box shows one more, empty line).
  QStringList LineList() const;
  void SetLineList(const QStringList& Value);

  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);

  bool WordWrap() const;
  void SetWordWrap(bool Value);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* Source) override;

 private:
  // Where a slice of a long paragraph should end: where the box wraps it.
  int SliceEnd(QStringView Text) const;
  void TidySlices(QTextCursor& Edit, int From, int To);
  // Line breaks inserted between From and To start paragraphs of their own
  // (Qt gives them the format of the slice they split); the slices around
  // are cut anew.
  void SettleInsertedText(QTextCursor& Edit, int From, int To);
  void KeepSlicesShaped(int From, int Added);
  // Backspace and Delete, alone or for a word, next to a slice break delete
  // what lies beyond it, as they would in the whole paragraph. Whether Event
  // was so handled.
  bool DeleteAcrossSliceBreak(QKeyEvent* Event);
  // After a key that moves the cursor by a character: once more if the
  // step crossed a slice break alone, and no selection of breaks alone.
  void StepOverSliceBreak(QKeyEvent* Event, const QTextCursor& Before);
  // Enter and Return: a new paragraph, also inside a slice. Whether Event
  // was so handled.
  bool BreakParagraph(QKeyEvent* Event);

  TScrollStyle FScrollBars = ssNone;
};

}  // namespace Vcl
