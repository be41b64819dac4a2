// How the window layer runs the program's event handlers: an exception that
// escapes one ends only that event and is shown in an error box, as the
// application's message loop shows one that escapes any other event.
#pragma once

#include <QString>
#include <exception>

namespace Vcl {

// The text an error box shows for Error: the message of a std::exception,
// a fixed sentence for anything else.
QString MessageOf(std::exception_ptr Error);

// Shows the message of Error in an error box over the active window and
// returns when the user closes it.
void ShowException(std::exception_ptr Error);

// Runs an event handler. An exception it lets out is shown by ShowException
// here, in the control that raised the event, rather than unwinding through
// Qt's event delivery; the click ends and the window goes on.
template <class THandler>
void RunHandler(THandler&& Handler) {
  try {
    Handler();
  } catch (...) {
    ShowException(std::current_exception());
  }
}

}  // namespace Vcl
