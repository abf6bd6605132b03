#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_app.hpp"

namespace tessil::testing {

/// One stored entry; `is_global` and `alternative` are left out of the object when unset.
nlohmann::json shortcut_entry(const std::string& shortcut, std::optional<bool> is_global = true,
                              std::optional<std::string> alternative = std::nullopt);
/// A whole record whose `global` category is `global` and whose other categories are empty.
nlohmann::json record_with_global(nlohmann::json global);
/// The front end's default record (fixtures/default_shortcuts.json).
nlohmann::json default_shortcut_record();

/// Initialises the storage, stores `record` as the shortcut configuration and clears the log.
void store_shortcut_record(headless::HeadlessApp& host, const nlohmann::json& record);

/// The combinations the fake service holds, as diagnostic texts.
std::set<std::string> registered(headless::HeadlessApp& host);
/// `lines` without the loader's and the parser's "DEBUG:" lines.
std::vector<std::string> without_debug(const std::vector<std::string>& lines);

/// The four default global combinations.
std::set<std::string> default_global_combinations();

}  // namespace tessil::testing
