/*
 * Expands a template in one pass from left to right; a placeholder takes the next argument
 * whatever type it holds, so %d also prints a string.
 */
#include "platform/Format.h"

#include <vector>

namespace platform {

std::string FormatList(std::string_view templ, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < templ.size(); ++i) {
    const char c = templ[i];
    // A '%' at the very end is copied, which keeps templ[i + 1] in range.
    if (c != '%' || i + 1 >= templ.size()) {
      out += c;
      continue;
    }
    const char k = templ[i + 1];
    if (k == '%') {
      out += '%';
      ++i;
    } else if ((k == 's' || k == 'd') && next != args.end()) {
      if (const auto* s = std::get_if<std::string>(&*next))
        out += *s;
      else
        out += std::to_string(std::get<int64_t>(*next));
      ++next;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
