#include "services/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "services/display.h"
#include "services/notice_strip.h"
#include "services/terminal/terminal_cells.h"
#include "services/terminal/terminal_info.h"
#include "services/terminal/terminal_keys.h"
#include "services/terminal/terminal_picture.h"
#include "services/terminal/terminal_session.h"

namespace vt::services::terminal {
namespace {

using Clock = std::chrono::steady_clock;

// While a program only polls for keys, the screen is drawn at most this
// often: text cells cost little, a picture more.
constexpr auto kPollTextRedraw = std::chrono::milliseconds(16);
constexpr auto kPollPictureRedraw = std::chrono::milliseconds(100);
// How long the terminal has to answer the question about what it can show.
constexpr int kQueryWaitMs = 300;
// Deletes kitty's images, which it keeps apart from the cells; no answer.
constexpr const char* kKittyDelete = "\033_Ga=d,q=2\033\\";
// A cell's size in pixels when the terminal does not tell.
constexpr int kGuessedCellWidth = 10;
constexpr int kGuessedCellHeight = 20;

// An unset variable and an empty one look the same to the caller.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string cursor_to(int row, int col) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

TerminalAnswers ask_terminal(int input_fd, int output_fd) {
  if (write(output_fd, kTerminalQuestion.data(), kTerminalQuestion.size()) < 0) return {};
  std::string reply;
  const auto until = Clock::now() + std::chrono::milliseconds(kQueryWaitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    pollfd ready{input_fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t n = read(input_fd, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
    if (answered(reply)) break;
  }
  return read_answers(reply);
}

class TerminalFrontend : public Frontend {
 public:
  explicit TerminalFrontend(const TerminalOptions& options) : options_(options) {}
  ~TerminalFrontend() override;

  bool open(std::string& error);

  std::optional<Key> next_key(const Display& display, bool wait) override;
  void bell() override { write_terminal("\a"); }
  // Only records the wish; the cursor appears or goes at the next refresh.
  void line_input(bool active) override { line_input_ = active; }
  // Draws without the pace limit that polling for keys has.
  void present(const Display& display) override { refresh(display); }
  void notice(std::string_view text) override;

 private:
  void look_at_size();
  // Brings the terminal's screen up to the display's.
  void refresh(const Display& display);
  void handle_events();
  std::string draw_text(const Display& display);
  // Brings the strip of notices up to date: the row below the screen, or
  // the terminal's title where there is none.
  void draw_strip(const Display& display);
  // The terminal's row for the strip, or -1 when there is none.
  int strip_row(const Display& display) const;
  std::string draw_picture(const Display& display);
  void clear_screen();
  // Reads what the terminal sent within `timeout_ms` (-1: until something
  // comes) and decodes the keys in it.
  void read_keys(int timeout_ms);

  TerminalOptions options_;
  PictureForm form_ = PictureForm::Braille;
  bool has_blink_ = true;
  bool truecolor_ = false;
  std::unique_ptr<TerminalKeyDecoder> keys_;
  NoticeStrip strip_;
  std::optional<std::string> strip_shown_;  // on its row, as last drawn
  std::optional<std::string> title_shown_;  // in the title, as last set

  int cols_ = kCols;
  int rows_ = kRows;
  int cell_width_ = kGuessedCellWidth;
  int cell_height_ = kGuessedCellHeight;
  // The terminal's own answer, 0 when it gave none; look_at_size uses it when the system reports
  // no pixel size.
  int answered_cell_width_ = 0;
  int answered_cell_height_ = 0;

  CellWriter writer_;
  bool line_input_ = false;
  // While false, the version and mode below do not count and the next refresh draws in any case.
  bool drawn_ = false;
  std::uint64_t drawn_version_ = 0;
  Mode drawn_mode_ = Mode::Text;
  bool drawn_cursor_ = false;
  bool too_small_shown_ = false;
  // Set by each refresh, even one that sends nothing, to pace the redraws of a polling program.
  Clock::time_point last_refresh_{};
};

TerminalFrontend::~TerminalFrontend() {
  end_terminal_session();
}

bool TerminalFrontend::open(std::string& error) {
  const TerminfoFacts facts = read_terminfo(options_.output_fd);
  has_blink_ = !facts.known || facts.blink;
  truecolor_ = shows_true_colour(env("COLORTERM"));

  TerminalSessionSetup setup;
  setup.input_fd = options_.input_fd;
  setup.output_fd = options_.output_fd;
  setup.hand_back_before_ending = options_.hand_back_before_ending;
  // Around the screen the terminal is black, as a monitor is. The window's
  // title is kept on the terminal's title stack, since notices may set it.
  setup.enter = "\033[22;0t\033[?1049h" + facts.keypad_on + "\033[?25l\033[0;40m\033[2J\033[0m";
  setup.leave = "\033[0m\033[2J\033[?25h" + facts.keypad_off + "\033[?1049l\033[23;0t";
  if (!begin_terminal_session(setup, error)) return false;

  std::string typed_ahead;  // typed while the terminal was asked about itself
  TerminalGraphics graphics = options_.graphics;
  if (graphics == TerminalGraphics::Detect) {
    const std::string term = env("TERM");
    const std::string program = env("TERM_PROGRAM");
    if (!env("KITTY_WINDOW_ID").empty() || term == "xterm-kitty") {
      graphics = TerminalGraphics::Kitty;
    } else if (program == "iTerm.app" || program == "WezTerm") {
      graphics = TerminalGraphics::Iterm;
    }
  }
  // The size of a cell in pixels, for the images, and whether sixel shows.
  if (graphics != TerminalGraphics::Symbols && graphics != TerminalGraphics::Blocks) {
    const TerminalAnswers answers = ask_terminal(options_.input_fd, options_.output_fd);
    answered_cell_width_ = answers.cell_width;
    answered_cell_height_ = answers.cell_height;
    typed_ahead = answers.typed;
    if (graphics == TerminalGraphics::Detect) {
      graphics = answers.sixel ? TerminalGraphics::Sixel : TerminalGraphics::Symbols;
    }
  }
  switch (graphics) {
    case TerminalGraphics::Sixel:
      form_ = PictureForm::Sixel;
      break;
    case TerminalGraphics::Kitty:
      form_ = PictureForm::Kitty;
      // Kitty keeps images apart from the cells: they go when the screen does.
      set_terminal_leave_extra(kKittyDelete);
      break;
    case TerminalGraphics::Iterm:
      form_ = PictureForm::Iterm;
      break;
    case TerminalGraphics::Blocks:
      form_ = PictureForm::Blocks;
      break;
    default:
      form_ = PictureForm::Braille;
      break;
  }

  keys_ = std::make_unique<TerminalKeyDecoder>(std::getenv("TERM"));
  if (!keys_->valid()) {
    error = "the keys of this terminal cannot be read";
    end_terminal_session();
    return false;
  }
  keys_->feed(typed_ahead);
  look_at_size();
  return true;
}

// Keeps the previous values where nothing better is known; at the start those are 80 x 25
// characters and the guessed cell size.
void TerminalFrontend::look_at_size() {
  winsize size{};
  if (ioctl(options_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    cols_ = size.ws_col;
    rows_ = size.ws_row;
    // A terminal of 800 x 600 pixels with 80 x 30 characters gives cells of 10 x 20.
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
      cell_width_ = size.ws_xpixel / size.ws_col;
      cell_height_ = size.ws_ypixel / size.ws_row;
      return;
    }
  }
  if (answered_cell_width_ > 0 && answered_cell_height_ > 0) {
    cell_width_ = answered_cell_width_;
    cell_height_ = answered_cell_height_;
  }
}

void TerminalFrontend::clear_screen() {
  std::string out = "\033[0;40m";
  if (form_ == PictureForm::Kitty) out += kKittyDelete;
  out += "\033[2J\033[0m";
  write_terminal(out);
  writer_.forget();
  drawn_ = false;
  drawn_cursor_ = false;
  strip_shown_.reset();
}

void TerminalFrontend::handle_events() {
  const TerminalEvents events = take_terminal_events();
  // After a stop the terminal may show another program's output, so resuming needs a full redraw
  // just as a new size does. The size message is allowed again, since its numbers may have
  // changed.
  if (events.resized || events.resumed) {
    look_at_size();
    clear_screen();
    too_small_shown_ = false;
  }
}

NoticeStrip::Time strip_now() {
  return std::chrono::duration_cast<NoticeStrip::Time>(Clock::now().time_since_epoch());
}

void TerminalFrontend::notice(std::string_view text) {
  strip_.notice(text);
}

int TerminalFrontend::strip_row(const Display& display) const {
  if (display.mode() == Mode::Graphics) return rows_ > kRows ? rows_ - 1 : -1;
  const int below = (rows_ - kRows) / 2 + kRows;
  return below < rows_ ? below : -1;
}

void TerminalFrontend::draw_strip(const Display& display) {
  const std::string line = strip_.line(display, strip_now());
  const int row = strip_row(display);
  if (row < 0) {
    if (title_shown_ == line) return;
    // The strip's line is UTF-8 without control characters already.
    write_terminal("\033]2;ValtrendEGA" + (line.empty() ? "" : ": " + line) + "\007");
    title_shown_ = line;
    return;
  }
  if (strip_shown_ == line) return;
  // As much of the line as fits, in light grey on black, the rest blank.
  std::string shown;
  int width = 0;
  for (std::size_t i = 0; i < line.size() && width < cols_; ++width) {
    std::size_t length = 1;
    while (i + length < line.size() &&
           (static_cast<unsigned char>(line[i + length]) & 0xc0) == 0x80)
      ++length;
    shown.append(line, i, length);
    i += length;
  }
  shown.append(static_cast<std::size_t>(cols_ - width), ' ');
  // The last cell of the row is left alone so the terminal never scrolls.
  if (row == rows_ - 1 && width == cols_) {
    std::size_t cut = shown.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xc0) == 0x80) --cut;
    shown.resize(cut);
  } else if (row == rows_ - 1) {
    shown.pop_back();
  }
  write_terminal(cursor_to(row, 0) + "\033[0;37;40m" + shown + "\033[0m");
  strip_shown_ = line;
  if (line_input_ && display.mode() == Mode::Text) {
    // The cursor back at the entry.
    drawn_cursor_ = false;
    drawn_ = false;
  }
}

std::string TerminalFrontend::draw_text(const Display& display) {
  // Centres the text: in 100 x 31 characters it starts at row 3, column 10, counted from 0.
  // refresh() has already turned away terminals under 80 x 25, so neither value is negative.
  const int top = (rows_ - kRows) / 2;
  const int left = (cols_ - kCols) / 2;
  std::string out = writer_.update(text_screen_cells(display, has_blink_), top, left);
  if (line_input_) {
    // Sending cells moves the terminal's cursor, so it is put back after them.
    if (!out.empty() || !drawn_cursor_) {
      out += cursor_to(top + display.row() - 1, left + display.col() - 1) + "\033[?25h";
    }
  } else if (drawn_cursor_) {
    out += "\033[?25l";
  }
  drawn_cursor_ = line_input_;
  return out;
}

std::string TerminalFrontend::draw_picture(const Display& display) {
  if (drawn_cursor_) {
    drawn_cursor_ = false;
    write_terminal("\033[?25l");
  }
  // The cells above the strip's row, where there is one.
  const int rows = rows_ > kRows ? rows_ - 1 : rows_;
  if (form_ == PictureForm::Braille || form_ == PictureForm::Blocks) {
    const CellArea area = symbol_area(cols_, rows_, cell_width_, cell_height_);
    return writer_.update(form_ == PictureForm::Braille
                              ? picture_braille(display, cols_, rows, area, truecolor_)
                              : graphics_blocks(display, cols_, rows, area, truecolor_),
                          0, 0);
  }
  const ImagePlace place = image_place(cols_, rows_, cell_width_, cell_height_);
  std::string out = cursor_to(place.top, place.left);
  if (form_ == PictureForm::Kitty) out = kKittyDelete + out;
  return out + picture_image(display.picture(), form_, place);
}

void TerminalFrontend::refresh(const Display& display) {
  handle_events();
  last_refresh_ = Clock::now();
  if (cols_ < kCols || rows_ < kRows) {
    if (!too_small_shown_) {
      std::string line = "Please make this window at least 80 x 25 characters (it is " +
                         std::to_string(cols_) + " x " + std::to_string(rows_) + ").";
      if (static_cast<int>(line.size()) > cols_) line.resize(static_cast<std::size_t>(cols_));
      write_terminal("\033[0m\033[2J\033[?25l\033[1;1H" + line);
      writer_.forget();
      drawn_ = false;
      drawn_cursor_ = false;
      too_small_shown_ = true;
    }
    return;
  }
  too_small_shown_ = false;
  if (drawn_ && display.mode() != drawn_mode_) clear_screen();
  draw_strip(display);
  const bool picture = display.mode() == Mode::Graphics;
  const bool cursor_changed = !picture && drawn_cursor_ != line_input_;
  if (drawn_ && display.version() == drawn_version_ && !cursor_changed) return;
  write_terminal(picture ? draw_picture(display) : draw_text(display));
  drawn_ = true;
  drawn_version_ = display.version();
  drawn_mode_ = display.mode();
}

void TerminalFrontend::read_keys(int timeout_ms) {
  const int wait = keys_->wait_ms(Clock::now());
  if (wait >= 0 && (timeout_ms < 0 || timeout_ms > wait)) timeout_ms = wait;
  pollfd ready[2] = {{options_.input_fd, POLLIN, 0}, {terminal_event_fd(), POLLIN, 0}};
  const int n = poll(ready, 2, timeout_ms);
  if (n > 0 && (ready[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buffer[256];
    const ssize_t got = read(options_.input_fd, buffer, sizeof buffer);
    // The terminal is gone (closed, hung up): the session is over.
    if (got == 0) throw SessionEnd(0);
    if (got < 0 && errno != EINTR && errno != EAGAIN) throw SessionEnd(0);
    if (got > 0) keys_->feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  if (keys_->wait_ms(Clock::now()) == 0) keys_->flush();
}

std::optional<Key> TerminalFrontend::next_key(const Display& display, bool wait) {
  auto handed = [this](std::optional<Key> key) {
    if (key) strip_.key_read(strip_now());
    return key;
  };
  if (!wait) {
    const auto every = display.mode() == Mode::Graphics ? kPollPictureRedraw : kPollTextRedraw;
    if (Clock::now() - last_refresh_ >= every) refresh(display);
    if (auto key = keys_->take()) return handed(key);
    read_keys(0);
    return handed(keys_->take());
  }
  for (;;) {
    if (auto key = keys_->take()) return handed(key);
    refresh(display);
    // Woken when the strip's notice is to go.
    int timeout = -1;
    const NoticeStrip::Time now = strip_now();
    if (const auto change = strip_.next_change(now)) {
      timeout = static_cast<int>(std::max<long long>(1, (*change - now).count()));
    }
    read_keys(timeout);
  }
}

}  // namespace

std::optional<TerminalGraphics> parse_terminal_graphics(std::string_view name) {
  if (name == "sixel") return TerminalGraphics::Sixel;
  if (name == "kitty") return TerminalGraphics::Kitty;
  if (name == "iterm") return TerminalGraphics::Iterm;
  if (name == "symbols") return TerminalGraphics::Symbols;
  if (name == "blocks") return TerminalGraphics::Blocks;
  return std::nullopt;
}

std::unique_ptr<Frontend> open_terminal(const TerminalOptions& options, std::string& error) {
  auto terminal = std::make_unique<TerminalFrontend>(options);
  // On failure the reason is in error, and destroying the object releases what open() had set up.
  if (!terminal->open(error)) return nullptr;
  return terminal;
}

}  // namespace vt::services::terminal
