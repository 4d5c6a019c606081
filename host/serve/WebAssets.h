#pragma once

// The page's files (web/), built into the program so that it serves them wherever it runs.

#include <optional>
#include <string_view>

namespace ky::serve {

struct WebAsset {
  std::string_view contentType;
  std::string_view body;
};

// The file by its path on the server ("/", "/app.js", "/style.css"); none for any other path.
std::optional<WebAsset> webAsset(std::string_view path);

}  // namespace ky::serve
