// One request line through Pellora's widget requests over the sample
// container: whatever kind, family, display size and configuration the line
// gives, the answer is one line of JSON with the request's id and a result or
// an error, and every view in it is one the widget host can read.
#include "FuzzSupport.h"
#include "PelloraFixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::pellora();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto line = vimo::fuzz::text(data, size);
    line = line.substr(0, line.find('\n'));  // the runtime reads line by line
    vimo::fuzz::answerPelloraRequest(line);
    return 0;
}
