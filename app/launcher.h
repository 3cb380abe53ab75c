#pragma once
// The command line of both programs: front-end choice, drives, printer, key
// scripts and snapshots. Returns the process exit status.
#include <string>

namespace vt::app {

// Exit statuses: 0 the program ended by itself (or the window was closed),
// 1 no display could be opened or the run time failed, 2 bad command line or
// malformed key script, 3 the key script ran out.
int launch(int argc, char** argv, const std::string& first_program);

}  // namespace vt::app
