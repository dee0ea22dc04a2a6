// The build step that makes the sample catalogue, run on a small source: a
// picture line whose counts the picture cannot hold stops the build, naming
// the line, before any sum of them can overflow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace trelvix::test {
namespace {

namespace fs = std::filesystem;

// A source of one category and one product whose picture line (line 5) is `counts`.
BuildStepRun MakeCatalogue(const fs::path& root, const std::string& counts) {
    WriteBytes(root / "source.txt",
               "category: Routers\n"
               "product: hEX\n"
               "  category: Routers\n"
               "  cost: $59.95\n"
               "  picture: " +
                   counts + "\n");
    return RunBuildStep(TRELVIX_CATALOGUE_MAKER, {(root / "source.txt").string(), (root / "data").string()},
                        root / "errors.txt");
}

TEST(MakeCatalogue, RefusesAPictureLineWithCountsOutOfRange) {
    const char* refused[] = {"2147483647 1", "1 2147483647", "2147483647 2147483647", "-1 3", "3 -1", "27 0", "20 7"};
    for (const char* counts : refused) {
        SCOPED_TRACE(counts);
        TempHome home;
        const BuildStepRun run = MakeCatalogue(home.root(), counts);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find("source.txt:5: picture:"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(home.root() / "data" / "data.edb"));
    }
    for (const char* counts : {"24 2", "0 26", "0 0"}) {  // a front full of ports, or none
        SCOPED_TRACE(counts);
        TempHome home;
        const BuildStepRun run = MakeCatalogue(home.root(), counts);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(fs::exists(home.root() / "data" / "data.edb"));
    }
}

}  // namespace
}  // namespace trelvix::test
