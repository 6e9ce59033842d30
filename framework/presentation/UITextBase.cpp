/*
 * Registers the label base so the type registry can find it by name.
 */
#include "framework/presentation/UITextBase.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UITextBase, "KilnFramework.Runtime.UITextBase")
