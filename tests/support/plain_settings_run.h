#pragma once
// vtrega4s end to end from the settings that draw nothing but the price
// curve, on a drive C with three funds of twelve days: the settings screen,
// its dialogs and the graph run that follows, one snapshot a script.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"

namespace vt::testing {

// Three funds of twelve days: ALPHA from 10, BETA from 20, GAMMA from 30,
// each one up a day.
inline std::string three_funds() {
  std::string f = "3,12\r\n";
  const char* names[] = {"ALPHA", "BETA", "GAMMA"};
  for (int fund = 0; fund < 3; ++fund) {
    f += std::string("\"") + names[fund] + "\"\r\n";
    for (int d = 0; d < 12; ++d) f += std::to_string(10 * (fund + 1) + d) + "\r\n";
  }
  return f;
}

// Nothing on the charts but the price curve.
inline const std::string kPlainLineOne =
    "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9";
inline const std::string kPlainLineTwo = "\"OSCFLAG\",1,9,1.5";

// The drive question, option 3 and the file: the settings screen.
inline const std::string kSettings = "C3<Enter>FUNDS<Enter>";

// Drive C with the file FUNDS (three_funds) and the settings file of the
// two plain lines; `play` runs vtrega4s on the keys and returns the screen
// they end on.
class PlainSettingsRun : public HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", three_funds());
    fx_.write_file("VTRSETUP.40", kPlainLineOne + "\r\n" + kPlainLineTwo + "\r\n");
  }
  e2e::Snapshot play(const std::string& keys) {
    auto r = fx_.run("vtrega4s", keys + "<snap shot>");
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

}  // namespace vt::testing
