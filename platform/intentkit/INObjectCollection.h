#pragma once

#include "INObject.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// One section of options: an optional title over its items.
template <class T>
class INObjectSection {
    static_assert(std::is_base_of_v<INObject, T>);

public:
    INObjectSection(std::optional<std::string> title, std::vector<std::shared_ptr<T>> items)
        : title_(std::move(title)), items_(std::move(items)) {}

    const std::optional<std::string>& title() const { return title_; }
    const std::vector<std::shared_ptr<T>>& items() const { return items_; }

private:
    std::optional<std::string> title_;
    std::vector<std::shared_ptr<T>> items_;
};

// The options offered for a parameter, in sections.
template <class T>
class INObjectCollection {
    static_assert(std::is_base_of_v<INObject, T>);

public:
    // One untitled section holding the items.
    static std::shared_ptr<INObjectCollection> initWithItems(std::vector<std::shared_ptr<T>> items) {
        return initWithSections({INObjectSection<T>(std::nullopt, std::move(items))});
    }
    static std::shared_ptr<INObjectCollection> initWithSections(std::vector<INObjectSection<T>> sections) {
        auto collection = std::make_shared<INObjectCollection>();
        collection->sections_ = std::move(sections);
        return collection;
    }
    // The same sections, seen as collections of a base class of T.
    template <class U>
    static std::shared_ptr<INObjectCollection> initWithCollection(const INObjectCollection<U>& other) {
        static_assert(std::is_base_of_v<T, U>);
        std::vector<INObjectSection<T>> sections;
        for (const auto& section : other.sections())
            sections.emplace_back(section.title(), std::vector<std::shared_ptr<T>>(section.items().begin(), section.items().end()));
        return initWithSections(std::move(sections));
    }

    const std::vector<INObjectSection<T>>& sections() const { return sections_; }
    // Every item of every section, in order.
    std::vector<std::shared_ptr<T>> allItems() const {
        std::vector<std::shared_ptr<T>> items;
        for (const auto& section : sections_) items.insert(items.end(), section.items().begin(), section.items().end());
        return items;
    }

private:
    std::vector<INObjectSection<T>> sections_;
};

}  // namespace platform
