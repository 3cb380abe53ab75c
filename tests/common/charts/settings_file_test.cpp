/*
 * Checks how chart settings are turned into the bytes of their file and back, and what happens
 * when that file is damaged or absent. One sample exists both as a Settings value and as literal
 * text, so writing and reading are each tested against a fixed form as well as against each other.
 * The last test uses real files and a second thread, where the order of saving, unlocking and
 * collecting the result matters.
 */
#include "common/charts/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "services/drives.h"
#include "services/errors.h"
#include "services/file_lock.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt::common::charts {
namespace {

// Must stay in step with kSampleBytes, which spells out the same values; a change to one without
// the other breaks both the writing and the reading tests.
Settings sample_settings() {
  Settings s;
  s.index_flag = 1;
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 0;
  s.second_average_days = 1;
  s.overbought_change_flag = 1;
  s.overbought_factor = .8f;
  s.oversold_factor = .2f;
  s.trend_line_flag = 1;
  s.lower_trend_factor = .95f;
  s.lower_trend_days = 20;
  s.upper_trend_factor = 1.05f;
  s.upper_trend_days = 20;
  s.convergence_flag = 0;
  s.filter_zone_flag = 1;
  s.filter_days = 15;
  s.filter_percent = 2.5f;
  s.williams_days = 14;
  s.relative_strength_days = 9;
  s.oscillator_flag = 1;
  s.group_days = 9;
  s.dampening_factor = 1.5f;
  return s;
}

// The exact written form: CR LF ends both records, whole numbers have no decimal point, and
// fractions drop the leading zero, so 0.8 is .8 while 1.05 keeps its 1.
constexpr const char* kSampleBytes =
    "\"INDEX\",1,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",1,.8,.2,\"LINEFLAGS\",1,.95,20,"
    "1.05,20,\"CVDVFLAG\",0,\"FILTERZONE\",1,15,2.5,14,9\r\n"
    "\"OSCFLAG\",1,9,1.5\r\n";

// Compares field by field so that a failure names the setting that differs. A setting added to
// Settings needs its own line here, or a loss in the round trip goes unnoticed.
void expect_same(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.index_flag, b.index_flag);
  EXPECT_EQ(a.first_average_flag, b.first_average_flag);
  EXPECT_EQ(a.first_average_days, b.first_average_days);
  EXPECT_EQ(a.second_average_flag, b.second_average_flag);
  EXPECT_EQ(a.second_average_days, b.second_average_days);
  EXPECT_EQ(a.overbought_change_flag, b.overbought_change_flag);
  EXPECT_EQ(a.overbought_factor, b.overbought_factor);
  EXPECT_EQ(a.oversold_factor, b.oversold_factor);
  EXPECT_EQ(a.trend_line_flag, b.trend_line_flag);
  EXPECT_EQ(a.lower_trend_factor, b.lower_trend_factor);
  EXPECT_EQ(a.lower_trend_days, b.lower_trend_days);
  EXPECT_EQ(a.upper_trend_factor, b.upper_trend_factor);
  EXPECT_EQ(a.upper_trend_days, b.upper_trend_days);
  EXPECT_EQ(a.convergence_flag, b.convergence_flag);
  EXPECT_EQ(a.filter_zone_flag, b.filter_zone_flag);
  EXPECT_EQ(a.filter_days, b.filter_days);
  EXPECT_EQ(a.filter_percent, b.filter_percent);
  EXPECT_EQ(a.williams_days, b.williams_days);
  EXPECT_EQ(a.relative_strength_days, b.relative_strength_days);
  EXPECT_EQ(a.oscillator_flag, b.oscillator_flag);
  EXPECT_EQ(a.group_days, b.group_days);
  EXPECT_EQ(a.dampening_factor, b.dampening_factor);
}

TEST(SettingsFile, WritesTwoRecordsWithQuotedKeysAndPlainNumbers) {
  EXPECT_EQ(format_settings_file(sample_settings()), kSampleBytes);
}

TEST(SettingsFile, ReadsBackExactlyWhatWasWritten) {
  Settings s = sample_settings();
  // These values strain the number format: a negative fraction, an eight-digit whole number that a
  // float still holds exactly (it is below 2^24 = 16777216), and 0.1, which has no exact binary
  // form and must still read back as the same float.
  s.filter_percent = -3.25f;
  s.first_average_days = 15000000;
  s.oversold_factor = 0.1f;
  expect_same(parse_settings_file(format_settings_file(s), "VTRSETUP.40"), s);
  expect_same(parse_settings_file(kSampleBytes, "VTRSETUP.40"), sample_settings());
}

TEST(SettingsFile, ReadsByTheDataFileRules) {
  // Blanks around items, unquoted keys, numbers split over lines and a
  // missing final line end all read the same.
  const char* loose =
      "  \"INDEX\" , 1,MOVING AVE,1,10,0,1,\"OVERBOUGHT/SOLD\",1,.8,.2,LINEFLAGS,1,.95,20,\n"
      "1.05,20,\"CVDVFLAG\",0,\"FILTERZONE\",1,15,2.5,14 ,9\n"
      "OSCFLAG,1,9,1.5";
  expect_same(parse_settings_file(loose, "VTRSETUP.40"), sample_settings());
}

TEST(SettingsFile, RefusesADamagedFileNamingIt) {
  const auto files = testing::damaged_files("settings");
  // Without this check an empty list would skip the loop and the test would pass having tried
  // nothing.
  ASSERT_FALSE(files.empty());
  for (const auto& c : files) {
    SCOPED_TRACE(c.name);
    try {
      parse_settings_file(c.bytes, "VTRSETUP.40");
      ADD_FAILURE() << "accepted";
    } catch (const services::RunError& e) {
      // Both parts matter: the code sorts the failure as a bad layout, and the text has to carry
      // the file name that was passed in with the bytes.
      EXPECT_EQ(e.code(), services::err::kBadLayout);
      EXPECT_NE(std::string(e.what()).find("VTRSETUP.40"), std::string::npos) << e.what();
    }
  }
}

// The flags of the settings file as the charts and the settings screen read
// them: drawn when not 0, YES and a legend only for 1, and written back as the
// file held them.
std::string file_with_trend_flag(const std::string& number) {
  // All items but the trend flag are fixed and already in the written form, so comparing the whole
  // text after a round trip shows a change in that flag alone.
  return "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\"," + number +
         ",.95,10,1.05,10,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n\"OSCFLAG\",1,9,1.5\r\n";
}

TEST(SettingsFile, FlagsReadAsOnAndYesAndWrittenBackAsRead) {
  struct Case {
    const char* number;
    bool on;
    bool yes;
  };
  const Case cases[] = {
      {"0", false, false}, {"1", true, true},   {"2", true, false},
      {"-1", true, false}, {".5", true, false}, {"1.0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string bytes = file_with_trend_flag(c.number);
    const Settings s = parse_settings_file(bytes, "VTRSETUP.40");
    EXPECT_EQ(s.trend_line_flag.on, c.on);
    EXPECT_EQ(s.trend_line_flag.yes, c.yes);
    // The number form of the file: "1.0" is written back as "1".
    const std::string written = std::string(c.number) == "1.0" ? "1" : c.number;
    // Writing back needs the number itself, not just the two booleans: 2, -1 and .5 all read as on
    // but not yes, yet each must return unchanged.
    EXPECT_EQ(format_settings_file(s), file_with_trend_flag(written));
  }
}

// A missing settings file is made with the defaults; but settings another
// program saves while this one waits for the file's lock are read, never
// written over with the defaults.
TEST(SettingsFile, AMissingFileTakesTheDefaultsUnlessAnotherProgramSavesItFirst) {
  using namespace std::chrono_literals;
  e2e::Fixture fx;
  services::Drives drives;
  // The bare file name is resolved against the drives' current folder, so this points it at the
  // fixture's temporary folder.
  drives.set_current_folder(fx.root());
  // Starts as Read so that the Written expected after the first call can only have been set by
  // that call.
  SettingsSource source = SettingsSource::Read;
  std::string why;
  EXPECT_EQ(format_settings_file(
                read_or_make_settings_file(drives, "VTRSETUP.40", "VTRSETUP.40", source, why)),
            format_settings_file(default_settings()));
  EXPECT_EQ(source, SettingsSource::Written);
  EXPECT_EQ(fx.read_file("VTRSETUP.40"), format_settings_file(default_settings()));

  // Makes the file missing again, so the second call also begins with nothing to read.
  std::filesystem::remove(fx.path("VTRSETUP.40"));
  // Held through a pointer so that the lock can be released at a chosen moment by destroying it.
  auto other = std::make_unique<services::FileLock>();
  // The lock must be held before the reader starts, or the reader could find it free and write the
  // defaults at once.
  ASSERT_EQ(other->take(fx.path("VTRSETUP.40"), 0ms), services::FileLock::Outcome::Held);
  // The async policy forces a separate thread; a deferred call would run only at get(), after the
  // lock is gone, and would never wait. The thread writes source and why by reference, so this
  // thread must leave both alone until get() returns.
  auto reading = std::async(std::launch::async, [&] {
    return read_or_make_settings_file(drives, "VTRSETUP.40", "VTRSETUP.40", source, why);
  });
  // The other program saves its own settings, then lets go of the lock.
  std::this_thread::sleep_for(100ms);
  // Saved while the lock is still held, so a reader waiting for the lock finds these settings once
  // it gets it.
  fx.write_file("VTRSETUP.40", kSampleBytes);
  other.reset();
  // get() waits for the reader to finish and passes on any exception it threw; only after that may
  // source be looked at. It must follow the release of the lock that the reader waits for.
  EXPECT_EQ(format_settings_file(reading.get()), kSampleBytes);
  EXPECT_EQ(source, SettingsSource::Read);
  // The file must still hold the other program's bytes, which shows that the reader did not write
  // the defaults after its wait.
  EXPECT_EQ(fx.read_file("VTRSETUP.40"), kSampleBytes);
}

}  // namespace
}  // namespace vt::common::charts
