#include "app/vcl/Application.h"

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/vcl/Handler.h"

namespace Vcl {

TApplication* Application = nullptr;

namespace {

bool EnvironmentSet(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value && *Value;
}

// True when a window can be shown: on X11 or Wayland, DISPLAY or
// WAYLAND_DISPLAY is set, or QT_QPA_PLATFORM names a platform outright.
bool DisplayNamed() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return EnvironmentSet("QT_QPA_PLATFORM") || EnvironmentSet("DISPLAY") ||
         EnvironmentSet("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

// The display settings that are set, as "DISPLAY=:99, WAYLAND_DISPLAY=...".
std::string DisplaySettings() {
  std::string Result;
  for (const char* Name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!EnvironmentSet(Name)) continue;
    if (!Result.empty()) Result += ", ";
    Result += std::string(Name) + "=" + std::getenv(Name);
  }
  return Result;
}

[[noreturn]] void EndForNoDisplay(TApplication::TNoDisplayReport NoDisplay,
                                  const std::string& Reason) {
  NoDisplay(Reason);
  std::fflush(stderr);
  // Qt is half built at this point; its clean-up at exit is not safe to run.
  std::_Exit(1);
}

// A message Qt wrote while the application object connected to the display.
struct THeldMessage {
  QtMsgType Type;
  QByteArray File, Function, Category;
  int Line;
  QString Text;
};

// While the application object connects to the display, Qt's messages are
// held back: when the connection fails, Qt explains in several lines that
// end in an abort and in the advice to reinstall the application, which is
// of no help to someone who has no display. The program's own report
// replaces them. When the connection is made, the held messages are passed
// on as they came.
struct TDisplayWatch {
  TApplication::TNoDisplayReport NoDisplay = nullptr;
  QtMessageHandler Previous = nullptr;
  std::vector<THeldMessage> Held;
};
TDisplayWatch Watch;

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context,
                 const QString& Text) {
  if (Type == QtFatalMsg)
    EndForNoDisplay(Watch.NoDisplay, "the display of " + DisplaySettings() +
                                         " cannot be opened");
  Watch.Held.push_back({Type, Context.file, Context.function, Context.category,
                        Context.line, Text});
}

}  // namespace

// Runs before the base class QApplication connects to the display.
int& TApplication::WatchDisplay(int& Argc, TNoDisplayReport NoDisplay) {
  if (!NoDisplay) return Argc;
  if (!DisplayNamed())
    EndForNoDisplay(NoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set");
  Watch.NoDisplay = NoDisplay;
  Watch.Previous = qInstallMessageHandler(HoldMessage);
  return Argc;
}

TApplication::TApplication(int& Argc, char** Argv, TNoDisplayReport NoDisplay)
    : QApplication(WatchDisplay(Argc, NoDisplay), Argv) {
  if (NoDisplay) {
    qInstallMessageHandler(Watch.Previous);
    for (const THeldMessage& Message : Watch.Held)
      Watch.Previous(Message.Type,
                     QMessageLogContext(Message.File.constData(), Message.Line,
                                        Message.Function.constData(),
                                        Message.Category.constData()),
                     Message.Text);
    Watch = TDisplayWatch();
  }
  Application = this;
}

TApplication::~TApplication() {
  FForms.clear();
  Application = nullptr;
}

void TApplication::Initialize() {
  QIcon Icon;
  const QDir Images(QStringLiteral(":/MAINICON"));
  for (const QString& Name : Images.entryList(QDir::Files))
    Icon.addFile(Images.filePath(Name));
  setWindowIcon(Icon);
  // The descriptions name the fonts of a Chinese Windows; elsewhere an
  // installed CJK font stands in for them.
  const QStringList Chinese = {QStringLiteral("SimSun"),
                               QStringLiteral("WenQuanYi Micro Hei"),
                               QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("Droid Sans Fallback")};
  QFont::insertSubstitutions(QStringLiteral("宋体"), Chinese);
}

void TApplication::AddForm(std::unique_ptr<TForm> Form) {
  if (!FMainForm) {
    FMainForm = Form.get();
    FMainForm->winId();
  }
  FForms.push_back(std::move(Form));
}

int TApplication::Run() {
  if (!FMainForm) return 0;
  // Only the main window's closing ends the program, not that of the last
  // window (an error box, for instance).
  setQuitOnLastWindowClosed(false);
  connect(FMainForm, &TForm::Closed, this, &QCoreApplication::quit);
  FMainForm->show();
  return exec();
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

}  // namespace Vcl
