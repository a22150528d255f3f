// Writes a byte sequence as the initialiser of a C++ array, sixteen bytes to a line, for the generated
// resource sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace quorby::tools {

inline void WriteByteArray(std::ostream& out, std::string_view name, std::span<const std::uint8_t> bytes) {
    out << "constexpr std::uint8_t " << name << "[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ",";
    }
    out << "\n};\n\n";
}

} // namespace quorby::tools
