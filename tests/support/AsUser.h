#pragma once
// Acting as another user inside a test, as that user's own program would.

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <vector>

#include "SharedTemporaryFolder.h"

namespace test_support {

inline bool IsRoot() { return ::geteuid() == 0; }

// Whether the other user can reach the folders that the tests work in: not where every folder
// the tests could use (a private TMPDIR, /tmp and /var/tmp) keeps others out.
inline bool OtherUserCanReachTheTests() { return EveryoneCanPass(SharedTemporaryFolder()); }

// Skips the rest of a test that acts as the other user where it cannot: without root, which
// alone may act as someone else (`why` says what for), or where that user cannot reach the
// test's folders.
#define SKIP_WITHOUT_OTHER_USER(why)                                                     \
  do {                                                                                   \
    if (!::test_support::IsRoot()) GTEST_SKIP() << "needs root, " why;                   \
    if (!::test_support::OtherUserCanReachTheTests())                                    \
      GTEST_SKIP() << "the other user cannot reach any temporary folder (TMPDIR, /tmp, " \
                      "/var/tmp) to work in";                                            \
  } while (false)

// Someone else: the user and group ids that the tests give away files to and act as.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 100;

// The rest of the scope runs with another user's effective user and group and no
// supplementary groups; root's ids come back at the end. Only root can do it (see IsRoot).
class AsUser {
 public:
  AsUser(uid_t uid, gid_t gid) : gid_(::getegid()) {
    groups_.resize(::getgroups(0, nullptr));
    groups_.resize(::getgroups(static_cast<int>(groups_.size()), groups_.data()));
    // The group first: once the user is someone else, changing it is no longer allowed.
    EXPECT_EQ(::setgroups(0, nullptr), 0);
    EXPECT_EQ(::setegid(gid), 0);
    EXPECT_EQ(::seteuid(uid), 0);
  }
  ~AsUser() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(gid_), 0);
    EXPECT_EQ(::setgroups(groups_.size(), groups_.data()), 0);
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;

 private:
  gid_t gid_;
  std::vector<gid_t> groups_;
};

}  // namespace test_support
