// The shared-state table is complete: every class-level field declared in a game header is in
// it under its "Class.field" name, and it names no field that is not declared. A field added to
// a shared struct but not to the table would otherwise be neither traced nor reset between
// tests, and nothing else would notice.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "match/shared_state.h"

namespace {

namespace fs = std::filesystem;

// The word of `text` that ends just before `end`.
std::string wordBefore(const std::string& text, size_t end) {
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 &&
         (std::isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_'))
    --begin;
  return text.substr(begin, end - begin);
}

// "Class.field" for each `static inline` data member (constexpr ones are not state) of the
// game's headers; a struct named "XShared" holds the class-level fields of X.
std::set<std::string> declaredFields() {
  std::set<std::string> out;
  for (const char* folder :
       {"match", "scoring", "modes", "menus", "touch", "ads", "looks", "scenes"}) {
    const fs::path dir = fs::path(SWERVE_SOURCE_DIR) / "src" / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::string line, owner;
      while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::string code = line.substr(first, line.find("//") - first);
        for (const char* kind : {"struct ", "class "}) {
          if (code.starts_with(kind) && !code.ends_with(";")) {
            std::istringstream words(code.substr(std::string(kind).size()));
            words >> owner;
            if (owner.size() > 6 && owner.ends_with("Shared")) owner.resize(owner.size() - 6);
          }
        }
        if (!code.starts_with("static inline ") || code.find("constexpr") != std::string::npos)
          continue;
        const size_t end = code.find_first_of("={;");
        if (end != std::string::npos) out.insert(owner + "." + wordBefore(code, end));
      }
    }
  }
  return out;
}

TEST(SharedStateTable, ListsEveryClassLevelFieldOfTheGameAndNothingElse) {
  const std::set<std::string> declared = declaredFields();
  ASSERT_GE(declared.size(), 30u) << "the headers were not found or not read";
  std::set<std::string> listed;
  const nlohmann::json state = sharedStateJson();
  for (const auto& [name, value] : state.items()) listed.insert(name);
  for (const std::string& f : declared) EXPECT_TRUE(listed.count(f)) << f << " is not in the table";
  for (const std::string& f : listed) EXPECT_TRUE(declared.count(f)) << f << " is not declared";
}

}  // namespace
