// "Save": six lines of 1 or 0 with CR LF, the states at the moment of the press; a failed save
// keeps the saved file and says in a message box which file and why.

#include "tests/settings/SettingsFixture.h"

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quop::test {
namespace {

namespace fs = std::filesystem;

class SaveSettings : public TSettingsTest {};

using P = fs::perms;

TEST_F(SaveSettings, InitialStatesGiveEighteenBytes) {
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    EXPECT_FALSE(fs::exists(Dir / "quop.cfg.new"));
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(SaveSettings, ReflectsTheStatesAtEachPress) {
    Form.cHang.SetChecked(false);
    Form.cHit.SetChecked(false);
    Form.cNemsemmi.SetChecked(true);
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), "0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n");
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), "0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n");
    Form.cTop.SetChecked(false);
    Form.cNemegym.SetChecked(false);
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), "0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
}

TEST_F(SaveSettings, ReplacesAnyOldFileWhole) {
    WriteBytes(Cfg, std::string(5000, '7'));
    WriteBytes(Dir / "quop.cfg.new", "left by an interrupted save, longer than eighteen bytes");
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    EXPECT_FALSE(fs::exists(Dir / "quop.cfg.new"));
}

TEST_F(SaveSettings, NeverWritesThroughAStaleLink) {
    const fs::path other = Dir / "other.txt";
    WriteBytes(other, "someone else's");
    fs::create_symlink(other, Dir / "quop.cfg.new");
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(other), "someone else's");
    EXPECT_EQ(ReadBytes(Cfg), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
}

// A settings file that is a symbolic link (dotfiles kept in a repository) is written through: the
// target gets the settings, replaced beside itself, and the link stays a link.
struct TLinkCase {
    std::string Name;
    std::string LinkText; // what the link holds; "@" stands for the test's folder
    bool TargetExists;    // false: the link leads nowhere yet
};

void PrintTo(const TLinkCase& link, std::ostream* out) {
    *out << link.Name;
}

class SaveThroughLink : public TSettingsTest, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(SaveThroughLink, WritesTheTargetAndKeepsTheLink) {
    const TLinkCase& link = GetParam();
    const fs::path dotfiles = Dir / "dotfiles";
    const fs::path target = dotfiles / "quop.cfg";
    fs::create_directory(dotfiles);
    if (link.TargetExists) {
        WriteBytes(target, "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        fs::permissions(target, P::owner_read | P::owner_write | P::group_read, fs::perm_options::replace);
    }
    std::string text = link.LinkText;
    if (text.starts_with("@")) text = Dir.string() + text.substr(1);
    fs::create_symlink(text, Cfg);
    fs::create_symlink("quop.cfg", Dir / "second-link.cfg");
    TForm2 form(Host, link.Name == "ChainOfLinks" ? (Dir / "second-link.cfg").string() : Cfg.string());

    form.Button3Click();
    EXPECT_TRUE(Host.Calls.empty()) << ::testing::PrintToString(Host.Calls);
    ASSERT_TRUE(fs::is_symlink(Cfg)) << "the link stays";
    EXPECT_EQ(fs::read_symlink(Cfg).string(), text);
    EXPECT_EQ(ReadBytes(target), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    if (link.TargetExists) {
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  P::owner_read | P::owner_write | P::group_read);
    }
    EXPECT_FALSE(fs::exists(dotfiles / "quop.cfg.new"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Dir / "quop.cfg.new")));
}

INSTANTIATE_TEST_SUITE_P(Links, SaveThroughLink,
                         ::testing::Values(TLinkCase{"AbsoluteLink", "@/dotfiles/quop.cfg", true},
                                           TLinkCase{"RelativeLink", "dotfiles/quop.cfg", true},
                                           TLinkCase{"DanglingLink", "dotfiles/quop.cfg", false},
                                           TLinkCase{"ChainOfLinks", "./dotfiles/../dotfiles/quop.cfg",
                                                     true}),
                         ByName());

// The mode of the file a save replaces decides: a file its owner may not write is left as it is,
// with nothing written beside it, and the user is told; any other keeps its mode. Root writes read-only files
// too, so the checks look at the mode bits and the bytes, not at whether a write was refused.
struct TModeCase {
    std::string Name;
    fs::perms Before;
    bool Saved;
};

void PrintTo(const TModeCase& mode, std::ostream* out) {
    *out << mode.Name;
}

class SaveOverMode : public TSettingsTest, public ::testing::WithParamInterface<TModeCase> {};

TEST_P(SaveOverMode, KeepsTheModeOrLeavesAReadOnlyFile) {
    const TModeCase& mode = GetParam();
    constexpr const char* Old = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    WriteBytes(Cfg, Old);
    fs::permissions(Cfg, mode.Before, fs::perm_options::replace);
    Form.Button3Click();
    EXPECT_EQ(ReadBytes(Cfg), mode.Saved ? "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n" : Old);
    EXPECT_EQ(fs::status(Cfg).permissions() & fs::perms::all, mode.Before);
    EXPECT_FALSE(fs::exists(Dir / "quop.cfg.new"));
    if (mode.Saved) {
        EXPECT_TRUE(Host.Calls.empty()) << "a good save says nothing";
    } else {
        EXPECT_EQ(Host.Calls, TCalls{"Message The settings could not be saved to \"" + Cfg.string() +
                                     "\": Permission denied."});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SaveOverMode,
    ::testing::Values(
        TModeCase{"ReadOnlyForAll_0444", P::owner_read | P::group_read | P::others_read, false},
        TModeCase{"ReadOnlyForItsOwner_0400", P::owner_read, false},
        TModeCase{"GroupWritesOwnerNot_0464", P::owner_read | P::group_read | P::group_write | P::others_read,
                  false},
        TModeCase{"Private_0600", P::owner_read | P::owner_write, true},
        TModeCase{"SharedWithTheGroup_0664",
                  P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read, true},
        TModeCase{"Odd_0751", P::owner_all | P::group_read | P::group_exec | P::others_exec, true}),
    ByName());

TEST_F(SaveSettings, ANewFileGetsTheUmasksMode) {
    const ::mode_t previous = ::umask(027);
    Form.Button3Click();
    ::umask(previous);
    EXPECT_EQ(fs::status(Cfg).permissions() & fs::perms::all, P::owner_read | P::owner_write | P::group_read);
}

// Each case makes the save fail in its own way; the saved file (if any) survives unchanged, the
// boxes keep their states, and one message box names the file and the reason.
struct TBadTarget {
    std::string Name;
    // Spoils the place of the settings file in the test's folder; returns the file the model saves to.
    std::function<fs::path(const fs::path& dir)> Spoil;
    std::string Reason;
    // What must still be there afterwards, beyond the old file.
    std::function<void(const fs::path& dir)> Survives = [](const fs::path&) {};
};

void PrintTo(const TBadTarget& target, std::ostream* out) {
    *out << target.Name;
}

constexpr const char* Saved = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

// The file size limit makes a full disk for every user, root included: the new file is created
// but its bytes cannot be written. Undone when the save is over.
class TNoRoom {
public:
    TNoRoom() : FHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &FPrevious);
        rlimit none = FPrevious;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~TNoRoom() {
        ::setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FHandler);
    }
    TNoRoom(const TNoRoom&) = delete;
    TNoRoom& operator=(const TNoRoom&) = delete;

private:
    rlimit FPrevious{};
    void (*FHandler)(int);
};

class FailedSave : public TSettingsTest, public ::testing::WithParamInterface<TBadTarget> {};

TEST_P(FailedSave, KeepsTheOldFileAndSaysWhichFileAndWhy) {
    const TBadTarget& target = GetParam();
    const fs::path file = target.Spoil(Dir);
    if (target.Name == "ReadOnlyDirectory" && ::access(Dir.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only directories";
    TForm2 form(Host, file.string());
    form.cHang.SetChecked(false);
    const std::string before = States(form);
    {
        const std::optional<TNoRoom> noRoom =
            target.Name == "NoRoomForTheBytes" ? std::make_optional<TNoRoom>() : std::nullopt;
        EXPECT_NO_THROW(form.Button3Click());
    }
    EXPECT_EQ(States(form), before);
    EXPECT_EQ(Host.Calls, TCalls{"Message The settings could not be saved to \"" + file.string() +
                                 "\": " + target.Reason + "."});
    std::error_code error;
    fs::permissions(Dir, fs::perms::owner_all, error);
    if (fs::is_regular_file(Cfg, error)) {
        EXPECT_EQ(ReadBytes(Cfg), Saved);
    }
    EXPECT_FALSE(fs::is_regular_file(Dir / "quop.cfg.new", error)) << "nothing left beside it";
    target.Survives(Dir);
}

// Writes the old settings file and returns it.
fs::path OldFile(const fs::path& dir) {
    WriteBytes(dir / "quop.cfg", Saved);
    return dir / "quop.cfg";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSave,
    ::testing::Values(
        TBadTarget{"DirectoryWhereTheFileBelongs",
                   [](const fs::path& dir) {
                       fs::create_directory(dir / "quop.cfg");
                       WriteBytes(dir / "quop.cfg" / "inside", Saved);
                       return dir / "quop.cfg";
                   },
                   "Is a directory",
                   [](const fs::path& dir) { EXPECT_EQ(ReadBytes(dir / "quop.cfg" / "inside"), Saved); }},
        TBadTarget{"DirectoryWhereTheNewFileBelongs",
                   [](const fs::path& dir) {
                       fs::create_directory(dir / "quop.cfg.new");
                       return OldFile(dir);
                   },
                   "Is a directory",
                   // Not ours to remove.
                   [](const fs::path& dir) { EXPECT_TRUE(fs::is_directory(dir / "quop.cfg.new")); }},
        TBadTarget{"MissingDirectory", [](const fs::path& dir) { return dir / "gone" / "quop.cfg"; },
                   "No such file or directory",
                   [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "gone")); }},
        TBadTarget{"FileWhereTheDirectoryBelongs",
                   [](const fs::path& dir) {
                       WriteBytes(dir / "config", Saved);
                       return dir / "config" / "quop.cfg";
                   },
                   "Not a directory",
                   [](const fs::path& dir) { EXPECT_EQ(ReadBytes(dir / "config"), Saved); }},
        TBadTarget{"ReadOnlyFile",
                   [](const fs::path& dir) {
                       const fs::path file = OldFile(dir);
                       fs::permissions(file, fs::perms::owner_read);
                       return file;
                   },
                   "Permission denied"},
        TBadTarget{"ReadOnlyDirectory",
                   [](const fs::path& dir) {
                       const fs::path file = OldFile(dir);
                       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                       return file;
                   },
                   "Permission denied"},
        TBadTarget{"NoRoomForTheBytes", &OldFile, "File too large"},
        TBadTarget{"LinkToItself",
                   [](const fs::path& dir) {
                       fs::create_symlink("quop.cfg", dir / "quop.cfg");
                       return dir / "quop.cfg";
                   },
                   "Too many levels of symbolic links",
                   [](const fs::path& dir) { EXPECT_TRUE(fs::is_symlink(dir / "quop.cfg")); }}),
    ByName());

} // namespace
} // namespace quop::test
