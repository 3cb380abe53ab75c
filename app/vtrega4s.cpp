/*
 * Runs the shared launcher with VTREGA4S as the first program.
 */
#include "app/launcher.h"

int main(int argc, char** argv) {
  return vt::app::launch(argc, argv, "VTREGA4S");
}
