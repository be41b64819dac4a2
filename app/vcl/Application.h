// TApplication: the program's application object. It creates the windows
// from their stored descriptions, runs the message loop until the main
// window closes, and shows an exception that escapes an event handler in an
// error box instead of ending the program.
#pragma once

#include <QApplication>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/vcl/Form.h"

namespace Vcl {

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Tells the user, in one line on standard error, that no window can be
  // shown and why (Reason, a few words such as "neither DISPLAY nor
  // WAYLAND_DISPLAY is set").
  using TNoDisplayReport = void (*)(const std::string& Reason);

  // Connects to the display. Where none is named, or the one named cannot be
  // opened (no server there, no platform plugin for it), NoDisplay reports
  // it and the program ends with exit status 1; without NoDisplay, Qt ends
  // it as it does (an abort with its own explanation).
  TApplication(int& Argc, char** Argv, TNoDisplayReport NoDisplay = nullptr);
  ~TApplication() override;

  // Gives the program its icon (the images of the resource folder MAINICON)
  // and maps the Windows font names the descriptions use to installed fonts.
  void Initialize();

  // Creates a window of class TFormClass from the stored description named
  // after the class in capitals (TForm1 reads :/TFORM1) and stores it in
  // Reference. The first window created becomes the main window; its native
  // window exists when this returns. The application owns the window.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    auto Form = std::make_unique<TFormClass>();
    Reference = Form.get();
    Form->ReadDescription(
        QString::fromLatin1(TFormClass::staticMetaObject.className())
            .toUpper());
    AddForm(std::move(Form));
  }

  TForm* MainForm() const { return FMainForm; }

  // Shows the main window and handles events until the application ends,
  // which closing the main window brings about. Returns the exit code: 0
  // after the main window closed.
  int Run();

  // An exception that escapes the handling of any other event is caught
  // here and shown like one from an event handler.
  bool notify(QObject* Receiver, QEvent* Event) override;

 private:
  static int& WatchDisplay(int& Argc, TNoDisplayReport NoDisplay);
  void AddForm(std::unique_ptr<TForm> Form);

  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

}  // namespace Vcl
