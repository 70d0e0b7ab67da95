/*
 * Turns a JSON file into lists of advertisements by placement and deals them out in turn. Bad
 * input is logged and left out, entry by entry where possible, so a caller gets a usable
 * catalogue, perhaps an empty one, and no parse exception.
 */
#include "native_catalogue.h"

#include <nlohmann/json.hpp>

#include "platform/core/asset_file.h"
#include "platform/core/log.h"

namespace sw {

NativeCatalogue NativeCatalogue::parse(std::string_view text, const std::string& source, Log& log) {
  using nlohmann::json;
  NativeCatalogue c;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the warning below.
  const json root = json::parse(text, nullptr, false);
  const auto placements = root.is_object() ? root.find("placements") : root.end();
  if (!root.is_object() || placements == root.end() || !placements->is_object()) {
    log.warning("Native advertisement catalogue " + source +
                " has no \"placements\" object; no native advertisements are served");
    return c;
  }
  for (const auto& [id, list] : placements->items()) {
    if (!list.is_array()) {
      log.warning("Native advertisement catalogue " + source + ": placement \"" + id +
                  "\" is not a list; it is skipped");
      continue;
    }
    // Made even if no entry proves usable; next treats an empty list like an unknown placement.
    Placement& p = c.placements_[id];
    for (const json& e : list) {
      // A missing or non-string field reads as empty. So does each field of an entry that is no
      // object, since find then returns end().
      const auto text = [&e](const char* key) {
        auto it = e.find(key);
        return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      NativeAdContent ad{text("title"), text("socialContext"), text("callToAction"), text("icon"),
                         text("cover")};
      if (!e.is_object() || ad.title.empty()) {
        log.warning("Native advertisement catalogue " + source + ": an entry of \"" + id +
                    "\" has no title; it is skipped");
        continue;
      }
      p.ads.push_back(std::move(ad));
    }
  }
  return c;
}

NativeCatalogue NativeCatalogue::load(const std::string& path, Log& log) {
  std::vector<unsigned char> bytes;
  std::string why;
  const AssetFile::Status status = AssetFile::read(path, AssetFile::kTextBytes, bytes, why);
  if (status != AssetFile::Status::Read) {
    log.warning("Native advertisement catalogue '" + path + "' cannot be read (" +
                (why.empty() ? std::string("there is no such file") : why) +
                "); no native advertisements are served");
    return {};
  }
  const std::string text(bytes.begin(), bytes.end());
  return parse(text, "'" + path + "'", log);
}

// An image used by two advertisements is listed twice.
std::vector<std::string> NativeCatalogue::imageAddresses() const {
  std::vector<std::string> out;
  for (const auto& [id, p] : placements_)
    for (const NativeAdContent& ad : p.ads)
      for (const std::string* url : {&ad.iconUrl, &ad.coverUrl})
        if (!url->empty()) out.push_back(*url);
  return out;
}

// Goes round the list: with two advertisements the calls give 0, 1, 0. The pointer leads into the
// catalogue's own storage, so copy what must outlast it.
const NativeAdContent* NativeCatalogue::next(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it == placements_.end() || it->second.ads.empty()) return nullptr;
  Placement& p = it->second;
  return &p.ads[p.next++ % p.ads.size()];
}

}  // namespace sw
