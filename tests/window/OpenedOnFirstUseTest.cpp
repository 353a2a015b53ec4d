// The window binary's stand-ins for libarchive (app/window): the library is not in
// the process until a bundle is first made or read, and through the stand-ins a bundle
// round-trips and a damaged one is refused with the bundle's own error. This program
// links the stand-ins the way the window binary does, so the linker drops the library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/MessageBundle.h"
#include "platform/TempDir.h"

namespace {

bool Loaded(const char* soname) {
    void* lib = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

TEST(OpenedOnFirstUse, LibarchiveComesWithTheFirstBundle) {
    ASSERT_FALSE(Loaded("libarchive.so.13")) << "opened at start";
    nlohmann::json message = {{"MessageInfo", {{"Key", 7}, {"Name", "news7"}}},
                              {"messageTemplateType", 0},
                              {"Title", "خبر تازه"},
                              {"SmallImage", "thumb.png"}};
    const nlohmann::json index = {{"format", "zerafin-message-bundle"}, {"version", 1}, {"messages", {message}}};
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, 'p');
    const std::string bytes = MessageBundle::Write(index.dump(), {{"thumb.png", png}});
    EXPECT_TRUE(Loaded("libarchive.so.13"));

    TempDir dir;
    const auto objects = MessageBundle::Read(bytes, dir / "pics");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Key, 7);
    EXPECT_EQ(objects[0].Title, "خبر تازه");
    EXPECT_EQ(ReadFile(objects[0].SmallImage), png);
    EXPECT_THROW(MessageBundle::Read(bytes.substr(0, bytes.size() / 2), dir / "pics"), MessageBundleError);
}

}  // namespace
