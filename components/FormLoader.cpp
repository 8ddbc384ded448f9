/*
 * Turns a form description into live components in two passes. The first pass makes each component
 * through the class registry, names it, gives it a parent and applies its plain properties and
 * handlers, while references to other components are queued. The second pass resolves that queue,
 * and then Loaded runs on the new components and finally on the form. Setters are found by class
 * name along the chain of base names, and the loader keeps pointers to them in the queue, so
 * registrations must stay in place during a load.
 */
#include "components/FormLoader.h"

#include <set>

#include "platform/TextCase.h"

int32_t TPropValue::AsInt() const {
  if (kind != Number) throw EFormLoadError("\"" + text + "\" is not a number");
  return static_cast<int32_t>(number);
}

const std::string& TPropValue::AsText() const {
  if (kind != Text) throw EFormLoadError("a text is wanted, not " + (kind == Number ? std::to_string(number) : text));
  return text;
}

// ---- Registry -----------------------------------------------------------------------

TClassRegistry& TClassRegistry::Instance() {
  // Built on first use and not deleted, so setters stay reachable during program exit. The
  // library's classes are registered through the reference because calling Instance() from inside
  // this initialiser would re-enter it.
  static TClassRegistry* registry = [] {
    auto* r = new TClassRegistry;
    RegisterLibraryClasses(*r);
    return r;
  }();
  return *registry;
}

void TClassRegistry::RegisterClass(const std::string& name, const std::string& base,
                                   std::function<TComponent*(TComponent*)> make) {
  // Updates the entry in place: properties registered for the name earlier are kept, while base
  // and make are replaced.
  TClassInfo& info = classes_[name];
  info.base = base;
  info.make = std::move(make);
}

void TClassRegistry::RegisterProperty(const std::string& className, const std::string& property,
                                      TPropertySetter setter) {
  // Registering a property for a class not yet registered makes an entry with no make function,
  // which Create still rejects as unknown.
  classes_[className].properties[property] = std::move(setter);
}

TComponent* TClassRegistry::Create(const std::string& name, TComponent* owner) const {
  const auto it = classes_.find(name);
  if (it == classes_.end() || !it->second.make) throw EFormLoadError("unknown class " + name);
  return it->second.make(owner);
}

// Searches the class itself first, then its bases, so a derived class's setter hides one of the
// same name further up. The chain must end in an empty or unregistered base, or the loop would not
// stop. The result points into a std::map, whose elements do not move when others are added.
const TPropertySetter* TClassRegistry::FindProperty(const std::string& className, const std::string& property) const {
  for (std::string name = className; !name.empty();) {
    const auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    const auto p = it->second.properties.find(property);
    if (p != it->second.properties.end()) return &p->second;
    name = it->second.base;
  }
  return nullptr;
}

// ---- Loading ------------------------------------------------------------------------

namespace {

// A property whose value names another component, held back until all components exist. The value
// is a copy, so its component pointer can be filled in without touching the description.
struct TDeferredRef {
  TComponent* target;
  std::string where;  // "Name.Property" for messages
  const TPropertySetter* setter;
  TPropValue value;
};

std::string ClassOf(const TForm& form, const TComponentDesc& d) {
  // An entry named like the form is the form itself whatever class it gives, and so is one without
  // a class.
  return d.className.empty() || platform::SameTextIgnoringCase(d.name, form.Name()) ? std::string("TForm")
                                                                                    : d.className;
}

TWinControl* ParentOf(TForm& form, const TComponentDesc& d) {
  if (d.parent.empty()) return &form;
  const size_t colon = d.parent.find(':');
  const std::string name = d.parent.substr(0, colon);
  TComponent* found = platform::SameTextIgnoringCase(name, form.Name()) ? &form : form.FindComponent(name);
  // A cast of null gives null, so this one test covers both a missing component and one that
  // cannot hold children. A parent must be described before its children, since it is looked up
  // while they are being made.
  auto* parent = dynamic_cast<TWinControl*>(found);
  if (parent == nullptr) throw EFormLoadError(d.name + ": no parent " + name);
  if (colon == std::string::npos) return parent;
  auto* book = dynamic_cast<TNotebook*>(parent);
  if (book == nullptr) throw EFormLoadError(d.name + ": " + name + " has no pages");
  const std::string page = d.parent.substr(colon + 1);
  // Digits give the page's index, anything else its name.
  const bool number = !page.empty() && page.size() < 6 && page.find_first_not_of("0123456789") == std::string::npos;
  // "Book:3" gives index 3 and "Book:Info" asks FindPage for "Info". The limit of five digits
  // keeps stoi in range; "123456" is therefore looked up as a name.
  const int32_t index = number ? std::stoi(page) : book->FindPage(page);
  if (book->Page(index) == nullptr) throw EFormLoadError(d.name + ": " + name + " has no page " + page);
  return book->Page(index);
}

void Apply(TComponent& c, const std::string& className, const TPropEntry& p, const THandlerTable& handlers,
           std::vector<TDeferredRef>& refs) {
  const TPropertySetter* setter = TClassRegistry::Instance().FindProperty(className, p.name);
  const std::string where = c.Name() + "." + p.name;
  if (setter == nullptr) throw EFormLoadError(where + ": " + className + " has no property " + p.name);
  // Copied because the handler pointer is filled in below, and the description is const.
  TPropValue value = p.value;
  if (value.kind == TPropValue::Ref) {
    refs.push_back({&c, where, setter, value});
    return;
  }
  if (value.kind == TPropValue::Handler) {
    const auto it = handlers.find(value.text);
    if (it == handlers.end()) throw EFormLoadError(where + ": no handler " + value.text);
    // Points into the caller's table, so the table must outlive any use a setter makes of the
    // pointer.
    value.handler = &it->second;
  }
  try {
    (*setter)(c, value);
  } catch (const EFormLoadError& e) {
    throw EFormLoadError(where + ": " + e.what());
  } catch (const std::exception& e) {
    throw EFormLoadError(where + ": " + e.what());
  }
}

}  // namespace

void LoadForm(TForm& form, const TFormDescription& description, const THandlerTable& handlers) {
  TClassRegistry& registry = TClassRegistry::Instance();
  std::vector<TComponent*> made;
  std::vector<TDeferredRef> refs;
  std::set<std::string> names;
  form.SetLoading(true);
  for (const TComponentDesc& d : description) {
    const std::string className = ClassOf(form, d);
    TComponent* c = &form;
    if (className != "TForm") {
      if (d.name.empty()) throw EFormLoadError("a " + className + " without a name");
      std::string key = d.name;
      for (char& ch : key) ch = platform::AsciiLower(ch);
      // The set holds lower-case names, so "OkButton" and "okbutton" clash. FindComponent covers
      // components the form had before this load.
      if (!names.insert(key).second || form.FindComponent(d.name) != nullptr)
        throw EFormLoadError(d.name + ": the name is taken");
      c = registry.Create(className, &form);
      c->SetName(d.name);
      c->SetLoading(true);
      made.push_back(c);
      if (auto* control = dynamic_cast<TControl*>(c))
        control->SetParent(ParentOf(form, d));
      else if (!d.parent.empty())
        throw EFormLoadError(d.name + ": a " + className + " has no parent");
    }
    for (const TPropEntry& p : d.props) Apply(*c, className, p, handlers, refs);
  }
  // References reach components described after the one naming them.
  for (TDeferredRef& r : refs) {
    // References are applied after all plain properties, even where the description lists them
    // first.
    TComponent* target = form.FindComponent(r.value.text);
    if (target == nullptr) throw EFormLoadError(r.where + ": no component " + r.value.text);
    r.value.component = target;
    try {
      (*r.setter)(*r.target, r.value);
    } catch (const std::exception& e) {
      throw EFormLoadError(r.where + ": " + e.what());
    }
  }
  for (TComponent* c : made) {
    // Loaded runs while the component still counts as loading. The form comes last, when its new
    // components have finished.
    c->Loaded();
    c->SetLoading(false);
  }
  form.Loaded();
  form.SetLoading(false);
}
