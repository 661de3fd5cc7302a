/*
 * Builds an immutable entity model from JSON text and answers lookups on it. ModelReader reads
 * each entity with its attributes, relationships and fetch indexes. It then links every
 * relationship to its destination and inverse, decides which to-ones keep their targets alive,
 * checks that indexes name attributes or to-ones, and reads the named configurations. Any broken
 * rule throws StoreError with InvalidModel. Entities and properties are addressed by position,
 * with name maps leading to those positions; once read returns, the model is handed out only as
 * const, so every later call is a lookup.
 */
#include "ManagedObjectModel.h"

#include "StoreError.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"

#include <nlohmann/json.hpp>

#include <set>

namespace platform::store {

namespace {

// Keys are the type words accepted in the model file; the map is built once on first use and lives
// to the end of the program, so pointers into its keys stay valid.
const std::map<std::string, AttributeType>& attributeTypes() {
    static const std::map<std::string, AttributeType> types = {
        {"integer16", AttributeType::Integer16}, {"integer32", AttributeType::Integer32},
        {"integer64", AttributeType::Integer64}, {"decimal", AttributeType::Decimal},
        {"double", AttributeType::Double},       {"float", AttributeType::Float},
        {"string", AttributeType::String},       {"boolean", AttributeType::Boolean},
        {"date", AttributeType::Date},           {"binary", AttributeType::Binary},
        {"uuid", AttributeType::UUID},
    };
    return types;
}

// Every validation failure leaves through here, so callers see one error code, InvalidModel, with
// the text as the reason.
[[noreturn]] void invalid(const std::string& why) { throw StoreError(StoreErrorCode::InvalidModel, why); }

// Rejects a non-object, a missing or non-text name and an empty name; since no property can be
// named "", an index element with an empty property later fails its lookup.
std::string requiredName(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        invalid(where + " without a name");
    return j["name"].get<std::string>();
}

// Names that the store keeps for its own columns and tables.
void checkPropertyName(const std::string& entity, const std::string& name) {
    // rfind at position 0 is a prefix test: "Z_PK" is refused, "aZ_" is accepted.
    if (name.rfind("Z_", 0) == 0) invalid(entity + "." + name + ": names starting with Z_ are reserved");
}

// Integers stay integers and other numbers become doubles, so coerce still sees which kind was
// written; arrays and objects are refused.
Value jsonToValue(const nlohmann::json& j) {
    if (j.is_null()) return Value();
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(j.get<long long>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    invalid("default values must be null, Booleans, numbers or texts");
}

}  // namespace

// Reverse lookup by a linear scan of the static map, whose key text the returned pointer refers
// to; a value with no entry gives "?".
const char* attributeTypeName(AttributeType type) {
    for (const auto& [name, t] : attributeTypes())
        if (t == type) return name.c_str();
    return "?";
}

// Boolean counts as numeric here, matching coerce, which builds Booleans from numbers; Date,
// String, UUID and Binary do not.
bool AttributeDescription::isNumeric() const {
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Decimal:
        case AttributeType::Double:
        case AttributeType::Float:
        case AttributeType::Boolean: return true;
        default: return false;
    }
}

// Null passes through for every type, optional or not. Numeric types accept any value whose
// number() is present and re-wrap it in one fixed storage form: all three integer sizes become a
// long long, Decimal and Double a double, Float a float, Boolean a bool. The other types accept
// only a value of their own kind, returned as it is.
Value AttributeDescription::coerce(const Value& value) const {
    if (value.isNull()) return value;
    auto mismatch = [&] {
        return StoreError(StoreErrorCode::InvalidArgument,
                          "Unacceptable type of value for attribute: property = \"" + name + "\"; desired type = " +
                              attributeTypeName(type));
    };
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
            if (auto n = value.number()) return Value(static_cast<long long>(n->integerValue()));
            throw mismatch();
        case AttributeType::Boolean:
            if (auto n = value.number()) return Value(n->boolValue());
            throw mismatch();
        case AttributeType::Decimal:
        case AttributeType::Double:
            if (auto n = value.number()) return Value(n->doubleValue());
            throw mismatch();
        case AttributeType::Float:
            if (auto n = value.number()) return Value(n->floatValue());
            throw mismatch();
        case AttributeType::Date:
            if (value.isDate()) return value;
            throw mismatch();
        case AttributeType::String:
        case AttributeType::UUID:
            if (value.isString()) return value;
            throw mismatch();
        case AttributeType::Binary:
            if (value.isData()) return value;
            throw mismatch();
    }
    // Reached only for an AttributeType outside the cases above.
    throw mismatch();
}

// A to-one never uses a join table; a to-many with no inverse does; a to-many whose inverse is
// also to-many does, and one whose inverse is a to-one does not. Relies on inverseIndex having
// been set by linkRelationships and on destination being this relationship's destination entity.
bool RelationshipDescription::usesJoinTable(const EntityDescription& destination) const {
    if (!toMany) return false;
    if (inverseIndex < 0) return true;
    return destination.relationships[inverseIndex].toMany;
}

// An unknown name gives kind None with index -1, which attributeNamed and relationshipNamed turn
// into nullptr.
EntityDescription::PropertyRef EntityDescription::property(const std::string& propertyName) const {
    auto it = propertiesByName.find(propertyName);
    return it == propertiesByName.end() ? PropertyRef{} : it->second;
}

const AttributeDescription* EntityDescription::attributeNamed(const std::string& propertyName) const {
    auto ref = property(propertyName);
    return ref.kind == PropertyKind::Attribute ? &attributes[ref.index] : nullptr;
}

const RelationshipDescription* EntityDescription::relationshipNamed(const std::string& propertyName) const {
    auto ref = property(propertyName);
    return ref.kind == PropertyKind::Relationship ? &relationships[ref.index] : nullptr;
}

class ModelReader {
public:
    // The order matters: every entity must be indexed before relationships can name a destination
    // declared after them, links must exist before the ring and index checks, and configurations
    // are checked against entityIndex_. Entities enter entities_ only after linking because
    // entities_ holds them as const. A missing "entities" key gives an empty model, a missing
    // "name" an empty name.
    static std::shared_ptr<const ManagedObjectModel> read(const nlohmann::json& root) {
        if (!root.is_object()) invalid("the model is no JSON object");
        auto model = std::make_shared<ManagedObjectModel>();
        model->name_ = root.value("name", std::string());
        std::vector<std::shared_ptr<EntityDescription>> entities;
        const auto& list = root.contains("entities") ? root["entities"] : nlohmann::json::array();
        if (!list.is_array()) invalid("\"entities\" must be an array");
        for (const auto& e : list) {
            auto entity = readEntity(e);
            if (model->entityIndex_.count(entity->name)) invalid("entity " + entity->name + " declared twice");
            // The index is the entity's position in the file and the same position it takes in
            // entities_, which entityAt and destinationIndex rely on.
            entity->index = static_cast<int>(entities.size());
            model->entityIndex_[entity->name] = entity->index;
            entities.push_back(entity);
        }
        linkRelationships(*model, entities);
        for (auto& e : entities) checkIndexes(*e);
        for (auto& e : entities) model->entities_.push_back(e);
        readConfigurations(*model, root);
        return model;
    }

private:
    // Reads attributes, then relationships, then indexes. Each property's index is the size of its
    // vector before push_back, i.e. its position there. Index elements are only collected here;
    // checkIndexes tests them later.
    static std::shared_ptr<EntityDescription> readEntity(const nlohmann::json& e) {
        auto entity = std::make_shared<EntityDescription>();
        entity->name = requiredName(e, "an entity");
        for (const auto& a : e.value("attributes", nlohmann::json::array())) {
            AttributeDescription attribute;
            attribute.name = requiredName(a, "an attribute of " + entity->name);
            checkPropertyName(entity->name, attribute.name);
            auto type = attributeTypes().find(a.value("type", std::string()));
            if (type == attributeTypes().end())
                invalid(entity->name + "." + attribute.name + ": unknown attribute type");
            attribute.type = type->second;
            // A missing "optional" means optional.
            attribute.optional = a.value("optional", true);
            // The default goes through the same coerce used for stored values: "default": "abc" on
            // an integer32 attribute throws InvalidArgument, rethrown as InvalidModel naming the
            // attribute, while a null default stays the null that means none.
            if (a.contains("default")) {
                try {
                    attribute.defaultValue = attribute.coerce(jsonToValue(a["default"]));
                } catch (const StoreError& error) {
                    invalid(entity->name + "." + attribute.name + ": default value: " + error.message());
                }
            }
            addProperty(*entity, attribute.name, EntityDescription::PropertyKind::Attribute,
                        static_cast<int>(entity->attributes.size()));
            entity->attributes.push_back(std::move(attribute));
        }
        for (const auto& r : e.value("relationships", nlohmann::json::array())) {
            RelationshipDescription relationship;
            relationship.name = requiredName(r, "a relationship of " + entity->name);
            checkPropertyName(entity->name, relationship.name);
            relationship.destinationEntityName = r.value("destination", std::string());
            relationship.inverseName = r.value("inverse", std::string());
            // A missing toMany means to-one and a missing deleteRule means nullify; any other rule
            // word is refused.
            relationship.toMany = r.value("toMany", false);
            relationship.optional = r.value("optional", true);
            std::string rule = r.value("deleteRule", std::string("nullify"));
            if (rule == "nullify") relationship.deleteRule = DeleteRule::Nullify;
            else if (rule == "cascade") relationship.deleteRule = DeleteRule::Cascade;
            else if (rule == "deny") relationship.deleteRule = DeleteRule::Deny;
            else if (rule == "noAction") relationship.deleteRule = DeleteRule::NoAction;
            else invalid(entity->name + "." + relationship.name + ": unknown delete rule " + rule);
            addProperty(*entity, relationship.name, EntityDescription::PropertyKind::Relationship,
                        static_cast<int>(entity->relationships.size()));
            entity->relationships.push_back(std::move(relationship));
        }
        for (const auto& i : e.value("indexes", nlohmann::json::array())) {
            FetchIndexDescription index;
            index.name = requiredName(i, "an index of " + entity->name);
            for (const auto& element : i.value("elements", nlohmann::json::array())) {
                FetchIndexElement item;
                // An element is either a bare property name, ascending, or an object with property
                // and ascending; any other kind leaves property empty, which checkIndexes then
                // rejects.
                if (element.is_string()) {
                    item.property = element.get<std::string>();
                } else if (element.is_object()) {
                    item.property = element.value("property", std::string());
                    item.ascending = element.value("ascending", true);
                }
                index.elements.push_back(item);
            }
            if (index.elements.empty()) invalid(entity->name + " index " + index.name + " has no elements");
            entity->indexes.push_back(std::move(index));
        }
        return entity;
    }

    static void addProperty(EntityDescription& entity, const std::string& name, EntityDescription::PropertyKind kind,
                            int index) {
        // Attributes and relationships share one name space, so an attribute and a relationship of
        // the same name collide here.
        if (entity.propertiesByName.count(name)) invalid(entity.name + "." + name + " declared twice");
        entity.propertiesByName[name] = {kind, index};
    }

    // An inverse must be declared on both sides: for A.days with inverse owner, B must have a
    // relationship owner whose inverse is days and whose destination is A, otherwise A.days fails.
    // Each side sets its own inverseIndex when its turn comes.
    static void linkRelationships(const ManagedObjectModel& model,
                                  std::vector<std::shared_ptr<EntityDescription>>& entities) {
        for (auto& entity : entities) {
            for (auto& r : entity->relationships) {
                auto dest = model.entityIndex_.find(r.destinationEntityName);
                if (dest == model.entityIndex_.end())
                    invalid(entity->name + "." + r.name + ": unknown destination " + r.destinationEntityName);
                r.destinationIndex = dest->second;
                if (r.inverseName.empty()) continue;
                // Looked up in the local vector, as entities_ is still empty at this point.
                const auto& destination = *entities[dest->second];
                auto ref = destination.property(r.inverseName);
                if (ref.kind != EntityDescription::PropertyKind::Relationship)
                    invalid(entity->name + "." + r.name + ": no inverse " + r.inverseName);
                const auto& inverse = destination.relationships[ref.index];
                if (inverse.inverseName != r.name || inverse.destinationEntityName != entity->name)
                    invalid(entity->name + "." + r.name + ": inverse " + r.inverseName + " does not point back");
                r.inverseIndex = ref.index;
            }
        }
        markKeptTargets(entities);
    }

    // A to-one may keep its target alive unless a chain of to-ones leads
    // from the target back to the source: objects on such a ring would keep
    // each other alive for as long as their context lives.
    static void markKeptTargets(std::vector<std::shared_ptr<EntityDescription>>& entities) {
        // Depth-first search over to-one edges only. The target test comes before the seen test,
        // so reaches(x, x) is true at once.
        auto reaches = [&](int from, int to) {
            std::vector<bool> seen(entities.size(), false);
            std::vector<int> pending{from};
            while (!pending.empty()) {
                int at = pending.back();
                pending.pop_back();
                if (at == to) return true;
                if (seen[at]) continue;
                seen[at] = true;
                for (const auto& r : entities[at]->relationships)
                    if (!r.toMany) pending.push_back(r.destinationIndex);
            }
            return false;
        };
        for (size_t i = 0; i < entities.size(); ++i)
            for (auto& r : entities[i]->relationships)
                r.keepsTarget = !r.toMany && !reaches(r.destinationIndex, static_cast<int>(i));
    }

    static void checkIndexes(const EntityDescription& entity) {
        for (const auto& index : entity.indexes) {
            for (const auto& element : index.elements) {
                auto ref = entity.property(element.property);
                // An element naming a to-many or an unknown property fails the whole model.
                bool ok = ref.kind == EntityDescription::PropertyKind::Attribute ||
                          (ref.kind == EntityDescription::PropertyKind::Relationship &&
                           !entity.relationships[ref.index].toMany);
                if (!ok) invalid(entity.name + " index " + index.name + ": no attribute or to-one " + element.property);
            }
        }
    }

    // Without "configurations" there are no named configurations and only the empty name is
    // accepted. Names are recorded in the iteration order of the parsed object, and an entity
    // listed twice stays listed twice.
    static void readConfigurations(ManagedObjectModel& model, const nlohmann::json& root) {
        if (!root.contains("configurations")) return;
        const auto& configurations = root["configurations"];
        if (!configurations.is_object()) invalid("\"configurations\" must be an object");
        for (const auto& [name, list] : configurations.items()) {
            std::vector<std::string> names;
            for (const auto& entity : list) {
                if (!entity.is_string() || !model.entityIndex_.count(entity.get<std::string>()))
                    invalid("configuration " + name + " names an unknown entity");
                names.push_back(entity.get<std::string>());
            }
            model.configurationNames_.push_back(name);
            model.configurations_[name] = std::move(names);
        }
    }
};

std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::fromJSON(const std::string& text) {
    // Parsing is bounded by the resource byte and depth limits; an empty result is reported as
    // invalid JSON.
    auto root = readJson(text, {limits::kResourceJsonBytes, limits::kResourceJsonDepth});
    if (!root) invalid("the model file is no valid JSON");
    // JSON exceptions, such as "toMany" given as text, become InvalidModel too, so callers need to
    // catch only StoreError.
    try {
        return ModelReader::read(*root);
    } catch (const nlohmann::json::exception& e) {
        invalid(std::string("unexpected value in the model: ") + e.what());
    }
}

// Reads "model.json" inside the folder under the same byte limit; no text and every InvalidModel
// reason all end as nullptr, so fromJSON is the way to learn why.
std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::initWithContentsOfURL(const std::filesystem::path& momd) {
    auto text = readFileWithinLimit(momd / "model.json", limits::kResourceJsonBytes);
    if (!text) return nullptr;
    try {
        return fromJSON(*text);
    } catch (const StoreError&) {
        return nullptr;
    }
}

// An unknown name gives nullptr.
std::shared_ptr<const EntityDescription> ManagedObjectModel::entityNamed(const std::string& entityName) const {
    auto it = entityIndex_.find(entityName);
    return it == entityIndex_.end() ? nullptr : entities_[it->second];
}

bool ManagedObjectModel::hasConfiguration(const std::string& configuration) const {
    // The empty name always exists, matching entitiesForConfiguration, which reads it as every
    // entity.
    return configuration.empty() || configurations_.count(configuration) > 0;
}

// Returns a copy. An unknown name and a configuration listing no entities both give an empty list;
// hasConfiguration tells them apart.
std::vector<std::string> ManagedObjectModel::entitiesForConfiguration(const std::string& configuration) const {
    if (configuration.empty()) {
        std::vector<std::string> all;
        for (const auto& e : entities_) all.push_back(e->name);
        return all;
    }
    auto it = configurations_.find(configuration);
    return it == configurations_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace platform::store
