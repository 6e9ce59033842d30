#pragma once
// A text-to-text table kept through field serialization (event names to attribution tokens).
#include <string>
#include "collections/SerializableDictionary.h"

class StringStringDictionary : public SerializableDictionary<std::string, std::string> {
public:
    using SerializableDictionary::SerializableDictionary;
};
