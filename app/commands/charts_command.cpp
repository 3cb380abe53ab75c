// vtrega4s charts: the price chart and the indicator screen of every fund of
// a file as PNG pictures, drawn by the graph run's own pages on a machine of
// the command's own, so each is the headless snapshot of the same page.
#include "app/commands/charts_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "common/charts/graph_choices.h"
#include "common/charts/settings_file.h"
#include "services/display.h"
#include "services/file_set.h"
#include "services/host_io.h"
#include "services/png_io.h"
#include "services/render.h"
#include "services/text_out.h"
#include "vtrega4s/charts/graph_run.h"
#include "vtrega4s/charts/price_chart.h"
#include "vtrega4s/panels/indicator_screen.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kShapeHeight = 480;  // the 4:3 shape of a 640 pixel wide screen

struct ChartsArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> files;
  std::optional<std::string> out;
  std::optional<std::pair<int, int>> days;
  std::string settings = common::charts::kSettingsFileName;
  bool settings_given = false;  // --settings: a missing file is a failure
  std::optional<int> index;
  std::optional<int> scale;
  bool dates = false;  // the first and last day's dates in place of their numbers
};

// A day or fund number as the options write it (at most six digits).
std::optional<int> whole_number(std::string_view text) {
  return arguments::whole_number(text, 0, 999999);
}

constexpr OptionRow<ChartsArgs> kChartsRows[] = {
    {"--dates", "", "",
     "the first and last day's dates (from the calendar) in place of their numbers",
     [](ChartsArgs& a, const std::string&) { a.dates = true; }},
    {"--output", "-o", "DIR", "the folder for the pictures",
     [](ChartsArgs& a, const std::string& v) {
       if (v.empty()) throw UsageError{"-o needs a folder"};
       a.out = v;
     }},
    {"--days", "", "F-L", "the graph range, days F to L",
     [](ChartsArgs& a, const std::string& v) {
       const auto dash = v.find('-');
       const auto first = whole_number(std::string_view(v).substr(0, dash));
       const auto last = dash == std::string::npos
                             ? std::nullopt
                             : whole_number(std::string_view(v).substr(dash + 1));
       if (!first || !last) throw UsageError{"--days wants the first and the last day, as 1-30"};
       a.days = std::pair{*first, *last};
     }},
    {"--settings", "", "PATH", "the settings file (default VTRSETUP.40)",
     [](ChartsArgs& a, const std::string& v) {
       if (v.empty()) throw UsageError{"--settings needs a file"};
       a.settings = v;
       a.settings_given = true;
     }},
    {"--index", "", "K", "fund K is the index line",
     [](ChartsArgs& a, const std::string& v) {
       const auto k = whole_number(v);
       if (!k || *k < 1) throw UsageError{"--index wants a fund number from 1"};
       a.index = *k;
     }},
    {"--scale", "", "N", "pictures N times larger in the 4:3 shape (1 to 4)",
     [](ChartsArgs& a, const std::string& v) {
       const auto n = whole_number(v);
       if (!n || *n < 1 || *n > 4) throw UsageError{"--scale wants 1, 2, 3 or 4"};
       a.scale = *n;
     }},
    arguments::drive_row<ChartsArgs>(),
    arguments::data_home_row<ChartsArgs>(),
};

// The settings of --settings PATH, which must be there; without it those of
// VTRSETUP.40 in the current directory (or the data home), written with the
// defaults (and said so on standard error) where it is missing, as the graph
// run does.
common::charts::Settings read_settings_file(const std::string& program, const std::string& path,
                                            bool given) {
  const DataFileRef ref = locate_file(path, {});
  try {
    if (given) {
      return common::charts::parse_settings_file(ref.drives.read_file(ref.drive_path()), ref.shown);
    }
    common::charts::SettingsSource source = common::charts::SettingsSource::Read;
    std::string why;
    common::charts::Settings settings = common::charts::read_or_make_settings_file(
        ref.drives, ref.drive_path(), ref.shown, source, why);
    if (source != common::charts::SettingsSource::Read) {
      services::standard_error()
          << program << " charts: the settings file " << ref.name << " was not in "
          << services::shown_path(ref.drives.folder(ref.drive))
          << (source == common::charts::SettingsSource::Written
                  ? "; the default settings are written there"
                  : "; the default settings are used, as it cannot be written there: " + why)
          << "\n";
    }
    return settings;
  } catch (const services::RunError& e) {
    if (e.code() == services::err::kFileNotFound) {
      throw CommandFailure{"the settings file " + path + " does not exist"};
    }
    throw CommandFailure{failure_sentence(ref, e)};
  }
}

// "NN-NAME": the fund's number from 01 and its name without trailing blanks,
// every character other than A-Z a-z 0-9 - . as "_".
std::string picture_stem(int fund, std::string name) {
  name.erase(name.find_last_not_of(' ') + 1);
  for (char& c : name) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
    if (!kept) c = '_';
  }
  const std::string number = std::to_string(fund);
  return (number.size() < 2 ? "0" + number : number) + "-" + name;
}

// The frame N times as wide and in the 4:3 shape, nearest neighbour.
std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& frame, int n) {
  const int width = kWidth * n;
  const int height = kShapeHeight * n;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int source_row = y * kHeight / height;
    for (int x = 0; x < width; ++x) {
      out[static_cast<std::size_t>(y) * width + x] =
          frame[static_cast<std::size_t>(source_row) * kWidth + x / n];
    }
  }
  return out;
}

// Puts the pictures in place all or none, as one set of files
// (services::FileSet): each is encoded as soon as its page is drawn and
// written aside; a picture whose file already holds exactly its bytes is
// left alone. commit() puts them in place; a failure, or an end without
// commit(), leaves every picture as it was.
class PictureWriter {
 public:
  PictureWriter(fs::path folder, std::optional<int> scale) try
      : folder_(std::move(folder)), scale_(scale), set_(folder_, "charts pictures", "picture") {
  } catch (const services::RunError& e) {
    throw CommandFailure{e.what()};
  }
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  void add(const std::string& file, const std::vector<std::uint8_t>& frame) {
    std::span<const std::uint8_t> bytes;
    try {
      bytes =
          scale_ ? encoder_.encode(scaled(frame, *scale_), kWidth * *scale_, kShapeHeight * *scale_)
                 : encoder_.encode(frame, kWidth, kHeight);
    } catch (const std::exception& e) {
      throw CommandFailure{"the picture " + (folder_ / file).string() +
                           " cannot be written: " + e.what()};
    }
    if (services::holds_exactly((folder_ / file).string(), bytes.data(), bytes.size(), old_)) {
      return;
    }
    try {
      set_.add(file, bytes);
    } catch (const services::RunError& e) {
      throw CommandFailure{e.what()};
    }
  }

  void commit() {
    try {
      set_.commit();
    } catch (const services::RunError& e) {
      throw CommandFailure{e.what()};
    }
  }

 private:
  fs::path folder_;
  std::optional<int> scale_;
  services::PngEncoder encoder_;
  std::vector<std::uint8_t> old_;  // an existing picture's bytes, to compare
  services::FileSet set_;
};

// The two pages of each fund, drawn by their views as the graph run shows
// them: the fund question leaves the text mode in colour 11, then the price
// chart; its "I" key leads to the indicator screen. Each picture is the
// frame as a headless snapshot renders it, handed to `pictures` at once.
void draw_pages(const common::pricedata::PriceTable& table,
                const common::charts::Settings& settings, std::pair<int, int> range,
                const common::charts::IndexChoice& index, bool dates, PictureWriter& pictures) {
  services::Display display;
  for (int fund = 1; fund <= table.funds(); ++fund) {
    const std::string stem = picture_stem(fund, table.names[fund]);
    display.cls();
    display.set_text_mode();
    display.color(11);
    common::charts::FundChart chart = vtrega4s::charts::prepare_fund_chart(
        table, settings, fund, range.first, range.second, index);
    vtrega4s::charts::draw_price_chart(display, table, settings, chart, dates);
    pictures.add(stem + "-chart.png", services::render_frame(display));
    vtrega4s::panels::draw_indicator_screen(display, table, settings, chart, dates);
    pictures.add(stem + "-indicators.png", services::render_frame(display));
  }
}

}  // namespace

void charts_command(const std::string& program, std::span<const std::string> args) {
  const ChartsArgs a = arguments::read_arguments(kChartsRows, args, &ChartsArgs::files);
  if (a.files.size() != 1) throw UsageError{"charts takes one data file"};
  if (!a.out) throw UsageError{"charts needs -o DIR, the folder for the pictures"};

  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " charts");
  const DataFileRef ref = locate_file(a.files[0], drives.folders);
  const common::pricedata::PriceTable table = load_table(ref, program + " charts");
  if (!common::charts::has_minimum_days(table)) {
    throw CommandFailure{ref.shown + " holds " + std::to_string(table.days()) +
                         (table.days() == 1 ? " day" : " days") + "; the charts need at least " +
                         std::to_string(common::charts::kMinimumDays)};
  }
  // Without --settings, the data home's settings file where there is one.
  const std::string settings_path =
      drives.home && !a.settings_given ? (*drives.home / a.settings).string() : a.settings;
  common::charts::Settings settings = read_settings_file(program, settings_path, a.settings_given);
  common::charts::settle_index_flag(settings);

  const std::pair<int, int> range = a.days.value_or(std::pair{1, table.days()});
  if (!common::charts::is_graph_range(static_cast<float>(range.first),
                                      static_cast<float>(range.second), table.days())) {
    throw CommandFailure{"days " + std::to_string(range.first) + " to " +
                         std::to_string(range.second) + " are no range of " + ref.shown +
                         ", which holds days 1 to " + std::to_string(table.days())};
  }
  common::charts::IndexChoice index;
  if (a.index) {
    if (*a.index > table.funds()) {
      throw CommandFailure{ref.shown + " has no fund " + std::to_string(*a.index) +
                           " for the index line"};
    }
    if (settings.index_flag.yes) index = common::charts::index_choice(table, *a.index);
  }

  const fs::path folder(*a.out);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    throw CommandFailure{"the folder " + folder.string() + " cannot be made"};
  }
  PictureWriter pictures(folder, a.scale);
  draw_pages(table, settings, range, index, a.dates, pictures);
  pictures.commit();
}

}  // namespace vt::app::commands
