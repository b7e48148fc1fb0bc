// "Save": six lines of 1 or 0 with CR LF, the states at the moment of the press; a failed save
// keeps the saved file and reports nothing.

#include "tests/settings/SettingsFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quop::test {
namespace {

namespace fs = std::filesystem;

class SaveSettings : public TSettingsTest {};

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

// The mode of the file a save replaces decides: a file its owner may not write is left as it is,
// with nothing written beside it; any other keeps its mode. Root writes read-only files too, so
// the checks look at the mode bits and the bytes, not at whether a write was refused.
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
    EXPECT_TRUE(Host.Calls.empty()) << "nothing is reported";
}

using P = fs::perms;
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

// Each case makes the save fail in its own way; the saved file (if any) must survive unchanged.
class FailedSave : public TSettingsTest {
protected:
    static constexpr const char* Saved = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

    void SaveAndExpectNothingChanged() {
        const std::string before = States(Form);
        EXPECT_NO_THROW(Form.Button3Click());
        EXPECT_EQ(States(Form), before);
        EXPECT_TRUE(Host.Calls.empty());
    }
};

TEST_F(FailedSave, DirectoryWhereTheFileBelongs) {
    fs::create_directory(Cfg);
    WriteBytes(Cfg / "inside", Saved);
    SaveAndExpectNothingChanged();
    EXPECT_TRUE(fs::is_directory(Cfg));
    EXPECT_EQ(ReadBytes(Cfg / "inside"), Saved);
    EXPECT_FALSE(fs::exists(Dir / "quop.cfg.new"));
}

TEST_F(FailedSave, DirectoryWhereTheNewFileBelongs) {
    WriteBytes(Cfg, Saved);
    fs::create_directory(Dir / "quop.cfg.new");
    SaveAndExpectNothingChanged();
    EXPECT_EQ(ReadBytes(Cfg), Saved);
    EXPECT_TRUE(fs::is_directory(Dir / "quop.cfg.new")); // not ours to remove
}

TEST_F(FailedSave, MissingDirectory) {
    TForm2 form(Host, (Dir / "gone" / "quop.cfg").string());
    EXPECT_NO_THROW(form.Button3Click());
    EXPECT_FALSE(fs::exists(Dir / "gone"));
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(FailedSave, ReadOnlyDirectory) {
    WriteBytes(Cfg, Saved);
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(Dir.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only directories";
    SaveAndExpectNothingChanged();
    EXPECT_EQ(ReadBytes(Cfg), Saved);
}

// A full disk, made with the file size limit so that it works for every user, root included: the
// new file is created but its bytes cannot be written.
TEST_F(FailedSave, NoRoomForTheBytes) {
    WriteBytes(Cfg, Saved);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = previous;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    SaveAndExpectNothingChanged();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadBytes(Cfg), Saved);
    EXPECT_FALSE(fs::exists(Dir / "quop.cfg.new"));
}

} // namespace
} // namespace quop::test
