// A paragraph of many thousand characters in a memo (a paste without line
// breaks): held in slices so that typing stays quick, yet read, copied,
// edited and undone as the one paragraph the user sees.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/vcl/Memo.h"
#include "app/vcl/ParagraphSlices.h"

namespace {

using Vcl::ParagraphSlices::LongestSlice;

// Han characters with a few Latin words and punctuation among them, so that
// the box has lines of different lengths to wrap.
QString LongParagraph(int Characters) {
  const QString Words =
      QStringLiteral("汉字转拼音，pinyin 转换 fast and exact。长段落测试");
  QString Text;
  while (Text.size() < Characters) Text += Words;
  Text.truncate(Characters);
  return Text;
}

// Every block at most LongestSlice long, and no empty slice (it would show
// an empty line the text does not hold).
bool SlicesAreTidy(const QTextDocument& Document) {
  for (QTextBlock Block = Document.begin(); Block.isValid();
       Block = Block.next()) {
    if (Block.length() - 1 > LongestSlice) return false;
    if (Vcl::ParagraphSlices::IsSlice(Block) && Block.length() == 1)
      return false;
  }
  return true;
}

// The positions in Text where the box lays out a line of its own, Text
// laid out whole in the box's width.
std::set<int> LineStarts(const Vcl::TMemo& Box, const QString& Text) {
  QTextLayout Layout(Text, Box.document()->defaultFont());
  Layout.setTextOption(Box.document()->defaultTextOption());
  const qreal Width =
      Box.viewport()->width() - 2 * Box.document()->documentMargin();
  std::set<int> Starts;
  Layout.beginLayout();
  for (QTextLine Line = Layout.createLine(); Line.isValid();
       Line = Layout.createLine()) {
    Line.setLineWidth(Width);
    Starts.insert(Line.textStart());
  }
  Layout.endLayout();
  return Starts;
}

// Where two long texts part, for a failure message.
QByteArray FirstDifference(const QString& Actual, const QString& Expected) {
  qsizetype At = 0;
  while (At < Actual.size() && At < Expected.size() &&
         Actual[At] == Expected[At])
    ++At;
  return QStringLiteral("they part at %1: \"%2\" against \"%3\"")
      .arg(At)
      .arg(Actual.mid(std::max<qsizetype>(0, At - 8), 24),
           Expected.mid(std::max<qsizetype>(0, At - 8), 24))
      .toUtf8();
}

// The texts a box shows as it is undone step by step, each once.
template <typename TText>
QStringList UndoneTexts(QPlainTextEdit& Box, TText Text) {
  QStringList Texts{Text()};
  while (Box.document()->isUndoAvailable()) {
    Box.undo();
    if (Texts.back() != Text()) Texts.append(Text());
  }
  return Texts;
}

// Shown at the size of the window's boxes (Unit1.ui), so that slices are cut
// where the boxes the user sees wrap.
void ShowAtTheWindowsSize(QWidget& Box) {
  Box.resize(609, 153);
  Box.show();
}

void Paste(Vcl::TMemo& Box, const QString& Text) {
  QApplication::clipboard()->setText(Text);
  Box.paste();
  QApplication::processEvents();  // tidying after an edit is queued
}

// Where the cursor stands in the box's text.
int CursorInText(const Vcl::TMemo& Box) {
  const int Position = Box.textCursor().position();
  return static_cast<int>(
      Vcl::ParagraphSlices::WithoutSliceBreaks(
          *Box.document(), Box.toPlainText().left(Position), 0)
          .size());
}

void PlaceCursor(Vcl::TMemo& Box, int Position) {
  QTextCursor Cursor = Box.textCursor();
  Cursor.setPosition(Position);
  Box.setTextCursor(Cursor);
}

}  // namespace

class TLongParagraphTest : public QObject {
  Q_OBJECT

 private slots:
  void pasteKeepsTheTextWhole_data() {
    QTest::addColumn<QString>("Before");
    QTest::addColumn<int>("At");
    QTest::addColumn<QString>("Pasted");
    const QString Long = LongParagraph(30000);
    QTest::newRow("into an empty box") << QString() << 0 << Long;
    QTest::newRow("between short lines")
        << QStringLiteral("上一行\n下一行") << 4
        << QStringLiteral("前\n") + Long + QStringLiteral("\n后");
    QTest::newRow("Latin words, lone CR and CR LF")
        << QString() << 0
        << QString(QStringLiteral("one two three ")).repeated(2000) +
               QStringLiteral("\rend\r\nlast");
    // Pasted into a slice: its line breaks are the user's, not slice breaks.
    QTest::newRow("lines into the middle of a long paragraph")
        << Long << 1000 << QStringLiteral("甲\n乙\n丙");
  }

  void pasteKeepsTheTextWhole() {
    QFETCH(QString, Before);
    QFETCH(int, At);
    QFETCH(QString, Pasted);
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    Box.SetPlainText(Before);
    PlaceCursor(Box, At);
    Paste(Box, Pasted);

    QString Expected = Before;
    QString Normalised = Pasted;
    Normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Expected.insert(At, Normalised);
    QCOMPARE(Box.PlainText(), Expected);
    QCOMPARE(CursorInText(Box), At + Normalised.size());
    QCOMPARE(Box.LineList(), Expected.split(QLatin1Char('\n')));
    QVERIFY(Box.document()->blockCount() >
            Expected.count(QLatin1Char('\n')) + 1);
    QVERIFY(SlicesAreTidy(*Box.document()));

    Box.undo();
    QCOMPARE(Box.PlainText(), Before);
    Box.redo();
    QCOMPARE(Box.PlainText(), Expected);
  }

  // Slices are cut where the box wraps the paragraph anyway, so that it
  // shows a pasted paragraph line for line as it would show it whole.
  void slicesEndWhereTheBoxWraps() {
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    const QString Text = LongParagraph(20000);
    Paste(Box, Text);
    const std::set<int> Starts = LineStarts(Box, Text);
    int Breaks = 0;
    for (QTextBlock Block = Box.document()->firstBlock().next();
         Block.isValid(); Block = Block.next()) {
      const int Offset = Block.position() - Block.blockNumber();
      QVERIFY2(Starts.count(Offset), qPrintable(QString::number(Offset)));
      ++Breaks;
    }
    QVERIFY(Breaks >= 20000 / LongestSlice);
  }

  // The keys that meet a slice break act as they do in a plain box holding
  // the whole paragraph, and one undo takes the edit back.
  void keysAtASliceBreak_data() {
    QTest::addColumn<bool>("AtSliceStart");  // else at the first slice's end
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Modifiers");
    QTest::addColumn<QString>("Then");  // typed after the key
    const int None = int(Qt::NoModifier);
    QTest::newRow("Backspace at a slice's start")
        << true << int(Qt::Key_Backspace) << None << QString();
    QTest::newRow("Delete at a slice's end")
        << false << int(Qt::Key_Delete) << None << QString();
    QTest::newRow("Ctrl+Backspace at a slice's start")
        << true << int(Qt::Key_Backspace) << int(Qt::ControlModifier)
        << QString();
    QTest::newRow("Ctrl+Delete at a slice's end")
        << false << int(Qt::Key_Delete) << int(Qt::ControlModifier)
        << QString();
    QTest::newRow("Right from a slice's end, then type")
        << false << int(Qt::Key_Right) << None << "x";
    QTest::newRow("Left from a slice's start, then type")
        << true << int(Qt::Key_Left) << None << "x";
    QTest::newRow("Return at a slice's start, then type")
        << true << int(Qt::Key_Return) << None << "x";
    QTest::newRow("keypad Enter at a slice's end, then type")
        << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "x";
    QTest::newRow("Shift+Right over the break, then type over it")
        << false << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "x";
  }

  void keysAtASliceBreak() {
    QFETCH(bool, AtSliceStart);
    QFETCH(int, Key);
    QFETCH(int, Modifiers);
    QFETCH(QString, Then);
    const QString Text = LongParagraph(3 * LongestSlice);
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    Box.SetPlainText(Text);
    const QTextBlock Second = Box.document()->firstBlock().next();
    QVERIFY(Vcl::ParagraphSlices::ContinuesParagraph(Second));
    const int Break = Second.position() - 1;  // also its offset in Text
    PlaceCursor(Box, AtSliceStart ? Break + 1 : Break);
    QPlainTextEdit Whole;
    Whole.setPlainText(Text);
    QTextCursor Cursor = Whole.textCursor();
    Cursor.setPosition(Break);
    Whole.setTextCursor(Cursor);

    for (QPlainTextEdit* Edit : {&Whole, static_cast<QPlainTextEdit*>(&Box)}) {
      QTest::keyClick(Edit, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
      QTest::keyClicks(Edit, Then);
    }
    QVERIFY(Whole.toPlainText() != Text);
    QCOMPARE(Box.PlainText(), Whole.toPlainText());
    QVERIFY(SlicesAreTidy(*Box.document()));
    QCOMPARE(UndoneTexts(Box, [&] { return Box.PlainText(); }),
             UndoneTexts(Whole, [&] { return Whole.toPlainText(); }));
  }

  // Where no slice is near, keys are undone in the steps of a plain box:
  // the keys that the memo handles in an edit of its own change nothing
  // there. (Qt's plain box has a step after a line break that changes no
  // text; the memo has none, so only the texts are compared.)
  void undoStepsAsInAPlainBox_data() {
    QTest::addColumn<QString>("Start");
    QTest::addColumn<bool>("SelectAll");
    QTest::addColumn<QString>("Typed");  // '\n' is Return
    QTest::newRow("words and line breaks") << "" << false << "ab\ncd\n\nef";
    QTest::newRow("typing over a selection")
        << "hello world" << true << "xy\nz";
  }

  void undoStepsAsInAPlainBox() {
    QFETCH(QString, Start);
    QFETCH(bool, SelectAll);
    QFETCH(QString, Typed);
    QPlainTextEdit Plain;
    Vcl::TMemo Box;
    for (QPlainTextEdit* Edit : {&Plain, static_cast<QPlainTextEdit*>(&Box)}) {
      Edit->setPlainText(Start);
      Edit->moveCursor(QTextCursor::End);
      if (SelectAll) Edit->selectAll();
      for (const QChar Key : Typed)
        if (Key == QLatin1Char('\n'))
          QTest::keyClick(Edit, Qt::Key_Return);
        else
          QTest::keyClicks(Edit, QString(Key));
    }
    QCOMPARE(Box.PlainText(), Plain.toPlainText());
    QCOMPARE(UndoneTexts(Box, [&] { return Box.PlainText(); }),
             UndoneTexts(Plain, [&] { return Plain.toPlainText(); }));
  }

  // Keys handled in an edit of their own still bring the cursor into view.
  void lineBreaksKeepTheCursorInView() {
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    Box.SetPlainText(LongParagraph(3 * LongestSlice));
    Box.moveCursor(QTextCursor::End);
    for (int I = 0; I < 30; ++I) {
      QTest::keyClick(&Box, Qt::Key_Return);
      QApplication::processEvents();
      QVERIFY(Box.viewport()->rect().contains(Box.cursorRect()));
    }
  }

  // A line break an input method commits into a slice is the user's.
  void lineBreakFromAnInputMethodIsKept() {
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    const QString Text = LongParagraph(3 * LongestSlice);
    Box.SetPlainText(Text);
    const int InSecondSlice =
        Box.document()->firstBlock().next().position() + 10;
    PlaceCursor(Box, InSecondSlice);
    QInputMethodEvent Commit;
    Commit.setCommitString(QStringLiteral("拼\n音"));
    QApplication::sendEvent(&Box, &Commit);
    QString Expected = Text;
    Expected.insert(InSecondSlice - 1, QStringLiteral("拼\n音"));
    QCOMPARE(Box.PlainText(), Expected);
    QVERIFY(SlicesAreTidy(*Box.document()));
  }

  // Many keys in a row, at random but the same for both, leave the memo
  // holding the text, with the cursor at the place, that a plain box holding
  // the paragraph whole has. The keys are those that act on characters:
  // keys that act on lines as shown, or on words, may stop at a slice's
  // edge as at a line's end.
  void randomKeysActAsInTheWholeParagraph() {
    struct TKey {
      Qt::Key Code;
      Qt::KeyboardModifiers Modifiers;
    };
    const TKey Keys[] = {
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Left, Qt::ShiftModifier},   {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_A, Qt::NoModifier},         {Qt::Key_Space, Qt::NoModifier},
    };
    const QString Text = LongParagraph(4 * LongestSlice);
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    Box.SetPlainText(Text);
    QPlainTextEdit Whole;
    Whole.setPlainText(Text);
    std::mt19937 Random(20261213);
    for (QPlainTextEdit* Edit : {&Whole, static_cast<QPlainTextEdit*>(&Box)}) {
      QTextCursor Cursor = Edit->textCursor();
      Cursor.setPosition(0);
      Edit->setTextCursor(Cursor);
    }
    // Jumps spread the keys over the paragraph, onto the slice breaks too.
    std::uniform_int_distribution<int> Pick(0, std::size(Keys) + 1);
    for (int Step = 0; Step < 3000; ++Step) {
      const int Choice = Pick(Random);
      if (Choice >= int(std::size(Keys))) {
        // Half of the jumps land on a slice break or next to it.
        std::vector<int> Breaks;  // as offsets in the text
        for (QTextBlock Block = Box.document()->firstBlock().next();
             Block.isValid(); Block = Block.next())
          if (Vcl::ParagraphSlices::ContinuesParagraph(Block))
            Breaks.push_back(Block.position() - 1 - int(Breaks.size()));
        const int Length = int(Whole.toPlainText().size());
        int Target = std::uniform_int_distribution<int>(0, Length)(Random);
        if (!Breaks.empty() && Choice == int(std::size(Keys))) {
          Target = Breaks[std::uniform_int_distribution<std::size_t>(
                       0, Breaks.size() - 1)(Random)] +
                   std::uniform_int_distribution<int>(-1, 1)(Random);
          Target = std::clamp(Target, 0, Length);
        }
        QTextCursor Cursor = Whole.textCursor();
        Cursor.setPosition(Target);
        Whole.setTextCursor(Cursor);
        // The same place in the memo: past as many characters.
        int Position = Target;
        for (QTextBlock Block = Box.document()->firstBlock().next();
             Block.isValid() && Block.position() <= Position;
             Block = Block.next())
          if (Vcl::ParagraphSlices::ContinuesParagraph(Block)) ++Position;
        PlaceCursor(Box, Position);
        continue;
      }
      const TKey Key = Keys[Choice];
      const int Before = Box.textCursor().position();
      QTest::keyClick(&Whole, Key.Code, Key.Modifiers);
      QTest::keyClick(&Box, Key.Code, Key.Modifiers);
      const QByteArray Where =
          QByteArray::number(Step) + ", key " +
          QKeySequence(Key.Code | Key.Modifiers).toString().toUtf8() + " at " +
          QByteArray::number(Before) + ": ";
      QVERIFY2(Box.PlainText() == Whole.toPlainText(),
               Where + FirstDifference(Box.PlainText(), Whole.toPlainText()));
      QVERIFY2(CursorInText(Box) == Whole.textCursor().position(),
               Where + "the cursor is elsewhere");
    }
    QVERIFY(SlicesAreTidy(*Box.document()));
  }

  // A copy across slices holds the characters alone; cut and pasted back,
  // the text is as before.
  void copyAcrossSlicesHoldsNoBreak() {
    Vcl::TMemo Box;
    ShowAtTheWindowsSize(Box);
    const QString Text = LongParagraph(5 * LongestSlice);
    Box.SetPlainText(Text);
    QTextCursor Selection = Box.textCursor();
    const int From = 100;
    const int To = Box.document()->characterCount() - 200;
    Selection.setPosition(From);
    Selection.setPosition(To, QTextCursor::KeepAnchor);
    Box.setTextCursor(Selection);
    const int Breaks = Box.document()->blockCount() - 1;
    Box.copy();
    QCOMPARE(QApplication::clipboard()->text(),
             Text.mid(From, To - From - Breaks));
    QCOMPARE(QApplication::clipboard()->mimeData()->formats(),
             QStringList{QStringLiteral("text/plain")});

    Box.cut();
    QCOMPARE(Box.PlainText(), Text.left(From) + Text.mid(To - Breaks));
    Box.paste();
    QApplication::processEvents();
    QCOMPARE(Box.PlainText(), Text);
  }

  // A paragraph typed past the longest slice is cut, an undo step of its
  // own that changes no text; typing goes on as usual after it.
  void typingPastTheLongestSliceCutsIt() {
    Vcl::TMemo Box;
    const QString Text(LongestSlice, QChar(0x6C49));  // 汉
    Box.SetPlainText(Text);
    QCOMPARE(Box.document()->blockCount(), 1);
    Box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&Box, "a");
    QVERIFY(Box.document()->blockCount() > 1);
    QVERIFY(SlicesAreTidy(*Box.document()));
    QTest::keyClicks(&Box, "bc");
    QCOMPARE(Box.PlainText(), Text + "abc");
    QCOMPARE(CursorInText(Box), Text.size() + 3);
    QCOMPARE(UndoneTexts(Box, [&] { return Box.PlainText(); }),
             QStringList({Text + "abc", Text + "a", Text}));
  }

  // The program reads and replaces the whole text as before: one change
  // notification, a new history, nothing modified, the same GBK back.
  void replacedTextReadsBackWhole() {
    Vcl::TMemo Box;
    std::string Gbk;
    for (int I = 0; I < 20000; ++I) Gbk += "\xBA\xBA";  // 汉
    Gbk += "\r\nend";
    QSignalSpy Changes(&Box, &QPlainTextEdit::textChanged);
    Box.Lines.SetText(Gbk);
    QCOMPARE(Changes.count(), 1);
    QVERIFY(Box.document()->blockCount() > 2);
    QVERIFY(SlicesAreTidy(*Box.document()));
    QCOMPARE(Box.Lines.Text(), Gbk);
    QVERIFY(!Box.document()->isUndoAvailable());
    QVERIFY(!Box.document()->isModified());
  }
};

QTEST_MAIN(TLongParagraphTest)
#include "LongParagraphTest.moc"
