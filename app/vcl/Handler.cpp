/*
 * Turns a caught exception into text and shows it in a modal error box.
 */
#include "app/vcl/Handler.h"

#include <QApplication>
#include <QMessageBox>

namespace Vcl {

QString MessageOf(std::exception_ptr Error) {
  try {
    // Rethrowing lets the exception's type be tested. Anything not derived from std::exception
    // gets the fixed sentence.
    std::rethrow_exception(Error);
  } catch (const std::exception& Known) {
    return QString::fromUtf8(Known.what());
  } catch (...) {
    return QStringLiteral("An unknown exception occurred.");
  }
}

void ShowException(std::exception_ptr Error) {
  QMessageBox Box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  MessageOf(Error), QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.setObjectName(QStringLiteral("ExceptionBox"));
  Box.exec();
}

}  // namespace Vcl
