#pragma once
// Where the main program's flow goes next. Every flow function returns the
// next step; the recovery handler returns one too, which is how it decides
// where the interrupted flow resumes.
namespace vt::vtrega4s::program {

enum class Flow {
  MainMenu,     // the main menu entry
  DailyUpdate,  // option 1
  Summary,      // option 2 and the time-saver's PRINT / SORT
  GraphRun,     // option 3 and the time-saver's GRAPH DATA
  TimeSaver,    // the time-saver menu, with the data in memory
  Utilities,    // option 4: switch to the utility program
  Quit,         // the program ends
};

enum class Entry {
  Start,       // the flow's file listing screen
  FilePrompt,  // the flow's file prompt, printed under what is on screen
  AfterLoad,   // with the data in memory, after the load (and the checks that follow it)
};

struct Step {
  Flow flow = Flow::MainMenu;
  Entry entry = Entry::Start;
  bool operator==(const Step&) const = default;
};

}  // namespace vt::vtrega4s::program
