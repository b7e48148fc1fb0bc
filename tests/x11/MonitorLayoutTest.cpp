// Which monitors the X desktop is made of, from what RandR and Xinerama report.

#include "desktop/x11/MonitorLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quop {

inline void PrintTo(const TRect& r, std::ostream* out) {
    *out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace {

const TRect Tall{0, 0, 1280, 1024};
const TRect Short{1280, 0, 2560, 720};

TEST(MonitorLayout, ChoosesRandrFirstThenXineramaThenTheScreen) {
    const struct {
        std::vector<TReportedMonitor> Randr;
        std::vector<TRect> Xinerama;
        std::vector<TRect> Expected;
        const char* What;
    } cases[] = {
        {{{Tall, false}, {Short, true}}, {}, {Short, Tall}, "the primary comes first"},
        {{{Short, false}, {Tall, false}}, {}, {Tall, Short}, "none primary: the one at the origin first"},
        {{{{1280, 0, 2560, 720}, false}, {{2560, 0, 3840, 1024}, false}},
         {},
         {{1280, 0, 2560, 720}, {2560, 0, 3840, 1024}},
         "none primary and none at the origin: as reported"},
        {{{{0, 0, 2560, 1024}, true}}, {Tall, Short}, {Tall, Short}, "one RandR monitor, two Xinerama heads"},
        {{{Tall, true}, {Short, false}}, {Tall}, {Tall, Short}, "RandR has more: Xinerama is not asked"},
        {{}, {}, {{0, 0, 1024, 768}}, "neither: the whole screen"},
        {{{{0, 0, 0, 768}, true}, {{5, 5, 5, 5}, false}},
         {},
         {{0, 0, 1024, 768}},
         "empty monitors are dropped"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseMonitors(c.Randr, c.Xinerama, 1024, 768), c.Expected) << c.What;
}

} // namespace
} // namespace quop
