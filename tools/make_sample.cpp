// vtr_sample DIR: makes a sample folder to try the programs on. DIR/C is
// drive C with the data files FUNDS (10 funds, 130 days) and NEWFUND (3
// funds, 12 days); DIR/VTRSETUP.40 holds default chart settings. A file that
// is already there is never written over: it may hold the user's prices.
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "common/pricedata/price_table.h"
#include "services/drives.h"
#include "services/errors.h"

namespace {

using vt::common::pricedata::PriceTable;

// A small fixed-seed generator, so every sample folder holds the same prices.
class XorShift {
 public:
  explicit XorShift(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  double swing() { return static_cast<double>(next()) / 2147483648.0 - 1.0; }

 private:
  std::uint32_t state_;
};

struct FundShape {
  const char* name;
  double start;  // day-1 price
  double drift;  // trend per day, as a fraction
  double beta;   // how strongly it follows the market
  int shift;     // days ahead (+) of or behind (-) the market
  double noise;  // its own daily swing
};

// The market: a slow rise with a dip and a recovery, plus daily swings.
std::vector<double> market_moves(XorShift& random, int days) {
  std::vector<double> level(static_cast<std::size_t>(days));
  double value = 0;
  for (int d = 0; d < days; ++d) {
    const double wave = 0.004 * std::sin(d / 9.0);
    value += 0.0008 + wave + 0.008 * random.swing();
    level[static_cast<std::size_t>(d)] = value;
  }
  return level;
}

float cents(double price) {
  return static_cast<float>(std::round(price * 100.0) / 100.0);
}

PriceTable make_table(const std::string& name, const std::vector<FundShape>& shapes, int days,
                      std::uint32_t seed) {
  XorShift random(seed);
  constexpr int kMargin = 20;  // market days before and after the file's span
  const std::vector<double> market = market_moves(random, days + 2 * kMargin);
  PriceTable table;
  table.file_name = name;
  table.fund_count = static_cast<float>(shapes.size());
  table.day_count = static_cast<float>(days);
  for (std::size_t f = 0; f < shapes.size(); ++f) {
    const FundShape& shape = shapes[f];
    const int fund = static_cast<int>(f) + 1;
    table.names[fund] = shape.name;
    double own = 0;
    const double base = market[kMargin + shape.shift];
    for (int d = 1; d <= days; ++d) {
      own += shape.drift + shape.noise * random.swing();
      const double moved = shape.beta * (market[kMargin + d - 1 + shape.shift] - base);
      const double price = shape.start * std::exp(moved + own);
      table.at(d, fund) = cents(price < 0.01 ? 0.01 : price);
    }
  }
  vt::common::pricedata::build_group_sums(table);
  return table;
}

PriceTable funds_file() {
  const std::vector<FundShape> shapes = {
      {"GROWTH", 24.50, 0.0010, 1.3, 0, 0.006},   {"VALUE", 18.20, 0.0004, 0.8, 0, 0.004},
      {"INCOME", 11.05, 0.0002, 0.4, 0, 0.002},   {"TECHNOLOGY", 32.75, 0.0015, 1.8, 0, 0.010},
      {"GOLD", 8.40, -0.0006, -0.5, 0, 0.012},    {"BOND", 10.10, 0.0001, 0.1, 0, 0.001},
      {"LAGGARD", 15.60, 0.0, 1.0, -8, 0.004},   // follows the market late
      {"LEADER", 21.30, 0.0005, 1.1, 8, 0.005},  // moves ahead of it
      {"SMALL CAP", 6.85, 0.0008, 1.5, 0, 0.009}, {"STOCK INDEX", 250.00, 0.0, 1.0, 0, 0.0},
  };
  return make_table("FUNDS", shapes, vt::common::pricedata::kMaxDays, 0x2545F491u);
}

PriceTable new_fund_file() {
  const std::vector<FundShape> shapes = {
      {"NEW GROWTH", 10.00, 0.0020, 1.2, 0, 0.006},
      {"NEW INCOME", 10.00, 0.0005, 0.3, 0, 0.002},
      {"NEW INDEX", 100.00, 0.0, 1.0, 0, 0.0},
  };
  return make_table("NEWFUND", shapes, 12, 0x9E3779B9u);
}

// Writes `file` unless it is already there; says what it did.
void write_when_missing(const vt::services::Drives& drives, const std::string& file,
                        const std::string& bytes) {
  if (drives.exists(file)) {
    std::cout << file << " is already there: kept\n";
    return;
  }
  drives.write_file(file, bytes);
  std::cout << file << " written\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vtr_sample DIR\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  try {
    std::filesystem::create_directories(root / "C");
    vt::services::Drives drives;
    drives.set_folder('C', root / "C");
    drives.set_current_folder(root);
    write_when_missing(drives, "C:FUNDS", vt::common::pricedata::format_data_file(funds_file(), 0));
    write_when_missing(drives, "C:NEWFUND",
                       vt::common::pricedata::format_data_file(new_fund_file(), 0));
    write_when_missing(
        drives, vt::common::charts::kSettingsFileName,
        vt::common::charts::format_settings_file(vt::common::charts::default_settings()));
  } catch (const vt::services::RunError& e) {
    std::cerr << "vtr_sample: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "vtr_sample: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
