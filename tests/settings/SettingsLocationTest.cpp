// The Linux program's settings file: its place from the environment, and its folder made on the
// first save, for its owner only.

#include "settings/SettingsLocation.h"
#include "tests/settings/SettingsFixture.h"

namespace quop::test {
namespace {

namespace fs = std::filesystem;

TEST(XdgSettingsFile, FromTheEnvironment) {
    const struct {
        const char* Name;
        const char* XdgConfigHome;
        const char* Home;
        std::optional<fs::path> Expected;
    } cases[] = {
        {"the XDG base", "/cfg", "/home/ann", fs::path("/cfg/quop/quop.cfg")},
        {"a trailing slash", "/cfg/", "/home/ann", fs::path("/cfg/quop/quop.cfg")},
        {"unset: the home's .config", nullptr, "/home/ann", fs::path("/home/ann/.config/quop/quop.cfg")},
        {"empty: the home's .config", "", "/home/ann", fs::path("/home/ann/.config/quop/quop.cfg")},
        {"relative: ignored", "cfg", "/home/ann", fs::path("/home/ann/.config/quop/quop.cfg")},
        {"spaces and non-ASCII kept", "/home/Zoë B/my cfg", nullptr,
         fs::path("/home/Zoë B/my cfg/quop/quop.cfg")},
        {"no base at all", nullptr, nullptr, std::nullopt},
        {"only a relative home", "", "ann", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<fs::path> file = XdgSettingsFile(c.XdgConfigHome, c.Home);
        ASSERT_EQ(file.has_value(), c.Expected.has_value()) << c.Name;
        if (file) {
            EXPECT_EQ(file->lexically_normal(), *c.Expected) << c.Name;
        }
    }
}

class SettingsFolder : public TSettingsTest {
protected:
    static fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }
};

TEST_F(SettingsFolder, MissingFoldersAreMadeForTheirOwnerOnly) {
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path file = Dir / "config" / "quop" / "quop.cfg";
    ASSERT_EQ(MakeSettingsFolder(file), std::error_code());
    EXPECT_EQ(Mode(Dir / "config"), fs::perms::owner_all);
    EXPECT_EQ(Mode(Dir / "config" / "quop"), fs::perms::owner_all);
    EXPECT_EQ(Mode(Dir), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec)
        << "a folder that exists is left as it is";
    EXPECT_FALSE(fs::exists(file)) << "only the folders";
    EXPECT_EQ(MakeSettingsFolder(file), std::error_code()) << "a second time: already there";
}

TEST_F(SettingsFolder, AFileInTheWayIsNoFolder) {
    WriteBytes(Dir / "config", "a file, not a folder");
    EXPECT_EQ(MakeSettingsFolder(Dir / "config" / "quop" / "quop.cfg"), std::errc::not_a_directory);
    EXPECT_EQ(ReadBytes(Dir / "config"), "a file, not a folder");
}

TEST_F(SettingsFolder, TheFirstSaveMakesItAndWritesTheFile) {
    const fs::path file = Dir / "config" / "quop" / "quop.cfg";
    TForm2 form(Host, file.string(), TSettingsFolder::MadeOnSave);
    form.cHang.SetChecked(false);
    form.Button3Click();
    EXPECT_EQ(ReadBytes(file), "0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    EXPECT_EQ(Mode(file.parent_path()), fs::perms::owner_all);

    TForm2 next(Host, file.string(), TSettingsFolder::MadeOnSave);
    next.LoadSettings();
    EXPECT_EQ(States(next), "011110") << "a new creature reads what the last one saved";
}

// Without a place for the file nothing is written, least of all in the current directory, and the
// user is told.
TEST_F(SettingsFolder, NoPlaceWritesNothing) {
    const fs::path previous = fs::current_path();
    fs::current_path(Dir);
    TForm2 form(Host, "", TSettingsFolder::MadeOnSave);
    form.Button3Click();
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(Dir));
    EXPECT_EQ(Host.Calls,
              TCalls{"Message The settings could not be saved: there is no folder to keep them in."});
}

// A folder that cannot be made says why, naming the file it was for.
TEST_F(SettingsFolder, AFolderThatCannotBeMadeIsSaid) {
    WriteBytes(Dir / "config", "a file, not a folder");
    const fs::path file = Dir / "config" / "quop" / "quop.cfg";
    TForm2 form(Host, file.string(), TSettingsFolder::MadeOnSave);
    form.Button3Click();
    EXPECT_EQ(Host.Calls, TCalls{"Message The settings could not be saved to \"" + file.string() +
                                 "\": Not a directory."});
}

} // namespace
} // namespace quop::test
