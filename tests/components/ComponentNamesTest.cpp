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
