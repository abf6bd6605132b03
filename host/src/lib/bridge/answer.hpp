#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/core/result.hpp"

namespace tessil {

/// What a command call resolves with: its JSON value (null when it has none), or the error
/// text with which the page's call is rejected.
using Answer = Result<nlohmann::json>;

/// Receives a call's answer. Called exactly once per call, on any thread, except for a call
/// whose body ends the process, which is never answered.
using AnswerFn = std::function<void(Answer)>;

/// The text that travels back to the page: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
/// The page-side `invoke` resolves with the value or rejects with the plain error string.
std::string answer_envelope(const Answer& answer);

}  // namespace tessil
