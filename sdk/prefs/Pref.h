#pragma once
// The attribute that names the preference a record class is stored under (before enciphering).
// A record declares it in its type registration, as a named argument:
//
//   t.Attribute(Pref{.Name = "remote_pref"});
//
// It belongs to the class that declares it; a derived record does not inherit it.
#include <string>

namespace Orvane::Core::Pref {

class Pref {
public:
    std::string Name;
};

}  // namespace Orvane::Core::Pref
