#include "collections/StringStringDictionary.h"

// The one concrete table of the program is compiled here once.
template class SerializableDictionaryCore<std::string, std::string, std::string>;
template class SerializableDictionary<std::string, std::string>;
