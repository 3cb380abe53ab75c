#pragma once
// The start-up images of the charts and the line cursor.
#include "common/charts/chart.h"
#include "services/display.h"

namespace vt::vtrega4s::program {

// The graphics set-up of the start-up: captures the horizontal line image,
// the buy and sell marker images and the vertical line image. Returns false
// when the graphics mode is not available.
bool capture_startup_images(services::Display& display, common::charts::StartupImages& images);

}  // namespace vt::vtrega4s::program
