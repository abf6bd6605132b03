#include "platform/gtk/assets/asset_source.hpp"

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace tessil::gtk {

namespace {

std::string percent_decoded(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  for (const auto& [extension, type] : kTypes) {
    if (path.ends_with(extension)) return std::string(type);
  }
  return "application/octet-stream";
}

AssetSource embedded_file_source(std::span<const EmbeddedFile> files) {
  auto table = std::make_shared<std::map<std::string, std::string_view, std::less<>>>();
  for (const auto& file : files) table->emplace(std::string(file.path), file.bytes);
  return [table](std::string_view request_path) -> std::optional<PageAsset> {
    std::string path = percent_decoded(request_path);
    if (path.ends_with('/')) path.pop_back();
    if (path.starts_with('/')) path.erase(0, 1);
    if (path.empty()) path = "index.html";
    for (const std::string& candidate : {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                         std::string("/index.html")}) {
      auto found = table->find(candidate);
      if (found != table->end()) return PageAsset{std::string(found->second), content_type_for(candidate)};
    }
    return std::nullopt;
  };
}

}  // namespace tessil::gtk
