// The session's end under a display: the boxes and dialogs open then end as
// cancelled, each one answering with its refusing button, the innermost
// first; later ones answer so without showing; the end itself waits for the
// handlers that showed them. (The end is for good, so this has a process of
// its own.)
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTest.h"
#include "TestSupport.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::ui {
namespace {

using test::G;
using namespace std::chrono_literals;

// A box that is never ended would hold the test for good: past this bound
// the test program ends as failed.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound)
        : thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "a box or dialog was still open after %llds\n",
                               static_cast<long long>(bound.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

class WxSessionEnd : public test::DesktopTest {};

TEST_F(WxSessionEnd, OpenBoxesEndAsCancelledInnermostFirstLaterOnesAtOnceAndTheEndComesLast) {
    WxUi& ui = *wx_;
    const Watchdog watchdog(60s);
    std::vector<std::string> seen;
    struct Answers {
        int yesNo = 0, okCancel = 0, ok = 0, laterYesNo = 0;
        std::optional<std::filesystem::path> file{"unset"}, laterFile{"unset"};
    } got;
    auto box = [&ui](int flags) { return ui.messageBox({G("一个问题"), flags, G("提示"), ""}); };
    auto saveDialog = [&ui] { return ui.fileDialog({true, G("所有文件(*.*)|*.*"), {}, G("a.rsc")}); };

    // Each box's own loop runs the work that opens the next; the innermost,
    // the file dialog's, ends the session.
    ui.post([&] {
        ui.post([&] {
            ui.post([&] {
                ui.post([&] {
                    ui.post([&] {
                        ui.endSession([&] { seen.push_back("end"); });
                        seen.push_back("session ends");
                    });
                    got.file = saveDialog();
                    seen.push_back("file dialog");
                });
                got.ok = box(mb::Ok | mb::IconInformation);
                seen.push_back("ok");
            });
            got.okCancel = box(mb::OkCancel | mb::IconExclamation);
            seen.push_back("ok/cancel");
        });
        got.yesNo = box(mb::YesNo | mb::IconQuestion);
        seen.push_back("yes/no");
        got.laterYesNo = box(mb::YesNo | mb::IconQuestion);
        got.laterFile = saveDialog();
        seen.push_back("later");
    });
    ui.runPending();

    EXPECT_EQ(seen,
              (std::vector<std::string>{"session ends", "file dialog", "ok", "ok/cancel", "yes/no", "later", "end"}));
    EXPECT_EQ(got.yesNo, mb::IdNo);
    EXPECT_EQ(got.okCancel, mb::IdCancel);
    EXPECT_EQ(got.ok, mb::IdOk);
    EXPECT_EQ(got.file, std::nullopt);
    EXPECT_EQ(got.laterYesNo, mb::IdNo);
    EXPECT_EQ(got.laterFile, std::nullopt);
}

}  // namespace
}  // namespace trelvix::ui
