#pragma once
// The native advertisements our local service serves: a JSON file in the asset folder of
// placements, each a list of advertisements served in turn. Image addresses are "asset:"
// followed by a texture name.
//
//   {"placements": {"MENU_NATIVE": [{"title": "...", "socialContext": "...",
//     "callToAction": "...", "icon": "asset:ads/native/x_icon", "cover": "asset:..."}]}}

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Log;

struct NativeAdContent {
  std::string title, socialContext, callToAction, iconUrl, coverUrl;
};

class NativeCatalogue {
 public:
  // A missing or unreadable file, or a bad entry, gives a warning; what is readable is kept.
  static NativeCatalogue load(const std::string& path, Log& log);
  static NativeCatalogue parse(std::string_view text, const std::string& source, Log& log);

  // The next advertisement of a placement, in turn; null when it has none.
  const NativeAdContent* next(const std::string& placementId);
  // Every icon and cover address of every placement.
  std::vector<std::string> imageAddresses() const;

 private:
  struct Placement {
    std::vector<NativeAdContent> ads;
    size_t next = 0;
  };
  std::map<std::string, Placement> placements_;
};

}  // namespace sw
