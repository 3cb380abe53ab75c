// vtrega4s charts: the price chart and the indicator screen of every fund of
// a file as PNG pictures, drawn by the graph run's own pages on a machine of
// the command's own, so each is the headless snapshot of the same page.
#include "app/commands/charts_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "common/charts/settings_file.h"
#include "services/display.h"
#include "services/file_set.h"
#include "services/host_io.h"
#include "services/png_io.h"
#include "services/render.h"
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
  std::vector<std::string> files;
  std::optional<std::string> out;
  std::optional<std::pair<int, int>> days;
  std::string settings = common::charts::kSettingsFileName;
  bool settings_given = false;  // --settings: a missing file is a failure
  std::optional<int> index;
  std::optional<int> scale;
};

// A day or fund number as the options write it (at most six digits).
std::optional<int> whole_number(std::string_view text) {
  return arguments::whole_number(text, 0, 999999);
}

constexpr OptionRow<ChartsArgs> kChartsRows[] = {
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
};

// The settings of --settings PATH, which must be there; without it those of
// VTRSETUP.40 in the current directory, written with the defaults (and said
// so on standard error) where it is missing, as the graph run does.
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
      std::cerr << program << " charts: the settings file " << ref.name << " was not in "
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

struct Picture {
  std::string file;
  std::vector<std::uint8_t> frame;
};

// The two pages of each fund, drawn by their views as the graph run shows
// them: the fund question leaves the text mode in colour 11, then the price
// chart; its "I" key leads to the indicator screen. Each picture is the
// frame as a headless snapshot renders it.
std::vector<Picture> draw_pages(const common::pricedata::PriceTable& table,
                                const common::charts::Settings& settings, std::pair<int, int> range,
                                const vtrega4s::charts::IndexChoice& index) {
  services::Display display;
  std::vector<Picture> pictures;
  for (int fund = 1; fund <= table.funds(); ++fund) {
    const std::string stem = picture_stem(fund, table.names[fund]);
    display.cls();
    display.set_text_mode();
    display.color(11);
    common::charts::FundChart chart = vtrega4s::charts::prepare_fund_chart(
        table, settings, fund, range.first, range.second, index);
    vtrega4s::charts::draw_price_chart(display, table, settings, chart);
    pictures.push_back({stem + "-chart.png", services::render_frame(display)});
    vtrega4s::panels::draw_indicator_screen(display, table, settings, chart);
    pictures.push_back({stem + "-indicators.png", services::render_frame(display)});
  }
  return pictures;
}

// The pictures of the run, put in place as one set: every one new, or every
// old one kept.
void write_pictures(const fs::path& folder, const std::vector<Picture>& pictures,
                    std::optional<int> scale) {
  std::vector<std::string> names;
  for (const Picture& picture : pictures) names.push_back(picture.file);
  try {
    services::write_file_set(folder, "charts pictures", "picture", names, [&](std::size_t i) {
      return scale ? services::encode_palette_png(scaled(pictures[i].frame, *scale),
                                                  kWidth * *scale, kShapeHeight * *scale)
                   : services::encode_palette_png(pictures[i].frame, kWidth, kHeight);
    });
  } catch (const services::RunError& e) {
    throw CommandFailure{e.what()};
  }
}

}  // namespace

void charts_command(const std::string& program, std::span<const std::string> args) {
  const ChartsArgs a = arguments::read_arguments(kChartsRows, args, &ChartsArgs::files);
  if (a.files.size() != 1) throw UsageError{"charts takes one data file"};
  if (!a.out) throw UsageError{"charts needs -o DIR, the folder for the pictures"};

  const DataFileRef ref = locate_file(a.files[0], a.drives);
  const common::pricedata::PriceTable table = load_table(ref, program + " charts");
  if (table.days() < 10) {
    throw CommandFailure{ref.shown + " holds " + std::to_string(table.days()) +
                         (table.days() == 1 ? " day" : " days") + "; the charts need at least 10"};
  }
  common::charts::Settings settings = read_settings_file(program, a.settings, a.settings_given);
  // As the graph run does: an index flag other than 1 is taken as off.
  if (settings.index_flag != 1) settings.index_flag = 0;

  const std::pair<int, int> range = a.days.value_or(std::pair{1, table.days()});
  if (range.first < 1 || range.second > table.days() || range.first >= range.second) {
    throw CommandFailure{"days " + std::to_string(range.first) + " to " +
                         std::to_string(range.second) + " are no range of " + ref.shown +
                         ", which holds days 1 to " + std::to_string(table.days())};
  }
  vtrega4s::charts::IndexChoice index;
  if (a.index) {
    if (*a.index > table.funds()) {
      throw CommandFailure{ref.shown + " has no fund " + std::to_string(*a.index) +
                           " for the index line"};
    }
    if (settings.index_flag == 1) {
      index.fund = *a.index;
      for (int day = 1; day <= table.days(); ++day) index.prices[day] = table.at(day, index.fund);
    }
  }

  const std::vector<Picture> pictures = draw_pages(table, settings, range, index);
  const fs::path folder(*a.out);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    throw CommandFailure{"the folder " + folder.string() + " cannot be made"};
  }
  write_pictures(folder, pictures, a.scale);
}

}  // namespace vt::app::commands
