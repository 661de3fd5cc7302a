#pragma once

#include "tests/support/TempDir.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// The checked-out source tree (for resources/).
std::filesystem::path sourceDir();

// The information-dictionary values of a test bundle; an absent value leaves
// its key out. The defaults are the Pellora bundle's.
struct InfoPlist {
    std::optional<std::string> executable = "Pellora";
    std::optional<std::string> dataModelName = "VimoModel";
    std::optional<std::string> persistentContainerName = "VimoModel";
    std::optional<std::string> appGroupIdentifier = "group.com.vimo.widgets";
    std::optional<std::string> cloudContainerIdentifier = "iCloud.com.vimo.app";
    std::optional<std::string> urlScheme = "vimo";
    platform::Dictionary extra;  // further keys, written as given

    platform::Dictionary dictionary() const;
};

// The resources of the Pellora bundle (those it shares with Sundrel, the data
// model and its own); an Info.plist among them gives way to the test's own.
std::vector<std::filesystem::path> programResourceFolders();

// A bundle folder assembled in a temporary folder from resource folders and an
// Info.plist, made the main bundle for the scope of the object.
//
//   TestBundle bundle;                                    // the Pellora bundle
//   TestBundle bare(InfoPlist{.appGroupIdentifier = {}});  // without an app group
class TestBundle {
public:
    explicit TestBundle(InfoPlist info = {},
                        const std::vector<std::filesystem::path>& resourceFolders = programResourceFolders());

    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::optional<platform::ScopedMainBundlePath> mainBundle_;
};

// The root of the app-group containers set to a temporary folder for the
// scope of the object.
class TestAppGroups {
public:
    TestAppGroups();

    const std::filesystem::path& root() const { return dir_.path(); }
    // <root>/<group>/, created.
    std::filesystem::path container(const std::string& groupIdentifier = "group.com.vimo.widgets") const;
    // The user-defaults suite of the group, as the host app writes it.
    std::filesystem::path userDefaultsFile(const std::string& groupIdentifier = "group.com.vimo.widgets") const;
    void writeUserDefaults(const platform::Dictionary& values,
                           const std::string& groupIdentifier = "group.com.vimo.widgets") const;

private:
    TempDir dir_;
    std::optional<platform::ScopedContainersRoot> root_;
};

}  // namespace vimo::test
