/*
 * Registers the message popup's type; its behaviour is defined in the header.
 */
#include "framework/presentation/popups/UIPopupMessage.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupMessage, "KilnFramework.Runtime.UIPopupMessage")
