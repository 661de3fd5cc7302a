// Servings are JSON that the host app stored with a food; the widgets read
// them back from the shared store.
#include "FuzzSupport.h"

#include "store/VimoServingPresentable.h"

using vimo::VimoServingPresentable;

namespace {

// A record that was read writes back and reads again to the same fields
// (a text that is no UTF-8 or a number that is not finite may fail to write).
void checkRoundTrip(const VimoServingPresentable& serving) {
    auto json = serving.toJSONString();
    if (!json) return;
    auto again = VimoServingPresentable::initWithJSONString(*json);
    if (!again) vimo::fuzz::fail("a written serving does not read back");
    if (again->toDictionary() != serving.toDictionary()) vimo::fuzz::fail("a serving changes on a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string json(vimo::fuzz::text(data, size));
    if (auto serving = VimoServingPresentable::initWithJSONString(json)) {
        checkRoundTrip(*serving);
        serving->copy();
        serving->isHundredQuantityServing();
    }
    auto list = VimoServingPresentable::createServingsFromJSON(json);
    if (auto written = VimoServingPresentable::createJSONFromServingsArray(list)) {
        if (VimoServingPresentable::createServingsFromJSON(*written).size() != list.size())
            vimo::fuzz::fail("a written serving list reads back with another length");
    }
    return 0;
}
