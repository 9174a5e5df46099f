/*
 * Loads the game's addresses on first use, builds links from them and hands those to the system.
 * The links file is parsed over a fresh set of built-in values and kept in one shared object,
 * which Current returns and Reload overwrites. The builders report failure as an empty string, and
 * the two openers then return false without calling OpenUrl.
 */
#include "ui/screens/game_links.hpp"

#include <nlohmann/json.hpp>

#include "engine/app_info.hpp"
#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "services/keys/device_platform.hpp"
#include "services/keys/key_manager.hpp"

namespace {
// The local static is loaded once, by the first call. Reload assigns into the same object, so a
// reference from Current stays valid but reads the new values afterwards.
GameLinks& Storage() {
  static GameLinks links = [] {
    GameLinks loaded;
    std::string text;
    if (engine::Resources::ReadText("ui/links.json", text)) GameLinks::Parse(text, loaded);
    return loaded;
  }();
  return links;
}

// Leaves out untouched when the entry is missing or not a string, which is how a built-in value
// survives.
void ReadString(const nlohmann::json& doc, const char* name, std::string& out) {
  auto it = doc.find(name);
  if (it != doc.end() && it->is_string()) out = it->get<std::string>();
}

// Needs text on both sides of the single @: "a@b" passes, "@b" and "a@" do not.
bool IsPlainEmailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || std::string_view("?&#%/:<>\"\\").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}
}  // namespace

const GameLinks& GameLinks::Current() { return Storage(); }

void GameLinks::Reload() {
  // Starting from a new object lets an entry dropped from the file fall back to its built-in value
  // instead of keeping the one loaded earlier.
  GameLinks loaded;
  std::string text;
  if (engine::Resources::ReadText("ui/links.json", text)) Parse(text, loaded);
  Storage() = loaded;
}

bool GameLinks::Parse(std::string_view json, GameLinks& links) {
  nlohmann::json doc;
  engine::ReadJson(json, doc);  // a text that is no JSON (or nests too deep) reads as null
  if (!doc.is_object()) return false;
  ReadString(doc, "privacyPolicyUrl", links.privacyPolicyUrl);
  ReadString(doc, "termsOfServiceUrl", links.termsOfServiceUrl);
  ReadString(doc, "supportEmail", links.supportEmail);
  ReadString(doc, "storePageUrl", links.storePageUrl);
  ReadString(doc, "iosStorePageUrl", links.iosStorePageUrl);
  return true;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Bytes are read as unsigned so that c >> 4 stays within 0 to 15 as an index: the two bytes C3
  // A9 become "%C3%A9".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string BuildSupportMailto(std::string_view address, std::string_view productName) {
  if (!IsPlainEmailAddress(address)) return {};
  std::string subject(productName);
  subject += " Feedback";
  std::string url = "mailto:";
  url += address;
  url += "?subject=";
  url += PercentEncode(subject);
  url += "&body=";
  url += PercentEncode("Send us some feedback.");
  return url;
}

bool OpenSupportEmail() {
  const std::string url =
      BuildSupportMailto(GameLinks::Current().supportEmail, engine::Application::Info().productName);
  return !url.empty() && engine::Application::OpenUrl(url);
}

// With n = "a b", the template "x?id={n}&l=1" has its braces at 5 and 7: "x?id=" and "a%20b" are
// appended, at moves to 8, and the next pass copies "&l=1".
std::string BuildStorePageUrl(std::string_view urlTemplate,
                              const std::map<std::string, std::string, std::less<>>& values) {
  std::string url;
  size_t at = 0;
  while (at < urlTemplate.size()) {
    const size_t open = urlTemplate.find_first_of("{}", at);
    if (open == std::string_view::npos) {
      url += urlTemplate.substr(at);
      break;
    }
    // A closing brace found first has no opening one before it.
    if (urlTemplate[open] == '}') return {};
    const size_t close = urlTemplate.find('}', open);
    if (close == std::string_view::npos) return {};
    auto value = values.find(urlTemplate.substr(open + 1, close - open - 1));
    if (value == values.end() || value->second.empty()) return {};
    url += urlTemplate.substr(at, open - at);
    url += PercentEncode(value->second);
    at = close + 1;
  }
  return url;
}

std::string StorePageUrl() {
  const GameLinks& links = GameLinks::Current();
  const bool iPhone = KeyManagement::Internal::RunningDevicePlatform() == KeyManagement::Internal::DevicePlatform::IOS;
  const KeyManager* keys = KeyManager::Find();
  // Without a KeyManager the id is empty, which makes the build fail just for a template that
  // names it.
  const std::map<std::string, std::string, std::less<>> values = {
      {"applicationId", engine::Application::Info().identifier},
      {"appStoreAppId", keys ? keys->AppStoreAppId().Key() : std::string()},
  };
  return BuildStorePageUrl(iPhone ? links.iosStorePageUrl : links.storePageUrl, values);
}

bool OpenStorePage() {
  const std::string url = StorePageUrl();
  return !url.empty() && engine::Application::OpenUrl(url);
}
