#pragma once
// Which variables the tracker shows for objects of one class, and which classes' profiles it
// extends. Classes are named by their simple class names.
#include <optional>
#include <string>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class TrackerProfile : public Reflectable {
    FLX_CLASS_NAME(TrackerProfile)

public:
    using Names = std::optional<std::vector<std::string>>;

    explicit TrackerProfile(std::string ObjectClass, Names Variables = std::nullopt,
                            Names Extensions = std::nullopt)
        : objectClass(std::move(ObjectClass)), variables(std::move(Variables)),
          extensions(std::move(Extensions)) {}

    std::string objectClass;
    Names variables;
    Names extensions;

    // "(variables: … | extensions: …)"; the class is not part of the text.
    std::string toString() const override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
