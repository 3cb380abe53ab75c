// The programs' options: each row of the option table checked and stored,
// and the programs' exit statuses for the values a user types.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "support/e2e.h"

namespace vt::app {
namespace {

using arguments::UsageError;

// Checks the option table in two ways: by calling parse_options directly, and by running vtrega4s
// and vtrutils to see the exit status and text a user gets. The direct tests use parse for values
// that must be stored and refusal for the message of a value that is turned down. The program
// tests tell status 2, a refused command line, from 1, something that could not be carried out,
// and from 3, with which the accepted headless runs here end. Help text is checked against the
// same table, so a new row has to fit its layout.
Options parse(std::vector<std::string> args) {
  return parse_options(args);
}

// Turns the outcome into a string: the message of a UsageError, or "" when the arguments are
// accepted. Any other exception passes through and fails the test that called it.
std::string refusal(std::vector<std::string> args) {
  try {
    parse_options(args);
  } catch (const UsageError& e) {
    return e.message;
  }
  return "";
}

// Numbers are plain digits within the range: a sign, a blank or a unit is refused, leading zeros
// are not. 4294967296 is 2 to the 32nd, which would wrap round to an allowed 0 in 32 bits. An IPv6
// address needs its brackets, since in ::1:80 nothing marks where the port begins.
TEST(LauncherOptions, ValuesAtTheEdgesOfWhatEachOptionAllows) {
  const struct {
    std::vector<std::string> args;
    const char* refused;  // a part of the message, or "" when accepted
  } cases[] = {
      {{"--key-delay", "0"}, ""},
      {{"--key-delay", "60000"}, ""},
      {{"--key-delay=60000"}, ""},
      {{"--key-delay", "60001"}, "0 to 60000"},
      {{"--key-delay", "-1"}, "0 to 60000"},
      {{"--key-delay", "5ms"}, "0 to 60000"},
      {{"--key-delay", "+5"}, "0 to 60000"},
      {{"--key-delay", " 5"}, "0 to 60000"},
      {{"--key-delay", "4294967296"}, "0 to 60000"},
      {{"--key-delay", "00060000"}, ""},
      {{"--key-delay", ""}, "0 to 60000"},
      {{"--drive", "C=dir"}, ""},
      {{"--drive", "d=dir"}, ""},
      {{"--drive", "C="}, "X=DIR"},
      {{"--drive=C="}, "X=DIR"},
      {{"--drive", "C"}, "X=DIR"},
      {{"--drive", "CC=dir"}, "X=DIR"},
      {{"--drive", "E=dir"}, "A to D"},
      {{"--printer", "out.prn"}, ""},
      {{"--printer", "|lpr"}, ""},
      {{"--printer", ""}, "|COMMAND"},
      {{"--printer="}, "|COMMAND"},
      {{"--printer", "|"}, "|COMMAND"},
      {{"--graphics", "sixel"}, ""},
      {{"--graphics", "Kitty"}, ""},
      {{"--graphics", "iterm"}, ""},
      {{"--graphics", "symbols"}, ""},
      {{"--graphics", "ascii"}, "sixel, kitty, iterm, symbols or blocks"},
      {{"--graphics"}, "needs a value"},
      {{"--screens", ""}, "folder"},
      {{"--terminal=yes"}, "takes no value"},
      {{"--terminal", "--window"}, "exclude each other"},
      {{"--terminal", "--headless", "--keys", "k"}, "exclude each other"},
      {{"--headless"}, "--keys"},
      {{"--web", "8080"}, ""},
      {{"--web", "0"}, ""},
      {{"--web", "65535"}, ""},
      {{"--web", "65536"}, "0 to 65535"},
      {{"--web", "123456"}, "0 to 65535"},
      {{"--web", ""}, "0 to 65535"},
      {{"--web", "-1"}, "0 to 65535"},
      {{"--web", "80x"}, "0 to 65535"},
      {{"--web", "0.0.0.0:80"}, ""},
      {{"--web", "[::1]:80"}, ""},
      {{"--web", "::1:80"}, "0 to 65535"},
      {{"--web", ":80"}, "0 to 65535"},
      {{"--web", "[]:80"}, "0 to 65535"},
      {{"--web", "127.0.0.1:"}, "0 to 65535"},
      {{"--web"}, "needs a value"},
      {{"--web", "80", "--window"}, "exclude each other"},
      {{"--web", "80", "--headless", "--keys", "k"}, "exclude each other"},
      {{"--web", "80", "--keys", "k"}, "not with --web"},
      {{"stray"}, "unknown option stray"},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible in a failure message, as in [--printer][].
    for (const auto& a : c.args) shown += "[" + a + "]";
    const std::string message = refusal(c.args);
    // An accepted case needs its own branch: every message contains the empty string, so a search
    // for "" would pass a refusal too.
    if (*c.refused == '\0') {
      EXPECT_EQ(message, "") << shown;
    } else {
      EXPECT_NE(message.find(c.refused), std::string::npos) << shown << " gave: " << message;
    }
  }
}

TEST(LauncherOptions, AcceptedValuesAreStoredAsGiven) {
  // Mixes the two spellings, "--drive c=/x/y" and "--drive=B=rel". In the second, the first equals
  // sign ends the option name and the next one belongs to the value.
  const Options o = parse({"--key-delay", "60000", "--drive", "c=/x/y", "--drive=B=rel",
                           "--printer", "|lpr -P a", "--graphics", "kitty", "--terminal"});
  EXPECT_EQ(o.key_delay_ms, 60000);
  ASSERT_EQ(o.drives.size(), 2u);
  // The drive letter is stored in upper case, and repeated --drive options keep the order in which
  // they were given.
  EXPECT_EQ(o.drives[0], (std::pair<char, std::string>{'C', "/x/y"}));
  EXPECT_EQ(o.drives[1], (std::pair<char, std::string>{'B', "rel"}));
  // The bar stays in front of the command, and the blanks and the command's own option stay part
  // of the one value.
  EXPECT_EQ(o.printer, "|lpr -P a");
  EXPECT_EQ(o.graphics, TerminalGraphics::Kitty);
  EXPECT_TRUE(o.terminal);
  EXPECT_FALSE(o.window);
  EXPECT_FALSE(o.web);

  const struct {
    const char* value;
    const char* address;
    int port;
  } webs[] = {
      {"8080", "127.0.0.1", 8080},  // the loopback address unless one is given
      {"0.0.0.0:80", "0.0.0.0", 80},
      {"[::1]:0", "::1", 0},
      {"192.168.1.5:08080", "192.168.1.5", 8080},
  };
  for (const auto& w : webs) {
    SCOPED_TRACE(w.value);
    // Brackets are taken off the address, so [::1]:0 is stored as ::1 with port 0, and 08080 is
    // read as decimal 8080.
    const Options web = parse({"--web", w.value});
    EXPECT_TRUE(web.web);
    EXPECT_EQ(web.web_address, w.address);
    EXPECT_EQ(web.web_port, w.port);
  }
}

// --help is made from the rows: every option, with its argument, is listed.
TEST(LauncherOptions, HelpListsEveryRowWithItsArgument) {
  const std::string help = option_help(option_table());
  for (const auto& row : option_table()) {
    // Rebuilds how a row begins in the help: two blanks, the name and, if the option takes one,
    // its argument.
    std::string head = "  " + std::string(row.name);
    if (!row.argument.empty()) head += " " + std::string(row.argument);
    EXPECT_NE(help.find(head + " "), std::string::npos) << row.name;
    // A row's help may run over several lines; when it has no line feed, find gives npos and
    // substr takes the whole text.
    const std::string first_line(row.help.substr(0, row.help.find('\n')));
    // The text starts 22 characters after the start of the row. "  --graphics MODE" is 17
    // characters long, so 5 more come before its text. Both searches take the first match, so a
    // row's help must not begin with words that stand earlier in the text.
    EXPECT_EQ(help.find(first_line) - help.find(head), 22u) << row.name;
  }
}

// The programs refuse the same values before anything starts.
TEST(LauncherOptions, ProgramsExitWithTwoForRefusedValuesAndRunForAllowedOnes) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("keys.txt", "C");
  // An ordinary file, given below where --screens expects a folder.
  fx.write_file("a-file", "");
  const std::string keys = fx.path("keys.txt").string();
  const struct {
    std::vector<std::string> args;
    int status;
    // Most refusals start with the option, which is then the first argument of the case; the
    // snapshot folder is reported by its path instead.
    std::string named = "";  // what the refusal names after the program, else the option
  } cases[] = {
      {{"--key-delay", "60000"}, 3},
      {{"--graphics", "symbols"}, 3},
      {{"--drive", "C="}, 2},
      {{"--printer", ""}, 2},
      {{"--printer", "|"}, 2},
      {{"--graphics", "ascii"}, 2},
      // A snapshot folder that is a file is refused before the program starts.
      {{"--screens", "a-file"}, 2, "the snapshot folder a-file"},
  };
  for (const auto& c : cases) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      // --headless is refused without --keys, so both are given in each run and the option under
      // test is the one thing that can lead to status 2.
      std::vector<std::string> args = {"--headless", "--keys", keys};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const auto r = fx.run_args(program, args);
      EXPECT_EQ(r.status, c.status) << program << " " << c.args[0] << " " << r.err;
      if (c.status == 2) {
        const std::string named = c.named.empty() ? c.args[0] : c.named;
        EXPECT_NE(r.err.find(program + std::string(": ") + named), std::string::npos) << r.err;
      }
    }
  }
}

TEST(LauncherOptions, VersionAndHelpNameTheProgram) {
  e2e::Fixture fx;
  for (const char* program : {"vtrega4s", "vtrutils"}) {
    const auto version = fx.run_args(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    // Compared whole, so the version is a single line with nothing around it.
    EXPECT_EQ(version.out, program + std::string(" EGA Version 4.2s\n"));
    const auto help = fx.run_args(program, {"--help"});
    EXPECT_EQ(help.status, 0);
    // One line on what the program is, then a blank line.
    EXPECT_EQ(help.out.rfind(program + std::string(": "), 0), 0u) << help.out;
    const std::size_t first_line_end = help.out.find('\n');
    // The position of the line feed equals the length of the line before it; if there were none,
    // npos would fail this check as well.
    EXPECT_LE(first_line_end, 80u);
    EXPECT_EQ(help.out.substr(first_line_end, 2), "\n\n");
    for (const char* part : {"F11", "F12", "--version", "--terminal", "--graphics MODE"}) {
      EXPECT_NE(help.out.find(part), std::string::npos) << program << " " << part;
    }
    // The two programs divide the commands: summary and charts belong to vtrega4s, the other three
    // to vtrutils.
    const bool main = std::string(program) == "vtrega4s";
    for (const char* command :
         {"export FILE [-o OUT]", "import CSV... -o FILE", "append FILE PRICE...",
          "summary FILE [--csv]", "charts FILE -o DIR"}) {
      // True when the command belongs to the program at hand. For export the bracket is false,
      // which equals main for vtrutils and not for vtrega4s.
      const bool own = (std::string(command).rfind("summary", 0) == 0 ||
                        std::string(command).rfind("charts", 0) == 0) == main;
      // Works both ways: a program must list its own commands and must not list those of the
      // other.
      EXPECT_EQ(help.out.find(program + std::string(" ") + command) != std::string::npos, own)
          << program << " " << command;
    }
  }
}

// Output that cannot be written is a failure said on standard error, never
// a success.
TEST(LauncherOptions, AFailedWriteOfStandardOutputIsStatusOne) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,1\r\n\"A\"\r\n1\r\n");
  const struct {
    std::string command;
    std::string sentence;
  } cases[] = {
      {std::string(VT_VTRUTILS) + " --help",
       "vtrutils: the usage text could not be written to standard output\n"},
      {std::string(VT_VTREGA4S) + " --version",
       "vtrega4s: the version could not be written to standard output\n"},
      {std::string(VT_VTRUTILS) + " export C:FUNDS",
       "vtrutils export: the CSV of C:FUNDS could not be written out\n"},
  };
  for (const auto& c : cases) {
    // /dev/full can be opened but fails each write as if the disk were full. Buffered output may
    // meet that error as late as the final flush, so a program that does not look at the result
    // there would end with 0. The shell is needed for the redirection, and exec puts the program
    // in its place.
    const auto r = fx.run_args("/bin/sh", {"-c", "exec " + c.command + " >/dev/full"});
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_EQ(r.err, c.sentence) << c.command;
  }
}

// A key script is read as the data files are: a FIFO nobody writes or a
// device is refused at once (status 2), standard input is "-".
TEST(LauncherOptions, AKeyScriptThatIsNoFileIsRefusedAtOnce) {
  e2e::Fixture fx;
  // Opening a FIFO for reading normally waits until a writer opens it, and here none will.
  ASSERT_EQ(::mkfifo(fx.path("keys.fifo").c_str(), 0644), 0);
  for (const std::string& keys : {fx.path("keys.fifo").string(), std::string("/dev/zero")}) {
    // The 10 limits the run, so a program that waits on the FIFO or reads /dev/zero without end
    // shows as timed_out and does not hang the tests.
    const auto r = fx.run_args("vtrutils", {"--headless", "--keys", keys}, 10);
    EXPECT_FALSE(r.timed_out) << keys;
    EXPECT_EQ(r.status, 2) << keys;
    EXPECT_EQ(
        r.err.rfind("vtrutils: the key script " + keys +
                        " is not a regular file (a FIFO or a device); give - to read the keys "
                        "from standard input\n",
                    0),
        0u)
        << r.err;
  }
  // Standard input still gives the keys (here none: it is /dev/null).
  const auto r = fx.run_args("vtrutils", {"--headless", "--keys", "-", "--screens", "snaps"});
  // Ends like the accepted runs above and not with 2, although /dev/null is a device as well: the
  // refusal is for a path given to --keys, not for "-".
  EXPECT_EQ(r.status, 3) << r.err;
}

// Both programs' --help lists the keys a person needs and finds nowhere on
// the screen: those of the line cursor, each at the start of its line.
TEST(LauncherOptions, HelpListsTheLineCursorsKeys) {
  e2e::Fixture fx;
  for (const char* program : {"vtrega4s", "vtrutils"}) {
    const auto help = fx.run_args(program, {"--help"});
    ASSERT_EQ(help.status, 0);
    const std::size_t from = help.out.find("\nKeys:\n");
    ASSERT_NE(from, std::string::npos) << program << help.out;
    // Cuts out the section up to the next blank line, so that a key named elsewhere in the help
    // does not count. The search starts at from + 1 to get past the line feed that opens the
    // section.
    const std::string keys = help.out.substr(from, help.out.find("\n\n", from + 1) - from);
    // The line feed and four blanks tie each entry to the start of a line, and the blank after a
    // single letter keeps "P " from matching the line of PgDn.
    for (const char* line :
         {"\n    Left Right", "\n    Up Down", "\n    + -", "\n    PgDn PgUp", "\n    P ",
          "\n    D ", "\n    E ", "\n    H V", "\n    Alt-B Alt-S", "\n    B I Enter"}) {
      EXPECT_NE(keys.find(line), std::string::npos) << program << ": no line for" << line << keys;
    }
    std::size_t start = 0;
    while (start < keys.size()) {
      // start stands on a line feed, so the search begins one further on; from start itself it
      // would find the same one again and the loop would not advance. The last line has no line
      // feed after it, and min turns npos into the end of the section.
      const std::size_t end = std::min(keys.find('\n', start + 1), keys.size());
      // The 1 taken off is the line feed at start, which is not part of the line's width.
      EXPECT_LE(end - start - 1, 80u) << keys.substr(start, end - start);
      start = end;
    }
  }
}

// Until the terminal front-end is wired in, --terminal says so in one
// sentence and ends with 1.
TEST(LauncherOptions, TerminalWithoutItsFrontEndIsOneSentenceAndStatusOne) {
  e2e::Fixture fx;
  // --graphics sixel is a valid companion to --terminal, so the options pass and the run fails
  // later, with 1 and not 2.
  const auto r = fx.run_args("vtrega4s", {"--terminal", "--graphics", "sixel"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("vtrega4s: the terminal cannot be used", 0), 0u) << r.err;
  // The one line feed has to be the last character, which holds the message to a single line.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace
}  // namespace vt::app
