// dockwell set-login: sets the installation's sign-in. Asks for the user name
// and the password (not echoed), or, for scripts, takes --user NAME and reads
// the password from standard input with --password-stdin.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/login.h"
#include "commands.h"

namespace dw {

namespace {

// Reads one line from standard input, without its line ending. Echo is touched only when input is
// a terminal, so piped input works the same way; at end of input the result is empty.
std::string readLine(bool echo) {
  termios old{};
  bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty && !echo) {
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  // The saved settings go back before returning, since they belong to the terminal and would
  // outlast this program.
  if (tty && !echo) {
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The Enter the user typed was not echoed either, so the cursor is still on the prompt's line.
    fputs("\n", stderr);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int runSetLogin(const Options& options) {
  std::vector<std::string> args = options.args;
  std::string user;
  bool haveUser = takeOption(args, "--user", user);
  bool fromStdin = takeFlag(args, "--password-stdin");
  // Both options or neither: a name alone, or a password from standard input without a name, gets
  // the usage text.
  if (!args.empty() || fromStdin != haveUser) {
    fprintf(stderr, "usage: dockwell set-login [--user NAME --password-stdin]\n");
    return 2;
  }
  std::string password;
  if (fromStdin) {
    password = readLine(true);
  } else {
    fputs("Username: ", stderr);
    user = readLine(true);
    fputs("Password: ", stderr);
    password = readLine(false);
    fputs("Password again: ", stderr);
    if (readLine(false) != password) {
      fputs("The two passwords differ; nothing was changed.\n", stderr);
      return 1;
    }
  }
  Status s = Login(options.configDir).set(user, password);
  if (!s) {
    fprintf(stderr, "dockwell: %s\n", s.message().c_str());
    return 1;
  }
  fprintf(stderr, "Sign-in set for %s in %s\n", user.c_str(),
          Login(options.configDir).file().c_str());
  return 0;
}

}  // namespace dw
