#pragma once

namespace vimo {

// Makes the intent, response, option, resolution-result and handler classes
// known to the runtime by name, with the definitions of both intents (their
// "type" parameter and how a handler is asked for its options and default).
// Safe to call more than once and from any thread.
void registerIntentClasses();

}  // namespace vimo
