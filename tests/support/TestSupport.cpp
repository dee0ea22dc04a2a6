/*
 * Shared test helpers: GBK text from UTF-8, CR LF splitting, whole-file reads and writes, a
 * printable view of raw bytes, timing and CI switches, a throwaway home folder, and a build step
 * run through the shell with its stderr captured. TempHome points HOME, the XDG config and cache
 * folders and XDG_RUNTIME_DIR into a fresh temporary folder, which its destructor removes.
 */
#include "TestSupport.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "NeedDisplay.h"

namespace trelvix::test {

// Converted with iconv directly, not with the program's own helpers, so
// expected texts never depend on the code under test.
std::string G(std::string_view utf8) {
    // Opens a new descriptor on every call and closes it on both the success and the failure path.
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv GBK");
    // GBK needs at most 2 bytes for a character that takes 1 to 3 bytes in UTF-8, so twice the
    // input length plus slack is always enough.
    std::string in(utf8), out(in.size() * 2 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) {
        iconv_close(cd);
        throw std::runtime_error("test text not representable in GBK: " + in);
    }
    iconv_close(cd);
    // ol holds the space left unused, so the result keeps only the bytes written; for example,
    // "ab" fills 2 of 8 bytes.
    out.resize(out.size() - ol);
    return out;
}

// Always returns at least one element: empty text gives {""}, "a\r\nb\r\n" gives {"a", "b", ""},
// and a lone "\n" does not split.
std::vector<std::string> CrLfLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An unopenable file gives nullopt, while an empty file gives "".
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Printable ASCII is copied as is, CR and LF become "\r" and "\n", and every other byte becomes
// "\xHH" in upper case; for example, 0xB6 becomes "\xB6".
std::string Visible(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// Takes the factor from the sanitizer macros: 4 under AddressSanitizer, 8 under ThreadSanitizer, 1
// otherwise.
int SlowdownFactor() {
#if defined(__SANITIZE_ADDRESS__)
    return 4;
#elif defined(__SANITIZE_THREAD__)
    return 8;
#else
    return 1;
#endif
}

bool InCi() {
    // True only when CI is exactly "true".
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

TempHome::TempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "trelvix-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so root_ is set from tmpl only after it succeeds.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    root_ = tmpl;
    std::filesystem::create_directories(root_ / "home");
    setenv("HOME", (root_ / "home").c_str(), 1);
    // The config and cache folders are only named here, not created.
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    // The per-user runtime folder holds the single-instance lock: tests running
    // side by side must not see each other as a first copy.
    const std::filesystem::path runtime = root_ / "runtime";
    std::filesystem::create_directories(runtime);
    // Sets the mode to exactly owner read, write and execute.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TempHome::~TempHome() {
    std::error_code ec;
    // Uses the error_code overload, so a failed removal does not throw from the destructor.
    std::filesystem::remove_all(root_, ec);
}

namespace {

// One word to the shell, whatever it holds.
std::string ShellWord(std::string_view word) {
    // Wraps the word in single quotes and turns each quote into '\'' (close, escaped quote,
    // reopen); for example, it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

BuildStepRun RunBuildStep(const std::string& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& errorsFile) {
    std::string command = ShellWord(program);
    for (const std::string& argument : arguments) command += " " + ShellWord(argument);
    // The step's stderr goes to errorsFile, which is read back below; an unreadable file gives "".
    command += " 2>" + ShellWord(errorsFile.string());
    // std::system returns the raw status, which on POSIX is a wait status rather than the plain
    // exit code.
    const int status = std::system(command.c_str());
    return {status, ReadBytes(errorsFile).value_or("")};
}

}  // namespace trelvix::test
