#pragma once
// The data home: the one folder that holds a person's drives A to D, the
// settings file and the printer file when the programs are started from the
// desktop menu (--data-home), wherever the desktop starts them.
#include <filesystem>
#include <functional>
#include <string>

namespace vt::services {

// The folder of the data home: "valtrend" in $XDG_DATA_HOME, or in
// $HOME/.local/share where XDG_DATA_HOME is unset, empty or not an absolute
// path (as the XDG base directory rules say). Empty when neither gives a
// folder (no HOME either). Either argument may be null.
std::filesystem::path data_home_folder(const char* xdg_data_home, const char* home);

// Makes the data home `folder` when there is nothing of that name yet, whole
// or not at all: a hidden folder beside it is given the folders A to D and
// whatever `fill` writes into it (it is handed that folder), then renamed to
// `folder`. When another start made it meanwhile, that one is kept and this
// one removed. Returns true when it was made here, false when it was there
// already: then it is used as it is, whatever it holds. The folders above
// it are made as needed. Throws std::runtime_error, with one sentence naming
// the folder, when it cannot be made or is there but no folder.
bool make_data_home(const std::filesystem::path& folder,
                    const std::function<void(const std::filesystem::path&)>& fill);

}  // namespace vt::services
