#include "services/signals.h"

#include <signal.h>

#include <atomic>

namespace vt::services {

namespace {

// Both are read and written by the handler, on whichever thread it runs, so
// they are lock-free atomics (safe in a signal handler).
std::atomic<int> saves_in_progress{0};
std::atomic<int> waiting_signal{0};
std::atomic<void (*)()> hand_back{nullptr};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<void (*)()>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGINT};

// Ends the process with the signal, as its default action would.
[[noreturn]] void end_with(int sig) {
  if (void (*undo)() = hand_back.exchange(nullptr)) undo();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(sig);
  // Not reached: the default action of these signals ends the process.
  for (;;) ::pause();
}

void on_ending_signal(int sig) {
  // Remembered first, then the saves looked at; the end of the last save does
  // the same the other way round, so one of the two sees the other.
  waiting_signal.store(sig);
  if (saves_in_progress.load() == 0) end_with(sig);
}

}  // namespace

void install_signal_handling() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);

  struct sigaction ending {};
  ending.sa_handler = on_ending_signal;
  sigemptyset(&ending.sa_mask);
  for (int sig : kEndingSignals) sigaddset(&ending.sa_mask, sig);
  ending.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction before {};
    if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &ending, nullptr);
  }
}

void set_hand_back_before_ending(void (*undo)()) {
  hand_back.store(undo);
}

SaveInProgress::SaveInProgress() {
  saves_in_progress.fetch_add(1);
}

SaveInProgress::~SaveInProgress() {
  if (saves_in_progress.fetch_sub(1) != 1) return;
  const int sig = waiting_signal.load();
  if (sig != 0) end_with(sig);
}

}  // namespace vt::services
