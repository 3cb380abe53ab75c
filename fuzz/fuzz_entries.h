#pragma once
// The entry points of the fuzz targets: each takes one input, runs it through
// a reader or converter, and aborts with a message when a rule that must hold
// for every input is broken. The same entry points serve the libFuzzer
// targets (a VT_FUZZ build) and the replay of the kept inputs (every build).
#include <string>
#include <string_view>

namespace vt::fuzz {

// The data file reader: a refused file is refused with RunError and leaves
// the table as it was; an accepted one has whole fund and day counts in
// range, and the file written back from it is accepted with the same counts
// and prices.
void data_file(std::string_view bytes);

// The settings file reader: a refused file is refused with RunError; the file
// written back from an accepted one is accepted.
void settings_file(std::string_view bytes);

// The key script parser: a refused script is refused with ScriptError; an
// accepted one holds snapshot names the snapshot folder can take.
void key_script(std::string_view bytes);

// The number forms: the first four bytes are a float, the fifth picks a
// picture, the rest is a text to convert. A picture form of a finite value
// fills the picture's width or starts with "%"; the number form is a blank
// or "-", the digits and a blank.
void number_forms(std::string_view bytes);

// What the browser front-end reads from the network: the first byte picks a
// request target (one accepted carries a token and client name of plain
// word bytes only), a page's message (keys exactly when it is keys, each a
// character or a scan code), or an Origin and Host (a match ends with the
// host) and a JSON string of the bytes (no control byte or angle bracket).
void web_requests(std::string_view bytes);

// The terminal's key decoding (a build with the terminal front-end; in one
// without, the input is passed over): the first byte tells where the rest is
// cut in two, as two reads would find it. Any bytes decode to PC keys (a
// character or a scan code, never neither) without a crash, and the decoding
// is never stuck: an Enter typed afterwards is the last key decoded.
void terminal_keys(std::string_view bytes);

// Runs the entry point called `target` ("data_file", "settings_file",
// "key_script", "number_forms", "terminal_keys", "web_requests"); false when there
// is none of that name.
bool run(const std::string& target, std::string_view bytes);

}  // namespace vt::fuzz
