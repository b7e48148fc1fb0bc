#pragma once
// The one exception the asset readers throw: a resource that is missing or cannot be used.

#include <stdexcept>
#include <string>
#include <string_view>

namespace quop {

class TResourceError : public std::runtime_error {
public:
    TResourceError(std::string_view resource, const std::string& message)
        : std::runtime_error(message), FResource(resource) {}

    // The text users see at start-up when the module or the resource is absent.
    static TResourceError NotFound(std::string_view resource) {
        return {resource, "Resource " + std::string(resource) + " not found"};
    }

    // The resource's name as the program asks for it ("quop_1").
    const std::string& Resource() const { return FResource; }

private:
    std::string FResource;
};

} // namespace quop
