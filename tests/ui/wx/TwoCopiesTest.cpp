// Two starts of the program under the display (as the tests start it, its
// message boxes answered through a file): the second tells the user, brings
// the first forward and ends with code 0, whatever state the first copy is
// in. Each step waits for what it means (a copy listening, a copy's end, a
// line in its file), however long a loaded machine takes; the second start's
// own bound is checked on a clock of the test's (SingleInstanceTest).
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "NeedDisplay.h"
#include "ProgramCopy.h"
#include "TestSupport.h"

namespace {

// A copy ends itself after this, so that none outlives a test that failed
// half-way; every test ends its copies long before.
constexpr const char* kOutliveNoTest = "600000";

using trelvix::test::ReadFile;
using Copy = trelvix::test::ProgramCopy;

const char* kMessageLine = "message\t64\t友情提醒:\t已有一个Trelvix启动着!";

class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override { TRELVIX_NEED_DISPLAY(std::getenv("DISPLAY")); }
    std::filesystem::path runtime() const { return home.root() / "runtime"; }
    trelvix::test::TempHome home;
};

TEST_F(TwoCopies, SecondStartTellsTheUserRaisesTheFirstAndEnds) {
    Copy first(home.root() / "first.log", kOutliveNoTest);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(WaitUntilListening(first, runtime())) << ReadFile(first.sink());

    Copy second(home.root() / "second.log", kOutliveNoTest);
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(ReadFile(second.sink()).find(kMessageLine), std::string::npos) << ReadFile(second.sink());
    // The first copy raises its window after it has answered, so the line may come later.
    EXPECT_TRUE(WaitFor(first, "raise\t主窗口")) << ReadFile(first.sink());
}

TEST_F(TwoCopies, AFirstCopyThatDoesNotAnswerDoesNotHoldTheSecond) {
    Copy first(home.root() / "first.log", kOutliveNoTest);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(WaitUntilListening(first, runtime()));
    kill(first.pid(), SIGSTOP);  // alive and holding the lock, but answering nothing

    Copy second(home.root() / "second.log", kOutliveNoTest);
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(ReadFile(second.sink()).find(kMessageLine), std::string::npos);
}

TEST_F(TwoCopies, AKilledFirstCopyDoesNotBlockTheNextStart) {
    {
        Copy first(home.root() / "first.log", kOutliveNoTest);
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(WaitUntilListening(first, runtime()));
    }  // killed: its socket file stays behind

    Copy next(home.root() / "next.log", kOutliveNoTest);
    ASSERT_TRUE(next.started());
    ASSERT_TRUE(WaitUntilListening(next, runtime())) << ReadFile(next.sink());
    kill(next.pid(), SIGTERM);
    EXPECT_EQ(next.exitCode(), 0);
    EXPECT_EQ(ReadFile(next.sink()).find("message"), std::string::npos) << ReadFile(next.sink());
}

}  // namespace
