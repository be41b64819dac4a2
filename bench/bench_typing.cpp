// How long one key press takes in the window's input box after the user has
// pasted 5 MB into it: with line breaks (the baseline: many short paragraphs)
// and without any (one paragraph of 1.7 million characters). Each press is
// delivered as the keyboard delivers it and followed by the repaint it
// causes, so the time is what the user waits for the character to appear.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <cstdlib>

#include "app/Unit1.h"
#include "app/vcl/Application.h"

namespace {

// About 5 MB of UTF-8: "汉字转拼音" (15 bytes) over and over, broken into
// lines of 80 characters or not broken at all.
QString PastedText(bool LineBreaks) {
  const QString Words = QStringLiteral("汉字转拼音");
  QString Text;
  const qsizetype Characters = 5'000'000 / 3;
  Text.reserve(Characters + Characters / 80 + 1);
  while (Text.size() < Characters) {
    Text += Words;
    if (LineBreaks && Text.size() % 80 < Words.size())
      Text += QLatin1Char('\n');
  }
  return Text;
}

void Type(QWidget& Box, Qt::Key Key, const QString& Text) {
  QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(&Box, &Press);
  QApplication::sendEvent(&Box, &Release);
}

// Pastes the text as the user would (Ctrl+A, Ctrl+V) and types at its end.
void KeyAfterPaste(benchmark::State& State, bool LineBreaks) {
  Vcl::TMemo& Box = *Form1->Memo2;
  QApplication::clipboard()->setText(PastedText(LineBreaks));
  Box.setFocus();
  Box.selectAll();
  Box.paste();
  Box.moveCursor(QTextCursor::End);
  QApplication::processEvents();
  Box.viewport()->repaint();
  bool Erase = false;
  for (auto _ : State) {
    // Typing and erasing in turn keeps the text the same size.
    if (Erase)
      Type(Box, Qt::Key_Backspace, QString());
    else
      Type(Box, Qt::Key_A, QStringLiteral("a"));
    Erase = !Erase;
    QApplication::processEvents();
    Box.viewport()->repaint();
  }
  State.counters["characters"] = static_cast<double>(Box.PlainText().size());
  Box.clear();
}

// The paste itself, until the box shows it: the price of holding a long
// paragraph in slices is paid here.
void Paste(benchmark::State& State, bool LineBreaks) {
  Vcl::TMemo& Box = *Form1->Memo2;
  QApplication::clipboard()->setText(PastedText(LineBreaks));
  Box.setFocus();
  for (auto _ : State) {
    Box.selectAll();
    Box.paste();
    QApplication::processEvents();
    Box.viewport()->repaint();
  }
  Box.clear();
}

}  // namespace

BENCHMARK_CAPTURE(Paste, lines_of_80_characters, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paste, one_paragraph, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyAfterPaste, lines_of_80_characters, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyAfterPaste, one_paragraph, false)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Vcl::TApplication Application(argc, argv);
  Application.Initialize();
  Application.CreateForm(Form1);
  Form1->show();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
