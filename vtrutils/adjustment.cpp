// Option 4, the dividend / capital-gain adjustment: an amount is subtracted
// from a fund's price on a chosen day and every earlier day, so the older
// prices line up with the newer ones after a distribution. Later days are not
// touched; the file changes only at the final save of the more funds question.
#include "vtrutils/adjustment.h"

#include <optional>
#include <string>

#include "common/screens/prompts.h"
#include "services/numform.h"
#include "vtrutils/correct_price.h"
#include "vtrutils/utility_common.h"

namespace vt::vtrutils {

namespace {

// Step 6: the last day the adjustment covers, or 0 for "X". An answer of 0
// asks again at once; any other answer shows the listing again before it is
// checked against the day count. A day typed with a fraction covers the
// whole days up to it.
int which_day_to_begin(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  for (;;) {
    day_price_listing(program, fund);
    d.locate(25, 1);
    d.print("WHICH DAY TO BEGIN THE ADJUSTMENT 1-");
    d.print_number(static_cast<float>(program.table.day_count));
    d.print(" (X=CANCEL)");
    const std::string answer = program.machine.keyboard.ask_text();
    if (common::screens::is_way_out(answer)) return 0;
    const float k = services::text_to_number(answer);
    if (k == 0) continue;
    day_price_listing(program, fund);
    if (k < 1 || k > static_cast<float>(program.table.day_count)) continue;
    return static_cast<int>(k);
  }
}

// Step 8: days 1 up to `last_day` lose the amount.
void subtract_amount(UtilityProgram& program, int fund, int last_day, float amount) {
  for (int day = 1; day <= last_day; ++day) {
    program.table.at(day, fund) = program.table.at(day, fund) - amount;
  }
}

// Steps 6 to 9 for one fund. Returns false for "X" at the day question.
bool adjust_fund(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  for (;;) {
    const int last_day = which_day_to_begin(program, fund);
    if (last_day == 0) return false;
    // An amount holding a comma is asked again.
    std::optional<float> amount;
    while (!amount) {
      d.locate(25, 1);
      d.print("WHAT IS THE AMOUNT TO SUBTRACT FROM EACH SHARE PRICE:");
      amount = common::screens::price_entry(program.machine);
    }
    // Adding the amount back in single precision can miss the old price by a
    // last digit, so the undo puts back the prices as they were.
    const auto before = program.table.price;
    subtract_amount(program, fund, last_day, *amount);
    if (confirm_on_listing(program, fund, "IS THIS CORRECT?  <Y/N>")) return true;
    program.table.price = before;
  }
}

}  // namespace

void dividend_adjustment(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!open_file(program, from, kWhichFileToEdit)) return;
  for (;;) {
    d.color(11);
    const int fund =
        fund_choice(program, "TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):");
    if (fund == 0) return;
    if (!adjust_fund(program, fund)) return;
    if (!any_more_funds(program)) return;
  }
}

}  // namespace vt::vtrutils
