/*
 * Checks how a form is built from a description, a list of class, name, parent and properties,
 * plus a table of handlers. The cases show the order that matters: properties pass through their
 * setters as listed, references to other components are resolved once their targets exist, and
 * resize events and autosizing stay quiet during loading. A name that the description uses but
 * nothing provides ends in EFormLoadError, whose text is compared.
 */
#include "components/FormLoader.h"

#include <gtest/gtest.h>

#include "components/uiobj.h"
#include "components/uistdcS.h"

namespace {

TFormDescription StripAndImage(std::vector<TPropEntry> imageProps) {
  return {
      {"TUiImage", "image", "", std::move(imageProps)},
      // Described after the image that names it.
      {"TUiPicClip", "strip", "", {{"Clip.Size", "40x150"}, {"Clip.Rows", 3}}},
  };
}

}  // namespace

TEST(FormLoader, AStoredCellBeforeItsStripIsReset) {
  TForm form;
  LoadForm(form, StripAndImage({{"Cell", 2}, {"ClipControl", Ref("strip")}}), {});
  auto* image = dynamic_cast<TUiImage*>(form.FindComponent("image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->ClipControl(), form.FindComponent("strip"));  // resolved after its target was made
  // Cell was written while the image had no strip, which leaves only cell 0, so the stored 2 is
  // lost; resolving the strip later does not bring it back.
  EXPECT_EQ(image->Cell(), 0);
  image->SetCell(2);
  EXPECT_EQ(image->Cell(), 2);
}

TEST(FormLoader, PropertiesGoThroughTheirSettersInOrder) {
  TForm form;
  LoadForm(form,
           {{"TUiPicClip", "a", "", {{"Clip.Size", "10x30"}, {"Clip.Rows", 3}}},
            {"TUiPicClip", "b", "", {{"Clip.Rows", 3}, {"Clip.Size", "10x30"}}}},
           {});
  EXPECT_EQ(dynamic_cast<TUiPicClip*>(form.FindComponent("a"))->Clip.Rows(), 3);
  EXPECT_EQ(dynamic_cast<TUiPicClip*>(form.FindComponent("b"))->Clip.Rows(), 1);  // rows of no picture are ignored
}

TEST(FormLoader, NoAutosizeUntilTheFirstCellWrite) {
  // A cell is 40 by 150 / 3 = 50 pixels; a bevel of 2 adds 2 on both sides, giving 44 by 54.
  struct Case {
    uint8_t bevel;
    int32_t width, height;
  } cases[] = {{0, 40, 50}, {2, 44, 54}};
  for (const Case& c : cases) {
    TForm form;
    LoadForm(form,
             StripAndImage({{"Width", 10},
                            {"Height", 12},
                            {"Style", Ident("sbAutosize")},
                            {"Bevel.StyleOuter", Ident("bvRaised")},
                            {"Bevel.WidthOuter", c.bevel},
                            {"ClipControl", Ref("strip")}}),
             {});
    auto* image = dynamic_cast<TUiImage*>(form.FindComponent("image"));
    ASSERT_EQ(image->Bevel.Extent(), c.bevel);
    // The described width stands, although autosize and the strip are set by now; only the cell
    // write applies the cell's size.
    EXPECT_EQ(image->Width(), 10);
    image->SetCell(1);
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(image->Height(), c.height);
  }
}

TEST(FormLoader, LoadedSetsTheOpaqueStyleByTheTransparencyMode) {
  TForm form;
  LoadForm(form,
           {{"TUiImage", "plain", "", {}},
            {"TUiImage", "keyed", "", {{"Transparent.Mode", Ident("tpRBTranspColor")}, {"Transparent.Color", 0}}}},
           {});
  // With no mode given the image covers its whole area; a colour key can leave holes, so the keyed
  // one must not count as opaque.
  EXPECT_TRUE(dynamic_cast<TControl*>(form.FindComponent("plain"))->Opaque());
  EXPECT_FALSE(dynamic_cast<TControl*>(form.FindComponent("keyed"))->Opaque());
  EXPECT_FALSE(form.FindComponent("plain")->Loading());
}

TEST(FormLoader, HandlersAreBoundByNameAndParentsMayBePages) {
  TForm form;
  form.SetName("MainForm");
  int clicks = 0, resizes = 0;
  const THandlerTable handlers = {
      {"ImageClick", TNotifyEvent([&](TObject*) { ++clicks; })},
      {"PanelResize", TNotifyEvent([&](TObject*) { ++resizes; })},
  };
  // The entry bearing the form's own name sets properties on the form itself. A parent written
  // book:Zwei picks the page by its caption, and book:0 by its index.
  LoadForm(form,
           {{"MainForm", "MainForm", "", {{"KeyPreview", true}}},
            {"TUiPanel", "panel", "", {{"OnResize", On("PanelResize")}, {"Width", 90}}},
            {"TNotebook", "book", "panel", {{"Pages", "Eins\nZwei\n"}}},
            {"TUiImage", "image", "book:Zwei", {{"OnClick", On("ImageClick")}}},
            {"TUiSimpleLabel", "label", "book:0", {{"Caption", "Holz"}}}},
           handlers);
  auto* book = dynamic_cast<TNotebook*>(form.FindComponent("book"));
  auto* image = dynamic_cast<TControl*>(form.FindComponent("image"));
  EXPECT_EQ(image->Parent(), book->Page(1));
  EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("label"))->Parent(), book->Page(0));
  image->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(resizes, 0) << "no resize while loading";
  // Loading already set the width to 90 without an event; a change to 80 afterwards must raise
  // one.
  dynamic_cast<TControl*>(form.FindComponent("panel"))->SetWidth(80);
  EXPECT_EQ(resizes, 1);
}

TEST(FormLoader, WhatTheDescriptionNamesMustExist) {
  // Found by name, yet of the mouse-move type, so binding it to OnClick must fail.
  const THandlerTable handlers = {{"Move", TMouseMoveEvent([](TObject*, TShiftState, int32_t, int32_t) {})}};
  struct Case {
    TFormDescription description;
    const char* message;
  } cases[] = {
      {{{"TUiWidget", "w", "", {}}}, "unknown class TUiWidget"},
      {{{"TUiImage", "i", "", {{"Colour", 1}}}}, "i.Colour"},
      {{{"TUiImage", "i", "", {{"OnClick", On("Nope")}}}}, "no handler Nope"},
      {{{"TUiImage", "i", "", {{"OnClick", On("Move")}}}}, "not of the event's kind"},
      {{{"TUiImage", "i", "", {{"ClipControl", Ref("strip")}}}}, "no component strip"},
      {{{"TUiImage", "i", "panel", {}}}, "no parent panel"},
      {{{"TUiImage", "i", "", {}}, {"TUiImage", "I", "", {}}}, "the name is taken"},
      {{{"TUiImage", "i", "", {{"Style", Ident("sbHuge")}}}}, "unknown value sbHuge"},
      {{{"TUiPicClip", "s", "", {{"Clip.Size", "10x30"}, {"Clip.Rows", 7}}}}, "s.Clip.Rows"},
  };
  for (const Case& c : cases) {
    // A new form per case keeps components of an earlier, partly loaded description out of the
    // name checks.
    TForm form;
    try {
      LoadForm(form, c.description, handlers);
      ADD_FAILURE() << "loaded: " << c.message;
    } catch (const EFormLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
