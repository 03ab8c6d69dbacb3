// The firm settings form: reading it into settings, and the checks made
// before they are saved.
#pragma once

#include <optional>
#include <string>

#include "model/records.h"
#include "shell/request.h"

namespace dw {

// `collectSettings`: the form's fields into `into`: texts trimmed, the VAT
// tick, the VAT rate and terms read as typed (0 when not a number), and the
// fee earners rebuilt from the rows in order. Sequences, `sample` and fields
// the form does not show are kept.
void collectSettings(FirmSettings& into, const Request& req);

// Drops the fee earners without a name and says what stops a save, in the
// order asked: the firm name, at least one fee earner, the terms.
std::optional<std::string> checkSettings(FirmSettings& s, const Request& req);

}  // namespace dw
