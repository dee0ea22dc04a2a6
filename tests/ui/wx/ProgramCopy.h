#pragma once
// A copy of the program as the tests start it (ProgramUnderTest.cpp), its
// settings in its environment, and the waits its tests need: for its
// single-instance socket, for a line in its file, for a window it shows, for
// its end. A copy still running when the test ends is killed.
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace trelvix::test {

using Environment = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramCopy {
public:
    // `sink` empty: the copy shows its message boxes as the installed program
    // does. Settings in `more` are added to the test's own environment.
    ProgramCopy(const std::filesystem::path& sink, const char* exitAfterMs, const Environment& more = {})
        : sink_(sink) {
        Environment settings = more;
        if (!sink.empty()) settings.emplace_back("TRELVIX_TEST_SINK", sink.string());
        settings.emplace_back("TRELVIX_EXIT_AFTER_MS", exitAfterMs);
        // The test's own settings do not reach the copy, only those given here.
        std::vector<std::string> entries;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TRELVIX_", 8) != 0) entries.emplace_back(*e);
        for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : entries) envp.push_back(entry.data());
        envp.push_back(nullptr);
        char program[] = TRELVIX_PROGRAM_UNDER_TEST;
        char* argv[] = {program, nullptr};
        if (posix_spawn(&pid_, program, nullptr, nullptr, argv, envp.data()) != 0) pid_ = 0;
    }
    ~ProgramCopy() {
        if (!running()) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool started() const { return pid_ != 0; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& sink() const { return sink_; }

    bool running() {
        if (pid_ == 0 || status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        return false;
    }
    // The exit code once the copy has ended; -1 when a signal ended it.
    int exitCode() {
        if (!status_ && pid_ != 0) {
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status_ = status;
        }
        return codeOf(status_);
    }
    // The same, unless the copy still runs after `bound`: a test of an end
    // that does not come fails instead of waiting for ever.
    std::optional<int> exitCodeWithin(std::chrono::milliseconds bound) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (running()) {
            if (std::chrono::steady_clock::now() >= until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return codeOf(status_);
    }

private:
    static int codeOf(const std::optional<int>& status) {
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

    pid_t pid_ = 0;
    std::filesystem::path sink_;
    std::optional<int> status_;
};

// True once something accepts connections at the socket. The probe says
// nothing and leaves at once, which the copy takes as no request.
inline bool Accepts(const std::filesystem::path& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    const bool accepts = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) close(fd);
    return accepts;
}

// Waits until the copy listens on its instance socket; false when it ended first.
inline bool WaitUntilListening(ProgramCopy& c, const std::filesystem::path& runtime) {
    while (c.running()) {
        if (Accepts(runtime / "vemtu" / "ROS.sock")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits until the copy's file holds `text`; false when the copy ended without it.
inline bool WaitFor(ProgramCopy& c, const std::string& text) {
    for (;;) {
        const bool running = c.running();  // before reading: its last line is then in the file
        if (ReadFile(c.sink()).find(text) != std::string::npos) return true;
        if (!running) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The output of a short command, or nothing when it could not run.
inline std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    if (pclose(p) == -1) return std::nullopt;
    return out;
}

inline bool HaveXdotool() {
    return CommandOutput("command -v xdotool").value_or("").find("xdotool") != std::string::npos;
}

// Waits until the copy shows a window whose title holds `title` (UTF-8);
// false when the copy ended first, or when none came within `bound`.
inline bool WaitForWindow(ProgramCopy& c, const std::string& title, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(c.pid()) + " 2>/dev/null";
    while (c.running() && std::chrono::steady_clock::now() < until) {
        std::istringstream ids(CommandOutput(search).value_or(""));
        for (std::string id; std::getline(ids, id);)
            if (CommandOutput("xdotool getwindowname " + id + " 2>/dev/null").value_or("").find(title) !=
                std::string::npos)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace trelvix::test
