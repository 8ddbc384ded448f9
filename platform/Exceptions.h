#pragma once
// The run-time library's exception classes that the component library raises or
// derives from. Each carries only its message.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A picture that cannot be read.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
// An operation a picture cannot do (for example an unsupported pixel format).
class EInvalidGraphicOperation : public Exception {
  using Exception::Exception;
};
// A drawing resource (device context, DIB section) that cannot be made.
class EOutOfResources : public Exception {
  using Exception::Exception;
};
