// mivora-pinyin: the desktop window that turns Chinese text into pinyin.
#include <cstdio>
#include <string>

#include "app/Unit1.h"
#include "app/vcl/Application.h"

namespace {

// Without a display the filter does the same work, and the screenshot script
// shows the window on a virtual one.
void ReportNoDisplay(const std::string& Reason) {
  std::fprintf(stderr,
               "mivora-pinyin: no display (%s); convert text with the filter"
               " instead, e.g. `echo 汉字转拼音 | pinyin`, or save a picture"
               " of the window with tools/screenshot.sh\n",
               Reason.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  Vcl::TApplication App(argc, argv, ReportNoDisplay);
  App.Initialize();
  App.CreateForm(Form1);
  return App.Run();
}
