#pragma once
// A small exFAT file system as on a memory card: an image file attached to a loop device and
// mounted through FUSE, so names there are compared without letter case. It needs root; it is
// unmounted and detached again whatever the test does.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/core/TempFolder.h"

namespace morvane {

class ExfatImage {
public:
    // Why no image can be made here, or nothing when one can.
    static std::string Unavailable() {
        if (geteuid() != 0) return "attaching a loop device needs root";
        if (std::system("{ command -v mkfs.exfat && command -v mount.exfat-fuse && "
                        "command -v losetup; } >/dev/null") != 0) {
            return "mkfs.exfat (exfatprogs), mount.exfat-fuse (exfat-fuse) or losetup is missing";
        }
        return {};
    }

    ExfatImage() {
        const std::string image = place_.PathOf("card.img");
        std::ofstream(image).close();
        std::filesystem::resize_file(image, 16 << 20);
        root_ = place_.CreateFolder("card");
        if (!Run("mkfs.exfat " + image + " >/dev/null")) return;
        device_ = Output("losetup -f --show " + image);
        if (device_.empty()) {
            ADD_FAILURE() << "losetup could not attach " << image;
            return;
        }
        mounted_ = Run("mount.exfat-fuse " + device_ + " " + root_ + " >/dev/null");
    }
    ~ExfatImage() {
        if (mounted_) Run("umount " + root_ + " || umount -l " + root_);
        if (!device_.empty()) Run("losetup -d " + device_);
    }
    ExfatImage(const ExfatImage&) = delete;
    ExfatImage& operator=(const ExfatImage&) = delete;

    bool Mounted() const { return mounted_; }
    // The mount point.
    const std::string& Root() const { return root_; }

private:
    static bool Run(const std::string& command) {
        const int status = std::system(command.c_str());
        if (status != 0) ADD_FAILURE() << command << " failed with status " << status;
        return status == 0;
    }
    // The first line the command prints.
    static std::string Output(const std::string& command) {
        std::string line;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            if (fgets(buffer, sizeof buffer, pipe)) line = buffer;
            pclose(pipe);
        }
        while (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    TempFolder place_;  // holds the image and the mount point
    std::string root_;
    std::string device_;
    bool mounted_ = false;
};

// Skips the test when no image can be made, unless CI=true, where it must run.
#define REQUIRE_EXFAT_IMAGE()                                                   \
    do {                                                                        \
        if (const std::string why = ExfatImage::Unavailable(); !why.empty()) {  \
            const char* ci = std::getenv("CI");                                 \
            if (ci && std::string(ci) == "true") FAIL() << why << " (CI=true)"; \
            GTEST_SKIP() << why;                                                \
        }                                                                       \
    } while (false)

}  // namespace morvane

#endif
