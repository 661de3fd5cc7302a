#pragma once

#include "platform/foundation/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::store {

enum class AttributeType { Integer16, Integer32, Integer64, Decimal, Double, Float, String, Boolean, Date, Binary, UUID };

enum class DeleteRule { NoAction, Nullify, Cascade, Deny };

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::String;
    bool optional = true;
    Value defaultValue;  // null: none

    bool isNumeric() const;
    // Converts a value to this attribute's storage form; throws StoreError for a value of another kind.
    Value coerce(const Value& value) const;
};

struct RelationshipDescription {
    std::string name;
    std::string destinationEntityName;
    std::string inverseName;  // empty: no inverse
    bool toMany = false;
    bool optional = true;
    DeleteRule deleteRule = DeleteRule::Nullify;

    // Set while the model is checked.
    int destinationIndex = -1;
    int inverseIndex = -1;  // relationship index in the destination, or -1
    // A to-one whose source object, once it has handed out its target,
    // keeps that object alive (see ManagedObjectModel's check for rings).
    bool keepsTarget = false;

    // A to-one keeps its target in a column of the source table; a to-many
    // whose inverse is a to-one is read back through that column; any other
    // to-many lives in a join table.
    bool usesJoinTable(const struct EntityDescription& destination) const;
};

struct FetchIndexElement {
    std::string property;
    bool ascending = true;
};

struct FetchIndexDescription {
    std::string name;
    std::vector<FetchIndexElement> elements;
};

struct EntityDescription {
    std::string name;
    std::vector<AttributeDescription> attributes;
    std::vector<RelationshipDescription> relationships;
    std::vector<FetchIndexDescription> indexes;
    int index = -1;  // place in the model

    enum class PropertyKind { None, Attribute, Relationship };
    struct PropertyRef {
        PropertyKind kind = PropertyKind::None;
        int index = -1;
    };
    PropertyRef property(const std::string& name) const;
    const AttributeDescription* attributeNamed(const std::string& name) const;
    const RelationshipDescription* relationshipNamed(const std::string& name) const;

    std::map<std::string, PropertyRef> propertiesByName;
};

// Entities, their properties, fetch indexes and the named configurations that
// say which entities each store holds. Read from the "model.json" file inside
// a compiled model folder (<Name>.momd).
class ManagedObjectModel {
public:
    // None when the folder or its model file is missing or not a valid model.
    static std::shared_ptr<const ManagedObjectModel> initWithContentsOfURL(const std::filesystem::path& momd);
    // Throws StoreError(InvalidModel) with the reason.
    static std::shared_ptr<const ManagedObjectModel> fromJSON(const std::string& text);

    const std::string& name() const { return name_; }
    // In the model's order.
    const std::vector<std::shared_ptr<const EntityDescription>>& entities() const { return entities_; }
    std::shared_ptr<const EntityDescription> entityNamed(const std::string& name) const;
    const std::vector<std::string>& configurations() const { return configurationNames_; }
    // The entity names of a configuration; an empty configuration name means every entity.
    std::vector<std::string> entitiesForConfiguration(const std::string& configuration) const;
    bool hasConfiguration(const std::string& configuration) const;
    const EntityDescription& entityAt(int index) const { return *entities_[index]; }

private:
    std::string name_;
    std::vector<std::shared_ptr<const EntityDescription>> entities_;
    std::map<std::string, int> entityIndex_;
    std::vector<std::string> configurationNames_;
    std::map<std::string, std::vector<std::string>> configurations_;

    friend class ModelReader;
};

const char* attributeTypeName(AttributeType type);

}  // namespace platform::store
