// widget-host: the command a user runs to see the widgets, standing in for
// the phone's widget host. See `widget-host --help`.
#include "tools/widget-host/WidgetHost.h"

#include "platform/foundation/StandardOutput.h"

#include <iostream>

namespace {

int run(int argc, char* argv[]) {
    try {
        auto line = vimo::host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        vimo::host::WidgetHost host(line, std::cout);
        host.run();
        return 0;
    } catch (const vimo::host::HostError& error) {
        std::cerr << "widget-host: " << error.what() << "\n";
        if (argc < 2) std::cerr << vimo::host::usage();
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "widget-host: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    platform::CheckedStandardOutput output;
    return output.finish(run(argc, argv), "widget-host");
}
