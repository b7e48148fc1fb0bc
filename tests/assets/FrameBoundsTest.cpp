#include "assets/FrameBoundsFile.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quop {
namespace {

constexpr TRect WholeCell = {0, 0, CellSize, CellSize};

// 296 different values, negatives and rectangles with Right < Left among them.
std::vector<std::int32_t> Numbers(int count = 4 * FrameCount) {
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(i * 37 % 301 - 150);
    return numbers;
}

std::vector<std::int32_t> First(int count) {
    return Numbers(count);
}

std::vector<std::int32_t> Then(std::vector<std::int32_t> values, std::int32_t last) {
    values.push_back(last);
    return values;
}

std::string Join(const std::vector<std::int32_t>& numbers, int perLine, const std::string& gap,
                 const std::string& lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += std::to_string(numbers[i]);
        text += (i + 1) % perLine == 0 ? lineEnd : gap;
    }
    return text;
}

std::string OneLine(const std::vector<std::int32_t>& numbers) {
    return Join(numbers, 1 << 20, " ", "\n");
}

// The table a file must give whose readable values are exactly these: every later rectangle
// repeats the last values read, position by position, and a position never read is the whole cell.
TFrameBoundsTable ReadUpTo(const std::vector<std::int32_t>& values) {
    std::int32_t working[4] = {WholeCell.Left, WholeCell.Top, WholeCell.Right, WholeCell.Bottom};
    std::size_t next = 0;
    TFrameBoundsTable table;
    for (TRect& rect : table.Rects) {
        for (std::int32_t& value : working)
            if (next < values.size()) value = values[next++];
        rect = {working[0], working[1], working[2], working[3]};
    }
    return table;
}

TFrameBoundsTable Load(const std::string& text) {
    std::istringstream in(text);
    return LoadFrameBounds(in);
}

void ExpectTable(const TFrameBoundsTable& actual, const TFrameBoundsTable& expected,
                 const std::string& label) {
    for (int i = 0; i < FrameCount; ++i)
        EXPECT_EQ(actual.Rects[i], expected.Rects[i]) << label << ", rectangle " << i;
}

TEST(FrameBoundsFile, AnyLayoutOfTheSameNumbersLoadsTheSameTable) {
    const std::vector<std::int32_t> numbers = Numbers();
    const TFrameBoundsTable expected = ReadUpTo(numbers);
    const struct {
        const char* Name;
        std::string Text;
    } layouts[] = {
        {"one line", OneLine(numbers)},
        {"one per line", Join(numbers, 1, " ", "\n")},
        {"four per line", Join(numbers, 4, " ", "\n")},
        {"tabs and CR LF", Join(numbers, 4, "\t", "\r\n")},
        {"ragged white space", "\n\n  \t" + Join(numbers, 7, " \t  ", " \r\n\r\n\v\f ")},
        {"no final line break",
         [&] {
             std::string text = Join(numbers, 4, " ", "\n");
             text.pop_back();
             return text;
         }()},
        {"plus signs",
         [&] {
             std::string text;
             for (std::int32_t n : numbers) text += (n >= 0 ? "+" : "") + std::to_string(n) + " ";
             return text;
         }()},
    };
    for (const auto& layout : layouts) ExpectTable(Load(layout.Text), expected, layout.Name);
}

TEST(FrameBoundsFile, ValuesAreStoredAsTheyAreInFileOrder) {
    // Group 1 rectangle 0, group 2 rectangle 0 and group 7's last, where FrameBounds finds them.
    std::vector<std::int32_t> numbers = Numbers();
    const std::vector<std::int32_t> odd = {-5, -7, -20, 3, 100, 0, 10, 128, 2147483647, -2147483648, 0, -1};
    std::copy(odd.begin(), odd.begin() + 4, numbers.begin());
    std::copy(odd.begin() + 4, odd.begin() + 8, numbers.begin() + 4 * FirstFrameOf(stQuop2));
    std::copy(odd.begin() + 8, odd.end(), numbers.end() - 4);
    const TFrameBoundsTable table = Load(OneLine(numbers));
    EXPECT_EQ(FrameBounds(table, stQuop1, 0), (TRect{-5, -7, -20, 3}));
    EXPECT_EQ(FrameBounds(table, stQuop2, 0), (TRect{100, 0, 10, 128}));
    EXPECT_EQ(FrameBounds(table, stQuop9, 19), (TRect{2147483647, -2147483648, 0, -1}));
}

TEST(FrameBoundsFile, NothingAfterThe296thIntegerIsRead) {
    const std::vector<std::int32_t> numbers = Numbers();
    const TFrameBoundsTable expected = ReadUpTo(numbers);
    for (const std::string tail : {" 297", " 1 2 3 4 5 6 7 8", " junk", " 99999999999", "\n\x01\xff binary"})
        ExpectTable(Load(OneLine(numbers) + tail), expected, "followed by \"" + tail + "\"");
}

TEST(FrameBoundsFile, AfterAFailedExtractionLaterRectanglesRepeatTheWorkingValues) {
    const struct {
        const char* Name;
        std::string Text;
        std::vector<std::int32_t> Read; // the values that are read before the stream fails
    } cases[] = {
        {"empty file", "", {}},
        {"only white space", " \r\n\t\n", {}},
        {"junk before anything", "x 1 2 3 4", {}},
        {"two values only", "5 7", {5, 7}},
        {"73 rectangles", OneLine(First(292)), First(292)},
        {"ends after Left and Top", OneLine(First(290)), First(290)},
        {"ends after Left, Top and Right", OneLine(First(111)), First(111)},
        {"junk token", OneLine(First(100)) + " abc " + OneLine(Numbers()), First(100)},
        {"junk glued to a number", OneLine(First(9)) + " 12x 5 6", Then(First(9), 12)},
        {"decimal point", OneLine(First(50)) + " 1.5 7", Then(First(50), 1)},
        {"lone minus sign", OneLine(First(21)) + " - 4", First(21)},
        {"hexadecimal", OneLine(First(6)) + " 0x10", Then(First(6), 0)},
        {"just above int32", OneLine(First(101)) + " 2147483648 " + OneLine(Numbers()), First(101)},
        {"just below int32", OneLine(First(102)) + " -2147483649 " + OneLine(Numbers()), First(102)},
        {"far too many digits", OneLine(First(3)) + " 123456789012345678901234567890", First(3)},
    };
    for (const auto& c : cases) ExpectTable(Load(c.Text), ReadUpTo(c.Read), c.Name);
}

TEST(FrameBoundsFile, ShortFilesRepeatTheLastRectangleReadAsWritten) {
    // The same rules as above, spelled out for the two cases users meet.
    const TFrameBoundsTable rects73 = Load(OneLine(First(292)));
    EXPECT_EQ(rects73.Rects[73], rects73.Rects[72]);
    EXPECT_NE(rects73.Rects[72], rects73.Rects[71]);

    const std::vector<std::int32_t> numbers = First(290);
    const TFrameBoundsTable midRect = Load(OneLine(numbers));
    const TRect expected = {numbers[288], numbers[289], numbers[286], numbers[287]};
    EXPECT_EQ(midRect.Rects[72], expected);
    EXPECT_EQ(midRect.Rects[73], expected);

    const TFrameBoundsTable twoValues = Load("5 7");
    for (const TRect& rect : twoValues.Rects) EXPECT_EQ(rect, (TRect{5, 7, CellSize, CellSize}));
}

TEST(FrameBoundsFile, OverflowDoesNotChangeTheWorkingValue) {
    // The stream stores the clamped value on overflow; the rectangle must keep the last good one.
    const TFrameBoundsTable table = Load("1 2 3 4  10 20 30 99999999999");
    EXPECT_EQ(table.Rects[1], (TRect{10, 20, 30, 4}));
    EXPECT_EQ(table.Rects[73], (TRect{10, 20, 30, 4}));
}

TEST(FrameBoundsFile, AMissingFileGivesTheWholeCellEverywhere) {
    const TFrameBoundsTable table =
        LoadFrameBounds(std::filesystem::path(testing::TempDir()) / "no such dir" / "Rect.dat");
    for (const TRect& rect : table.Rects) EXPECT_EQ(rect, WholeCell);
}

TEST(FrameBoundsFile, AFileLoadsAsItsTextDoes) {
    const std::string text = Join(Numbers(), 4, " ", "\r\n");
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "quop_frame_bounds.dat";
    std::ofstream(path, std::ios::binary) << text;
    ExpectTable(LoadFrameBounds(path), ReadUpTo(Numbers()), "file");
    std::filesystem::remove(path);
}

} // namespace
} // namespace quop
