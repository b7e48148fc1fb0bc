// Which windows `quop --stop` may send away: the creature's class, on this machine, of a process
// of this user; nothing else, whatever a window claims.

#include "desktop/x11/OwnFrogs.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace quop::test {
namespace {

using namespace std::string_literals;

TEST(OwnFrogs, TheCreatureClass) {
    const struct {
        std::string WmClass;
        bool Creature;
    } cases[] = {
        {"quop\0TQuop\0"s, true},   {"quop\0TQuop"s, true},    // the last zero byte is sometimes left out
        {"other\0TQuop\0"s, true},  {"TQuop\0Quop\0"s, false}, // the instance name is not the class
        {"quop\0TQuopX\0"s, false}, {"quop\0tquop\0"s, false}, {"TQuop"s, false}, {""s, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCreatureClass(c.WmClass), c.Creature) << c.WmClass;
}

TEST(OwnFrogs, OnlyThisUsersProcessesOnThisMachine) {
    constexpr uid_t me = 1000;
    // Process 10 is mine, 20 another user's, 30 is no process.
    const std::map<pid_t, uid_t> owners = {{10, me}, {20, 1001}};
    const auto ownerOf = [&](pid_t pid) -> std::optional<uid_t> {
        const auto found = owners.find(pid);
        return found == owners.end() ? std::nullopt : std::optional<uid_t>(found->second);
    };
    const std::string frog = "quop\0TQuop\0"s;
    const struct {
        const char* Name;
        TWindowClaims Window;
        bool Mine;
    } cases[] = {
        {"my frog", {frog, "here", 10}, true},
        {"another user's frog", {frog, "here", 20}, false},
        {"a frog of no process", {frog, "here", 30}, false},
        {"a frog naming no process", {frog, "here", std::nullopt}, false},
        {"a frog of another machine", {frog, "there", 10}, false},
        {"a frog naming no machine", {frog, "", 10}, false},
        {"my window of another class", {"xterm\0XTerm\0"s, "here", 10}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFrogOf(c.Window, me, "here", ownerOf), c.Mine) << c.Name;
    EXPECT_FALSE(IsFrogOf({frog, "", 10}, me, "", ownerOf)) << "no name for this machine";
}

TEST(OwnFrogs, ProcessOwnersOnThisMachine) {
    EXPECT_EQ(ProcessOwner(getpid()), getuid());
    EXPECT_EQ(ProcessOwner(0), std::nullopt);
    EXPECT_EQ(ProcessOwner(-1), std::nullopt);
    EXPECT_EQ(ProcessOwner(0x7ffffff0), std::nullopt); // beyond any process id
    EXPECT_FALSE(ThisMachine().empty());
}

} // namespace
} // namespace quop::test
