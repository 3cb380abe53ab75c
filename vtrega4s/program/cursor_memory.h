#pragma once
// What the line cursor keeps from one use to the next within a run.
namespace vt::vtrega4s::program {

struct CursorMemory {
  bool fine_mode = false;
  float anchor_x = 0;
  float anchor_y = 0;
};

}  // namespace vt::vtrega4s::program
