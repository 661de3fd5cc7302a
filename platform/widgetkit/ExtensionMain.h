#pragma once

#include "RequestProtocol.h"
#include "platform/foundation/Value.h"
#include "platform/intentkit/Object.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace platform {

// The extension runtime of one program: its principal object, made from the
// class that the bundle's information dictionary names, and the requests it
// serves. Programs register their methods on `shared()` before NSExtensionMain.
//
// Info.plist layout:
//   NSExtension → { NSExtensionPrincipalClass = "IntentHandler",
//                   NSExtensionAttributes → { IntentsSupported = ["OneCircleWidgetIntent", …] } }
class ExtensionRuntime {
public:
    static ExtensionRuntime& shared();

    RequestDispatcher& dispatcher() { return dispatcher_; }
    const std::shared_ptr<Object>& principal() const { return principal_; }

    // Makes the principal object from an information dictionary. Without a
    // principal class there is nothing to make and the answer is true; a class
    // the registry does not know is logged and gives false. A principal that
    // provides intent handlers gets the configuration questions registered.
    bool loadPrincipal(const Dictionary& infoDictionary);

    // Serves until the end of input; the process's exit status: 0, or 1 when
    // an answer could not be written.
    int run(std::istream& in, std::ostream& out);

private:
    RequestDispatcher dispatcher_;
    std::shared_ptr<Object> principal_;
};

// The entry of an extension program: loads the main bundle's principal class,
// then answers one JSON request per line of standard input on standard output
// until the end of input. Returns the exit status: 0, or 1 when the bundle
// names a class that does not exist or an answer could not be written (a full
// disk, a host that closed its end), which is logged and ends the loop.
int NSExtensionMain(int argc, char* argv[]);

}  // namespace platform
