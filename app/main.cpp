// mivora-pinyin: the desktop window that turns Chinese text into pinyin.
#include <cstdio>
#include <string>

#include "app/Unit1.h"
#include "app/vcl/Application.h"

namespace {

// Without a display the filter does the same work. The message names only
// what the packages install: the filter comes in mivora-pinyin-cli, which
// the window's package recommends.
void ReportNoDisplay(const std::string& Reason) {
  std::fprintf(stderr,
               "mivora-pinyin: no display (%s); convert text with the filter"
               " instead, e.g. `echo 汉字转拼音 | pinyin` (package"
               " mivora-pinyin-cli)\n",
               Reason.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  Vcl::TApplication App(argc, argv, ReportNoDisplay);
  App.Initialize();
  App.CreateForm(Form1);
  return App.Run();
}
