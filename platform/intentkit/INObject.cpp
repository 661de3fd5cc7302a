/*
 * Builds INObjects from their three fields and stores them in archives. Every factory and decode
 * goes through initialize, so fields are only set together. Decoding reads all three fields, then
 * accepts the object only when none had the wrong type and a display string exists.
 */
#include "INObject.h"

namespace platform {

// The plain initialiser gives no identifier, an empty display string and no hint.
std::shared_ptr<INObject> INObject::init() { return make<INObject>(std::nullopt, "", std::nullopt); }

std::shared_ptr<INObject> INObject::initWithIdentifier(std::optional<std::string> identifier, std::string displayString,
                                                       std::optional<std::string> pronunciationHint) {
    return make<INObject>(std::move(identifier), std::move(displayString), std::move(pronunciationHint));
}

// makeDecoded builds the type it is given, so a subclass factory gets its own type through the
// same decode.
std::shared_ptr<INObject> INObject::initWithCoder(Coder& coder) { return makeDecoded<INObject>(coder); }

void INObject::initialize(std::optional<std::string> identifier, std::string displayString,
                          std::optional<std::string> pronunciationHint) {
    identifier_ = std::move(identifier);
    displayString_ = std::move(displayString);
    pronunciationHint_ = std::move(pronunciationHint);
}

bool INObject::decode(Coder& coder) {
    auto identifier = coder.decodeString("identifier");
    auto displayString = coder.decodeString("displayString");
    auto pronunciationHint = coder.decodeString("pronunciationHint");
    // All three fields are read before this check, so a wrong type in any of them fails. A missing
    // identifier or hint is allowed; a missing display string is not.
    if (coder.failed() || !displayString) return false;
    initialize(std::move(identifier), std::move(*displayString), std::move(pronunciationHint));
    return true;
}

void INObject::encodeWithCoder(Coder& coder) const {
    coder.encodeString("identifier", identifier_);
    coder.encodeString("displayString", displayString_);
    coder.encodeString("pronunciationHint", pronunciationHint_);
}

std::string INObject::description() const {
    // With no identifier and display string "Rice", this gives "<INObject identifier=(none)
    // displayString=Rice>".
    return "<" + className() + " identifier=" + identifier_.value_or("(none)") + " displayString=" + displayString_ + ">";
}

}  // namespace platform
