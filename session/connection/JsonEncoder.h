#pragma once
// The session connection's JSON encoder: an event packet's array is decoded into its elements,
// each kept as a generic JSON value (members in their order), and a list is encoded as compact
// JSON. This is the client's own compact, order-keeping encoder under the name the connection
// uses; see Engine::Net::IJsonEncoder for the threads each side runs on.
#include "engine/net/JsonEncoder.h"

class JsonEncoder : public Engine::Net::DefaultJsonEncoder {};
