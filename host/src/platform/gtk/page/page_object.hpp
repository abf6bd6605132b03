#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/core/result.hpp"

namespace tessil::gtk {

/// The name of the script-message channel every window's pages post their commands to.
inline constexpr std::string_view kBridgeChannel = "tessilIpc";

/// The script injected at document start into each window's top frame. It defines
/// `window.__TESSIL_INTERNALS__` = { label, invoke(cmd, args), transformCallback(fn),
/// dispatchChannel(id, payload) }: frozen, not writable, not configurable. The token lives only
/// in the script's closure, and the helpers it uses are taken before any page script runs, so
/// a page that replaces JSON or Promise methods later cannot read it.
std::string page_object_script(std::string_view label, std::string_view token);

/// A script that hands `payload` to the callback registered under `channel_id`. Ids come
/// from the page, so only whole numbers 0 … 2^53−1 are put into a script.
Result<std::string> channel_script(double channel_id, const nlohmann::json& payload);

/// A fresh per-window token: 32 random bytes as hex, from the system's random source.
std::string new_window_token();

}  // namespace tessil::gtk
