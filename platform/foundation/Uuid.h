#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit universally unique identifier (RFC 4122).
class Uuid {
public:
    using Bytes = std::array<uint8_t, 16>;

    // A new random (version 4) identifier.
    static Uuid random();
    // From the 8-4-4-4-12 hexadecimal form in either case; none for any other text.
    static std::optional<Uuid> fromString(std::string_view text);

    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace platform
