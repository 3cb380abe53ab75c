#pragma once
// The page's own files (services/web/page/), built into the module.
#include <string_view>

namespace vt::services::web {

extern const std::string_view kPageHtml;    // index.html; "TOKEN" placeholders as __TOKEN__
extern const std::string_view kPageScript;  // page.js
extern const std::string_view kPageStyle;   // page.css
extern const std::string_view kPageIcon;    // icon.svg

}  // namespace vt::services::web
