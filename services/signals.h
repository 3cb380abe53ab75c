#pragma once
// The signals of the process, set up in one place.
//
// SIGPIPE (a printer pipe or FIFO whose reader went away) and SIGXFSZ (a
// file-size limit) are ignored: the write that meets them fails with EPIPE or
// EFBIG and takes the path of any failed write (a printer fault, a disk full).
// SIGHUP, SIGTERM and SIGINT end the program as they always do, except that a
// save under way finishes first (or fails and cleans up), so that no
// temporary file is left behind and the old file is either replaced whole or
// untouched. This is the one policy of every front-end: one that must undo
// something before the program ends (the terminal, handed back) says so with
// set_hand_back_before_ending instead of handling these signals itself.

namespace vt::services {

// Sets up the signals as above. Called once by the launcher before anything
// else; calling it again changes nothing. A signal that the program was
// started with ignored (SIGHUP under nohup) stays ignored.
void install_signal_handling();

// Makes `hand_back` run just before SIGHUP, SIGTERM or SIGINT ends the
// program (once; null: nothing). It runs in a signal handler or at the end of
// the last save, so it makes only async-signal-safe calls.
void set_hand_back_before_ending(void (*hand_back)());

// While one lives, SIGHUP, SIGTERM and SIGINT wait: one that arrives is
// remembered and takes effect (ends the program with that signal) when the
// last one goes. A save holds one from before it creates its temporary file
// until the rename is done or the temporary file is removed.
class SaveInProgress {
 public:
  SaveInProgress();
  ~SaveInProgress();
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;
};

}  // namespace vt::services
