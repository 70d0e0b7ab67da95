/*
 * Turns the JSON settings text into an AdSettings, field by field. load() fetches the bytes and
 * hands them to parse(), which starts from the struct's defaults and gives each section to its own
 * SectionReader. A reader overwrites a field only when the value found has the right kind and
 * range, so a bad entry costs a warning and that one default, and its neighbours still load.
 */
#include "ad_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/asset_file.h"
#include "platform/core/log.h"

namespace sw {

namespace {

using nlohmann::json;

// Reads the fields of one section; a field of the wrong kind keeps its default.
class SectionReader {
 public:
  // Keeps a reference to `source` and a pointer into `root`, so both must outlive the reader. For
  // a missing or misshapen section object_ stays null, and the later field calls then do nothing:
  // one warning covers the whole section.
  SectionReader(const json& root, const char* section, const std::string& source, Log& log)
      : source_(source), section_(section), log_(log) {
    auto it = root.find(section);
    if (it == root.end()) {
      warn("has no section \"" + section_ + "\"; its defaults are used");
    } else if (!it->is_object()) {
      warn("section \"" + section_ + "\" is not an object; its defaults are used");
    } else {
      object_ = &*it;
    }
  }

  void text(const char* key, std::string& out) {
    if (const json* v = find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        wrong(key, "a text");
    }
  }
  void flag(const char* key, bool& out) {
    if (const json* v = find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        wrong(key, "true or false");
    }
  }
  // Both bounds are inclusive. A value that is not a number becomes NAN and fails the same test as
  // one out of range: showSeconds 0 lies below 1, so it warns and stays 15. The message cuts the
  // bounds to whole numbers.
  void number(const char* key, float& out, float lo, float hi) {
    if (const json* v = find(key)) {
      const double d = v->is_number() ? v->get<double>() : NAN;
      if (std::isfinite(d) && d >= lo && d <= hi)
        out = float(d);
      else
        wrong(key, "a number from " + std::to_string(int(lo)) + " to " + std::to_string(int(hi)));
    }
  }
  void texts(const char* key, std::vector<std::string>& out) {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_array()) return wrong(key, "a list of texts");
    // Collected aside, so one wrong entry leaves `out` untouched instead of half filled.
    std::vector<std::string> list;
    for (const json& e : *v) {
      if (!e.is_string()) return wrong(key, "a list of texts");
      list.push_back(e.get<std::string>());
    }
    out = std::move(list);
  }

 private:
  // An absent key gives null and no warning, as fields are optional; an explicit JSON null is
  // found and fails the kind check.
  const json* find(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
  }
  void wrong(const char* key, const std::string& expected) {
    warn("\"" + section_ + "." + key + "\" must be " + expected + "; the default is used");
  }
  void warn(const std::string& what) {
    log_.warning("Advertising settings " + source_ + " " + what);
  }

  const std::string& source_;
  std::string section_;
  Log& log_;
  const json* object_ = nullptr;
};

}  // namespace

AdSettings AdSettings::parse(std::string_view text, const std::string& source, Log& log) {
  AdSettings s;
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so the next test catches both cases.
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) {
    log.warning("Advertising settings " + source +
                " are not a JSON object; no advertisements are shown until the file is mended");
    return s;
  }
  SectionReader in(root, "interstitial", source, log);
  in.text("gameId", s.interstitial.gameId);
  in.flag("testMode", s.interstitial.testMode);
  in.number("initialiseSeconds", s.interstitial.initialiseSeconds, 0, 60);
  in.number("loadSeconds", s.interstitial.loadSeconds, 0, 600);
  in.number("showSeconds", s.interstitial.showSeconds, 1, 120);
  in.number("closeButtonSeconds", s.interstitial.closeButtonSeconds, 0, 120);
  in.number("duckVolume", s.interstitial.duckVolume, 0, 1);
  in.texts("houseAds", s.interstitial.houseAds);

  SectionReader native(root, "native", source, log);
  native.text("placementId", s.native.placementId);
  native.text("adChoicesUrl", s.native.adChoicesUrl);
  native.text("catalogue", s.native.catalogue);
  native.number("loadSeconds", s.native.loadSeconds, 0, 600);
  native.number("imageSeconds", s.native.imageSeconds, 0, 600);

  SectionReader policy(root, "policy", source, log);
  policy.number("secondsBetween", s.policy.secondsBetween, 0, 86400);
  policy.flag("noneBeforeFirstMatch", s.policy.noneBeforeFirstMatch);
  return s;
}

AdSettings AdSettings::load(const std::string& path, Log& log) {
  std::vector<unsigned char> bytes;
  std::string why;
  const AssetFile::Status status = AssetFile::read(path, AssetFile::kTextBytes, bytes, why);
  if (status != AssetFile::Status::Read) {
    log.warning("Advertising settings '" + path + "' cannot be read (" +
                (why.empty() ? std::string("there is no such file") : why) +
                "); no advertisements are shown until the file is there");
    return {};
  }
  const std::string text(bytes.begin(), bytes.end());
  // The quoted name is a temporary that lives until parse() returns, long enough for the readers
  // that refer to it.
  return parse(text, "'" + path + "'", log);
}

}  // namespace sw
