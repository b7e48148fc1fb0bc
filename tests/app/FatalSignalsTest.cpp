// A processor fault says which signal ended the program, then ends it as the signal would, so a
// core dump is kept where the system keeps them.

#include "app/FatalSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace quop {
namespace {

// Not here in the test's folder: the children's dumps.
void NoCoreDump() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

struct TFaultCase {
    int Signal;
    const char* Line; // a regular expression for what stderr holds
};

class FatalSignalTest : public testing::TestWithParam<TFaultCase> {};

TEST_P(FatalSignalTest, SaysTheSignalInOneLineThenDiesOfIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TFaultCase& fault = GetParam();
    EXPECT_EXIT(
        {
            NoCoreDump();
            SayFatalSignals();
            raise(fault.Signal);
        },
        testing::KilledBySignal(fault.Signal), fault.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FatalSignalTest,
    testing::Values(TFaultCase{SIGSEGV, "^quop: stopped by signal SIGSEGV \\(invalid memory reference\\)\n$"},
                    TFaultCase{SIGBUS, "^quop: stopped by signal SIGBUS \\([^\n]*\\)\n$"},
                    TFaultCase{SIGFPE, "^quop: stopped by signal SIGFPE \\([^\n]*\\)\n$"},
                    TFaultCase{SIGILL, "^quop: stopped by signal SIGILL \\([^\n]*\\)\n$"}));

// A real fault, not a sent signal: the handler returns to no faulting instruction twice.
TEST(FatalSignal, ARealInvalidReferenceIsSaidOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            NoCoreDump();
            SayFatalSignals();
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        },
        testing::KilledBySignal(SIGSEGV), "^quop: stopped by signal SIGSEGV[^\n]*\n$");
}

// Other signals keep their own ways.
TEST(FatalSignal, LeavesOtherSignalsAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SayFatalSignals();
            raise(SIGUSR1);
        },
        testing::KilledBySignal(SIGUSR1), "^$");
}

} // namespace
} // namespace quop
