#pragma once
// The addresses the game opens: the privacy-policy and terms pages, the
// support e-mail and the store page. They are settings of the game, read
// from the asset "ui/links.json"; a missing or malformed file or entry keeps
// the built-in value. Opening goes through engine::Application::OpenUrl.
#include <map>
#include <string>
#include <string_view>

struct GameLinks {
  std::string privacyPolicyUrl = "https://lanecode.example/privacy";
  std::string termsOfServiceUrl = "https://lanecode.example/terms";
  std::string supportEmail = "support@lanecode.example";
  // Templates of the game's store page (see BuildStorePageUrl): the phone
  // store's own web page, which every system opens in a browser. The page
  // of the iPhone store is used on an iPhone, the other one everywhere
  // else. Empty (no store page) unless the links file gives them.
  std::string storePageUrl;
  std::string iosStorePageUrl;

  static const GameLinks& Current();
  // Parses a links document over the built-in values; false (values kept)
  // when the text is no JSON object. Entries that are not strings are skipped.
  static bool Parse(std::string_view json, GameLinks& links);
  static void Reload();
};

// UTF-8 percent encoding of everything but letters, digits and "-._~"; a
// space becomes %20.
std::string PercentEncode(std::string_view text);

// "mailto:{address}?subject={product} Feedback&body=Send us some feedback."
// with subject and body percent-encoded. Empty when the address is not a
// plain e-mail address (one "@", no spaces, controls or the characters
// "?&#%/:<>\"" that would change the meaning of the link).
std::string BuildSupportMailto(std::string_view address, std::string_view productName);

// The template with each "{name}" replaced by the percent-encoded value of
// that name. Empty when the template is empty, names a value it is not
// given, names one whose value is empty (a key left unset), or leaves a
// brace unmatched: a half-built address opens nothing.
std::string BuildStorePageUrl(std::string_view urlTemplate, const std::map<std::string, std::string, std::less<>>& values);

// The store page of this game on the running device, from the links file
// and the service keys: "{applicationId}" is the application identifier,
// "{appStoreAppId}" the key of that name. Empty when none can be built.
std::string StorePageUrl();

// Open the support e-mail and the store page of this game; true only when
// an address was handed to the system and it accepted it.
bool OpenSupportEmail();
bool OpenStorePage();
