#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "lib/bridge/payload.hpp"
#include "lib/core/result.hpp"

namespace tessil::gtk {

/// Every page of the app lives under this root; the bridge serves nothing else.
inline constexpr std::string_view kAppRoot = "tessil://localhost/";

/// Whether `uri` is one of the app's own pages.
bool is_app_uri(std::string_view uri);
/// Whether a page may ask for `uri` to be opened in the user's browser (http, https, mailto).
bool is_external_openable(std::string_view uri);

/// The longest address a page may ask a new window for.
inline constexpr std::size_t kMaxWindowAddress = 2048;

/// The route a page's request for a new window on `uri` opens, when it is one of the two
/// dashboard routes of the app ("/dashboard" or "/dashboard/folder/<id>", the id 1 to 128
/// letters, digits, "-" or "_"); its query is kept, its fragment dropped. Every other address
/// of the app, one with characters outside printable ASCII and one longer than
/// `kMaxWindowAddress` give none.
std::optional<std::string> dashboard_window_route(std::string_view uri);

/// A page's command, accepted for dispatch.
struct PageCommand {
  std::string cmd;
  ArgPayload args;
};

/// Checks one message that arrived on a window's bridge channel. It is accepted only when the
/// window's view shows an app page, the text parses within the JSON limits as an object with a
/// string `cmd`, and its `token` is the window's own. Only the bridge script of the top frame
/// can post to the channel at all (see `kBridgeWorld`); the token checks that what arrives came
/// from it. The failure text is for the warning line; the page only learns that its message
/// was refused.
Result<PageCommand> accept_page_message(std::string_view text, std::string_view window_token,
                                        std::string_view view_uri);

/// The text a refused message is answered with.
inline constexpr std::string_view kRefusedMessage = "message refused";

}  // namespace tessil::gtk
