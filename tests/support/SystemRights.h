#pragma once
// What the tests of rights need of the system: a small tmpfs of their own that can be made
// read-only or filled, files marked immutable, and work done as another user. Most need root;
// `NeedsRoot` skips a test without it, unless CI is set, where it fails.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace morvane {

inline bool InContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Why this test cannot run here, or "" when it can.
inline std::string RootMissing() {
    return geteuid() == 0 ? std::string() : std::string("this test needs root");
}

#define MORVANE_SKIP_UNLESS(why)                                         \
    do {                                                                 \
        if (const std::string missing = (why); !missing.empty()) {       \
            if (::morvane::InContinuousIntegration()) FAIL() << missing; \
            GTEST_SKIP() << missing;                                     \
        }                                                                \
    } while (false)

// A tmpfs of size bytes mounted at folder (which must exist), unmounted again whatever happens.
class TmpfsMount {
public:
    TmpfsMount(std::string folder, const std::string& size) : folder_(std::move(folder)) {
        const std::string options = "size=" + size + ",mode=0755";
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            error_ = "mount tmpfs on " + folder_ + ": " + std::strerror(errno);
        }
    }
    ~TmpfsMount() {
        if (mounted_ && umount2(folder_.c_str(), MNT_DETACH) != 0) std::perror(folder_.c_str());
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    // Why it is not mounted, or "".
    const std::string& Error() const { return error_; }
    const std::string& Folder() const { return folder_; }
    bool RemountReadOnly() const {
        return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// Sets or clears file attributes as chattr takes them ("+i", "-a").
inline bool Chattr(const std::string& change, const std::string& path) {
    return std::system(("chattr " + change + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

// The user and group nobody.
inline constexpr uid_t kNobody = 65534;

// Gives path and everything in it to the user nobody, when this process is root, so that work done
// as another user may use it.
inline void GiveToAnotherUser(const std::string& path) {
    if (geteuid() == 0) std::system(("chown -R nobody:nogroup '" + path + "'").c_str());
}

// Runs work in a child process as the user nobody, when this one is root, or as this user
// otherwise, and returns what work returns.
inline std::string AsAnotherUser(const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string said;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            said = "cannot become nobody";
        } else {
            said = work();
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t wrote = write(channel[1], said.data() + done, said.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return said;
}

}  // namespace morvane

#endif
