#pragma once
// Permission checks are what some file tests are about, and root passes every one of
// them. So when the tests run as root, such a test's body runs in a child process as
// the unprivileged user "nobody" (uid 65534 where the machine has no such name);
// otherwise in a child as the user running the tests.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

struct TPlayer {
  uid_t Uid;
  gid_t Gid;
};

// The user the permission tests play as: the user running them, or "nobody" for root.
TPlayer UnprivilegedPlayer();

// Runs Body in a child process as Player. Answers the text Body returned, or nothing
// when the child failed (it could not become Player, or Body threw).
std::optional<std::string> ReportAsPlayer(const TPlayer& Player, const std::function<std::string()>& Body);

// As ReportAsPlayer, for a Body that answers a number from 0 to 127; -1 when the child
// failed.
int RunAsPlayer(const TPlayer& Player, const std::function<int()>& Body);
