#pragma once
// The settings file the programs write where none is found: the values of
// the sample folder's file, byte for byte.
#include <string>

namespace vt::testing {

inline const std::string kDefaultSettingsFile =
    "\"INDEX\",0,\"MOVING AVE\",1,10,1,30,\"OVERBOUGHT/SOLD\",0,.7,.3,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,14\r\n"
    "\"OSCFLAG\",1,10,1.5\r\n";

}  // namespace vt::testing
