#pragma once
// The addresses the game opens: the privacy-policy and terms pages, the
// support e-mail and the store page. They are settings of the game, read
// from the asset "ui/links.json"; a missing or malformed file or entry keeps
// the built-in value. Opening goes through engine::Application::OpenUrl.
#include <string>
#include <string_view>

struct GameLinks {
  std::string privacyPolicyUrl = "https://lanecode.example/privacy";
  std::string termsOfServiceUrl = "https://lanecode.example/terms";
  std::string supportEmail = "support@lanecode.example";
  // Followed by the application identifier.
  std::string storePagePrefix = "market://details?id=";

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

// Opens the support e-mail and the store page of this game.
bool OpenSupportEmail();
bool OpenStorePage();
