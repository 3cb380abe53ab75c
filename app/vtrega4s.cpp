/*
 * Starts the launcher with the main program first; its result becomes the exit status.
 */
#include "app/launcher.h"
#include "common/program_names.h"

int main(int argc, char** argv) {
  return vt::app::launch(argc, argv, vt::common::kMainProgramName);
}
