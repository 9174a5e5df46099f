#pragma once
// The whole of a file the program wrote, byte for byte; empty when it cannot
// be read (the assertions on its contents then say what is missing).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
