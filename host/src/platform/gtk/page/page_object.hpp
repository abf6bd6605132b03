#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/core/result.hpp"

namespace tessil::gtk {

/// The name of the script-message channel every window's commands are posted to.
inline constexpr std::string_view kBridgeChannel = "tessilIpc";
/// The script world the channel is registered in. Page scripts, in every frame, run in another
/// world, so no page and no embedded frame can post to the channel; only `bridge_script` does.
inline constexpr std::string_view kBridgeWorld = "tessil-bridge";

/// The script injected at document start into each window's top frame, in the page's world. It
/// defines `window.__TESSIL_INTERNALS__` = { label, invoke(cmd, args), transformCallback(fn),
/// dispatchChannel(id, payload) }: frozen, not writable, not configurable. It knows no token:
/// `invoke` hands its command to the bridge script through events on the document.
std::string page_object_script(std::string_view label);

/// The script injected at document start into each window's top frame, in `kBridgeWorld`. It
/// takes the page object's commands, adds the window's token as text and posts them to the
/// channel, and hands the answers back. Frames other than the top one do not get it.
std::string bridge_script(std::string_view token);

/// A script that hands `payload` to the callback registered under `channel_id`. Ids come
/// from the page, so only whole numbers 0 … 2^53−1 are put into a script.
Result<std::string> channel_script(double channel_id, const nlohmann::json& payload);

/// A script that sets `window[name]` to `value` before the page's own scripts run. The value is
/// written as ASCII JSON, which is data in a script: no text inside it can run.
std::string page_data_script(std::string_view name, const nlohmann::json& value);

/// A fresh per-window token: 32 random bytes as hex, from the system's random source.
std::string new_window_token();

}  // namespace tessil::gtk
