#pragma once
// A front-end for drawing the programs' screens without showing them: the
// first key a page reads takes the frame as it stands, exactly as a headless
// snapshot would, and ends the drawing.
#include <cstdint>
#include <optional>
#include <vector>

#include "services/display.h"
#include "services/frontend.h"
#include "services/render.h"

namespace vt::app::commands {

class PageCapture : public services::Frontend {
 public:
  // Thrown out of the page when it reads its first key.
  struct PageDrawn {};

  // Renders the frame as the headless snapshot does, then ends the page.
  std::optional<services::Key> next_key(const services::Display& display, bool) override {
    frame_ = services::render_frame(display, true);
    throw PageDrawn{};
  }
  // The frame of the last page drawn (640 x 350 colour numbers).
  const std::vector<std::uint8_t>& frame() const { return frame_; }

 private:
  std::vector<std::uint8_t> frame_;
};

}  // namespace vt::app::commands
