/*
 * Runs one table row through RunChild with the place's binary, folder and user, and checks signal,
 * output bytes, error text and status, each failure traced to the row's Id.
 */
#include "tests/support/FilterCase.h"

#include <gtest/gtest.h>

#include "tests/support/SameBytes.h"

namespace TestSupport {

TChildRun RunFilterCase(const TFilterCase& Case, const TFilterPlace& Place) {
  return RunChild({.Program = Place.Program,
                   .Args = Case.Args,
                   .Folder = Place.Folder,
                   .Input = InputOf(Case.Stdin),
                   .OutputFile = Case.StdoutPath,
                   .Uid = Place.Uid});
}

void ExpectFilterCase(const TFilterCase& Case, const TFilterPlace& Place) {
  SCOPED_TRACE(Case.Id);
  const TChildRun Run = RunFilterCase(Case, Place);
  EXPECT_EQ(Run.Signal, 0);
  // When StdoutPath is set the output goes to the file and Run.Stdout stays empty, so such a row
  // must expect empty Stdout.
  EXPECT_TRUE(Hardening::SameBytes(Run.Stdout, Case.Stdout));
  EXPECT_EQ(Run.Stderr, Case.Stderr);
  EXPECT_EQ(Run.ExitStatus, Case.Status);
}

}  // namespace TestSupport
