/*
 * Runs a test body in a forked child under another user and brings its result back through a pipe.
 * The child switches to the chosen ids only when running as root, then runs Body, writes its text
 * and exits. The parent reads until end of file, reaps the child, and uses the text only after a
 * zero exit status.
 */
#include "RunAsPlayer.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

TPlayer UnprivilegedPlayer() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* Nobody = ::getpwnam("nobody");
  return Nobody ? TPlayer{Nobody->pw_uid, Nobody->pw_gid} : TPlayer{65534, 65534};
}

std::optional<std::string> ReportAsPlayer(const TPlayer& Player, const std::function<std::string()>& Body) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return std::nullopt;
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    // Supplementary groups and the group id are dropped before the user id, because after setuid
    // the process may no longer change them.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Player.Gid) != 0 || ::setuid(Player.Uid) != 0))
      ::_exit(1);
    // The child must never return into the test framework, whatever Body does.
    try {
      const std::string Report = Body();
      for (size_t Done = 0; Done < Report.size();) {
        const ssize_t Written = ::write(Pipe[1], Report.data() + Done, Report.size() - Done);
        if (Written < 0 && errno != EINTR) ::_exit(1);
        if (Written > 0) Done += static_cast<size_t>(Written);
      }
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Report;
  char Buffer[4096];
  // End of file arrives only once every write end is closed, which is why the parent closes its
  // own copy before reading.
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) != 0;) {
    if (Got > 0) Report.append(Buffer, static_cast<size_t>(Got));
    else if (errno != EINTR) break;
  }
  ::close(Pipe[0]);
  int Status = 0;
  if (Child < 0 || ::waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    return std::nullopt;
  return Report;
}

int RunAsPlayer(const TPlayer& Player, const std::function<int()>& Body) {
  const std::optional<std::string> Report = ReportAsPlayer(Player, [&Body] { return std::to_string(Body()); });
  return Report ? std::stoi(*Report) : -1;
}
