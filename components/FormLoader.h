#pragma once
// Forms built from descriptions. A description lists the form's components in
// creation order, each with its class, name, parent and properties in published
// order; loading makes every component in the loading state, applies the
// properties through their setters in that order, binds event handlers by name,
// resolves references to other components once all of them exist, then calls
// Loaded on each. An unknown class, property, handler, parent or reference stops
// the loading with an EFormLoadError naming it.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "components/Controls.h"

class EFormLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An event handler of any of the controls' event kinds.
using THandler = std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent, TKeyEvent, TKeyPressEvent>;
// Handlers by name, as a form publishes them.
using THandlerTable = std::map<std::string, THandler>;

struct TPropValue {
  enum Kind : uint8_t { Number, Text, Ident, Ref, Handler };
  Kind kind = Number;
  int64_t number = 0;
  std::string text;  // text, identifier, component or handler name
  // Filled in by the loader: the component a Ref names, the handler a Handler names.
  TComponent* component = nullptr;
  const THandler* handler = nullptr;

  TPropValue() = default;
  TPropValue(int32_t v) : number(v) {}                           // NOLINT: descriptions read as plain values
  TPropValue(int64_t v) : number(v) {}                           // NOLINT
  TPropValue(bool v) : number(v ? 1 : 0) {}                      // NOLINT
  TPropValue(const char* v) : kind(Text), text(v) {}             // NOLINT
  TPropValue(std::string v) : kind(Text), text(std::move(v)) {}  // NOLINT
  TPropValue(Kind k, std::string v) : kind(k), text(std::move(v)) {}

  int32_t AsInt() const;
  bool AsBool() const { return AsInt() != 0; }
  const std::string& AsText() const;
};
// An enumeration value by its name ("sbAutosize").
inline TPropValue Ident(std::string name) { return TPropValue(TPropValue::Ident, std::move(name)); }
// Another component of the form, by name.
inline TPropValue Ref(std::string name) { return TPropValue(TPropValue::Ref, std::move(name)); }
// An event handler of the form's handler table, by name.
inline TPropValue On(std::string handler) { return TPropValue(TPropValue::Handler, std::move(handler)); }

struct TPropEntry {
  std::string name;
  TPropValue value;
};

struct TComponentDesc {
  std::string className;
  std::string name;
  // "" = the form; "Book:3" (by index) or "Book:Info" (by name) = a notebook's page.
  std::string parent;
  std::vector<TPropEntry> props;
};
using TFormDescription = std::vector<TComponentDesc>;

using TPropertySetter = std::function<void(TComponent& target, const TPropValue& value)>;

// The classes a description can name, with their properties (a class has its base
// classes' properties as well).
class TClassRegistry {
 public:
  static TClassRegistry& Instance();
  void RegisterClass(const std::string& name, const std::string& base, std::function<TComponent*(TComponent*)> make);
  void RegisterProperty(const std::string& className, const std::string& property, TPropertySetter setter);
  bool Known(const std::string& name) const { return classes_.count(name) != 0; }
  // Raises EFormLoadError for an unknown class.
  TComponent* Create(const std::string& name, TComponent* owner) const;
  // Null when neither the class nor a base has the property.
  const TPropertySetter* FindProperty(const std::string& className, const std::string& property) const;

  // A typed setter for class C.
  template <class C>
  void Property(const std::string& className, const std::string& property,
                std::function<void(C&, const TPropValue&)> set) {
    RegisterProperty(className, property, [set = std::move(set), property](TComponent& target, const TPropValue& v) {
      auto* c = dynamic_cast<C*>(&target);
      if (c == nullptr) throw EFormLoadError(target.Name() + " has no property " + property);
      set(*c, v);
    });
  }

 private:
  struct TClassInfo {
    std::string base;
    std::function<TComponent*(TComponent*)> make;
    std::map<std::string, TPropertySetter> properties;
  };
  std::map<std::string, TClassInfo> classes_;
};

// The event handler a Handler value names, of kind E; raises EFormLoadError when it
// is of another kind.
template <class E>
const E& HandlerOf(const TPropValue& v) {
  const E* e = v.handler != nullptr ? std::get_if<E>(v.handler) : nullptr;
  if (e == nullptr) throw EFormLoadError("handler " + v.text + " is not of the event's kind");
  return *e;
}

// Builds the form's components from the description. Entries named like the form
// set the form's own properties.
void LoadForm(TForm& form, const TFormDescription& description, const THandlerTable& handlers);

// Registers the library's classes (the registry does so on first use).
void RegisterLibraryClasses(TClassRegistry& registry);
