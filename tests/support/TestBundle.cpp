/*
 * Assembles a bundle folder for a test by copying resource folders into a temporary folder,
 * writing an Info.plist built from InfoPlist, and then making the folder the main bundle.
 * TestAppGroups points the app-group containers root at its own temporary folder. It creates group
 * containers beneath that root on request and writes a group's user defaults there as a property
 * list.
 */
#include "tests/support/TestBundle.h"

#include "platform/foundation/PropertyList.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace vimo::test {

fs::path sourceDir() { return VIMO_SOURCE_DIR; }

platform::Dictionary InfoPlist::dictionary() const {
    // The result starts from extra, so a named field that is set overwrites the same key in extra,
    // while an absent field leaves extra's value in place.
    platform::Dictionary info = extra;
    auto put = [&info](const char* key, const std::optional<std::string>& value) {
        if (value) info[key] = *value;
    };
    put("CFBundleExecutable", executable);
    put("DataModelName", dataModelName);
    put("PersistentContainerName", persistentContainerName);
    put("AppGroupIdentifier", appGroupIdentifier);
    put("CloudContainerIdentifier", cloudContainerIdentifier);
    put("VimoURLScheme", urlScheme);
    return info;
}

std::vector<fs::path> programResourceFolders() {
    return {sourceDir() / "resources/shared", sourceDir() / "resources/model", sourceDir() / "resources/pellora"};
}

TestBundle::TestBundle(InfoPlist info, const std::vector<fs::path>& resourceFolders) {
    // Folders are copied in order with overwriting, so a later folder's file replaces an earlier
    // one at the same relative path.
    for (const fs::path& folder : resourceFolders) {
        fs::copy(folder, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The Info.plist is written after the copies so that it replaces any copied one.
    if (!platform::PropertyList::writeFile(dir_.path() / "Info.plist", platform::Value(info.dictionary()))) {
        throw std::runtime_error("cannot write the test bundle's Info.plist");
    }
    // This runs last, so a failed copy or write throws before the folder becomes the main bundle.
    mainBundle_.emplace(dir_.path());
}

TestAppGroups::TestAppGroups() { root_.emplace(dir_.path()); }

fs::path TestAppGroups::container(const std::string& groupIdentifier) const {
    fs::path folder = dir_.path() / groupIdentifier;
    fs::create_directories(folder);
    return folder;
}

fs::path TestAppGroups::userDefaultsFile(const std::string& groupIdentifier) const {
    // For group.com.vimo.widgets this gives
    // <root>/group.com.vimo.widgets/Library/Preferences/group.com.vimo.widgets.plist. Only the
    // group folder is created here, so the caller must create Library/Preferences.
    return container(groupIdentifier) / "Library/Preferences" / (groupIdentifier + ".plist");
}

void TestAppGroups::writeUserDefaults(const platform::Dictionary& values, const std::string& groupIdentifier) const {
    fs::path file = userDefaultsFile(groupIdentifier);
    fs::create_directories(file.parent_path());
    if (!platform::PropertyList::writeFile(file, platform::Value(values))) {
        throw std::runtime_error("cannot write the user defaults " + file.string());
    }
}

}  // namespace vimo::test
