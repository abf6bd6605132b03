#include "platform/gtk/page/page_object.hpp"

#include <sys/random.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tessil::gtk {

namespace {

std::string js_string(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Kept as one template so the page-side contract reads in one place; LABEL and TOKEN are
// replaced by JSON string literals.
constexpr std::string_view kTemplate = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessilIpc;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify, parse = JSON.parse;
  const then = Promise.prototype.then;
  const PromiseCtor = Promise;
  const label = @LABEL@;
  const token = @TOKEN@;
  const callbacks = new Map();
  let nextCallback = 1;
  const invoke = (cmd, args) => {
    let text;
    try {
      text = stringify({ cmd, args: args === undefined ? {} : args, token });
    } catch (error) {
      return PromiseCtor.reject(String(error));
    }
    return new PromiseCtor((resolve, reject) => {
      then.call(post(text), (reply) => {
        let answer;
        try { answer = parse(reply); } catch (error) { reject("unreadable answer"); return; }
        if (answer.ok) resolve(answer.value === undefined ? null : answer.value);
        else reject(String(answer.error));
      }, () => reject("message refused"));
    });
  };
  const internals = Object.freeze({
    label,
    invoke,
    transformCallback(fn) {
      const id = nextCallback++;
      callbacks.set(id, fn);
      return id;
    },
    dispatchChannel(id, payload) {
      const fn = callbacks.get(id);
      if (typeof fn === "function") fn(payload);
    },
  });
  Object.defineProperty(window, "__TESSIL_INTERNALS__", {
    value: internals, writable: false, configurable: false, enumerable: false,
  });
})();
)JS";

void replace_once(std::string& text, std::string_view marker, const std::string& value) {
  auto at = text.find(marker);
  if (at == std::string::npos) throw std::logic_error("page object template lost a marker");
  text.replace(at, marker.size(), value);
}

}  // namespace

std::string page_object_script(std::string_view label, std::string_view token) {
  std::string script(kTemplate);
  replace_once(script, "@LABEL@", js_string(label));
  replace_once(script, "@TOKEN@", js_string(token));
  return script;
}

Result<std::string> channel_script(double channel_id, const nlohmann::json& payload) {
  constexpr double kMaxSafeInteger = 9007199254740991.0;
  if (!std::isfinite(channel_id) || channel_id < 0 || channel_id > kMaxSafeInteger ||
      std::floor(channel_id) != channel_id) {
    return fail("invalid channel id");
  }
  auto id = static_cast<std::uint64_t>(channel_id);
  return "window.__TESSIL_INTERNALS__.dispatchChannel(" + std::to_string(id) + ", " +
         payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

std::string new_window_token() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) throw std::runtime_error("no random bytes for a window token");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

}  // namespace tessil::gtk
