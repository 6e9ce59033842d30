#pragma once
// Excerpts of frames from outside for the log, without the secrets they may carry: before the
// excerpt is cut, the value of every member whose name says it holds a secret (any name holding
// "token", "key", "password", "passwd" or "secret", in any letter case, so "accessToken" and
// "apiKey" too) becomes "<redacted>". The text need not be valid JSON (a frame is logged because
// it is broken): a string cut off at the end is taken as running to the end. Pure functions: any
// thread.
#include <string>
#include <string_view>

namespace Engine::Net {

std::string RedactSecrets(std::string_view json);
// LogText::Excerpt of the redacted text.
std::string FrameExcerpt(std::string_view frame);

}  // namespace Engine::Net
