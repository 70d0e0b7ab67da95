// Only http and https addresses reach the browser; everything else is refused with a warning.

#include "platform/ads/web_address.h"

#include "ads_fixture.h"

namespace swtest {
namespace {

// Runs one table of addresses through both the bare predicate and the ads object, so that the two
// must agree. For each row the test adds the ads, asks them to open the address, then holds the
// return value, the number of addresses opened and the number of new warnings to the row's single
// flag.
struct AddressCase {
  const char* address;
  bool opens;
};

const AddressCase kAddresses[] = {
    {"https://swerve.example/ad-choices", true},
    {"http://swerve.example/ad-choices", true},
    {"HTTPS://Swerve.Example:8443/a/b?x=1&y=2#top", true},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"https://swerve.example/ad choices", false},
    {"https://swerve.example/$(reboot)", false},
    {"https://swerve.example/a;rm -rf ~", false},
    {"https://swerve.example/`id`", false},
    {"https://swerve.example/a|b", false},
    {"https://swerve.example/\"quoted\"", false},
    {"https://swerve.example/a\nb", false},
    {"", false},
    {"https://", false},
    {"https:///path", false},
    {"https://-host/", false},
    {"https://host:/", false},
    {"https://host:80x/", false},
    {"ftp://swerve.example/", false},
    {"swerve.example/ad-choices", false},
    {"https://swerve.example/\xC3\xA9", false},
};

class WebAddresses : public AdsFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddresses, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(sw::isOpenableWebAddress(c.address), c.opens);
  addAds();
  // Counted after addAds, so a warning logged while the ads are set up is not blamed on the
  // address.
  const size_t warnings = logs("warning").size();
  EXPECT_EQ(ads->openWebAddress(c.address), c.opens);
  EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  // A refused row such as the empty address must add exactly one warning, an accepted one none.
  EXPECT_EQ(logs("warning").size(), warnings + (c.opens ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Table, WebAddresses, ::testing::ValuesIn(kAddresses));

}  // namespace
}  // namespace swtest
