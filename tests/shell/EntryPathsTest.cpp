#include "shell/EntryPaths.h"

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

#ifndef _WIN32
// A folder reached through a link is listed as the real folder; the link at the end of a path is
// listed as itself, and a missing file is refused with the system's reason.
TEST(EntryResolver, TheFolderIsMadeRealAndTheEntryStaysItself) {
    TempFolder place;
    place.CreateFolder("real");
    place.CreateFile("real/a.jpg", "a");
    std::filesystem::create_directory_symlink(place.PathOf("real"), place.PathOf("via"));
    std::filesystem::create_symlink(place.PathOf("real/a.jpg"), place.PathOf("real/link.jpg"));
    const std::string root = CorePath(std::filesystem::canonical(place.Root()));
    EntryResolver resolver;
    EXPECT_EQ(resolver.Resolve(place.PathOf("via/a.jpg")).path, root + "/real/a.jpg");
    EXPECT_EQ(resolver.Resolve(place.PathOf("via/link.jpg")).path, root + "/real/link.jpg");
    EXPECT_EQ(resolver.Resolve(place.PathOf("via") + "/").path, root + "/via");
    EXPECT_EQ(resolver.Resolve("file://" + place.PathOf("real/a.jpg")).path, root + "/real/a.jpg");
    EXPECT_EQ(resolver.Resolve("file://elsewhere" + place.PathOf("real/a.jpg")).failure,
              "not a file of this computer");
    // Names from the current folder, and the folder itself by its relation to another.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(place.PathOf("via"));
    EXPECT_EQ(resolver.Resolve("a.jpg").path, root + "/real/a.jpg");
    EXPECT_EQ(resolver.Resolve("./a.jpg").path, root + "/real/a.jpg");
    EXPECT_EQ(resolver.Resolve(".").path, root + "/real");
    EXPECT_EQ(resolver.Resolve("../via/..").path, root);
    std::filesystem::current_path(before);
    const EntryPath missing = resolver.Resolve(place.PathOf("via/gone.jpg"));
    EXPECT_EQ(missing.path, "");
    EXPECT_EQ(missing.failure, "No such file or directory");
    // Unchecked, the batch is left to refuse it.
    EXPECT_EQ(EntryResolver(false).Resolve(place.PathOf("via/gone.jpg")).path,
              root + "/real/gone.jpg");
}
#endif

}  // namespace
}  // namespace morvane
