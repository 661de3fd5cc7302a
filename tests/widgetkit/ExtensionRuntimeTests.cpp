/*
 * Tests the extension runtime, which loads the principal class named in an information dictionary
 * and answers JSON request lines about intent parameters through its dispatcher. Test intents,
 * extensions and a handling protocol are registered once per suite. Each intent definition's kind
 * parameter routes provideOptions and defaultValue to the handler through dynamic casts. Two
 * globals choose how the pet extension answers, and SetUp resets them so no case sees another's
 * choice. The cases check load results and logs, the JSON answers for results and each error code,
 * and refusals for undeclared intents and for handlers that lack the protocol.
 */
#include "platform/foundation/SystemLog.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INExtension.h"
#include "platform/intentkit/INIntentDefinition.h"
#include "platform/widgetkit/ExtensionMain.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The intent the pet extension accepts; kClassName is the name request lines and the registry use
// for it.
class PetIntent : public INIntent {
public:
    static constexpr const char* kClassName = "PetIntent";
    static std::shared_ptr<PetIntent> init() { return std::make_shared<PetIntent>(); }
    std::string className() const override { return kClassName; }
};

// A second intent that the extension declines to handle.
class ChoreIntent : public INIntent {
public:
    static constexpr const char* kClassName = "ChoreIntent";
    static std::shared_ptr<ChoreIntent> init() { return std::make_shared<ChoreIntent>(); }
    std::string className() const override { return kClassName; }
};

using Completion = std::function<void(std::shared_ptr<INObjectCollection<INObject>>, std::optional<Error>)>;

// The protocol the kind parameter casts handlers to. The default defaultKindForPet returns
// nullptr, meaning the handler has no default value.
class PetIntentHandling : public virtual ObjectProtocol {
public:
    virtual void provideKindOptionsCollectionForPet(const std::shared_ptr<PetIntent>& intent, const Completion& completion) = 0;
    virtual std::shared_ptr<INObject> defaultKindForPet(const std::shared_ptr<PetIntent>&) { return nullptr; }
};

// How the test extension answers the options question.
enum class Answer { sections, error, nothing, twice };
// Read by PetExtension on every call; each case sets them before asking.
Answer gAnswer = Answer::sections;
bool gHasDefault = true;

class PetExtension : public INExtension, public PetIntentHandling {
public:
    static constexpr const char* kClassName = "PetExtension";
    static std::shared_ptr<PetExtension> init() { return std::make_shared<PetExtension>(); }
    std::string className() const override { return kClassName; }

    // Declines ChoreIntent by returning no handler and answers every other intent itself, which
    // produces the unsupportedIntent answer for ChoreIntent.
    std::shared_ptr<Object> handlerForIntent(const std::shared_ptr<INIntent>& intent) override {
        return std::dynamic_pointer_cast<ChoreIntent>(intent) ? nullptr : shared_from_this();
    }
    void provideKindOptionsCollectionForPet(const std::shared_ptr<PetIntent>&, const Completion& completion) override {
        auto cat = INObject::initWithIdentifier("cat", "Cat");
        // An absent identifier, which answers carry as a JSON null.
        auto dog = INObject::initWithIdentifier(std::nullopt, "Dog");
        switch (gAnswer) {
        case Answer::sections:
            // Includes an untitled empty section, which must still appear in the answer with a
            // null title and no items.
            completion(INObjectCollection<INObject>::initWithSections(
                           {INObjectSection<INObject>("Pets", {cat, dog}), INObjectSection<INObject>(std::nullopt, {})}),
                       std::nullopt);
            break;
        case Answer::error: completion(nullptr, Error{7, "PetDomain", "no pets today"}); break;
        // Never calls completion, so the runtime must report that the handler did not answer.
        case Answer::nothing: break;
        // Calls completion twice; the expected answer holds only the first call's cat.
        case Answer::twice:
            completion(INObjectCollection<INObject>::initWithItems({cat}), std::nullopt);
            completion(INObjectCollection<INObject>::initWithItems({dog}), std::nullopt);
            break;
        }
    }
    std::shared_ptr<INObject> defaultKindForPet(const std::shared_ptr<PetIntent>&) override {
        return gHasDefault ? INObject::initWithIdentifier("cat", "Cat") : nullptr;
    }
};

// An extension whose handler does not adopt the pet protocol.
class StrangerExtension : public INExtension {
public:
    static constexpr const char* kClassName = "StrangerExtension";
    static std::shared_ptr<StrangerExtension> init() { return std::make_shared<StrangerExtension>(); }
    std::string className() const override { return kClassName; }
    std::shared_ptr<Object> handlerForIntent(const std::shared_ptr<INIntent>&) override { return shared_from_this(); }
};

// Both hooks return false or nullopt when the handler lacks the pet protocol; the runtime turns
// that into the "does not answer its questions" error. Otherwise they forward the cast intent to
// the handler.
INParameterDefinition kindParameter() {
    INParameterDefinition p;
    p.name = "kind";
    p.valueClassName = INObject::kClassName;
    p.provideOptions = [](const std::shared_ptr<Object>& handler, const std::shared_ptr<INIntent>& intent,
                          const INObjectCollectionCompletion& completion) {
        auto h = std::dynamic_pointer_cast<PetIntentHandling>(handler);
        if (!h) return false;
        h->provideKindOptionsCollectionForPet(std::dynamic_pointer_cast<PetIntent>(intent), completion);
        return true;
    };
    p.defaultValue = [](const std::shared_ptr<Object>& handler,
                        const std::shared_ptr<INIntent>& intent) -> std::optional<std::shared_ptr<INObject>> {
        auto h = std::dynamic_pointer_cast<PetIntentHandling>(handler);
        // nullopt here means the handler cannot answer. An engaged nullptr instead means a default
        // of nothing, which becomes a null result.
        if (!h) return std::nullopt;
        return h->defaultKindForPet(std::dynamic_pointer_cast<PetIntent>(intent));
    };
    return p;
}

// Builds an Info.plist-shaped dictionary naming the principal. IntentsSupported is added only when
// a list is given, and without it these tests see every intent answered.
Dictionary infoNaming(const char* principal, std::vector<Value> supported = {}) {
    Dictionary extension{{"NSExtensionPrincipalClass", Value(principal)}};
    if (!supported.empty()) extension["NSExtensionAttributes"] = Dictionary{{"IntentsSupported", Array(supported)}};
    return {{"NSExtension", extension}};
}

class ExtensionRuntimeTest : public ::testing::Test {
protected:
    // Runs once for the suite. Both intents share the kind parameter, so ChoreIntent fails only at
    // the handler lookup.
    static void SetUpTestSuite() {
        ClassRegistry::registerClass<PetIntent, INIntent>();
        ClassRegistry::registerClass<ChoreIntent, INIntent>();
        ClassRegistry::registerClass<PetExtension, INExtension>();
        ClassRegistry::registerClass<StrangerExtension, INExtension>();
        INIntentDefinitions::add({PetIntent::kClassName, {kindParameter()}});
        INIntentDefinitions::add({ChoreIntent::kClassName, {kindParameter()}});
    }
    void SetUp() override {
        gAnswer = Answer::sections;
        gHasDefault = true;
    }
};

TEST_F(ExtensionRuntimeTest, InformationDictionaryNamesThePrincipal) {
    struct Case {
        const char* name;
        Dictionary info;
        bool loads;
        const char* principal;  // nullptr: none
        bool answersIntents;
        // A missing or non-dictionary NSExtension still loads, with no principal. Only a named
        // class that is not registered, or a name that is not text, fails to load and logs a line.
        // NSObject loads but is no intents extension, so the dispatcher lacks both methods.
        const char* log;
    } cases[] = {
        {"no information", {}, true, nullptr, false, nullptr},
        {"extension without class", {{"NSExtension", Dictionary{}}}, true, nullptr, false, nullptr},
        {"extension not a dictionary", {{"NSExtension", Value("PetExtension")}}, true, nullptr, false, nullptr},
        {"intents extension", infoNaming("PetExtension"), true, "PetExtension", true, nullptr},
        {"plain object", infoNaming("NSObject"), true, "NSObject", false, nullptr},
        {"unknown class", infoNaming("Missing"), false, nullptr, false,
         "Unable to find NSExtensionPrincipalClass (Missing) in the extension"},
        {"class not a text", {{"NSExtension", Dictionary{{"NSExtensionPrincipalClass", Value(3)}}}}, false, nullptr, false,
         "NSExtensionPrincipalClass is not a class name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        ExtensionRuntime runtime;
        EXPECT_EQ(runtime.loadPrincipal(c.info), c.loads);
        EXPECT_EQ(runtime.principal() ? runtime.principal()->className() : "", c.principal ? c.principal : "");
        // The two intent methods are present only when the principal is an intents extension.
        EXPECT_EQ(runtime.dispatcher().handlesMethod("provideOptions"), c.answersIntents);
        EXPECT_EQ(runtime.dispatcher().handlesMethod("defaultValue"), c.answersIntents);
        // Failures must log exactly the one expected line; successes must log nothing.
        EXPECT_EQ(log.lines(), c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{});
    }
}

TEST_F(ExtensionRuntimeTest, AnswersTheConfigurationQuestions) {
    struct Case {
        const char* name;
        Answer answer;
        bool hasDefault;
        const char* line;
        const char* expected;
    } cases[] = {
        {"options in sections", Answer::sections, true, R"({"id":1,"method":"provideOptions","intent":"PetIntent","parameter":"kind"})",
         R"({"id":1,"result":{"sections":[{"title":"Pets","items":[{"identifier":"cat","displayString":"Cat"},)"
         R"({"identifier":null,"displayString":"Dog"}]},{"title":null,"items":[]}]}})"},
        {"completion called twice", Answer::twice, true, R"({"id":2,"method":"provideOptions","intent":"PetIntent","parameter":"kind"})",
         R"({"id":2,"result":{"sections":[{"title":null,"items":[{"identifier":"cat","displayString":"Cat"}]}]}})"},
        {"handler error", Answer::error, true, R"({"id":3,"method":"provideOptions","intent":"PetIntent","parameter":"kind"})",
         R"({"id":3,"error":{"code":"handlerFailed","message":"no pets today"}})"},
        {"no completion", Answer::nothing, true, R"({"id":4,"method":"provideOptions","intent":"PetIntent","parameter":"kind"})",
         R"({"id":4,"error":{"code":"internalError","message":"the handler did not answer"}})"},
        {"default", Answer::sections, true, R"({"id":5,"method":"defaultValue","intent":"PetIntent","parameter":"kind"})",
         R"({"id":5,"result":{"identifier":"cat","displayString":"Cat"}})"},
        {"no default", Answer::sections, false, R"({"id":6,"method":"defaultValue","intent":"PetIntent","parameter":"kind"})",
         R"({"id":6,"result":null})"},
        {"intent without handler", Answer::sections, true, R"({"id":7,"method":"defaultValue","intent":"ChoreIntent","parameter":"kind"})",
         R"({"id":7,"error":{"code":"unsupportedIntent","message":"no handler for ChoreIntent"}})"},
        {"unknown intent", Answer::sections, true, R"({"id":8,"method":"defaultValue","intent":"petIntent","parameter":"kind"})",
         R"({"id":8,"error":{"code":"unknownIntent","message":"unknown intent \"petIntent\""}})"},
        {"class that is no intent", Answer::sections, true, R"({"id":9,"method":"provideOptions","intent":"PetExtension","parameter":"kind"})",
         R"({"id":9,"error":{"code":"unknownIntent","message":"unknown intent \"PetExtension\""}})"},
        {"unknown parameter", Answer::sections, true, R"({"id":10,"method":"provideOptions","intent":"PetIntent","parameter":"Kind"})",
         R"({"id":10,"error":{"code":"unknownParameter","message":"PetIntent has no parameter \"Kind\""}})"},
        {"missing intent", Answer::sections, true, R"({"id":11,"method":"provideOptions","parameter":"kind"})",
         R"({"id":11,"error":{"code":"missingField","message":"the request has no \"intent\" member"}})"},
        {"parameter not text", Answer::sections, true, R"({"id":12,"method":"defaultValue","intent":"PetIntent","parameter":1})",
         R"({"id":12,"error":{"code":"invalidField","message":"the \"parameter\" member must be a text"}})"},
    };
    // One runtime answers all cases; only the globals change between them.
    ExtensionRuntime runtime;
    ASSERT_TRUE(runtime.loadPrincipal(infoNaming("PetExtension")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gAnswer = c.answer;
        gHasDefault = c.hasDefault;
        EXPECT_EQ(runtime.dispatcher().answer(c.line), c.expected);
    }
}

TEST_F(ExtensionRuntimeTest, OnlyDeclaredIntentsAndAdoptingHandlersAreAnswered) {
    ExtensionRuntime limited;
    // IntentsSupported lists ChoreIntent and the number 5, so PetIntent is refused even though the
    // extension would handle it. The non-text entry must not make loading fail.
    ASSERT_TRUE(limited.loadPrincipal(infoNaming("PetExtension", {Value("ChoreIntent"), Value(5)})));
    EXPECT_EQ(limited.dispatcher().answer(R"({"id":1,"method":"defaultValue","intent":"PetIntent","parameter":"kind"})"),
              R"({"id":1,"error":{"code":"unsupportedIntent","message":"this extension does not handle PetIntent"}})");

    ExtensionRuntime stranger;
    // StrangerExtension returns itself as the handler but does not adopt PetIntentHandling, so
    // both hooks refuse.
    ASSERT_TRUE(stranger.loadPrincipal(infoNaming("StrangerExtension")));
    for (const char* method : {"provideOptions", "defaultValue"}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(stranger.dispatcher().answer(std::string(R"({"id":2,"method":")") + method +
                                               R"(","intent":"PetIntent","parameter":"kind"})"),
                  R"({"id":2,"error":{"code":"unsupportedIntent","message":"the handler of PetIntent does not answer its questions"}})");
    }
}

}  // namespace
