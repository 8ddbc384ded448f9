#pragma once
// Message templates with %s and %d filled in order, as the component library writes
// its error texts. "%%" is a percent sign; a placeholder without an argument stays.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using FormatArg = std::variant<int64_t, std::string>;

std::string FormatList(std::string_view templ, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view templ, const Args&... args) {
  auto arg = [](const auto& a) -> FormatArg {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_integral_v<T>)
      return int64_t(a);
    else
      return std::string(a);
  };
  return FormatList(templ, {arg(args)...});
}

}  // namespace platform
