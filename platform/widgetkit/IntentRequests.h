#pragma once

#include "RequestProtocol.h"
#include "platform/intentkit/INExtension.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Registers the configuration questions of an intents extension:
//   {"id":1,"method":"provideOptions","intent":"OneCircleWidgetIntent","parameter":"type"}
//     → {"id":1,"result":{"sections":[{"title":null,"items":[{"identifier":"calories","displayString":"Energy"},…]}]}}
//   {"id":2,"method":"defaultValue","intent":"FoodListTypeIntent","parameter":"type"}
//     → {"id":2,"result":{"identifier":"Favorites","displayString":"Favorites"}}  (or "result":null)
// The extension is asked for the handler of a fresh intent of the named class.
// `supportedIntents`, when not empty, limits the intents that are answered.
void registerIntentRequests(RequestDispatcher& dispatcher, std::shared_ptr<INIntentHandlerProviding> extension,
                            std::vector<std::string> supportedIntents = {});

}  // namespace platform
