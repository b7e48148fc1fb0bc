// The line the Windows program adds when its pictures cannot be loaded: the files tried, in order,
// and what to do.

#include "app/DataAdvice.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

namespace fs = std::filesystem;

TEST(DataAdvice, NamesEveryFileTriedThenTheRemedy) {
    const std::string remedy = ". Keep the data folder beside quop.exe, and do not run quop.exe from inside "
                               "the zip: unzip the whole folder first.";
    const struct {
        std::vector<fs::path> Tried;
        std::string Expected;
    } cases[] = {
        {{"/a/data/data.dll"}, "Tried /a/data/data.dll" + remedy},
        {{"/a/data/data.dll", "/b c/data/data.dll"},
         "Tried /a/data/data.dll and /b c/data/data.dll" + remedy},
        {{"/a/x", "/b/x", "/c/x"}, "Tried /a/x, /b/x and /c/x" + remedy},
        {{}, "Tried no file" + remedy},
    };
    for (const auto& c : cases) EXPECT_EQ(MissingDataAdvice(c.Tried), c.Expected);
}

TEST(DataAdvice, AFolderNameOutsideAsciiSurvivesAsUtf8) {
    const fs::path tried = fs::path(u8"/home/Zoë/Téléchargements/quop/data/data.dll");
    const std::string line = MissingDataAdvice({tried});
    EXPECT_NE(line.find("/home/Zo\xc3\xab/T\xc3\xa9l\xc3\xa9"
                        "chargements/quop/data/data.dll"),
              std::string::npos)
        << line;
}

} // namespace
} // namespace quop
