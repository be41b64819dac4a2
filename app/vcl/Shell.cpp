/*
 * Stands in for a shell call that opens a target: only the "open" operation is served, with the
 * GBK path converted to UTF-8 and handed to the desktop's own handler.
 */
#include "app/vcl/Shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <string_view>

#include "pinyin/GBKEncoding.h"

namespace Vcl {
namespace {

constexpr std::intptr_t ShellDone = 42;
constexpr std::intptr_t ShellNoHandler = 31;

}  // namespace

std::intptr_t ShellExecuteA(WId, const char* Operation, const char* File,
                            const char*, const char*, int) {
  // A null operation or file, or any other operation, gets ShellNoHandler without touching the
  // desktop.
  if (!Operation || !File || std::string_view(Operation) != "open")
    return ShellNoHandler;
  const QString Target =
      QString::fromStdString(IMCode::Encoding::GbkToUtf8(File));
  const bool Taken = QDesktopServices::openUrl(QUrl::fromUserInput(Target));
  return Taken ? ShellDone : ShellNoHandler;
}

}  // namespace Vcl
