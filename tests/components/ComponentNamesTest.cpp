#include <gtest/gtest.h>

#include "components/Classes.h"

namespace {

TComponent* Named(TComponent& owner, const char* name) {
  auto* c = new TComponent(&owner);
  c->SetName(name);
  return c;
}

}  // namespace

// The owner remembers what it found; renames and removals must not leave it stale.
TEST(ComponentNamesTest, ALookupFollowsRenamesAndRemovals) {
  TComponent owner;
  TComponent* first = Named(owner, "Label");
  TComponent* second = Named(owner, "label");
  EXPECT_EQ(owner.FindComponent("LABEL"), first);
  EXPECT_EQ(owner.FindComponent("label"), first);  // asked again: still the first

  first->SetName("Other");
  EXPECT_EQ(owner.FindComponent("label"), second);
  EXPECT_EQ(owner.FindComponent("OTHER"), first);

  first->SetName("LaBeL");  // back in front of the second
  EXPECT_EQ(owner.FindComponent("label"), first);
  EXPECT_EQ(owner.FindComponent("other"), nullptr);

  delete first;
  EXPECT_EQ(owner.FindComponent("label"), second);
  delete second;
  EXPECT_EQ(owner.FindComponent("label"), nullptr);

  TComponent* late = Named(owner, "label");  // a miss is not remembered
  EXPECT_EQ(owner.FindComponent("Label"), late);
}

// The remembered answers hash names without regard to case, eight bytes at a time:
// a name longer than a word must still be found in any case, and names whose bytes
// differ only outside the letters ('@' and '`', '_' and DEL hash alike) must stay apart.
TEST(ComponentNamesTest, RememberedNamesMatchOnlyWithoutRegardToCase) {
  TComponent owner;
  TComponent* notebook = Named(owner, "AABauObjPanel");
  TComponent* at = Named(owner, "Gebaeude@Image12345678");
  TComponent* under = Named(owner, "Mov_Bauer");
  const struct {
    const char* Asked;
    TComponent* Found;
  } table[] = {
      {"AABauObjPanel", notebook},          {"aabauobjpanel", notebook},
      {"AABAUOBJPANEL", notebook},          {"gebaeude@IMAGE12345678", at},
      {"Gebaeude`Image12345678", nullptr},  {"Mov_bauer", under},
      {"Mov\x7f"
       "Bauer",
       nullptr},
      {"AABauObjPane", nullptr},            {"AABauObjPanel ", nullptr},
  };
  for (int32_t pass = 0; pass < 2; ++pass)  // the second time from the remembered answers
    for (const auto& row : table) EXPECT_EQ(owner.FindComponent(row.Asked), row.Found) << row.Asked << " pass " << pass;
}
