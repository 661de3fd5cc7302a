#pragma once

#include <cstdint>

#include "Url.h"
#include "Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A folder of program resources: Info.plist at its root, resource files, and
// language folders "<lang>.lproj" with string tables "<Table>.strings" and
// "<Table>.stringsdict". A language folder opened as a bundle of its own reads
// its own tables in its own language.
//
// Bundles are created once per folder and live as long as the process, so
// each string table is read once; every operation is safe from any thread.
class Bundle {
    struct Key {};

public:
    // The folder of the running executable, or the folder a test set.
    static std::shared_ptr<Bundle> mainBundle();
    // nullopt goes back to the executable's folder.
    static void setMainBundlePathForTesting(std::optional<std::filesystem::path> path);
    // None when the path is no folder.
    static std::shared_ptr<Bundle> bundleWithPath(const std::filesystem::path& path);

    // The language of `localizations` that serves `preferences` best: an exact
    // match ("de-AT"), then ever shorter prefixes ("de"), preference by
    // preference; then "en", then "Base"; none when there is neither.
    static std::optional<std::string> preferredLocalization(const std::vector<std::string>& localizations,
                                                            const std::vector<std::string>& preferences);

    Bundle(Key, std::filesystem::path path);

    const std::string& bundlePath() const { return path_; }
    // Info.plist at the bundle's root; empty when it is missing or unreadable.
    const Dictionary& infoDictionary() const;
    std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;

    // The path of "<name>.<type>" at the bundle's root (or in inDirectory
    // there), else in the folder of the bundle's language. Without a name, the
    // first resource of that type in name order: pathForResource(nullopt,
    // "lproj") is ".../Base.lproj" before ".../de.lproj".
    std::optional<std::string> pathForResource(const std::optional<std::string>& name, const std::string& type) const;
    std::optional<std::string> pathForResource(const std::optional<std::string>& name, const std::string& type,
                                               const std::optional<std::string>& inDirectory) const;
    std::optional<Url> URLForResource(const std::optional<std::string>& name, const std::string& type) const;

    // The languages of the bundle's "<lang>.lproj" folders, in name order.
    const std::vector<std::string>& localizations() const;
    // The language whose tables lookups read: the folder's own for a language
    // folder, else the preferredLocalization of the device's preferred
    // languages; none when the tables lie at the bundle's root.
    std::optional<std::string> localization() const;

    // The text of a key in a string table (none or "" is "Localizable"). A
    // plural entry of "<Table>.stringsdict" wins over "<Table>.strings" and
    // comes back as its format text with its variants attached (FormatConfig.h).
    // A missing key gives the value when it is not empty, else the key.
    std::string localizedStringForKey(const std::string& key, const std::optional<std::string>& value,
                                      const std::optional<std::string>& table) const;

private:
    struct Table {
        std::map<std::string, std::string> texts;  // plural entries already hold their attached variants
    };

    std::shared_ptr<const Table> tableNamed(const std::string& name) const;
    std::shared_ptr<const Table> sharedTableNamed(const std::string& name,
                                                  const std::optional<std::string>& localization) const;
    std::shared_ptr<const Table> loadTable(const std::filesystem::path& folder, const std::string& language,
                                           const std::string& name) const;
    std::optional<std::string> findResource(const std::filesystem::path& folder, const std::optional<std::string>& name,
                                            const std::string& type) const;

    std::string path_;
    bool isLanguageFolder_;

    mutable std::once_flag infoOnce_;
    mutable Dictionary info_;
    mutable std::once_flag localizationsOnce_;
    mutable std::vector<std::string> localizations_;

    mutable std::mutex mutex_;
    mutable std::optional<std::vector<std::string>> resolvedFor_;  // the preferences localization_ was chosen for
    mutable std::optional<std::string> localization_;
    // The tables looked up, while the process-wide tables they came from are
    // kept and, in a bundle that is no language folder, while the language
    // they were read in is still the one chosen.
    mutable std::vector<std::pair<std::string, std::shared_ptr<const Table>>> tables_;
    mutable std::uint64_t tablesGeneration_ = 0;
    mutable std::optional<std::string> tablesLocalization_;
};

// Points the main bundle at a folder for a scope and back at the previous
// setting after it.
class ScopedMainBundlePath {
public:
    explicit ScopedMainBundlePath(std::filesystem::path path);
    ~ScopedMainBundlePath();
    ScopedMainBundlePath(const ScopedMainBundlePath&) = delete;
    ScopedMainBundlePath& operator=(const ScopedMainBundlePath&) = delete;

private:
    std::optional<std::filesystem::path> saved_;
};

}  // namespace platform
