// Placeholder until the daily update lands.
#include "pricedata/daily_update.h"

namespace vt::pricedata {
menus::Step daily_update(menus::MainProgram&, menus::Entry) { return {}; }
}  // namespace vt::pricedata
