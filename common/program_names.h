#pragma once
// The names of the two programs, as the program switch knows them, and the
// version text the main program hands over in the shared state (the utility
// menu shows it after "Valtrend").
namespace vt::common {

inline constexpr const char* kMainProgramName = "VTREGA4S";
inline constexpr const char* kUtilityProgramName = "VTRUTILS";
inline constexpr const char* kVersionText = "EGA Version 4.2s";

}  // namespace vt::common
