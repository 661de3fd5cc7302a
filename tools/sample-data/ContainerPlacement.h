#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vimo::sample {

// A container sample-data wrote holds this file.
inline constexpr const char* kSampleMark = ".sample-data";

// What the container's name holds (through a symbolic link, what the link leads to).
enum class Occupant {
    nothing,
    notAFolder,
    emptyFolder,
    sampleContainer,  // holds kSampleMark
    emptyStores,      // folders and object stores without an object: what the programs leave when they open one
    otherContainer,
};

// The place of one group's container under a containers root, held for one
// run. Taking it makes the root as needed, keeps other runs out, puts back a
// container that an interrupted run left aside and removes the hidden folders
// that interrupted runs left beside it. A run that does not finish removes
// the root folders it made.
class ContainerPlacement {
public:
    ContainerPlacement(const std::filesystem::path& root, const std::string& group);
    ~ContainerPlacement();
    ContainerPlacement(const ContainerPlacement&) = delete;
    ContainerPlacement& operator=(const ContainerPlacement&) = delete;

    // The container's name, under the root.
    const std::filesystem::path& container() const { return container_; }
    Occupant occupant() const;

    // Has `write` fill a new folder beside the container, marks it as
    // sample-data's, makes it durable and puts it in the container's place,
    // so that the name holds the whole old container or the whole new one at
    // every instant; a link at the name stays and its folder is replaced, with
    // the old folder's permissions. On any failure the old container stays
    // and the new folder is removed. Throws std::runtime_error with the reason.
    void replace(const std::function<void(const std::filesystem::path&)>& write);

private:
    void take(const std::filesystem::path& root);
    void release();

    std::filesystem::path container_;
    std::filesystem::path folder_;  // where the container's folder is: the name, or where its link leads
    std::vector<std::filesystem::path> madeFolders_;
    int lock_ = -1;
    bool done_ = false;
};

}  // namespace vimo::sample
