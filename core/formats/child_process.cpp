/*
 * Runs work in a forked child and collects its bytes through a pipe. The parent reads until end of
 * file or the deadline, then reaps the child, and gives the bytes back only if both the pipe and
 * the exit status show a normal end.
 */
#include "formats/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace dw {

namespace {

// A pipe may take fewer bytes than offered, hence the loop. On failure exit status 1 makes the
// parent drop what it has read.
void writeAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) _exit(1);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::optional<std::string> runInChild(const std::function<std::string()>& work, int timeoutMs) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    writeAll(fds[1], work());
    _exit(0);
  }
  // While the parent holds the write end open, read() would never report end of file.
  close(fds[1]);

  std::string out;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool finished = false;
  char buf[65536];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    pollfd p{fds[0], POLLIN, 0};
    int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) {
      finished = n == 0;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // The kill comes before waitpid, which would otherwise wait on a hung child.
  if (!finished) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace dw
