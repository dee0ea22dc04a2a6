// The addresses the build was configured with.
#include <gtest/gtest.h>

#include <string>

#include "common/ServiceAddresses.h"

namespace trelvix {
namespace {

// The download page the build was given (TRELVIX_DOWNLOAD_PAGE), empty when
// it was left to the maker's site.
constexpr const char kNamedDownloadPage[] = TRELVIX_DOWNLOAD_PAGE_SETTING;

TEST(BuiltInServices, TheDownloadPageIsTheNamedOneElseTheMakersSitesElseNone) {
    const std::string named = kNamedDownloadPage;
    const std::string page = BuiltInServices().downloadPage;
    EXPECT_EQ(page, named.empty() ? MakerPage("/category/download") : named);
    // Never an address without a host, as a page built from an empty site would be.
    EXPECT_EQ(page.find(":///"), std::string::npos) << page;
}

}  // namespace
}  // namespace trelvix
