/*
 * Death tests for the untyped resolution factories of the OneCircleWidgetType and FoodListType
 * result classes. Each call must stop the process and print exactly "<program>/<type>:<line>:
 * Fatal error". The program part is read from CFBundleExecutable in the main bundle's Info.plist,
 * which ScopedMainBundlePath points at a temporary folder. The last test leaves the plist out and
 * expects the prefix "intents_tests" instead.
 */
#include "intents/FoodListType.h"
#include "intents/OneCircleWidgetType.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vimo;

// Writes a minimal plist holding only CFBundleExecutable. The name is inserted without XML
// escaping, so it must be plain text.
void writeInfoPlist(const std::filesystem::path& bundle, const std::string& executable) {
    vimo::test::writeFile(bundle / "Info.plist",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>CFBundleExecutable</key><string>" + executable + "</string></dict></plist>\n");
}

// The untyped resolution operations exist only to stop the process; the
// message names the program whose copy of the class stopped.
TEST(FatalResolutionDeathTest, UntypedOperationsStopWithFileAndLine) {
    auto object = platform::INObject::initWithIdentifier("carbs", "Carbs");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"one circle success", [&] { OneCircleWidgetTypeResolutionResult::successWithResolvedObject(object); },
         "/OneCircleWidgetType:44: Fatal error\n"},
        {"one circle disambiguation", [&] { OneCircleWidgetTypeResolutionResult::disambiguationWithObjectsToDisambiguate({object}); },
         "/OneCircleWidgetType:49: Fatal error\n"},
        {"one circle confirmation", [&] { OneCircleWidgetTypeResolutionResult::confirmationRequiredWithObjectToConfirm(nullptr); },
         "/OneCircleWidgetType:54: Fatal error\n"},
        {"food list success", [&] { FoodListTypeResolutionResult::successWithResolvedObject(nullptr); },
         "/FoodListType:44: Fatal error\n"},
        {"food list disambiguation", [&] { FoodListTypeResolutionResult::disambiguationWithObjectsToDisambiguate({}); },
         "/FoodListType:49: Fatal error\n"},
        {"food list confirmation", [&] { FoodListTypeResolutionResult::confirmationRequiredWithObjectToConfirm(object); },
         "/FoodListType:54: Fatal error\n"},
    };
    // Two program names show that the prefix comes from the bundle, not from the type. The folder
    // and the main-bundle setting last for one pass of the loop.
    for (const char* program : {"Sundrel", "Pellora"}) {
        vimo::test::TempDir bundle;
        writeInfoPlist(bundle.path(), program);
        platform::ScopedMainBundlePath mainBundle(bundle.path());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            EXPECT_DEATH(c.call(), std::string("^") + program + c.message + "$");
        }
    }
}

TEST(FatalResolutionDeathTest, WithoutBundleExecutableTheFileNameNamesTheProgram) {
    vimo::test::TempDir emptyBundle;
    platform::ScopedMainBundlePath mainBundle(emptyBundle.path());
    EXPECT_DEATH(OneCircleWidgetTypeResolutionResult::successWithResolvedObject(nullptr),
                 "^intents_tests/OneCircleWidgetType:44: Fatal error\n$");
}

}  // namespace
