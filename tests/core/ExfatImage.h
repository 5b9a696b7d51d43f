#pragma once
// A small file system as on a memory card or a Windows disk: an image file attached to a loop
// device and mounted through FUSE (exFAT through exfat-fuse, FAT32 through fusefat, NTFS through
// ntfs-3g), so names there are compared without letter case and files are numbered per lookup. It
// needs root; it is unmounted and detached again whatever the test does.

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

// Ext4 is no card's, but a private one is where a test can see what ext4 does with the number of a
// removed file, no other program making files there meanwhile.
enum class CardSystem { Exfat, Fat32, Ntfs, Ext4 };

class CardImage {
public:
    // Why no image of system can be made here, or nothing when one can.
    static std::string Unavailable(CardSystem system = CardSystem::Exfat) {
        if (geteuid() != 0) return "attaching a loop device needs root";
        const Tools tools = ToolsOf(system);
        if (std::system(("{ command -v " + tools.make + " && command -v " + tools.mount +
                         " && command -v losetup; } >/dev/null")
                            .c_str()) != 0) {
            return tools.make + " (" + tools.packages + "), " + tools.mount +
                   " or losetup is missing";
        }
        return {};
    }

    explicit CardImage(CardSystem system = CardSystem::Exfat) {
        const Tools tools = ToolsOf(system);
        const std::string image = place_.PathOf("card.img");
        std::ofstream(image).close();
        std::filesystem::resize_file(image, 40 << 20);
        root_ = place_.CreateFolder("card");
        if (!Run(tools.make + " " + tools.makeOptions + " " + image + " >/dev/null 2>&1")) return;
        device_ = Output("losetup -f --show " + image);
        if (device_.empty()) {
            ADD_FAILURE() << "losetup could not attach " << image;
            return;
        }
        mounted_ = Run(tools.mount + " " + tools.mountOptions + " " + device_ + " " + root_ +
                       " >/dev/null 2>&1");
    }
    ~CardImage() {
        if (mounted_) Run("umount " + root_ + " || umount -l " + root_);
        if (!device_.empty()) Run("losetup -d " + device_);
    }
    CardImage(const CardImage&) = delete;
    CardImage& operator=(const CardImage&) = delete;

    bool Mounted() const { return mounted_; }
    // The mount point.
    const std::string& Root() const { return root_; }

private:
    struct Tools {
        std::string make;
        std::string makeOptions;
        std::string mount;
        std::string mountOptions;
        std::string packages;
    };
    static Tools ToolsOf(CardSystem system) {
        switch (system) {
            case CardSystem::Fat32:
                return {"mkfs.fat", "-F 32", "fusefat", "-o rw+", "dosfstools, fusefat"};
            case CardSystem::Ntfs:
                return {"mkfs.ntfs", "-F -Q", "ntfs-3g", "", "ntfs-3g"};
            case CardSystem::Ext4:
                return {"mkfs.ext4", "-q -F", "mount", "", "e2fsprogs"};
            case CardSystem::Exfat:
                break;
        }
        return {"mkfs.exfat", "", "mount.exfat-fuse", "", "exfatprogs, exfat-fuse"};
    }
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

// The card most tests use: exFAT, as cameras write it.
class ExfatImage : public CardImage {
public:
    ExfatImage() : CardImage(CardSystem::Exfat) {}
};

// Skips the test when no image of system can be made, unless CI=true, where it must run.
#define REQUIRE_CARD_IMAGE(system)                                                  \
    do {                                                                            \
        if (const std::string why = CardImage::Unavailable(system); !why.empty()) { \
            const char* ci = std::getenv("CI");                                     \
            if (ci && std::string(ci) == "true") FAIL() << why << " (CI=true)";     \
            GTEST_SKIP() << why;                                                    \
        }                                                                           \
    } while (false)

#define REQUIRE_EXFAT_IMAGE() REQUIRE_CARD_IMAGE(CardSystem::Exfat)

}  // namespace morvane

#endif
